#include <gtest/gtest.h>

#include <algorithm>

#include "ScreenHarness.h"
#include "catalogue/ItemType.h"
#include "catalogue/StoreTrade.h"
#include "engine/DataFolder.h"
#include "screens/EquipGUI.h"
#include "screens/UpgradeStoreGUI.h"

namespace {

using screens_test::ScreenHarness;

const UpgradeStoreGUI::Upgrade* Row(const UpgradeStoreGUI& s, const std::string& name) {
  for (const auto& u : s.upgrades)
    if (u.name == name) return &u;
  return nullptr;
}

std::string SavedFile() { return engine::DataFolder::ReadText("saved.json").value_or(""); }

TEST(StoreTest, RowsFollowTheCountsAndTradesPassOnlyWhatCanBePaidAndHeld) {
  ScreenHarness h("UpgradeStore", [](Profile& p) {
    p.AddItems(ItemType::SilverCoinCurrencyId, 12);
    p.AddItems(ItemType::ExtraSlotId, 2);
    p.AddItems(ItemType::LaserPowerupId, 5);
  });
  h.Step(2);
  UpgradeStoreGUI* s = h.scene().FindObjectOfType<UpgradeStoreGUI>();
  ASSERT_TRUE(s);
  // Titles, prices and what is offered.
  ASSERT_TRUE(Row(*s, "Block x600"));
  EXPECT_EQ(Row(*s, "Block x600")->cost, 1);
  ASSERT_TRUE(Row(*s, "Silver Coin"));
  EXPECT_EQ(Row(*s, "Silver Coin")->cost, 1000);
  ASSERT_TRUE(Row(*s, "Fifth Slot"));
  EXPECT_EQ(Row(*s, "Fifth Slot")->cost, 100);
  EXPECT_FALSE(Row(*s, "Laser"));  // five held: not offered, not shown disabled
  ASSERT_TRUE(Row(*s, "Rubber Ball"));
  EXPECT_EQ(Row(*s, "Rubber Ball")->cost, 5);
  EXPECT_EQ(s->upgrades.size(), 19u);
  EXPECT_FLOAT_EQ(s->touchScroller.maxY, 19 * 140 - 650);

  // The first row, the next ball at 5 coins, is bought through its Buy button.
  ASSERT_EQ(s->upgrades[0].name, "Rubber Ball");
  h.Tap({-500 + 830 + 75, -290 + 30 + 40});
  EXPECT_EQ(h.profile().GetItemCount(ItemType::DifficultyId), 1);
  EXPECT_EQ(h.profile().GetItemCount(ItemType::SilverCoinCurrencyId), 7);
  EXPECT_EQ(s->frame.silverCoinCount, 7);
  EXPECT_EQ(s->upgrades[0].name, "Copper Ball");
  EXPECT_EQ(s->upgrades[0].cost, 10);

  // 7 coins do not pay for the Copper Ball: the row has no Buy button and a tap does nothing.
  EXPECT_FALSE(s->CanAfford(s->upgrades[0]));
  h.Tap({-500 + 830 + 75, -290 + 30 + 40});
  EXPECT_EQ(h.profile().GetItemCount(ItemType::DifficultyId), 1);
  EXPECT_EQ(h.profile().GetItemCount(ItemType::SilverCoinCurrencyId), 7);

  // A refused trade (the counts changed elsewhere) changes nothing and the list is rebuilt.
  s->PerformTrade(ItemType::DifficultyId, 1, ItemType::SilverCoinCurrencyId, 10);
  EXPECT_EQ(h.profile().GetItemCount(ItemType::DifficultyId), 1);
  EXPECT_EQ(s->upgrades[0].name, "Copper Ball");

  // The purchase was saved: a profile read afresh from the file holds it.
  Profile::DiscardCurrentForTests();
  EXPECT_EQ(Profile::Current().GetItemCount(ItemType::DifficultyId), 1);
  EXPECT_EQ(Profile::Current().GetItemCount(ItemType::SilverCoinCurrencyId), 7);
}

TEST(StoreTest, BlocksNearTheMaximumHideTheCoinExchangeAndAFewRowsDoNotScroll) {
  ScreenHarness h("UpgradeStore", [](Profile& p) { p.AddItems(ItemType::BlockCurrencyId, 2000000000 - 500); });
  h.Step(2);
  UpgradeStoreGUI* s = h.scene().FindObjectOfType<UpgradeStoreGUI>();
  ASSERT_TRUE(s);
  EXPECT_FALSE(Row(*s, "Block x600"));
  EXPECT_TRUE(Row(*s, "Silver Coin"));
  s->upgrades.resize(4);
  EXPECT_EQ(ListTouchScroller::MaxYFor(4, UpgradeStoreGUI::itemHeight, 650), 0);
}

TEST(StoreTest, APressThatEndsADragBuysNothing) {
  ScreenHarness h("UpgradeStore", [](Profile& p) { p.AddItems(ItemType::SilverCoinCurrencyId, 50); });
  h.Step(2);
  const engine::Vec2 buy{-500 + 830 + 75, -290 + 30 + 40};
  engine::Input::FeedPointer(0, ScreenHarness::ToPixels(buy), true);
  h.Step();
  for (int i = 1; i <= 3; ++i) {
    engine::Input::FeedPointer(0, ScreenHarness::ToPixels({buy.x, buy.y - 10.0f * i}), true);
    h.Step();
  }
  engine::Input::FeedPointer(0, ScreenHarness::ToPixels({buy.x, buy.y - 30}), false);
  h.Step();
  EXPECT_EQ(h.profile().GetItemCount(ItemType::DifficultyId), 0);
  EXPECT_EQ(h.profile().GetItemCount(ItemType::SilverCoinCurrencyId), 50);
}

bool HasRow(const EquipGUI& e, int itemId) {
  return std::any_of(e.inventory.begin(), e.inventory.end(), [&](const auto& i) { return i.itemTypeId == itemId; });
}
const EquipGUI::InventoryItem* ItemRow(const EquipGUI& e, int itemId) {
  for (const auto& i : e.inventory)
    if (i.itemTypeId == itemId) return &i;
  return nullptr;
}

TEST(EquipTest, SlotsFillInOrderAndFullSlotsOfferOnlyBalls) {
  ScreenHarness h("Equip", [](Profile& p) {
    p.AddItems(ItemType::ExtendArtifactId, 2);
    p.AddItems(ItemType::SlowPowerupId, 3);
    p.AddItems(ItemType::DifficultyId, 2);
    p.EquipItem(0, ItemType::ExtendArtifactId);
  });
  h.Step(2);
  EquipGUI* e = h.scene().FindObjectOfType<EquipGUI>();
  ASSERT_TRUE(e);
  // Three balls, then Elongite with one copy left and the Slow power-ups.
  ASSERT_GE(e->inventory.size(), 5u);
  EXPECT_EQ(e->inventory[0].name, "Plastic Ball");
  EXPECT_EQ(e->inventory[2].name, "Copper Ball");
  ASSERT_TRUE(ItemRow(*e, ItemType::ExtendArtifactId));
  EXPECT_EQ(ItemRow(*e, ItemType::ExtendArtifactId)->quantity, 1);

  // Equipping the second Elongite through its row's button fills slot 1 and removes the row.
  const int row = static_cast<int>(ItemRow(*e, ItemType::ExtendArtifactId) - e->inventory.data());
  h.Tap({-640 + 140 + 440 + 75, -290 + 140.0f * row + 30 + 40});
  EXPECT_EQ(h.profile().GetEquippedPowerup(1), ItemType::ExtendArtifactId);
  EXPECT_FALSE(HasRow(*e, ItemType::ExtendArtifactId));
  EXPECT_NE(SavedFile().find("\"equippedPowerup\":[2,2,0,0,0]"), std::string::npos) << SavedFile();

  // Both slots full: no item row offers Equip; ball rows do, except the current ball.
  for (const auto& i : e->inventory)
    EXPECT_EQ(i.canEquip(), i.itemTypeId == ItemType::DifficultyId && i.ballLevel != h.profile().difficultyLevel()) << i.name;

  // Removing slot 0 while slot 1 is full: the next equip fills slot 0 again, the first free one.
  h.Tap({150 + 300 + 95, -105 + 50});
  EXPECT_EQ(h.profile().GetEquippedPowerup(0), 0);
  EXPECT_EQ(h.profile().GetEquippedPowerup(1), ItemType::ExtendArtifactId);
  e->EquipItem(ItemType::SlowPowerupId, nullptr, {0, 0});
  EXPECT_EQ(h.profile().GetEquippedPowerup(0), ItemType::SlowPowerupId);
  EXPECT_EQ(ItemRow(*e, ItemType::SlowPowerupId)->quantity, 2);
}

TEST(EquipTest, ChoosingABallMovesItsButtonAndExtraSlotsAddSlots) {
  ScreenHarness h("Equip", [](Profile& p) {
    p.AddItems(ItemType::DifficultyId, 3);
    p.AddItems(ItemType::ExtraSlotId, 3);
    p.SetDifficultyLevel(3);
  });
  h.Step(2);
  EquipGUI* e = h.scene().FindObjectOfType<EquipGUI>();
  ASSERT_TRUE(e);
  EXPECT_EQ(e->UsableSlots(), 5);
  const int current = h.profile().difficultyLevel();
  ASSERT_EQ(current, 3);
  EXPECT_FALSE(e->inventory[3].canEquip());
  EXPECT_TRUE(e->inventory[1].canEquip());
  h.Tap({-640 + 140 + 440 + 75, -290 + 140 + 30 + 40});  // row 1: the Rubber Ball
  EXPECT_EQ(h.profile().difficultyLevel(), 1);
  EXPECT_FALSE(e->inventory[1].canEquip());
  EXPECT_TRUE(e->inventory[3].canEquip());
  ASSERT_TRUE(e->iconAnimator);
  engine::Rect r;
  EXPECT_TRUE(e->iconAnimator->CurrentRect(r));  // the ball flies to the current ball panel
  EXPECT_EQ(e->iconAnimator->destinationPosition.x, 175);
}

}  // namespace
