#pragma once
// What makes a block fly, spiral, rise or grow into place while the level's intro runs.
// The level picks one of the five kinds for the whole rack; each effect sits on a block
// body, moves it relative to its pivot (or scales the pivot), and after 3 seconds of
// scaled time leaves the block exactly in place and removes itself.
#include "engine/Component.h"
#include "engine/Math.h"
#include "levels/GameLevel.h"

class RackEntryEffect : public engine::Component {
 public:
  static constexpr int kCount = 5;  // CircleIn, CoalesceZoomIn, FromBelow, ReverseScatter, ScaleIn
  // Adds the effect of that kind to a block body (0..4); null for any other index.
  static GenerateEffectAdder Adder(int index);

  float ttl = 3.0f;  // seconds left

 protected:
  engine::Transform* Pivot() const;
  // Counts the lifetime down; at the end puts the body in place and removes the effect.
  // True while the effect still runs.
  bool Tick(float dt);
  // Moves the body's local position exponentially toward 0, at rate 3 per second.
  void Approach(float dt);
  static engine::Vec3 RotateZ(engine::Vec3 v, float degrees);
};
