// Checks of the level content in data/: every layout keeps its CRLF line ends, and every
// "#seed" rack is large enough for its capsules and five bonus items, counted on the rack
// the real block theme builds.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "content/blocks/BlockTemplates.h"
#include "levels/LevelFixture.h"
#include "levels/LevelLibrary.h"
#include "persistence/LevelCatalogue.h"
#include "play/ObjectUtility.h"

#include <algorithm>

using levels_test::LevelScene;

namespace {

// Subfolders are searched too. The order of the paths is unspecified, the extension match is
// case-sensitive, and the iterator throws when the folder cannot be opened.
std::vector<std::filesystem::path> LayoutFiles() {
  std::vector<std::filesystem::path> out;
  for (const auto& e : std::filesystem::recursive_directory_iterator(std::string(VB_SOURCE_DIR) + "/data"))
    if (e.is_regular_file() && e.path().extension() == ".txt") out.push_back(e.path());
  return out;
}

// What is wrong with a layout text's line ends, or "" when nothing is.
std::string LineEndProblem(const std::string& text) {
  // Text without a single CRLF pair fails here, which covers an unended line such as "VVV" as well
  // as LF-only text, so the loop only has to find stray bytes in mixed text.
  if (text.find("\r\n") == std::string::npos) return "has no CRLF line end";
  for (size_t i = 0; i < text.size(); ++i) {
    // A line feed at index 0 is bare, and testing that first avoids reading before the text. In
    // the mixed sample below, the feed at byte 4 follows a CR and passes, while the one at byte 8
    // is reported.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return "has a bare LF at byte " + std::to_string(i);
    if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n')) return "has a bare CR at byte " + std::to_string(i);
  }
  return "";
}

TEST(LevelContent, TheLineEndCheckRejectsLfOnlyText) {
  EXPECT_NE(LineEndProblem("VVV\n#seed\n"), "");
  EXPECT_NE(LineEndProblem("VVV\r\nBBB\n"), "");
  EXPECT_NE(LineEndProblem("VVV"), "");
  EXPECT_EQ(LineEndProblem("VVV\r\n#seed\r\n"), "");
}

TEST(LevelContent, EveryLayoutFileUsesCrlf) {
  const auto files = LayoutFiles();
  // With an empty list the loop below would pass without checking anything.
  ASSERT_GE(files.size(), 5u);
  for (const auto& f : files) {
    std::string error;
    auto text = LevelLibrary::ReadLayoutFile(f.string(), error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(LineEndProblem(*text), "") << f;
  }
}

TEST(LevelContent, MercuryLevelsAndTheRainbowLevelAreThere) {
  std::vector<std::string> names;
  for (const auto& t : LevelLibrary::Templates()) names.push_back(t.name);
  for (const char* n : {"1-1", "1-2", "1-3", "1-4", "InfiniteRainbowLevel"})
    EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(LevelContent, EverySeedRackIsLargeEnoughAndChargedBlocksHaveACharger) {
  for (const engine::Template& t : LevelLibrary::Templates()) {
    SCOPED_TRACE(t.name);
    LevelScene s;
    // Replaces the fixture's marker templates, which must happen before the rack is generated for
    // the counts to come from real blocks.
    s.theme->blockPrefabs = content::BlockTemplates::Build({});
    // The probe only supplies the layout text; the rack is built by the fixture's own level, which
    // is already wired to the theme and game manager.
    engine::GameObject& probe = s.scene->Instantiate(t);
    GameLevel* described = probe.GetComponent<GameLevel>();
    ASSERT_NE(described, nullptr);
    ASSERT_TRUE(described->levelLayout) << "every level has a layout";
    const std::string& layout = *described->levelLayout;
    EXPECT_GT(GameLevel::CalculateOptimumScore(layout), 0);
    s.level->GenerateFromLayout(layout);
    EXPECT_GT(s.level->totalBlocksCount, 0);

    bool seeded = false;
    for (const std::string& line : GameLevel::SplitLines(layout)) {
      const auto args = GameLevel::SplitArguments(line);
      std::string word = args[0];
      // The unsigned char parameter matters because std::tolower is undefined for negative char
      // values.
      std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (word != "#seed") continue;
      seeded = true;
      const int percent = args.size() > 2 ? ObjectUtility::ToInt(args[2]) : 12;
      const int n = static_cast<int>(s.level->allBlocks.size());
      // Division truncates and the result is capped at n. With 60 blocks and the default 12
      // percent, 720 / 100 gives 7, so totalBlocksCount must be at least 12.
      const int count = std::min(percent * n / 100, n);
      EXPECT_GE(s.level->totalBlocksCount, count + 5) << line;
    }
    EXPECT_TRUE(seeded) << "every level scatters its capsules and bonus items";
    const bool charged = layout.find('@') != std::string::npos;
    if (charged) {
      EXPECT_NE(layout.find('C'), std::string::npos) << "charged blocks need a ball charger";
    }
  }
}

TEST(LevelContent, TheMapReadsAsAJourneyUpFromTheSunWithEveryCellInSight) {
  const LevelCatalogue* c = LevelCatalogue::Shared();
  ASSERT_TRUE(c);
  // The map draws each level as a 300-unit cell at its map position inside an area 1300
  // units wide, and scrolls up a map 20500 units tall from the Sun at its bottom.
  constexpr float kCell = 300, kAreaWidth = 1300, kMapHeight = 20500;
  for (size_t i = 0; i < c->levels.size(); ++i) {
    const LevelDescription& l = c->levels[i];
    EXPECT_GE(l.mapPosition.x, 0) << l.name;
    EXPECT_LE(l.mapPosition.x + kCell, kAreaWidth) << l.name;
    EXPECT_GE(l.mapPosition.y, 0) << l.name;
    // Keeps the top 800 units of the map free: a cell may end at 19700, so it may start no higher
    // than 19400.
    EXPECT_LE(l.mapPosition.y + kCell, kMapHeight - 800) << l.name;
    if (i > 0) {
      // Depends on the catalogue's order: height must strictly rise from level to level, while the
      // tier may stay equal.
      EXPECT_GT(l.mapPosition.y, c->levels[i - 1].mapPosition.y) << l.name << " lies further out than the level before";
      EXPECT_GE(l.difficultyTier, c->levels[i - 1].difficultyTier) << l.name;
    }
    for (size_t j = i + 1; j < c->levels.size(); ++j) {
      const LevelDescription& o = c->levels[j];
      // Cells must be closer than 300 on both axes to overlap, so cells exactly 300 apart may
      // touch.
      const bool overlap = std::fabs(l.mapPosition.x - o.mapPosition.x) < kCell && std::fabs(l.mapPosition.y - o.mapPosition.y) < kCell;
      EXPECT_FALSE(overlap) << l.name << " and " << o.name << " cover each other on the map";
    }
  }
}

}  // namespace
