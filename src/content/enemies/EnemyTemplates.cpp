// The enemies' templates.
//
// [SECTION] Art: meshes and materials (made once per run)
// [SECTION] Effects
// [SECTION] Hazard blocks
// [SECTION] Projectiles
// [SECTION] Aliens
// [SECTION] Lists and layers
#include "content/enemies/EnemyTemplates.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/audio/GameSounds.h"
#include "content/enemies/EnemySounds.h"
#include "enemies/Alien.h"
#include "enemies/Asteroid.h"
#include "enemies/BallKnocker.h"
#include "enemies/Cancer.h"
#include "enemies/GasBlock.h"
#include "enemies/Growth.h"
#include "enemies/Invader.h"
#include "enemies/PaddleKiller.h"
#include "enemies/PaddleStunner.h"
#include "enemies/Projectiles.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "pickups/BombExplosion.h"
#include "pieces/BlockManager.h"

using namespace engine;

namespace content {
namespace {

// [SECTION] Art

// A sphere of radius `radius` whose surface is pushed in and out by a few smooth waves:
// rocks when rough, fleshy lumps when gentle. The waves depend on the direction only, so
// the seam of the sphere closes.
std::shared_ptr<Mesh> LumpyMesh(const char* name, float radius, float roughness, uint32_t seed, int rings = 10,
                                int segments = 14) {
  auto m = Mesh::Sphere(rings, segments);
  // The sphere is copied before it is changed, so the vertices pushed about below belong to this
  // mesh alone, whoever else may hold the one Sphere returned.
  m = std::make_shared<Mesh>(*m);
  m->name = name;
  constexpr int kWaves = 9;
  Vec3 waves[kWaves];
  float phases[kWaves];
  // The generator below is a xorshift, which would stay at zero for ever if it started there. The
  // multiplication wraps, spreading small seeds over all 32 bits, and the +1 turns seed 0 into
  // state 1. A new seed should be checked for a nonzero start.
  uint32_t s = seed * 2654435761u + 1;
  // Gives the next value from 0 up to 0.9999 in steps of 0.0001. It depends on the seed alone, so
  // a given seed makes the same lump in each run.
  auto next = [&s] {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s % 10000) / 10000.0f;
  };
  for (int i = 0; i < kWaves; ++i) {
    // Each wave is a random direction whose length is its frequency over the sphere. Wave 0 has a
    // length of 2 to 3.5 and wave 8 of 11.6 to 13.1, so the first ones make broad swells and the
    // last ones fine dents.
    waves[i] = Vec3{next() * 2 - 1, next() * 2 - 1, next() * 2 - 1}.Normalized() *
               (2.0f + 1.2f * static_cast<float>(i) + 1.5f * next());
    phases[i] = next() * 6.28f;
  }
  // Exactly one colour per vertex is pushed in the loop below, so colours the sphere came with
  // have to go first or the two lists would no longer match.
  m->colors.clear();
  for (Vec3& p : m->positions) {
    const Vec3 n = p.Normalized();
    float bump = 0;
    // Finer waves count for less: wave 0 has weight 1, wave 8 only 1/5.8. The weights add up to
    // about 3.56, which is the furthest bump can go either way.
    for (int i = 0; i < kWaves; ++i)
      bump += std::sin(Vec3::Dot(n, waves[i]) + phases[i]) / (1.0f + 0.6f * static_cast<float>(i));
    // A vertex moves only along its own direction. With roughness 0.35 a bump of 1 gives 1.14
    // times the radius, and the extreme of 3.56 moves it by about half the radius, so the surface
    // can't pass through the centre. A roughness above about 0.7 could let it.
    p = n * (radius * (1 + roughness * bump * 0.4f));
    // Hollows a shade darker than the ridges.
    const float shade = std::clamp(0.82f + 0.25f * roughness * bump, 0.55f, 1.0f);
    // At roughness 0.35 a bump of 1 gives a shade of about 0.91. The clamp keeps deep hollows from
    // going below 0.55 and ridges from going above full white.
    m->colors.push_back({shade, shade, shade, 1});
  }
  // Normals again from the faces, so the light shows the lumps.
  m->normals.assign(m->positions.size(), Vec3{});
  // Testing i + 2 against the size, rather than i against size - 2, also holds for an empty index
  // list, where the unsigned subtraction would wrap.
  for (size_t i = 0; i + 2 < m->indices.size(); i += 3) {
    const uint32_t a = m->indices[i], b = m->indices[i + 1], c = m->indices[i + 2];
    // The cross product is left at its own length, twice the area of the triangle, so large faces
    // pull a shared vertex's normal harder than slivers do.
    const Vec3 fn = Vec3::Cross(m->positions[b] - m->positions[a], m->positions[c] - m->positions[a]);
    m->normals[a] += fn;
    m->normals[b] += fn;
    m->normals[c] += fn;
  }
  // Whatever the winding, the normals face outward.
  float outward = 0;
  // The mesh is centred on the origin, so a position also points outward. A negative sum means the
  // winding made the normals face inward, and all of them are then turned together.
  for (size_t i = 0; i < m->positions.size(); ++i) outward += Vec3::Dot(m->normals[i], m->positions[i]);
  for (Vec3& n : m->normals) n = (outward < 0 ? -n : n).Normalized();
  // The bounds must follow the moved vertices. Those copied from the smooth sphere could be too
  // small for the ridges.
  m->RecalculateBounds();
  return m;
}

// The colours are given as 0xRRGGBB. Emission is a separate colour, which most callers keep very
// dark so that the unlit side doesn't go fully black.
std::shared_ptr<Material> Lit(const char* name, uint32_t color, uint32_t emission, float specular, float shininess) {
  auto m = Material::Create(name, Color::Hex(color));
  m->emission = Color::Hex(emission);
  m->specular = specular;
  m->shininess = shininess;
  return m;
}

// Additive and unlit: overlapping glows add up to something brighter, and the scene's lights don't
// shade them.
std::shared_ptr<Material> Glow(const char* name, uint32_t color, float alpha = 1) {
  auto m = Material::Create(name, Color::Hex(color, alpha), BlendMode::Additive);
  m->lit = false;
  return m;
}

// A soft round glow sprite (the particles' own) in a colour.
MeshRenderer& GlowSprite(GameObject& o, Color color) {
  // The sprite goes on the object itself, where Halo makes a child for it. The particle material
  // is shared, so the colour is set as an override on this renderer and not on the material.
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = Mesh::Quad();
  r.material = ParticleEmitter::DefaultMaterial();
  r.SetColorOverride(color);
  return r;
}

// The enemies' sphere; a saucer's lights (a few pixels across) are drawn as eight-sided ones.
std::shared_ptr<Mesh> EnemySphereMesh() {
  auto m = Mesh::Sphere(10, 14);
  m->coarser = Mesh::Sphere(4, 8);
  m->coarserBelowPixels = 4;
  return m;
}

// The meshes and materials shared by the enemies. Changing one changes every object drawn with it,
// so a tint for a single object belongs in a colour override. The rock is built with radius 1 but
// the lump and the puff with 0.5: a child's scale is roughly a radius for the rock and a diameter
// for the other two.
struct EnemyArt {
  std::shared_ptr<Mesh> rock = LumpyMesh("Rock", 1.0f, 0.35f, 7);
  std::shared_ptr<Mesh> lump = LumpyMesh("Lump", 0.5f, 0.18f, 19);
  std::shared_ptr<Mesh> puff = LumpyMesh("Puff", 0.5f, 0.12f, 31, 8, 12);
  std::shared_ptr<Mesh> sphere = EnemySphereMesh();
  std::shared_ptr<Mesh> quad = Mesh::Quad();
  std::shared_ptr<Material> rockMat = Lit("Asteroid", 0xb4a592, 0x1a1612, 0.2f, 8);
  std::shared_ptr<Material> bossRockMat = Lit("BossAsteroid", 0xc08070, 0x4a1006, 0.25f, 10);
  // gasMat has no initialiser here because Lit can't give it alpha blending. The constructor makes
  // it, after the other members are set.
  std::shared_ptr<Material> gasMat, fleshMat = Lit("Tumour", 0xb04a78, 0x200814, 0.55f, 18);
  std::shared_ptr<Material> growthMat = Lit("Growth", 0xffffff, 0x181818, 0.7f, 24);
  std::shared_ptr<Material> fireCore = Glow("FireCore", 0xffe080);
  std::shared_ptr<Material> iceCore = Lit("ImmobilizerCore", 0x90f0ff, 0x30a0c0, 0.9f, 40);
  std::shared_ptr<Material> sparkCore = Glow("LightningCore", 0xeef4ff);
  std::shared_ptr<Material> chargeShell = Lit("ChargeShell", 0x8a929c, 0x101418, 0.95f, 40);

