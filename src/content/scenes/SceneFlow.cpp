/*
 * Equips a scene with a fade and the SceneManager that uses it, and builds a plain screen with a
 * way back. The plain screen's builder ends by calling AddSceneFlow on its own scene. While
 * running, that screen changes scenes through the static LoadScene, passing the scene name it was
 * given during the build.
 */
#include "content/scenes/SceneFlow.h"

#include "content/FrameRateOverlay.h"
#include "content/GameSkin.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "screens/QFGUIUtility.h"
#include "screens/SceneManager.h"
#include "screens/SceneTransition.h"

using namespace engine;

namespace content {

::SceneManager& AddSceneFlow(Scene& s, SceneFlowOptions options) {
  s.BeginBuild();
  GameObject& o = s.CreateGameObject("SceneManager");
  auto& fade = o.AddComponent<SceneTransition>();
  fade.transitionTexture = SceneTransition::BlackTexture();
  fade.runWhenPaused = options.runWhenPaused;
  // Zero or a negative speed leaves the fade untriggered, with its type and speed as constructed.
  if (options.fadeInSpeed > 0) {
    fade.transitionType = TransitionType::FadeIn;
    fade.speed = options.fadeInSpeed;
    fade.triggered = true;
  }
  auto& sm = o.AddComponent<::SceneManager>();
  sm.faderSpeed = options.faderSpeed;
  // The manager holds a handle to the fade made above, so the fade has to be added first.
  sm.fader = Ref<SceneTransition>(&fade);
  AddFrameRateCounter(s);
  s.EndBuild();
  return sm;
}

namespace {

class PlaceholderScreen final : public Component {
 public:
  std::string heading, backScene;
  void Update() override {
    if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Enter)) ::SceneManager::LoadScene(backScene);
  }
  void OnGUI() override {
    const float h = static_cast<float>(Screen::height()), w = static_cast<float>(Screen::width());
    // Origin at the screen's centre, 1000 units to its height: at 1920x1080 the scale is 1.08 and
    // y runs from -500 to 500.
    Gui::matrix = Mat4::TRS({w / 2, h / 2, 0}, Quat::Identity(), {h * 0.001f, h * 0.001f, 1});
    Gui::depth = 100;
    const auto& skin = Gui::CurrentSkin();
    const float left = -500.0f * w / h;
    QFGUIUtility::ShadowLabel(Rect(-500, -200, 1000, 100), heading, skin.GetStyle("Title"));
    QFGUIUtility::ShadowLabel(Rect(-500, 0, 1000, 60), "Coming soon", skin.GetStyle("LabelMediumCenter"));
    QFGUIUtility::ShadowLabel(Rect(-500, 300, 1000, 50), "Tap or press Escape to go back",
                              skin.GetStyle("LabelSmallCenter"));
    // Covers the whole view, so a tap anywhere goes back: at 16:9 left is about -889 and the width
    // about 1778.
    if (Gui::Button(Rect(left, -500, -2 * left, 1000), "", skin.GetStyle("label"))) ::SceneManager::LoadScene(backScene);
  }
};

}  // namespace

void BuildPlaceholderScene(Scene& s, const std::string& heading, const std::string& backScene) {
  s.BeginBuild();
  GameObject& cam = s.CreateGameObject("Main Camera");
  cam.AddComponent<Camera>().backgroundColor = Color::Hex(0x04050d);
  auto& screen = s.CreateGameObject("Screen").AddComponent<PlaceholderScreen>();
  screen.heading = heading;
  screen.backScene = backScene;
  AddSceneFlow(s);
  s.EndBuild();
}

}  // namespace content
