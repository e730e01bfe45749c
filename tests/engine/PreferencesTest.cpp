/*
 * Runs the static Preferences store against a real prefs.json in a temporary data folder. The
 * tests set values or write the file by hand, call Reload so that answers come from disk and not
 * from memory, then look at the values, the folder's file names and the captured log. Store, log
 * and data folder are shared by the whole process, so the fixture sets them up and restores the
 * log and auto-save settings around each test.
 */
#include "engine/Preferences.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Bare file names, sorted because directory_iterator gives no fixed order and the tests compare
// whole lists.
std::vector<std::string> FilesIn(const std::string& dir) {
  std::vector<std::string> out;
  for (auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

class PreferencesTest : public testing::Test {
 protected:
  // Capturing lets tests count log lines, echo off keeps expected complaints out of the test
  // output, and clearing makes the count start at zero.
  void SetUp() override {
    Preferences::SetAutoSave(true);
    Log::SetCapture(true);
    Log::SetEcho(false);
    Log::ClearCaptured();
  }
  void TearDown() override {
    Preferences::SetAutoSave(true);
    Log::SetCapture(false);
    Log::SetEcho(true);
  }
  // A new fixture object is built for each test, so this member is in place before SetUp and
  // outlives TearDown.
  testing_support::TempDataFolder folder;
};

TEST_F(PreferencesTest, ValuesKeepTheirTypeAcrossAReload) {
  Preferences::SetInt("coins", 1234);
  Preferences::SetFloat("volume", 0.1f);
  Preferences::SetString("name", "Ada \"the\" player\n\xff");  // quotes, a line end, a stray byte
  // The smallest int, written as a subtraction because 2147483648 does not fit an int literal.
  Preferences::SetInt("big", -2147483647 - 1);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("coins"), 1234);
  EXPECT_EQ(Preferences::GetFloat("volume"), 0.1f) << "a float comes back bit for bit";
  // The 17 characters end with the line end; the byte after them is not valid UTF-8, so its return
  // is not checked.
  EXPECT_EQ(Preferences::GetString("name").substr(0, 17), "Ada \"the\" player\n");
  EXPECT_EQ(Preferences::GetInt("big"), -2147483647 - 1);
  // Asking with the wrong type gives the fallback, not a conversion.
  EXPECT_EQ(Preferences::GetInt("volume", -1), -1);
  EXPECT_EQ(Preferences::GetFloat("coins", -1.0f), -1.0f);
  EXPECT_EQ(Preferences::GetString("coins", "x"), "x");
  EXPECT_EQ(Preferences::GetInt("missing", 7), 7);
  EXPECT_TRUE(Preferences::HasKey("coins"));

  Preferences::DeleteKey("coins");
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("coins"));
  EXPECT_TRUE(Preferences::HasKey("volume"));
  Preferences::DeleteAll();
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("volume"));
}

TEST_F(PreferencesTest, WithoutAutoSaveOnlySaveWrites) {
  Preferences::SetAutoSave(false);
  Preferences::SetInt("a", 1);
  EXPECT_FALSE(DataFolder::Exists(Preferences::kFileName));
  ASSERT_TRUE(Preferences::Save());
  Preferences::SetInt("a", 2);
  // The 2 was held in memory only, so reloading drops it and brings back the saved 1.
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("a"), 1);
  EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"prefs.json"}) << "no temporary file is left behind";
}

TEST_F(PreferencesTest, UnreadableFileIsKeptAsideAndLogged) {
  const std::string garbage = "{ \"coins\": {\"i\": 12";
  ASSERT_TRUE(DataFolder::WriteText(Preferences::kFileName, garbage));
  Preferences::Reload();
  EXPECT_FALSE(Preferences::HasKey("coins"));
  auto files = FilesIn(folder.path());
  ASSERT_EQ(files.size(), 1u);
  // rfind from position 0 can match only at the start, which makes this a prefix test; the rest of
  // the name varies.
  EXPECT_EQ(files[0].rfind("prefs.json.unreadable-", 0), 0u) << files[0];
  EXPECT_EQ(DataFolder::ReadText(files[0]), garbage) << "the player's file is kept byte for byte";
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_NE(Log::Captured()[0].find(files[0]), std::string::npos);

  // The store works on, and its next write does not touch the kept file.
  Preferences::SetInt("coins", 5);
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("coins"), 5);
  EXPECT_EQ(DataFolder::ReadText(files[0]), garbage);
}