  EnemyArt() {
    gasMat = Material::Create("Gas", Color::Hex(0x9adf4a, 0.42f), BlendMode::Alpha);
    gasMat->emission = Color::Hex(0x1c3008);
    gasMat->specular = 0.1f;
  }
};

// Built on the first call and kept until the program ends. The calls sit in code that runs when an
// object is built, so merely listing the templates makes no mesh.
EnemyArt& Art() {
  static EnemyArt a;
  return a;
}

// Position and scale are relative to the parent, so scaling an enemy's root scales its parts and
// their offsets with it.
GameObject& Child(GameObject& parent, const char* name, Vec3 position, Vec3 scale) {
  GameObject& c = parent.scene().CreateGameObject(name, &parent.transform());
  c.transform().SetLocalPosition(position);
  c.transform().SetLocalScale(scale);
  return c;
}

// The renderer is returned so that a caller can set a colour override in the same statement, as
// the saucer's lights do.
MeshRenderer& Draw(GameObject& o, const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& mat) {
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = mesh;
  r.material = mat;
  return r;
}

// A soft glow sprite a little behind the object.
void Halo(GameObject& o, float size, Color color) {
  // Positive z leads away from the viewer, so the halo lies behind the body, while the flame and
  // light sprites with a negative z lie in front of it.
  GameObject& h = Child(o, "Halo", {0, 0, 0.3f}, {size, size, 1});
  auto& r = Draw(h, Art().quad, ParticleEmitter::DefaultMaterial());
  r.SetColorOverride(color);
}

// Returns the new collider so that the caller can give its radius at once; this helper sets no
// size. Rocks, shots, clouds and saucers pass true for movable, the growth's body passes false.
template <class C>
C& Volume(GameObject& o, bool movable) {
  auto& c = o.AddComponent<C>();
  c.movable = movable;
  return c;
}

// [SECTION] Effects

Template Burst(const char* name, Color a, Color b, int count, float speed, float size, float life = 0.6f) {
  // The builder runs later than this call, so it captures the arguments by value. The lower limits
  // are fractions of the upper ones: a speed of 2.5 gives 0.75 to 2.5, and the default life of 0.6
  // gives 0.24 to 0.6.
  return {name, [=](GameObject& o) {
            auto& e = o.AddComponent<ParticleEmitter>();
            e.startColor = a;
            e.startColorAlt = b;
            e.speedMin = speed * 0.3f;
            e.speedMax = speed;
            e.sizeMin = size * 0.6f;
            e.sizeMax = size;
            e.lifetimeMin = life * 0.4f;
            e.lifetimeMax = life;
            e.gravity = {0, -1.5f, 0};
            // A burst is fired once and then ends its own object, so whoever spawns it has nothing
            // to clean up.
            e.destroyWhenDone = true;
            // Emit comes last, once the ranges the particles are drawn from have been set.
            e.Emit(count);
          }};
}

// A lasting emitter on a child (trails, flames, the cloud's sparks).
ParticleEmitter& Emitter(GameObject& o, float rate, Color a, Color b, float size, float speed, float life) {
  // Being on a child, the emitter can be moved without moving the body. It is returned so that
  // callers can adjust its shape, drag or direction. Gravity is cleared, so the particles drift
  // instead of falling as a burst's do.
  GameObject& p = Child(o, "Particles", {}, Vec3::One());
  auto& e = p.AddComponent<ParticleEmitter>();
  e.emissionRate = rate;
  e.startColor = a;
  e.startColorAlt = b;
  e.sizeMin = size * 0.6f;
  e.sizeMax = size;
  e.speedMin = speed * 0.2f;
  e.speedMax = speed;
  e.lifetimeMin = life * 0.5f;
  e.lifetimeMax = life;
  e.gravity = {};
  return e;
}

}  // namespace

