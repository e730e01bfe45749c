#pragma once
// One beam of a laser shot. The paddle's laser power fires a shot (an object holding one
// or more beams as children) that climbs up the field. The first block a beam reaches
// spends the whole shot, so one shot hits at most one block; a shot that misses leaves
// the field above the ceiling. Aliens and bosses tell a laser by this component.
#include "engine/Component.h"

class LaserManager final : public engine::Component {
 public:
  static constexpr float kTopY = 15;  // a shot above this height is gone
  // How far past the field's edge the walls' and the ceiling's inner faces lie.
  static constexpr float kWallGap = 0.35f;

  float speed = 5;      // world units per second, upward
  bool isDead = false;  // the shot has hit something and must not hit again

  void Update() override;
  // Spends the shot this beam belongs to: every beam of it is dead and the shot goes at
  // the end of the frame. False when it was already spent.
  bool Spend();
  // The shot: the beam's parent, or the beam itself when it stands alone.
  engine::GameObject& Shot() const;
};
