#pragma once
// The built-in player bot (--autoplay, tests, benchmarks). Every frame, after the
// controller has gathered the player's input, it predicts where the most urgent ball will
// cross the paddle line (following the ball's path with its turns off the walls and the
// ceiling), steers the paddle there at full tilt speed with an offset that sends the ball
// toward a block it can reach, goes for falling stars, capsules and bonus items when there
// is time, and asks for a launch whenever no ball is in play. With the paddle's powers it
// lets caught balls go, fires the laser under blocks and puts the phantom paddle where a
// ball it cannot reach will land.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class BallManager;
class GameManager;
class PlayerBarManager;

class AutoPlayer final : public engine::Component {
 public:
  engine::Ref<GameManager> gameManager;
  float maxSpeed = 30;         // paddle units per second (full tilt at sensitivity 1)
  float launchDelay = 0.4f;    // seconds the bot waits before launching
  float aimFraction = 0.75f;   // how far off centre it may hit, of the paddle half-width

  void Start() override;
  void Update() override;

  // Where a ball at `position` moving along `direction` crosses the height `lineY`,
  // reflected by the side limits at ±maxX and the ceiling at maxY. `time` (optional)
  // gets the path length to that point.
  static engine::Vec2 PredictCrossing(engine::Vec2 position, engine::Vec2 direction, float lineY, float maxX,
                                      float maxY, float* pathLength = nullptr);

 private:
  // [boss fights] (AutoPlayerBosses.cpp)
  // On a boss level: the paddle offset that sends the ball at a boss part it can reach
  // (armour or brain), turning with every hit; false when none can be reached.
  bool AimAtBoss(const GameManager& gm, engine::Vec2 landing, float half, float& offset) const;
  // Moves the paddle's target out of the way of a shot that would reach it before the
  // ball does (fireballs, death rays, stunning and shoving shots).
  float DodgeShots(const GameManager& gm, const PlayerBarManager& bar, float target, float ballTime) const;

  // Where to go for a falling capsule or bonus item that the paddle can be under in time
  // and still be back under the ball; false when none is worth it.
  bool ChasePickup(const GameManager& gm, const PlayerBarManager& bar, const BallManager* urgent,
                   engine::Vec2 landing, float ballTime, float& targetX) const;
  // The paddle's powers: let caught balls go, fire the laser, place the phantom paddle.
  void UsePowers(GameManager& gm, const PlayerBarManager& bar, const BallManager* urgent, engine::Vec2 landing,
                 float ballTime, float dt);
  // A laser shot from here would hit a block.
  bool LaserHasTarget(const GameManager& gm, const PlayerBarManager& bar) const;

  float launchWait_ = 0;
  float caughtWait_ = 0;
  int hitParity_ = 0;
  bool nearPaddle_ = false;
  int lastRemain_ = -1;
  engine::Ref<BallManager> aimedBall_;
  int aimAge_ = 0;
  float aimOffset_ = 0;
  int starsSeen_ = 0;
  float starWatch_ = 0;  // seconds left to look out for a falling star
  float stallTime_ = 0;  // seconds in play since a block last went
};