// [SECTION] Hazard blocks

Template EnemyTemplates::GasCloud() {
  return {"GasCloud", [](GameObject& o) {
            EnemyArt& a = Art();
            // Seven overlapping puffs: a cloud from every side while it tumbles.
            const Vec3 puffs[] = {{0, 0, 0},        {0.42f, 0.12f, 0}, {-0.4f, 0.1f, 0.05f}, {0.1f, 0.38f, -0.1f},
                                  {-0.15f, -0.35f, 0}, {0.3f, -0.28f, 0.15f}, {0, 0.05f, 0.4f}};
            const float sizes[] = {1.0f, 0.7f, 0.75f, 0.65f, 0.6f, 0.55f, 0.6f};
            // The two arrays are read side by side and must keep the same length as the loop.
            // Puffs have a radius of 0.5 before scaling, so the one at 0.42 with size 0.7 reaches
            // to about 0.79, near the collider's 0.75.
            for (int i = 0; i < 7; ++i) Draw(Child(o, "Puff", puffs[i], Vec3::One() * sizes[i]), a.puff, a.gasMat);
            Halo(o, 2.6f, Color::Hex(0x7adf3a, 0.35f));
            // A rate of 0 means no sparks of its own accord. GasBlock is handed this emitter below
            // and so can drive it.
            auto& sparks = Emitter(o, 0, Color::Hex(0xf0ff60), Color::Hex(0x80ff40), 0.16f, 1.2f, 0.6f);
            sparks.shapeRadius = 0.5f;
            Volume<CircleCollider>(o, true).radius = 0.75f;
            auto& g = o.AddComponent<GasBlock>();
            g.regenerateSpeed = 0.08f;
            g.chargeRate = 1.25f;
            g.particlePrefab = Burst("GasPuff", Color::Hex(0xb0ff60, 0.8f), Color::Hex(0x60c020, 0.6f), 24, 2.5f, 0.45f);
            g.blockSound = EnemySounds::Get().gasPuff;
            // This only makes the bolt's template; no bolt exists until one is spawned from it.
            g.boltPrefab = LightningBall();
            g.emitter = Ref<ParticleEmitter>(&sparks);
          }};
}

