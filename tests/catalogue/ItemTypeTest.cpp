/*
 * Checks the item table against a hand-written copy and then the lookups built on it: by id, by
 * level and by key. An item's id is its position in the table, so the rows here must stay in id
 * order. Names and icons wrap round when the level runs past their list, while the ball
 * descriptions stop at the last one. The tests only read the shared table, so their order does not
 * matter.
 */
#include "catalogue/ItemType.h"

#include <gtest/gtest.h>

TEST(ItemType, TypesAreIndexedById) {
  const auto& types = ItemType::Types();
  ASSERT_EQ(types.size(), 21u);
  for (int i = 0; i < ItemType::Count; ++i) {
    // Stops the test on a null entry, because the next line dereferences it.
    ASSERT_NE(types[static_cast<size_t>(i)], nullptr);
    EXPECT_EQ(types[static_cast<size_t>(i)]->id, i);
  }
  EXPECT_EQ(&ItemType::Difficulty(), types[20]);
  EXPECT_EQ(&ItemType::BlockCurrency(), types[19]);
}

TEST(ItemType, EveryEntryAsListed) {
  struct Row {
    const char* name;
    const char* key;
    bool upgradable, consumable, equippable;
    int maxCount;
    const char* icon;
  };
  // The three flags stand in the order upgradable, consumable, equippable. A new item needs its
  // row at the index equal to its id.
  const Row rows[] = {
      {"(Empty)", "0", false, false, false, 0, "Foo"},
      {"Additium", "B", true, false, true, 2, "Artifact Extra Block Icon"},
      {"Elongite", "E", true, false, true, 2, "Artifact Extend Icon"},
      {"Legatoine", "O", true, false, true, 2, "Artifact Slow Icon"},
      {"Multiplite", "I", true, false, true, 2, "Artifact Multiplier Icon"},
      {"Clonium", "C", false, false, true, 2, "Artifact Divide Icon"},
      {"Xenonoium", "N", false, false, true, 1, "Artifact NoAlien Icon"},
      {"Kathuddite", "H", false, false, true, 1, "Artifact Heavy Hit Icon"},
      {"Magnetite", "Q", false, false, true, 1, "Artifact Magnet Icon"},
      {"Slow", "W", false, true, true, 5, "Powerup Slow Icon"},
      {"Extend", "X", false, true, true, 5, "Powerup Extend Icon"},
      {"Multiball", "Z", false, true, true, 5, "Powerup Multiball Icon"},
      {"Catch", "A", false, true, true, 5, "Powerup Catch Icon"},
      {"Laser", "R", false, true, true, 5, "Powerup Laser Icon"},
      {"Mega", "G", false, true, true, 5, "Powerup Mega Icon"},
      {"Forcefield", "F", false, true, true, 5, "Powerup Forcefield Icon"},
      {"Phantom", "P", false, true, true, 5, "Powerup Phantom Icon"},
      {"Extra Slot", "P", true, false, false, 3, "ExtraSlot0"},
      {"Silver Coin", "S", false, true, false, 2000000000, "SilverCoin"},
      {"Block", "K", false, true, false, 2000000000, "BlockIcon"},
      {"Difficulty", "U", true, false, false, 11, "Ball Plastic Icon"},
  };
  for (int id = 0; id < ItemType::Count; ++id) {
    // Indexing is unchecked, so the rows must number at least ItemType::Count or this reads past
    // the array.
    const Row& r = rows[id];
    const ItemType& t = ItemType::Get(id);
    SCOPED_TRACE(r.name);
    EXPECT_EQ(t.name, r.name);
    EXPECT_EQ(t.key, r.key);
    EXPECT_EQ(t.isUpgradableGood, r.upgradable);
    EXPECT_EQ(t.isConsumable, r.consumable);
    EXPECT_EQ(t.isEquippable, r.equippable);
    EXPECT_EQ(t.maxCount, r.maxCount);
    EXPECT_EQ(t.GetIconName(0), r.icon);
  }
}

// The level is taken modulo the length of the item's list. Extra Slot has four names, so level 4
// gives 4 % 4 = 0, "Normal"; the twelve ball icons bring level 12 back to the plastic one. An item
// with a single name, such as Slow, shows it at level 7 too.
TEST(ItemType, NamesAndIconsByLevelWrapAround) {
  EXPECT_EQ(ItemType::ExtraSlot().GetName(0), "Normal");
  EXPECT_EQ(ItemType::ExtraSlot().GetName(1), "Third Slot");
  EXPECT_EQ(ItemType::ExtraSlot().GetName(3), "Fifth Slot");
  EXPECT_EQ(ItemType::ExtraSlot().GetName(4), "Normal");
  EXPECT_EQ(ItemType::ExtraSlot().GetIconName(2), "ExtraSlot2");
  EXPECT_EQ(ItemType::Difficulty().GetName(3), "Brass Ball");
  EXPECT_EQ(ItemType::Difficulty().GetIconName(3), "Ball Brass Icon");
  EXPECT_EQ(ItemType::Difficulty().GetName(11), "Unobtainium Ball");
  EXPECT_EQ(ItemType::Difficulty().GetIconName(12), "Ball Plastic Icon");
  EXPECT_EQ(ItemType::SlowPowerup().GetName(7), "Slow");
  EXPECT_EQ(ItemType::SlowPowerup().GetIconName(7), "Powerup Slow Icon");
}

TEST(ItemType, Descriptions) {
  EXPECT_EQ(ItemType::BlockCurrency().GetDescription(0), std::nullopt);
  EXPECT_EQ(ItemType::Empty().GetDescription(3), std::nullopt);
  // Level 5 is beyond this item's maxCount of 2, yet the text is still returned.
  EXPECT_EQ(ItemType::ExtendArtifact().GetDescription(5), "Bar Width +20% while equipped");
  EXPECT_EQ(ItemType::ForcefieldPowerup().GetDescription(1), "Equip, then consume to add 1 forcefield charge");
  EXPECT_EQ(ItemType::ExtraSlot().GetDescription(2), "Able to equip an additional item");
  EXPECT_EQ(ItemType::Difficulty().GetDescription(3), "Score x4, Speed +3");
  // Level 12 keeps the text of level 11 here, although the icon for the same level wraps to the
  // first ball.
  EXPECT_EQ(ItemType::Difficulty().GetDescription(12), "Score x12, Speed +11");
}

TEST(ItemType, KeysFindTheFirstEntry) {
  EXPECT_EQ(ItemType::GetItemTypeIdForKey("K"), 19);
  // Phantom (16) and Extra Slot (17) both carry "P"; the lower id wins, so Extra Slot cannot be
  // reached by its key.
  EXPECT_EQ(ItemType::GetItemTypeIdForKey("P"), 16);
  EXPECT_EQ(ItemType::GetItemTypeIdForKey("U"), 20);
  // A key that no entry carries gives 0, the id of the empty item, and case counts: "K" is 19 but
  // "k" is 0.
  EXPECT_EQ(ItemType::GetItemTypeIdForKey(""), 0);
  EXPECT_EQ(ItemType::GetItemTypeIdForKey("Y"), 0);
  EXPECT_EQ(ItemType::GetItemTypeIdForKey("k"), 0);
}
