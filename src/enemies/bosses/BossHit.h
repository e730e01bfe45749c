#pragma once
// The mark of one hit on a boss: the effect left by a broken boss part carries it, and when
// it first appears it shakes the screen and counts the hit.
#include "engine/Component.h"

class BossHit final : public engine::Component {
 public:
  void Start() override;
};
