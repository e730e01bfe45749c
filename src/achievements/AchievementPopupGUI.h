#pragma once
// The pop-up of a newly earned achievement: a small panel slides in from the right near
// the top of the screen with the achievement's icon and name under "Achievement Earned!",
// moves with one of four small animations, and slides out after three seconds. Pop-ups
// shown close together stack downwards, the newest on top. It runs on real (unscaled)
// time, so a pop-up earned in play does not freeze on the pause panel.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "achievements/AchievementPopup.h"
#include "engine/AudioClip.h"
#include "engine/GuiSkin.h"
#include "engine/Math.h"
#include "engine/Texture.h"
#include "screens/StyleCache.h"

class AchievementPopupGUI : public AchievementPopup {
 public:
  // Panel-local canvas units, around the panel's centre.
  static constexpr engine::Rect rect{-180, -50, 360, 80};
  static constexpr engine::Rect iconRect{-172, -42, 64, 64};
  static constexpr engine::Rect earnedRect{-100, -38, 264, 12};
  static constexpr engine::Rect nameRect{-100, -6, 264, 8};

  std::shared_ptr<engine::GuiSkin> skin;
  std::vector<std::shared_ptr<engine::Texture>> itemIcons;
  engine::AudioClipPtr achievementSound;

  std::string message;
  std::shared_ptr<engine::Texture> icon;
  float timeToLive = 3;
  int animationIndex = 0;
  float offsetY = -400;
  float actualY = -400;
  float actualX = 1200;
  engine::Color color{1, 1, 1, 0};
  std::optional<StyleCache> styleCache;

  void SetAchievement(const Achievement& earned) override;
  // A sine between min and max, `frequency` cycles per second.
  static float Pulse(float frequency, float min, float max, float t);
  engine::Mat4 GetAnimatedMatrix(int animation) const;

  void Awake() override;
  void Update() override;
  void OnGUI() override;
};
