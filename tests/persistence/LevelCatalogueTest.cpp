/*
 * Checks reading a level catalogue from JSON and the two sets of checks that can follow. Parse and
 * Load turn text or a file into a catalogue, or return nothing and add to a list of errors.
 * CheckRules and CheckFullGame then examine a catalogue, whether read or built in code, and return
 * a list of problems that is empty when all is well. The full-game cases each make one change to a
 * catalogue that passes.
 */
#include "persistence/LevelCatalogue.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/TempDataFolder.h"

namespace {

const std::string kSmall = std::string(VB_SOURCE_DIR) + "/tests/persistence/data/small_catalogue.json";

// ASSERT macros cannot be used in a function that returns a value, so a failed parse is reported
// by EXPECT and the caller goes on with an empty catalogue.
LevelCatalogue ParseOk(const std::string& text) {
  std::vector<std::string> errors;
  auto c = LevelCatalogue::Parse(text, "/base", errors);
  EXPECT_TRUE(c) << (errors.empty() ? "" : errors[0]);
  return c ? *c : LevelCatalogue();
}

// A catalogue with the shape of the full game: a row of levels 300 apart, one boss per tier.
LevelCatalogue FullGame(const std::string& layoutFolder) {
  LevelCatalogue c;
  c.layoutFolder = layoutFolder;
  int n = 0;
  for (int t = 0; t < LevelCatalogue::TierCount; ++t) {
    for (int k = 0; k < LevelCatalogue::FullGameTierCounts[t]; ++k, ++n) {
      LevelDescription d;
      d.name = n == 0 ? "1-1" : "L" + std::to_string(n);
      d.difficultyTier = t;
      d.isBossLevel = k == LevelCatalogue::FullGameTierCounts[t] - 1;
      // A row 300 apart keeps each level within reach of the one before it; the "out of reach"
      // case moves the last one 1000 further, to 1300 from its neighbour.
      d.mapPosition = {300.0f * static_cast<float>(n), 0.0f};
      d.layout = "level.txt";
      c.levels.push_back(d);
    }
  }
  return c;
}

}  // namespace

TEST(LevelCatalogue, ReadsEveryFieldOfTheSmallCatalogue) {
  std::vector<std::string> errors;
  auto c = LevelCatalogue::Load(kSmall, errors);
  ASSERT_TRUE(c) << (errors.empty() ? "" : errors[0]);
  EXPECT_EQ(c->unlockRange, 370.0f);
  ASSERT_EQ(c->levels.size(), 5u);
  // The expected folder lies beside the catalogue's own data folder. Path comparison does not
  // resolve "..", so a folder still written that way would not match.
  EXPECT_EQ(std::filesystem::path(c->layoutFolder),
            std::filesystem::path(std::string(VB_SOURCE_DIR) + "/tests/persistence/layouts"));
  const LevelDescription& boss = c->levels[3];
  EXPECT_EQ(boss.name, "1-B");
  EXPECT_EQ(boss.displayName, "Mercury Omega");
  EXPECT_TRUE(boss.isBossLevel);
  EXPECT_EQ(boss.GetUnlockCost(), 300);
  EXPECT_EQ(boss.introMessages, std::vector<std::string>{"Here it comes"});
  const LevelDescription& venus = c->levels[4];
  EXPECT_EQ(venus.difficultyTier, 1);
  EXPECT_EQ(venus.mapPosition.x, 600.0f);
  EXPECT_EQ(venus.bonusItemType, 2);
  EXPECT_EQ(venus.background, "Venus");
  EXPECT_EQ(venus.hardBronzeScore, 900);
  EXPECT_EQ(c->levels[0].layout, "1-1.txt");
  EXPECT_EQ(c->levels[0].messages, std::vector<std::string>{"Welcome to Venus"});
  EXPECT_EQ(c->levels[0].GetUnlockCost(), 50);
  EXPECT_TRUE(c->CheckRules().empty());
}

TEST(LevelCatalogue, TheGamesCatalogueFileReadsAndKeepsTheRules) {
  std::vector<std::string> errors;
  auto c = LevelCatalogue::Load(LevelCatalogue::DefaultFile(), errors);
  ASSERT_TRUE(c) << (errors.empty() ? "" : errors[0]);
  ASSERT_FALSE(c->levels.empty());
  EXPECT_EQ(c->levels.front().name, "1-1");
  auto problems = c->CheckRules();
  // The streamed message is evaluated only when the expectation fails, so problems[0] is not
  // reached for an empty list.
  EXPECT_TRUE(problems.empty()) << problems[0];
}

