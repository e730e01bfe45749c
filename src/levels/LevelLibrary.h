#pragma once
// Where the play scene's level templates come from: one per level of the level catalogue
// (in catalogue order, named by the level name, carrying a GameLevel with the level's
// description and its layout text read from data/levels), then "InfiniteRainbowLevel",
// the level played when the profile names none. It is not on the map, so it is not in the
// catalogue; its layout lives beside the others.
#include <optional>
#include <string>
#include <vector>

#include "engine/Scene.h"

struct LevelDescription;

class LevelLibrary final {
 public:
  LevelLibrary() = delete;
  static constexpr const char* kRainbowLevelName = "InfiniteRainbowLevel";

  // Every level template for GameManager::levels. A layout file that cannot be read is
  // logged and its level gets no layout (an empty rack).
  static std::vector<engine::Template> Templates();
  // The template of one catalogue entry, with its layout text (none: no layout).
  static engine::Template FromDescription(const LevelDescription& level, std::optional<std::string> layout);
  // A level made of a layout text alone (the --layout option): tier 0, no boss.
  static engine::Template FromLayout(const std::string& name, std::string layout);
  // Reads a layout file byte for byte; none (with the reason in error) when it cannot.
  static std::optional<std::string> ReadLayoutFile(const std::string& path, std::string& error);
  // The folder of the game's layout files.
  static std::string LayoutFolder();
};