Template EnemyTemplates::Growth() {
  return {"Growth", [](GameObject& o) {
            GameObject& body = Child(o, "GrowthBody", {}, Vec3::One() * 0.5f);
            Draw(body, Art().lump, Art().growthMat);
            Volume<CircleCollider>(body, false).radius = 0.45f;
            // The leading :: names the component class. Inside this class the plain name would
            // find the template function instead, and the same goes for the other components that
            // share a template's name.
            auto& g = body.AddComponent<::Growth>();
            g.speed = 3.5f;
            g.growTimer = 0;
          }};
}

Template EnemyTemplates::Tumour() {
  return {"Tumour", [](GameObject& o) {
            GameObject& body = Child(o, "TumourBody", {}, {0.95f, 0.95f, 0.95f});
            Draw(body, Art().lump, Art().fleshMat);
            body.AddComponent<BoxCollider>().size = {0.9f, 0.9f};
            // It cannot be broken: balls bounce off it with a dull note.
            auto& b = body.AddComponent<BlockManager>();
            b.isImpervious = true;
            // Both sounds are the same note, so it makes no difference which of the two a hit
            // picks. The invader uses this note too and differs by pitch: -5 here, 7 there.
            b.blockSound = GameSounds::Get().heavyBlockNote;
            b.heavyBlockSound = GameSounds::Get().heavyBlockNote;
            b.blockPitch = -5;
            b.particlePrefab = Burst("TumourBits", Color::Hex(0xd05090), Color::Hex(0x802050), 20, 3, 0.3f);
            auto& c = body.AddComponent<Cancer>();
            // The tumour carries the whole growth template, so what it grows is the same as a
            // growth placed by a layout.
            c.growthPrefab = Growth();
            c.growCooldown = 4;
          }};
}

