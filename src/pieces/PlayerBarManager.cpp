/*
 * Moves the paddle, steers balls off it and runs its powers. Update reads the game manager's
 * input, moves the paddle, spends a launch request, then eases colour and width. Contacts arrive
 * through OnTriggerEnter and are handled in BallContact. The Give methods and EnlargeSize each
 * switch the rival powers off, so one is held at a time; they set only flags and timers, which
 * Update then acts on.
 */
#include "pieces/PlayerBarManager.h"

#include <algorithm>
#include <cmath>

#include "engine/AudioSource.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "persistence/Profile.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "pieces/PhantomBar.h"
#include "play/GameManager.h"

using engine::Color;
using engine::Quat;
using engine::Time;
using engine::Vec3;

// Prefers the assigned manager and falls back to the current one. The result can be null, so
// callers test it.
GameManager* PlayerBarManager::Controller() const {
  if (GameManager* gm = gameManager.Get()) return gm;
  return GameManager::Current();
}

namespace {
void PlayAtCamera(GameManager* gm, const engine::AudioClipPtr& clip) {
  if (!clip) return;
  Vec3 at = gm && gm->mainCamera ? gm->mainCamera->transform().position() : Vec3{};
  engine::AudioSource::PlayClipAtPoint(clip, at);
}
}  // namespace

void PlayerBarManager::Start() {
  if (!gameManager) gameManager = engine::Ref<GameManager>(GameManager::Current());
  if (!barRenderer)
    barRenderer = engine::Ref<engine::MeshRenderer>(gameObject().GetComponentInChildren<engine::MeshRenderer>(true));
  const int a = Profile::Current().GetNumArtifactsWorn(2);
  // Two artifacts give 1.4, less a hair, so that Update does not see the paddle as wider than its
  // plain width and start shrinking it.
  enlargeScale = 0.2f * static_cast<float>(a) + 1.0f - 0.00001f;
  artifactScaleBonus = 0.2f * static_cast<float>(a);
  transform().SetLocalScale({enlargeScale, 1, 1});
  Profile::Current().ReportBarWidth(GetWidth());
}

void PlayerBarManager::Update() {
  const float dt = Time::deltaTime();
  GameManager* gm = Controller();
  engine::MeshRenderer* r = barRenderer.Get();

  deadTimer -= dt;
  // Ends the hiding begun by BallLost.
  if (r && !r->enabled() && deadTimer < 0) r->SetEnabled(true);
  if (isStunned) {
    stunCooldown -= dt;
    if (stunCooldown < 0) {
      stunCooldown = 0;
      isStunned = false;
    }
  }
  if (hasLaser) {
    // laserTimer is the wait between shots; laserTime is what remains of the power itself.
    laserTimer -= dt;
    laserTime -= dt;
    if (laserTime < 0) LoseLaser();
  }

  // Input counts only while the paddle is alive and time is running. Otherwise the launch request
  // is dropped below, so it cannot fire late.
  if (gm && deadTimer <= 0 && dt > 0) {
    InputState& in = gm->inputState;
    const float m = in.movement.x;
    launchAngle = m < 0 ? 105.0f : 75.0f;
    // Under heavy gravity or a stun the paddle shakes in place and ignores movement, but a launch
    // request still works.
    if (gm->isHeavyGravity || isStunned) {
      position.y = std::sin(200.0f * Time::timeSinceLevelLoad()) * 0.05f;
    } else {
      position.y = 0;
      // The movement is already a distance for this frame, so it is not multiplied by dt.
      position.x += m * handling;
      orientation.z = engine::Lerp(orientation.z, m * handling * 60.0f, 10.0f * dt);
      float reach = gm->fieldMaximumX - 0.1f;
      // The x scale serves as the half-width: with walls at 8 and a scale of 1.5 the centre stops
      // at 6.5. The floor of 0 keeps the clamp's bounds in order.
      if (wallInnerX > 0) reach = std::max(0.0f, std::min(reach, wallInnerX - transform().localScale().x));
      position.x = std::clamp(position.x, -reach, reach);
    }
    transform().SetLocalPosition(position);
    transform().SetLocalEulerAngles(orientation);
    if (in.launch) {
      // Cleared at once so that one tap acts in one frame only, though it may launch, release,
      // fire and place a phantom together.
      in.launch = false;
      if (gm->inPlayCount == 0) gm->LaunchBall(position + ballLaunchOffset, launchAngle, true);
      ReleaseCaughtBalls();
      if (hasLaser && laserTimer < 0) {
        FireLaser();
        laserTimer = laserCooldown;
      }
      if (hasPhantom) Phantom({in.launchPosition.x, 0});
    }
  } else if (gm) {
    gm->inputState.launch = false;
  }

  SetCurrentColor(dt);

  const float wide = artifactScaleBonus + 1.5f, plain = artifactScaleBonus + 1.0f;
  bool changed = false;
  // Width changes by one unit per second, so the 0.5 step takes half a second. The tiny overshoot
  // makes the comparison fail next frame and the animation stop.
  if (isEnlarged && enlargeScale < wide) {
    enlargeScale += dt;
    if (enlargeScale > wide) enlargeScale = wide + 0.0001f;
    changed = true;
  } else if (!isEnlarged && enlargeScale > plain) {
    enlargeScale -= dt;
    if (enlargeScale < plain) enlargeScale = plain - 0.0001f;
    changed = true;
  }
  if (changed) transform().SetLocalScale({enlargeScale, 1, 1});
}

