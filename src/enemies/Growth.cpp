/*
 * Drives a growth through one timer: Update ripens and tints it, then once it passes kRipeTime
 * detaches it and lets it fall. Contacts depend on that stage: a hanging growth reacts to balls, a
 * falling one to the paddle. Both end in Pop, which runs once and removes the whole object. Timer
 * and fall stand still outside play, while the removal check runs in every state.
 */
#include "enemies/Growth.h"

#include "enemies/EnemyMath.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "pieces/BallManager.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"

using engine::Color;

void Growth::Start() {
  if (!growthRenderer) growthRenderer = gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
  if (engine::MeshRenderer* r = growthRenderer.Get()) r->SetColorOverride(GetGrowthColor());
  gameManager = GameManager::Current();
  // Difficulty 2 gives 1.3, so the default speed of 3 falls at 3.9 units per second.
  if (GameManager* gm = gameManager.Get()) speedFactor = 1 + 0.15f * static_cast<float>(gm->baseDifficultyLevel);
  // Pushes the start back by up to 10 s: a timer of 0 and a draw of 6 start at -6, and ripening
  // takes 16 s.
  growTimer -= engine::Random::Range(0.0f, 10.0f);
}

Color Growth::GetGrowthColor() const {
  const float g = growTimer;
  if (g <= 0) return bornColor;
  if (g < 5) return Color::Lerp(bornColor, midlifeColor, g * 0.2f);
  return Color::Lerp(midlifeColor, deadColor, engine::Clamp01((g - 5) * 0.2f));
}

void Growth::Update() {
  const float dt = engine::Time::deltaTime();
  GameManager* gm = gameManager.Get();
  if (gm && gm->gameState == GameState::InPlay) {
    growTimer += dt;
    if (growTimer <= kRipeTime) {
      if (engine::MeshRenderer* r = growthRenderer.Get()) r->SetColorOverride(GetGrowthColor());
    } else {
      if (!isDropping) {
        isDropping = true;
        // Unhooks the template root from its holder, so the fall no longer follows it; the root
        // stays this piece's parent and is still what gets destroyed.
        if (engine::Transform* root = transform().parent()) root->SetParent(nullptr);
        gameObject().layer = kDroppingLayer;
        // It moves from now on: the physics must look for it every step.
        if (engine::Collider* c = gameObject().GetComponent<engine::Collider>()) c->movable = true;
      }
      transform().Translate({0, -speed * speedFactor * dt, 0});
      transform().SetLocalRotation(transform().localRotation() *
                                   engine::Quat::AngleAxis(speedFactor * 360.0f * dt * 0.5f, {0, 1, 0}));
    }
  }
  if (transform().position().y < -3 || (gm && gm->gameState == GameState::Completed))
    gameObject().scene().Destroy(enemies::ParentOrSelf(gameObject()));
}

void Growth::OnTriggerEnter(engine::Collider& other) {
  if (popped) return;
  engine::GameObject& o = other.gameObject();
  if (isDropping) {
    PlayerBarManager* paddle = o.GetComponent<PlayerBarManager>();
    GameManager* gm = gameManager.Get();
    if (paddle && gm && gm->gameState == GameState::InPlay) {
      paddle->Stun(1.0f);
      Pop(false);
    }
    return;
  }
  if (BallManager* ball = o.GetComponent<BallManager>()) {
    const engine::Vec3 d = o.transform().position() - transform().position();
    // A mega ball keeps its course and pops the growth anyway.
    if (!ball->isMega) ball->direction = enemies::ReflectOff(ball->direction, d.x, d.y);
    Pop(true);
  }
}

void Growth::Pop(bool award) {
  if (popped) return;
  popped = true;
  if (GameManager* gm = gameManager.Get(); gm && award) gm->AwardPoints(score);
  gameObject().scene().Destroy(enemies::ParentOrSelf(gameObject()));
}
