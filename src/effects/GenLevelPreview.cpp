/*
 * Instantiates the preview cubes as children of this object, at random places in a rising column.
 */
#include "effects/GenLevelPreview.h"

#include "effects/DecorationRandom.h"
#include "engine/GameObject.h"
#include "engine/Random.h"

void GenLevelPreview::Start() {
  if (!previewCube.IsValid()) return;
  const DecorationRandom own;
  float a = 5;
  for (int i = 0; i < kCubes; ++i) {
    const float x = engine::Random::Range(-4.0f, 4.0f);
    const float z = engine::Random::Range(-7.0f, -2.0f);
    engine::GameObject& cube = gameObject().scene().Instantiate(previewCube, transform().TransformPoint({x, a, z}),
                                                                transform().rotation(), &transform());
    // Sets the pose again in the parent's space, so the cube sits at exactly x, a, z without
    // rotation relative to the column.
    cube.transform().SetLocalPosition({x, a, z});
    cube.transform().SetLocalRotation(engine::Quat::Identity());
    a += engine::Random::Range(3.2f, 5.0f);
  }
}
