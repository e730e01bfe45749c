#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "ScreenHarness.h"
#include "catalogue/ItemType.h"
#include "catalogue/StoreTrade.h"
#include "effects/PaperDoll.h"
#include "engine/Camera.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Screen.h"
#include "pieces/ArtifactWearer.h"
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

// Where a world point of the menus' camera lands on the 1000-unit canvas.
engine::Vec2 ToCanvas(engine::Vec3 world) {
  const engine::Vec3 px = engine::Camera::main()->WorldToScreenPoint(world);
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const float s = h * 0.001f;
  return {(px.x - w / 2) / s, (h / 2 - px.y) / s};
}

// The equip screen shows the player's paddle wearing what is equipped, with the chosen ball
// beside it, and both follow the player's choices; the figure stands clear of the panels
// (between the current ball's panel and the first slot) on wide and square screens.
TEST(EquipTest, ThePaddleWearsTheEquippedItemsWithTheChosenBallBesideIt) {
  for (auto [w, h] : {std::pair{1280, 720}, std::pair{1024, 768}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    ScreenHarness h2("Equip",
                     [](Profile& p) {
                       p.AddItems(ItemType::ExtendArtifactId, 1);
                       p.AddItems(ItemType::LaserPowerupId, 1);
                       p.AddItems(ItemType::DifficultyId, 3);
                       p.SetDifficultyLevel(2);
                       p.EquipItem(0, ItemType::ExtendArtifactId);
                       p.EquipItem(1, ItemType::LaserPowerupId);
                     },
                     {}, w, h);
    h2.Step(2);
    EquipGUI* e = h2.scene().FindObjectOfType<EquipGUI>();
    ASSERT_TRUE(e);
    ArtifactWearer* wearer = e->artifactWearer.Get();
    ASSERT_TRUE(wearer) << "the screen redresses the scene's paddle";
    ASSERT_GE(wearer->artifacts.size(), 3u);
    EXPECT_TRUE(wearer->artifacts[0] && wearer->artifacts[1]);
    EXPECT_FALSE(wearer->artifacts[2]);
    PaperDoll* doll = h2.scene().FindObjectOfType<PaperDoll>();
    ASSERT_TRUE(doll && doll->currentBall);
    EXPECT_EQ(doll->currentBall->name, "BallModel2");

    // The ball (with its radius) and the paddle model's corners, on the canvas.
    const engine::GameObject* model = h2.scene().Find("PaddleModel");
    ASSERT_TRUE(model);
    std::vector<engine::Vec2> points;
    for (float x : {-0.5f, 0.5f})
      for (float y : {-0.5f, 0.5f}) points.push_back(ToCanvas(model->transform().TransformPoint({x, y, -0.5f})));
    const engine::Vec3 ball = doll->currentBall->transform().position();
    const float radius = doll->currentBall->transform().lossyScale().y * 0.5f;
    points.push_back(ToCanvas(ball + engine::Vec3{0, radius, 0}));
    points.push_back(ToCanvas(ball - engine::Vec3{radius, 0, 0}));
    for (const engine::Vec2 p : points) {
      EXPECT_GT(p.y, -220) << "below the current ball's panel";
      EXPECT_LT(p.y, -105) << "above the first slot";
      EXPECT_GT(p.x, 150);
      EXPECT_LT(p.x, 645);
    }

    // Choosing the Plastic Ball (row 0) puts its model in place of the old one; removing
    // the Elongite from slot 0 takes its model off the paddle.
    engine::GameObject* old = doll->currentBall.Get();
    h2.Tap({-640 + 140 + 440 + 75, -290 + 30 + 40});
    ASSERT_EQ(h2.profile().difficultyLevel(), 0);
    h2.Step(2);
    ASSERT_TRUE(doll->currentBall);
    EXPECT_EQ(doll->currentBall->name, "BallModel0");
    EXPECT_NE(doll->currentBall.Get(), old);
    EXPECT_EQ(h2.scene().Find("BallModel2"), nullptr);
    h2.Tap({150 + 300 + 95, -105 + 50});
    ASSERT_EQ(h2.profile().GetEquippedPowerup(0), 0);
    h2.Step(2);
    ASSERT_GE(wearer->artifacts.size(), 2u);
    EXPECT_FALSE(wearer->artifacts[0]);
    EXPECT_TRUE(wearer->artifacts[1]);
  }
}

}  // namespace
