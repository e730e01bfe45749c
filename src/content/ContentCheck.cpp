#include "content/ContentCheck.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "content/LevelRack.h"
#include "engine/DataFolder.h"
#include "levels/GameLevel.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/LevelDescription.h"
#include "play/GameManager.h"

namespace content {
namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// What goes wrong when the level's rack is built the way the play scene builds it: the
// warnings it logs, objects named by the layout that the game has no template for, a
// bonus item type the game does not have, a rack with nothing to clear.
std::vector<std::string> RackFaults(const LevelDescription& d, const std::string& layout) {
  std::vector<std::string> faults;
  LevelRack rack(d, layout);
  for (const std::string& line : rack.problems()) faults.push_back("building the rack logs: " + line);
  if (GameLevel* level = rack.level(); level && level->totalBlocksCount == 0 && !d.isBossLevel)
    faults.push_back("the rack has no block to clear");
  const GameManager& gm = rack.controller();
  for (const std::string& line : GameLevel::SplitLines(layout)) {
    if (line.empty() || line[0] != '#') continue;
    const auto args = GameLevel::SplitArguments(line);
    const std::string word = Lower(args[0]);
    if ((word != "#object" && word != "#boss") || args.size() < 2) continue;
    const bool known = std::any_of(gm.bosses.begin(), gm.bosses.end(),
                                   [&](const engine::Template& t) { return t.name == args[1]; });
    if (!known) faults.push_back("\"" + line + "\" names an object the game does not have");
  }
  if (d.bonusItemType < 0 || static_cast<size_t>(d.bonusItemType) >= gm.bonusPrefabs.size())
    faults.push_back("bonus item type " + std::to_string(d.bonusItemType) + " does not exist (0 to " +
                     std::to_string(static_cast<int>(gm.bonusPrefabs.size()) - 1) + ")");
  return faults;
}

}  // namespace

std::vector<std::string> CheckContent(const std::string& catalogueFile) {
  std::vector<std::string> faults;
  std::vector<std::string> errors;
  const auto catalogue = LevelCatalogue::Load(catalogueFile, errors);
  if (!catalogue) {
    for (const std::string& e : errors) faults.push_back(catalogueFile + ": " + e);
    if (faults.empty()) faults.push_back(catalogueFile + ": cannot be read");
    return faults;
  }
  faults = catalogue->CheckFullGame();
  for (const LevelDescription& d : catalogue->levels) {
    if (d.layout.empty()) continue;
    const std::string path = (std::filesystem::path(catalogue->layoutFolder) / d.layout).string();
    const auto text = engine::DataFolder::ReadFileAt(path);
    if (!text) continue;  // the catalogue check names it
    for (const std::string& f : RackFaults(d, *text)) faults.push_back("\"" + d.name + "\": " + f);
  }
  return faults;
}

}  // namespace content
