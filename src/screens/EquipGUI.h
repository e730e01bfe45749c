#pragma once
// The equip screen ("Equip"): on the left the "Owned" list (every unlocked ball, then
// each equippable item with unequipped copies left), on the right the "Equipped" slots
// (two, plus one per extra slot owned) and the current ball. Equipping fills the first
// free slot, choosing a ball makes it current, "Remove" empties a slot; each move flies
// the icon to its new place and saves through the profile.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "screens/IconAnimator.h"
#include "screens/ListTouchScroller.h"
#include "screens/MenuFrame.h"
#include "screens/MenuNavigation.h"
#include "screens/StyleCache.h"

class ArtifactWearer;
class ItemType;
class Profile;

class EquipGUI : public engine::Component {
 public:
  static constexpr float itemHeight = 140;

  struct InventoryItem {
    int itemTypeId = 0;  // 20 for a ball row
    std::string name;
    std::string description;
    int quantity = 0;
    std::string quantityText;  // "x" and the quantity
    std::shared_ptr<engine::Texture> icon;
    std::function<void(engine::Vec2)> equipAction;  // the point is where the icon's flight starts
    std::function<bool()> canEquip;
    int ballLevel = -1;  // the ball of a ball row
  };

  std::shared_ptr<engine::GuiSkin> skin;
  MenuFrame frame;
  engine::Ref<IconAnimator> iconAnimator;
  std::vector<std::shared_ptr<engine::Texture>> itemIcons;
  std::vector<std::shared_ptr<engine::Texture>> ballIcons;  // ball level 0 to 11
  ListTouchScroller touchScroller;
  engine::Ref<ArtifactWearer> artifactWearer;  // the paddle model of the scene, if any
  Profile* profile = nullptr;                   // none: Profile::Current()

  std::vector<InventoryItem> inventory;
  std::optional<StyleCache> styleCache;
  MenuNavigation navigation;

  InventoryItem BuildBallInventoryItem(int ballLevel);
  InventoryItem BuildInventoryItem(const ItemType& type, int count);
  std::vector<InventoryItem> BuildInventoryList();
  int GetNumArtifactsWorn(int itemId) const;
  // The first free usable slot, or -1.
  int GetOpenSlot() const;
  bool CanEquipItem() const { return GetOpenSlot() >= 0; }
  bool CanSetDifficulty(int ballLevel) const;
  void EquipItem(int itemId, const std::shared_ptr<engine::Texture>& icon, engine::Vec2 from);
  void SetDifficulty(int ballLevel, const std::shared_ptr<engine::Texture>& icon, engine::Vec2 from);
  void RemoveItem(int slot);
  // Usable slots: two plus the extra slots owned (at most five).
  int UsableSlots() const;

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  Profile& TheProfile() const;
  void Fly(const std::shared_ptr<engine::Texture>& icon, engine::Vec2 from, engine::Vec2 to);
  void Redress();
  std::function<void()> pending_;  // what a press asked for, run after the list is drawn
};
