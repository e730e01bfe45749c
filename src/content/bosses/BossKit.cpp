/*
 * Synthesises the boss sounds, paints planet surfaces and supplies the meshes, materials and
 * builders from which bosses are put together. Builders such as Part, Armor and Gun create
 * children under a given parent and return them, so that callers can nest or equip them further;
 * templates such as Shot hold a recipe that runs at spawn time. Materials share one cache keyed by
 * name, while meshes and bursts keep caches of their own, so the first request for a key fixes the
 * result for later ones. Armour reports to the boss through its debris, which carries a BossHit.
 */
#include "content/bosses/BossKit.h"

#include <cmath>
#include <map>

#include "content/audio/EffectLengths.h"
#include "content/audio/GameSounds.h"
#include "content/audio/SoundKit.h"
#include "content/blocks/BlockArt.h"
#include "content/blocks/DebrisBurst.h"
#include "content/bosses/BossSpin.h"
#include "effects/Heartbeat.h"
#include "effects/Heartbeat2.h"
#include "enemies/PaddleKiller.h"
#include "enemies/PaddleKnocker.h"
#include "enemies/PaddleStunner.h"
#include "enemies/bosses/Brain.h"
#include "enemies/bosses/BossGun.h"
#include "enemies/bosses/BossHit.h"
#include "enemies/bosses/BossLaser.h"
#include "enemies/bosses/PhaseExplode.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Synth.h"
#include "pieces/BlockManager.h"
#include "pieces/BlockMover.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace content::bosses {
namespace {

constexpr float kPi = 3.14159265358979f;
using Samples = std::vector<float>;

// [sounds]

Samples Klaxon() {
  // Two rising wails of a harsh two-tone siren.
  const int n = static_cast<int>(2.2f * SoundKit::kRate);
  Samples s(static_cast<size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / SoundKit::kRate;
    // Each 1.1 s wail climbs from 420 Hz to 800 Hz and falls back: halfway, cycle is 0.5, the sine
    // is 1 and f is 420 + 380.
    const float cycle = std::fmod(t, 1.1f) / 1.1f;
    const float f = 420 + 380 * std::sin(cycle * kPi);
    // Phase is summed in cycles, sample by sample; computing it as f * t would make the wave jump
    // as the pitch moves.
    phase += f / SoundKit::kRate;
    // Odd overtones at about a third and a fifth of the strength approach a square wave, hence the
    // harsh tone.
    const float square = SoundKit::Sin(phase) + 0.33f * SoundKit::Sin(3 * phase) + 0.2f * SoundKit::Sin(5 * phase);
    // The last factor stays at 1 until 0.25 s before the end, then fades to nothing.
    s[static_cast<size_t>(i)] = 0.5f * square * std::min(1.0f, (2.2f - t) * 4);
  }
  // Normalize comes last because clipping changes the level.
  SoundKit::SoftClip(s, 1.8f);
  SoundKit::Declick(s);
  engine::Synth::Normalize(s, 0.8f);
  return s;
}

// One beat whose pitch sinks to 55 per cent of f0, from 70 to 38.5 Hz for the first. It is left
// unnormalised, since Heartbeat sets the level of the mixed pair.
Samples Thump(float f0, float seconds, float decay) {
  Samples s = SoundKit::SineSweep(f0, f0 * 0.55f, 0.06f, seconds, decay);
  SoundKit::Declick(s, 0.002f, 0.02f);
  return s;
}

Samples Heartbeat() {
  Samples s = Thump(70, 0.5f, 9);
  Samples dub = Thump(58, 0.35f, 11);
  const size_t at = static_cast<size_t>(0.17f * SoundKit::kRate);
  // The second beat ends at 0.17 + 0.35 = 0.52 s, past the 0.5 s of the first, so the buffer must
  // grow before the sum or the loop would write beyond it.
  s.resize(std::max(s.size(), at + dub.size()), 0.0f);
  for (size_t i = 0; i < dub.size(); ++i) s[at + i] += 0.8f * dub[i];
  engine::Synth::LowPass(s, 400);
  engine::Synth::Normalize(s, 0.9f);
  return s;
}

// A falling tone with a noise burst on top; the noise is low-passed before mixing, so the filter
// leaves the tone alone.
Samples BrainHit() {
  Samples s = SoundKit::SineSweep(260, 70, 0.25f, 0.35f, 8);
  Samples squish = SoundKit::NoiseBurst(0.2f, 18, 41);
  engine::Synth::LowPass(squish, 1200);
  engine::Synth::Mix(s, squish, 0.45f);
  SoundKit::SoftClip(s, 2.0f);
  SoundKit::Declick(s);
  engine::Synth::Normalize(s, 0.8f);
  return s;
}

Samples GunShot() {
  Samples s = SoundKit::SineSweep(1400, 180, 0.22f, 0.28f, 10);
  SoundKit::SoftClip(s, 2.5f);
  SoundKit::Declick(s);
  // Level 0.5 sits below the 0.8 and 0.9 of the other one-shot effects made here.
  engine::Synth::Normalize(s, 0.5f);
  return s;
}

Samples GravityFire() {
  Samples s = SoundKit::SineSweep(90, 28, 1.2f, 1.6f, 2.2f);
  Samples rumble = SoundKit::NoiseBurst(1.5f, 2.5f, 57);
  // Filtering before the mix leaves only the deep part of the noise under the falling tone.
  engine::Synth::LowPass(rumble, 220);
  engine::Synth::Mix(s, rumble, 0.9f);
  SoundKit::SoftClip(s, 1.5f);
  SoundKit::Declick(s);
  engine::Synth::Normalize(s, 0.9f);
  return s;
}

Samples Hum() {
  // Two seconds that loop seamlessly: every partial makes whole cycles in that time.
  const int n = 2 * SoundKit::kRate;
  Samples s(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = static_cast<double>(i) / SoundKit::kRate;
    // The wobble completes one cycle in the two seconds, the partials 110, 221 and 330; a changed
    // frequency must stay a multiple of 0.5 Hz.
    const float wobble = 0.75f + 0.25f * SoundKit::Sin(t * 0.5);
    s[static_cast<size_t>(i)] =
        wobble * (0.6f * SoundKit::Sin(55 * t) + 0.3f * SoundKit::Sin(110.5 * t) + 0.15f * SoundKit::Sin(165 * t));
  }
  // Declick is left out on purpose of the loop: softened ends would be heard at each repeat.
  engine::Synth::Normalize(s, 0.35f);
  return s;
}

// [textures]

float Hash(int x, int y, uint32_t seed) {
  // A hash without state: equal cell and seed give an equal value from 0 to 1, so a surface is
  // painted alike each time. The unsigned products are meant to wrap, and negative coordinates are
  // well defined after the cast.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

// Smooth value noise that wraps around every `period` cells in x.
float Noise(float x, float y, int period, uint32_t seed) {
  // A plain cast would round -0.5 to 0 and leave a negative fraction; floor gives cell -1 and
  // fraction 0.5.
  const int xi = static_cast<int>(std::floor(x)), yi = static_cast<int>(std::floor(y));
  const float fx = x - static_cast<float>(xi), fy = y - static_cast<float>(yi);
  // The double modulo also wraps negative columns: with period 8, column -1 becomes 7 and column 8
  // becomes 0. Rows do not wrap.
  auto at = [&](int a, int b) { return Hash(((a % period) + period) % period, b, seed); };
  // Smoothstep weights have zero slope at the cell borders, which hides the grid.
  const float ux = fx * fx * (3 - 2 * fx), uy = fy * fy * (3 - 2 * fy);
  const float top = engine::Lerp(at(xi, yi), at(xi + 1, yi), ux);
  const float bottom = engine::Lerp(at(xi, yi + 1), at(xi + 1, yi + 1), ux);
  return engine::Lerp(top, bottom, uy);
}

// Adds four octaves, each twice as fine and half as strong. The weights sum to 0.9375, so the
// result stays between 0 and that. The period doubles along with x, which keeps every octave
// wrapping at the same place.
float Fbm(float x, float y, int period, uint32_t seed) {
  float v = 0, amp = 0.5f;
  for (int o = 0; o < 4; ++o) {
    v += amp * Noise(x, y, period, seed + static_cast<uint32_t>(o) * 17u);
    x *= 2;
    y *= 2;
    period *= 2;
    amp *= 0.5f;
  }
  return v;
}

std::shared_ptr<engine::Texture> PaintSurface(const std::string& name, const SurfaceLook& look) {
  // Twice the texels of the first painting (a boss fills a fifth of the field's height, so
  // fewer would show as squares), with craters and cracks sized in the same 128-wide units.
  constexpr int W = 256, H = 128;
  // Converts the 128-wide units to texels, here a factor of 2.
  constexpr float S = W / 128.0f;
  auto tex = engine::Texture::Create(W, H, name);
  struct Crater {
    float x, y, r;
  };
  // A craters value of 0.5 gives 20. Centres lie in rows 16 to 112 of 128, away from the poles,
  // where the texture is pinched on a sphere; radii run from 4 to 16 texels.
  std::vector<Crater> craters;
  const int craterCount = static_cast<int>(look.craters * 40);
  for (int i = 0; i < craterCount; ++i)
    craters.push_back({Hash(i, 1, look.seed) * W, S * (8 + Hash(i, 2, look.seed) * (H / S - 16)),
                       S * (2 + Hash(i, 3, look.seed) * 6)});
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      // The width spans 8 noise cells, equal to the period passed to Fbm, so the left and right
      // edges join on the sphere. Scaling u by 1.5 or 3 needs period 12 or 24 for the same reason.
      const float u = static_cast<float>(x) / W * 8, v = static_cast<float>(y) / H * 4;
      const float n = Fbm(u, v, 8, look.seed);
      float lat = static_cast<float>(y) / H;
      // Pushes the latitude by at most 0.075 * swirl, so that bands waver instead of running
      // straight.
      lat += look.swirl * 0.15f * (Fbm(u * 1.5f, v * 1.5f, 12, look.seed + 5) - 0.5f);
      float mix = n;
      // Without bands the noise alone blends the two colours. With them, a sine over latitude
      // gives `bands` full stripe cycles from pole to pole, bent by the noise.
      if (look.bands > 0) mix = 0.5f + 0.5f * std::sin(lat * look.bands * kPi * 2 + n * 2.5f);
      Color c = Color::Lerp(look.base, look.alt, std::clamp(mix, 0.0f, 1.0f));
      // Darkens patches where the noise exceeds 0.4; at its peak of 0.9375 this takes off about 16
      // per cent.
      c = Color::Lerp(c, c * 0.7f, std::clamp(Fbm(u * 3, v * 3, 24, look.seed + 9) - 0.4f, 0.0f, 0.6f));
      for (const Crater& k : craters) {
        float dx = std::fabs(static_cast<float>(x) - k.x);
        // Measures the shorter way around the sphere: a crater at x 250 and a texel at 4 are 246
        // apart directly but 10 across the seam.
        dx = std::min(dx, W - dx);
        const float d = std::sqrt(dx * dx + (static_cast<float>(y) - k.y) * (static_cast<float>(y) - k.y)) / k.r;
        // Distance is in crater radii: a dark floor up to 0.8, then a pale rim up to 1.05.
        // Overlapping craters add their effects in list order.
        if (d < 0.8f) c = c * 0.72f;
        else if (d < 1.05f) c = Color::Lerp(c, Color::White(), 0.18f);
      }
      if (look.cracks > 0) {
        // A glowing seam with a soft edge a texel wide, so it does not read as steps.
        const float ridge = std::fabs(Fbm(u * 1.3f, v * 1.3f, 10, look.seed + 33) - 0.5f);
        // Cracks follow the lines where the noise passes 0.5. With cracks at 1 the accent is full
        // up to a ridge of 0.024 and gone from 0.036.
        const float width = 0.03f * look.cracks;
        const float soft = 0.006f;
        c = Color::Lerp(c, look.accent, std::clamp((width + soft - ridge) / (2 * soft), 0.0f, 1.0f));
      }
      // Restores full opacity whatever the blends and scalings did to alpha.
      c.a = 1;
      tex->SetPixel(x, y, c);
    }
  }
  return tex;
}

