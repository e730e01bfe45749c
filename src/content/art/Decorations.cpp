#include "content/art/Decorations.h"

#include "content/art/ScreenArt.h"
#include "effects/ShootingStar.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Mesh.h"
#include "engine/ParticleEmitter.h"

namespace content {
using engine::Color;

engine::Template Decorations::ShootingStar() {
  return {"ShootingStar", [](engine::GameObject& o) {
            static const std::shared_ptr<engine::Mesh> quadMesh = engine::Mesh::Quad();
            static const std::shared_ptr<engine::Material> sparkle = [] {
              auto m = engine::Material::Create("ShootingStarSparkle", Color::Hex(0xfff4d0), engine::BlendMode::Additive);
              m->lit = false;
              m->backFaceCulling = false;
              m->texture = ScreenArt::Sparkle();
              return m;
            }();
            auto& star = o.AddComponent<::ShootingStar>();
            engine::GameObject& quad = o.scene().CreateGameObject("Quad", &o.transform());
            quad.transform().SetLocalScale({1.6f, 1.6f, 1});
            auto& r = quad.AddComponent<engine::MeshRenderer>();
            r.mesh = quadMesh;
            r.material = sparkle;
            engine::GameObject& parts = o.scene().CreateGameObject("Parts", &o.transform());
            auto& e = parts.AddComponent<engine::ParticleEmitter>();
            e.emissionRate = 120;
            e.speedMin = 1.0f;
            e.speedMax = 4.0f;
            e.direction = {0, 0, 1};  // the star turns its trail's +Z back along its flight
            e.coneAngle = 12;
            e.flattenZ = false;
            e.gravity = {};
            e.drag = 1.5f;
            e.sizeMin = 0.15f;
            e.sizeMax = 0.35f;
            e.lifetimeMin = 0.3f;
            e.lifetimeMax = 0.7f;
            e.startColor = Color::Hex(0xfff0b0);
            e.startColorAlt = Color::Hex(0x80c8ff);
            star.quad = engine::Ref<engine::GameObject>(&quad);
            star.parts = engine::Ref<engine::GameObject>(&parts);
          }};
}

}  // namespace content
