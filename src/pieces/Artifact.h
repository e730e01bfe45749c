#pragma once
// A worn item's model on the paddle: it sways slowly, ±3° about the vertical axis, from
// a random point of its swing, keeping the tilt its slot gave it.
#include "engine/Component.h"

class Artifact final : public engine::Component {
 public:
  float speed = 1;            // radians of swing phase per second
  float t = 0;                // seconds
  float initialRotation = 0;  // degrees about z, from the slot

  void Start() override;
  void Update() override;
};
