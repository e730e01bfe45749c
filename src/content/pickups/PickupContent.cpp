// The pickups' and the paddle equipment's looks, sounds and templates.
//
// [SECTION] Emblems: one sign per power-up kind, told apart by shape
// [SECTION] Sounds
// [SECTION] Capsules
// [SECTION] Bonus items
// [SECTION] Laser shot and flashes
// [SECTION] Worn item models
// [SECTION] Forcefield and phantom paddle
#include "content/pickups/PickupContent.h"

#include <cmath>
#include <string>

#include "content/audio/EffectLengths.h"
#include "content/pickups/PickupMeshes.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Synth.h"
#include "engine/Texture.h"
#include "pickups/ApplyBonus.h"
#include "pickups/ApplyPowerup.h"
#include "pickups/Bonus.h"
#include "pickups/Bonus2.h"
#include "pickups/Powerup.h"
#include "pieces/Artifact.h"
#include "pieces/Forcefield.h"
#include "pieces/LaserManager.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"

using namespace engine;
using namespace content::pickups;

namespace content {

namespace {

// [SECTION] Emblems

Emblem Scaled(const Emblem& e, float s, Vec2 at = {}) {
  // Each corner is multiplied by s about the origin and then moved by at, so the move itself is
  // not scaled. The number and order of pieces and corners stay as they were, and the source
  // emblem is left untouched.
  Emblem out;
  for (const Outline& o : e.pieces) {
    Outline q;
    for (Vec2 p : o) q.push_back(at + p * s);
    out.pieces.push_back(q);
  }
  return out;
}

// The list is taken by value and moved on, so a temporary list from a sign function or from Arc is
// handed over without another copy of its outlines.
Emblem Of(std::vector<Outline> pieces) { return Emblem{std::move(pieces)}; }

// The signs fit a unit square about the origin.
Emblem Hourglass() {
  // Two triangles point at each other with a gap of 0.06 between their tips, and the two plates
  // overlap the wide ends slightly (0.40 against 0.42). Pieces may overlap and may run either way
  // round, because Face and Extrude turn each outline counter-clockwise themselves.
  return Of({Polygon({{-0.36f, 0.42f}, {0.36f, 0.42f}, {0, 0.03f}}), Polygon({{-0.36f, -0.42f}, {0, -0.03f}, {0.36f, -0.42f}}),
             Rectangle(0.86f, 0.12f, {0, 0.46f}), Rectangle(0.86f, 0.12f, {0, -0.46f})});
}
Emblem DoubleArrow() {
  return Of({Rectangle(0.56f, 0.18f), Polygon({{-0.5f, 0}, {-0.2f, -0.3f}, {-0.2f, 0.3f}}),
             Polygon({{0.5f, 0}, {0.2f, 0.3f}, {0.2f, -0.3f}})});
}
Emblem ThreeDots() {
  return Of({Circle(0.17f, 10, {0, 0.24f}), Circle(0.17f, 10, {-0.25f, -0.19f}), Circle(0.17f, 10, {0.25f, -0.19f})});
}
Emblem Cup() {
  // The lower half ring spans radii 0.2 to 0.42. The arms added below are 0.22 wide and centred at
  // x = 0.31 either side, so they cover the same 0.2 to 0.42 and continue the ring without a step.
  // They start at y = 0, just under the ring's ends at 0.02, which leaves no gap.
  Emblem e = Of(Arc(0.2f, 0.42f, 180, 360, 7, {0, 0.02f}));
  e.pieces.push_back(Rectangle(0.22f, 0.4f, {-0.31f, 0.2f}));
  e.pieces.push_back(Rectangle(0.22f, 0.4f, {0.31f, 0.2f}));
  return e;
}
Emblem Bolt() {
  // Two pieces overlap between y = 0.04 and y = 0.1. One zigzag outline would not do here, because
  // Face fills an outline as a fan around the average of its corners.
  return Of({Polygon({{-0.02f, 0.5f}, {0.32f, 0.5f}, {0.1f, 0.04f}, {-0.26f, 0.04f}}),
             Polygon({{-0.14f, 0.1f}, {0.3f, 0.1f}, {-0.2f, -0.5f}})});
}
Emblem Star() { return Of({StarOutline(5, 0.52f, 0.22f)}); }
Emblem Shield() {
  return Of({Polygon({{-0.4f, 0.46f}, {0.4f, 0.46f}, {0.4f, 0.06f}, {0, -0.5f}, {-0.4f, 0.06f}})});
}
// The full turn is cut into 14 quads instead of one outline, since a fan from the middle would
// fill the hole.
Emblem Ring() { return Of(Arc(0.25f, 0.45f, 0, 360, 14)); }

Emblem KindEmblem(int kind) {
  // Kinds 0 to 6 have their own case; 7 takes the ring through the default, as would a number
  // outside the range.
  switch (kind) {
    case 0: return Hourglass();
    case 1: return DoubleArrow();
    case 2: return ThreeDots();
    case 3: return Cup();
    case 4: return Bolt();
    case 5: return Star();
    case 6: return Shield();
    default: return Ring();
  }
}

// Body colours by kind: slow orange, wider blue, multiball cyan, catch green, laser red,
// mega pink, forcefield violet, phantom pale gold.
constexpr uint32_t kKindColors[PickupContent::kCapsuleKinds] = {0xff8a1c, 0x4a64ff, 0x18e0f0, 0x48e04a,
                                                                 0xff3a3a, 0xff2a96, 0x9a46ff, 0xe8b400};
// The remainder wraps a kind past the end back to the start, so 8 gives the colour of 0. A
// negative kind keeps its sign under % and would index before the table, so kind has to be 0 or
// more.
Color KindColor(int kind) { return Color::Hex(kKindColors[kind % PickupContent::kCapsuleKinds]); }

// [SECTION] Sounds

std::vector<float> ForcefieldHitSoundSamples() {
  // The second tone is rendered on its own and laid over the first by Mix. Normalize comes last,
  // so the final level is set for the sum of both and not for the first tone alone.
  Tone up{Waveform::Sine, 220, 880, true, 0.12f, 0.6f, 0.5f, {0.002f, 0.06f, 0.6f, 0.12f}, 1};
  std::vector<float> s = Synth::Render(up);
  Tone shimmer{Waveform::Triangle, 1760, 2640, true, 0.08f, 0.25f, 0.5f, {0.002f, 0.04f, 0.4f, 0.1f}, 1};
  Synth::Mix(s, Synth::Render(shimmer), 0.6f, 0.03f);
  Synth::Normalize(s, 0.6f);
  return s;
}
// Made when first heard (or by the sound worker), not while the scene is built.
AudioClipPtr ForcefieldHitSound() { return Effect("Forcefield Hit", ForcefieldHitSoundSamples); }

std::vector<float> PhantomHitSoundSamples() {
  // The two bells stand in a ratio of about 1.5 (1568 to 1046.5), a musical fifth, with the upper
  // one mixed in at half strength.
  std::vector<float> s = Synth::Bell(1046.5f, 0.35f);
  Synth::Mix(s, Synth::Bell(1568.0f, 0.3f), 0.5f, 0.02f);
  Synth::Normalize(s, 0.45f);
  return s;
}
// Made when first heard (or by the sound worker), not while the scene is built.
AudioClipPtr PhantomHitSound() { return Effect("Phantom Hit", PhantomHitSoundSamples); }

std::vector<float> PhantomFlashSoundSamples() {
  // The noise is filtered in its own buffer before it is mixed in. Filtering after the mix would
  // also thin out the sweep, which starts at 660, far below the 3000 given to the filter.
  Tone sweep{Waveform::Sine, 660, 1980, true, 0.18f, 0.5f, 0.5f, {0.01f, 0.05f, 0.7f, 0.15f}, 1};
  std::vector<float> s = Synth::Render(sweep);
  Tone air{Waveform::Noise, 0, 0, true, 0.12f, 0.15f, 0.5f, {0.005f, 0.05f, 0.3f, 0.1f}, 7};
  std::vector<float> n = Synth::Render(air);
  Synth::HighPass(n, 3000);
  Synth::Mix(s, n, 1, 0);
  Synth::Normalize(s, 0.5f);
  return s;
}
// Made when first heard (or by the sound worker), not while the scene is built.
AudioClipPtr PhantomFlashSound() { return Effect("Phantom Flash", PhantomFlashSoundSamples); }

// [SECTION] Shared looks

std::shared_ptr<Material> Shiny(const std::string& name, float emission = 0.08f) {
  // The base colour is white so that the colours stored in the mesh vertices decide the look, and
  // one material can serve differently coloured meshes. Every call creates a new material; sharing
  // comes from the callers keeping the result in their static art.
  auto m = Material::Create(name, Color::White());
  m->specular = 0.9f;
  m->shininess = 40;
  m->emission = Color(emission, emission, emission, 0);
  return m;
}

std::shared_ptr<Material> Glow(const std::string& name) {
  // Unlit, so the sign shows the same brightness however the scene's light falls on it.
  auto m = Material::Create(name, Color::White());
  m->lit = false;
  return m;
}

// A soft trail of glow behind a falling pickup (world-space particles, so the pickup's
// own turning never hides it).
void Trail(GameObject& o, Color a, Color b, float rate) {
  // The emitter sits on a child object, so it travels with the pickup and needs no position
  // updates. Positive y gravity lifts the particles while the pickup goes down. The cap of 48
  // leaves room: the highest rate used here, 45 per second, times the longest life of 0.45 s gives
  // about 20 alive at once.
  GameObject& t = o.scene().CreateGameObject("Trail", &o.transform());
  auto& e = t.AddComponent<ParticleEmitter>();
  e.emissionRate = rate;
  e.speedMin = 0.05f;
  e.speedMax = 0.35f;
  e.gravity = {0, 1.2f, 0};
  e.sizeMin = 0.35f;
  e.sizeMax = 0.6f;
  e.lifetimeMin = 0.25f;
  e.lifetimeMax = 0.45f;
  e.shapeRadius = 0.15f;
  e.startColor = a;
  e.startColorAlt = b;
  e.endSizeFactor = 0.3f;
  e.maxParticles = 48;
}

// [SECTION] Capsules

struct CapsuleArt {
  // Both arrays are indexed by power-up kind and hold one shared mesh per kind, while the two
  // materials below serve all kinds.
  std::shared_ptr<Mesh> body[PickupContent::kCapsuleKinds];
  std::shared_ptr<Mesh> signs[PickupContent::kCapsuleKinds];  // four around the body
  std::shared_ptr<Material> shell = Shiny("CapsuleShell", 0.12f);
  std::shared_ptr<Material> sign = Glow("CapsuleSign");
};

// With these numbers Pill makes a straight body of 0.66 (1.2 minus two radii) between two caps of
// 0.27.
constexpr float kPillLength = 1.2f, kPillRadius = 0.27f;

const CapsuleArt& Capsules() {
  // The meshes are built on the first call and kept for the rest of the run. The call sits inside
  // the template's build function, so the cost falls on the first capsule created and not on
  // making the templates.
  static const CapsuleArt art = [] {
    CapsuleArt a;
    const Color caps = Color::Hex(0xd8dde8);
    for (int k = 0; k < PickupContent::kCapsuleKinds; ++k) {
      a.body[k] = Pill(kPillLength, kPillRadius, 8, 14, KindColor(k), caps);
      // At 0.4 the tallest signs are about 0.416 high. A quarter of the way round the bend radius
      // of 0.28 is about 0.44, so four signs fit around the pill without touching.
      const Emblem sign = Scaled(KindEmblem(k), 0.4f);
      auto flat = Flat(sign, Color::White());
      auto bent = std::make_shared<Mesh>(*flat);
      // The extra 0.01 lifts the sign's corners off the shell; at the same radius the two surfaces
      // would compete for the same depth.
      Bend(*bent, kPillRadius + 0.01f);
      auto m = std::make_shared<Mesh>();
      for (int q = 0; q < 4; ++q)
        Append(*m, *bent, Mat4::TRS({}, Quat::AngleAxis(90.0f * static_cast<float>(q), {1, 0, 0}), Vec3::One()));
      // Append writes a colour for every vertex it adds, so the colours can only be cleared after
      // the last of the four copies.
      m->colors.clear();  // all white: the material's colour is drawn as it is, one colour for all
      // Append does not update the bounds, so they are worked out here once the mesh is complete.
      m->RecalculateBounds();
      a.signs[k] = m;
    }
    return a;
  }();
  return art;
}

Template CapsuleTemplate(int kind) {
  // The kind is captured by value because the function runs later, whenever a capsule is created.
  // It indexes the art arrays directly, without the wrap that KindColor has, so it must be 0 to 7.
  return {"Capsule" + std::to_string(kind), [kind](GameObject& o) {
            const CapsuleArt& art = Capsules();
            auto& c = o.AddComponent<CircleCollider>();
            // The circle is a compromise for a long shape: the pill's ends reach 0.6 from the
            // centre, 0.15 beyond it, while above and below the body, 0.27 thick, the circle
            // extends 0.18 further than the pill.
            c.radius = 0.45f;
            c.movable = true;
            auto& motion = o.AddComponent<Powerup>();
            motion.speed = PickupContent::kCapsuleSpeed;
            o.AddComponent<ApplyPowerup>().powerupId = kind;
            auto& body = o.AddComponent<MeshRenderer>();
            body.mesh = art.body[kind];
            body.material = art.shell;
            // The signs are a separate child so that they can turn while the shell stays still; as
            // a child they still follow the capsule's movement.
            GameObject& signs = o.scene().CreateGameObject("Signs", &o.transform());
            auto& sr = signs.AddComponent<MeshRenderer>();
            sr.mesh = art.signs[kind];
            sr.material = art.sign;
            sr.sortingOffset = -0.02f;  // over the shell it sits on
            // The pill is round about its long axis: only the signs turn, and the still
            // shell keeps its lighting from frame to frame, shared by all of a kind.
            motion.turning = &signs;
            // Particles use the kind's colour or white, both partly transparent, so the trail
            // hints at the kind without hiding the capsule.
            const Color k = KindColor(kind);
            Trail(o, Color(k.r, k.g, k.b, 0.55f), Color(1, 1, 1, 0.35f), 45);
          }};
}

// [SECTION] Bonus items

struct BonusArt {
  std::shared_ptr<Mesh> gem = Gem(8, 0.3f, 0.26f, 0.42f, Color::Hex(0x7ff6ff));
  // The ring's inner edge is at 0.34 (0.38 minus the tube's 0.04), which leaves 0.12 of clear
  // space around the ball of 0.22. The tilt about x keeps the ring from being seen exactly
  // edge-on.
  std::shared_ptr<Mesh> planet = Merge({{Ball(0.22f, Color::Hex(0xffb347)), Mat4::Identity()},
                                        {Torus(0.38f, 0.04f, 28, 6, Color::Hex(0xfff0b0)),
                                         Mat4::TRS({}, Quat::Euler(-22, 0, 0), Vec3::One())}});
  // Scaling by 0.8 brings the star's points from 0.52 to about 0.416, inside the pickup's collider
  // radius of 0.45.
  std::shared_ptr<Mesh> star = Extrude(Scaled(Star(), 0.8f), 0.14f, Color::Hex(0xffd24a));
  // The hull is a ball squashed to a half-width of 0.45 and a half-height of 0.12. The cabin's
  // ball is raised by 0.08, so its top reaches 0.23 and it shows as a dome above the hull.
  std::shared_ptr<Mesh> saucer = Merge({{Ball(0.5f, Color::Hex(0xc8d0e0)), Mat4::Scale({0.9f, 0.24f, 0.9f})},
                                        {Ball(0.15f, Color::Hex(0x70ffb0)), Mat4::Translate({0, 0.08f, 0})}});
  // The gem gets a material of its own, because changing the shininess on a shared one would also
  // change the other bonus items.
  std::shared_ptr<Material> gemMat = [] {
    auto m = Shiny("BonusGem", 0.18f);
    m->shininess = 60;
    return m;
  }();
  std::shared_ptr<Material> metal = Shiny("BonusMetal", 0.1f);
};

const BonusArt& Bonuses() {
  // Built at the first bonus item and shared from then on, like the capsules' art.
  static const BonusArt art;
  return art;
}

template <class Motion>
Template BonusTemplate(const char* name, std::shared_ptr<Mesh> BonusArt::*mesh, bool gem, Color sparkle) {
  // The mesh is named by a pointer to a member of BonusArt and looked up only when an item is
  // created. That way the template can be described without building the art. Motion may be any
  // component with a speed field; Bonus and Bonus2 are used below.
  return {name, [mesh, gem, sparkle](GameObject& o) {
            const BonusArt& art = Bonuses();
            auto& c = o.AddComponent<CircleCollider>();
            c.radius = 0.45f;
            c.movable = true;
            o.AddComponent<Motion>().speed = PickupContent::kCapsuleSpeed;
            o.AddComponent<ApplyBonus>();
            auto& r = o.AddComponent<MeshRenderer>();
            r.mesh = art.*mesh;
            r.material = gem ? art.gemMat : art.metal;
            Trail(o, sparkle, Color(1, 1, 1, 0.4f), 35);
          }};
}

// [SECTION] Laser shot and flashes

Template LaserShotTemplate() {
  return {"LaserShot", [](GameObject& o) {
            // The core material is created with the first shot and then shared by both beams of
            // all later shots.
            static const std::shared_ptr<Material> core = [] {
              auto m = Material::Create("LaserCore", Color::Hex(0xffe0e8), BlendMode::Additive);
              m->lit = false;
              return m;
            }();
            // The loop runs for side -1 and +1, which puts one beam at x = -0.72 and one at x =
            // 0.72. Each beam has its own collider and its own LaserManager, while the parent
            // object has neither.
            for (int side = -1; side <= 1; side += 2) {
              GameObject& beam = o.scene().CreateGameObject("Beam", &o.transform());
              beam.transform().SetLocalPosition({0.72f * static_cast<float>(side), 0, 0});
              auto& box = beam.AddComponent<BoxCollider>();
              // Only this narrow box takes part in collisions. The glow, 0.6 by 1.5, is much
              // larger but is drawn only.
              box.size = {0.14f, 0.5f};
              box.movable = true;
              beam.AddComponent<LaserManager>().speed = PickupContent::kLaserSpeed;
              GameObject& glow = o.scene().CreateGameObject("Glow", &beam.transform());
              glow.transform().SetLocalScale({0.6f, 1.5f, 1});
              glow.transform().SetLocalPosition({0, 0, -0.05f});
              auto& gr = glow.AddComponent<MeshRenderer>();
              gr.mesh = Mesh::Quad();
              gr.material = ParticleEmitter::DefaultMaterial();
              // The glow uses the emitter's default material, which other objects here use as
              // well, so the red is set on this renderer and not on the material.
              gr.SetColorOverride(Color(1, 0.25f, 0.3f, 0.95f));
              GameObject& line = o.scene().CreateGameObject("Core", &beam.transform());
              line.transform().SetLocalScale({0.08f, 0.66f, 1});
              // Smaller z is nearer the viewer, so the core at -0.08 lies in front of the glow at
              // -0.05. The sorting offset below favours the same order.
              line.transform().SetLocalPosition({0, 0, -0.08f});
              auto& lr = line.AddComponent<MeshRenderer>();
              lr.mesh = Mesh::Quad();
              lr.material = core;
              lr.sortingOffset = -0.01f;
            }
          }};
}

Template FlashTemplate(int index, Color color) {
  // The colour is captured by value, as the local array it comes from in Get() is gone by the time
  // a flash is created.
  return {"PowerupFlash" + std::to_string(index), [color](GameObject& o) {
            auto& e = o.AddComponent<ParticleEmitter>();
            e.startColor = color;
            // The second colour lies 60 percent of the way to white, so sparks range between the
            // kind's colour and a pale version of it.
            e.startColorAlt = Color::Lerp(color, Color::White(), 0.6f);
            e.direction = {0, 1, 0};
            e.coneAngle = 75;
            e.speedMin = 2;
            e.speedMax = 6.5f;
            e.sizeMin = 0.12f;
            e.sizeMax = 0.26f;
            e.lifetimeMin = 0.35f;
            e.lifetimeMax = 0.8f;
            e.gravity = {0, -3, 0};
            e.shapeRadius = 0.6f;
            // The object removes itself after its single burst, so whoever creates a flash has
            // nothing to clean up.
            e.destroyWhenDone = true;
            e.Emit(46);
            // A bright ring that swells over the paddle.
            GameObject& ring = o.scene().CreateGameObject("Ring", &o.transform());
            auto& re = ring.AddComponent<ParticleEmitter>();
            re.startColor = Color(color.r, color.g, color.b, 0.8f);
            re.startColorAlt = re.startColor;
            // With no speed, no gravity and no spawn radius, the single particle stays exactly at
            // the centre and only its size changes, from 1.2 to 3.84 (1.2 times 3.2) within 0.35
            // s.
            re.speedMin = re.speedMax = 0;
            re.sizeMin = re.sizeMax = 1.2f;
            re.endSizeFactor = 3.2f;
            re.lifetimeMin = re.lifetimeMax = 0.35f;
            re.gravity = {};
            re.shapeRadius = 0;
            // The ring is a child of the spark object. Every spark lives at least 0.35 s, as long
            // as the ring does, so the parent's own removal does not cut the ring short.
            re.destroyWhenDone = true;
            re.Emit(1);
          }};
}

// [SECTION] Worn item models

struct ItemArt {
  // The slot is the item id minus one: id 1 is in slot 0 and id 20 in slot 19. The order below is
  // therefore fixed by the ids.
  std::shared_ptr<Mesh> models[PickupContent::kItemModels];
  std::shared_ptr<Material> material = Shiny("WornItem", 0.16f);
  std::shared_ptr<Material> sign = Glow("WornItemSign");
};

// The signs are drawn about one unit wide, so this is roughly the width of a worn model.
constexpr float kItemSize = 0.32f;

const ItemArt& Items() {
  static const ItemArt art = [] {
    ItemArt a;
    const float s = kItemSize;
    const float d = 0.12f;
    // Turns a sign into a solid model at the common size and thickness; it captures s and d by
    // reference and is used only within this initialiser.
    auto ex = [&](const Emblem& e, uint32_t rgb) { return Extrude(Scaled(e, s), d, Color::Hex(rgb)); };
    const Emblem cross = Of({Rectangle(0.95f, 0.26f, {}, 45), Rectangle(0.95f, 0.26f, {}, -45)});
    Emblem noAlien = Ring();
    // The bar is 0.8 long, so its ends at 0.4 from the centre land inside the ring's band of 0.25
    // to 0.45 and do not poke out.
    noAlien.pieces.push_back(Rectangle(0.8f, 0.18f, {}, -45));
    const Emblem anvil = Of({Polygon({{-0.5f, 0.32f}, {0.5f, 0.32f}, {0.3f, 0.06f}, {-0.3f, 0.06f}}),
                             Rectangle(0.28f, 0.3f, {0, -0.09f}), Rectangle(0.74f, 0.14f, {0, -0.3f})});
    const Emblem magnetTips = Of({Rectangle(0.22f, 0.14f, {-0.31f, 0.35f}), Rectangle(0.22f, 0.14f, {0.31f, 0.35f})});
    const Emblem frame = Of({Rectangle(0.9f, 0.16f, {0, 0.37f}), Rectangle(0.9f, 0.16f, {0, -0.37f}),
                             Rectangle(0.16f, 0.9f, {-0.37f, 0}), Rectangle(0.16f, 0.9f, {0.37f, 0})});
    a.models[0] = Block({s, s * 0.72f, d * 1.4f}, Color::Hex(0xffc83a));      // 1 extra blocks
    a.models[1] = ex(DoubleArrow(), 0x5a78ff);                                 // 2 wider paddle
    a.models[2] = ex(Hourglass(), 0xff9a2a);                                   // 3 slow
    a.models[3] = ex(cross, 0xb45aff);                                         // 4 multiplier
    a.models[4] = Merge({{Ball(s * 0.3f, Color::Hex(0x40f0ff)), Mat4::Translate({-s * 0.26f, 0, 0})},
                         {Ball(s * 0.3f, Color::Hex(0x40f0ff)), Mat4::Translate({s * 0.26f, 0, 0})}});  // 5 divide
    a.models[5] = ex(noAlien, 0xff4040);                                       // 6 no aliens
    a.models[6] = ex(anvil, 0x8c9ab0);                                         // 7 heavy hit
    // The tips are 5 percent deeper than the magnet (0.126 against 0.12), so their faces stand
    // 0.003 proud at front and back and are not lost in the arms they overlap.
    a.models[7] = Merge({{ex(Cup(), 0xff3030), Mat4::Identity()},
                         {Extrude(Scaled(magnetTips, s), d * 1.05f, Color::Hex(0xe8ecf4)), Mat4::Identity()}});  // 8 magnet
    // 9..16 worn power-ups: small capsules standing upright, so five of them side by side on
    // the paddle do not run into each other, each with its sign upright on the front.
    for (int k = 0; k < PickupContent::kCapsuleKinds; ++k) {
      // At this scale a pill is 0.48 long and 0.216 wide, so five standing next to each other need
      // at least 1.08.
      const float scale = 0.4f;
      auto pill = Pill(kPillLength * scale, kPillRadius * scale, 6, 12, KindColor(k), Color::Hex(0xd8dde8));
      auto sign = Flat(Scaled(KindEmblem(k), 0.2f), Color::White());
      // Pill lies along x, so a quarter turn about z stands it up. The sign is a separate part
      // outside that turn and stays upright. It is flat here, not bent, and sits 0.006 in front of
      // the pill's foremost line. Kinds 0 to 7 fill slots 8 to 15, which are ids 9 to 16.
      a.models[8 + k] = Merge({{pill, Mat4::TRS({}, Quat::AngleAxis(90, {0, 0, 1}), Vec3::One())},
                               {sign, Mat4::Translate({0, 0, -(kPillRadius * scale + 0.006f)})}});
    }
    a.models[16] = ex(frame, 0xcfe4ff);                                        // 17 extra slot
    // Star and disc have the same thickness, so the star is moved 0.0144 toward the viewer to make
    // its front face stand out from the disc.
    a.models[17] = Merge({{Extrude(Of({Circle(0.46f * s, 24)}), d * 0.6f, Color::Hex(0x9aa6b8)), Mat4::Identity()},
                          {Extrude(Of({StarOutline(5, 0.3f * s, 0.13f * s)}), d * 0.6f, Color::Hex(0xeef2f8)),
                           Mat4::Translate({0, 0, -d * 0.12f})}});  // 18 silver coins
    // The two bricks are shifted by 0.064 to opposite sides and set at different heights, which
    // gives the staggered look of a wall.
    a.models[18] = Merge({{Block({s * 0.7f, s * 0.4f, d}, Color::Hex(0x38d0b0)), Mat4::Translate({-s * 0.2f, -s * 0.2f, 0})},
                          {Block({s * 0.7f, s * 0.4f, d}, Color::Hex(0x38d0b0)), Mat4::Translate({s * 0.2f, s * 0.22f, 0})}});  // 19 blocks
    a.models[19] = Ball(s * 0.42f, Color::Hex(0xff70c8));                      // 20 ball level
    return a;
  }();
  return art;
}

Template ItemModelTemplate(int id) {
  return {"WornItem" + std::to_string(id), [id](GameObject& o) {
            // Artifact goes on the outer object and the mesh on a child. The child's forward
            // offset is then kept apart from the position of the outer object.
            o.AddComponent<Artifact>();
            // The model stands just in front of the paddle's face, toward the viewer.
            GameObject& m = o.scene().CreateGameObject("Model", &o.transform());
            m.transform().SetLocalPosition({0, 0, -0.36f});
            auto& r = m.AddComponent<MeshRenderer>();
            // Ids start at 1, so an id of 0 would read before the array; valid ids run from 1 to
            // kItemModels.
            r.mesh = Items().models[id - 1];
            r.material = Items().material;
            r.sortingOffset = -0.1f;  // in front of the paddle it is worn on
          }};
}

// [SECTION] Forcefield and phantom paddle

constexpr float kFieldHalfWidth = 7.35f;  // the walls' inner faces

std::shared_ptr<Mesh> FieldStrip() {
  auto m = std::make_shared<Mesh>();
  m->name = "ForcefieldStrip";
  // The grid has 57 by 3 vertices, one more each way than it has cells. Each of the 7 pattern
  // repeats covers 8 columns.
  constexpr int kColumns = 56, kRows = 2;
  // Seven repeats over the full width of 14.7 make each one 2.1 units long.
  constexpr float kHalfHeight = 0.11f, kTiles = 7;
  for (int j = 0; j <= kRows; ++j)
    for (int i = 0; i <= kColumns; ++i) {
      const float u = static_cast<float>(i) / kColumns, v = static_cast<float>(j) / kRows;
      m->positions.push_back({(u * 2 - 1) * kFieldHalfWidth, (v * 2 - 1) * kHalfHeight, 0});
      m->normals.push_back({0, 0, -1});
      // Across the strip, v runs only from 0 to 0.25, so a quarter of the pattern's height shows
      // at a time.
      m->uvs.push_back({u * kTiles, v * 0.25f});
      m->colors.push_back(Color::White());
    }
  for (uint32_t j = 0; j < kRows; ++j)
    for (uint32_t i = 0; i < kColumns; ++i) {
      // A row holds kColumns + 1 vertices, so the vertex above a is 57 further on. The first cell
      // of the second row has a = 57, b = 58, c = 114 and d = 115.
      const uint32_t a = j * (kColumns + 1) + i, b = a + 1, c = a + kColumns + 1, d = c + 1;
      // Both triangles turn counter-clockwise with x right and y up, which matches the normals
      // facing -z and the order Face uses for its front.
      m->indices.insert(m->indices.end(), {a, b, d, a, d, c});
    }
  m->RecalculateBounds();
  return m;
}

// A tiling pattern of drifting energy: bright crossing waves over a steady glow, brightest
// along the middle of the line.
std::shared_ptr<Texture> FieldPattern() {
  auto t = Texture::Create(32, 16, "ForcefieldPattern");
  constexpr float kTwoPi = 6.2831853f;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) {
      const float u = static_cast<float>(x) / 32, v = static_cast<float>(y) / 16;
      // The factors of u and v are whole numbers, so each wave completes full cycles over the
      // texture and its edges meet without a seam. With a fraction, a line would show at every
      // repeat.
      const float wave = 0.5f + 0.25f * std::sin(kTwoPi * (u * 2 + v)) + 0.25f * std::sin(kTwoPi * (u * 3 - v * 2));
      // The wave stays between 0 and 1, so brightness runs from 0.45 to 1 and the line does not go
      // dark anywhere.
      const float b = 0.45f + 0.55f * wave;
      t->SetPixel(x, y, Color(b, b, b, 1));
    }
  return t;
}

}  // namespace

