#pragma once
// The player's settings: sound, tilt sensitivity and how the paddle is steered.
#include "persistence/ControlMode.h"

class UISettings {
 public:
  bool isMuted = false;
  float tiltSensitivity = 1.0f;  // multiplier on tilt steering, valid 0.25 to 4.0
  ControlMode controlMode = ControlMode::Tilt;

  bool operator==(const UISettings&) const = default;
};
