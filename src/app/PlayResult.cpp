/*
 * Copies a play's figures out of the GameManager at the moment of the call, so the result stays as
 * it was when the game moves on, and formats them as one line.
 */
#include "app/PlayResult.h"

#include <cstdio>

#include "play/GameManager.h"

PlayResult PlayResult::From(GameManager& gm) {
  PlayResult r;
  r.level = gm.LevelName();
  r.completed = gm.gameState == GameState::Completed;
  r.score = gm.score;
  r.stars = gm.GetNumStars();
  r.levelTime = gm.levelTime;
  r.blocks = gm.collectedBlockCount;
  r.coins = gm.GetNumSilverCoins();
  return r;
}

std::string PlayResult::Line() const {
  char time[32];
  // Fixes two decimals, so 84.533 prints as 84.53; std::to_string would give six.
  std::snprintf(time, sizeof time, "%.2f", static_cast<double>(levelTime));
  return "level=" + level + " completed=" + (completed ? "yes" : "no") + " score=" + std::to_string(score) +
         " stars=" + std::to_string(stars) + " time=" + time + " blocks=" + std::to_string(blocks) +
         " coins=" + std::to_string(coins);
}
