/*
 * Builds the templates that become level objects. Templates walks the shared catalogue, reads each
 * level's layout text at once, and wraps description and text in a closure that adds and fills a
 * GameLevel whenever the template is instantiated. Files are therefore read while the list is
 * built, not when a level starts, and a failed read costs that level its layout but not its
 * template.
 */
#include "levels/LevelLibrary.h"

#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/DataRoot.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "levels/GameLevel.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/LevelDescription.h"

// A non-empty folder in the catalogue wins over the default one under the data root.
std::string LevelLibrary::LayoutFolder() {
  if (const LevelCatalogue* c = LevelCatalogue::Shared(); c && !c->layoutFolder.empty()) return c->layoutFolder;
  return engine::DataRoot::File("levels");
}

std::optional<std::string> LevelLibrary::ReadLayoutFile(const std::string& path, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    error = "no layout file " + path;
    return std::nullopt;
  }
  auto text = engine::DataFolder::ReadFileAt(path);
  if (!text) error = "cannot read layout file " + path;
  return text;
}

// The closure captures the description and the text by value, so the template outlives the
// caller's objects; FromLayout and the rainbow entry both pass a local description.
engine::Template LevelLibrary::FromDescription(const LevelDescription& level, std::optional<std::string> layout) {
  return {level.name, [level, layout](engine::GameObject& o) {
            auto& g = o.AddComponent<GameLevel>();
            g.displayName = level.displayName;
            g.unlockCostTier = level.unlockCostTier;
            g.isBossLevel = level.isBossLevel;
            g.difficultyTier = level.difficultyTier;
            g.mapPosition = level.mapPosition;
            g.bonusItemType = level.bonusItemType;
            g.levelLayout = layout;
            g.messages = level.messages;
            g.introMessages = level.introMessages;
            g.hardBronzeScore = level.hardBronzeScore;
          }};
}

engine::Template LevelLibrary::FromLayout(const std::string& name, std::string layout) {
  LevelDescription d;
  d.name = name;
  d.displayName = name;
  return FromDescription(d, std::move(layout));
}

std::vector<engine::Template> LevelLibrary::Templates() {
  std::vector<engine::Template> out;
  const std::string folder = LayoutFolder();
  auto load = [&folder](const std::string& levelName, const std::string& file) -> std::optional<std::string> {
    // A level without a file name gets no layout silently; only a named file that fails is logged.
    if (file.empty()) return std::nullopt;
    std::string error;
    auto text = ReadLayoutFile((std::filesystem::path(folder) / file).string(), error);
    if (!text) engine::Log::Error("Level " + levelName + ": " + error + "; it is played without blocks");
    return text;
  };
  bool hasRainbow = false;
  if (const LevelCatalogue* c = LevelCatalogue::Shared()) {
    for (const LevelDescription& d : c->levels) {
      out.push_back(FromDescription(d, load(d.name, d.layout)));
      hasRainbow = hasRainbow || d.name == kRainbowLevelName;
    }
  }
  // Skipped when the catalogue lists this name itself, so the fallback adds no second template
  // under it.
  if (!hasRainbow) {
    LevelDescription rainbow;
    rainbow.name = kRainbowLevelName;
    rainbow.displayName = "Infinite Rainbow";
    rainbow.introMessages = {"Infinite Rainbow"};
    out.push_back(FromDescription(rainbow, load(rainbow.name, std::string(kRainbowLevelName) + ".txt")));
  }
  return out;
}
