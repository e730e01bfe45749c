#pragma once
// One offer of the in-game store: so many of one item for so many of another, with prices
// that may rise with the count already owned of the item received. The twenty trades are
// built once, at first use, in the order the store lists them.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "catalogue/ItemType.h"

class StoreTrade {
 public:
  using CostFunction = std::function<int(int owned)>;

  const ItemType& giveItemType;     // what the player pays with
  const ItemType& receiveItemType;  // what the player gets
  const std::optional<std::string> description;  // none: the store shows the item's own description

  StoreTrade(const ItemType& give, CostFunction giveCost, const ItemType& receive, CostFunction receiveCost,
             std::optional<std::string> description_ = std::nullopt);
  StoreTrade(const StoreTrade&) = delete;
  StoreTrade& operator=(const StoreTrade&) = delete;

  // Price in units of the give item, given the owned count of the receive item.
  int GetGiveCost(int owned) const { return giveCostFunction_(owned); }
  // Units of the receive item delivered, given its owned count.
  int GetReceiveCost(int owned) const { return receiveCostFunction_(owned); }

  // Price rules by owned count of the item received.
  static int ArtifactCost1(int owned);  // 10, then 25
  static int ArtifactCost2(int owned);  // 30, 60, then 100
  static int ArtifactCost3(int owned);  // 50, then 150
  static int DifficultyCost(int owned); // the ball ladder; 999 outside 0 to 10

  // The twenty trades in store order.
  static const std::vector<const StoreTrade*>& storeTrades();

  static const StoreTrade& BuyDifficulty() { return *storeTrades()[0]; }
  static const StoreTrade& BuySlowPowerup() { return *storeTrades()[1]; }
  static const StoreTrade& BuyExtendPowerup() { return *storeTrades()[2]; }
  static const StoreTrade& BuyMultiballPowerup() { return *storeTrades()[3]; }
  static const StoreTrade& BuyCatchPowerup() { return *storeTrades()[4]; }
  static const StoreTrade& BuyLaserPowerup() { return *storeTrades()[5]; }
  static const StoreTrade& BuyMegaPowerup() { return *storeTrades()[6]; }
  static const StoreTrade& BuyForcefieldPowerup() { return *storeTrades()[7]; }
  static const StoreTrade& BuyPhantomPowerup() { return *storeTrades()[8]; }
  static const StoreTrade& BuyExtraBlockArtifact() { return *storeTrades()[9]; }
  static const StoreTrade& BuyExtendArtifact() { return *storeTrades()[10]; }
  static const StoreTrade& BuySlowArtifact() { return *storeTrades()[11]; }
  static const StoreTrade& BuyMultiplierArtifact() { return *storeTrades()[12]; }
  static const StoreTrade& BuyDivideArtifact() { return *storeTrades()[13]; }
  static const StoreTrade& BuySuppressAlienArtifact() { return *storeTrades()[14]; }
  static const StoreTrade& BuyHeavyHitArtifact() { return *storeTrades()[15]; }
  static const StoreTrade& BuyMagnetArtifact() { return *storeTrades()[16]; }
  static const StoreTrade& BuyExtraSlot() { return *storeTrades()[17]; }
  static const StoreTrade& ExchangeCoinForBlock() { return *storeTrades()[18]; }
  static const StoreTrade& ExchangeBlockForCoin() { return *storeTrades()[19]; }

 private:
  CostFunction giveCostFunction_;
  CostFunction receiveCostFunction_;
};
