/*
 * Keeps one scene-wide reference to the level catalogue and answers map questions by matching its
 * levels, by name, with the records of a profile. Awake claims the reference and fills an empty
 * level list, OnDestroy gives the reference up, and Update passes new achievements from the
 * profile to SetAchievement. IsUnlockable and Update both go through TheProfile, so a profile set
 * in the field replaces the current one for both.
 */
#include "persistence/Progression.h"

#include <cassert>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/Profile.h"

namespace {
engine::Ref<Progression>& CurrentRef() {
  static engine::Ref<Progression> current;
  return current;
}
}  // namespace

engine::Ref<Progression> Progression::Current() { return CurrentRef(); }

void Progression::Awake() {
  CurrentRef() = engine::Ref<Progression>(this);
  // Levels set beforehand keep their own unlockRange as well: the shared catalogue replaces both
  // values or neither.
  if (levels.empty()) {
    if (const LevelCatalogue* catalogue = LevelCatalogue::Shared()) {
      levels = catalogue->levels;
      unlockRange = catalogue->unlockRange;
    }
  }
}

void Progression::OnDestroy() {
  // When a newer instance has already claimed the reference in Awake, destroying the older one
  // must not clear it.
  if (CurrentRef() == this) CurrentRef().Reset();
}

Profile& Progression::TheProfile() const { return profile ? *profile : Profile::Current(); }

void Progression::Update() {
  Profile& p = TheProfile();
  if (p.HasNewAchievement()) SetAchievement(p.GetNewAchievement());
}

const LevelDescription* Progression::GetLevelByName(std::string_view name) const {
  for (const LevelDescription& level : levels)
    if (level.name == name) return &level;
  return nullptr;
}

bool Progression::IsUnlockable(int levelIndex) const {
  if (levels.empty()) return false;
  assert(levelIndex >= 0 && levelIndex < static_cast<int>(levels.size()) && "level index out of range");
  // With NDEBUG the assert is gone, and a bad index then simply counts as not unlockable.
  if (levelIndex < 0 || levelIndex >= static_cast<int>(levels.size())) return false;
  const engine::Vec2 p = levels[static_cast<size_t>(levelIndex)].mapPosition;
  const Profile& prof = TheProfile();
  // The level asked about is in this loop too, at distance 0, so a beaten level is itself
  // unlockable.
  for (const LevelDescription& level : levels) {
    auto status = prof.GetLevelStatusByName(level.name);
    if (!status || !status->IsBeaten()) continue;
    float dx = level.mapPosition.x - p.x;
    float dy = level.mapPosition.y - p.y;
    // Comparing squares avoids the root, and the edge counts: at range 370, offsets 222 and 296
    // give 49284 + 87616 = 136900 = 370 * 370, in reach.
    if (dx * dx + dy * dy <= unlockRange * unlockRange) return true;
  }
  return false;
}

void Progression::SetAchievement(const Achievement& achievement) {
  if (!achievementPrefab.IsValid()) {
    engine::Log::Warning("The level catalogue has no achievement pop-up template; the pop-up is skipped");
    return;
  }
  engine::GameObject& object = gameObject().scene().Instantiate(achievementPrefab);
  AchievementPopup* popup = object.GetComponentInChildren<AchievementPopup>(true);
  assert(popup && "the achievement pop-up template carries no AchievementPopup");
  if (!popup) return;
  popup->SetAchievement(achievement);
  // The link must be copied before lastAchievement is overwritten, or the pop-up would point at
  // itself.
  popup->lastAchievement = lastAchievement;
  lastAchievement = engine::Ref<AchievementPopup>(popup);
}
