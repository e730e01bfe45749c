#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/Log.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class DataFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetCapture(true);
    Log::SetEcho(false);
    Log::ClearCaptured();
  }
  void TearDown() override {
    Log::SetCapture(false);
    Log::SetEcho(true);
  }
  size_t FileCount() const {
    size_t n = 0;
    for (auto& e : fs::directory_iterator(folder.path())) (void)e, ++n;
    return n;
  }
  testing_support::TempDataFolder folder;
};

TEST_F(DataFolderTest, AWriteClearsTemporariesThatAKilledWriteLeftBehind) {
  // What a save killed between creating and renaming its temporary file leaves.
  for (const char* leftover : {".saved.json.tmp-AAAAAA", ".saved.json.tmp-BBBBBB"}) {
    ASSERT_TRUE(DataFolder::WriteFileAtomic(folder.File(leftover), "partial"));
  }
  ASSERT_TRUE(DataFolder::WriteText("other.json", "{}"));
  ASSERT_TRUE(DataFolder::WriteText("saved.json", "{}"));
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"other.json", "saved.json"}));
}

TEST_F(DataFolderTest, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
  EXPECT_EQ(fs::path(DataFolder::Path()), fs::path(folder.path()));
  EXPECT_FALSE(DataFolder::ReadText("saved.json"));
  ASSERT_TRUE(DataFolder::WriteText("saved.json", "a much longer first version"));
  ASSERT_TRUE(DataFolder::WriteText("saved.json", std::string("short\0bytes", 11)));
  EXPECT_EQ(DataFolder::ReadText("saved.json"), std::string("short\0bytes", 11));
  EXPECT_TRUE(DataFolder::Exists("saved.json"));
  EXPECT_EQ(FileCount(), 1u);
  EXPECT_TRUE(DataFolder::Rename("saved.json", "old.json"));
  EXPECT_FALSE(DataFolder::Exists("saved.json"));
  EXPECT_TRUE(DataFolder::Remove("old.json"));
  EXPECT_FALSE(DataFolder::Remove("old.json"));
  EXPECT_EQ(FileCount(), 0u);
}

TEST_F(DataFolderTest, NamesWithFolderPartsAreRefusedNotAliased) {
  for (const char* bad : {"../escape.txt", "sub/file.txt", "", ".", "..", "/etc/passwd"}) {
    Log::ClearCaptured();
    EXPECT_FALSE(DataFolder::WriteText(bad, "x")) << bad;
    EXPECT_FALSE(Log::Captured().empty()) << "a refused write says why: " << bad;
    EXPECT_FALSE(DataFolder::ReadText(bad)) << bad;
    EXPECT_FALSE(DataFolder::Exists(bad)) << bad;
  }
  EXPECT_EQ(FileCount(), 0u);
  EXPECT_FALSE(fs::exists(fs::path(folder.path()).parent_path() / "escape.txt"));
  ASSERT_TRUE(DataFolder::WriteText("real.txt", "kept"));
  EXPECT_FALSE(DataFolder::Rename("real.txt", "../real.txt"));
  EXPECT_EQ(DataFolder::ReadText("real.txt"), "kept");
}

TEST_F(DataFolderTest, AFailedWriteReportsAndLogs) {
  ASSERT_TRUE(DataFolder::SetPath(folder.path() + "/gone"));
  fs::remove_all(folder.path() + "/gone");
  EXPECT_FALSE(DataFolder::WriteText("x.txt", "data"));
  ASSERT_FALSE(Log::Captured().empty());
  EXPECT_NE(Log::Captured().back().find("x.txt"), std::string::npos);
  EXPECT_FALSE(DataFolder::SetPath(""));
}

TEST_F(DataFolderTest, DefaultPathIsPerUser) {
  const char* old = std::getenv("XDG_DATA_HOME");
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(DataFolder::DefaultPath(), "/tmp/xdg-test/Quillfen/VestralBlock");
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
