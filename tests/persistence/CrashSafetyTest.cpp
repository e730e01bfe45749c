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

#include "engine/DataFolder.h"
#include "persistence/App.h"
#include "support/TempDataFolder.h"

namespace {

// Saves records of changing size forever; each one's lifetimeBlocks tells how many level
// records it holds and the last record's name repeats that count.
[[noreturn]] void SaveForever(int seed) {
  auto& repo = *App::serviceProvider().savedGameDataRepository;
  for (int i = seed;; ++i) {
    SavedGameData d;
    int levels = 1 + (i * 37) % 400;
    for (int k = 0; k < levels; ++k)
      d.levelStatusList.push_back(std::make_shared<LevelStatus>("L" + std::to_string(k), true, k % 2 == 0, k * 100,
                                                                0.5f * static_cast<float>(k), k % 1024));
    d.lifetimeBlocks = levels;
    try {
      repo.PutSavedGameData("saved", d);
    } catch (...) {
      _exit(3);
    }
  }
}

}  // namespace

TEST(CrashSafety, KilledWhileSavingLeavesAWholeRecord) {
  testing_support::TempDataFolder folder;
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> delayMs(1, 12);
  std::set<int> seen;
  const int rounds = 120;
  for (int round = 0; round < rounds; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) SaveForever(round * 101);
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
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
  // The kills landed at many different points of the saving loop.
  EXPECT_GT(seen.size(), 20u);
}
