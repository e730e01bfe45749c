#include "pickups/HiddenTell.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"

void HiddenTell::Start() {
  tellRenderer = engine::Ref<engine::MeshRenderer>(gameObject().GetComponentInChildren<engine::MeshRenderer>(true));
  // Drawn after the rack: it sits in front of its block and sorts nearer.
  if (engine::MeshRenderer* r = tellRenderer.Get()) r->sortingOffset = -1;
}

void HiddenTell::Update() {
  const float t = engine::Time::timeSinceLevelLoad();
  if (engine::MeshRenderer* r = tellRenderer.Get()) r->SetColorOverride({1, 1, 1, (std::sin(5 * t) + 1) / 2});
  transform().SetLocalScale({std::cos(3 * t) * 0.2f + 1, std::sin(3 * t) * 0.2f + 1, 1});
}
