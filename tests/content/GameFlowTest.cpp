// The ways between the game's screens that a player walks: out of a level by the pause
// panel's Quit, and on from the tally to the map or, after the final boss, to the ending.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "persistence/LevelStatus.h"
#include "persistence/Profile.h"
#include "play/GameManager.h"
#include "screens/LevelCompleteGUI.h"
#include "screens/OptionsGUI.h"
#include "support/ScreenHarness.h"

using engine::Key;
using testing_support::ScreenHarness;

namespace {

void PlayLevel(const char* name, Profile& p) {
  p.SetCurrentLevelName(name);
}

TEST(GameFlowTest, QuitFromThePausePanelLeavesTheLevelForTheMapWithNothingReported) {
  ScreenHarness h("Playfield", [](Profile& p) { PlayLevel("1-2", p); });
  h.StepSeconds(1);
  h.PressKey(Key::Escape);
  ASSERT_EQ(engine::Time::timeScale(), 0.0f);
  ASSERT_NE(h.scene().FindObjectOfType<OptionsGUI>(), nullptr) << "the pause panel is open";
  h.TapCanvas({205, 310});  // "Quit"
  h.StepSeconds(1.2f);      // the fade runs although play was paused
  EXPECT_EQ(ScreenHarness::Active(), "Progression");
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  auto status = Profile::Current().GetLevelStatusByName("1-2");
  EXPECT_TRUE(!status || !status->IsBeaten());
  // The map saved its read messages; the abandoned play added nothing.
  std::ifstream in(h.dataFolder().File("saved.json"));
  const auto saved = nlohmann::json::parse(in, nullptr, false);
  ASSERT_FALSE(saved.is_discarded());
  EXPECT_EQ(saved.at("lifetimeBlocks"), 0);
}

TEST(GameFlowTest, TheTapAfterTheTallyLeadsToTheEndingOnlyAfterTheFinalBoss) {
  const std::pair<const char*, const char*> cases[] = {
      {"13-10", "Ending"}, {"12-9", "Progression"}, {"1-1", "Progression"}};
  for (auto [level, next] : cases) {
    SCOPED_TRACE(level);
    ScreenHarness h("Playfield", [level = level](Profile& p) { PlayLevel(level, p); });
    h.Step(3);
    GameManager* gm = GameManager::Current();
    ASSERT_NE(gm, nullptr);
    gm->CompleteLevel();
    auto* tally = h.scene().FindObjectOfType<LevelCompleteGUI>();
    ASSERT_NE(tally, nullptr);
    ASSERT_TRUE(h.RunUntil([&] { return tally->CanContinue(); }, 60 * 120));
    h.PressKey(Key::Enter);
    h.StepSeconds(1.2f);
    EXPECT_EQ(ScreenHarness::Active(), next);
    auto status = Profile::Current().GetLevelStatusByName(level);
    ASSERT_TRUE(status);
    EXPECT_TRUE(status->IsBeaten()) << "saved before the level was left";
  }
}

}  // namespace
