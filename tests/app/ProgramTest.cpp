// Runs the real program as a player or a script would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Png.h"
#include "persistence/LevelCatalogue.h"
#include "support/ProgramRun.h"
#include "support/TempDataFolder.h"

namespace {

using Result = testing_support::ProgramRun;
using testing_support::ReadAll;
using testing_support::WriteAll;

// Takes the environment first and passes it on second. Result.out holds standard output alone
// here, so the last line is the program's result or digest and not a message from the error
// stream.
Result RunGame(const std::string& env, const std::string& args) { return testing_support::RunProgram(args, env); }
Result RunGame(const std::string& args) { return testing_support::RunProgram(args); }

// Standard output and the error stream together: what a player at a terminal sees.
Result RunGameSeen(const std::string& args, const std::string& env = "") {
  // The third argument joins the error stream to the output; tests that look for messages to the
  // player need this variant.
  return testing_support::RunProgram(args, env, true);
}

// A directory is listed in no fixed order, so the names are sorted to let two listings be compared
// as vectors.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// An old profile in the preference store: 900 blocks, level "1-1" beaten with 5000 points.
const char* kOldProfile =
    R"({"B":{"i":900},"C":{"i":1},"L0H":{"i":5000},"L0N":{"s":"1-1"},"L0R":{"i":1},"L0S":{"i":1},"L0U":{"i":1}})";

// Permission checks mean nothing to root: such runs go through an unprivileged user. The
// prefix to put before the program, or none when that is not possible here (no setpriv, or a
// build tree that user cannot reach, as under a private temporary folder).
std::optional<std::string> AsUnprivilegedUser(const std::string& folder) {
  // For an ordinary user the permission checks already work, so the empty prefix means the program
  // is run directly. An empty string is thus a usable answer, unlike nullopt.
  if (::geteuid() != 0) return std::string();
  if (::access("/usr/bin/setpriv", X_OK) != 0) return std::nullopt;
  // Numeric ids need no matching entry in the user database. Dropping the supplementary groups
  // keeps root's groups from granting access after all.
  const std::string as = "setpriv --reuid=65534 --regid=65534 --clear-groups";
  const std::string bin = std::string(VB_TEST_BINARY_DIR);
  // Tries the access as that user: the program must be executable and the built catalogue
  // readable. Any closed folder on the way makes this fail, and the caller then skips the case.
  if (std::system((as + " test -x " + bin + "/vestral-block -a -r " + bin + "/data/catalogue/levels.json").c_str()) != 0)
    return std::nullopt;
  // Hands over what the test has put in the folder, so this has to be called after the files are
  // made. lchown changes a link itself, which matters for the dangling link whose target does not
  // exist.
  std::error_code ec;
  for (auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
    if (::lchown(e.path().c_str(), 65534, 65534) != 0) return std::nullopt;
  // The iterator does not visit the folder itself, so it is handed over separately.
  if (::chown(folder.c_str(), 65534, 65534) != 0) return std::nullopt;
  // HOME is moved as well, because the program would otherwise inherit root's home, which this
  // user may not be able to enter.
  return as + " env HOME=" + folder;
}

// Trailing newlines are dropped first, so "a\nb\n\n" gives "b". Text without any newline comes
// back whole, and empty text stays empty.
std::string LastLine(const std::string& s) {
  std::string t = s;
  while (!t.empty() && t.back() == '\n') t.pop_back();
  auto nl = t.rfind('\n');
  return nl == std::string::npos ? t : t.substr(nl + 1);
}

TEST(Program, HeadlessRunsAreDeterministic) {
  // Two folders, so that the second run starts from a new game and not from what the first one
  // saved.
  testing_support::TempDataFolder a, b;
  Result r1 = RunGame("--headless --scene Preview --frames 300 --seed 1 --data-dir " + a.path());
  Result r2 = RunGame("--headless --scene Preview --frames 300 --seed 1 --data-dir " + b.path());
  ASSERT_EQ(r1.status, 0);
  ASSERT_EQ(r2.status, 0);
  // rfind with position 0 can only match at the very start, so this asks whether the line begins
  // with the digest.
  EXPECT_EQ(LastLine(r1.out).rfind("digest objects=", 0), 0u) << r1.out;
  EXPECT_EQ(LastLine(r1.out), LastLine(r2.out));
  // Another seed plays out differently.
  Result r3 = RunGame("--headless --scene Preview --frames 300 --seed 2 --data-dir " + b.path());
  EXPECT_NE(LastLine(r1.out), LastLine(r3.out));
  // The log went to the data folder.
  EXPECT_TRUE(std::filesystem::exists(a.File("log.txt")));
}

TEST(Program, ADamagedSavedGameIsKeptAsideAndReplacedAtStartUp) {
  testing_support::TempDataFolder d;
  // Cut off in the middle of a string, as a file would be after an interrupted write.
  const std::string damaged = "{\"version\":3,\"levelStatus\":[{\"na";
  WriteAll(d.File("saved.json"), damaged);
  ASSERT_EQ(RunGame("--headless --frames 30 --data-dir " + d.path()).status, 0);
  std::string kept;
  for (auto& e : std::filesystem::directory_iterator(d.path())) {
    std::string name = e.path().filename().string();
    // The rest of the name is chosen by the program at run time, so the kept file is found by its
    // beginning.
    if (name.rfind("saved.json.unreadable-", 0) == 0) kept = e.path().string();
  }
  ASSERT_FALSE(kept.empty()) << "the damaged file was not kept";
  // Kept byte for byte, so the player's data could still be recovered by hand.
  EXPECT_EQ(ReadAll(kept), damaged);
  std::string fresh = ReadAll(d.File("saved.json"));
  EXPECT_EQ(fresh.front(), '{');
  EXPECT_EQ(fresh.back(), '}');
  EXPECT_NE(ReadAll(d.File("log.txt")).find("Error retrieving saved game data! Resetting..."), std::string::npos);
}

TEST(Program, BadCommandLinesExitWithStatusTwo) {
  testing_support::TempDataFolder d;
  // Covers syntax, an unknown scene, an input file that cannot be opened and a size out of range.
  // All are refused with status 2, which stays distinct from the 1 of a run that was valid but did
  // not clear its level.
  for (const char* args : {"--frames", "--frames x", "--no-such-option", "--headless --scene NoSuchScene",
                           "--headless --input /nonexistent/script.txt", "--headless --size 16384x16384"}) {
    SCOPED_TRACE(args);
    EXPECT_EQ(RunGame(std::string(args) + " --data-dir " + d.path()).status, 2);
  }
  EXPECT_EQ(RunGame("--help").status, 0);
  EXPECT_NE(RunGame("--version").out.find("vestral-block"), std::string::npos);
}

TEST(Program, OffscreenScreenshotShowsTheScene) {
  testing_support::TempDataFolder d;
  std::string shot = d.File("shot.png");
  // The GL and EGL drivers that SDL loads for the offscreen window keep a few allocations
  // to the end, outside our code: leak checks stay on for the headless runs only.
  Result r = RunGame("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", "--frames 60 --renderer software --screenshot " + shot +
                                                     " --data-dir " + d.path());
  ASSERT_EQ(r.status, 0);
  std::vector<engine::Rgba8> px;
  int w = 0, h = 0;
  ASSERT_TRUE(engine::ReadPng(shot, px, w, h));
  EXPECT_EQ(w, 1280);
  EXPECT_EQ(h, 720);
  // Not blank: the picture holds many different colours, and something bright (the rack).
  std::set<uint32_t> colours;
  int bright = 0;
  for (const auto& p : px) {
    // Keeps the top five bits of each channel, 15 bits in all. Shades that differ only in the low
    // three bits mostly fall together, so slight noise on a blank picture would not pass for many
    // colours.
    colours.insert((p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3));
    // The channel sum goes up to 765, so this asks for an average above 150. The 5000 such pixels
    // wanted below are about half a percent of 1280 x 720.
    if (p.r + p.g + p.b > 450) ++bright;
  }
  EXPECT_GT(colours.size(), 500u);
  EXPECT_GT(bright, 5000);
}

TEST(Program, AnUnknownRendererExitsWithStatusTwo) {
  testing_support::TempDataFolder d;
  // Uses an offscreen window in place of --headless, so that a renderer is really asked for.
  EXPECT_EQ(RunGame("SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0", "--frames 5 --renderer no-such-renderer --data-dir " + d.path()).status, 2);
}

TEST(Program, AMalformedInputScriptIsRefusedWithStatusTwo) {
  testing_support::TempDataFolder d;
  std::string script = d.File("input.txt");
  // The comment line is accepted; the second line fails because "sideways" stands where down or up
  // belongs.
  WriteAll(script, "# a bad line follows\n10 key space sideways\n");
  EXPECT_EQ(RunGame("--headless --frames 20 --input " + script + " --data-dir " + d.path()).status, 2);
}

TEST(Program, AnOldProfileIsSavedAsTheNewSavedGameBeforeItsEntriesGo) {
  testing_support::TempDataFolder d;
  // There is no saved.json yet, so the old profile is the only source of progress in this folder.
  WriteAll(d.File("prefs.json"), kOldProfile);
  ::chmod(d.File("prefs.json").c_str(), 0640);
  ASSERT_EQ(RunGame("--headless --frames 5 --data-dir " + d.path()).status, 0);
  const std::string saved = ReadAll(d.File("saved.json"));
  EXPECT_NE(saved.find("\"levelName\":\"1-1\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"highScore\":5000"), std::string::npos) << saved;
  EXPECT_NE(saved.find("850"), std::string::npos) << "900 old blocks less 50 for the unlock of 1-1: " << saved;
  // The entries leave the preference store once the saved game holds them; if they stayed, a later
  // start could find them again.
  EXPECT_EQ(ReadAll(d.File("prefs.json")).find("L0N"), std::string::npos);
  // The mask drops everything but the permission bits, which must still be the 0640 set before the
  // run.
  EXPECT_EQ(std::filesystem::status(d.File("prefs.json")).permissions() & std::filesystem::perms::all,
            std::filesystem::perms(0640))
      << "a rewritten file keeps its permissions";
  const std::string log = ReadAll(d.File("log.txt"));
  EXPECT_NE(log.find("Imported the old profile into the saved game: 1 level records, 850 blocks"), std::string::npos)
      << log;
  // The next start plays the saved game and imports nothing again.
  ASSERT_EQ(RunGame("--headless --frames 5 --data-dir " + d.path()).status, 0);
  // log.txt holds the latest start only, so the line from the first run cannot be found here by
  // mistake.
  EXPECT_EQ(ReadAll(d.File("log.txt")).find("Imported"), std::string::npos);
  // The saved file is the same to the byte, so the second start neither imported again nor took
  // another 50 blocks.
  EXPECT_EQ(ReadAll(d.File("saved.json")), saved);
}

TEST(Program, TheLastStartsLogIsKeptAndLeftoverTemporariesAreCleared) {
  testing_support::TempDataFolder d;
  // The damage is here only to make the first start log a line worth keeping.
  WriteAll(d.File("saved.json"), "{\"version\":3,\"levelStatus\":[{\"na");
  ASSERT_EQ(RunGame("--headless --frames 5 --data-dir " + d.path()).status, 0);
  const std::string first = ReadAll(d.File("log.txt"));
  ASSERT_NE(first.find("kept as saved.json.unreadable-"), std::string::npos) << first;
  // Looks like a temporary that a save left behind when it was cut short: the target's name with a
  // dot before it and a suffix after it.
  WriteAll(d.File(".saved.json.tmp-Ab12Cd"), "half a save");
  ASSERT_EQ(RunGame("--headless --frames 5 --data-dir " + d.path()).status, 0);
  // Starting again moves log.txt to log.txt.1 before a new log begins, so the first log must be
  // found there unchanged.
  EXPECT_EQ(ReadAll(d.File("log.txt.1")), first) << "the line naming the kept file survives the next start";
  EXPECT_EQ(ReadAll(d.File("log.txt")).find("kept as"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(d.File(".saved.json.tmp-Ab12Cd")));
}

TEST(Program, SavedGamesThatMayNotBeReadAreLeftAloneAndThePlayerIsTold) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas in the table must not capture anything and get the
    // folder as their argument.
    void (*make)(const std::string& folder);
    // Set where the case rests on file permissions, which root would simply pass. The folder and
    // the dangling link fail for any user.
    bool needsUnprivilegedUser;
    const char* reason;
  };
  // In each case something stands at saved.json or prefs.json that cannot be read. That differs
  // from damage: the file may hold good progress, so the program must leave it in place and not
  // start over on top of it.
  const Case cases[] = {
      {"no read permission",
       [](const std::string& f) {
         WriteAll(f + "/saved.json", "{\"lifetimeBlocks\":77}");
         ::chmod((f + "/saved.json").c_str(), 0200);
       },
       true, "saved.json: Permission denied"},
      {"a folder", [](const std::string& f) { std::filesystem::create_directory(f + "/saved.json"); }, false,
       "saved.json: Is a directory"},
      {"a dangling link",
       [](const std::string& f) { std::filesystem::create_symlink(f + "/unmounted/saved.json", f + "/saved.json"); },
       false, "saved.json: a link to a missing file"},
      {"an unreadable preference file",
       [](const std::string& f) {
         WriteAll(f + "/saved.json", "{\"lifetimeBlocks\":77}");
         WriteAll(f + "/prefs.json", kOldProfile);
         ::chmod((f + "/prefs.json").c_str(), 0200);
       },
       true, "prefs.json: Permission denied"},
  };
  std::string skipped;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::TempDataFolder d;
    // Comes before the change of owner below, so that the files made here are handed over too.
    c.make(d.path());
    std::string prefix;
    if (c.needsUnprivilegedUser) {
      auto as = AsUnprivilegedUser(d.path());
      if (!as) {
        // Only notes the case and goes on, so the cases that need no special user are still run.
        skipped += std::string(" ") + c.what + ";";
        continue;
      }
      prefix = *as;
    }
    // Taken after the set-up and just before the run, so any difference afterwards is the
    // program's doing.
    const std::vector<std::string> before = Names(d.path());
    const std::string savedBefore = ReadAll(d.File("saved.json")), prefsBefore = ReadAll(d.File("prefs.json"));
    Result r = RunGameSeen("--headless --level 1-1 --autoplay --frames 300 --data-dir " + d.path(), prefix);
    EXPECT_EQ(r.status, 1) << r.out;  // the bot does not finish in 300 frames; the run itself goes on
    EXPECT_NE(r.out.find(c.reason), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("cannot be saved"), std::string::npos) << r.out;
    // This is the message for a damaged saved game; seeing it would mean that the file had been
    // taken for one.
    EXPECT_EQ(r.out.find("Resetting..."), std::string::npos) << "not damage: " << r.out;
    std::vector<std::string> after = Names(d.path());
    // The run may write its logs, log.txt and log.txt.1, so names that begin with log.txt are left
    // out of the comparison.
    after.erase(std::remove_if(after.begin(), after.end(), [](const std::string& n) { return n.rfind("log.txt", 0) == 0; }),
                after.end());
    EXPECT_EQ(after, before) << "nothing moved aside, nothing new";
    EXPECT_EQ(ReadAll(d.File("saved.json")), savedBefore);
    EXPECT_EQ(ReadAll(d.File("prefs.json")), prefsBefore);
  }
  // Reported at the end, since a skip returns from the test at once and would cut off the
  // remaining cases.
  if (!skipped.empty()) GTEST_SKIP() << "running as root, and no unprivileged user can run the program here; not tried:" << skipped;
}

