/*
 * Measures one achievement against the profile until quantity reaches its goal, then posts it
 * once, as the earned flag turns later calls away.
 */
#include "achievements/AchievementStatus.h"

#include "achievements/Achievement.h"
#include "persistence/Profile.h"

void AchievementStatus::UpdateStatus(Profile& profile) {
  if (earned || !achievement) return;
  quantity = achievement->Check(profile);
  if (quantity >= achievement->goalQuantity) {
    profile.PostNewAchievement(achievement->id);
    earned = true;
  }
}
