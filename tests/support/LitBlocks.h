#pragma once
// The picture tests' common stage: a camera 12 units back over a dark blue clear, a
// directional light from the upper left, and lit bevelled blocks a unit apart.
#include <functional>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Lighting.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"

namespace testing_support {

inline void AddCameraAndLight(engine::Scene& scene) {
  engine::GameObject& c = scene.CreateGameObject("camera");
  c.transform().SetLocalPosition({0, 0, -12});
  c.AddComponent<engine::Camera>().backgroundColor = engine::Color::Hex(0x101830);
  engine::GameObject& l = scene.CreateGameObject("light");
  l.transform().SetLocalRotation(engine::Quat::LookRotation({0.4f, -0.5f, 0.75f}));
  l.AddComponent<engine::DirectionalLight>();
}

// columns x rows blocks centred on the origin, each coloured by its place; `made` hears of
// each block's renderer with its column and row.
inline void AddLitBlocks(engine::Scene& scene, int columns, int rows,
                         const std::function<void(engine::MeshRenderer&, int x, int y)>& made) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      engine::GameObject& b = scene.CreateGameObject("block");
      b.transform().SetLocalPosition({(1 - columns) * 0.5f + x, (1 - rows) * 0.5f + y, 0});
      b.transform().SetLocalScale({0.95f, 0.9f, 0.5f});
      auto& r = b.AddComponent<engine::MeshRenderer>();
      r.mesh = engine::Mesh::BevelBox(0.1f);
      r.material =
          engine::Material::Create("m", engine::Color(0.3f + 0.07f * x, 0.9f - 0.12f * y, 0.5f + 0.05f * (x - y)));
      made(r, x, y);
    }
}

}  // namespace testing_support
