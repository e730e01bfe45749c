#pragma once
// The base of the on-screen pop-up for a newly earned achievement. The level catalogue
// (Progression) creates one from its template per posted achievement and links it to the
// pop-up before it, so pop-ups shown close together can arrange themselves.
#include "engine/Component.h"
#include "engine/Object.h"

class Achievement;

class AchievementPopup : public engine::Component {
 public:
  engine::Ref<AchievementPopup> lastAchievement;  // the pop-up started before this one
  const Achievement* achievement = nullptr;

  // Gives the pop-up its achievement; the pop-up screen overrides it to start showing.
  virtual void SetAchievement(const Achievement& earned) { achievement = &earned; }
};