// One function makes six templates. The size's value indexes the name, scale, speed, score and
// block tables, so RockSize must run large, medium, small from 0. Smaller rocks are faster and
// score less.
Template EnemyTemplates::Asteroid(RockSize size, bool bossHit) {
  static const char* const kNames[2][3] = {{"Asteroid", "AsteroidMedium", "AsteroidSmall"},
                                           {"BossAsteroid", "BossAsteroidMedium", "BossAsteroidSmall"}};
  const int k = static_cast<int>(size);
  return {kNames[bossHit ? 1 : 0][k], [k, size, bossHit](GameObject& o) {
            EnemyArt& a = Art();
            const float scales[] = {0.85f, 0.58f, 0.38f};
            const float speeds[] = {1.4f, 1.9f, 2.5f};
            const int scores[] = {50, 30, 20};
            const int blocks[] = {3, 2, 1};
            GameObject& rock = Child(o, "Rock", {}, Vec3::One() * scales[k]);
            Draw(rock, a.rock, bossHit ? a.bossRockMat : a.rockMat);
            Volume<CircleCollider>(rock, true).radius = 0.9f;
            auto& r = rock.AddComponent<::Asteroid>();
            r.speed = speeds[k];
            r.score = scores[k];
            r.blocks = blocks[k];
            r.isBossHit = bossHit;
            r.destroySound = EnemySounds::Get().rockBreak;
            // The dust shrinks with the rock: 30, 22 and 14 particles, with top speeds of 4, 3 and
            // 2 and sizes of 0.35, 0.27 and 0.19.
            r.explosionPrefab = Burst("RockDust", Color::Hex(0xb0a090), Color::Hex(0xffc070), 30 - 8 * k,
                                      4.0f - static_cast<float>(k), 0.35f - 0.08f * static_cast<float>(k), 0.9f);
            // The next size's template is asked for only while a rock is being built, so the
            // recursion goes one step at a time: large holds medium, medium holds small, and small
            // leaves splitPrefab unset. Passing bossHit on makes the pieces of a boss rock boss
            // rocks too.
            if (size != RockSize::Small) r.splitPrefab = Asteroid(static_cast<RockSize>(k + 1), bossHit);
          }};
}

// [SECTION] Projectiles

Template EnemyTemplates::ChargingFireball() {
  return {"ChargingFireball", [](GameObject& o) {
            EnemyArt& a = Art();
            Draw(Child(o, "Core", {}, Vec3::One() * 0.45f), a.sphere, a.fireCore);
            GlowSprite(Child(o, "Flame", {0, 0, -0.3f}, {1.3f, 1.3f, 1}), Color::Hex(0xffa030, 0.9f));
            Halo(o, 1.8f, Color::Hex(0xff4010, 0.6f));
            auto& flames = Emitter(o, 40, Color::Hex(0xffc040), Color::Hex(0xff4010), 0.18f, 0.8f, 0.4f);
            flames.shapeRadius = 0.25f;
            Volume<CircleCollider>(o, true).radius = 0.3f;
            o.AddComponent<BallKnocker>();  // balls glance off the swelling fire
            // The second stage is a template of its own. This one has no PaddleKiller; only the
            // charged fireball gets it.
            o.AddComponent<::ChargingFireball>().chargedFireballPrefab = ChargedFireball();
          }};
}

Template EnemyTemplates::ChargedFireball() {
  return {"ChargedFireball", [](GameObject& o) {
            EnemyArt& a = Art();
            Draw(Child(o, "Core", {}, Vec3::One() * 0.7f), a.sphere, a.fireCore);
            GlowSprite(Child(o, "Flame", {0, 0, -0.4f}, {1.8f, 1.8f, 1}), Color::Hex(0xffa030, 0.9f));
            Halo(o, 2.6f, Color::Hex(0xff4010, 0.7f));
            auto& trail = Emitter(o, 90, Color::Hex(0xffd060), Color::Hex(0xff3000), 0.35f, 0.6f, 0.35f);
            trail.shapeRadius = 0.3f;
            Volume<CircleCollider>(o, true).radius = 0.4f;
            o.AddComponent<PaddleKiller>();
            o.AddComponent<::ChargedFireball>();
          }};
}

