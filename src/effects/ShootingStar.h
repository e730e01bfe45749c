#pragma once
// A shooting star: a decoration that starts above the top of the view at a random place,
// streaks down toward a random point of the horizon line at 50 units a second with its
// star picture spinning and its trail streaming behind it. The screen that makes it
// removes it.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

class ShootingStar : public engine::Component {
 public:
  engine::Ref<engine::GameObject> quad;   // the star picture (child)
  engine::Ref<engine::GameObject> parts;  // the trail (child)
  float quadRotation = 0;                 // degrees
  engine::Vec3 direction;
  float speed = 50;  // units per second; a template value replaces it

  void Awake() override;
  void Update() override;
};
