#include "content/scenes/TitleScene.h"

#include <cmath>

#include "content/GameSkin.h"
#include "content/art/Decorations.h"
#include "content/art/ScreenArt.h"
#include "content/audio/MenuSounds.h"
#include "content/scenes/LevelCompleteScene.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/PlayfieldScene.h"
#include "content/scenes/SceneFlow.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Log.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "persistence/Profile.h"
#include "screens/MenuCanvas.h"
#include "screens/SceneManager.h"
#include "screens/TitleGUI.h"

using namespace engine;

namespace content {

TitleOptions& TitleSettings() {
  static TitleOptions o;
  return o;
}

void OpenTitleWithClearDataQuestion() {
  TitleSettings().confirmClearData = true;
  ::SceneManager::LoadScene("Title");
}

namespace {

// The title's picture as a far sky that covers the whole view at any screen shape (cut at
// the long sides as needed), so the shooting stars pass in front of it.
class TitleSky final : public Component {
 public:
  float pictureAspect = 16.0f / 9.0f;
  void LateUpdate() override { Fit(); }
  void Start() override { Fit(); }

 private:
  void Fit() {
    const Camera* cam = Camera::main();
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    if (!cam || w <= 0 || h <= 0) return;
    const float distance = transform().position().z - cam->transform().position().z;
    const float viewH = 2 * distance * std::tan(cam->fieldOfView * 0.5f * kDeg2Rad);
    const float viewW = viewH * w / h;
    // A hair larger than the view, so no edge of the picture ever shows.
    const float height = std::max(viewH, viewW / pictureAspect) * 1.002f;
    const Vec3 scale{height * pictureAspect, height, 1};
    if ((transform().localScale() - scale).Length() > 1e-4f) transform().SetLocalScale(scale);
  }
};

void AddTitleSky(Scene& s) {
  if (GameObject* cam = s.Find("Main Camera")) cam->transform().SetLocalPosition({0, 0, -12});
  GameObject& sky = s.CreateGameObject("Sky");
  sky.transform().SetLocalPosition({0, 0, 30});
  auto& mr = sky.AddComponent<MeshRenderer>();
  mr.mesh = Mesh::Quad();
  auto mat = Material::Create("TitleSky", Color::White());
  mat->texture = ScreenArt::TitleBackdrop();
  mat->lit = false;
  mr.material = mat;
  mr.still = true;  // painted once into the cached layer
  sky.AddComponent<TitleSky>();  // the picture is 16:9; asking its size here would draw it headless too
}

// Reads the saved profile back when attract mode ends, so nothing the bot did stays.
class AttractGuard final : public Component {
 public:
  void OnDestroy() override { Profile::Current().Load(); }
};

TitleGUI& AddTitle(Scene& s, bool attract) {
  auto& title = s.CreateGameObject("TitleGUI").AddComponent<TitleGUI>();
  title.skin = GameSkin::Get();
  title.selectSound = MenuSounds::Get().select;
  title.progressBarTexture = ScreenArt::ProgressBar();
  title.shootingStar = Decorations::ShootingStar();
  title.attract = attract;
  title.startAttract = &StartAttractMode;
  // Headless runs are driven by tests and the campaign, never by an idle player.
  if (Application::isHeadless()) title.attractDelay = 0;
  return title;
}

}  // namespace

void StartAttractMode() {
  if (!Profile::Current().SaveGame()) {
    Log::Info("No attract mode: the profile cannot be saved, so it could not be read back after the demo");
    return;
  }
  ::SceneManager::LoadScene("TitleAttract");
}

void BuildTitleScene(Scene& s) {
  s.BeginBuild();
  AddMenuBasics(s);
  AddTitleSky(s);
  TitleGUI& title = AddTitle(s, false);
  title.confirmingClearData = TitleSettings().confirmClearData;
  TitleSettings().confirmClearData = false;
  AddSceneFlow(s);
  s.EndBuild();
}

void BuildTitleAttractScene(Scene& s) {
  PlayfieldOptions saved = PlayfieldSettings();
  PlayfieldSettings().autoplay = true;
  PlayfieldSettings().attract = true;
  PlayfieldSettings().layoutText.reset();
  BuildPlayfieldScene(s);
  PlayfieldSettings() = saved;
  s.BeginBuild();
  AddLevelCatalogue(s);  // the title's completion needs the levels; the demo has no tally that adds them
  s.CreateGameObject("AttractGuard").AddComponent<AttractGuard>();
  AddTitle(s, true);
  s.EndBuild();
}

}  // namespace content