TEST(Program, ADataFolderThatCannotBeWrittenIsSaidAndTheGameRunsWithoutSaving) {
  testing_support::TempDataFolder d;
  // The folder changes hands before it is made read-only, so the denial below meets its own owner.
  auto as = AsUnprivilegedUser(d.path());
  if (!as) GTEST_SKIP() << "running as root, and no unprivileged user can run the program here: the permission case cannot be tried";
  ::chmod(d.path().c_str(), 0555);
  // Mode 0555 lets the folder be listed and entered but nothing be created in it. The mode is put
  // back right after the run.
  Result r = RunGameSeen("--headless --frames 30 --data-dir " + d.path(), *as);
  ::chmod(d.path().c_str(), 0755);
  // Playing without saving is not a failure: the player is told twice, once for the log and once
  // for the progress, and the run still ends with 0.
  EXPECT_EQ(r.status, 0) << r.out;
  EXPECT_NE(r.out.find("No log file this run: " + d.File("log.txt") + ": Permission denied"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Progress cannot be saved this run (" + d.path() + ": Permission denied)"), std::string::npos)
      << r.out;
  EXPECT_TRUE(Names(d.path()).empty());
}

TEST(Program, LayoutsFromOutsideAreBoundedAndTheirCountsSaturate) {
  testing_support::TempDataFolder d;
  // Far larger than any rack: refused at once with the reason, status 2.
  std::string huge;
  // Each row is 28 blocks and a CRLF, 30 bytes, so 8000 rows make the 240000 bytes named in the
  // message.
  for (int i = 0; i < 8000; ++i) huge += "VVVVVVVVVVVVVVVVVVVVVVVVVVVV\r\n";
  WriteAll(d.File("huge.txt"), huge);
  Result r = RunGameSeen("--headless --frames 1 --layout " + d.File("huge.txt") + " --data-dir " + d.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("cannot be played: the layout is 240000 bytes long"), std::string::npos) << r.out;
  WriteAll(d.File("wide.txt"), "\r\n" + std::string(28, ' ') + "V");
  r = RunGameSeen("--headless --frames 1 --layout " + d.File("wide.txt") + " --data-dir " + d.path());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.out.find("line 2, column 29: a block outside the 28 x 27 grid"), std::string::npos) << r.out;

  // As large as may be: a full grid and a block command for every cell, up to the bound.
  std::string full;
  for (int row = 0; row < 27; ++row) full += std::string(28, 'V') + "\r\n";
  // Each value is the largest a signed 32-bit number holds, so the two together would overflow a
  // plain int sum. The layout must still play.
  full += "#bosshits 2147483647\r\n#bosshits 2147483647\r\n";
  // The row runs through 1 to 27 and the column through 1 to 28. As 27 and 28 share no factor, 756
  // rounds reach every cell once, and at no more than 36 bytes a round 60000 bytes leave room for
  // over twice that, so cells get repeated commands too.
  for (int i = 0; full.size() < 60000; ++i)
    full += "#move " + std::to_string(1 + i % 27) + " " + std::to_string(1 + i % 28) + " 1 1 1 1\r\n#seed w" +
            std::to_string(i) + " 1\r\n";
  WriteAll(d.File("full.txt"), full);
  r = RunGameSeen("--headless --frames 2 --layout " + d.File("full.txt") + " --data-dir " + d.path());
  // Only the start of the output is shown on failure, as this layout could produce a great many
  // lines.
  EXPECT_EQ(r.status, 0) << r.out.substr(0, 2000);

  // Bare line feeds: read as one line, played, and said.
  WriteAll(d.File("lf.txt"), "VV\nVV");
  r = RunGameSeen("--headless --frames 2 --layout " + d.File("lf.txt") + " --data-dir " + d.path());
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("no CRLF line ends"), std::string::npos) << r.out;
}

