// The thirteen bosses. Each is a root object (placed by the layout) holding its body,
// its brain (the planet itself, angry-eyed and pulsing with the heartbeat), its armour of
// boss-hit blocks, and its weapons. Hit counts: armour blocks + brain hits = BossInfo::hits.
//
// [SECTION] Shared looks
// [SECTION] The bosses, Mercury to Kuiper
// [SECTION] Director and gravity field
#include "content/bosses/BossTemplates.h"

#include <cmath>

#include "content/bosses/BossKit.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/bosses/BossMusic.h"
#include "effects/Heartbeat.h"
#include "effects/Shaker.h"
#include "enemies/BallKnocker.h"
#include "enemies/bosses/BossAlert.h"
#include "enemies/bosses/BossPhase.h"
#include "enemies/bosses/GravityField.h"
#include "enemies/bosses/JupiterBoss.h"
#include "enemies/bosses/KuiperBoss.h"
#include "enemies/bosses/MercuryBoss.h"
#include "enemies/bosses/SaturnBoss.h"
#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "play/GameManager.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace content::bosses {
namespace {

// [SECTION] Shared looks

constexpr Vec2 kPlate{1.0f, 0.5f};
// For tight rings: Halley's ten plates on radius 1.75 sit about 1.1 apart, so this width leaves
// gaps of 0.35 where kPlate would leave only 0.1.
constexpr Vec2 kSmallPlate{0.75f, 0.45f};

// Bundles the materials and scoring for one kind of plate. `worn` stays null unless twoHits is
// set, and that null is what makes a plate break on its first hit.
ArmorLook Plate(const std::string& name, uint32_t color, uint32_t glow, bool twoHits, int points, int pitch) {
  ArmorLook a;
  a.material = Mat(name, Color::Hex(color), Color::Hex(glow));
  // The worn plate is darker but glows twice as strongly. Adding 0.45 alpha to the 0.55 left by
  // the scaling brings it back to 1, so the plate stays opaque.
  if (twoHits) a.worn = Mat(name + "Worn", Color::Hex(color) * 0.55f + Color(0, 0, 0, 0.45f), Color::Hex(glow) * 2.0f);
  a.debris = Color::Hex(color);
  a.points = points;
  a.pitch = pitch;
  return a;
}

// A root's swaying body: the part that carries everything else.
GameObject& Body(GameObject& root, float dx = 0, float dy = 0, float fx = 0, float fy = 0) {
  // The sway goes on this child and not on the root, so the root keeps the place the layout gave
  // it. With both distances zero no sway is added and the body stands still, as for Jupiter and
  // Saturn.
  GameObject& body = root.scene().CreateGameObject("Body", &root.transform());
  if (dx != 0 || dy != 0) Sway(body, dx, dy, fx, fy);
  return body;
}

// The planet face of a boss: brain sphere, eyes, a red menacing halo behind.
GameObject& Face(GameObject& parent, const std::string& name, float r, const SurfaceLook& look, Color eyes,
                 Color halo, Color hit) {
  // Eyes and weapons face the viewer at negative z, so positive z puts the halo behind the sphere;
  // at 4.2 r across it shows well beyond the planet's edge.
  Halo(parent, halo, {0, 0, 0.9f * r}, 4.2f * r);
  GameObject& brain = BrainCore(parent, name + "Brain", {}, r, PlanetMaterial(name + "Surface", look), hit);
  // The eyes hang from the pulsing child so that they swell with the planet; without such a child
  // they go straight on the brain.
  GameObject* pulse = brain.transform().Find("Pulse") ? &brain.transform().Find("Pulse")->gameObject() : &brain;
  Eyes(*pulse, r, eyes);
  // Only the painted surface turns. Spinning the pulse object instead would carry the eyes round
  // to the back.
  if (GameObject* surface = pulse->transform().Find("Surface") ? &pulse->transform().Find("Surface")->gameObject() : nullptr)
    Spin(*surface, {0, 12, 0});
  return brain;
}

// A lump that turns balls back (moons, bumpers).
GameObject& Knocker(GameObject& parent, const std::string& name, float radius, const std::shared_ptr<engine::Material>& m,
                    Color glow) {
  // The collider and BallKnocker sit on the outer object, while the turning rock is a child, so
  // the spin is purely visual. The collider is marked movable because these lumps ride on
  // orbiters. A radius of 0.55 gives a rock scaled to 1.1.
  GameObject& o = parent.scene().CreateGameObject(name, &parent.transform());
  auto& c = o.AddComponent<engine::CircleCollider>();
  c.radius = radius;
  c.movable = true;
  o.AddComponent<BallKnocker>();
  GameObject& s = Part(o, "Rock", SmallSphereMesh(), m, {}, {2 * radius, 2 * radius, 2 * radius});
  Spin(s, {0, 40, 20});
  Halo(o, glow, {0, 0, 0.3f}, 3.2f * radius);
  return o;
}

// Spreads n spikes evenly over the arc from `from` to `to`, in degrees counted from +x. Callers
// pass an r slightly under the planet's radius, so the bases are sunk into the surface.
void Spikes(GameObject& parent, int n, float r, float length, const std::shared_ptr<engine::Material>& m,
            float from = 0, float to = 360) {
  for (int i = 0; i < n; ++i) {
    // The half step centres each spike in its slice, keeping the row symmetric and off the arc's
    // ends: six spikes from 20 to 160 stand at about 31.7, 55 and so on up to 148.3.
    const float deg = from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    const float a = deg * 3.14159265f / 180.0f;
    // The spike mesh points along +y, which is already 90 degrees, so 90 is taken off to make it
    // point outward.
    Part(parent, "Spike", SpikeMesh(), m, {r * std::cos(a), r * std::sin(a), 0.1f}, {0.35f, length, 0.35f},
         {0, 0, deg - 90});
  }
}

// A flat decorative ring around a planet (tilted toward the viewer).
void PlanetRing(GameObject& parent, float radius, float inner, Color color, Vec3 euler) {
  auto m = Mat("BossRing" + std::to_string(static_cast<int>(radius * 10)) + std::to_string(color.r), color,
               color * 0.6f, true);
  // The ring mesh has an outer radius of 0.5, so doubling the wanted radius gives the right scale.
  Part(parent, "Ring", RingMesh(inner), m, {}, {2 * radius, 2 * radius, 1}, euler);
}

// Makes one stage of a boss as a child of the root, `raise` units above it. The trigger level is
// what remains of the boss's hits once this stage's armour is gone: Earth has 18 hits and 12 shell
// plates, hence 6. A last stage passes -1. Later stages start inactive, and builders fill them
// while they sleep.
engine::GameObject& Phase(GameObject& root, const std::string& name, int triggerLevel, float raise, bool active) {
  GameObject& p = root.scene().CreateGameObject(name, &root.transform());
  p.transform().SetLocalPosition({0, raise, 0});
  auto& bp = p.AddComponent<BossPhase>();
  bp.bossHitTriggerLevel = triggerLevel;
  bp.explosionPrefab = PhaseExplosion();
  p.SetActive(active);
  return p;
}

// Links a stage to the one that follows it. Both objects must come from Phase(), because the
// BossPhase on `from` is used without a check.
void Chain(GameObject& from, GameObject& to) { from.GetComponent<BossPhase>()->nextPhase = to.GetComponent<BossPhase>(); }

// The fireball thrower sits in the boss's mouth, below its face, so the fire is seen
// swelling there before it launches at the paddle.
MercuryBoss& FireMouth(GameObject& body, Vec3 at) {
  // The thrower is returned so that a caller can change its timing, as Kuiper does; Mercury keeps
  // the defaults.
  GameObject& mouth = body.scene().CreateGameObject("FireMouth", &body.transform());
  mouth.transform().SetLocalPosition(at);
  Halo(mouth, Color::Hex(0xff5010, 0.5f), {0, 0, 0.2f}, 1.4f);
  auto& thrower = mouth.AddComponent<MercuryBoss>();
  thrower.fireballPrefab = EnemyTemplates::ChargingFireball();
  return thrower;
}

// [SECTION] The bosses, Mercury to Kuiper

void Mercury(GameObject& root) {
  // The vertical rate is twice the horizontal one, so the body bobs twice for each full swing from
  // side to side. Several bosses below use the same ratio.
  GameObject& body = Body(root, 2.5f, 0.4f, 0.45f, 0.9f);
  SurfaceLook s{Color::Hex(0x8a7a6a), Color::Hex(0x5a4a40), Color::Hex(0xffa040), 0, 0.9f, 0, 0.9f, 3};
  Face(body, "Mercury", 1.7f, s, Color::Hex(0xff8020, 0.9f), Color::Hex(0xff5010, 0.45f), Color::Hex(0xffb060));
  // Ten one-hit plates out of Mercury's 15 hits leave five for the brain.
  ArmorRing(body, "MercuryPlate", 10, 2.75f, kPlate, Plate("MercuryLava", 0xff7a30, 0x602000, false, 3, 0), 90);
  FireMouth(body, {0, -2.1f, -0.6f});
}

void Venus(GameObject& root) {
  GameObject& body = Body(root, 1.5f, 0.3f, 0.35f, 0.7f);
  SurfaceLook s{Color::Hex(0xf0d080), Color::Hex(0xc08a30), Color::Hex(0xffffff), 7, 0, 1.0f, 0, 5};
  Face(body, "Venus", 1.6f, s, Color::Hex(0xc0ff40, 0.9f), Color::Hex(0xffd040, 0.45f), Color::Hex(0xeaff80));
  // Two arcs share this look: seven plates from 200 to 340 degrees below and five from 35 to 145
  // above. That leaves an opening of 55 degrees on each side for the ball.
  const ArmorLook sulphur = Plate("VenusSulphur", 0xd8e050, 0x303800, false, 3, 2);
  ArmorRing(body, "VenusLow", 7, 2.7f, kPlate, sulphur, 200, 140);
  ArmorRing(body, "VenusHigh", 5, 2.7f, kPlate, sulphur, 35, 110);
  // Acid rain from its vent; its gas clouds (placed by the level) throw lightning.
  const auto acid = Shot("VenusAcid", ShotEffect::Stun, Color::Hex(0xa0ff30), 4.5f, 0.55f);
  Gun(body, "VenusVent", {0, -2.0f, 0}, acid, 5, 4.2f, Color::Hex(0xa0ff30));
}

void Earth(GameObject& root) {
  // Phase one: the planet inside a rock shell with the Moon on guard; phase two: the molten
  // core, bared and angry, firing tidal shots that shove the paddle aside.
  GameObject& shell = Phase(root, "EarthShell", 6, 0, true);
  // The shell has a plain globe and no brain, so its 12 plates are what scores there. They bring
  // the 18 hits down to the shell's trigger of 6, and those six are left for the core's brain.
  GameObject& core = Phase(root, "EarthCore", -1, 8, false);
  Chain(shell, core);
  SurfaceLook s{Color::Hex(0x1a5ad0), Color::Hex(0x3aa040), Color::Hex(0xffffff), 0, 0, 0.6f, 0, 7};
  GameObject& globe = Part(shell, "Globe", SphereMesh(), PlanetMaterial("EarthSurface", s), {}, {2.6f, 2.6f, 2.6f});
  Spin(globe, {0, 15, 0});
  Halo(shell, Color::Hex(0x40a0ff, 0.45f), {0, 0, 1.3f}, 5.6f);
  ArmorRing(shell, "EarthShell", 12, 2.2f, kPlate, Plate("EarthRock", 0x8a8f98, 0x101418, false, 2, 4), 0);
  // The orbiter is an empty pivot that travels the ellipse, and the Moon sits at its origin. The
  // path hangs from the shell, so it belongs to phase one only.
  GameObject& orbit = Orbiter(shell, "MoonOrbit", 3.6f, 2.3f, 0.8f, 0);
  Knocker(orbit, "Moon", 0.55f, PlanetMaterial("MoonSurface", {Color::Hex(0xc8c8c8), Color::Hex(0x808080), {}, 0, 1, 0, 0, 9}),
          Color::Hex(0xd0e0ff, 0.35f));

  GameObject& coreBody = Body(core, 2.0f, 0, 0.5f, 0);
  SurfaceLook molten{Color::Hex(0xff6010), Color::Hex(0xa01800), Color::Hex(0xffe060), 0, 0, 0.8f, 1.0f, 8};
  Face(coreBody, "EarthCore", 1.4f, molten, Color::Hex(0xffff60, 0.9f), Color::Hex(0xff3000, 0.5f), Color::Hex(0xffc040));
  const auto tide = Shot("EarthTide", ShotEffect::Knock, Color::Hex(0x40c0ff), 5.0f, 0.6f);
  // The guns share a 3 s cooldown but start 1.5 s apart, so left and right take turns with a shot
  // every 1.5 s.
  Gun(coreBody, "EarthGunL", {-1.8f, -1.4f, 0}, tide, 2, 3.0f, Color::Hex(0x40c0ff));
  Gun(coreBody, "EarthGunR", {1.8f, -1.4f, 0}, tide, 3.5f, 3.0f, Color::Hex(0x40c0ff));
}

void Mars(GameObject& root) {
  GameObject& body = Body(root, 1.8f, 0, 0.4f, 0);
  SurfaceLook s{Color::Hex(0xc0502a), Color::Hex(0x7a2a18), Color::Hex(0xffd0a0), 0, 0.5f, 0.2f, 0, 11};
  Face(body, "Mars", 1.5f, s, Color::Hex(0xff2010, 0.95f), Color::Hex(0xff2000, 0.5f), Color::Hex(0xff6040));
  ArmorRing(body, "MarsArmor", 12, 2.5f, kPlate, Plate("MarsIron", 0x9a3a2a, 0x200404, true, 4, 5), 0);
  Spikes(body, 6, 1.45f, 0.8f, Mat("MarsSpike", Color::Hex(0x4a1a10)), 20, 160);
  const auto shove = Shot("MarsShell", ShotEffect::Knock, Color::Hex(0xff4020), 5.5f, 0.6f);
  // Starting 1.75 s apart with a cooldown of 3.5 s, the two cannons alternate evenly. They hang
  // from the body and so sway with it.
  Gun(body, "MarsCannonL", {-3.4f, -1.2f, 0}, shove, 4, 3.5f, Color::Hex(0xff4020));
  Gun(body, "MarsCannonR", {3.4f, -1.2f, 0}, shove, 5.75f, 3.5f, Color::Hex(0xff4020));
  const auto rock = PlanetMaterial("PhobosSurface", {Color::Hex(0x8a7060), Color::Hex(0x5a4838), {}, 0, 1, 0, 0, 13});
  // Both moons circle the root, not the body, so their paths stay put while Mars sways. The
  // negative speed sends Deimos round the other way.
  Knocker(Orbiter(root, "PhobosOrbit", 3.4f, 2.6f, 0.9f, 0), "Phobos", 0.45f, rock, Color::Hex(0xffa080, 0.3f));
  Knocker(Orbiter(root, "DeimosOrbit", 4.3f, 3.1f, -0.6f, 2), "Deimos", 0.35f, rock, Color::Hex(0xffa080, 0.3f));
}

void Belt(GameObject& root) {
  GameObject& body = Body(root, 1.0f, 0.4f, 0.3f, 0.6f);
  SurfaceLook s{Color::Hex(0x7a6650), Color::Hex(0x4a3a2c), Color::Hex(0xffc070), 0, 1, 0, 0.5f, 17};
  Face(body, "Belt", 1.2f, s, Color::Hex(0xffb030, 0.9f), Color::Hex(0xffa040, 0.35f), Color::Hex(0xffd090));
  const ArmorLook rock = Plate("BeltRock", 0x8a7458, 0x140c04, false, 3, 3);
  // Two swarms of rocks circling the hub in opposite directions.
  for (int i = 0; i < 6; ++i) {
    // Phases 1.047 apart are a sixth of a turn, which spaces the six rocks evenly; the outer eight
    // use 0.785, an eighth. All rocks in a swarm need the same speed to keep that spacing.
    GameObject& o = Orbiter(body, "BeltInner" + std::to_string(i), 2.3f, 2.0f, 0.6f, static_cast<float>(i) * 1.047f);
    // The plate sits at the orbiter's own origin, since the orbiter does the moving. The growing
    // angle only makes the rocks look tumbled.
    Armor(o, "BeltRockA" + std::to_string(i), {}, kSmallPlate, rock, static_cast<float>(i) * 25);
  }
  for (int i = 0; i < 8; ++i) {
    GameObject& o = Orbiter(body, "BeltOuter" + std::to_string(i), 4.0f, 2.9f, -0.4f, static_cast<float>(i) * 0.785f);
    Armor(o, "BeltRockB" + std::to_string(i), {}, kPlate, rock, static_cast<float>(i) * -30);
  }
}

void Jupiter(GameObject& root) {
  GameObject& body = Body(root);
  SurfaceLook s{Color::Hex(0xe0c8a0), Color::Hex(0xa0683a), Color::Hex(0xffffff), 6, 0, 0.7f, 0, 19};
  Face(body, "Jupiter", 1.9f, s, Color::Hex(0xffa060, 0.9f), Color::Hex(0xff8040, 0.4f), Color::Hex(0xffd0a0));
  const ArmorLook band = Plate("JupiterBand", 0xd09060, 0x201008, true, 4, 7);
  for (int i = 0; i < 6; ++i) {
    // Centres run from -2.75 to 2.75 in steps of 1.1, so plates 1.0 wide leave slits of 0.1. The
    // rows cover top and bottom and leave the planet's sides open.
    const float x = -2.75f + 1.1f * static_cast<float>(i);
    Armor(body, "JupiterUpper" + std::to_string(i), {x, 2.55f, 0}, kPlate, band);
    Armor(body, "JupiterLower" + std::to_string(i), {x, -2.55f, 0}, kPlate, band);
  }
  // The well: a storm vortex below the planet's face that spins faster as it winds up.
  GameObject& well = root.scene().CreateGameObject("GravityWell", &body.transform());
  well.transform().SetLocalPosition({0, -3.6f, -0.4f});
  // Tilted 78 degrees about x, the ring is seen almost edge on and reads as a flat whirlpool about
  // 2.4 wide and 0.5 high.
  Part(well, "Vortex", RingMesh(0.12f), Mat("JupiterVortex", Color::Hex(0xff4060, 0.8f), Color::Clear(), true), {}, {2.4f, 2.4f, 1},
       {78, 0, 0});
  Part(well, "Eye", SmallSphereMesh(), Mat("JupiterWellEye", Color::Hex(0x400818), Color::Hex(0x801030)), {}, {0.5f, 0.5f, 0.5f});
  auto& e = well.AddComponent<engine::ParticleEmitter>();
  // At 40 a second and at most 1 s of life, about 40 particles live at once, well under the cap of
  // 80. A higher rate or longer life needs a higher cap.
  e.emissionRate = 40;
  e.speedMin = 0.3f;
  e.speedMax = 0.6f;
  e.gravity = {};
  e.shapeRadius = 1.1f;
  e.sizeMin = 0.12f;
  e.sizeMax = 0.3f;
  e.lifetimeMin = 0.5f;
  e.lifetimeMax = 1.0f;
  e.maxParticles = 80;
  e.startColor = Color::Hex(0xff6080);
  e.startColorAlt = Color::Hex(0xffd0a0);
  // The boss logic sits on the body and is handed the well by pointer, so the well must be built
  // before this point. The hum source goes on the same object.
  auto& j = body.AddComponent<JupiterBoss>();
  j.gravityWell = &well;
  j.fireSound = Sounds().gravityFire;
  auto& hum = body.AddComponent<engine::AudioSource>();
  hum.clip = Sounds().hum;
  hum.loop = true;
  hum.volume = 0.6f;
}

void Halley(GameObject& root) {
  // The widest sway of all the bosses, 4.3 to each side, makes the small comet the hardest to line
  // up with.
  GameObject& body = Body(root, 4.3f, 0.8f, 0.32f, 0.64f);
  SurfaceLook s{Color::Hex(0xb8d8ff), Color::Hex(0x5a7aa0), Color::Hex(0xffffff), 0, 0.6f, 0.3f, 0, 23};
  Face(body, "Halley", 1.0f, s, Color::Hex(0x60f0ff, 0.95f), Color::Hex(0x80e0ff, 0.55f), Color::Hex(0xd0f8ff));
  Halo(body, Color::Hex(0x60c0ff, 0.35f), {0, 0, 1.0f}, 6.5f);
  ArmorRing(body, "HalleyCrust", 10, 1.75f, kSmallPlate, Plate("HalleyIce", 0xc8ecff, 0x103040, false, 3, 9), 90);
  // The tail streams up and away from the sun.
  GameObject& tail = root.scene().CreateGameObject("Tail", &body.transform());
  tail.transform().SetLocalPosition({0.3f, 0.6f, 0.5f});
  auto& e = tail.AddComponent<engine::ParticleEmitter>();
  e.emissionRate = 60;
  e.speedMin = 2.0f;
  e.speedMax = 4.0f;
  e.coneAngle = 20;
  // This pull points up and to the right, so the tail bends that way as it ages, while the end
  // size factor lets each puff grow to double its size.
  e.gravity = {1.5f, 3.0f, 0};
  e.sizeMin = 0.3f;
  e.sizeMax = 0.7f;
  e.lifetimeMin = 0.6f;
  e.lifetimeMax = 1.2f;
  e.endSizeFactor = 2.0f;
  e.maxParticles = 96;
  e.startColor = Color::Hex(0x80d0ff, 0.7f);
  e.startColorAlt = Color::Hex(0xffffff, 0.6f);
  // The comet sheds homing lightning that stuns the paddle it reaches.
  Gun(body, "HalleyShard", {0, -1.3f, 0}, EnemyTemplates::LightningBall(), 4, 3.5f, Color::Hex(0x80e8ff));
}

void Saturn(GameObject& root) {
  // The body has no sway, so the ring, face and gun keep their place under the root.
  GameObject& body = Body(root);
  SurfaceLook s{Color::Hex(0xf0dca0), Color::Hex(0xc0a060), Color::Hex(0xffffff), 5, 0, 0.3f, 0, 29};
  PlanetRing(body, 2.9f, 0.68f, Color::Hex(0xe8d090, 0.55f), {70, 0, -12});
  Face(body, "Saturn", 1.7f, s, Color::Hex(0xffe060, 0.9f), Color::Hex(0xffd070, 0.35f), Color::Hex(0xfff0b0));
  body.AddComponent<SaturnBoss>();
  Gun(body, "SaturnShard", {0, -1.9f, 0}, Shot("SaturnRingShard", ShotEffect::Stun, Color::Hex(0xffe090), 5.0f, 0.5f), 6,
      4.5f, Color::Hex(0xffe090));
}

void Chariklo(GameObject& root) {
  GameObject& body = Body(root, 1.2f, 0.3f, 0.5f, 0.8f);
  SurfaceLook s{Color::Hex(0x6a4a48), Color::Hex(0x3a2424), Color::Hex(0xff4080), 0, 0.7f, 0, 0.6f, 31};
  PlanetRing(body, 1.85f, 0.85f, Color::Hex(0xff6090, 0.5f), {65, 0, 8});
  Face(body, "Chariklo", 1.1f, s, Color::Hex(0xff3080, 0.95f), Color::Hex(0xff2060, 0.45f), Color::Hex(0xff90c0));
  GameObject& inner = root.scene().CreateGameObject("InnerRing", &body.transform());
  // Here Spin does more than decorate: the plates are children of the pivot and are carried round
  // with it. The inner ring takes about 13 s a turn and the outer 20 s the other way, so the gaps
  // in the two rings keep lining up and closing again.
  Spin(inner, {0, 0, 28});
  ArmorRing(inner, "CharikloInner", 8, 2.0f, kSmallPlate, Plate("CharikloInner", 0xc05080, 0x300818, false, 3, 10), 0);
  GameObject& outer = root.scene().CreateGameObject("OuterRing", &body.transform());
  Spin(outer, {0, 0, -18});
  ArmorRing(outer, "CharikloOuter", 12, 3.2f, kPlate, Plate("CharikloOuter", 0x8a4060, 0x200410, false, 3, 12), 0);
  Gun(body, "CharikloPulse", {0, -1.4f, 0}, Shot("CharikloVoid", ShotEffect::Stun, Color::Hex(0xff40a0), 5.5f, 0.55f), 5,
      3.2f, Color::Hex(0xff40a0));
}

void Uranus(GameObject& root) {
  // Same build as Earth: 24 hits less the 14 ice plates give the trigger of 10, which is what the
  // core's brain has to take.
  GameObject& shell = Phase(root, "UranusShell", 10, 0, true);
  GameObject& core = Phase(root, "UranusCore", -1, 8, false);
  Chain(shell, core);
  SurfaceLook s{Color::Hex(0x9ae8f0), Color::Hex(0x60b8c8), Color::Hex(0xffffff), 4, 0, 0.2f, 0, 37};
  GameObject& globe = Part(shell, "Globe", SphereMesh(), PlanetMaterial("UranusSurface", s), {}, {2.8f, 2.8f, 2.8f});
  Spin(globe, {20, 0, 0});
  PlanetRing(shell, 2.6f, 0.9f, Color::Hex(0xa0f0ff, 0.45f), {0, 70, 0});
  Halo(shell, Color::Hex(0x80f0ff, 0.4f), {0, 0, 1.4f}, 6.0f);
  ArmorRing(shell, "UranusIce", 14, 2.5f, kPlate, Plate("UranusIce", 0xb0f4ff, 0x084050, true, 5, 11), 0);
  // Immobilizer shots, aimed where the paddle is.
  Gun(shell, "UranusFrostL", {-3.2f, -0.8f, 0}, EnemyTemplates::Immobilizer(), 4, 3.5f, Color::Hex(0xa0ffff));
  Gun(shell, "UranusFrostR", {3.2f, -0.8f, 0}, EnemyTemplates::Immobilizer(), 5.75f, 3.5f, Color::Hex(0xa0ffff));

  GameObject& coreBody = Body(core, 2.2f, 0.3f, 0.55f, 1.1f);
  SurfaceLook glacier{Color::Hex(0x30d0e0), Color::Hex(0x106080), Color::Hex(0xe0ffff), 0, 0, 0.7f, 0.8f, 41};
  Face(coreBody, "UranusCore", 1.3f, glacier, Color::Hex(0xe0ffff, 0.95f), Color::Hex(0x40e0ff, 0.5f), Color::Hex(0xc0ffff));
  const auto gust = Shot("UranusGust", ShotEffect::Knock, Color::Hex(0x60ffd0), 5.5f, 0.6f);
  Gun(coreBody, "UranusGust", {0, -1.6f, 0}, gust, 2, 2.6f, Color::Hex(0x60ffd0));
  const auto moon = PlanetMaterial("MirandaSurface", {Color::Hex(0xb0b8c0), Color::Hex(0x70787f), {}, 0, 1, 0, 0, 43});
  // Equal speeds and phases half a turn apart (3.14) keep the moons opposite each other. They
  // circle the core phase itself, so they don't follow the swaying body.
  Knocker(Orbiter(core, "MirandaOrbit", 3.3f, 2.4f, 1.0f, 0), "Miranda", 0.45f, moon, Color::Hex(0xc0ffff, 0.3f));
  Knocker(Orbiter(core, "ArielOrbit", 3.3f, 2.4f, 1.0f, 3.14f), "Ariel", 0.45f, moon, Color::Hex(0xc0ffff, 0.3f));
}

void Orcus(GameObject& root) {
  GameObject& body = Body(root, 1.6f, 0.3f, 0.3f, 0.6f);
  SurfaceLook s{Color::Hex(0x3a2a4a), Color::Hex(0x140a1a), Color::Hex(0xff2030), 0, 0.4f, 0, 1.0f, 47};
  Face(body, "Orcus", 1.6f, s, Color::Hex(0xff1010, 1.0f), Color::Hex(0x8000ff, 0.45f), Color::Hex(0xff4060));
  // The horns start at 1.5 and are 1.1 long, so their tips reach 2.6. That is why the crown plates
  // below sit at 3.1 while the lower arc can use 2.6.
  Spikes(body, 7, 1.5f, 1.1f, Mat("OrcusHorn", Color::Hex(0x1a1020), Color::Hex(0x200008)), 15, 165);
  const ArmorLook obsidian = Plate("OrcusObsidian", 0x2a2038, 0x300010, true, 6, 1);
  // The lower arc runs from 195 to 345 degrees and the crown from 40 to 140, which again leaves 55
  // degrees open on each side.
  ArmorRing(body, "OrcusLow", 9, 2.6f, kPlate, obsidian, 195, 150);
  ArmorRing(body, "OrcusCrown", 5, 3.1f, kPlate, obsidian, 40, 100);
  // The death ray: slow and plain to see, but it takes every ball in play.
  const auto ray = Shot("OrcusDeathRay", ShotEffect::Kill, Color::Hex(0xff0020), 3.2f, 0.7f);
  Gun(body, "OrcusMaw", {0, -2.0f, 0}, ray, 8, 7.0f, Color::Hex(0xff0020));
  // Its claws cast explosive charges that drift off and blow up whatever is near them.
  Gun(body, "OrcusClawL", {-3.0f, -1.0f, 0}, EnemyTemplates::ExplosiveCharge(), 6, 8.0f, Color::Hex(0xb040ff));
  // A first delay of 10 against 6 on the left, with a cooldown of 8, has a charge leaving one claw
  // or the other every 4 s.
  Gun(body, "OrcusClawR", {3.0f, -1.0f, 0}, EnemyTemplates::ExplosiveCharge(), 10, 8.0f, Color::Hex(0xb040ff));
  Knocker(Orbiter(root, "VanthOrbit", 4.2f, 3.2f, 0.7f, 1), "Vanth", 0.5f,
          PlanetMaterial("VanthSurface", {Color::Hex(0x6a5a70), Color::Hex(0x3a3040), {}, 0, 1, 0, 0, 53}),
          Color::Hex(0xc080ff, 0.35f));
}

void Neptune(GameObject& root) {
  GameObject& body = Body(root, 1.4f, 0.2f, 0.45f, 0.9f);
  SurfaceLook s{Color::Hex(0x2050e0), Color::Hex(0x102880), Color::Hex(0xffffff), 5, 0, 1.0f, 0, 59};
  Face(body, "Neptune", 1.6f, s, Color::Hex(0x80c0ff, 0.95f), Color::Hex(0x2060ff, 0.5f), Color::Hex(0xa0d0ff));
  ArmorRing(body, "NeptuneArmor", 12, 2.5f, kPlate, Plate("NeptuneSteel", 0x4060c0, 0x040c30, true, 6, 14), 0);
  const auto bumper = Mat("NeptuneBumper", Color::Hex(0x60e0ff), Color::Hex(0x104060));
  // Four bumpers a quarter turn apart (1.5708) at one speed make a steady moving fence. They orbit
  // the root, so the armoured body sways inside it.
  for (int i = 0; i < 4; ++i)
    Knocker(Orbiter(root, "TritonOrbit" + std::to_string(i), 4.2f, 3.2f, 0.75f, static_cast<float>(i) * 1.5708f),
            "Triton" + std::to_string(i), 0.42f, bumper, Color::Hex(0x60e0ff, 0.4f));
  const auto wind = Shot("NeptuneWind", ShotEffect::Knock, Color::Hex(0x40a0ff), 6.0f, 0.6f);
  // The outer guns start 1.25 s apart on a 2.5 s cooldown and alternate; the middle one runs on
  // its own 3.5 s beat, so the pattern shifts.
  Gun(body, "NeptuneWindL", {-2.8f, -1.3f, 0}, wind, 3, 2.5f, Color::Hex(0x40a0ff));
  Gun(body, "NeptuneWindC", {0, -2.0f, 0}, Shot("NeptuneHail", ShotEffect::Stun, Color::Hex(0xe0f0ff), 5.5f, 0.5f), 4, 3.5f,
      Color::Hex(0xe0f0ff));
  Gun(body, "NeptuneWindR", {2.8f, -1.3f, 0}, wind, 4.25f, 2.5f, Color::Hex(0x40a0ff));
}

void Kuiper(GameObject& root) {
  // Three phases: a frozen wall, a contact-binary twin with its own guns, and the heart.
  GameObject& wall = Phase(root, "KuiperWall", 24, 0, true);
  GameObject& twin = Phase(root, "KuiperTwin", 14, 0, false);
  GameObject& heart = Phase(root, "KuiperHeart", -1, 0, false);
  Chain(wall, twin);
  Chain(twin, heart);
  // This component sits on the root and not in a stage, because two of the three stages start
  // inactive. It keeps plain pointers to all three.
  auto& k = root.AddComponent<KuiperBoss>();
  k.phase1 = &wall;
  k.phase2 = &twin;
  k.phase3 = &heart;

  // Two rows of eight: centres from -3.85 to 3.85 at heights 1.2 and 0.6, with slits of 0.1 both
  // ways. The wall ends at 4.35, so the guns at 4.5 sit just outside it.
  const ArmorLook frost = Plate("KuiperFrost", 0xd8e8ff, 0x182040, false, 5, 16);
  for (int row = 0; row < 2; ++row)
    for (int i = 0; i < 8; ++i)
      Armor(wall, "KuiperWall" + std::to_string(row) + "_" + std::to_string(i),
            {-3.85f + 1.1f * static_cast<float>(i), 1.2f - 0.6f * static_cast<float>(row), 0}, kPlate, frost);
  Halo(wall, Color::Hex(0x8090ff, 0.35f), {0, 1, 1}, 9);
  Gun(wall, "KuiperFrostL", {-4.5f, 0.3f, 0}, Shot("KuiperFrost", ShotEffect::Stun, Color::Hex(0xc0d0ff), 5.0f, 0.55f), 3,
      3.0f, Color::Hex(0xc0d0ff));
  Gun(wall, "KuiperFrostR", {4.5f, 0.3f, 0}, Shot("KuiperFrost", ShotEffect::Stun, Color::Hex(0xc0d0ff), 5.0f, 0.55f), 4.5f,
      3.0f, Color::Hex(0xc0d0ff));

  GameObject& twinBody = Body(twin, 1.5f, 0, 0.5f, 0);
  const auto twinSurface =
      PlanetMaterial("KuiperTwinSurface", {Color::Hex(0xa06050), Color::Hex(0x603028), {}, 0, 0.8f, 0, 0, 61});
  // The lobes overlap slightly so that they look fused: the left one reaches x = 0.2 and the right
  // one begins at 0.1. Neither is a brain, so only the plates score in this stage.
  GameObject& lobeA = Part(twinBody, "LobeA", SphereMesh(), twinSurface, {-0.7f, 0.1f, 0}, {1.8f, 1.6f, 1.6f});
  GameObject& lobeB = Part(twinBody, "LobeB", SphereMesh(), twinSurface, {0.8f, -0.1f, 0}, {1.4f, 1.3f, 1.3f});
  Spin(lobeA, {0, 20, 0});
  Spin(lobeB, {0, -25, 0});
  Eyes(twinBody, 1.0f, Color::Hex(0xff6040, 0.9f), 0.6f);
  ArmorRing(twinBody, "KuiperTwin", 10, 2.4f, kPlate, Plate("KuiperTwinPlate", 0xb06a50, 0x200804, true, 6, 17), 0);
  const auto twinShot = Shot("KuiperTwinShot", ShotEffect::Knock, Color::Hex(0xff8040), 5.5f, 0.6f);
  Gun(twinBody, "KuiperTwinL", {-2.0f, -1.4f, 0}, twinShot, 2, 2.8f, Color::Hex(0xff8040));
  Gun(twinBody, "KuiperTwinR", {2.0f, -1.4f, 0}, twinShot, 3.4f, 2.8f, Color::Hex(0xff8040));
  Knocker(Orbiter(twin, "KuiperMoonOrbit", 3.8f, 2.8f, 0.9f, 0), "KuiperMoon", 0.45f, twinSurface,
          Color::Hex(0xffa070, 0.3f));

  GameObject& heartBody = Body(heart, 2.2f, 0.4f, 0.5f, 1.0f);
  SurfaceLook core{Color::Hex(0x801020), Color::Hex(0x300008), Color::Hex(0xffa040), 0, 0, 0.9f, 1.0f, 67};
  Face(heartBody, "KuiperHeart", 1.5f, core, Color::Hex(0xffffff, 1.0f), Color::Hex(0xff0040, 0.6f), Color::Hex(0xff6080));
  Spikes(heartBody, 10, 1.45f, 0.9f, Mat("KuiperHeartSpike", Color::Hex(0x2a0810), Color::Hex(0x400010)));
  MercuryBoss& thrower = FireMouth(heartBody, {0, -2.0f, -0.6f});
  // Replaces the thrower's default timing with 4 s for both the first wait and the cooldown.
  thrower.fireballTimer = 4;
  thrower.fireballCooldown = 4;
  Gun(heartBody, "KuiperRay", {0, -1.9f, 0}, Shot("KuiperRay", ShotEffect::Kill, Color::Hex(0xff0050), 3.5f, 0.7f), 9, 8.0f,
      Color::Hex(0xff0050));
}

using Builder = void (*)(GameObject&);
// Ties a boss's data to the function that builds it, so the list of infos and the list of
// templates can't drift apart.
struct Entry {
  BossInfo info;
  Builder build;
};

// The one table behind both functions below. The second value runs from 0 to 12 in list order, and
// the third is the hit total. That total has to equal the armour blocks plus the brain hits, so
// adjust it whenever a builder gains or loses plates.
const std::vector<Entry>& Entries() {
  static const std::vector<Entry> entries = {
      {{"MercuryBoss", 0, 15}, Mercury},   {{"VenusBoss", 1, 18}, Venus},       {{"EarthBoss", 2, 18}, Earth},
      {{"MarsBoss", 3, 20}, Mars},         {{"BeltBoss", 4, 36}, Belt},         {{"JupiterBoss", 5, 22}, Jupiter},
      {{"HalleyBoss", 6, 20}, Halley},     {{"SaturnBoss", 7, 16}, Saturn},     {{"CharikloBoss", 8, 28}, Chariklo},
      {{"UranusBoss", 9, 24}, Uranus},     {{"OrcusBoss", 10, 26}, Orcus},      {{"NeptuneBoss", 11, 24}, Neptune},
      {{"KuiperBoss", 12, 40}, Kuiper},
  };
  return entries;
}

// [SECTION] Director and gravity field

}  // namespace

