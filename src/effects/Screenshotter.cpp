/*
 * Works through the level list across scene reloads, with the profile's current level name as the
 * bookmark. Start sets it to the first level once per run; Update saves one picture, moves the
 * name on and raises reloadPending_, and OnGUI does the reload. The static flag outlives the
 * reload, which keeps a new component from starting over.
 */
#include "effects/Screenshotter.h"

#include <algorithm>
#include <filesystem>

#include "engine/DataFolder.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/Profile.h"

bool& Screenshotter::first() {
  static bool f = true;
  return f;
}

std::string Screenshotter::PictureName(const std::string& objectName) {
  static const std::string clone = "(Clone)";
  std::string name = objectName;
  // "Forest(Clone)" becomes "Forest"; only the first match is cut.
  if (const size_t at = name.find(clone); at != std::string::npos) name.erase(at, clone.size());
  return name;
}

std::string Screenshotter::PicturePath(const std::string& name) {
  return (std::filesystem::path(engine::DataFolder::Path()) / "Textures" / "Thumbnails" / (name + ".png")).string();
}

void Screenshotter::Start() {
  if (!first()) return;
  first() = false;
  if (!levels.empty()) Profile::Current().SetCurrentLevelName(levels.front());
}

void Screenshotter::Update() {
  if (done) return;
  const std::string name = PictureName(Profile::Current().currentLevelName());
  const auto at = std::find(levels.begin(), levels.end(), name);
  // Without a place in the list there is no next level to go to, so the tool stops.
  if (at == levels.end()) {
    engine::Log::Warning("Level pictures: \"" + name + "\" is not in the level list; nothing to save");
    done = true;
    return;
  }
  levelIndex = static_cast<int>(at - levels.begin());
  const std::string path = PicturePath(name);
  // An unset savePicture counts as a failed save: it is logged and the run goes on to the next
  // level.
  if (!savePicture || !savePicture(name, path)) engine::Log::Warning("Level pictures: cannot save " + path);
  if (at + 1 != levels.end()) {
    Profile::Current().SetCurrentLevelName(*(at + 1));
    reloadPending_ = true;
  } else {
    done = true;
    engine::Log::Info("Level pictures: all " + std::to_string(levels.size()) + " saved in " +
                      std::filesystem::path(path).parent_path().string());
  }
}

// A load asked for in Update would replace the scene before this frame's screen is drawn;
// asked for here, it comes after it, so every level's frame shows how far the tool has got.
void Screenshotter::OnGUI() {
  if (!reloadPending_) return;
  reloadPending_ = false;
  engine::SceneManager::LoadScene("ScreenShotter");
}
