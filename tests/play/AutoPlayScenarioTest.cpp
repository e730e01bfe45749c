// The bot plays "1-1" headless from a fixed seed to completion, twice, with the same
// result; and its path prediction follows the walls and the ceiling.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "play/AutoPlayer.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"
#include "support/ProgramRun.h"

using engine::Vec2;
using testing_support::PlayHarness;

namespace {
struct Result {
  bool completed;
  int score, stars, blocks, coins;
  float levelTime;
};

Result PlayOneOne() {
  PlayHarness::Options o;
  o.levelName = "1-1";
  o.autoplay = true;
  o.seed = 7;
  PlayHarness h(o);
  GameManager& gm = h.controller();
  h.RunUntil([&] { return gm.gameState == GameState::Completed; }, 10 * 60 * 120);
  return {gm.gameState == GameState::Completed, gm.score, gm.GetNumStars(), gm.collectedBlockCount,
          gm.GetNumSilverCoins(), gm.levelTime};
}
}  // namespace

TEST(AutoPlayScenarioTest, TheBotClearsOneOneTheSameWayTwiceInOneProcess) {
  const Result r = PlayOneOne();
  ASSERT_TRUE(r.completed);
  EXPECT_GT(r.score, 0);
  EXPECT_GT(r.blocks, 0);
  EXPECT_GE(r.coins, 2);  // at least finishing and one star
  EXPECT_GE(r.stars, 1);
  // The second play reuses the first one's object slots in another order; contacts still
  // come in creation order, so it plays out exactly the same.
  const Result again = PlayOneOne();
  EXPECT_EQ(again.score, r.score);
  EXPECT_EQ(again.blocks, r.blocks);
  EXPECT_EQ(again.coins, r.coins);
  EXPECT_EQ(again.levelTime, r.levelTime);
}

namespace {
using testing_support::RunProgram;
}  // namespace

// Two runs of the program from the same seed print the same result line.
TEST(AutoPlayScenarioTest, TwoHeadlessRunsPrintTheSameResultLine) {
  testing_support::TempDataFolder a, b;
  const auto runA = RunProgram("--headless --seed 7 --level 1-1 --autoplay --data-dir " + a.path());
  const auto runB = RunProgram("--headless --seed 7 --level 1-1 --autoplay --data-dir " + b.path());
  const std::string& lineA = runA.out;
  const std::string& lineB = runB.out;
  EXPECT_EQ(runA.status, 0);
  EXPECT_EQ(lineA.rfind("level=1-1 completed=yes score=", 0), 0u) << lineA;
  EXPECT_EQ(lineA, lineB);
  EXPECT_EQ(std::count(lineA.begin(), lineA.end(), '\n'), 1);
}

TEST(AutoPlayScenarioTest, AnUnreadableLayoutFileIsAClearErrorWithStatusTwo) {
  EXPECT_EQ(RunProgram("--headless --autoplay --layout /nonexistent/rack.txt").status, 2);
}

TEST(AutoPlayScenarioTest, PredictionFoldsTheBallBetweenTheWalls) {
  // Straight down: lands below.
  EXPECT_NEAR(AutoPlayer::PredictCrossing({2, 5}, {0, -1}, 0, 7.1f, 13.6f).x, 2, 1e-4f);
  // 45 degrees down to the right from x = 6: reaches the wall at 7.1 and comes back.
  const float d = 0.70710678f;
  EXPECT_NEAR(AutoPlayer::PredictCrossing({6, 3}, {d, -d}, 0, 7.1f, 13.6f).x, 7.1f - (3 - 1.1f), 1e-3f);
  // Up first: to the ceiling, then down the mirrored way.
  float length = 0;
  const Vec2 up = AutoPlayer::PredictCrossing({0, 12.6f}, {0, 1}, 0, 7.1f, 13.6f, &length);
  EXPECT_NEAR(up.x, 0, 1e-4f);
  EXPECT_NEAR(length, 1 + 13.6f, 1e-3f);
}

TEST(AutoPlayScenarioTest, ALayoutFileIsPlayedAsItsBytesSay) {
  testing_support::TempDataFolder folder;
  const std::string crlf = folder.File("rack.txt"), lf = folder.File("rack-lf.txt");
  auto write = [](const std::string& path, const std::string& text) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  };
  write(crlf, "\r\n\r\n    VIBA\r\n    GYOR\r\n");
  // With bare line feeds the text is one line: the "#" that starts it makes it all a command.
  write(lf, "#seed x 0\n    VIBA\n");
  const auto played = RunProgram("--headless --autoplay --layout " + crlf + " --data-dir " + folder.path());
  EXPECT_EQ(played.status, 0);
  EXPECT_EQ(played.out.rfind("level=Layout completed=yes", 0), 0u) << played.out;
  const auto empty = RunProgram("--headless --autoplay --layout " + lf + " --data-dir " + folder.path());
  EXPECT_EQ(empty.status, 0);  // no rack: cleared at once
  EXPECT_NE(empty.out.find("completed=yes score=0"), std::string::npos) << empty.out;
}