const PickupContent& PickupContent::Get() {
  // The set is built on the first call and returned by reference afterwards. Nothing in this
  // initialiser may call Get() itself, because re-entering a static's initialisation is undefined
  // in C++. The template functions fetch their art only when an object is created, so little work
  // is done here.
  static const PickupContent content = [] {
    PickupContent c;
    // Each template is added in the order of its kind, so the position in the vector is the kind.
    for (int k = 0; k < kCapsuleKinds; ++k) c.capsules.push_back(CapsuleTemplate(k));
    // The position in this list is the bonus item type, so reordering it changes which item a type
    // stands for. Gem and star move by Bonus, planet and saucer by Bonus2, and only the gem uses
    // the gem material.
    c.bonusItems = {BonusTemplate<Bonus>("BonusGem", &BonusArt::gem, true, Color(0.5f, 1, 1, 0.5f)),
                    BonusTemplate<Bonus2>("BonusPlanet", &BonusArt::planet, false, Color(1, 0.75f, 0.3f, 0.5f)),
                    BonusTemplate<Bonus>("BonusStar", &BonusArt::star, false, Color(1, 0.85f, 0.3f, 0.5f)),
                    BonusTemplate<Bonus2>("BonusSaucer", &BonusArt::saucer, false, Color(0.45f, 1, 0.7f, 0.5f))};
    c.laserShot = LaserShotTemplate();
    // Flash index: the power-up kinds 0-5, the bonus items (6), forcefield (7), phantom (8).
    const Color flashes[kFlashes] = {KindColor(0), KindColor(1), KindColor(2), KindColor(3), KindColor(4),
                                     KindColor(5), Color::Hex(0xffd24a), KindColor(6), KindColor(7)};
    for (int i = 0; i < kFlashes; ++i) c.powerupEffects.push_back(FlashTemplate(i, flashes[i]));
    for (int id = 1; id <= kItemModels; ++id) c.itemModels.push_back(ItemModelTemplate(id));
    // A single upward burst of 28 sparks, pulled back down by gravity, on an object that removes
    // itself when the last one fades.
    c.forcefieldSpark = {"ForcefieldSpark", [](GameObject& o) {
                           auto& e = o.AddComponent<ParticleEmitter>();
                           e.startColor = Color::Hex(0xc0ffd0);
                           e.startColorAlt = Color::White();
                           e.direction = {0, 1, 0};
                           e.coneAngle = 60;
                           e.speedMin = 1.5f;
                           e.speedMax = 5;
                           e.sizeMin = 0.1f;
                           e.sizeMax = 0.22f;
                           e.lifetimeMin = 0.2f;
                           e.lifetimeMax = 0.5f;
                           e.gravity = {0, -4, 0};
                           e.destroyWhenDone = true;
                           e.Emit(28);
                         }};
    c.forcefieldHit = ForcefieldHitSound();
    c.phantomHit = PhantomHitSound();
    c.phantomFlash = PhantomFlashSound();
    return c;
  }();
  return content;
}