Template EnemyTemplates::Immobilizer() {
  return {"Immobilizer", [](GameObject& o) {
            EnemyArt& a = Art();
            // A long crystal dart pointing along its flight (down, before it turns).
            Draw(Child(o, "Dart", {}, {0.22f, 0.8f, 0.22f}), a.sphere, a.iceCore);
            // The glow is stretched along the same axis as the dart, so the two must be turned
            // together as children of the root.
            GlowSprite(Child(o, "Glow", {0, 0, -0.2f}, {0.6f, 1.6f, 1}), Color::Hex(0x60d8ff, 0.8f));
            Halo(o, 1.3f, Color::Hex(0x40c0ff, 0.5f));
            auto& frost = Emitter(o, 35, Color::Hex(0xc0f8ff), Color::Hex(0x40a0ff), 0.14f, 0.3f, 0.5f);
            frost.shapeRadius = 0.1f;
            Volume<CircleCollider>(o, true).radius = 0.25f;
            o.AddComponent<PaddleStunner>();
            o.AddComponent<::Immobilizer>();
          }};
}

// The gas cloud's bolt, also placeable by itself. It stuns through the same PaddleStunner as the
// immobilizer; the two differ in their looks, collider size and flight component.
Template EnemyTemplates::LightningBall() {
  return {"LightningBall", [](GameObject& o) {
            EnemyArt& a = Art();
            Draw(Child(o, "Core", {}, Vec3::One() * 0.42f), a.sphere, a.sparkCore);
            Halo(o, 1.7f, Color::Hex(0x7090ff, 0.8f));
            auto& crackle = Emitter(o, 70, Color::White(), Color::Hex(0x80a0ff), 0.12f, 2.2f, 0.18f);
            crackle.shapeRadius = 0.2f;
            // The sparks are quick but brief: 2.2 for 0.18 seconds is at most about 0.4 units, and
            // drag shortens that, so the crackle stays close to the core.
            crackle.drag = 3;
            Volume<CircleCollider>(o, true).radius = 0.3f;
            o.AddComponent<PaddleStunner>();
            o.AddComponent<::LightningBall>().speed = 3.0f;
          }};
}

// The blast an explosive charge leaves. Particles, collider and both effect components share one
// object, so the 1.3 radius is the reach for the bomb's effect and for the stun alike.
Template EnemyTemplates::ChargeBlast() {
  return {"ChargeBlast", [](GameObject& o) {
            auto& e = o.AddComponent<ParticleEmitter>();
            e.startColor = Color::Hex(0xffe080);
            e.startColorAlt = Color::Hex(0xff3010);
            e.speedMin = 1.5f;
            e.speedMax = 6;
            e.sizeMin = 0.25f;
            e.sizeMax = 0.55f;
            e.lifetimeMin = 0.25f;
            e.lifetimeMax = 0.6f;
            e.gravity = {};
            e.Emit(70);
            Volume<CircleCollider>(o, true).radius = 1.3f;
            o.AddComponent<BombExplosion>();
            o.AddComponent<PaddleStunner>();
          }};
}

// No collider is added in this template. The volume that hits things comes with ChargeBlast, which
// the component holds as its explosion.
Template EnemyTemplates::ExplosiveCharge() {
  return {"ExplosiveCharge", [](GameObject& o) {
            EnemyArt& a = Art();
            Draw(Child(o, "Shell", {}, Vec3::One() * 0.55f), a.sphere, a.chargeShell);
            GlowSprite(Child(o, "Light", {0, 0, -0.35f}, {0.7f, 0.7f, 1}), Color::Hex(0xff2020, 0.95f));
            Halo(o, 1.4f, Color::Hex(0xff4020, 0.35f));
            auto& fuse = Emitter(o, 30, Color::Hex(0xffa040), Color::Hex(0xff2010), 0.12f, 1.5f, 0.3f);
            // This moves only the emitter's child, to the top of the shell, from where the sparks
            // rise in a cone.
            fuse.transform().SetLocalPosition({0, 0.3f, 0});
            fuse.direction = {0, 1, 0};
            fuse.coneAngle = 35;
            o.AddComponent<::ExplosiveCharge>().explosionPrefab = ChargeBlast();
          }};
}

// [SECTION] Aliens

