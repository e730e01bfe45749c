// The bot as a player from the title: through the map into a level, cleared, tallied, saved,
// and shown beaten when the map comes back.
#include "app/CampaignBot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "content/scenes/PlayfieldScene.h"
#include "engine/Scene.h"
#include "persistence/LevelStatus.h"
#include "persistence/Profile.h"
#include "screens/ProgressionGUI.h"
#include "support/ProgramRun.h"
#include "support/ScreenHarness.h"

using testing_support::ScreenHarness;

namespace {

constexpr int64_t kLevelFrames = 20 * 60 * 120;

using testing_support::ReadAll;

TEST(CampaignBot, FromTheTitleTheBotClearsALevelThatTheMapAndTheSavedFileShowBeaten) {
  ScreenHarness h("Title");
  content::PlayfieldSettings().autoplay = true;
  CampaignBot bot(1, kLevelFrames);
  std::vector<PlayResult> results;
  bot.onResult = [&](const PlayResult& r) { results.push_back(r); };
  std::vector<std::string> screens;
  ASSERT_TRUE(h.RunUntil(
      [&] {
        if (screens.empty() || screens.back() != ScreenHarness::Active()) screens.push_back(ScreenHarness::Active());
        bot.Step(h.scene());
        return bot.done();
      },
      kLevelFrames + 10000));
  ASSERT_TRUE(bot.succeeded()) << bot.problem();
  EXPECT_EQ(screens, (std::vector<std::string>{"Title", "Progression", "Playfield", "Progression"}));
  ASSERT_EQ(results.size(), 1u);
  const PlayResult& play = results[0];
  EXPECT_EQ(play.level, "1-1");
  EXPECT_TRUE(play.completed);
  EXPECT_GT(play.blocks, 0);  // told as the play ended, before the tally moved them

  // The map back after the tally shows the level beaten with the stars of its score.
  h.Step(2);
  auto* map = h.scene().FindObjectOfType<ProgressionGUI>();
  ASSERT_NE(map, nullptr);
  ASSERT_FALSE(map->levelStatuses.empty());
  ASSERT_TRUE(map->levelStatuses[0]);
  EXPECT_TRUE(map->levelStatuses[0]->IsBeaten());
  EXPECT_EQ(map->levelStatuses[0]->highScore, play.score);
  EXPECT_EQ(map->levelStatusDisplays[0].numStars, play.stars);

  // And the file on disk holds it, reported once: one level's blocks are all there ever were.
  const auto saved = nlohmann::json::parse(ReadAll(h.dataFolder().File("saved.json")));
  const auto& levels = saved.at("levelStatusList");
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels[0].at("levelName"), "1-1");
  EXPECT_EQ(levels[0].at("highScore"), play.score);
  EXPECT_EQ(levels[0].at("silverCoins").get<int>() & 1, 1);
  EXPECT_EQ(saved.at("lifetimeBlocks"), saved.at("maxBlockCount"));
  EXPECT_GE(saved.at("lifetimeBlocks").get<int>(), play.blocks);
  EXPECT_EQ(saved.at("inventory")[19], saved.at("lifetimeBlocks"));
}

TEST(CampaignBot, StopsAndSaysWhyWhenNoLevelInReachCanBeBought) {
  // Everything in reach beaten but the next level costs more than the player holds.
  ScreenHarness h("Progression", [](Profile& p) {
    p.ReportLevelComplete("1-1", 0, {true}, 100, 60, {});
  });
  content::PlayfieldSettings().autoplay = true;
  CampaignBot bot(1, kLevelFrames);
  ASSERT_TRUE(h.RunUntil(
      [&] {
        bot.Step(h.scene());
        return bot.done();
      },
      3000));
  EXPECT_FALSE(bot.succeeded());
  EXPECT_NE(bot.problem().find("costs more blocks than the player has"), std::string::npos) << bot.problem();
  EXPECT_EQ(ScreenHarness::Active(), "Progression");  // nothing was bought, nothing started
}

}  // namespace
