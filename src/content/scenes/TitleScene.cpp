#include "content/scenes/TitleScene.h"

#include <cmath>

#include "content/GameSkin.h"
#include "content/art/ScreenArt.h"
#include "content/audio/MenuSounds.h"
#include "content/scenes/LevelCompleteScene.h"
#include "content/scenes/MapScene.h"
#include "content/scenes/PlayfieldScene.h"
#include "content/scenes/SceneFlow.h"
#include "engine/GameObject.h"
#include "engine/Gui.h"
#include "engine/Log.h"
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

// A shooting star across the title: a bright head with a fading tail, drawn over the
// backdrop for a second or so.
class TitleShootingStar final : public Component {
 public:
  Vec2 from, to;
  float duration = 1.2f, age = 0;
  void Awake() override {
    from = {Random::Range(-900.0f, 600.0f), Random::Range(-520.0f, -200.0f)};
    const float len = Random::Range(500.0f, 900.0f);
    to = from + Vec2{len, len * Random::Range(0.3f, 0.6f)};
  }
  void Update() override { age += Time::unscaledDeltaTime(); }
  void OnGUI() override {
    const float t = age / duration;
    if (t >= 1) return;
    static const std::shared_ptr<Texture> dot = [] {
      auto d = Texture::Create(32, 32, "ShootingStarDot");
      for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
          const float r = std::hypot(static_cast<float>(x) - 15.5f, static_cast<float>(y) - 15.5f) / 16;
          const float a = std::max(0.0f, 1 - r);
          d->SetPixel(x, y, Color(1, 0.95f, 0.85f, a * a));
        }
      d->Apply();
      return d;
    }();
    MenuCanvas::Begin(nullptr, 0);
    for (int i = 0; i < 24; ++i) {
      const float k = t - static_cast<float>(i) * 0.012f;
      if (k < 0) break;
      const Vec2 p = from + (to - from) * k;
      const float size = 26 * (1 - static_cast<float>(i) / 24);
      Gui::color = Color(1, 1, 1, (1 - static_cast<float>(i) / 24) * std::sin(3.14159f * t));
      Gui::DrawTexture(Rect(p.x - size / 2, p.y - size / 2, size, size), dot);
    }
    Gui::color = Color::White();
  }
};

Template ShootingStarTemplate() {
  return {"ShootingStar", [](GameObject& o) { o.AddComponent<TitleShootingStar>(); }};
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
  title.shootingStar = ShootingStarTemplate();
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
  TitleGUI& title = AddTitle(s, false);
  title.backdrop = ScreenArt::TitleBackdrop();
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
