#pragma once
// A ball knocker: a bumper that bounces every ball touching it away from its centre, on
// the axis along which the ball meets it. A ball already moving away is left alone.
#include "engine/Component.h"

namespace engine {
class Collider;
}
class BallManager;

class BallKnocker final : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider& other) override;
  void Reflect(BallManager& ball);
};
