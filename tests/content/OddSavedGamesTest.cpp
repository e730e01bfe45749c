// Every screen of the game opens and runs over saved games a player may really have: a
// damaged file, one written by an older version, and one edited by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/DataFolder.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "persistence/Profile.h"
#include "screens/TitleGUI.h"
#include "support/ScreenHarness.h"

using testing_support::ScreenHarness;

namespace {

struct Save {
  const char* what;
  const char* text;
};

const Save kSaves[] = {
    {"damaged", "{\"difficultyLevel\":0,\"currentLevelName\":\"1-3\",\"levelStatusList\":[{\"levelNa"},
    // An older form: fewer members, shorter arrays, no message queue.
    {"old version",
     "{\"difficultyLevel\":1,\"currentLevelName\":\"1-2\",\"lifetimeBlocks\":300,\"equippedPowerup\":[9,0],"
     "\"levelStatusList\":[{\"levelName\":\"1-1\",\"isUnlocked\":true,\"isInRange\":true,\"highScore\":5000,"
     "\"bestTime\":80.0,\"silverCoins\":3}],\"achievementsEarned\":[false,true],\"inventory\":[0,0,0,0,0,0,0,0,0,1]}"},
    // Edited by hand: unknown members, a level that is not in the game, counts at their limits.
    {"hand-edited",
     "{\"cheat\":true,\"difficultyLevel\":2147483647,\"currentLevelName\":\"99-99\",\"maxBarWidth\":1e38,"
     "\"maxBallsInPlay\":2147483647,\"maxLaserDestruction\":-2147483648,\"maxBlockCombo\":2147483647,"
     "\"maxBlockCount\":2147483647,\"lifetimeBlocks\":2147483647,\"equippedPowerup\":[99,-1,17,16,16,16,16],"
     "\"levelStatusList\":[{\"levelName\":\"99-99\",\"isUnlocked\":true,\"isInRange\":true,\"highScore\":2147483647,"
     "\"bestTime\":-1.0,\"silverCoins\":-1,\"extra\":[1]},{\"levelName\":null},{\"levelName\":\"1-1\","
     "\"isUnlocked\":true,\"isInRange\":true,\"highScore\":2147483647,\"bestTime\":1e30,\"silverCoins\":2147483647}],"
     "\"achievementsEarned\":[true,true,true],\"inventory\":[2147483647,2147483647,2147483647,2147483647,"
     "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
     "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,5],"
     "\"messages\":[\"\",\"a message from the editor\"]}"},
};

const char* const kScreens[] = {"Title", "Progression", "UpgradeStore", "Equip", "Options",
                                "Achievements", "Playfield", "Ending", "Credits"};

// The file as the player left it, read as at start-up.
void Write(Profile& p, const char* text) {
  std::ofstream(engine::DataFolder::FilePath("saved.json"), std::ios::binary) << text;
  p.Load();
}

bool KeptAside(const std::string& folder) {
  for (const auto& e : std::filesystem::directory_iterator(folder))
    if (e.path().filename().string().rfind("saved.json.unreadable-", 0) == 0) return true;
  return false;
}

TEST(OddSavedGamesTest, EveryScreenOpensAndRunsOverThem) {
  for (const Save& save : kSaves) {
    for (const char* screen : kScreens) {
      SCOPED_TRACE(std::string(save.what) + " / " + screen);
      ScreenHarness h(screen, [&](Profile& p) { Write(p, save.text); });
      // A look, the arrows and Enter as a player at the keyboard would press them, a tap.
      h.StepSeconds(1);
      for (engine::Key k : {engine::Key::Down, engine::Key::Right, engine::Key::Enter}) h.PressKey(k);
      h.TapCanvas({0, 0});
      h.StepSeconds(1.5f);
      EXPECT_FALSE(ScreenHarness::Active().empty());
      if (std::string(save.what) == "damaged") {
        EXPECT_TRUE(KeptAside(h.dataFolder().path()));
      }
    }
  }
  // The title's completion stays a percentage from 0 to 100 whatever the file claims.
  for (const Save& save : kSaves) {
    SCOPED_TRACE(save.what);
    ScreenHarness h("Title", [&](Profile& p) { Write(p, save.text); });
    h.Step(2);
    auto* title = h.scene().FindObjectOfType<TitleGUI>();
    ASSERT_NE(title, nullptr);
    EXPECT_GE(title->percentComplete, 0.0f);
    EXPECT_LE(title->percentComplete, 1.0f);
  }
}

}  // namespace
