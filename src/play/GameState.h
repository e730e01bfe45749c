#pragma once
// The states of one play of a level; most play components act only in InPlay.
#include <cstdint>

enum class GameState : std::int32_t {
  Intro = 0,     // the level's intro countdown runs; balls cannot be launched
  PreStart = 1,  // intro over, waiting for the first launch
  InPlay = 2,    // at least one launch happened; play runs
  Completed = 3, // the level is finished; the level-complete screen takes over
};
