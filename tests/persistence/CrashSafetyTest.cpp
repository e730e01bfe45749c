// A process that is killed while it saves must leave a whole saved game behind: the old
// one or the new one, never a torn file.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <set>
#include <thread>

#include "catalogue/ItemType.h"
#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Preferences.h"
#include "persistence/App.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/Profile.h"
#include "support/CatalogueScene.h"
#include "support/TempDataFolder.h"

namespace {

// Saves records of changing size forever; each one's lifetimeBlocks tells how many level
// records it holds and the last record's name repeats that count.
void SaveOnce(int i) {
  SavedGameData d;
  int levels = 1 + (i * 37) % 150;
  for (int k = 0; k < levels; ++k)
    d.levelStatusList.push_back(std::make_shared<LevelStatus>("L" + std::to_string(k), true, k % 2 == 0, k * 100,
                                                              0.5f * static_cast<float>(k), k % 1024));
  d.lifetimeBlocks = levels;
  App::serviceProvider().savedGameDataRepository->PutSavedGameData("saved", d);
}

[[noreturn]] void SaveForever(int seed) {
  for (int i = seed;; ++i) {
    try {
      SaveOnce(i);
    } catch (...) {
      _exit(3);
    }
  }
}

}  // namespace

TEST(CrashSafety, KilledWhileSavingLeavesAWholeRecord) {
  testing_support::TempDataFolder folder;
  // Kill moments spread over the time of a few saves on this machine, whatever its speed.
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < 5; ++i) SaveOnce(i);
  auto perSave = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start) / 5;
  ASSERT_TRUE(engine::DataFolder::Remove("saved.json"));
  std::mt19937 rng(12345);
  std::uniform_int_distribution<long long> delayUs(0, 3 * perSave.count() + 200);
  std::set<int> seen;
  const int rounds = 100;
  for (int round = 0; round < rounds; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) SaveForever(round * 101);
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself (status " << status << ")";

    if (!engine::DataFolder::Exists("saved.json")) continue;  // killed before its first save finished
    std::optional<SavedGameData> d;
    ASSERT_NO_THROW(d = App::serviceProvider().savedGameDataRepository->GetSavedGameData("saved"))
        << "round " << round << ": the file does not parse";
    ASSERT_TRUE(d) << "round " << round << ": the file is empty";
    ASSERT_EQ(static_cast<int>(d->levelStatusList.size()), d->lifetimeBlocks) << "round " << round;
    ASSERT_EQ(d->levelStatusList.back()->levelName, "L" + std::to_string(d->lifetimeBlocks - 1));
    ASSERT_EQ(d->inventory.size(), 21u);
    seen.insert(d->lifetimeBlocks);
  }
  // Many rounds got as far as a finished save (each round saves records of its own sizes).
  EXPECT_GE(seen.size(), 10u);
}

namespace {

// An old profile: 900 blocks, level "1-1" beaten with a high score of 5000.
void StoreOldProfile() {
  using engine::Preferences;
  Preferences::SetAutoSave(false);
  Preferences::DeleteAll();
  Preferences::SetInt("C", 1);
  Preferences::SetString("L0N", "1-1");
  Preferences::SetInt("L0U", 1);
  Preferences::SetInt("L0R", 1);
  Preferences::SetInt("L0H", 5000);
  Preferences::SetInt("L0S", 1);
  Preferences::SetInt("B", 900);
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetAutoSave(true);
}

[[noreturn]] void StartOnce() {
  engine::Preferences::Reload();
  Profile p(App::serviceProvider().savedGameDataRepository, App::serviceProvider().uiSettingsRepository);
  p.Load();
  _exit(0);
}

}  // namespace

TEST(CrashSafety, KilledWhileImportingAnOldProfileLeavesTheOldEntriesOrTheNewSavedGame) {
  testing_support::TempDataFolder folder;
  engine::Log::SetEcho(false);
  LevelCatalogue catalogue;
  catalogue.levels = {MakeLevel("1-1")};
  LevelCatalogue::OverrideSharedForTests(catalogue);
  auto runOnce = [&](std::chrono::microseconds killAfter, bool& finished) {
    StoreOldProfile();
    engine::DataFolder::Remove("saved.json");
    pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) StartOnce();
    if (killAfter.count() >= 0) {
      std::this_thread::sleep_for(killAfter);
      kill(child, SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    finished = WIFEXITED(status);
  };
  // Whole starts, timed (the quickest of three, so a busy machine does not stretch the
  // kills past the end of every start), and what one leaves.
  bool finished = false;
  auto whole = std::chrono::microseconds::max();
  for (int i = 0; i < 3; ++i) {
    auto start = std::chrono::steady_clock::now();
    runOnce(std::chrono::microseconds(-1), finished);
    ASSERT_TRUE(finished);
    whole = std::min(whole, std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
  }
  engine::Preferences::Reload();
  EXPECT_FALSE(engine::Preferences::HasKey("C"));
  auto d = App::serviceProvider().savedGameDataRepository->GetSavedGameData("saved");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->inventory[ItemType::BlockCurrencyId], 850);

  std::mt19937 rng(777);
  std::uniform_int_distribution<long long> delayUs(0, whole.count() + 200);
  int killed = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    runOnce(std::chrono::microseconds(delayUs(rng)), finished);
    if (!finished) ++killed;
    engine::Preferences::Reload();
    const bool oldEntries = engine::Preferences::GetInt("C") == 1 && engine::Preferences::GetInt("B") == 900 &&
                            engine::Preferences::GetString("L0N") == "1-1";
    std::optional<SavedGameData> saved;
    ASSERT_NO_THROW(saved = App::serviceProvider().savedGameDataRepository->GetSavedGameData("saved"));
    const bool newGame = saved && saved->inventory[ItemType::BlockCurrencyId] == 850 &&
                         saved->levelStatusList.size() == 1u && saved->levelStatusList[0]->highScore == 5000;
    ASSERT_TRUE(oldEntries || newGame) << "the old profile was lost";
    if (!oldEntries) {
      ASSERT_FALSE(engine::Preferences::HasKey("C")) << "half the old entries are gone";
    }
  }
  EXPECT_GT(killed, 0);
  LevelCatalogue::OverrideSharedForTests(std::nullopt);
  engine::Log::SetEcho(true);
}
