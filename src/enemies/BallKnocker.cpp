/*
 * Turns a ball away by flipping one component of its direction, chosen from where the ball lies
 * relative to the bumper; its position stays untouched.
 */
#include "enemies/BallKnocker.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Physics.h"
#include "pieces/BallManager.h"

namespace {
// Zero counts as positive: a ball dead level with the centre goes right (or up).
int SignOf(float v) { return v >= 0 ? 1 : -1; }
}  // namespace

void BallKnocker::OnTriggerEnter(engine::Collider& other) {
  if (BallManager* ball = other.gameObject().GetComponent<BallManager>()) Reflect(*ball);
}

void BallKnocker::Reflect(BallManager& ball) {
  const engine::Vec3 at = ball.transform().position();
  const engine::Vec3 centre = transform().position();
  const float dx = at.x - centre.x;
  const float dy = at.y - centre.y;
  if (std::fabs(dx) >= std::fabs(dy)) {
    // A ball at dx 0.5 moving with x -0.6 turns to 0.6; on a second contact the signs differ, so
    // it is not flipped back.
    if (SignOf(-ball.direction.x) == SignOf(dx)) ball.direction.x = -ball.direction.x;
  } else {
    if (SignOf(-ball.direction.y) == SignOf(dy)) ball.direction.y = -ball.direction.y;
  }
}