// One name space for PlanetMaterial and Mat: a name used in both yields the same material. Editing
// a returned material changes it for all its users.
std::map<std::string, std::shared_ptr<engine::Material>>& MaterialCache() {
  static std::map<std::string, std::shared_ptr<engine::Material>> cache;
  return cache;
}

// Keyed in hundredths of a unit, so sizes that agree to that precision share a mesh. The gap comes
// off the mesh only; Armor gives its collider the full size.
const std::shared_ptr<engine::Mesh>& BlockMeshFor(Vec2 size) {
  static std::map<std::pair<int, int>, std::shared_ptr<engine::Mesh>> meshes;
  auto& m = meshes[{static_cast<int>(size.x * 100), static_cast<int>(size.y * 100)}];
  if (!m) m = BlockArt::MakeBevelBlock(size.x - BlockArt::kGap, size.y - BlockArt::kGap, BlockArt::kDepth, BlockArt::kBevel);
  return m;
}

engine::Template ArmorDebris(Color color) {
  return {"BossArmorDebris", [color](GameObject& o) {
            auto& e = o.AddComponent<engine::ParticleEmitter>();
            // DebrisBurst starts the emission, so the emitter must not run on its own.
            e.playing = false;
            e.lifetimeMin = 0.3f;
            e.lifetimeMax = 0.6f;
            e.sizeMin = 0.1f;
            e.sizeMax = 0.26f;
            e.gravity = {0, -5, 0};
            e.drag = 1.5f;
            auto& burst = o.AddComponent<DebrisBurst>();
            burst.color = color;
            burst.count = 30;
            burst.speed = 5.0f;
            // A broken armour block is one hit on the boss.
            o.AddComponent<BossHit>();
          }};
}

}  // namespace