Forcefield& PickupContent::BuildForcefield(Scene& s) {
  // Mesh, texture and material are made once and reused by every later call, while the game
  // objects are new for each scene.
  static const std::shared_ptr<Mesh> strip = FieldStrip();
  static const std::shared_ptr<Texture> pattern = FieldPattern();
  static const std::shared_ptr<Material> line = [] {
    auto m = Material::Create("Forcefield", Color::White(), BlendMode::Additive);
    m->lit = false;
    // The strip is a single sheet of triangles, so without culling it shows from both sides.
    m->backFaceCulling = false;
    return m;
  }();
  GameObject& o = s.CreateGameObject("Forcefield");
  o.transform().SetLocalPosition({0, -0.9f, 0});
  auto& box = o.AddComponent<BoxCollider>();
  // The collider is 0.3 high and the drawn strip 0.22, so it reaches 0.04 beyond the line above
  // and below.
  box.size = {2 * kFieldHalfWidth, 0.3f};
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = strip;
  r.material = line;
  GameObject& glow = s.CreateGameObject("ForcefieldGlow", &o.transform());
  glow.transform().SetLocalPosition({0, 0, 0.05f});
  // The glow is 15.3 wide, 0.3 more than the strip at each end, and sits slightly behind it in z.
  glow.transform().SetLocalScale({2 * kFieldHalfWidth + 0.6f, 1.1f, 1});
  auto& gr = glow.AddComponent<MeshRenderer>();
  gr.mesh = Mesh::Quad();
  gr.material = ParticleEmitter::DefaultMaterial();
  auto& f = o.AddComponent<Forcefield>();
  // The component is given the collider and both renderers built above, so it works on these
  // objects without searching for them. They belong to the same object and its child.
  f.trigger = &box;
  f.fieldRenderer = &r;
  f.glowRenderer = &gr;
  f.pattern = pattern;
  f.collisionEffect = Get().forcefieldSpark;
  f.hitSound = Get().forcefieldHit;
  return f;
}

