#pragma once
// The level catalogue of a scene: every level of the game in map order. It answers which
// levels are within reach of the beaten ones and finds levels by name, and every frame it
// turns one newly earned achievement into an on-screen pop-up (so pop-ups appear only in
// scenes that hold it). The last one created is Progression::Current().
#include <string_view>
#include <vector>

#include "achievements/AchievementPopup.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "persistence/LevelDescription.h"

class Achievement;
class Profile;

class Progression final : public engine::Component {
 public:
  float unlockRange = 370.0f;  // map units within which a beaten level brings others into reach
  std::vector<LevelDescription> levels;  // map order; empty: filled from the level catalogue file at Awake
  engine::Template achievementPrefab;    // must carry an AchievementPopup
  engine::Ref<AchievementPopup> lastAchievement;
  // The profile to read; none: Profile::Current() (tests give their own).
  Profile* profile = nullptr;

  // The catalogue created last, or none.
  static engine::Ref<Progression> Current();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // The first level of that exact name, or none.
  const LevelDescription* GetLevelByName(std::string_view name) const;
  // Whether some beaten level lies within unlockRange of the level at that index.
  bool IsUnlockable(int levelIndex) const;
  // Starts a pop-up for the achievement, linked to the previous one.
  void SetAchievement(const Achievement& achievement);

 private:
  Profile& TheProfile() const;
};