namespace {
// One mesh of unit cubes at the marked cells of a picture (rows top down), centred, each
// cell `cell` wide: the invader's blocky body.
std::shared_ptr<Mesh> PixelMesh(const char* name, std::initializer_list<const char*> rows, float cell, float depth) {
  auto m = std::make_shared<Mesh>();
  m->name = name;
  const auto box = Mesh::Box();
  const int h = static_cast<int>(rows.size());
  int w = 0;
  // The longest row sets the width used for centring. Shorter rows are allowed and end early,
  // leaving empty cells on the right.
  for (const char* r : rows) w = std::max(w, static_cast<int>(std::char_traits<char>::length(r)));
  int y = 0;
  for (const char* r : rows) {
    for (int x = 0; r[x]; ++x) {
      if (r[x] == ' ') continue;
      // The middle of the picture lands on the origin, and y is turned over because rows count
      // downward. With 11 columns, 8 rows and a cell of 0.1, the top left cell's centre is at
      // (-0.5, 0.35) and the bottom right one's at (0.5, -0.35).
      const Vec3 at{(static_cast<float>(x) - (w - 1) * 0.5f) * cell, ((h - 1) * 0.5f - static_cast<float>(y)) * cell, 0};
      // The box's indices count from 0, so each cube adds the number of vertices already in the
      // mesh. It has to be read before this cube's own vertices are pushed.
      const uint32_t base = static_cast<uint32_t>(m->positions.size());
      // Eyes ('o') are a shade of their own through the vertex colour.
      const Color c = r[x] == 'o' ? Color::Hex(0xfff060) : Color::White();
      for (size_t i = 0; i < box->positions.size(); ++i) {
        // Scaling along the axes leaves a box's face normals as they are, so they can be copied
        // unchanged.
        m->positions.push_back(at + Vec3::Scale(box->positions[i], {cell, cell, depth}));
        m->normals.push_back(box->normals[i]);
        m->colors.push_back(c);
      }
      for (uint32_t i : box->indices) m->indices.push_back(base + i);
    }
    ++y;
  }
  m->RecalculateBounds();
  return m;
}

struct AlienArt {
  std::shared_ptr<Material> hull = Lit("SaucerHull", 0xc8d0dc, 0x10141c, 1.0f, 48);
  std::shared_ptr<Material> brim = Lit("SaucerBrim", 0x5a6478, 0x080a10, 0.9f, 30);
  std::shared_ptr<Material> goldBrim = Lit("GoldSaucerBrim", 0xa06a10, 0x201000, 0.9f, 30);
  std::shared_ptr<Material> goldHull = Lit("GoldSaucerHull", 0xffc840, 0x3a2400, 1.0f, 56);
  std::shared_ptr<Material> dome = Lit("SaucerDome", 0x70ffb0, 0x105a30, 1.0f, 60);
  std::shared_ptr<Material> goldDome = Lit("GoldSaucerDome", 0xfff0a0, 0x504010, 1.0f, 60);
  std::shared_ptr<Material> rimLight = Glow("SaucerLight", 0xffffff);
  std::shared_ptr<Material> invader = Lit("Invader", 0xd040ff, 0x30104a, 0.6f, 20);
  std::shared_ptr<Mesh> invaderMesh = PixelMesh("Invader",
                                                {"  x     x  ",
                                                 "   x   x   ",
                                                 "  xxxxxxx  ",
                                                 " xxoxxxoxx ",
                                                 "xxxxxxxxxxx",
                                                 "x xxxxxxx x",
                                                 "x x     x x",
                                                 "   xx xx   "},
                                                0.1f, 0.2f);
};

// Kept apart from Art, so this set is made only when the first saucer or invader is built.
AlienArt& Aliens() {
  static AlienArt a;
  return a;
}
}  // namespace

