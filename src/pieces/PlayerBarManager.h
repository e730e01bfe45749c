#pragma once
// The paddle. Every frame it moves along y = 0 by the player's input, turns the launch
// request into a ball launch (or a release of caught balls, a laser shot, a phantom
// paddle), keeps its width animation and colour and counts its timers. A ball that meets
// it while moving down leaves at an angle set by where it hit; the hit plays a note,
// counts toward the dynamic difficulty and pays the ball's block combo.
#include <memory>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"

namespace engine {
class MeshRenderer;
class Collider;
}  // namespace engine
class BallManager;
class GameManager;
class PhantomBar;

class PlayerBarManager final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;
  engine::Ref<PhantomBar> phantomBar;
  engine::AudioClipPtr hitSound, laserSound, flashSound;
  int freqStep = 0;
  engine::Vec3 position;
  engine::Vec3 orientation;  // Euler degrees; only z (the tilt) changes
  float handling = 1;
  bool hasCatch = false;
  int numHits = 0;
  float enlargeScale = 1;  // the paddle's x scale, taken as its half-width in world units
  // The inner faces of the side walls, |x| in world units (0: no walls): the paddle's end
  // stops there instead of sinking into a wall.
  float wallInnerX = 0;
  float artifactScaleBonus = 0;
  bool isEnlarged = false;
  bool hasLaser = false;
  engine::Template laserPrefab;
  float laserCooldown = 0.5f;
  float laserTimer = 0;
  float laserTime = 0;
  engine::Color currentColor = engine::Color::White();
  engine::Color splashColor;
  float splashColorTime = 0;
  engine::Template explosionPrefab;
  std::vector<engine::Template> powerupEffects;
  float deadTimer = 0;
  bool hasPhantom = false;
  bool isStunned = false;
  float stunCooldown = 0;
  engine::AudioClipPtr stunSound;
  float launchAngle = 0;
  std::vector<engine::Ref<BallManager>> caughtBalls;
  engine::Ref<engine::MeshRenderer> barRenderer;

  static constexpr engine::Vec3 ballLaunchOffset{0, 0.5f, 0};
  static constexpr engine::Vec3 ballScale{0.5f, 0.5f, 0.5f};
  static constexpr engine::Color laserColor{1, 0.25f, 0.25f, 1};
  static constexpr engine::Color enlargeColor{0.25f, 0.33f, 1, 1};
  static constexpr engine::Color catchColor{0.25f, 1, 0.25f, 1};
  static constexpr engine::Color phantomColor{1, 1, 0.25f, 1};

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  int GetCaughtBallCount() const { return static_cast<int>(caughtBalls.size()); }
  float GetWidth() const { return artifactScaleBonus + (isEnlarged ? 1.5f : 1.0f); }
  void Stun(float seconds);
  void RemoveStun();
  void EnlargeSize();
  void GiveCatch();
  void GiveLaser();
  void GivePhantom();
  void LoseLaser();
  void LosePhantom();
  void ClearCatch();
  void ReleaseCaughtBalls();
  void FireLaser();
  void Phantom(engine::Vec2 destination);
  void BallLost();
  void PowerupEffect(int kind);
  void AddHit();
  void ApplyColorBurst(engine::Color color);
  void SetCurrentColor(float dt);
  engine::Color GetPaddleColor() const;
  static float ClampBallAngle(float angle);
  // The reaction to a ball's contact (OnTriggerEnter calls it).
  void BallContact(BallManager& ball);

 private:
  GameManager* Controller() const;
};