// Copied out of the table once, on first use; the reference stays valid for the rest of the run.
const std::vector<BossInfo>& Bosses() {
  static const std::vector<BossInfo> infos = [] {
    std::vector<BossInfo> v;
    for (const Entry& e : Entries()) v.push_back(e.info);
    return v;
  }();
  return infos;
}

// Pairs each name with its builder without running it, so no boss object is made here.
std::vector<engine::Template> BuildBossTemplates() {
  std::vector<engine::Template> out;
  for (const Entry& e : Entries()) out.push_back({e.info.name, e.build});
  return out;
}

// Creates the alert beacon and the gravity curtain once per scene, both switched off, and leaves
// pointers to them in the game manager. The manager must already have its camera if the alert is
// to shake it.
void AddBossDirector(engine::Scene& s, GameManager& gm) {
  // A warning beacon over the top of the field: a red dome whose two beams sweep round.
  GameObject& alert = s.CreateGameObject("BossAlert");
  alert.transform().SetLocalPosition({0, 14.75f, -0.6f});
  auto& a = alert.AddComponent<BossAlert>();
  a.klaxxonSound = Sounds().klaxon;
  a.bossMusic = BossMusic();
  a.gameManager = &gm;
  // Without a main camera the shaker is simply left unset.
  if (engine::Camera* cam = gm.mainCamera.Get()) a.shaker = cam->gameObject().GetComponent<Shaker>();
  a.explosionPrefab = Explosion();
  a.explosionSound = Sounds().explosion;
  auto& beat = alert.AddComponent<engine::AudioSource>();
  beat.clip = Sounds().heartbeat;
  // Keeps the heartbeat from starting by itself when the beacon is switched on.
  beat.playOnAwake = false;
  Part(alert, "Dome", SmallSphereMesh(), Mat("AlertDome", Color::Hex(0xff2020), Color::Hex(0xa00000)), {}, {0.7f, 0.5f, 0.7f});
  Halo(alert, Color::Hex(0xff2010, 0.8f), {0, 0, 0.2f}, 2.4f);
  GameObject& beams = s.CreateGameObject("Beams", &alert.transform());
  // At 240 degrees a second the beams sweep a full turn in 1.5 s.
  Spin(beams, {0, 240, 0});
  const auto beamMat = Mat("AlertBeam", Color::Hex(0xff3020, 0.55f), Color::Clear(), true);
  // Each beam is 4.4 long and centred 2.2 out, so its inner end stays on the dome and the pair
  // forms one bar through the pivot.
  Part(beams, "BeamA", QuadMesh(), beamMat, {2.2f, 0, 0}, {4.4f, 0.5f, 1});
  Part(beams, "BeamB", QuadMesh(), beamMat, {-2.2f, 0, 0}, {4.4f, 0.5f, 1});
  alert.SetActive(false);
  gm.bossAlert = &alert;

  // Heavy gravity: a curtain of violet streaks pouring down the field while it holds.
  GameObject& field = s.CreateGameObject("GravityField");
  field.transform().SetLocalPosition({0, 13, 0.5f});
  auto& g = field.AddComponent<GravityField>();
  g.gameManager = &gm;
  auto& e = field.AddComponent<engine::ParticleEmitter>();
  // With 160 a second living at most 1 s, up to about 160 streaks are alive, which the cap of 200
  // allows for.
  e.emissionRate = 160;
  e.shapeRadius = 7;
  e.speedMin = 8;
  e.speedMax = 14;
  e.coneAngle = 8;
  e.gravity = {0, -20, 0};
  e.drag = 0;
  e.sizeMin = 0.08f;
  e.sizeMax = 0.18f;
  e.lifetimeMin = 0.6f;
  e.lifetimeMax = 1.0f;
  e.maxParticles = 200;
  e.startColor = Color::Hex(0xc060ff, 0.8f);
  e.startColorAlt = Color::Hex(0xff60a0, 0.6f);
  // Switched off only after it is fully set up, so nothing pours until the field is activated.
  field.SetActive(false);
  gm.gravityField = &field;
}

}  // namespace content::bosses
