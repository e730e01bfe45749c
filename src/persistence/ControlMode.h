#pragma once
// How the paddle is steered; stored as its integer value.
#include <cstdint>

enum class ControlMode : std::int32_t {
  Tilt = 0,
  Touch = 1,
};
