#pragma once
// The store ("UpgradeStore"): one row per trade that can still be made, with the item's
// picture, name, description, owned count, price and a "Buy" button shown only when the
// price can be paid. Buying trades through the profile (which saves) and rebuilds the
// list, so names, prices and what is offered follow the new counts at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Texture.h"
#include "screens/ListTouchScroller.h"
#include "screens/MenuFrame.h"
#include "screens/MenuNavigation.h"
#include "screens/StyleCache.h"

class Profile;
class StoreTrade;

class UpgradeStoreGUI : public engine::Component {
 public:
  static constexpr float itemHeight = 140;

  struct Upgrade {
    std::string name;
    std::string description;
    int cost = 0;          // in units of the give item
    int currencyType = 1;  // 0: silver coins (item 18); 1: any other give item (blocks)
    std::shared_ptr<engine::Texture> icon;
    std::function<void()> upgradeAction;
    int currentInventory = 0;  // owned count of an equippable item, else 0
    std::string priceText;     // "x" and the cost in plain digits
  };

  std::shared_ptr<engine::GuiSkin> skin;
  MenuFrame frame;
  std::vector<std::shared_ptr<engine::Texture>> itemIcons;
  std::vector<std::shared_ptr<engine::Texture>> ballIcons;  // ball level 0 to 11
  ListTouchScroller touchScroller;
  Profile* profile = nullptr;  // none: Profile::Current()

  std::vector<Upgrade> upgrades;
  std::optional<StyleCache> styleCache;
  MenuNavigation navigation;

  // The row of a trade, or none when its next delivery would pass the item's maximum.
  std::optional<Upgrade> BuildUpgrade(const StoreTrade& trade);
  std::vector<Upgrade> BuildUpgradeList();
  // Trades through the profile (which refuses what cannot be paid or held) and rebuilds.
  void PerformTrade(int receiveId, int receiveCount, int giveId, int giveCount);
  void UnlockUpgrade(const Upgrade& upgrade);
  bool CanAfford(const Upgrade& upgrade) const;

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  Profile& TheProfile() const;
  void DrawRow(engine::Rect r, const Upgrade& u, int index);
  int pending_ = -1;  // a row whose Buy was pressed this pass
};
