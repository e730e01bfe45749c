/*
 * Opens seven menu scenes on three unusual saved games, 21 runs in all, each with a temporary data
 * folder of its own. A run writes the text as saved.json, hands the folder over through
 * PendingData and only then builds the harness, so the file is in place before the scene starts.
 * After three seconds of frames, Escape must lead out of the scene.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScreenHarness.h"
#include "engine/Component.h"

namespace {

using screens_test::ScreenHarness;

struct OddSave {
  const char* what;
  const char* text;
};

// The first text breaks off inside a list and cannot be parsed. The second is valid but short. The
// third is valid too, but holds the largest 32-bit integer in many places, where adding even 1
// would overflow, along with negative values, an unknown level and an unknown member.
const OddSave kSaves[] = {
    {"damaged", "{\"difficultyLevel\":3,\"currentLevelName\":\"1-2\",\"levelStatusList\":[{\"levelName\":"},
    {"old, with few members", "{\"difficultyLevel\":2,\"currentLevelName\":\"1-3\",\"lifetimeBlocks\":5000}"},
    {"hand-edited",
     "{\"difficultyLevel\":2147483647,\"currentLevelName\":\"99-99\",\"maxBarWidth\":1e30,\"maxBallsInPlay\":-7,"
     "\"lifetimeBlocks\":2147483647,\"equippedPowerup\":[99,-1,3,3,3,3,3,3],\"someFutureMember\":{\"x\":[1,2]},"
     "\"levelStatusList\":[{\"levelName\":\"No Such Level\",\"isUnlocked\":true,\"highScore\":2147483647,"
     "\"bestTime\":-1}],\"achievementsEarned\":[true,true,true],"
     "\"inventory\":[2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
     "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,"
     "2147483647,2147483647,2147483647,2147483647,2147483647,2147483647,2147483647]}"},
};

// Every menu screen opens on an odd saved game, runs its frames and GUI passes, and keeps
// working (Escape leads back); a damaged file is kept aside, not overwritten.
TEST(OddSavedGamesTest, EveryScreenOpensAndRuns) {
  for (const OddSave& save : kSaves) {
    for (const char* scene : {"Progression", "UpgradeStore", "Equip", "Options", "Achievements", "Ending", "Credits"}) {
      SCOPED_TRACE(std::string(save.what) + " / " + scene);
      auto folder = std::make_unique<testing_support::TempDataFolder>();
      // The path is copied now because folder is moved away before the check at the end needs it.
      const std::string path = folder->path();
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before anything reads it.
      std::ofstream(folder->File("saved.json")) << save.text;
      ScreenHarness::PendingData() = std::move(folder);
      ScreenHarness h(scene);
      h.StepSeconds(3);
      // The map closes its message panel first: a few presses at most.
      for (int i = 0; i < 3 && h.sceneName() == scene; ++i) {
        h.Press(engine::Key::Escape);
        h.StepSeconds(1.5f);
      }
      EXPECT_NE(h.sceneName(), scene);
      if (std::string(save.what) == "damaged") {
        bool keptAside = false;
        for (const auto& entry : std::filesystem::directory_iterator(path)) {
          const std::string name = entry.path().filename().string();
          // The copy's exact name is left open: any other file with "saved" in its name is a
          // candidate.
          if (name != "saved.json" && name.find("saved") != std::string::npos) {
            std::ifstream in(entry.path());
            const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            // One candidate with exactly the original text is enough, so a later file that differs
            // does not undo a match.
            keptAside = keptAside || kept == save.text;
          }
        }
        EXPECT_TRUE(keptAside);
      }
    }
  }
}

}  // namespace
