/*
 * Builds the store's fixed list of trades once, each pairing an item given with an item received
 * and a price function for either side. Add looks both items up in the item catalogue, so the
 * first call to storeTrades() also builds that catalogue if nothing has yet. The cost functions
 * turn an owned count into a price, so a trade can grow dearer as more is owned.
 */
#include "catalogue/StoreTrade.h"

#include <array>
#include <memory>
#include <utility>

namespace {

StoreTrade::CostFunction Constant(int value) {
  return [value](int) { return value; };
}

struct Trades {
  std::vector<std::unique_ptr<StoreTrade>> owned;
  std::vector<const StoreTrade*> list;

  void Add(int giveId, StoreTrade::CostFunction giveCost, int receiveId, StoreTrade::CostFunction receiveCost,
           std::optional<std::string> description = std::nullopt) {
    owned.push_back(std::make_unique<StoreTrade>(ItemType::Get(giveId), std::move(giveCost), ItemType::Get(receiveId),
                                                 std::move(receiveCost), std::move(description)));
    // The list only borrows the trade; owned keeps it alive at a fixed address.
    list.push_back(owned.back().get());
  }

  Trades() {
    const int coin = ItemType::SilverCoinCurrencyId;
    const int block = ItemType::BlockCurrencyId;
    Add(coin, StoreTrade::DifficultyCost, ItemType::DifficultyId, Constant(1));
    Add(block, Constant(50), ItemType::SlowPowerupId, Constant(1));
    Add(block, Constant(50), ItemType::ExtendPowerupId, Constant(1));
    Add(block, Constant(100), ItemType::MultiballPowerupId, Constant(1));
    Add(block, Constant(50), ItemType::CatchPowerupId, Constant(1));
    Add(block, Constant(100), ItemType::LaserPowerupId, Constant(1));
    Add(block, Constant(100), ItemType::MegaPowerupId, Constant(1));
    Add(block, Constant(50), ItemType::ForcefieldPowerupId, Constant(1));
    Add(block, Constant(50), ItemType::PhantomPowerupId, Constant(1));
    Add(coin, StoreTrade::ArtifactCost1, ItemType::ExtraBlockArtifactId, Constant(1));
    Add(coin, StoreTrade::ArtifactCost1, ItemType::ExtendArtifactId, Constant(1));
    Add(coin, StoreTrade::ArtifactCost1, ItemType::SlowArtifactId, Constant(1));
    Add(coin, StoreTrade::ArtifactCost1, ItemType::MultiplierArtifactId, Constant(1));
    Add(coin, StoreTrade::ArtifactCost3, ItemType::DivideArtifactId, Constant(1));
    Add(coin, Constant(150), ItemType::SuppressAlienArtifactId, Constant(1));
    Add(coin, Constant(150), ItemType::HeavyHitArtifactId, Constant(1));
    Add(coin, Constant(150), ItemType::MagnetArtifactId, Constant(1));
    Add(coin, StoreTrade::ArtifactCost2, ItemType::ExtraSlotId, Constant(1));
    // Going round loses value: two coins become 1200 blocks, which buy back one coin and leave 200
    // blocks.
    Add(coin, Constant(1), block, Constant(600), "Exchange Silver Coins for Blocks");
    Add(block, Constant(1000), coin, Constant(1), "Exchange Blocks for Silver Coins");
  }
};

}  // namespace

// ItemType cannot be copied, so both items must outlive the trade.
StoreTrade::StoreTrade(const ItemType& give, CostFunction giveCost, const ItemType& receive, CostFunction receiveCost,
                       std::optional<std::string> description_)
    : giveItemType(give),
      receiveItemType(receive),
      description(std::move(description_)),
      giveCostFunction_(std::move(giveCost)),
      receiveCostFunction_(std::move(receiveCost)) {}

// Only a count of zero gets the low price; two copies cost 10 + 25 = 35 coins.
int StoreTrade::ArtifactCost1(int owned) { return owned == 0 ? 10 : 25; }

// Three extra slots, the item's maximum, cost 30 + 60 + 100 = 190 coins.
int StoreTrade::ArtifactCost2(int owned) {
  if (owned == 0) return 30;
  if (owned == 1) return 60;
  return 100;
}

int StoreTrade::ArtifactCost3(int owned) { return owned == 0 ? 50 : 150; }

int StoreTrade::DifficultyCost(int owned) {
  static constexpr std::array<int, 11> ladder = {5, 10, 20, 30, 40, 60, 90, 120, 160, 200, 250};
  // The eleven prices serve counts 0 to 10: the first step costs 5 and the step from 10 to 11
  // costs 250. A count of 11, the item's maximum, or a negative one gets 999 instead of reading
  // outside the array.
  if (owned < 0 || owned >= static_cast<int>(ladder.size())) return 999;
  return ladder[static_cast<size_t>(owned)];
}

const std::vector<const StoreTrade*>& StoreTrade::storeTrades() {
  static const Trades trades;
  return trades.list;
}