const BossSounds& Sounds() {
  // Made when first heard (only boss levels play them), or by the sound worker.
  static const BossSounds s = [] {
    // The static initialiser runs once even when the game and a sound worker arrive together; the
    // second waits for the first.
    BossSounds b;
    b.klaxon = Effect("BossKlaxon", Klaxon);
    b.heartbeat = Effect("BossHeartbeat", Heartbeat);
    // Shares the game's general explosion instead of making one for bosses.
    b.explosion = GameSounds::Get().explosion;
    b.brainHit = Effect("BossBrainHit", BrainHit);
    b.gunShot = Effect("BossGunShot", GunShot);
    b.gravityFire = Effect("BossGravityFire", GravityFire);
    b.hum = Effect("BossHum", Hum);
    return b;
  }();
  return s;
}

// Paints on the first call for a name only; a later call with another look gets the earlier
// surface, so each look needs its own name.
std::shared_ptr<engine::Material> PlanetMaterial(const std::string& name, const SurfaceLook& look) {
  auto& m = MaterialCache()[name];
  if (!m) {
    // White leaves the painted texture untinted.
    m = engine::Material::Create(name, Color::White());
    m->texture = PaintSurface(name, look);
    m->specular = 0.25f;
    m->shininess = 12;
    // Cracked bodies give off a faint light in the accent colour; the others none.
    m->emission = look.cracks > 0 ? look.accent * 0.12f : Color::Clear();
  }
  return m;
}

