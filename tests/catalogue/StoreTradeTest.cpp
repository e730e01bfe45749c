/*
 * Checks what each store trade costs, gives and is called, first through the bare price rules,
 * then through the ordered list of trades, and last as an offer to a player. Prices and titles
 * depend on how many of the received item are already owned. A local helper combines a trade's
 * costs with the item's maxCount to decide whether it is offered at all.
 */
#include "catalogue/StoreTrade.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// What the store shows for a trade given the owned count of its receive item: none when
// the trade is not offered (the rules of the store screen).
struct Offer {
  std::string title;
  int price;
  std::string icon;
};

// Name and icon are taken at owned + 1, the level the purchase leads to: with 2 extra slots owned
// the title is GetName(3), "Fifth Slot". The price is taken at the present count.
std::optional<Offer> OfferFor(const StoreTrade& t, int owned) {
  int units = t.GetReceiveCost(owned);
  // The sum is widened before adding so that a count near the int limit cannot overflow. Reaching
  // maxCount exactly is still allowed.
  if (static_cast<long long>(owned) + units > t.receiveItemType.maxCount) return std::nullopt;
  std::string title = t.receiveItemType.GetName(owned + 1);
  if (units >= 2) title += " x" + std::to_string(units);
  return Offer{title, t.GetGiveCost(owned), t.receiveItemType.GetIconName(owned + 1)};
}

}  // namespace

TEST(StoreTrade, PriceRules) {
  EXPECT_EQ(StoreTrade::DifficultyCost(0), 5);
  EXPECT_EQ(StoreTrade::DifficultyCost(10), 250);
  // Counts outside 0 to 10 cost 999, since 11 is already the last ball.
  EXPECT_EQ(StoreTrade::DifficultyCost(11), 999);
  EXPECT_EQ(StoreTrade::DifficultyCost(-1), 999);
  int ladder = 0;
  for (int owned = 0; owned <= 10; ++owned) ladder += StoreTrade::DifficultyCost(owned);
  // The sum of all eleven steps catches a change to a middle price that the single checks above
  // would miss.
  EXPECT_EQ(ladder, 985);
  EXPECT_EQ(StoreTrade::ArtifactCost1(0), 10);
  EXPECT_EQ(StoreTrade::ArtifactCost1(1), 25);
  EXPECT_EQ(StoreTrade::ArtifactCost1(7), 25);
  EXPECT_EQ(StoreTrade::ArtifactCost2(0), 30);
  EXPECT_EQ(StoreTrade::ArtifactCost2(1), 60);
  EXPECT_EQ(StoreTrade::ArtifactCost2(2), 100);
  EXPECT_EQ(StoreTrade::ArtifactCost2(5), 100);
  EXPECT_EQ(StoreTrade::ArtifactCost3(0), 50);
  EXPECT_EQ(StoreTrade::ArtifactCost3(1), 150);
}

TEST(StoreTrade, TheTwentyTradesInStoreOrder) {
  struct Row {
    int give;
    int priceAt0;
    int priceAt1;
    int receive;
    int units;
  };
  // Columns are given item id, price with 0 owned, price with 1 owned, received item id and units
  // received. Id 18 is Silver Coin and 19 is Block.
  const Row rows[] = {
      {18, 5, 10, 20, 1},   {19, 50, 50, 9, 1},   {19, 50, 50, 10, 1},  {19, 100, 100, 11, 1}, {19, 50, 50, 12, 1},
      {19, 100, 100, 13, 1}, {19, 100, 100, 14, 1}, {19, 50, 50, 15, 1},  {19, 50, 50, 16, 1},  {18, 10, 25, 1, 1},
      {18, 10, 25, 2, 1},   {18, 10, 25, 3, 1},   {18, 10, 25, 4, 1},   {18, 50, 150, 5, 1},  {18, 150, 150, 6, 1},
      {18, 150, 150, 7, 1}, {18, 150, 150, 8, 1}, {18, 30, 60, 17, 1},  {18, 1, 1, 19, 600},  {19, 1000, 1000, 18, 1},
  };
  const auto& trades = StoreTrade::storeTrades();
  ASSERT_EQ(trades.size(), 20u);
  for (size_t i = 0; i < trades.size(); ++i) {
    SCOPED_TRACE(i);
    const StoreTrade& t = *trades[i];
    EXPECT_EQ(t.giveItemType.id, rows[i].give);
    EXPECT_EQ(t.GetGiveCost(0), rows[i].priceAt0);
    EXPECT_EQ(t.GetGiveCost(1), rows[i].priceAt1);
    EXPECT_EQ(t.receiveItemType.id, rows[i].receive);
    EXPECT_EQ(t.GetReceiveCost(0), rows[i].units);
    // Only the two currency exchanges at the end, indexes 18 and 19, have a description of their
    // own.
    EXPECT_EQ(t.description.has_value(), i >= 18);
  }
  EXPECT_EQ(StoreTrade::ExchangeCoinForBlock().description, "Exchange Silver Coins for Blocks");
  EXPECT_EQ(StoreTrade::ExchangeBlockForCoin().description, "Exchange Blocks for Silver Coins");
  EXPECT_EQ(&StoreTrade::BuyExtraSlot(), trades[17]);
}

TEST(StoreTrade, OffersFollowOwnedCountsAndMaxima) {
  auto slot = OfferFor(StoreTrade::BuyExtraSlot(), 2);
  ASSERT_TRUE(slot);
  EXPECT_EQ(slot->price, 100);
  EXPECT_EQ(slot->title, "Fifth Slot");
  EXPECT_EQ(slot->icon, "ExtraSlot3");
  EXPECT_FALSE(OfferFor(StoreTrade::BuyExtraSlot(), 3));

  // 600 blocks would end 100 above the maximum of 2000000000, so that trade is withheld, while a
  // single coin still fits.
  const int nearMax = 2000000000 - 500;
  EXPECT_FALSE(OfferFor(StoreTrade::ExchangeCoinForBlock(), nearMax));
  EXPECT_TRUE(OfferFor(StoreTrade::ExchangeBlockForCoin(), nearMax));
  auto blocks = OfferFor(StoreTrade::ExchangeCoinForBlock(), 0);
  ASSERT_TRUE(blocks);
  EXPECT_EQ(blocks->title, "Block x600");

  EXPECT_FALSE(OfferFor(StoreTrade::BuyLaserPowerup(), 5));
  auto laser = OfferFor(StoreTrade::BuyLaserPowerup(), 4);
  ASSERT_TRUE(laser);
  EXPECT_EQ(laser->price, 100);

  auto ball = OfferFor(StoreTrade::BuyDifficulty(), 10);
  ASSERT_TRUE(ball);
  EXPECT_EQ(ball->title, "Unobtainium Ball");
  EXPECT_EQ(ball->price, 250);
  EXPECT_FALSE(OfferFor(StoreTrade::BuyDifficulty(), 11));
}