TEST(Program, AnAutoplayRunThatGivesUpSaysWhy) {
  testing_support::TempDataFolder d;
  // 120 frames are one second of play, too short to clear the level, so the bot is sure to give
  // up.
  Result r = RunGameSeen("--headless --level 1-1 --autoplay --frames 120 --data-dir " + d.path());
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("completed=no"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("the bot gave up: the level was not cleared within 120 frames (1 s of play); blocks left: "),
            std::string::npos)
      << r.out;
}

// One result line: "level=1-1 completed=yes score=... stars=... time=... blocks=... coins=...".
struct Line {
  std::string level;
  bool completed = false;
  int score = 0, blocks = 0, coins = 0;
  double time = 0;
};

std::vector<Line> ResultLines(const std::string& out) {
  std::vector<Line> lines;
  std::istringstream in(out);
  for (std::string text; std::getline(in, text);) {
    // Skips every line that is not a result, which lets this work on output that has the error
    // stream mixed in.
    if (text.rfind("level=", 0) != 0) continue;
    Line l;
    // One byte more than the widths in the format, 63 and 7, for the closing zero. The sizes and
    // the widths have to be changed together.
    char level[64] = {}, done[8] = {};
    int stars = 0;
    // sscanf returns how many fields it filled. A line with fewer than all seven is dropped, so a
    // change of format shows up as a wrong number of lines. The stars are read to keep the fields
    // in step but are not kept.
    if (std::sscanf(text.c_str(), "level=%63s completed=%7s score=%d stars=%d time=%lf blocks=%d coins=%d", level, done,
                    &l.score, &stars, &l.time, &l.blocks, &l.coins) == 7) {
      l.level = level;
      l.completed = std::string(done) == "yes";
      lines.push_back(l);
    }
  }
  return lines;
}