void PlayerBarManager::OnTriggerEnter(engine::Collider& other) {
  if (BallManager* ball = other.gameObject().GetComponent<BallManager>()) BallContact(*ball);
}

// Keeps balls between 30 and 150 degrees and out of the near-vertical band: 80 becomes 75, 95
// becomes 105, and a dead-centre 90 becomes 75.
float PlayerBarManager::ClampBallAngle(float a) {
  if (a > 150) return 150;
  if (a < 30) return 30;
  if (a > 75 && a <= 90) return 75;
  if (a > 90 && a < 105) return 105;
  return a;
}

void PlayerBarManager::BallContact(BallManager& ball) {
  GameManager* gm = Controller();
  // A rising ball is not steered, scored or caught; only ApplyDivide sees it.
  if (ball.direction.y < 0) {
    const float bx = ball.transform().position().x;
    // Dividing by the scale gives the same angle at the same relative spot. At scale 1, a ball 0.5
    // right of centre leaves at 60 degrees, up and to the right.
    float a = (bx - position.x) * -60.0f / enlargeScale + 90.0f;
    a = ClampBallAngle(a);
    ball.direction = Vec3{std::cos(a * engine::kDeg2Rad), std::sin(a * engine::kDeg2Rad), 0};
    BlockManager::PlayBlockSound(hitSound, freqStep);
    AddHit();
    // Must come before the counter is reset, or the combo would be paid as zero.
    if (gm) gm->ScoreBlockCombo(ball.consecutiveBlocksDestroyed);
    ball.consecutiveBlocksDestroyed = 0;
    ball.consecutiveNonPaddleHits = 0;
    if (hasCatch) {
      // The new direction is already set, so the ball leaves at this angle once released.
      ball.caught = true;
      ball.transform().SetParent(&transform(), true);
      // Cancels the parent's stretch: on a paddle scaled 1.5, a local 0.333 still shows as 0.5.
      ball.transform().SetLocalScale({0.5f / transform().localScale().x, 0.5f, 0.5f});
      caughtBalls.push_back(engine::Ref<BallManager>(&ball));
      if (gm && GetCaughtBallCount() >= gm->inPlayCount) gm->autoLaunchTimer = 8;
    }
  }
  if (gm) gm->ApplyDivide(ball);
}

void PlayerBarManager::AddHit() {
  ++numHits;
  // Raises the difficulty on hits 4, 8, 16, 24 and so on.
  if (numHits == 4 || numHits % 8 == 0)
    if (GameManager* gm = Controller())
      if (GameLevel* lv = gm->currentLevel.Get()) lv->IncreaseDifficulty();
}

void PlayerBarManager::ReleaseCaughtBalls() {
  for (auto& ref : caughtBalls) {
    // A held ball may be gone by now; its empty reference is skipped.
    if (BallManager* b = ref.Get()) {
      b->caught = false;
      b->transform().SetParent(nullptr, true);
      b->transform().SetLocalScale(ballScale);
    }
  }
  caughtBalls.clear();
  if (GameManager* gm = Controller()) gm->autoLaunchTimer = 0;
}

void PlayerBarManager::Stun(float seconds) {
  isStunned = true;
  // A new stun replaces the time left instead of adding to it.
  stunCooldown = seconds;
  PlayAtCamera(Controller(), stunSound);
}

void PlayerBarManager::RemoveStun() {
  isStunned = false;
  stunCooldown = 0;
}