// Plain and gold saucers share one build and differ in materials, halo, burst and whether a coin
// is carried. The builder captures gold by value because it runs after this call has returned.
Template EnemyTemplates::Alien(bool gold) {
  Template t{gold ? "GoldAlien" : "Alien", [gold](GameObject& o) {
               EnemyArt& a = Art();
               AlienArt& art = Aliens();
               // Seen from above, dome toward the viewer: a flat hull, a glass dome and a ring
               // of lights that turns with the spin.
               Draw(Child(o, "Brim", {0, 0, 0.04f}, {1.35f, 1.35f, 0.12f}), a.sphere, gold ? art.goldBrim : art.brim);
               Draw(Child(o, "Hull", {}, {0.95f, 0.95f, 0.3f}), a.sphere, gold ? art.goldHull : art.hull);
               Draw(Child(o, "Dome", {0, 0, -0.12f}, {0.46f, 0.46f, 0.4f}), a.sphere, gold ? art.goldDome : art.dome);
               const uint32_t lights[] = {0xff4060, 0x60ff90, 0x60a0ff, 0xffe060};
               for (int i = 0; i < 8; ++i) {
                 // Eight lights 45 degrees apart on a circle of radius 0.58; light 1 sits at about
                 // (0.41, 0.41). With four colours taken in turn, lights opposite each other have
                 // the same one.
                 const float ang = static_cast<float>(i) * 45.0f * kDeg2Rad;
                 GameObject& l = Child(o, "Light", {0.58f * std::cos(ang), 0.58f * std::sin(ang), -0.03f}, Vec3::One() * 0.11f);
                 // All the lights share one white material, so each takes its colour from an
                 // override.
                 Draw(l, a.sphere, art.rimLight).SetColorOverride(Color::Hex(lights[i % 4]));
               }
               Halo(o, 2.0f, gold ? Color::Hex(0xffc040, 0.55f) : Color::Hex(0x60ffa0, 0.35f));
               Volume<CircleCollider>(o, true).radius = 0.3f;
               auto& alien = o.AddComponent<::Alien>();
               alien.hasCoin = gold;
               alien.explosionSound = EnemySounds::Get().saucerBurst;
               alien.particlePrefab = gold ? Burst("GoldSaucerBurst", Color::Hex(0xfff0a0), Color::Hex(0xffa020), 60, 6, 0.35f)
                                           : Burst("SaucerBurst", Color::Hex(0xa0ffc0), Color::Hex(0xffffff), 50, 5.5f, 0.3f);
             }};
  // The starting tilt is read from the component's own constant, so the template and the component
  // can't drift apart.
  t.rotation = Quat::Euler(0, ::Alien::kTilt, 0);
  return t;
}

Template EnemyTemplates::Invader() {
  return {"Invader", [](GameObject& o) {
            AlienArt& art = Aliens();
            // The mount and the body lie at the same spot, but each has its own transform. Mesh,
            // collider and components are all on the body; the mount stays bare.
            GameObject& mount = Child(o, "InvaderMount", {}, Vec3::One());
            GameObject& body = Child(mount, "InvaderBody", {}, Vec3::One());
            Draw(body, art.invaderMesh, art.invader);
            Halo(body, 2.2f, Color::Hex(0xc040ff, 0.3f));
            // The size of the picture: 11 by 8 cells of 0.1. If the rows or the cell size in
            // AlienArt change, this has to change with them.
            body.AddComponent<BoxCollider>().size = {1.1f, 0.8f};
            // It cannot be broken by an ordinary ball: a turret to live with.
            auto& b = body.AddComponent<BlockManager>();
            b.isImpervious = true;
            b.blockSound = GameSounds::Get().heavyBlockNote;
            b.heavyBlockSound = GameSounds::Get().heavyBlockNote;
            b.blockPitch = 7;
            b.particlePrefab = Burst("InvaderBits", Color::Hex(0xe060ff), Color::Hex(0xfff060), 40, 4, 0.25f);
            body.AddComponent<::Invader>().projectilePrefab = Immobilizer();
          }};
}

// [SECTION] Lists and layers

std::vector<Template> EnemyTemplates::Placeable() {
  // The list leaves out both saucers and ChargeBlast. A new template has to be added here by hand
  // to be part of it.
  std::vector<Template> out = {GasCloud(), Tumour(), Growth(), Invader(), ChargingFireball(), ChargedFireball(), Immobilizer(),
                               LightningBall(), ExplosiveCharge()};
  // Adds the three plain rocks first and then the three boss rocks, each from large to small.
  for (bool boss : {false, true})
    for (RockSize s : {RockSize::Large, RockSize::Medium, RockSize::Small}) out.push_back(Asteroid(s, boss));
  return out;
}

void EnemyTemplates::SetUpLayers(Physics& physics) {
  // Naming the same layer twice stops dropping growths from colliding with one another; their
  // contacts with other layers are untouched. The setting is made on the Physics passed in, so
  // another instance needs its own call.
  physics.IgnoreLayerCollision(::Growth::kDroppingLayer, ::Growth::kDroppingLayer);
}

}  // namespace content
