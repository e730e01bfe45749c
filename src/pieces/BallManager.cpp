/*
 * Moves a ball along its direction in fixed steps and keeps its mega and charge states with their
 * looks. Step acts only while the game is in play, whereas the mega timer in Update runs down in
 * any game state. Blocks bounce the ball by flipping a component of direction, which the next Step
 * then follows. Reset returns the ball to its parked, inactive state for reuse.
 */
#include "pieces/BallManager.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "pieces/PhantomBar.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "play/ObjectUtility.h"

using engine::Vec3;

// Fills only references that are still empty. Reset and ShowMaterial call it too, so they work on
// a ball whose Start has not run yet.
void BallManager::FindParts() {
  if (!trail) trail = engine::Ref<engine::ParticleEmitter>(gameObject().GetComponentInChildren<engine::ParticleEmitter>(true));
  if (!ballRenderer) ballRenderer = engine::Ref<engine::MeshRenderer>(gameObject().GetComponentInChildren<engine::MeshRenderer>(true));
  if (!body) body = engine::Ref<engine::Collider>(gameObject().GetComponent<engine::Collider>());
}

void BallManager::Start() {
  gameManager = engine::Ref<GameManager>(GameManager::Current());
  FindParts();
}

void BallManager::ShowMaterial(const std::shared_ptr<engine::Material>& m) {
  FindParts();
  // A null material keeps the current look.
  if (engine::MeshRenderer* r = ballRenderer.Get())
    if (m) r->material = m;
}

void BallManager::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }

void BallManager::Step(float dt) {
  GameManager* gm = gameManager.Get();
  if (!gm) gm = GameManager::Current();
  if (!gm || gm->gameState != GameState::InPlay) return;
  Vec3 p = transform().position();

  // Heavy gravity replaces the normal flight: the ball drops 15 units per second whatever its
  // direction, even when caught, and the early return skips the edge turns.
  if (gm->isHeavyGravity) {
    p.y -= 15 * dt;
    if (p.y < 0) {
      if (PlayerBarManager* bar = gm->playerBarManager.Get()) {
        // A ball that has dropped below 0 is lifted back to the paddle line if it is within
        // enlargeScale of the paddle or of an active phantom bar; otherwise it keeps falling.
        if (std::fabs(p.x - bar->position.x) < bar->enlargeScale) p.y = 0;
        if (PhantomBar* ph = bar->phantomBar.Get())
          if (ph->gameObject().activeInHierarchy() && std::fabs(p.x - ph->transform().position().x) < bar->enlargeScale)
            p.y = 0;
      }
    }
    transform().SetPosition(p);
    return;
  }

  // The ball turns back 0.1 beyond the field edge, and only while still moving outward.
  if (direction.x > 0 && p.x > gm->fieldMaximumX + 0.1f) direction.x = -direction.x;
  else if (direction.x < 0 && p.x < -0.1f - gm->fieldMaximumX) direction.x = -direction.x;
  // There is no matching turn at the bottom, so a missed ball leaves the field downward.
  if (direction.y > 0 && p.y > gm->fieldMaximumY + 0.1f) direction.y = -direction.y;

  // Tested after the edge turns, so a caught ball still gets its direction corrected but is not
  // moved from here.
  if (caught) return;

  if (consecutiveNonPaddleHits >= 30) {
    // Blocks raise this counter at each bounce. At 30 the heading turns by one degree, for example
    // from 90 to 91, which breaks a path that would otherwise repeat between the same blocks.
    const float a = (ObjectUtility::ToAngle(direction.xy()) + 1.0f) * engine::kDeg2Rad;
    direction = Vec3{std::cos(a), std::sin(a), 0};
    consecutiveNonPaddleHits = 0;
  }

  p += direction * (gm->GetTimeScale() * speed * speedFactor * dt);
  transform().SetPosition(p);
}

void BallManager::Update() {
  if (!isMega) return;
  megaTimer -= engine::Time::deltaTime();
  if (megaTimer <= 0) {
    ShowMaterial(normalMaterial);  // even when charged: the charge look waits for the next charge
    if (engine::ParticleEmitter* t = trail.Get()) t->Stop();
    isMega = false;
  }
}

void BallManager::SetAngle(float angleDegrees) {
  const float a = angleDegrees * engine::kDeg2Rad;
  direction = Vec3{std::cos(a), std::sin(a), 0};
}

void BallManager::Reset() {
  FindParts();
  gameObject().SetActive(false);
  // Detached before the scale is set, so that ballScale is not multiplied by a parent's scale.
  transform().SetParent(nullptr, true);
  transform().SetLocalScale(ballScale);
  transform().SetPosition(GameManager::kParking);
  direction = Vec3{0, -1, 0};
  consecutiveBlocksDestroyed = 0;
  caught = false;
  isMega = false;
  megaTimer = 0;
  ShowMaterial(normalMaterial);
  // The emitter has no way to drop live particles; they fade by themselves while the
  // ball waits hidden at the parking position.
  if (engine::ParticleEmitter* t = trail.Get()) t->Stop();
  isDead = false;
  hasCharge = false;
}

void BallManager::GiveMega() {
  isMega = true;
  ShowMaterial(megaMaterial);
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  const GameLevel* lv = gm ? gm->currentLevel.Get() : nullptr;
  // Tier 0 gives 10 seconds and tier 6 about 6.5. The time is assigned, not added, so a second
  // mega restarts the countdown.
  megaTimer = 10.0f + static_cast<float>(lv ? lv->difficultyTier : 0) * -0.583333f;
  if (engine::ParticleEmitter* t = trail.Get()) t->Play();
}

void BallManager::GiveCharge() {
  hasCharge = true;
  // The mega look takes precedence, but the charge itself is still recorded and works alongside
  // it.
  if (!isMega) ShowMaterial(chargeMaterial);
}

void BallManager::RemoveCharge() {
  hasCharge = false;
  if (!isMega) ShowMaterial(normalMaterial);
}