void PlayerBarManager::EnlargeSize() {
  // Set before the report below, because GetWidth reads this flag rather than the animated scale.
  isEnlarged = true;
  hasCatch = false;
  ReleaseCaughtBalls();
  LoseLaser();
  LosePhantom();
  Profile::Current().ReportBarWidth(GetWidth());
  if (GameManager* gm = Controller()) gm->SetStatusMessage("Width +50%");
}

void PlayerBarManager::GiveCatch() {
  // Balls already held stay held, unlike with the other powers.
  hasCatch = true;
  isEnlarged = false;
  LosePhantom();
  LoseLaser();
  if (GameManager* gm = Controller()) gm->SetStatusMessage("Tap Screen to Release Caught Balls");
}

void PlayerBarManager::GivePhantom() {
  hasPhantom = true;
  isEnlarged = false;
  hasCatch = false;
  ReleaseCaughtBalls();
  LoseLaser();
  if (GameManager* gm = Controller()) gm->SetStatusMessage("Tap Screen to Create Phantom");
}

void PlayerBarManager::GiveLaser() {
  // Picking it up again restarts the full 10 seconds.
  laserTime = 10;
  hasLaser = true;
  isEnlarged = false;
  hasCatch = false;
  LosePhantom();
  ReleaseCaughtBalls();
  if (GameManager* gm = Controller()) gm->SetStatusMessage("Tap Screen to Fire Lasers");
}

void PlayerBarManager::LoseLaser() {
  // Runs on every call, whether or not a laser was held, and before the laser state is cleared.
  if (GameManager* gm = Controller()) gm->ScoreLaserBonus();
  hasLaser = false;
  laserTimer = 0;
  laserTime = 0;
}

void PlayerBarManager::LosePhantom() {
  hasPhantom = false;
  // Also removes a phantom that is still on the field.
  if (PhantomBar* p = phantomBar.Get()) p->Deactivate();
}

void PlayerBarManager::ClearCatch() {
  hasCatch = false;
  ReleaseCaughtBalls();
}

void PlayerBarManager::FireLaser() {
  if (laserPrefab.IsValid())
    gameObject().scene().Instantiate(laserPrefab, position + ballLaunchOffset, Quat::Identity());
  PlayAtCamera(Controller(), laserSound);
}

void PlayerBarManager::Phantom(engine::Vec2 destination) {
  if (PhantomBar* p = phantomBar.Get()) {
    p->transform().SetPosition({destination.x, destination.y, 0});
    p->Activate();
  }
  PlayAtCamera(Controller(), flashSound);
}

void PlayerBarManager::BallLost() {
  isEnlarged = false;
  LoseLaser();
  LosePhantom();
  hasCatch = false;
  stunCooldown = 0;
  isStunned = false;
  engine::Scene& s = gameObject().scene();
  if (explosionPrefab.IsValid()) s.Destroy(s.Instantiate(explosionPrefab, transform().position(), Quat::Identity()), 3);
  // For two seconds Update ignores input and the bar stays hidden; the explosion outlasts that by
  // a second.
  deadTimer = 2;
  if (engine::MeshRenderer* r = barRenderer.Get()) r->SetEnabled(false);
}

void PlayerBarManager::PowerupEffect(int kind) {
  // The negative test comes first, since a cast to size_t would turn -1 into a huge index.
  if (kind < 0 || static_cast<size_t>(kind) >= powerupEffects.size()) return;
  engine::Scene& s = gameObject().scene();
  s.Destroy(s.Instantiate(powerupEffects[static_cast<size_t>(kind)], transform().position(), Quat::Identity()), 2);
}

void PlayerBarManager::ApplyColorBurst(Color color) {
  splashColor = color;
  splashColorTime = 0.75f;
}

Color PlayerBarManager::GetPaddleColor() const {
  if (hasLaser) return laserColor;
  if (isEnlarged) return enlargeColor;
  if (hasCatch) return catchColor;
  if (hasPhantom) return phantomColor;
  return Color::White();
}

void PlayerBarManager::SetCurrentColor(float dt) {
  // A colour burst overrides the power's colour until its time runs out; the paddle then eases
  // back.
  const Color target = splashColorTime > 0 ? splashColor : GetPaddleColor();
  currentColor = Color::Lerp(currentColor, target, std::clamp(5.0f * dt, 0.0f, 1.0f));
  // The colour goes on this paddle's renderer alone (an override), so the shared paddle
  // material stays as made.
  if (engine::MeshRenderer* r = barRenderer.Get()) {
    // The override is tested for presence before it is read, and is set only when the colour
    // differs.
    if (!r->colorOverride() || !(*r->colorOverride() == currentColor)) r->SetColorOverride(currentColor);
  }
  splashColorTime -= dt;
}