// Returns a pointer into the caller's document, or null when the level has no record. The document
// must outlive the pointer, so do not pass a temporary.
const nlohmann::ordered_json* LevelRecord(const nlohmann::ordered_json& saved, const std::string& name) {
  for (const auto& s : saved.at("levelStatusList"))
    if (s.at("levelName") == name) return &s;
  return nullptr;
}

TEST(Program, TheCampaignPlaysThroughTheRealScreensAndSavesEveryPlay) {
  testing_support::TempDataFolder d;
  Result r = RunGameSeen("--headless --campaign 3 --data-dir " + d.path());
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<Line> lines = ResultLines(r.out);
  // One result line for each play; an assertion, because the code below indexes into the lines.
  ASSERT_EQ(lines.size(), 3u) << r.out;
  EXPECT_EQ(lines[0].level, "1-1");  // a new game: the first level is the only one in reach

  const std::string text = ReadAll(d.File("saved.json"));
  // The file is compact JSON: one line, no space after a colon and nothing after the closing
  // brace.
  EXPECT_EQ(text.find('\n'), std::string::npos);
  EXPECT_EQ(text.find(": "), std::string::npos);
  EXPECT_EQ(text.back(), '}');
  // The ordered type keeps the keys as they stand in the file. Plain json would sort them, and the
  // check of the key order below would mean nothing.
  const auto saved = nlohmann::ordered_json::parse(text);
  std::vector<std::string> keys;
  for (auto it = saved.begin(); it != saved.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"difficultyLevel", "currentLevelName", "maxBarWidth", "maxBallsInPlay",
                                            "maxLaserDestruction", "maxBlockCombo", "maxBlockCount", "lifetimeBlocks",
                                            "equippedPowerup", "levelStatusList", "achievementsEarned", "inventory",
                                            "messages"}));
  int lineBlocks = 0;
  for (const Line& l : lines) {
    SCOPED_TRACE(l.level);
    EXPECT_TRUE(l.completed);
    lineBlocks += l.blocks;
    ASSERT_TRUE(LevelRecord(saved, l.level));
    const auto& s = *LevelRecord(saved, l.level);
    EXPECT_EQ(s.at("highScore"), l.score);
    // One side is a stored number and the other was read back from printed text, so a small
    // difference is allowed.
    EXPECT_NEAR(s.at("bestTime").get<double>(), l.time, 0.006);
    // A first play: every coin of the play is new, and bit 0 marks the level beaten.
    const int mask = s.at("silverCoins").get<int>();
    EXPECT_EQ(mask & 1, 1);
    // Counts the set bits: a mask of binary 1011 would be three coins. This holds only for a first
    // play, as the saved mask could otherwise include coins from earlier ones.
    EXPECT_EQ(__builtin_popcount(static_cast<unsigned>(mask)), l.coins);
  }
  // Each play's blocks were added once; the levels after the first were bought at their cost.
  std::vector<std::string> errors;
  const auto catalogue = LevelCatalogue::Load(LevelCatalogue::DefaultFile(), errors);
  ASSERT_TRUE(catalogue);
  int spent = 0;
  // Starts at 1 because the first level of a new game is already open and costs nothing here.
  for (size_t i = 1; i < lines.size(); ++i)
    for (const auto& level : catalogue->levels)
      if (level.name == lines[i].level) spent += level.GetUnlockCost();
  EXPECT_GE(saved.at("lifetimeBlocks").get<int>(), lineBlocks);
  // Entry 19 of the inventory is the blocks left to spend. Buying a level lowers it but not the
  // lifetime total, so the gap between the two is exactly what the later levels cost.
  EXPECT_EQ(saved.at("lifetimeBlocks").get<int>() - saved.at("inventory")[19].get<int>(), spent);
  EXPECT_EQ(saved.at("currentLevelName"), lines.back().level);
  EXPECT_TRUE(saved.at("messages").empty()) << "the map read them away";

  // A second run goes on from there: a level not played yet, the first three untouched.
  Result again = RunGameSeen("--headless --campaign 1 --data-dir " + d.path());
  ASSERT_EQ(again.status, 0) << again.out;
  const std::vector<Line> next = ResultLines(again.out);
  ASSERT_EQ(next.size(), 1u);
  // The campaign picks up from the saved file in the same folder, so it must choose a level
  // outside the first three.
  for (const Line& l : lines) EXPECT_NE(next[0].level, l.level);
  const auto after = nlohmann::ordered_json::parse(ReadAll(d.File("saved.json")));
  // Compares whole records, so any stray change to score, time or coins of an earlier level is
  // caught.
  for (const Line& l : lines) EXPECT_EQ(*LevelRecord(after, l.level), *LevelRecord(saved, l.level));
  EXPECT_GT(after.at("lifetimeBlocks").get<int>(), saved.at("lifetimeBlocks").get<int>());
}

