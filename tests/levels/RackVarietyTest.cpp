// Every ordinary level of the catalogue has a rack of its own: no two layouts build the same
// blocks (a copied file under a new name is caught even when only its commands differ).
// Boss levels are told apart by their bosses, so their racks may be alike.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "levels/GameLevel.h"
#include "levels/LevelLibrary.h"

namespace {

// The rack lines of a layout, commands left out, trailing blanks trimmed.
std::string RackPicture(const std::string& layout) {
  std::string out;
  for (std::string line : GameLevel::SplitLines(layout)) {
    if (!line.empty() && line[0] == '#') continue;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  while (!out.empty() && out.back() == '\n') out.pop_back();
  return out;
}

TEST(RackVariety, NoTwoLevelsShareARack) {
  EXPECT_EQ(RackPicture("AB  \r\n\r\n#seed x 0\r\n"), RackPicture("AB\r\n#move 1 1\r\n"));
  EXPECT_NE(RackPicture("AB\r\n"), RackPicture(" AB\r\n"));

  std::map<std::string, std::string> seen;
  int racks = 0;
  for (const engine::Template& t : LevelLibrary::Templates()) {
    engine::Scene scene;
    GameLevel* level = scene.Instantiate(t).GetComponent<GameLevel>();
    ASSERT_NE(level, nullptr);
    if (!level->levelLayout || level->isBossLevel) continue;
    ++racks;
    const auto [it, fresh] = seen.emplace(RackPicture(*level->levelLayout), t.name);
    EXPECT_TRUE(fresh) << t.name << " has the same rack as " << it->second;
  }
  EXPECT_GT(racks, 1);
}

}  // namespace
