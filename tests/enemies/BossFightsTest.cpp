// Every boss level played by the bot in the real play scene from a fixed seed: each places
// its own boss, the bot wears it down within a fair play time, the boss bar empties and only
// the last boss leads on to the ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"
#include "support/ProgramRun.h"

using testing_support::PlayHarness;

namespace {
struct BossLevel {
  const char* level;
  const char* boss;
};
const BossLevel kBossLevels[] = {
    {"1-5", "MercuryBoss"}, {"2-6", "VenusBoss"},    {"3-7", "EarthBoss"},    {"4-8", "MarsBoss"},
    {"5-9", "BeltBoss"},    {"6-9", "JupiterBoss"},  {"7-9", "HalleyBoss"},   {"8-9", "SaturnBoss"},
    {"9-9", "CharikloBoss"}, {"10-9", "UranusBoss"}, {"11-9", "OrcusBoss"},   {"12-9", "NeptuneBoss"},
    {"13-10", "KuiperBoss"},
};
void PrintTo(const BossLevel& b, std::ostream* os) { *os << b.level; }
constexpr float kFairPlaySeconds = 300;
}  // namespace

class BossFights : public testing::TestWithParam<BossLevel> {};

TEST_P(BossFights, TheBotBeatsTheBossWithinFiveMinutesOfPlay) {
  const BossLevel& c = GetParam();
  PlayHarness::Options o;
  o.levelName = c.level;
  o.autoplay = true;
  o.seed = 7;
  PlayHarness h(o);
  h.Step();
  GameManager& gm = h.controller();
  GameLevel* lv = gm.currentLevel.Get();
  ASSERT_NE(lv, nullptr);
  ASSERT_TRUE(lv->isBossLevel);
  ASSERT_NE(h.scene().Find(c.boss), nullptr) << "the level places its own boss";
  const int total = lv->totalBossHitCount;
  ASSERT_GT(total, 0);
  EXPECT_EQ(lv->remainBossHitCount, total);

  const bool done = h.RunUntil([&] { return gm.gameState == GameState::Completed; },
                               static_cast<int>(kFairPlaySeconds / PlayHarness::kFrameStep));
  ASSERT_TRUE(done) << c.level << ": " << lv->remainBossHitCount << " of " << total << " boss hits left after "
                    << gm.levelTime << " s";
  EXPECT_LE(gm.levelTime, kFairPlaySeconds);
  EXPECT_LE(lv->remainBossHitCount, 0);
  EXPECT_FLOAT_EQ(std::max(0.0f, lv->GetBossHealthPercent()), 0.0f);
  // Only the last boss of the journey leads to the ending.
  EXPECT_EQ(gm.ShouldShowEnding(), std::string(c.level) == "13-10");
}

INSTANTIATE_TEST_SUITE_P(EveryBody, BossFights, testing::ValuesIn(kBossLevels),
                         [](const testing::TestParamInfo<BossLevel>& p) { return std::string(p.param.boss); });

namespace {
// The result line, or "(failed)" after it when the program did not end well.
std::string RunProgram(const std::string& args) {
  const auto r = testing_support::RunProgram(args);
  return r.status == 0 ? r.out : r.out + "(failed)";
}
}  // namespace

// The program's own headless bot run of a boss level: completed, and the same line twice.
TEST(BossFightsProgram, AHeadlessBossRunCompletesAndPrintsTheSameLineTwice) {
  testing_support::TempDataFolder a, b;
  const std::string line = RunProgram("--headless --seed 7 --level 6-9 --autoplay --data-dir " + a.path());
  EXPECT_EQ(line.rfind("level=6-9 completed=yes score=", 0), 0u) << line;
  EXPECT_EQ(RunProgram("--headless --seed 7 --level 6-9 --autoplay --data-dir " + b.path()), line);
}
