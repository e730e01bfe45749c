/*
 * Exercises the game's data folder on a real temporary folder: text is written, read back, renamed
 * and removed, and the folder is then listed to see what was left in it. A write goes to a hidden
 * temporary file named after its target, which is then renamed over it, so leftovers, permissions
 * and links all need tests of their own. The log is captured because a refused or failed write has
 * to give its reason there. The folder's path is static state that the fixture's temporary folder
 * sets, and some tests point it at a folder they then delete.
 */
#include "engine/DataFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/Log.h"
#include "support/TempDataFolder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Many of these writes fail on purpose, so the log is captured without being echoed. TearDown
// turns both settings back for the tests that follow.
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
  // Hidden files count too, since the iterator skips only the . and .. entries; a temporary left
  // behind therefore shows up. Folders inside are counted but not entered.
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
    // WriteFileAtomic takes a full path, so it can plant a file under a temporary's name.
    ASSERT_TRUE(DataFolder::WriteFileAtomic(folder.File(leftover), "partial"));
  }
  ASSERT_TRUE(DataFolder::WriteText("other.json", "{}"));
  // The leftovers carry this file's name, and once it has been written they must be gone.
  ASSERT_TRUE(DataFolder::WriteText("saved.json", "{}"));
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
  // A directory is listed in no particular order, so the names are sorted before they are
  // compared.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"other.json", "saved.json"}));
}

TEST_F(DataFolderTest, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
  EXPECT_EQ(fs::path(DataFolder::Path()), fs::path(folder.path()));
  EXPECT_FALSE(DataFolder::ReadText("saved.json"));
  ASSERT_TRUE(DataFolder::WriteText("saved.json", "a much longer first version"));
  // The length is given because the text holds a zero byte: 5 + 1 + 5 = 11. It is also shorter
  // than the first version, so writing over the old file in place without cutting it would leave a
  // tail.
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

// A name with a folder part is refused outright. Cutting "../escape.txt" down to "escape.txt"
// would let two names mean one file. Reads and existence checks refuse such names as well, and
// Rename checks its target too and leaves the source as it was.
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
  // With its folder deleted the write fails for root as well, whom permission bits would not stop.
  fs::remove_all(folder.path() + "/gone");
  EXPECT_FALSE(DataFolder::WriteText("x.txt", "data"));
  ASSERT_FALSE(Log::Captured().empty());
  EXPECT_NE(Log::Captured().back().find("x.txt"), std::string::npos);
  EXPECT_FALSE(DataFolder::SetPath(""));
}

// ReadExisting has three outcomes: the text, nothing with an empty problem when the file is
// missing, and nothing with a reason when something is there but cannot be read. A caller needs
// the difference so as not to take an unreadable file for a fresh start.
TEST_F(DataFolderTest, AMissingFileIsToldApartFromOneThatCannotBeRead) {
  fs::create_directory(folder.File("folder.json"));
  fs::create_symlink(folder.File("nowhere.json"), folder.File("dangling.json"));
  ASSERT_TRUE(DataFolder::WriteText("real.json", "{}"));
  fs::create_symlink(folder.File("real.json"), folder.File("link.json"));
  struct Case {
    const char* name;
    std::optional<std::string> text;
    std::string problem;
  };
  for (const Case& k : {Case{"missing.json", std::nullopt, ""},
                        Case{"folder.json", std::nullopt, "folder.json: Is a directory"},
                        Case{"dangling.json", std::nullopt, "dangling.json: a link to a missing file"},
                        Case{"link.json", "{}", ""}, Case{"real.json", "{}", ""}}) {
    SCOPED_TRACE(k.name);
    // Starts out filled, so the cases without a problem show that ReadExisting clears the string
    // and does not merely leave it alone.
    std::string problem = "stale";
    EXPECT_EQ(DataFolder::ReadExisting(k.name, problem), k.text);
    EXPECT_EQ(problem, k.problem);
  }
  // A dangling link still takes up its name, although reading through it finds no file.
  EXPECT_TRUE(DataFolder::Occupied("dangling.json"));
  EXPECT_FALSE(DataFolder::Occupied("missing.json"));
}

