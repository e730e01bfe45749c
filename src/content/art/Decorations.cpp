/*
 * Builds the templates of two decorations, each a name and a function that equips a game object
 * with components and child objects. Meshes, materials and the streak picture are function-local
 * statics, made on first use and shared by later instances, while objects and components belong to
 * one instance. The star's children are created first and then handed to its component as
 * references. The preview cube's function holds the list of level pictures it was given and passes
 * it to the component on its front face.
 */
#include "content/art/Decorations.h"

#include <algorithm>
#include <cmath>

#include "content/art/ScreenArt.h"
#include "effects/LevelPreview.h"
#include "effects/PreviewCube.h"
#include "effects/ShootingStar.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Mesh.h"
#include "engine/ParticleEmitter.h"
#include "engine/Texture.h"

namespace content {
using engine::Color;

namespace {

// The streak behind a shooting star's head: brightest at the head end (u = 1), fading along
// its length, with a soft falloff across.
std::shared_ptr<engine::Texture> StreakPicture() {
  // Later puts off the drawing, so building a star template does not paint the picture.
  static const std::shared_ptr<engine::Texture> pic = engine::Texture::Later([] {
    constexpr int W = 128, H = 16;
    auto t = engine::Texture::Create(W, H, "ShootingStarStreak");
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Sampling at pixel centres gives u within 0 to 1 along the streak and v within -1 to 1
        // across it.
        const float u = (static_cast<float>(x) + 0.5f) / W;
        const float v = (static_cast<float>(y) + 0.5f) / H * 2 - 1;
        // Narrower toward the tail, so it reads as a tapering line.
        const float width = 0.25f + 0.75f * u;
        // A bell curve across the streak. At the head it has dropped to about 0.004 at the
        // picture's border, so no hard edge shows.
        const float across = std::exp(-(v * v) / (0.18f * width * width));
        // Cubing u fades the tail quickly: halfway along, the streak has an eighth of its full
        // strength.
        const float a = std::clamp(u * u * u * across, 0.0f, 1.0f);
        // The colour also shifts along the length, from a warm cream at the tail to white at the
        // head.
        t->SetPixel(x, y, Color(1, 0.93f + 0.07f * u, 0.8f + 0.2f * u, a));
      }
    return t;
  });
  return pic;
}

}  // namespace

engine::Template Decorations::ShootingStar() {
  return {"ShootingStar", [](engine::GameObject& o) {
            static const std::shared_ptr<engine::Mesh> quadMesh = engine::Mesh::Quad();
            // Set up once by the lambda when the first star is built. Changing this material later
            // would alter the sparkle of all stars, as they share it.
            static const std::shared_ptr<engine::Material> sparkle = [] {
              auto m = engine::Material::Create("ShootingStarSparkle", Color::Hex(0xfff4d0), engine::BlendMode::Additive);
              m->lit = false;
              // With culling off the flat quad stays visible from behind while it turns.
              m->backFaceCulling = false;
              m->texture = ScreenArt::Sparkle();
              return m;
            }();
            // The leading :: picks the global component; inside this class the plain name means
            // this method.
            auto& star = o.AddComponent<::ShootingStar>();
            engine::GameObject& quad = o.scene().CreateGameObject("Quad", &o.transform());
            quad.transform().SetLocalScale({1.6f, 1.6f, 1});
            auto& r = quad.AddComponent<engine::MeshRenderer>();
            r.mesh = quadMesh;
            r.material = sparkle;
            // A separate child for the trail, so it can be turned without turning the sparkle. The
            // streak hangs under it and follows along.
            engine::GameObject& parts = o.scene().CreateGameObject("Parts", &o.transform());
            // At 50 units a second, the rate of 480 below leaves about 9.6 embers per unit of
            // path.
            auto& e = parts.AddComponent<engine::ParticleEmitter>();
            // Embers close enough along the path (50 units a second) to read as one trail.
            e.emissionRate = 480;
            e.speedMin = 0.5f;
            e.speedMax = 2.5f;
            e.direction = {0, 0, 1};  // the star turns its trail's +Z back along its flight
            e.coneAngle = 10;
            e.flattenZ = false;
            e.gravity = {0, -0.6f, 0};
            e.drag = 1.5f;
            e.sizeMin = 0.08f;
            e.sizeMax = 0.24f;
            e.lifetimeMin = 0.2f;
            e.lifetimeMax = 0.55f;
            e.startColor = Color::Hex(0xfff0b0);
            e.startColorAlt = Color::Hex(0x80c8ff);
            // The glowing streak: a long quad along the trail's +Z, facing the camera.
            static const std::shared_ptr<engine::Material> streakMat = [] {
              auto m = engine::Material::Create("ShootingStarStreak", Color::Hex(0xfff0c8), engine::BlendMode::Additive);
              m->lit = false;
              m->backFaceCulling = false;
              m->texture = StreakPicture();
              return m;
            }();
            constexpr float kStreakLength = 7;
            engine::GameObject& streak = o.scene().CreateGameObject("Streak", &parts.transform());
            // The quad is long in its own X, and a quarter turn about Y lays that along Z. The
            // sign of the angle decides which end of the picture lies at the star, so it has to
            // match the streak's bright end.
            streak.transform().SetLocalRotation(engine::Quat::Euler(0, 90, 0));
            // A quad is centred on its origin, so moving it by half its length makes it start at
            // the star and reach 7 units back.
            streak.transform().SetLocalPosition({0, 0, kStreakLength / 2});
            streak.transform().SetLocalScale({kStreakLength, 0.35f, 1});
            auto& sr = streak.AddComponent<engine::MeshRenderer>();
            sr.mesh = quadMesh;
            sr.material = streakMat;
            // The component gets its references here because both children have to exist first.
            star.quad = engine::Ref<engine::GameObject>(&quad);
            star.parts = engine::Ref<engine::GameObject>(&parts);
          }};
}

