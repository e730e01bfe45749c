#include "content/scenes/MenuScenes.h"

#include <memory>

#include "achievements/AchievementPopupGUI.h"
#include "content/GameSkin.h"
#include "content/art/MenuArt.h"
#include "content/art/MenuIcons.h"
#include "content/art/ScreenArt.h"
#include "content/art/SpaceBackdrop.h"
#include "content/audio/MenuSounds.h"
#include "content/pickups/PickupContent.h"
#include "content/scenes/LevelCompleteScene.h"
#include "content/scenes/PlayfieldScene.h"
#include "content/scenes/SceneFlow.h"
#include "content/scenes/TitleScene.h"
#include "effects/PaperDoll.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Lighting.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/Gui.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "persistence/Progression.h"
#include "pieces/ArtifactWearer.h"
#include "play/GameManager.h"
#include "screens/AchievementsGUI.h"
#include "screens/EquipGUI.h"
#include "screens/IconAnimator.h"
#include "screens/OptionsGUI.h"
#include "screens/UpgradeStoreGUI.h"

using namespace engine;

namespace content {

namespace {

constexpr int kBallLevels = 12;

const std::shared_ptr<Texture>& MenuBackdropPicture() {
  static const std::shared_ptr<Texture> pic = [] {
    BackdropLook look;
    look.top = Color::Hex(0x050716);
    look.bottom = Color::Hex(0x0d0820);
    look.nebulaStrength = 0.65f;
    return MakeSpaceBackdrop(1024, 576, 4242, look);
  }();
  return pic;
}

// Camera, backdrop and the level catalogue, so achievements earned here (a purchase, a
// new slot) pop up at once.
void AddCameraAndBackdrop(Scene& s) {
  AddSkyCamera(s, MenuBackdropPicture());
  AddLevelCatalogue(s);
}

std::shared_ptr<Texture> CheckIcon() {
  const GuiStyle* check = GameSkin::Get()->Find("Check");
  return check ? check->onNormal.background : nullptr;
}

// The player's figure on the equip screen: the paddle dressed with the worn items and, above
// its left end, the chosen ball (the paper doll). It stands in the gap between the current
// ball's panel and the first slot, so the GUI covers none of it.
void AddPlayerFigure(Scene& s, EquipGUI& equip) {
  // Canvas units to world units on the plane z = 0 of the menus' camera (12 units back, a
  // 60 degree high view; the canvas is 1000 units high at any screen shape, like the view).
  constexpr float kWorldPerCanvas = 2 * 12 * 0.57735027f / 1000;
  constexpr Vec2 kCanvasSpot{440, -128};
  constexpr float kFigureScale = 1.1f;
  GameObject& light = s.CreateGameObject("Light");
  light.transform().SetLocalRotation(Quat::LookRotation({0.45f, -0.6f, 0.65f}));
  light.AddComponent<DirectionalLight>().intensity = 0.9f;
  RenderSettings::SetAmbientLight(Color(0.4f, 0.4f, 0.48f));
  GameObject& figure = s.CreateGameObject("PlayerFigure");
  figure.transform().SetLocalScale(Vec3::One() * kFigureScale);
  figure.transform().SetLocalPosition({kCanvasSpot.x * kWorldPerCanvas, -kCanvasSpot.y * kWorldPerCanvas, 0});
  // The wearer keeps its models' shape against its own x scale (a widened paddle), so it
  // sits on an unscaled child of the scaled figure.
  GameObject& paddle = s.CreateGameObject("Paddle", &figure.transform());
  AddPaddleLook(paddle);
  auto& wearer = paddle.AddComponent<ArtifactWearer>();
  wearer.artifactPrefabs = PickupContent::Get().itemModels;
  equip.artifactWearer = Ref<ArtifactWearer>(&wearer);
  auto& doll = figure.AddComponent<PaperDoll>();
  for (int level = 0; level < kBallLevels; ++level) doll.ballPrefabs.push_back(BallModelTemplate(level));
}

void ConfigureOptions(OptionsGUI& o) {
  o.skin = GameSkin::Get();
  ConfigureMenuFrame(o.frame);
  o.checkIcon = CheckIcon();
}

}  // namespace

void AddSkyCamera(Scene& s, std::shared_ptr<Texture> sky) {
  GameObject& cam = s.CreateGameObject("Main Camera");
  cam.transform().SetLocalPosition({0, 0, -12});
  auto& camera = cam.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.backgroundColor = Color::Hex(0x04050d);
  // A far 16:9 quad that fills the view for screens from 4:3 to about 2.2:1. Drawn as a
  // still 3D piece it is painted once into the cached layer, not again every GUI pass.
  GameObject& far = s.CreateGameObject("Sky");
  far.transform().SetLocalPosition({0, 0, 20});
  far.transform().SetLocalScale({80, 45, 1});
  auto& mr = far.AddComponent<MeshRenderer>();
  mr.mesh = Mesh::Quad();
  auto mat = Material::Create("Sky", Color::White());
  mat->texture = std::move(sky);
  mat->lit = false;
  mr.material = mat;
  mr.still = true;
}

void BuildStoreScene(Scene& s) {
  s.BeginBuild();
  AddCameraAndBackdrop(s);
  auto& store = s.CreateGameObject("UpgradeStoreGUI").AddComponent<UpgradeStoreGUI>();
  store.skin = GameSkin::Get();
  ConfigureMenuFrame(store.frame);
  store.itemIcons = MenuIcons::ItemIcons();
  store.ballIcons = MenuIcons::BallIcons();
  store.touchScroller.inertiaDuration = 1;
  store.touchScroller.touchSpeed = 1;
  AddSceneFlow(s);
  s.EndBuild();
}

void BuildEquipScene(Scene& s) {
  s.BeginBuild();
  AddCameraAndBackdrop(s);
  auto& icons = s.CreateGameObject("IconAnimator").AddComponent<IconAnimator>();
  icons.skin = GameSkin::Get();
  icons.speed = 0.45f;
  auto& equip = s.CreateGameObject("EquipGUI").AddComponent<EquipGUI>();
  equip.skin = GameSkin::Get();
  ConfigureMenuFrame(equip.frame);
  equip.iconAnimator = Ref<IconAnimator>(&icons);
  equip.itemIcons = MenuIcons::ItemIcons();
  equip.ballIcons = MenuIcons::BallIcons();
  AddPlayerFigure(s, equip);
  AddSceneFlow(s);
  s.EndBuild();
}

Template AchievementPopupTemplate() {
  return {"AchievementPopup", [](GameObject& o) {
            auto& p = o.AddComponent<AchievementPopupGUI>();
            p.skin = GameSkin::Get();
            p.itemIcons = MenuIcons::AchievementIcons();
            p.achievementSound = MenuSounds::Get().achievement;
          }};
}

void BuildAchievementsScene(Scene& s) {
  s.BeginBuild();
  AddCameraAndBackdrop(s);
  auto& screen = s.CreateGameObject("AchievementsGUI").AddComponent<AchievementsGUI>();
  screen.skin = GameSkin::Get();
  ConfigureMenuFrame(screen.frame);
  screen.itemIcons = MenuIcons::AchievementIcons();
  screen.progressBarTexture = ScreenArt::ProgressBar();
  if (Progression* p = s.FindObjectOfType<Progression>(true)) screen.progression = Ref<Progression>(p);
  AddSceneFlow(s);
  s.EndBuild();
}

void BuildOptionsScene(Scene& s) {
  s.BeginBuild();
  AddCameraAndBackdrop(s);
  OptionsGUI& options = s.CreateGameObject("OptionsGUI").AddComponent<OptionsGUI>();
  ConfigureOptions(options);
  options.clearData = &OpenTitleWithClearDataQuestion;  // asked on the title, once
  AddSceneFlow(s);
  s.EndBuild();
}

OptionsGUI& AddPausePanel(GameObject& panel, GameManager& gameManager) {
  OptionsGUI& o = panel.AddComponent<OptionsGUI>();
  ConfigureOptions(o);
  o.gameManager = Ref<GameManager>(&gameManager);
  return o;
}

}  // namespace content
