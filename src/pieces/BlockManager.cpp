/*
 * Turns contacts into damage, and destruction into points, pickups, sound and debris.
 * OnTriggerEnter sorts contacts by the component found on the other object: balls and lasers
 * normally go through HitBlock, which calls DestroyBlock once the damage suffices, while blasts
 * and mega balls reach DestroyBlock directly. Aliens use AlienDestroyBlock, which pays nothing.
 * Both destroying methods set isDestroyed before anything else, and that flag makes later contacts
 * with the same block do nothing.
 */
#include "pieces/BlockManager.h"

#include <algorithm>
#include <cmath>

#include "effects/AudioSourceHelper.h"
#include "enemies/Alien.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "levels/GameLevel.h"
#include "pickups/BombExplosion.h"
#include "pieces/BallManager.h"
#include "pieces/BlockRegenerator.h"
#include "pieces/LaserManager.h"
#include "play/GameManager.h"

using engine::Vec3;

std::array<std::shared_ptr<engine::Mesh>, BlockManager::kColoredMeshSlots> BlockManager::coloredMeshes_;

namespace {
// Zero counts as positive, so the result is never 0 and two signs can be compared directly.
int Sign(float v) { return v >= 0 ? 1 : -1; }
}  // namespace

// Keeps the scores lookup in range: a level of 14 scores as level 10, which is 250, and a negative
// one as level 0.
int BlockManager::ClampedLevel() const { return std::clamp(blockLevel, 0, kLevelCount - 1); }

engine::GameObject& BlockManager::Pivot() const {
  engine::Transform* parent = transform().parent();
  return parent ? parent->gameObject() : gameObject();
}

void BlockManager::Start() {
  gameManager = GameManager::Current();
  if (!meshRenderer) meshRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  engine::MeshRenderer* r = meshRenderer.Get();
  // baseColor and coloredMeshIndex must be set before Start, since the mesh is swapped only here.
  if (r && coloredMeshIndex >= 0 && r->mesh) r->mesh = GetColoredMesh(coloredMeshIndex, r->mesh, baseColor);
  if (isRegenerating && !regenerator) regenerator = gameObject().GetComponent<BlockRegenerator>();
}

std::shared_ptr<engine::Mesh> BlockManager::GetColoredMesh(int slot, const std::shared_ptr<engine::Mesh>& mesh,
                                                           engine::Color color) {
  if (slot < 0 || slot >= kColoredMeshSlots || !mesh) return mesh;
  auto& cached = coloredMeshes_[static_cast<size_t>(slot)];
  if (cached) return cached;
  // Coloured on a copy, because the source mesh may be shared with blocks that must keep their own
  // colours.
  auto copy = std::make_shared<engine::Mesh>(*mesh);
  copy->colors.assign(copy->positions.size(), color);
  cached = copy;
  return cached;
}

void BlockManager::ClearColoredMeshesForTests() {
  for (auto& m : coloredMeshes_) m.reset();
}

void BlockManager::PlayBlockSound(const engine::AudioClipPtr& clip, int step, bool detune) {
  AudioSourceHelper::PlaySoundAsNote(clip, step, detune ? -0.01f : 0.0f);
}

void BlockManager::ShowHitMaterial() {
  engine::MeshRenderer* r = meshRenderer.Get();
  // After a hit that leaves 2, k is 1 and the second look is shown. A missing or null entry leaves
  // the current look in place.
  const int k = numHits - 1;
  if (r && k >= 0 && static_cast<size_t>(k) < hitMaterials.size() && hitMaterials[static_cast<size_t>(k)])
    r->material = hitMaterials[static_cast<size_t>(k)];
}