engine::Template Decorations::PreviewCube(std::vector<std::shared_ptr<engine::Texture>> pictures) {
  // Moves the list behind a shared pointer, so that copies of the template's function share one
  // list instead of copying it.
  auto shared = std::make_shared<const std::vector<std::shared_ptr<engine::Texture>>>(std::move(pictures));
  return {"PreviewCube", [shared](engine::GameObject& o) {
            static const std::shared_ptr<engine::Mesh> cubeMesh = engine::Mesh::BevelBox(0.1f, 1.0f);
            static const std::shared_ptr<engine::Mesh> quadMesh = engine::Mesh::Quad();
            // Glassy bodies in the game's neon colours, lit, with a glow of their own.
            static const std::vector<std::shared_ptr<engine::Material>> bodies = [] {
              const uint32_t colours[] = {0x3fb8ff, 0xff5fd0, 0xffc84a, 0x6dff8a, 0xa77bff, 0xff7a4a};
              std::vector<std::shared_ptr<engine::Material>> out;
              for (uint32_t c : colours) {
                auto m = engine::Material::Create("PreviewCube", Color::Hex(c));
                m->specular = 0.9f;
                m->shininess = 40;
                // A glow of 15% of the cube's own colour keeps its unlit sides from going black.
                m->emission = Color::Hex(c) * 0.15f;
                out.push_back(std::move(m));
              }
              return out;
            }();
            o.transform().SetLocalScale({0.62f, 0.62f, 0.62f});
            auto& r = o.AddComponent<engine::MeshRenderer>();
            r.mesh = cubeMesh;
            // Begins with the first colour. The component added next receives the whole set, so it
            // can choose another.
            r.material = bodies.front();
            o.AddComponent<::PreviewCube>().materials = bodies;
            // The level's picture on the face toward the camera, inside a thin rim.
            engine::GameObject& face = o.scene().CreateGameObject("Picture", &o.transform());
            // On a cube one unit wide the front face lies at -0.5. The extra 0.01 lifts the
            // picture off that plane, so the two do not flicker through each other.
            face.transform().SetLocalPosition({0, 0, -0.51f});
            // The height is scaled by 108/112 to about 0.83, which keeps a picture of those
            // proportions undistorted.
            face.transform().SetLocalScale({0.86f, 0.86f * 108.0f / 112.0f, 1});
            auto& fr = face.AddComponent<engine::MeshRenderer>();
            fr.mesh = quadMesh;
            face.AddComponent<LevelPreview>().thumbnails = *shared;
          }};
}

}  // namespace content
