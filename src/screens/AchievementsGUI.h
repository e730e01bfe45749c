#pragma once
// The achievements list ("Achievements"): all 94 in one scrolling column, the earned ones
// first, each with its icon, name and description; those not yet earned are drawn in gray
// with their measured progress as "quantity / goal" and a bar. The heading counts the
// earned ones. The rows are built once per visit.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "screens/ListTouchScroller.h"
#include "screens/MenuFrame.h"
#include "screens/MenuNavigation.h"
#include "screens/StyleCache.h"

class Profile;
class Progression;

class AchievementsGUI : public engine::Component {
 public:
  static constexpr float itemHeight = 140;

  struct AchievementItem {
    int achievementId = 0;
    std::string name;
    std::string description;
    std::string progressText;
    float progressPercent = 0;  // 0 to 1
    bool earned = false;
    std::shared_ptr<engine::Texture> icon;
  };

  std::shared_ptr<engine::GuiSkin> skin;
  MenuFrame frame;
  std::vector<std::shared_ptr<engine::Texture>> itemIcons;
  std::shared_ptr<engine::Texture> progressBarTexture;
  engine::Ref<Progression> progression;
  ListTouchScroller touchScroller;
  Profile* profile = nullptr;  // none: Profile::Current()

  std::string achievementProgress;
  std::vector<AchievementItem> achievements;
  std::optional<StyleCache> styleCache;
  MenuNavigation navigation;

  void BuildRows();

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  Profile& TheProfile() const;
  AchievementItem MakeRow(int id);
};