void BlockManager::OnTriggerEnter(engine::Collider& other) {
  if (isDestroyed) return;
  engine::GameObject& o = other.gameObject();
  if (BallManager* ball = o.GetComponent<BallManager>()) {
    GameManager* gm = gameManager.Get();
    const int damage = gm ? gm->hitDamage : 1;
    const Vec3 d = ball->direction;
    const Vec3 offset = o.transform().position() - transform().position();
    const bool charged = ball->hasCharge || ball->isMega;
    // Returning before the bounce code is what lets a mega ball pass through, impervious blocks
    // included. A block that needs a charge falls through to the normal face test and turns the
    // ball back.
    if (ball->isMega && !needsCharge) {
      DestroyBlock(d, damage);
      ball->consecutiveBlocksDestroyed += 1;
      return;
    }
    // The larger weighted offset names the face, and a tie goes to x. With weights 1 and 2, an
    // offset of (0.6, 0.4) becomes 0.6 against 0.8, so the ball hit the top or bottom and its y
    // direction flips.
    const float fx = scaleFactor.x * offset.x, fy = scaleFactor.y * offset.y;
    const bool faceX = std::fabs(fx) >= std::fabs(fy);
    // A ball to the right of the block must be moving left to count. One already leaving is
    // ignored; otherwise a second contact would flip it back into the block and wear it down
    // again.
    const bool approaching = faceX ? Sign(-d.x) == Sign(fx) : Sign(-d.y) == Sign(fy);
    if (!approaching) return;
    ball->consecutiveNonPaddleHits += 1;
    if (HitBlock(d, damage, charged)) {
      ball->consecutiveBlocksDestroyed += 1;
      // The charge is spent only on destroying a block that needs it; ordinary blocks leave it on
      // the ball.
      if (needsCharge && ball->hasCharge) ball->RemoveCharge();
    }
    if (faceX) ball->direction.x = -ball->direction.x;
    else ball->direction.y = -ball->direction.y;
    return;
  }
  if (o.GetComponent<BombExplosion>()) {
    OnBombContact(o.transform().position());
    return;
  }
  if (LaserManager* beam = o.GetComponent<LaserManager>()) {
    OnLaserContact(*beam);
    return;
  }
  if (Alien* alien = o.GetComponent<Alien>()) OnAlienContact(*alien);
}

void BlockManager::OnAlienContact(Alien& alien) {
  if (isDestroyed || alien.isDestroyed) return;
  AlienDestroyBlock();
  alien.TookBlock(*this);
}

void BlockManager::OnLaserContact(LaserManager& beam) {
  if (isDestroyed) return;
  // The first block a shot reaches spends it: a second beam of the same shot, or the
  // same beam touching a neighbour in the same step, hits nothing more.
  if (!beam.Spend()) return;
  // The upward direction sends the debris down. A laser never counts as charged, so blocks that
  // need a charge resist it.
  if (HitBlock({0, 1, 0}, 1, false))
    if (GameManager* gm = gameManager.Get()) gm->LaserDestroyed();
}

void BlockManager::OnBombContact(Vec3 blastPosition) {
  if (isDestroyed) return;
  // The blast skips HitBlock, so remaining hits and imperviousness do not matter; the 2 only
  // selects the heavy sound. The vector points from block to blast, and DestroyBlock negates it so
  // the debris flies away from the explosion.
  DestroyBlock(blastPosition - transform().position(), 2);
  if (GameManager* gm = gameManager.Get()) gm->BlockBombed();
}

bool BlockManager::HitBlock(Vec3 direction, int damage, bool charged) {
  // Damage equal to the remaining hits is enough to destroy. With 3 hits left, a damage of 2
  // leaves 1 and returns false, and the next hit destroys the block.
  if (damage < numHits || isImpervious || (needsCharge && !charged)) {
    PlayBlockSound(damage > 1 ? heavyBlockSound : blockSound, blockPitch);
    if (isImpervious || needsCharge) {
      // A regenerating block of this kind is not worn down; it drops out of play for a while and
      // comes back.
      if (isRegenerating)
        if (BlockRegenerator* g = regenerator.Get()) g->TakeDown();
    } else {
      numHits -= damage;
      ShowHitMaterial();
    }
    return false;
  }
  if (isDestroyed) return false;
  DestroyBlock(direction, damage);
  return true;
}