// Only the name is the key, so colour, emission and glow count on the first call alone. Glowing
// materials are additive, unlit and visible from both sides; the opaque ones get a highlight
// instead.
std::shared_ptr<engine::Material> Mat(const std::string& name, Color color, Color emission, bool glow) {
  auto& m = MaterialCache()[name];
  if (!m) {
    m = engine::Material::Create(name, color, glow ? engine::BlendMode::Additive : engine::BlendMode::Opaque);
    m->emission = emission;
    if (glow) {
      m->lit = false;
      m->backFaceCulling = false;
    } else {
      m->specular = 0.7f;
      m->shininess = 28;
    }
  }
  return m;
}

// The shared sphere is one unit across, so a body of radius r is drawn at scale 2r, as in
// BrainCore.
const std::shared_ptr<engine::Mesh>& SphereMesh() {
  static const auto m = engine::Mesh::Sphere(16, 24);
  return m;
}
const std::shared_ptr<engine::Mesh>& SmallSphereMesh() {
  static const auto m = engine::Mesh::Sphere(8, 12);
  return m;
}
const std::shared_ptr<engine::Mesh>& QuadMesh() {
  static const auto m = engine::Mesh::Quad();
  return m;
}
// Scaling a part stretches this bevel with it, unlike the block meshes, which are built to size.
const std::shared_ptr<engine::Mesh>& BoxMesh() {
  static const auto m = engine::Mesh::BevelBox(0.12f);
  return m;
}

