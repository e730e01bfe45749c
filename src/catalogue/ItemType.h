#pragma once
// Everything the player can own: the two currencies, eight artifacts worn on the paddle,
// eight power-ups used up in play, extra equipment slots and the ball level. The saved
// game keeps one owned count per id; the profile enforces maxCount and consumability.
// Entries are built once, at first use, and never change.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ItemType {
 public:
  static constexpr int Count = 21;  // ids 0 to 20

  static constexpr int EmptyId = 0;
  static constexpr int ExtraBlockArtifactId = 1;
  static constexpr int ExtendArtifactId = 2;
  static constexpr int SlowArtifactId = 3;
  static constexpr int MultiplierArtifactId = 4;
  static constexpr int DivideArtifactId = 5;
  static constexpr int SuppressAlienArtifactId = 6;
  static constexpr int HeavyHitArtifactId = 7;
  static constexpr int MagnetArtifactId = 8;
  static constexpr int SlowPowerupId = 9;
  static constexpr int ExtendPowerupId = 10;
  static constexpr int MultiballPowerupId = 11;
  static constexpr int CatchPowerupId = 12;
  static constexpr int LaserPowerupId = 13;
  static constexpr int MegaPowerupId = 14;
  static constexpr int ForcefieldPowerupId = 15;
  static constexpr int PhantomPowerupId = 16;
  static constexpr int ExtraSlotId = 17;
  static constexpr int SilverCoinCurrencyId = 18;
  static constexpr int BlockCurrencyId = 19;
  static constexpr int DifficultyId = 20;

  using DescriptionFunction = std::function<std::optional<std::string>(int level)>;

  const std::string name;
  const std::string key;  // one-character code
  const int id;
  const bool isUpgradableGood;
  const bool isConsumable;
  const bool isEquippable;
  const std::int32_t maxCount;

  ItemType(std::string name_, std::string key_, int id_, bool isUpgradableGood_, bool isConsumable_,
           bool isEquippable_, std::int32_t maxCount_, DescriptionFunction descriptionFunction,
           std::vector<std::string> iconNames, std::optional<std::vector<std::string>> alternateNames);
  ItemType(const ItemType&) = delete;
  ItemType& operator=(const ItemType&) = delete;

  // The name for a level (the level the item would reach): alternate name at level modulo
  // their number, or `name` when the item has none.
  const std::string& GetName(int level) const;
  // The icon picture name at level modulo the number of icons.
  const std::string& GetIconName(int level) const;
  // The description for a level; none for items without one.
  std::optional<std::string> GetDescription(int level) const;

  // All entries, indexed by id.
  static const std::array<const ItemType*, Count>& Types();
  // The entry of an id; the id must be 0 to 20.
  static const ItemType& Get(int id);
  // Id of the first entry (in id order) whose key equals the text exactly; 0 when none.
  static int GetItemTypeIdForKey(std::string_view key);

  static const ItemType& Empty() { return Get(EmptyId); }
  static const ItemType& ExtraBlockArtifact() { return Get(ExtraBlockArtifactId); }
  static const ItemType& ExtendArtifact() { return Get(ExtendArtifactId); }
  static const ItemType& SlowArtifact() { return Get(SlowArtifactId); }
  static const ItemType& MultiplierArtifact() { return Get(MultiplierArtifactId); }
  static const ItemType& DivideArtifact() { return Get(DivideArtifactId); }
  static const ItemType& SuppressAlienArtifact() { return Get(SuppressAlienArtifactId); }
  static const ItemType& HeavyHitArtifact() { return Get(HeavyHitArtifactId); }
  static const ItemType& MagnetArtifact() { return Get(MagnetArtifactId); }
  static const ItemType& SlowPowerup() { return Get(SlowPowerupId); }
  static const ItemType& ExtendPowerup() { return Get(ExtendPowerupId); }
  static const ItemType& MultiballPowerup() { return Get(MultiballPowerupId); }
  static const ItemType& CatchPowerup() { return Get(CatchPowerupId); }
  static const ItemType& LaserPowerup() { return Get(LaserPowerupId); }
  static const ItemType& MegaPowerup() { return Get(MegaPowerupId); }
  static const ItemType& ForcefieldPowerup() { return Get(ForcefieldPowerupId); }
  static const ItemType& PhantomPowerup() { return Get(PhantomPowerupId); }
  static const ItemType& ExtraSlot() { return Get(ExtraSlotId); }
  static const ItemType& SilverCoinCurrency() { return Get(SilverCoinCurrencyId); }
  static const ItemType& BlockCurrency() { return Get(BlockCurrencyId); }
  static const ItemType& Difficulty() { return Get(DifficultyId); }

 private:
  DescriptionFunction descriptionFunction_;
  std::vector<std::string> iconNames_;
  std::optional<std::vector<std::string>> alternateNames_;
};
