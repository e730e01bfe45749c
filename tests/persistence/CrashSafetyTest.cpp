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
