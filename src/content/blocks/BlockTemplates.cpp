/*
 * Builds the spawnable templates of the block theme and holds the per-token rules for points
 * level, pitch and hits. Build pairs each shape with each token and stores a closure for the pair;
 * the closure runs when a block is spawned and then makes the body, its collider, its BlockManager
 * and, for some kinds, a regenerator or a glowing core. A matching debris template is made
 * alongside and handed to the BlockManager. Closures hold copies of sounds and hooks, so the
 * arguments of Build need not outlive the call.
 */
#include "content/blocks/BlockTemplates.h"

#include "content/blocks/BlockArt.h"
#include "content/blocks/DebrisBurst.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "pieces/BlockManager.h"
#include "pieces/BlockRegenerator.h"

using engine::Color;
using engine::GameObject;
using engine::Vec2;

namespace content {
namespace {

// Tokens that follow the plain range (0 to 11) and the silver range (12 to 17); they index
// kKindNames too, so both must change together.
constexpr int kGhost = 18, kGold = 19, kBomb = 20, kCharged = 21, kCharger = 22, kShield = 23;

const char* const kKindNames[BlockTemplates::kKinds] = {
    "Violet", "Indigo", "Blue",    "Aqua",    "Green",   "Yellow",  "Orange", "Red",
    "Pink",   "Purple", "Emerald", "Pearl",   "Silver1", "Silver2", "Silver3", "Silver4",
    "Silver5", "Silver6", "Ghost", "Gold",    "Bomb",    "Charged", "Charger", "Shield"};
const char* const kShapeNames[3] = {"Wide", "Tall", "Single"};

// Indexed by token - 12: Silver5 is token 16, entry 4, and takes 4 hits.
constexpr int kSilverHits[6] = {2, 2, 3, 3, 4, 5};
// Notes climb a major scale with the worth of the plain blocks.
constexpr int kPlainPitch[12] = {0, 2, 4, 5, 7, 9, 11, 12, 14, 16, 17, 19};

bool IsSilver(int token) { return token >= 12 && token < 18; }

// Takes the material's colour but forces alpha to 1, so sparks are opaque even if the block is
// not.
Color DebrisColor(int token, int body) {
  const Color c = BlockArt::KindMaterial(token, body)->color;
  return Color(c.r, c.g, c.b, 1);
}

// Bomb and shield get fixed colours: the shield's shared material is recoloured during play, so
// reading it here would freeze a chance hue. DebrisBurst does the emitting at Start, from the
// values set below.
engine::Template DebrisTemplate(int token, const BlockTemplates::Hooks& hooks, int body) {
  const bool bomb = token == kBomb;
  const Color color = bomb ? Color::Hex(0xff7a28) : (token == kShield ? Color::Hex(0xffffff) : DebrisColor(token, body));
  auto addBlast = hooks.addBombBlast;
  return {std::string("Debris") + kKindNames[token], [=](GameObject& o) {
            auto& e = o.AddComponent<engine::ParticleEmitter>();
            // Keeps the emitter from running by itself; the one burst comes from DebrisBurst.
            e.playing = false;
            e.destroyWhenDone = false;  // the block removes its debris after half a second
            e.lifetimeMin = bomb ? 0.3f : 0.25f;
            e.lifetimeMax = bomb ? 0.5f : 0.45f;
            e.sizeMin = bomb ? 0.14f : 0.07f;
            e.sizeMax = bomb ? 0.34f : 0.16f;
            e.gravity = {0, -6, 0};
            e.drag = 2.0f;
            auto& burst = o.AddComponent<DebrisBurst>();
            burst.color = color;
            burst.count = bomb ? 48 : 18;
            burst.speed = bomb ? 6.0f : 3.5f;
            if (bomb) {
              burst.speed = 6.0f;
              e.coneAngle = 180.0f;
              // An empty hook must be skipped: calling an empty std::function throws.
              if (addBlast) addBlast(o);
            }
          }};
}

}  // namespace

std::string BlockTemplates::KindName(int token) {
  return token >= 0 && token < kKinds ? kKindNames[token] : "Unknown";
}

// Integer division groups the plain kinds in threes: Red, token 7, gives 7 / 3 = 2, the 50 point
// level. Silver runs on from 4 to 9.
int BlockTemplates::BlockLevel(int token) {
  if (token >= 0 && token < 12) return token / 3;  // 10, 30, 50, 70 points
  if (IsSilver(token)) return 4 + (token - 12);    // 90 .. 210 points
  switch (token) {
    case kGhost: return 0;
    case kGold: return 10;  // a mega ball breaking gold earns 250
    case kBomb: return 3;
    case kCharged: return 6;
    case kCharger: return 0;
    case kShield: return 5;
    default: return 0;
  }
}

// Silver kinds rise one step at a time from 7 to 12, unlike the uneven steps of the plain table.
int BlockTemplates::BlockPitch(int token) {
  if (token >= 0 && token < 12) return kPlainPitch[token];
  if (IsSilver(token)) return 7 + (token - 12);
  switch (token) {
    case kGhost: return 19;
    case kGold: return -5;
    case kBomb: return -12;
    case kCharged: return 12;
    case kCharger: return 24;
    case kShield: return 9;
    default: return 0;
  }
}

int BlockTemplates::NumHits(int token) { return IsSilver(token) ? kSilverHits[token - 12] : 1; }

std::vector<engine::Template> BlockTemplates::Build(const Sounds& sounds, const Hooks& hooks, int tier) {
  std::vector<engine::Template> out;
  out.reserve(kTemplates);
  // Shape is the outer loop, so a template's index is s * 24 + token: the tall gold block is 24 +
  // 19 = 43. Swapping the loops would break the order the header promises.
  for (int s = 0; s < 3; ++s) {
    const auto shape = static_cast<BlockArt::Shape>(s);
    for (int token = 0; token < kKinds; ++token) {
      const engine::Template debris = DebrisTemplate(token, hooks, tier);
      auto addCharger = hooks.addBallCharger;
      out.push_back({std::string("Block") + kKindNames[token] + kShapeNames[s], [=](GameObject& pivot) {
        GameObject& body = pivot.scene().CreateGameObject("Body", &pivot.transform());
        auto& r = body.AddComponent<engine::MeshRenderer>();
        r.mesh = BlockArt::BlockMesh(shape);
        r.material = BlockArt::KindMaterial(token, tier);
        // Shields cycle through the rainbow every frame: drawn live, not in the cached rack.
        r.still = token != kShield;
        auto& box = body.AddComponent<engine::BoxCollider>();
        const Vec2 cellSize = shape == BlockArt::Shape::Wide   ? Vec2{2 * BlockArt::kCell, BlockArt::kCell}
                              : shape == BlockArt::Shape::Tall ? Vec2{BlockArt::kCell, 2 * BlockArt::kCell}
                                                               : Vec2{BlockArt::kCell, BlockArt::kCell};
        // The collider fills its whole cells, 1.0 by 0.5 for a wide block, with no allowance for
        // kGap.
        box.size = cellSize;
        auto& b = body.AddComponent<BlockManager>();
        b.blockLevel = BlockLevel(token);
        b.blockPitch = BlockPitch(token);
        b.numHits = NumHits(token);
        b.isImpervious = token == kGhost || token == kGold || token == kCharger || token == kShield;
        b.needsCharge = token == kCharged;
        b.isRegenerating = token == kGhost;
        b.blockSound = sounds.blockSound;
        // Without a heavy note, heavy hits fall back to the ordinary one.
        b.heavyBlockSound = sounds.heavyBlockSound ? sounds.heavyBlockSound : sounds.blockSound;
        b.hitMaterials = BlockArt::WearMaterials(token);
        b.particlePrefab = debris;
        b.blockCount = token == kGold ? 3 : (IsSilver(token) ? 2 : 1);
        // Faces are chosen on offsets measured in half extents, so long blocks are hit
        // on their long sides as often as they should be.
        if (shape == BlockArt::Shape::Wide) b.scaleFactor = {0.5f, 1, 1};
        else if (shape == BlockArt::Shape::Tall) b.scaleFactor = {1, 0.5f, 1};
        b.meshRenderer = &r;
        if (token == kGhost) {
          auto& g = body.AddComponent<BlockRegenerator>();
          g.trigger = &box;
          g.meshRenderer = &r;
          b.regenerator = &g;
        }
        // A null core material means that this kind has no core.
        if (const auto& coreMaterial = BlockArt::CoreMaterial(token)) {
          GameObject& core = pivot.scene().CreateGameObject("Core", &body.transform());
          // Half the depth, 0.16, plus 0.02 puts the centre just off the -z face; the small z
          // scale below flattens the sphere.
          core.transform().SetLocalPosition({0, 0, -BlockArt::kDepth * 0.5f - 0.02f});
          const float d = token == kCharger ? 0.3f : 0.2f;
          core.transform().SetLocalScale({d, d, d * 0.4f});
          auto& cr = core.AddComponent<engine::MeshRenderer>();
          cr.mesh = BlockArt::CoreMesh();
          cr.material = coreMaterial;
          cr.still = token != kCharger;  // the charger's glow pulses
          cr.sortingOffset = -0.05f;
          if (token == kCharger) {
            auto& glowVolume = core.AddComponent<engine::CircleCollider>();
            glowVolume.radius = 1.2f;
            if (addCharger) addCharger(core);
          }
        }
      }});
    }
  }
  return out;
}

}  // namespace content
