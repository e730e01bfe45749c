/*
 * Builds the table of ownable items once and answers lookups in it by id, key and level. The first
 * call to Types() constructs a catalogue that owns the entries and files a pointer to each under
 * its id; Get() and the key search both go through that table. Names and icons wrap round when the
 * level runs past their lists, while a description comes from a stored function that may be
 * absent.
 */
#include "catalogue/ItemType.h"

#include <cassert>
#include <memory>
#include <utility>

#include "catalogue/BallNames.h"

namespace {

// The count is made signed first, so a negative level leaves a negative remainder that the added n
// brings back into range: with 12 entries, 13 gives 1 and -1 gives -1 + 12 = 11. A count of zero
// would divide by zero.
int Wrap(int level, size_t count) {
  int n = static_cast<int>(count);
  return ((level % n) + n) % n;
}

// The returned function owns its text and ignores the level, handing out a fresh copy on each
// call.
ItemType::DescriptionFunction Fixed(std::string text) {
  return [text = std::move(text)](int) -> std::optional<std::string> { return text; };
}

struct Catalogue {
  // Each entry has its own allocation, so references returned by Add stay valid while this vector
  // grows.
  std::vector<std::unique_ptr<ItemType>> owned;
  std::array<const ItemType*, ItemType::Count> types{};

  const ItemType& Add(std::string name, std::string key, int id, bool upgradable, bool consumable,
                      bool equippable, std::int32_t maxCount, ItemType::DescriptionFunction description,
                      std::vector<std::string> icons,
                      std::optional<std::vector<std::string>> alternateNames = std::nullopt) {
    owned.push_back(std::make_unique<ItemType>(std::move(name), std::move(key), id, upgradable, consumable,
                                               equippable, maxCount, std::move(description), std::move(icons),
                                               std::move(alternateNames)));
    return *owned.back();
  }

  Catalogue() {
    // Created in this order (the currencies before the ball level and the extra slot), then placed by id.
    Add("(Empty)", "0", 0, false, false, false, 0, nullptr, {"Foo"});
    Add("Additium", "B", 1, true, false, true, 2, Fixed("Earn +1 for each block broken while equipped"),
        {"Artifact Extra Block Icon"});
    Add("Elongite", "E", 2, true, false, true, 2, Fixed("Bar Width +20% while equipped"), {"Artifact Extend Icon"});
    Add("Legatoine", "O", 3, true, false, true, 2, Fixed("Speed -1 while equipped"), {"Artifact Slow Icon"});
    Add("Multiplite", "I", 4, true, false, true, 2, Fixed("Score Multiplier +1 while equipped"),
        {"Artifact Multiplier Icon"});
    Add("Clonium", "C", 5, false, false, true, 2, Fixed("Ensures multiball play while equipped"),
        {"Artifact Divide Icon"});
    Add("Xenonoium", "N", 6, false, false, true, 1, Fixed("Aliens do not arrive while equipped"),
        {"Artifact NoAlien Icon"});
    Add("Kathuddite", "H", 7, false, false, true, 1, Fixed("Extra damage to multihit blocks while equipped"),
        {"Artifact Heavy Hit Icon"});
    Add("Magnetite", "Q", 8, false, false, true, 1, Fixed("Items attracted toward bar while equipped"),
        {"Artifact Magnet Icon"});
    Add("Slow", "W", 9, false, true, true, 5, Fixed("Equip, then consume for -1 speed"), {"Powerup Slow Icon"});
    Add("Extend", "X", 10, false, true, true, 5, Fixed("Equip, then consume for +50% Bar Width"),
        {"Powerup Extend Icon"});
    Add("Multiball", "Z", 11, false, true, true, 5, Fixed("Equip, then consume to split a ball three ways"),
        {"Powerup Multiball Icon"});
    Add("Catch", "A", 12, false, true, true, 5, Fixed("Equip, then consume to give bar catch ability"),
        {"Powerup Catch Icon"});
    Add("Laser", "R", 13, false, true, true, 5, Fixed("Equip, then consume to give bar Laser Frenzy"),
        {"Powerup Laser Icon"});
    Add("Mega", "G", 14, false, true, true, 5, Fixed("Equip, then consume to give a ball mega ability"),
        {"Powerup Mega Icon"});
    Add("Forcefield", "F", 15, false, true, true, 5, Fixed("Equip, then consume to add 1 forcefield charge"),
        {"Powerup Forcefield Icon"});
    Add("Phantom", "P", 16, false, true, true, 5, Fixed("Equip, then consume to give bar Phantom Image"),
        {"Powerup Phantom Icon"});
    Add("Block", "K", 19, false, true, false, 2000000000, nullptr, {"BlockIcon"});
    Add("Silver Coin", "S", 18, false, true, false, 2000000000, nullptr, {"SilverCoin"});
    // Twelve names and icons cover levels 0 to 11, matching the maximum of 11. The names are
    // copied from BallNames::All here, so the catalogue must not be first used by another file's
    // static initialiser, which could run before that array is built.
    Add("Difficulty", "U", 20, true, false, false, 11,
        [](int level) -> std::optional<std::string> { return BallNames::GetDescription(level); },
        {"Ball Plastic Icon", "Ball Rubber Icon", "Ball Copper Icon", "Ball Brass Icon", "Ball Iron Icon",
         "Ball Steel Icon", "Ball Silver Icon", "Ball Gold Icon", "Ball Titanium Icon", "Ball Mithril Icon",
         "Ball Adamantium Icon", "Ball Unobtainium Icon"},
        std::vector<std::string>(BallNames::All.begin(), BallNames::All.end()));
    Add("Extra Slot", "P", 17, true, false, false, 3, Fixed("Able to equip an additional item"),
        {"ExtraSlot0", "ExtraSlot1", "ExtraSlot2", "ExtraSlot3"},
        std::vector<std::string>{"Normal", "Third Slot", "Fourth Slot", "Fifth Slot"});
    // Every id from 0 to 20 must occur exactly once: a repeat would leave another slot null, and
    // the key search dereferences each slot. Block, the eighteenth entry made, lands in slot 19.
    for (const auto& item : owned) types[static_cast<size_t>(item->id)] = item.get();
  }
};

// The catalogue's constructor must not reach Types() or Get(), since that would re-enter this
// static while it is still being initialised.
const Catalogue& TheCatalogue() {
  static const Catalogue catalogue;
  return catalogue;
}

}  // namespace

