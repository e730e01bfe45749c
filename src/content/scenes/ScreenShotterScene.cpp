/*
 * Builds the scene that turns the catalogue's levels into PNG files and reports progress. The
 * builder hands the Screenshotter the level names and SaveLevelPicture as its callback, which
 * looks a level up by name, renders its layout and writes the file. LevelPicturesScreen holds a
 * handle to the same Screenshotter: it reads the progress from it to draw the text, and marks it
 * done when the user leaves.
 */
#include "content/scenes/ScreenShotterScene.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "content/art/LevelThumbnails.h"
#include "content/scenes/SceneFlow.h"
#include "effects/Screenshotter.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Png.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "persistence/LevelCatalogue.h"
#include "screens/QFGUIUtility.h"
#include "screens/SceneManager.h"

using namespace engine;

namespace content {
namespace {

// Draws a catalogue level's picture and writes it as a PNG file.
bool SaveLevelPicture(const std::string& name, const std::string& path) {
  const LevelCatalogue* catalogue = LevelCatalogue::Shared();
  if (!catalogue) return false;
  for (const LevelDescription& level : catalogue->levels) {
    // The first level with this name decides the result; a later duplicate is not looked at.
    if (level.name != name) continue;
    const auto layout =
        DataFolder::ReadFileAt((std::filesystem::path(catalogue->layoutFolder) / level.layout).string());
    // A layout that cannot be read ends the save here, before any folder is made.
    if (!layout) return false;
    const auto picture = LevelThumbnails::Render(level, *layout);
    std::error_code ec;
    // With an error code passed in, a folder that cannot be made does not throw; the returned
    // result is that of WritePng.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    return WritePng(path, picture->pixels(), picture->width(), picture->height());
  }
  return false;
}

class LevelPicturesScreen final : public Component {
 public:
  Ref<Screenshotter> tool;
  void Update() override {
    if (!Input::GetKeyDown(Key::Escape)) return;
    if (Screenshotter* t = tool.Get()) t->done = true;  // stop before the next level
    ::SceneManager::LoadScene("Title");
  }
  void OnGUI() override {
    const Screenshotter* t = tool.Get();
    // Once the tool is gone there is no progress to show, so nothing is drawn.
    if (!t) return;
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    Gui::matrix = Mat4::TRS({w / 2, h / 2, 0}, Quat::Identity(), {h * 0.001f, h * 0.001f, 1});
    Gui::depth = 100;
    const auto& skin = Gui::CurrentSkin();
    const int count = static_cast<int>(t->levels.size());
    // levelIndex counts from 0, so index 4 of 60 reads "Saved 5 of 60". The check against count
    // comes before the name lookup: an index at or past the end gives an empty line instead of
    // reading outside the list.
    const std::string line =
        t->done ? "All " + std::to_string(count) + " level pictures saved"
        : t->levelIndex < count
            ? "Saved " + std::to_string(t->levelIndex + 1) + " of " + std::to_string(count) + ": " +
                  t->levels[static_cast<size_t>(t->levelIndex)]
            : std::string();
    QFGUIUtility::ShadowLabel(Rect(-500, -200, 1000, 100), "Level Pictures", skin.GetStyle("Title"));
    QFGUIUtility::ShadowLabel(Rect(-600, 0, 1200, 60), line, skin.GetStyle("LabelMediumCenter"));
    // Shows where the files go, with an asterisk in place of the level name.
    QFGUIUtility::ShadowLabel(Rect(-600, 80, 1200, 50), Screenshotter::PicturePath("*"), skin.GetStyle("LabelSmallCenter"));
    QFGUIUtility::ShadowLabel(Rect(-500, 300, 1000, 50), "Press Escape to go back", skin.GetStyle("LabelSmallCenter"));
  }
};

}  // namespace

void BuildScreenShotterScene(Scene& s) {
  s.BeginBuild();
  s.CreateGameObject("Main Camera").AddComponent<Camera>().backgroundColor = Color::Hex(0x04050d);
  auto& tool = s.CreateGameObject("Screenshotter").AddComponent<Screenshotter>();
  // Without a catalogue the list stays empty, and SaveLevelPicture would return false for the same
  // reason.
  if (const LevelCatalogue* catalogue = LevelCatalogue::Shared())
    for (const LevelDescription& level : catalogue->levels) tool.levels.push_back(level.name);
  tool.savePicture = &SaveLevelPicture;
  s.CreateGameObject("Screen").AddComponent<LevelPicturesScreen>().tool = Ref<Screenshotter>(&tool);
  SceneFlowOptions flow;
  flow.fadeInSpeed = 0;  // the scene loads again for every level: no fade each time
  AddSceneFlow(s, flow);
  s.EndBuild();
}

}  // namespace content