PhantomBar& PickupContent::BuildPhantomBar(Scene& s, PlayerBarManager& paddle) {
  // Made on the first call and shared afterwards, as with the forcefield.
  static const std::shared_ptr<Mesh> mesh = Mesh::BevelBox(0.16f, 0.6f);
  static const std::shared_ptr<Material> ghost = [] {
    auto m = Material::Create("Phantom", Color::White(), BlendMode::Additive);
    m->lit = false;
    return m;
  }();
  GameObject& o = s.CreateGameObject("PhantomBar");
  o.transform().SetLocalScale({2.0f, 0.4f, 0.55f});
  auto& r = o.AddComponent<MeshRenderer>();
  r.mesh = mesh;
  r.material = ghost;
  auto& box = o.AddComponent<BoxCollider>();
  box.movable = true;
  GameObject& glow = s.CreateGameObject("PhantomGlow", &o.transform());
  glow.transform().SetLocalPosition({0, 0, 0.3f});
  // These values multiply with the parent's scale of 2.0 by 0.4, so the glow measures 3.0 by 1.2.
  // Changing the bar's scale changes the glow too.
  glow.transform().SetLocalScale({1.5f, 3.0f, 1});
  auto& gr = glow.AddComponent<MeshRenderer>();
  gr.mesh = Mesh::Quad();
  gr.material = ParticleEmitter::DefaultMaterial();
  gr.SetColorOverride(Color(1, 1, 0.6f, 0.35f));
  auto& ph = o.AddComponent<PhantomBar>();
  // Only the address is kept, so the paddle has to exist for as long as the phantom uses it.
  ph.playerBar = &paddle;
  ph.phantomRenderer = &r;
  ph.hitSound = Get().phantomHit;
  // Switched off last, once all parts are in place; the caller receives a reference to an inactive
  // object.
  o.SetActive(false);
  return ph;
}

}  // namespace content
