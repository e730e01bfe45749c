#pragma once
// The heavy gravity the gravity well sets off: for three seconds every ball falls straight
// down and the paddle cannot be steered, and the screen shakes. One object of the play
// scene, inactive until fired; it lets go at once when the level completes.
#include "engine/Component.h"
#include "engine/Object.h"

class GameManager;
class Shaker;

class GravityField final : public engine::Component {
 public:
  float cooldown = 3;  // seconds of heavy gravity
  float timer = 0;
  engine::Ref<GameManager> gameManager;  // the current one when not set
  engine::Ref<Shaker> shaker;            // the current one when not set

  // Starts (or restarts) the three seconds.
  void Activate();
  void Update() override;

 private:
  void Release(GameManager* gm);
};
