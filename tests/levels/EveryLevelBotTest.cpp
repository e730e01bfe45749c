// The bot plays every level of the shipped catalogue with a fixed seed and must clear
// each one. Every play prints one line of the level report: the rack's blocks, the special
// pieces the layout uses, the bot's play time, the balls it used and its stars
// (`test_levels --gtest_filter='EveryLevel*'` prints the whole report in catalogue order).
// A level the bot cannot clear names the blocks still standing, so a trapped block is
// found at once.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "levels/LevelLibrary.h"
#include "persistence/LevelCatalogue.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

namespace {

// Five minutes of play is plenty for the longest rack; a bot run stuck on a trapped block
// stops there instead of running on.
constexpr int kFrameLimit = 6 * 60 * 120;

std::vector<std::string> CatalogueNames() {
  std::vector<std::string> names;
  if (const LevelCatalogue* c = LevelCatalogue::Shared())
    for (const auto& l : c->levels) names.push_back(l.name);
  return names;
}

// The special pieces a layout uses, by what the player meets: kinds of block, motion,
// objects placed by the layout and named capsules.
std::string SpecialKinds(const std::string& layout) {
  std::set<std::string> kinds;
  const std::pair<char, const char*> tokens[] = {{'1', "silver"}, {'2', "silver"}, {'3', "silver"}, {'4', "silver"},
                                                 {'5', "silver"}, {'6', "silver"}, {'D', "ghost"},  {'0', "gold"},
                                                 {'*', "bomb"},   {'@', "charged"}, {'S', "shield"}};
  for (const std::string& line : GameLevel::SplitLines(layout)) {
    if (line.empty() || line[0] != '#') {
      for (const auto& [token, name] : tokens)
        if (line.find(token) != std::string::npos) kinds.insert(name);
      continue;
    }
    const auto args = GameLevel::SplitArguments(line);
    if (args[0] == "#move" || args[0] == "#massmove") kinds.insert("moving");
    if (args[0] == "#object" && args.size() > 1) kinds.insert(args[1]);
    if (args[0] == "#boss" && args.size() > 1) kinds.insert(args[1]);
    if (args[0] == "#powerup" && args.size() > 3) kinds.insert(args[3]);
  }
  std::string out;
  for (const auto& k : kinds) out += (out.empty() ? "" : ",") + k;
  return out.empty() ? "-" : out;
}

class EveryLevel : public testing::TestWithParam<std::string> {};

TEST_P(EveryLevel, TheBotClearsIt) {
  const std::string& name = GetParam();
  testing_support::PlayHarness::Options o;
  o.levelName = name;
  o.autoplay = true;
  o.seed = 1;
  testing_support::PlayHarness h(o);
  GameManager& gm = h.controller();
  const bool cleared = h.RunUntil([&] { return gm.gameState == GameState::Completed; }, kFrameLimit);

  GameLevel* level = gm.currentLevel.Get();
  ASSERT_NE(level, nullptr);
  const std::string layout = level->levelLayout.value_or("");
  char line[256];
  std::snprintf(line, sizeof line, "%-6s tier %2d  blocks %3d  time %6.1f s  balls %2d  stars %d  %s", name.c_str(),
                level->difficultyTier, level->totalBlocksCount, static_cast<double>(gm.levelTime), gm.usedBallCount,
                gm.GetNumStars(), SpecialKinds(layout).c_str());
  std::printf("level report: %s\n", line);
  RecordProperty("report", line);

  std::string standing;
  if (!cleared)
    for (BlockManager* b : h.scene().FindObjectsOfType<BlockManager>())
      if (!b->isImpervious) {
        const engine::Vec3 p = b->gameObject().transform().position();
        const engine::Transform* pivot = b->gameObject().transform().parent();
        standing += " " + (pivot ? pivot->gameObject().name : b->gameObject().name) + "@(" +
                    std::to_string(p.x) + "," + std::to_string(p.y) + ")";
      }
  EXPECT_TRUE(cleared) << name << " is not cleared after " << gm.levelTime << " s; still standing:" << standing;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryLevel, testing::ValuesIn(CatalogueNames()),
                         [](const testing::TestParamInfo<std::string>& param) {
                           std::string n = "Level_" + param.param;
                           for (char& c : n)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return n;
                         });

}  // namespace