TEST_F(DataFolderTest, ARewriteKeepsTheFilesPermissionsAndLinksAndRefusesFoldersAndDanglingLinks) {
  ASSERT_TRUE(DataFolder::WriteText("saved.json", "one"));
  // 0640 differs from a temporary's 0600 and from the 0644 a new file often gets, so finding it
  // after the rewrite means it was carried over.
  fs::permissions(folder.File("saved.json"), fs::perms(0640));
  // Root rewriting a player's file must not hand it to root.
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::chown(folder.File("saved.json").c_str(), 65534, 65534), 0);
  }
  ASSERT_TRUE(DataFolder::WriteText("saved.json", "two"));
  EXPECT_EQ(fs::status(folder.File("saved.json")).permissions() & fs::perms::all, fs::perms(0640));
  struct stat st {};
  ASSERT_EQ(::stat(folder.File("saved.json").c_str(), &st), 0);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
  }
  EXPECT_EQ(DataFolder::ReadText("saved.json"), "two");

  // A new file gets what the umask leaves of 0666, not the 0600 of a temporary.
  const mode_t mask = ::umask(022);
  ASSERT_TRUE(DataFolder::WriteText("new.json", "x"));
  ::umask(mask);
  EXPECT_EQ(fs::status(folder.File("new.json")).permissions() & fs::perms::all, fs::perms(0644));

  // Written through a link: the link stays a link and its file gets the text.
  fs::create_symlink(folder.File("saved.json"), folder.File("link.json"));
  // Renaming a temporary over the link's own name would replace the link with a plain file, so the
  // write has to find the link's target first and replace that.
  ASSERT_TRUE(DataFolder::WriteText("link.json", "three"));
  EXPECT_TRUE(fs::is_symlink(folder.File("link.json")));
  EXPECT_EQ(DataFolder::ReadText("saved.json"), "three");

  fs::create_directory(folder.File("folder.json"));
  fs::create_symlink(folder.File("nowhere.json"), folder.File("dangling.json"));
  EXPECT_FALSE(DataFolder::WriteText("folder.json", "x"));
  EXPECT_FALSE(DataFolder::WriteText("dangling.json", "x"));
  EXPECT_TRUE(fs::is_directory(folder.File("folder.json")));
  EXPECT_TRUE(fs::is_symlink(folder.File("dangling.json")));
  // The refused write must not have created the missing target through the link either.
  EXPECT_FALSE(fs::exists(folder.File("nowhere.json")));
}

TEST_F(DataFolderTest, StartUpClearsEveryLeftoverTemporaryAndNothingElse) {
  for (const char* name : {".saved.json.tmp-AAAAAA", ".prefs.json.tmp-b1C2d3", "saved.json", ".hidden", "x.tmp-AAAAAA"})
    std::ofstream(folder.File(name)) << "x";
  // The return value is the number of files removed. A temporary has both a leading dot and .tmp-
  // with six characters at the end: ".hidden" lacks the ending and "x.tmp-AAAAAA" the dot, so both
  // stay.
  EXPECT_EQ(DataFolder::ClearTemporaries(), 2);
  std::vector<std::string> names;
  for (auto& e : fs::directory_iterator(folder.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".hidden", "saved.json", "x.tmp-AAAAAA"}));
}

TEST_F(DataFolderTest, AFolderThatIsGoneCannotBeWritten) {
  // No value means the folder can be written; otherwise the value is the path followed by the
  // system's reason.
  EXPECT_EQ(DataFolder::WriteProblem(), std::nullopt);
  EXPECT_EQ(FileCount(), 0u) << "the check leaves nothing behind";
  ASSERT_TRUE(DataFolder::SetPath(folder.path() + "/gone"));
  fs::remove_all(folder.path() + "/gone");
  EXPECT_EQ(DataFolder::WriteProblem(), folder.path() + "/gone: No such file or directory");
}

TEST_F(DataFolderTest, DefaultPathIsPerUser) {
  const char* old = std::getenv("XDG_DATA_HOME");
  // Copied because setenv may invalidate the pointer getenv returned.
  std::string saved = old ? old : "";
  setenv("XDG_DATA_HOME", "/tmp/xdg-test", 1);
  EXPECT_EQ(DataFolder::DefaultPath(), "/tmp/xdg-test/Quillfen/VestralBlock");
  if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace engine
