#pragma once
// The level picture tool (the development scene "ScreenShotter"): each frame it saves the
// picture of the current level under the data folder's Textures/Thumbnails as "<name>.png",
// then makes the next level of the list current and loads its own scene again, straight
// through the engine (no fade), until the last level is saved.
#include <functional>
#include <string>
#include <vector>

#include "engine/Component.h"

class Screenshotter : public engine::Component {
 public:
  // True until the tool first starts in this run; the first start begins at the list's head.
  static bool& first();

  std::vector<std::string> levels;  // level names, in the play controller's order
  int levelIndex = 0;               // the current level's place in `levels`
  bool done = false;
  // Saves the named level's picture at a path; false when it could not.
  std::function<bool(const std::string& name, const std::string& path)> savePicture;

  // The level's name as a level object carries it, without a copy's "(Clone)".
  static std::string PictureName(const std::string& objectName);
  // Where a level's picture goes: <data folder>/Textures/Thumbnails/<name>.png.
  static std::string PicturePath(const std::string& name);

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  bool reloadPending_ = false;
};