// The outer radius is fixed at 0.5, and inner is a radius on the same scale, so it must stay below
// 0.5. Rings are cached by thousandths of inner.
std::shared_ptr<engine::Mesh> RingMesh(float inner) {
  static std::map<int, std::shared_ptr<engine::Mesh>> cache;
  auto& m = cache[static_cast<int>(inner * 1000)];
  if (m) return m;
  m = std::make_shared<engine::Mesh>();
  m->name = "BossRing";
  constexpr int kSegments = 48;
  // Runs to 48 inclusive: the last pair repeats the first position but has u = 1, or the final
  // segment would run its texture backwards to 0.
  for (int s = 0; s <= kSegments; ++s) {
    const float a = 2 * kPi * static_cast<float>(s) / kSegments;
    const float c = std::cos(a), sn = std::sin(a);
    m->positions.push_back({0.5f * c, 0.5f * sn, 0});
    m->positions.push_back({inner * c, inner * sn, 0});
    m->uvs.push_back({static_cast<float>(s) / kSegments, 0});
    m->uvs.push_back({static_cast<float>(s) / kSegments, 1});
  }
  m->normals.assign(m->positions.size(), Vec3{0, 0, -1});
  for (uint32_t s = 0; s < kSegments; ++s) {
    // Pair s starts at vertex 2s, outer then inner: segment 0 joins vertices 0, 2, 1 and 1, 2, 3.
    const uint32_t a = 2 * s;
    m->indices.insert(m->indices.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  m->RecalculateBounds();
  return m;
}

// A pyramid with its base at y = 0 and its tip at y = 1, so the y scale is its length and its
// origin rests on the surface it grows from. The base has no faces.
const std::shared_ptr<engine::Mesh>& SpikeMesh() {
  static const std::shared_ptr<engine::Mesh> m = [] {
    auto k = std::make_shared<engine::Mesh>();
    k->name = "BossSpike";
    const Vec3 tip{0, 1, 0};
    const Vec3 base[4] = {{-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}};
    for (int i = 0; i < 4; ++i) {
      const Vec3 a = base[i], b = base[(i + 1) % 4];
      const Vec3 n = Vec3::Cross(b - a, tip - a).Normalized();
      // Each side gets three vertices of its own, because shared ones could not hold a separate
      // normal per side.
      const uint32_t at = static_cast<uint32_t>(k->positions.size());
      k->positions.insert(k->positions.end(), {a, tip, b});
      k->normals.insert(k->normals.end(), {n, n, n});
      k->uvs.insert(k->uvs.end(), {Vec2{0, 0}, Vec2{0.5f, 1}, Vec2{1, 0}});
      k->indices.insert(k->indices.end(), {at, at + 1, at + 2});
    }
    k->RecalculateBounds();
    return k;
  }();
  return m;
}

// Placement is relative to the parent, and the parent's scale applies as well: parts hung under a
// scaled part are measured in its units.
GameObject& Part(GameObject& parent, const std::string& name, const std::shared_ptr<engine::Mesh>& mesh,
                 const std::shared_ptr<engine::Material>& material, Vec3 position, Vec3 scale, Vec3 euler) {
  GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  o.transform().SetLocalRotation(engine::Quat::Euler(euler));
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = mesh;
  r.material = material;
  return o;
}

GameObject& Halo(GameObject& parent, Color color, Vec3 position, float size) {
  GameObject& o = parent.scene().CreateGameObject("Halo", &parent.transform());
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale({size, size, 1});
  auto& r = o.AddComponent<engine::MeshRenderer>();
  r.mesh = QuadMesh();
  r.material = engine::ParticleEmitter::DefaultMaterial();
  // The tint is set on the renderer because the particle material is shared; colouring the
  // material would tint its other users.
  r.SetColorOverride(color);
  return o;
}

// The parent is taken to be a sphere of radius r centred on its origin; the face looks towards -z.
// The sign of side mirrors position and tilt for the second eye.
void Eyes(GameObject& parent, float r, Color color, float spread) {
  const auto white = Mat("BossEyeWhite", Color::Hex(0xfff6e0), Color::Hex(0x302818));
  const auto pupil = Mat("BossPupil", Color::Hex(0x120004), Color::Hex(0x000000));
  for (int side = -1; side <= 1; side += 2) {
    const Vec3 at{side * spread * r, 0.18f * r, -0.93f * r};
    GameObject& eye = Part(parent, "Eye", SmallSphereMesh(), white, at, {0.34f * r, 0.26f * r, 0.12f * r}, {0, 0, side * -14.0f});
    // Hung under the scaled eye, so these are fractions of the eye: a width of 0.42 comes to 0.42
    // * 0.34r, about 0.14r.
    Part(eye, "Pupil", SmallSphereMesh(), pupil, {side * -0.08f, -0.1f, -0.35f}, {0.42f, 0.7f, 0.5f});
    // An angry brow over each eye.
    Part(parent, "Brow", BoxMesh(), Mat("BossBrow", Color::Hex(0x1a0a08)), at + Vec3{0, 0.2f * r, -0.02f},
         {0.46f * r, 0.09f * r, 0.08f * r}, {0, 0, side * -22.0f});
    // Positive z puts the glow behind the eye.
    Halo(eye, color, {0, 0, 0.2f}, 2.6f);
  }
}

// The returned object holds the collider and the Brain; the visible sphere is two levels below it,
// with a diameter of 2 * radius to match the collider.
GameObject& BrainCore(GameObject& parent, const std::string& name, Vec3 position, float radius,
                      const std::shared_ptr<engine::Material>& material, Color hitColor) {
  GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
  o.transform().SetLocalPosition(position);
  auto& c = o.AddComponent<engine::CircleCollider>();
  c.radius = radius;
  c.movable = true;
  auto& brain = o.AddComponent<Brain>();
  brain.hitSound = Sounds().brainHit;
  brain.hitParticle = SmallBurst(hitColor);
  // With the surface under this child, a change of Pulse's scale resizes the drawn sphere without
  // touching the collider above.
  GameObject& pulse = o.scene().CreateGameObject("Pulse", &o.transform());
  pulse.AddComponent<Heartbeat2>();
  Part(pulse, "Surface", SphereMesh(), material, {}, {2 * radius, 2 * radius, 2 * radius});
  return o;
}

// Returns the pivot, which holds position and rotation; the collider and BlockManager are on its
// Body child, as in the ordinary block templates.
GameObject& Armor(GameObject& parent, const std::string& name, Vec3 position, Vec2 size, const ArmorLook& look,
                  float rotation) {
  GameObject& pivot = parent.scene().CreateGameObject(name, &parent.transform());
  pivot.transform().SetLocalPosition(position);
  pivot.transform().SetLocalRotation(engine::Quat::Euler(0, 0, rotation));
  GameObject& body = pivot.scene().CreateGameObject("Body", &pivot.transform());
  auto& r = body.AddComponent<engine::MeshRenderer>();
  r.mesh = BlockMeshFor(size);
  r.material = look.material;
  body.AddComponent<engine::BoxCollider>().size = size;
  auto& b = body.AddComponent<BlockManager>();
  b.isBossTarget = true;
  b.blockLevel = look.points;
  b.blockPitch = look.pitch;
  b.numHits = look.worn ? 2 : 1;
  // Entry k shows while k + 1 hits remain, so the worn look comes first: it is used at one hit
  // left, the fresh one at two.
  if (look.worn) b.hitMaterials = {look.worn, look.material};
  b.blockSound = GameSounds::Get().blockNote;
  b.heavyBlockSound = GameSounds::Get().heavyBlockNote;
  b.particlePrefab = ArmorDebris(look.debris);
  b.meshRenderer = &r;
  // Same long-side correction as for ordinary blocks, applied when one side is over 1.5 times the
  // other: 1.0 by 0.5 qualifies, 0.6 by 0.5 does not.
  if (size.x > size.y * 1.5f) b.scaleFactor = {0.5f, 1, 1};
  else if (size.y > size.x * 1.5f) b.scaleFactor = {1, 0.5f, 1};
  return pivot;
}

// Spreads n blocks over a circle or an arc, numbering their names from 0; with n at 0 nothing is
// made.
void ArmorRing(GameObject& parent, const std::string& prefix, int n, float radius, Vec2 size, const ArmorLook& look,
               float startDegrees, float arcDegrees) {
  const bool full = arcDegrees >= 359.0f;
  // A full circle divides by n, so the last block does not land on the first: four blocks stand 90
  // degrees apart. An arc divides by n - 1 to fill both ends: four over 90 degrees stand at 0, 30,
  // 60 and 90. A single block takes the middle, which also avoids dividing by zero.
  for (int i = 0; i < n; ++i) {
    const float t = full ? static_cast<float>(i) / static_cast<float>(n)
                         : (n == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(n - 1));
    const float deg = startDegrees + arcDegrees * t;
    const float a = deg * kPi / 180.0f;
    // Subtracting 90 turns each block's +y outwards, so its width follows the ring; at the top, 90
    // degrees, the rotation is 0.
    Armor(parent, prefix + std::to_string(i), {radius * std::cos(a), radius * std::sin(a), 0}, size, look, deg - 90);
  }
}

// Both axes swing at one frequency with x a quarter cycle ahead, which makes the path an ellipse
// around the parent, or a circle when rx equals ry.
GameObject& Orbiter(GameObject& parent, const std::string& name, float rx, float ry, float speed, float phase) {
  GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
  auto& m = o.AddComponent<BlockMover>();
  m.xDistance = rx;
  m.yDistance = ry;
  m.xFrequency = speed;
  m.yFrequency = speed;
  m.xPhaseOffset = phase + kPi / 2;
  m.yPhaseOffset = phase;
  // Places the object on its path at once, so it does not start at the parent's centre.
  o.transform().SetLocalPosition(m.OffsetAt(0));
  return o;
}

void Spin(GameObject& o, Vec3 degreesPerSecond) { o.AddComponent<BossSpin>().degreesPerSecond = degreesPerSecond; }

// Halving the phase for y also shifts the two swings against each other; at phase 0 both start
// together.
void Sway(GameObject& o, float dx, float dy, float fx, float fy, float phase) {
  auto& m = o.AddComponent<BlockMover>();
  m.xDistance = dx;
  m.yDistance = dy;
  m.xFrequency = fx;
  m.yFrequency = fy;
  m.xPhaseOffset = phase;
  m.yPhaseOffset = phase * 0.5f;
}

// The closure copies its arguments, so the template can be kept and spawned long after this call.
engine::Template Shot(const std::string& name, ShotEffect effect, Color color, float speed, float size) {
  return {name, [=](GameObject& o) {
            auto& laser = o.AddComponent<BossLaser>();
            laser.speed = speed;
            auto& box = o.AddComponent<engine::BoxCollider>();
            // The hit box is much smaller than the glow: at size 1 it is 0.7 by 1.6 against a halo
            // 3.2 across.
            box.size = {size * 0.7f, size * 1.6f};
            box.movable = true;
            switch (effect) {
              case ShotEffect::Stun: o.AddComponent<PaddleStunner>(); break;
              case ShotEffect::Knock: o.AddComponent<PaddleKnocker>(); break;
              case ShotEffect::Kill: o.AddComponent<PaddleKiller>(); break;
            }
            const Color core = Color::Lerp(color, Color::White(), 0.55f);
            // The core material is cached under the shot's name, so shots of different colours
            // need different names.
            Part(o, "Core", SmallSphereMesh(), Mat(name + "Core", core, core * 0.9f), {}, {size * 0.55f, size * 1.5f, size * 0.55f});
            Halo(o, Color(color.r, color.g, color.b, 0.9f), {0, 0.1f, 0.1f}, size * 3.2f);
            auto& trail = o.AddComponent<engine::ParticleEmitter>();
            trail.emissionRate = 40;
            trail.speedMin = 0.2f;
            trail.speedMax = 0.8f;
            trail.gravity = {0, 1.5f, 0};
            trail.sizeMin = size * 0.25f;
            trail.sizeMax = size * 0.5f;
            trail.lifetimeMin = 0.2f;
            trail.lifetimeMax = 0.4f;
            // At 40 a second and at most 0.4 s of life about 16 particles are alive, well within
            // this limit.
            trail.maxParticles = 32;
            trail.startColor = color;
            trail.startColorAlt = core;
          }};
}

// Guns with equal cooldowns can be staggered by giving them different first delays.
GameObject& Gun(GameObject& parent, const std::string& name, Vec3 position, const engine::Template& shot, float firstDelay,
                float cooldown, Color muzzleColor) {
  GameObject& g = parent.scene().CreateGameObject(name, &parent.transform());
  g.transform().SetLocalPosition(position);
  Part(g, "Barrel", BoxMesh(), Mat("BossGunMetal", Color::Hex(0x3a3f4a), Color::Hex(0x06080c)), {0, 0.25f, 0},
       {0.45f, 0.8f, 0.45f});
  GameObject& muzzle = Halo(g, muzzleColor, {0, -0.1f, -0.3f}, 1.6f);
  auto& gun = g.AddComponent<BossGun>();
  gun.shotPrefab = shot;
  gun.fireSound = Sounds().gunShot;
  gun.firstDelay = firstDelay;
  gun.cooldown = cooldown;
  // Gives the gun its own halo, a child of the same object, to work with.
  gun.muzzle = &muzzle;
  return g;
}

const engine::Template& Explosion() {
  static const engine::Template t{"BossExplosion", [](GameObject& o) {
                                    auto& fire = o.AddComponent<engine::ParticleEmitter>();
                                    fire.startColor = Color::Hex(0xffd060);
                                    fire.startColorAlt = Color::Hex(0xff3010);
                                    fire.speedMin = 1.5f;
                                    fire.speedMax = 7;
                                    fire.sizeMin = 0.25f;
                                    fire.sizeMax = 0.7f;
                                    fire.lifetimeMin = 0.35f;
                                    fire.lifetimeMax = 0.9f;
                                    fire.gravity = {0, 1, 0};
                                    fire.drag = 2.5f;
                                    fire.destroyWhenDone = true;
                                    fire.maxParticles = 80;
                                    // Emitting follows the settings so that the particles are made
                                    // with them; 60 fit under the limit of 80.
                                    fire.Emit(60);
                                    // The flash has a different look and so needs a second
                                    // emitter, placed on a child: a few large sparks that fade
                                    // first.
                                    GameObject& flash = o.scene().CreateGameObject("Flash", &o.transform());
                                    auto& f = flash.AddComponent<engine::ParticleEmitter>();
                                    f.startColor = Color::Hex(0xfff4d0);
                                    f.startColorAlt = Color::Hex(0xffa040);
                                    f.speedMin = 0;
                                    f.speedMax = 0.3f;
                                    f.sizeMin = 2.2f;
                                    f.sizeMax = 3.2f;
                                    f.lifetimeMin = 0.12f;
                                    f.lifetimeMax = 0.22f;
                                    f.endSizeFactor = 1.6f;
                                    f.destroyWhenDone = true;
                                    f.Emit(3);
                                  }};
  return t;
}

// Keeps one template per colour at 8 bits a channel; colours that round to the same bytes share
// it.
const engine::Template& SmallBurst(Color color) {
  static std::map<uint32_t, engine::Template> cache;
  const engine::Rgba8 k = engine::Rgba8::From(color);
  // Packs red, green, blue and alpha from the top byte down: opaque red gives 0xff0000ff.
  const uint32_t key = (uint32_t{k.r} << 24) | (uint32_t{k.g} << 16) | (uint32_t{k.b} << 8) | k.a;
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  engine::Template t{"BossHitBurst", [color](GameObject& o) {
                       auto& e = o.AddComponent<engine::ParticleEmitter>();
                       e.startColor = color;
                       e.startColorAlt = Color::White();
                       e.speedMin = 1;
                       e.speedMax = 5;
                       e.sizeMin = 0.15f;
                       e.sizeMax = 0.4f;
                       e.lifetimeMin = 0.25f;
                       e.lifetimeMax = 0.6f;
                       e.gravity = {0, -2, 0};
                       e.destroyWhenDone = true;
                       e.maxParticles = 48;
                       e.Emit(36);
                     }};
  // The returned reference stays valid as more colours are added, because std::map does not move
  // its entries.
  return cache.emplace(key, std::move(t)).first->second;
}

const engine::Template& PhaseExplosion() {
  static const engine::Template t{"BossPhaseExplosion", [](GameObject& o) {
                                    auto& pe = o.AddComponent<PhaseExplode>();
                                    // Fetched when the effect is spawned, not when the template is
                                    // made, so asking for the template alone builds no sounds.
                                    pe.explosionPrefab = Explosion();
                                    pe.explosionSound = Sounds().explosion;
                                  }};
  return t;
}

}  // namespace content::bosses
