#pragma once
// The level catalogue data file: every level of the game in map order with what the map,
// the unlocking rules and the play scene need of it. One JSON object:
//
//   {"unlockRange": 370.0,
//    "layoutFolder": "levels",
//    "levels": [
//      {"name": "1-1", "displayName": "Mercury 1", "difficultyTier": 0, "isBossLevel": false,
//       "unlockCostTier": 0, "mapPosition": [0.0, 0.0], "bonusItemType": 0,
//       "background": "Mercury", "layout": "1-1.txt", "hardBronzeScore": 0,
//       "messages": ["..."], "introMessages": ["..."]},
//      ...]}
//
// Only "name" is required in a level; the others default to 0, false, empty. Unknown
// members are errors (a misspelt member must not silently read as its default).
// "layoutFolder" is relative to the catalogue file's folder's parent (data/), default "levels".
#include <optional>
#include <string>
#include <vector>

#include "persistence/LevelDescription.h"

class LevelCatalogue {
 public:
  static constexpr int TierCount = 13;
  // Levels per difficulty tier in the full game (Mercury ... Kuiper).
  static constexpr int FullGameTierCounts[TierCount] = {5, 6, 7, 8, 9, 9, 9, 9, 9, 9, 9, 9, 10};

  float unlockRange = 370.0f;
  std::string layoutFolder;  // absolute after Load
  std::vector<LevelDescription> levels;

  // Reads a catalogue file; none (with the reasons in errors) when it cannot be read or
  // holds anything but a well-formed catalogue.
  static std::optional<LevelCatalogue> Load(const std::string& path, std::vector<std::string>& errors);
  // Reads a catalogue text; layout paths are taken relative to layoutBase.
  static std::optional<LevelCatalogue> Parse(const std::string& text, const std::string& layoutBase,
                                             std::vector<std::string>& errors);
  // The game's catalogue file: data/catalogue/levels.json.
  static std::string DefaultFile();
  // The game's catalogue, read once from DefaultFile (errors logged); none when it cannot be read.
  static const LevelCatalogue* Shared();
  // Replaces what Shared() answers (tests); none makes it absent.
  static void OverrideSharedForTests(std::optional<LevelCatalogue> catalogue);

  // Problems any catalogue must not have: empty or repeated names, tiers outside 0 to 12,
  // negative cost tiers or bonus item types, map positions that are not finite numbers.
  std::vector<std::string> CheckRules() const;
  // What the full game needs besides: 108 levels, the first named "1-1", the tier counts
  // above, one boss per tier, every level reachable on the map from "1-1", and every
  // level's layout file present with CRLF line ends.
  std::vector<std::string> CheckFullGame() const;
  // Names of the levels that can be brought into range, starting from the first level
  // and beating every level in range (map order of discovery).
  std::vector<std::string> ReachableFromFirst() const;
};
