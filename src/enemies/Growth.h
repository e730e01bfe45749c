#pragma once
// One growth of a tumour block. It hangs beside the tumour for 10 to 20 seconds of play,
// ripening from green through olive to red, then breaks loose and drops toward the paddle,
// turning as it falls. While it hangs a ball bounces off it and pops it (a laser shot pops
// it too); once it drops it passes the balls and stuns the paddle it lands on.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {
class Collider;
class MeshRenderer;
}  // namespace engine
class GameManager;

class Growth final : public engine::Component {
 public:
  static constexpr engine::Color bornColor{0, 0.5f, 0, 1};
  static constexpr engine::Color midlifeColor{0.5f, 0.5f, 0, 1};
  static constexpr engine::Color deadColor{0.5f, 0, 0, 1};
  static constexpr int kDroppingLayer = 10;  // dropping growths touch nothing of their own kind
  static constexpr float kRipeTime = 10;     // seconds

  float speed = 3;  // fall speed, units per second
  float speedFactor = 1;
  engine::Ref<GameManager> gameManager;
  float growTimer = 0;  // seconds of ripening; the template sets the start value
  engine::Ref<engine::MeshRenderer> growthRenderer;
  bool isDropping = false;
  int score = 10;  // points for popping a hanging growth

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

  engine::Color GetGrowthColor() const;

 private:
  void Pop(bool award);
  bool popped = false;
};
