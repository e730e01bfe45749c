/*
 * Checks how saved games are kept as JSON files in the data folder and UI settings as preference
 * entries. Both repositories follow one contract: a missing record gives no value, broken content
 * throws, and KeepUnreadable preserves that content under a new name, which it returns. The
 * repositories come from App and are shared by all tests, so each test that stores or reads data
 * first creates its own TempDataFolder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/Preferences.h"
#include "persistence/App.h"
#include "persistence/SavedGameDataFileRepository.h"
#include "support/TempDataFolder.h"

namespace fs = std::filesystem;
using testing_support::TempDataFolder;

namespace {

// Lists the direct entries of a folder, subfolders included but not their contents. Directory
// iteration has no fixed order, so the names are sorted to make comparisons stable.
std::vector<std::string> FilesIn(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(SavedGameDataFileRepository, FilePathIsKeyDotJsonInTheDataFolder) {
  TempDataFolder folder;
  using Quillfen::VestralBlock::Persistence::SavedGameDataFileRepository;
  // Compared as paths rather than as text, so a different but equivalent separator does not fail
  // the test.
  EXPECT_EQ(fs::path(SavedGameDataFileRepository::GetFilePath("saved")), fs::path(folder.File("saved.json")));
}

TEST(SavedGameDataFileRepository, MissingFileIsNoRecordAndCreatesNothing) {
  TempDataFolder folder;
  auto& repo = *App::serviceProvider().savedGameDataRepository;
  EXPECT_FALSE(repo.GetSavedGameData("saved").has_value());
  EXPECT_TRUE(FilesIn(folder.path()).empty());
  // With no file there is nothing to set aside, so no name comes back.
  EXPECT_FALSE(repo.KeepUnreadable("saved").has_value());
}

TEST(SavedGameDataFileRepository, EmptyFileIsNoRecordAndBrokenFileThrows) {
  TempDataFolder folder;
  auto& repo = *App::serviceProvider().savedGameDataRepository;
  ASSERT_TRUE(engine::DataFolder::WriteText("saved.json", ""));
  EXPECT_FALSE(repo.GetSavedGameData("saved").has_value());
  // Unlike an empty file, cut-off JSON throws, which lets a caller tell a damaged save from one
  // that never existed.
  ASSERT_TRUE(engine::DataFolder::WriteText("saved.json", "{"));
  EXPECT_THROW((void)repo.GetSavedGameData("saved"), std::exception);
}

TEST(SavedGameDataFileRepository, PutThenGetGivesEqualValuesAndTheFileHoldsTheSaveString) {
  TempDataFolder folder;
  auto& repo = *App::serviceProvider().savedGameDataRepository;
  SavedGameData d;
  d.lifetimeBlocks = 77;
  d.levelStatusList.push_back(std::make_shared<LevelStatus>("1-2", true, false, 10, 3.5f, 5));
  d.EnqueueMessage("hello");
  repo.PutSavedGameData("saved", d);
  auto back = repo.GetSavedGameData("saved");
  ASSERT_TRUE(back);
  // The level statuses are held through shared pointers, and reading creates new objects, so the
  // comparison has to go by values rather than by addresses.
  EXPECT_TRUE(back->SameValues(d));
  EXPECT_EQ(engine::DataFolder::ReadText("saved.json"), repo.GetSaveString(d));
  // Only the file itself: no temporary file is left behind.
  EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"saved.json"});
}

TEST(SavedGameDataFileRepository, UnreadableFileIsMovedAsideUnderAFreeName) {
  TempDataFolder folder;
  auto& repo = *App::serviceProvider().savedGameDataRepository;
  ASSERT_TRUE(engine::DataFolder::WriteText("saved.json", "{broken"));
  auto first = repo.KeepUnreadable("saved");
  ASSERT_TRUE(first);
  // Searching backwards from position 0 can only match at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(first->rfind("saved.json.unreadable-", 0), 0u) << *first;
  EXPECT_FALSE(engine::DataFolder::Exists("saved.json"));
  EXPECT_EQ(engine::DataFolder::ReadText(*first), "{broken");
  ASSERT_TRUE(engine::DataFolder::WriteText("saved.json", "{again"));
  auto second = repo.KeepUnreadable("saved");
  ASSERT_TRUE(second);
  // The second file must not take the first one's name, or the content kept earlier would be lost.
  EXPECT_NE(*first, *second);
  EXPECT_EQ(engine::DataFolder::ReadText(*second), "{again");
}

TEST(SavedGameDataFileRepository, FailedWriteThrowsAndLeavesNoTemporaryFile) {
  TempDataFolder folder;
  auto& repo = *App::serviceProvider().savedGameDataRepository;
  // A folder in the file's place: the rename over it fails whoever runs the test.
  fs::create_directories(folder.File("saved.json") + "/inside");
  EXPECT_THROW(repo.PutSavedGameData("saved", SavedGameData()), std::exception);
  EXPECT_TRUE(fs::is_directory(folder.File("saved.json") + "/inside"));
  // The one entry is the blocking folder itself, since FilesIn lists folders too; a leftover
  // temporary file would show up as a second name.
  EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"saved.json"});
}

TEST(UISettingsPreferenceRepository, MissingEntryIsNoRecordThenRoundTrips) {
  TempDataFolder folder;
  auto& repo = *App::serviceProvider().uiSettingsRepository;
  EXPECT_FALSE(repo.GetUISettings("settings").has_value());
  UISettings s;
  s.isMuted = true;
  s.tiltSensitivity = 2.5f;
  s.controlMode = ControlMode::Touch;
  repo.PutUISettings("settings", s);
  // Pins the exact stored text. The control mode is written as its number, Touch being 1, so
  // renumbering ControlMode would change the meaning of entries already stored.
  EXPECT_EQ(engine::Preferences::GetString("settings"),
            "{\"isMuted\":true,\"tiltSensitivity\":2.5,\"controlMode\":1}");
  auto back = repo.GetUISettings("settings");
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, s);
}

TEST(UISettingsPreferenceRepository, UnreadableEntryIsCopiedToAFile) {
  TempDataFolder folder;
  auto& repo = *App::serviceProvider().uiSettingsRepository;
  engine::Preferences::SetString("settings", "{\"isMuted\":");
  EXPECT_THROW((void)repo.GetUISettings("settings"), std::exception);
  // Settings have no file of their own to move, so the raw text is written to a new one in the
  // data folder, named after the key without a .json part.
  auto kept = repo.KeepUnreadable("settings");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->rfind("settings.unreadable-", 0), 0u);
  EXPECT_EQ(engine::DataFolder::ReadText(*kept), "{\"isMuted\":");
}

TEST(App, HandsOutTheSameRepositoriesEveryTime) {
  // Compares addresses from two separate calls, so building a new repository on each request would
  // fail here.
  EXPECT_EQ(App::serviceProvider().savedGameDataRepository.get(), App::serviceProvider().savedGameDataRepository.get());
  EXPECT_EQ(&App::serviceProvider(), &App::serviceProvider());
  EXPECT_NE(App::serviceProvider().uiSettingsRepository, nullptr);
}
