#pragma once
// The ending after the last boss ("Ending"): over its own music and fireworks going off
// all over the sky, five lines of epilogue fade in one after another; from twelve seconds
// on a tap anywhere leads to the credits, and the back key does so at once. Both ways out
// stop the ending's music.
#include <future>
#include <memory>
#include <optional>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Scene.h"
#include "engine/Texture.h"
#include "screens/StyleCache.h"

class EndingGUI : public engine::Component {
 public:
  struct Line {
    float y;      // canvas units
    float start;  // seconds since the scene loaded
    const char* text;
  };
  static constexpr Line kLines[] = {
      {-350, 2, "Peace has returned to this Solar System."},
      {-250, 4, "The Blokkian Empire has been driven off."},
      {0, 6, "These beings are saved, but your work continues,"},
      {100, 8, "as long as exist those that need your protection."},
      {300, 12, "Tap to Continue"},
  };
  static constexpr float kTapAfter = 12;  // seconds before a tap leads on

  std::shared_ptr<engine::GuiSkin> skin;
  std::shared_ptr<engine::Texture> menuLeftSide, menuRightSide;
  engine::AudioClipPtr endingMusic;
  // The ending's music while it is still being made; it starts once ready (unless the
  // player has left already).
  std::shared_future<engine::AudioClipPtr> endingMusicPending;
  engine::AudioClipPtr fireworkSound;
  std::vector<engine::Template> fireworks;

  float fireworkTimer = 0;  // seconds to the next firework
  std::optional<StyleCache> styleCache;

  // The alpha of a line at that time since the scene loaded; below 0: not drawn yet.
  static float LineAlpha(const Line& line, float time);

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  void LaunchFirework();
  void StartMusicWhenReady();
  void Leave();
  bool leaving_ = false;
  bool musicStarted_ = false;
};