TEST(Program, ABotRunOfOneLevelSavesThePlayOnceAndALayoutRunSavesNone) {
  testing_support::TempDataFolder d;
  Result r = RunGame("--headless --level 1-1 --autoplay --data-dir " + d.path());
  ASSERT_EQ(r.status, 0) << r.out;
  const std::vector<Line> lines = ResultLines(r.out);
  ASSERT_EQ(lines.size(), 1u) << r.out;
  EXPECT_GT(lines[0].blocks, 0) << "the line tells the play before the tally moves its blocks";
  const auto saved = nlohmann::ordered_json::parse(ReadAll(d.File("saved.json")));
  ASSERT_TRUE(LevelRecord(saved, "1-1"));
  EXPECT_EQ(LevelRecord(saved, "1-1")->at("highScore"), lines[0].score);
  // With one play the lifetime total equals the best count of a single level. Reporting the same
  // play twice would double the total and leave the best as it was.
  EXPECT_EQ(saved.at("lifetimeBlocks"), saved.at("maxBlockCount")) << "reported once";

  // A fresh folder, since the first one already holds a saved.json and could not show that a
  // layout run writes none.
  testing_support::TempDataFolder e;
  // Two empty rows, then four blocks at columns 11 to 14 of the third row: small enough to be
  // cleared quickly.
  WriteAll(e.File("small.txt"), "\r\n\r\n          VVVV\r\n");
  r = RunGame("--headless --autoplay --layout " + e.File("small.txt") + " --data-dir " + e.path());
  ASSERT_EQ(r.status, 0) << r.out;
  EXPECT_FALSE(std::filesystem::exists(e.File("saved.json"))) << ReadAll(e.File("saved.json"));
}

}  // namespace

