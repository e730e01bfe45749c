#pragma once
// The live progress of one achievement for the current player: the last measured
// quantity (memory only) and whether it is earned (kept in the saved game).
class Achievement;
class Profile;

class AchievementStatus {
 public:
  const Achievement* achievement = nullptr;  // none for index 0
  int quantity = 0;
  bool earned = false;

  explicit AchievementStatus(const Achievement* achievement_) : achievement(achievement_) {}

  // Unless already earned (or empty): measures the quantity and, once the goal is met,
  // posts the achievement on the profile and marks it earned. Never measures again after.
  void UpdateStatus(Profile& profile);
};
