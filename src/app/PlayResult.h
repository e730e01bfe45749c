#pragma once
// The result of one play, as the headless bot run prints it: one line with the level,
// whether it was completed, the score, the stars, the level time, the blocks collected and
// the silver coins earned in this play.
#include <string>

class GameManager;

struct PlayResult {
  std::string level;
  bool completed = false;
  int score = 0;
  int stars = 0;
  float levelTime = 0;  // seconds
  int blocks = 0;
  int coins = 0;

  static PlayResult From(GameManager& controller);
  // "level=1-1 completed=yes score=1230 stars=2 time=84.53 blocks=140 coins=6"
  std::string Line() const;
};