ItemType::ItemType(std::string name_, std::string key_, int id_, bool isUpgradableGood_, bool isConsumable_,
                   bool isEquippable_, std::int32_t maxCount_, DescriptionFunction descriptionFunction,
                   std::vector<std::string> iconNames, std::optional<std::vector<std::string>> alternateNames)
    : name(std::move(name_)),
      key(std::move(key_)),
      id(id_),
      isUpgradableGood(isUpgradableGood_),
      isConsumable(isConsumable_),
      isEquippable(isEquippable_),
      maxCount(maxCount_),
      descriptionFunction_(std::move(descriptionFunction)),
      iconNames_(std::move(iconNames)),
      alternateNames_(std::move(alternateNames)) {
  // The members are checked because the parameters have been moved from. Wrap relies on both lists
  // being non-empty, and builds with NDEBUG drop these checks.
  assert(!iconNames_.empty() && "an item needs at least one icon");
  assert((!alternateNames_ || !alternateNames_->empty()) && "alternate names, when given, are not empty");
}

const std::string& ItemType::GetName(int level) const {
  if (!alternateNames_) return name;
  return (*alternateNames_)[static_cast<size_t>(Wrap(level, alternateNames_->size()))];
}

const std::string& ItemType::GetIconName(int level) const {
  return iconNames_[static_cast<size_t>(Wrap(level, iconNames_.size()))];
}

std::optional<std::string> ItemType::GetDescription(int level) const {
  // Calling an empty std::function would throw, so items created with a null description stop
  // here.
  if (!descriptionFunction_) return std::nullopt;
  return descriptionFunction_(level);
}

const std::array<const ItemType*, ItemType::Count>& ItemType::Types() { return TheCatalogue().types; }

const ItemType& ItemType::Get(int id) {
  assert(id >= 0 && id < Count && "item id out of range");
  return *Types()[static_cast<size_t>(id)];
}

int ItemType::GetItemTypeIdForKey(std::string_view key) {
  // The search runs in id order, so "P", the key of both Phantom (16) and Extra Slot (17), gives
  // 16.
  for (const ItemType* item : Types())
    if (item->key == key) return item->id;
  // This is also the id of the "(Empty)" entry, so an unknown key and the key "0" give the same
  // answer.
  return 0;
}