TEST(LevelCatalogue, RefusesMalformedFiles) {
  // Unknown keys are refused, not ignored, so a misspelt difficultyTeir or unlockRnage cannot
  // silently leave a default in place. 1e39 is a valid JSON number but lies beyond the largest
  // float, about 3.4e38.
  const char* bad[] = {
      "",
      "[]",
      "{\"levels\":{}}",
      "{}",
      "{\"levels\":[{\"displayName\":\"no name\"}]}",
      "{\"levels\":[{\"name\":\"a\",\"difficultyTeir\":1}]}",
      "{\"levels\":[{\"name\":\"a\",\"difficultyTier\":\"1\"}]}",
      "{\"levels\":[{\"name\":\"a\",\"mapPosition\":[1]}]}",
      "{\"levels\":[{\"name\":\"a\",\"messages\":[1]}]}",
      "{\"levels\":[{\"name\":\"a\"}],\"unlockRnage\":3}",
      "{\"levels\":[5]}",
      "{\"levels\":[{\"name\":\"a\",\"mapPosition\":[1e39,0]}]}",
  };
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    std::vector<std::string> errors;
    EXPECT_FALSE(LevelCatalogue::Parse(text, "/base", errors));
    EXPECT_FALSE(errors.empty());
  }
  std::vector<std::string> errors;
  EXPECT_FALSE(LevelCatalogue::Load("/no/such/catalogue.json", errors));
  EXPECT_FALSE(errors.empty());
}

TEST(LevelCatalogue, RuleCheckFindsBadLevels) {
  // These levels are well-formed, so they parse; the faults are left to CheckRules. It finds five:
  // the second "a", the empty name, tier 13, cost tier -1 and bonus item -2. An unlock range of 0
  // then adds the sixth.
  LevelCatalogue c = ParseOk(
      "{\"unlockRange\":370,\"levels\":[{\"name\":\"a\"},{\"name\":\"a\"},{\"name\":\"\"},"
      "{\"name\":\"t\",\"difficultyTier\":13},{\"name\":\"c\",\"unlockCostTier\":-1},"
      "{\"name\":\"b\",\"bonusItemType\":-2}]}");
  auto problems = c.CheckRules();
  EXPECT_EQ(problems.size(), 5u);
  c.unlockRange = 0;
  EXPECT_EQ(c.CheckRules().size(), 6u);
}

TEST(LevelCatalogue, FullGameCheckAcceptsTheRightShapeAndNamesEachFault) {
  testing_support::TempDataFolder folder;
  // Binary mode writes the line ends as given, which the check for CR depends on; lf.txt lacks the
  // CR in its first line only.
  std::ofstream(folder.File("level.txt"), std::ios::binary) << "AB\r\nCD\r\n";
  std::ofstream(folder.File("lf.txt"), std::ios::binary) << "AB\nCD\r\n";
  LevelCatalogue good = FullGame(folder.path());
  EXPECT_EQ(good.levels.size(), 108u);
  auto problems = good.CheckFullGame();
  EXPECT_TRUE(problems.empty()) << problems[0];
  EXPECT_EQ(good.ReachableFromFirst().size(), 108u);

  struct Case {
    const char* what;
    std::function<void(LevelCatalogue&)> change;
    const char* expected;
  };
  const Case cases[] = {
      {"a level too few", [](LevelCatalogue& c) { c.levels.pop_back(); }, "not 108"},
      {"first not 1-1", [](LevelCatalogue& c) { c.levels[0].name = "0-1"; }, "first level"},
      {"two bosses", [](LevelCatalogue& c) { c.levels[0].isBossLevel = true; }, "2 boss levels"},
      {"tier moved", [](LevelCatalogue& c) { c.levels[5].difficultyTier = 0; }, "tier 1 has 5 levels"},
      {"out of reach", [](LevelCatalogue& c) { c.levels[107].mapPosition.x += 1000; }, "cannot be reached"},
      {"missing layout", [](LevelCatalogue& c) { c.levels[3].layout = "none.txt"; }, "cannot open"},
      {"LF layout", [](LevelCatalogue& c) { c.levels[3].layout = "lf.txt"; }, "without CR"},
      {"no layout", [](LevelCatalogue& c) { c.levels[3].layout.clear(); }, "has no layout"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A copy per case keeps the faults from adding up.
    LevelCatalogue broken = good;
    c.change(broken);
    auto found = broken.CheckFullGame();
    // One change may cause more than one problem, as dropping the last level also drops its tier's
    // boss, so the expected text is looked for in the whole list.
    bool named = std::any_of(found.begin(), found.end(),
                             [&](const std::string& p) { return p.find(c.expected) != std::string::npos; });
    EXPECT_TRUE(named) << (found.empty() ? "no problem found" : found[0]);
  }
}