void BlockManager::SpawnDebris(Vec3 pointAlong) {
  if (!particlePrefab.IsValid()) return;
  engine::Scene& scene = gameObject().scene();
  // Turn +x onto the given direction: in the play plane by a turn about z, toward or
  // away from the viewer by a quarter turn about y.
  engine::Quat rotation;
  // An in-plane direction of (0, 1) gives 90 degrees. With both x and y zero the angle would say
  // nothing about z, hence the separate case.
  if (pointAlong.x == 0 && pointAlong.y == 0)
    rotation = engine::Quat::AngleAxis(pointAlong.z < 0 ? 90.0f : -90.0f, {0, 1, 0});
  else
    rotation = engine::Quat::Euler(0, 0, std::atan2(pointAlong.y, pointAlong.x) * engine::kRad2Deg);
  engine::GameObject& debris = scene.Instantiate(particlePrefab, transform().position(), rotation);
  scene.Destroy(debris, 0.5f);
}

void BlockManager::DestroyBlock(Vec3 direction, int damage) {
  if (isDestroyed) return;
  // Marked first: what the payouts below set off can never hit this block twice.
  isDestroyed = true;
  engine::Scene& scene = gameObject().scene();
  // Read before the pivot is destroyed, because the pickup and the coin are placed here further
  // down.
  const Vec3 position = transform().position();
  scene.Destroy(Pivot());
  PlayBlockSound(damage > 1 ? heavyBlockSound : blockSound, blockPitch);
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  if (gm) {
    gm->AwardPoints(scores[static_cast<size_t>(ClampedLevel())]);
    gm->BlockCollected(blockCount);
    // Impervious blocks do not reduce the remaining count, here or when an alien takes them.
    if (!isImpervious)
      if (GameLevel* level = gm->currentLevel.Get()) level->remainBlocksCount -= 1;
  }
  if (engine::GameObject* pickup = powerup.Get()) {
    pickup->transform().SetPosition(position);
    pickup->SetActive(true);
    // The released pickup now lives on its own, so the block lets go of it.
    powerup.Reset();
  }
  if (hasCoin && gm) {
    gm->ActivateCoin(position);
    gm->FoundBlockCoin();
  }
  SpawnDebris(-direction);
  if (gm) gm->lastBlockByPlayer = true;
}

// Follows DestroyBlock but awards no points, blocks or coin, and plays the light note slightly
// detuned. Taking a block that counts toward the level also marks the level imperfect.
void BlockManager::AlienDestroyBlock() {
  if (isDestroyed) return;
  isDestroyed = true;
  gameObject().scene().Destroy(Pivot());
  SpawnDebris({0, 0, -1});
  PlayBlockSound(blockSound, blockPitch, true);
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  if (gm) {
    if (!isImpervious) {
      if (GameLevel* level = gm->currentLevel.Get()) level->remainBlocksCount -= 1;
      gm->hasImperfectLevel = true;
    }
    gm->lastBlockByPlayer = false;
  }
  // The held pickup goes with the block.
  if (engine::GameObject* pickup = powerup.Get()) gameObject().scene().Destroy(*pickup);
}

void BlockManager::AddPowerup(const engine::Template& pickupTemplate) {
  // An invalid template leaves any pickup already held untouched.
  if (!pickupTemplate.IsValid()) return;
  engine::Scene& scene = gameObject().scene();
  // A block holds one pickup: a second one replaces the first instead of leaking it.
  if (engine::GameObject* old = powerup.Get()) scene.Destroy(*old);
  engine::GameObject& p = scene.Instantiate(pickupTemplate, kParking, engine::Quat::Identity());
  p.SetActive(false);
  powerup = &p;
}