namespace {

// Replays: the bot's play of a level is recorded as input and plays back without the bot.
TEST(Program, ARecordedPlayReplaysToTheSameResult) {
  // One folder for each run, so that progress saved by the recording cannot affect the replays.
  testing_support::TempDataFolder rec, play, cut;
  const std::string tape = rec.File("play.txt");
  Result recorded = RunGame("--headless --level 1-1 --autoplay --seed 5 --record " + tape + " --data-dir " + rec.path());
  ASSERT_EQ(recorded.status, 0) << recorded.out;
  ASSERT_NE(LastLine(recorded.out).find("completed=yes"), std::string::npos) << recorded.out;
  const std::string text = ReadAll(tape);
  // The heading and the header lines are what let the replay below do without --level and --seed.
  EXPECT_EQ(text.rfind("# Vestral Block replay\n", 0), 0u) << text.substr(0, 200);
  EXPECT_NE(text.find("# level 1-1\n"), std::string::npos);
  EXPECT_NE(text.find("# seed 5\n"), std::string::npos);

  // No --level, --seed or --autoplay: the replay says them, and its input does the steering.
  Result replayed = RunGame("--headless --replay " + tape + " --data-dir " + play.path());
  EXPECT_EQ(replayed.status, 0) << replayed.out;
  // The whole result line is compared, so score, time, blocks and coins must come out the same,
  // not just the fact of clearing.
  EXPECT_EQ(LastLine(replayed.out), LastLine(recorded.out));

  // The input is what plays: with its second half gone the level is not cleared.
  std::string half = text.substr(0, text.find('\n', text.size() / 2) + 1);
  // The cut falls just behind a line end, so the header and every remaining line are intact and
  // the file still counts as a replay.
  WriteAll(cut.File("half.txt"), half);
  Result halfPlayed = RunGameSeen("--headless --replay " + cut.File("half.txt") + " --data-dir " + cut.path());
  // Status 1 and not 2: the tape was accepted and played, but its input ran out too early.
  EXPECT_EQ(halfPlayed.status, 1);
  EXPECT_NE(halfPlayed.out.find("completed=no"), std::string::npos) << halfPlayed.out;
  EXPECT_NE(halfPlayed.out.find("the replay ended before the level was cleared"), std::string::npos) << halfPlayed.out;
}

// Keys and touches the player gave are on the tape as they came, at their frames.
TEST(Program, APlayersKeysAndTouchesAreRecordedAndReplayed) {
  testing_support::TempDataFolder d;
  // Each line starts with the frame at which the event comes. Keys are followed by their name and
  // state, touches by a finger number, a position and a state.
  WriteAll(d.File("in.txt"),
           "30 key space down\n32 key space up\n200 key left down\n260 key left up\n"
           "400 touch 0 640 500 down\n420 touch 0 900 500 down\n440 touch 0 900 500 up\n");
  Result recorded = RunGame("--headless --level 1-1 --frames 900 --input " + d.File("in.txt") + " --record " +
                            d.File("play.txt") + " --data-dir " + d.path());
  const std::string text = ReadAll(d.File("play.txt"));
  for (const char* line : {"30 key space down\n", "260 key left up\n", "420 touch 0 900 500 down\n"})
    EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text.substr(0, 600);
  testing_support::TempDataFolder again;
  Result replayed = RunGame("--headless --replay " + d.File("play.txt") + " --data-dir " + again.path());
  // The recorded run need not clear the level in 900 frames; what counts is that both runs end the
  // same way.
  EXPECT_EQ(replayed.status, recorded.status);
  // Makes sure that the line compared next is a real result and not some other text that both runs
  // happen to share.
  EXPECT_NE(LastLine(recorded.out).find("level=1-1"), std::string::npos) << recorded.out;
  EXPECT_EQ(LastLine(replayed.out), LastLine(recorded.out));
}

TEST(Program, AFileThatIsNotAReplayIsRefusedWithStatusTwo) {
  testing_support::TempDataFolder d;
  // Each text goes wrong at a later point than a missing heading: a header value, an event, or a
  // level the catalogue does not list. The message must name the part at fault.
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"30 key space down\n", "not a replay"},
      {"# Vestral Block replay\n# scene Playfield\n# seed many\n", "the seed must be"},
      {"# Vestral Block replay\n# scene Playfield\n# seed 1\n# size 9x9\n", "the size must be"},
      {"# Vestral Block replay\n# scene Playfield\n# seed 1\n10 game\n", "expected: game <kind>"},
      {"# Vestral Block replay\n# scene Playfield\n# seed 1\n10 step -1\n", "expected: step"},
      {"# Vestral Block replay\n# scene Playfield\n# level 99-1\n# seed 1\n", "no level named \"99-1\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The same file is written anew for each case, so only the present text is read.
    WriteAll(d.File("r.txt"), c.text);
    Result r = RunGameSeen("--headless --replay " + d.File("r.txt") + " --data-dir " + d.path());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

}  // namespace

namespace {

// The layer of still things is drawn again only where something changed. In real play, with
// every renderer, the picture must be the one a whole redraw gives.
TEST(Program, RedrawingOnlyWhatChangedGivesTheSamePictureAsAWholeRedraw) {
  const std::string env = "SDL_VIDEODRIVER=offscreen ASAN_OPTIONS=detect_leaks=0";
  // The picture is taken after the same 1500 frames in each run. The comparison rests on the play
  // being the same every time, so only the way of drawing may differ between two shots.
  const std::string args = "--level 1-1 --autoplay --frames 1500 --size 640x360 --renderer ";
  // Plays once and loads the final picture into px. The folder is removed on return, so the file
  // has to be read in here.
  auto shot = [&](const std::string& renderer, bool whole, std::vector<engine::Rgba8>& px) {
    testing_support::TempDataFolder d;
    Result r = RunGame(env + (whole ? " VB_REDRAW_WHOLE_LAYER=1" : ""),
                       args + renderer + " --screenshot " + d.File("s.png") + " --data-dir " + d.path());
    int w = 0, h = 0;
    // The fixed size is also what lets the comparison below index both pictures with one counter.
    return r.status == 0 && engine::ReadPng(d.File("s.png"), px, w, h) && w == 640 && h == 360;
  };
  // Pixels of two pictures that differ by more than `by` in some channel.
  auto differing = [](const std::vector<engine::Rgba8>& a, const std::vector<engine::Rgba8>& b, int by) {
    // A pixel counts once however many of its channels differ, because the joined condition adds 0
    // or 1.
    int n = 0;
    for (size_t i = 0; i < a.size(); ++i)
      n += std::abs(a[i].r - b[i].r) > by || std::abs(a[i].g - b[i].g) > by || std::abs(a[i].b - b[i].b) > by;
    return n;
  };
  // Pictures are compared within one renderer only, since two renderers may well round the same
  // scene differently.
  std::vector<engine::Rgba8> soft, softWhole, gl, glWhole;
  ASSERT_TRUE(shot("software", false, soft));
  ASSERT_TRUE(shot("software", true, softWhole));
  ASSERT_TRUE(shot("opengl", false, gl));
  ASSERT_TRUE(shot("opengl", true, glWhole));
  // A difference of up to 2 out of 255 in a channel is put down to rounding in blending; not one
  // pixel may go beyond that.
  EXPECT_EQ(differing(soft, softWhole, 2), 0) << "software: pixels that differ beyond rounding";
  EXPECT_EQ(differing(gl, glWhole, 2), 0) << "opengl: pixels that differ beyond rounding";
}

}  // namespace