TEST_F(PreferencesTest, AFileThatMayNotBeReadIsNeitherMovedNorWrittenOver) {
  // A folder, or a link to a file that is not there: not damage, and not ours to replace.
  for (bool folderInTheWay : {true, false}) {
    SCOPED_TRACE(folderInTheWay);
    const std::string path = folder.File(Preferences::kFileName);
    if (folderInTheWay) fs::create_directory(path);
    else fs::create_symlink(folder.File("elsewhere.json"), path);
    Log::ClearCaptured();
    Preferences::Reload();
    ASSERT_TRUE(Preferences::ReadProblem());
    EXPECT_NE(Preferences::ReadProblem()->find("prefs.json: "), std::string::npos);
    EXPECT_FALSE(Log::Captured().empty());
    Preferences::SetInt("coins", 5);  // kept in memory, never written
    EXPECT_EQ(Preferences::GetInt("coins"), 5);
    EXPECT_FALSE(Preferences::Save());
    EXPECT_EQ(FilesIn(folder.path()), std::vector<std::string>{"prefs.json"});
    // symlink_status looks at the link itself; following it would report a missing file, as its
    // target does not exist.
    EXPECT_EQ(fs::is_directory(fs::symlink_status(path)), folderInTheWay);
    EXPECT_EQ(fs::is_symlink(fs::symlink_status(path)), !folderInTheWay);
    // With the obstacle gone, a reload must clear the problem, which also gives the second round a
    // clean start.
    fs::remove(path);
    Preferences::Reload();
    EXPECT_FALSE(Preferences::ReadProblem());
  }
}

TEST_F(PreferencesTest, TwoUnreadableFilesInOneSecondAreBothKept) {
  ASSERT_TRUE(DataFolder::WriteText(Preferences::kFileName, "first"));
  Preferences::Reload();
  ASSERT_TRUE(DataFolder::WriteText(Preferences::kFileName, "second"));
  Preferences::Reload();
  auto files = FilesIn(folder.path());
  ASSERT_EQ(files.size(), 2u);
  std::vector<std::string> kept;
  for (auto& f : files) kept.push_back(*DataFolder::ReadText(f));
  // Sorted by content, since the order of the kept names need not be the order of writing.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PreferencesTest, WrongShapesAreUnreadableOrSkipped) {
  ASSERT_TRUE(DataFolder::WriteText(Preferences::kFileName, "[1, 2]"));
  Preferences::Reload();
  EXPECT_EQ(FilesIn(folder.path()).size(), 1u);
  EXPECT_FALSE(DataFolder::Exists(Preferences::kFileName)) << "not an object: kept aside";

  // Only "ok" holds a single type key with a fitting value. A bare number, two type keys and a
  // string under "i" are each skipped without losing the good entry.
  ASSERT_TRUE(DataFolder::WriteText(Preferences::kFileName,
                                    R"({"ok": {"i": 3}, "plain": 4, "two": {"i": 1, "f": 2.0}, "bad": {"i": "x"}})"));
  Preferences::Reload();
  EXPECT_EQ(Preferences::GetInt("ok"), 3);
  EXPECT_FALSE(Preferences::HasKey("plain"));
  EXPECT_FALSE(Preferences::HasKey("two"));
  EXPECT_FALSE(Preferences::HasKey("bad"));
}

TEST_F(PreferencesTest, ChangingTheDataFolderReadsTheNewFile) {
  Preferences::SetInt("where", 1);
  {
    // While this second folder is in use the first one's value must not show, and the 2 written
    // here must not reach the first file.
    testing_support::TempDataFolder other;
    EXPECT_FALSE(Preferences::HasKey("where"));
    Preferences::SetInt("where", 2);
  }
  ASSERT_TRUE(DataFolder::SetPath(folder.path()));
  EXPECT_EQ(Preferences::GetInt("where"), 1);
}

}  // namespace
}  // namespace engine
