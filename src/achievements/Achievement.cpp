/*
 * Builds a fixed table of achievements once and measures progress towards them from a player's
 * profile. Catalogue creates the entries in three groups, owns them and indexes them by id;
 * GetAchievement builds that table on its first lookup and hands out pointers into it. An entry
 * carries a goal, a check function and a key index that is passed back to the function, so one
 * rule can serve several entries. The checks either read one record from the profile or walk the
 * current level catalogue through ForEachLevel. They only return a quantity; nothing here compares
 * it with the goal or stores it.
 */
#include "achievements/Achievement.h"

#include <array>
#include <cassert>
#include <cfenv>
#include <cmath>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "catalogue/ItemType.h"
#include "persistence/CoinType.h"
#include "persistence/Profile.h"
#include "persistence/Progression.h"

namespace {

// One row per body, from which Bodies derives three entries: digit starts the key, name and
// shortName go into the texts, stem starts the icon name, and levels is the goal of the star and
// coin entries.
struct BodyTier {
  const char* digit;
  const char* name;
  const char* shortName;
  const char* stem;
  int levels;
};

// The position in this table is the difficulty tier that the checks compare with a level's
// difficultyTier, and it is also the offset into the id blocks, so reordering rows would change
// both. The level counts add up to 108 (5+6+7+8, eight times 9, and 10), the goal of the
// whole-game entries. Tiers 10 to 12 use the letters A to C, which keeps every key at two
// characters.
constexpr std::array<BodyTier, 13> kBodies = {{
    {"0", "Mercury", "Mercury", "Mercury", 5},
    {"1", "Venus", "Venus", "Venus", 6},
    {"2", "Earth", "Earth", "Earth", 7},
    {"3", "Mars", "Mars", "Mars", 8},
    {"4", "the Belt", "Belt", "Belt", 9},
    {"5", "Jupiter", "Jupiter", "Jupiter", 9},
    {"6", "Halley", "Halley", "Comet1", 9},
    {"7", "Saturn", "Saturn", "Saturn", 9},
    {"8", "Chariklo", "Chariklo", "Comet2", 9},
    {"9", "Uranus", "Uranus", "Uranus", 9},
    {"A", "Orcus", "Orcus", "Comet3", 9},
    {"B", "Neptune", "Neptune", "Neptune", 9},
    {"C", "Kuiper", "Kuiper", "Kuiper", 10},
}};

// Entries are held through unique_ptr because Achievement cannot be copied or moved, and so that
// their addresses stay put while the vector grows. The pointers in byId do not own anything and
// live as long as this object.
struct Catalogue {
  std::vector<std::unique_ptr<Achievement>> owned;
  std::array<const Achievement*, Achievement::Count> byId{};

  void Add(int id, std::string key, std::string name, std::string description, std::string icon, int goal,
           int keyIndex, Achievement::CheckFunction check) {
    owned.push_back(std::make_unique<Achievement>(id, std::move(key), std::move(name), std::move(description),
                                                  std::move(icon), goal, keyIndex, std::move(check)));
  }

  void Records() {
    using A = Achievement;
    Add(1, "__", "Wide Load", "Extend your Paddle as wide as possible", "Artifact Extend Icon", 190, 0, A::CheckBarWidth);
    Add(2, "O1", "Extremely Multiball", "Have five balls in play at once", "Powerup Multiball Icon", 5, 0, A::CheckMultiball);
    Add(3, "O2", "Ridiculously Multiball", "Have eight balls in play at once", "Artifact Divide Icon", 8, 0, A::CheckMultiball);
    Add(4, "O3", "Ludicrously Multiball", "Have twelve balls in play at once", "LudicrousMultiball", 12, 0, A::CheckMultiball);
    Add(5, "F1", "Pew Pew", "Destroy 10 blocks during a laser frenzy", "PewPew1", 10, 0, A::CheckLaserFrenzy);
    Add(6, "F2", "Pew Pew Tew", "Destroy 20 blocks during a laser frenzy", "PewPew2", 20, 0, A::CheckLaserFrenzy);
    Add(7, "F3", "PEW! PEW!", "Destroy 30 blocks during a laser frenzy", "PewPew3", 30, 0, A::CheckLaserFrenzy);
    Add(8, "F4", "PEW!! PEW!!", "Destroy 40 blocks during a laser frenzy", "PewPew4", 40, 0, A::CheckLaserFrenzy);
    Add(9, "F5", "PEW!!! PEW!!!", "Destroy 50 blocks during a laser frenzy", "PewPew5", 50, 0, A::CheckLaserFrenzy);
    Add(10, "C1", "Good Combo!", "Destroy 10 blocks with a ball between paddle hits", "Combo1", 10, 0, A::CheckBlockCombo);
    Add(11, "C2", "Great Combo!", "Destroy 20 blocks with a ball between paddle hits", "Combo2", 20, 0, A::CheckBlockCombo);
    Add(12, "C3", "Fantastic Combo!!", "Destroy 30 blocks with a ball between paddle hits", "Combo3", 30, 0, A::CheckBlockCombo);
    Add(13, "C4", "Excellent Combo!!", "Destroy 40 blocks with a ball between paddle hits", "Combo4", 40, 0, A::CheckBlockCombo);
    Add(14, "C5", "Epic Combo!!!", "Destroy 50 blocks with a ball between paddle hits", "Combo5", 50, 0, A::CheckBlockCombo);
    // The five goals are shares of 108 levels rounded up: 20% is 21.6, so 22; 40% is 43.2, so 44;
    // 60% is 64.8, so 65; 80% is 86.4, so 87. A change in the number of levels means working these
    // out again.
    Add(15, "T1", "Coin Finder", "Collect ten coins in 20% of levels", "TenCoin1", 22, 0, A::CheckTenCoinLevels);
    Add(16, "T2", "Coin Collector", "Collect ten coins in 40% of levels", "TenCoin2", 44, 0, A::CheckTenCoinLevels);
    Add(17, "T3", "Coin Maven", "Collect ten coins in 60% of levels", "TenCoin3", 65, 0, A::CheckTenCoinLevels);
    Add(18, "T4", "Coin Zealot", "Collect ten coins in 80% of levels", "TenCoin4", 87, 0, A::CheckTenCoinLevels);
    Add(19, "T5", "Coin Master", "Collect ten coins in 100% of levels", "TenCoin5", 108, 0, A::CheckTenCoinLevels);
    Add(20, "M1", "First Earnings", "Collect 25 coins", "EarnCoin1", 25, 0, A::CheckLifetimeCoinCount);
    Add(21, "M2", "Decent Earnings", "Collect 100 coins", "EarnCoin2", 100, 0, A::CheckLifetimeCoinCount);
    Add(22, "M3", "Good Earnings", "Collect 250 coins", "EarnCoin3", 250, 0, A::CheckLifetimeCoinCount);
    Add(23, "M4", "Great Earnings", "Collect 500 coins", "EarnCoin4", 500, 0, A::CheckLifetimeCoinCount);
    Add(24, "M5", "Awesome Earnings", "Collect 1,000 coins", "EarnCoin5", 1000, 0, A::CheckLifetimeCoinCount);
    Add(25, "B1", "House of Blocks", "Collect 1,000 blocks", "BlocksTotal1", 1000, 0, A::CheckLifetimeBlockCount);
    Add(26, "B2", "Town of Blocks", "Collect 5,000 blocks", "BlocksTotal2", 5000, 0, A::CheckLifetimeBlockCount);
    Add(27, "B3", "City of Blocks", "Collect 25,000 blocks", "BlocksTotal3", 25000, 0, A::CheckLifetimeBlockCount);
    Add(28, "B4", "Nation of Blocks", "Collect 100,000 blocks", "BlocksTotal4", 100000, 0, A::CheckLifetimeBlockCount);
    Add(29, "B5", "A Moonful of Blocks", "Collect 500,000 blocks", "BlocksTotal5", 500000, 0, A::CheckLifetimeBlockCount);
    Add(30, "I1", "Getting Blocks", "Collect 250 blocks in one level", "BlocksInLevel1", 250, 0, A::CheckBestBlockCount);
    Add(31, "I2", "Making Blocks", "Collect 500 blocks in one level", "BlocksInLevel2", 500, 0, A::CheckBestBlockCount);
    Add(32, "I3", "Lots of Blocks", "Collect 1000 blocks in one level", "BlocksInLevel3", 1000, 0, A::CheckBestBlockCount);
    Add(33, "I4", "Tons of Blocks", "Collect 1500 blocks in one level", "BlocksInLevel4", 1500, 0, A::CheckBestBlockCount);
    Add(34, "I5", "Stacking Mad Blocks", "Collect 2000 blocks in one level", "BlocksInLevel5", 2000, 0, A::CheckBestBlockCount);
    Add(35, "S1", "Big Score", "Earn 25,000 points in one level", "Score1", 25000, 0, A::CheckBestScore);
    Add(36, "S2", "Bigger Score", "Earn 50,000 points in one level", "Score2", 50000, 0, A::CheckBestScore);
    Add(37, "S3", "Massive Score", "Earn 100,000 points in one level", "Score3", 100000, 0, A::CheckBestScore);
    Add(38, "S4", "Cosmic Score", "Earn 200,000 points in one level", "Score4", 200000, 0, A::CheckBestScore);
    Add(39, "S5", "Epic Score", "Earn 400,000 points in one level", "Score5", 400000, 0, A::CheckBestScore);
    // The goals count all slots, including the two a player starts with, so the third slot is
    // reached with one extra slot item.
    Add(40, "E1", "Increased Payload", "Obtain the third equipment slot", "ExtraSlot1", 3, 0, A::CheckEquipSlots);
    Add(41, "E2", "Doubled Payload", "Obtain the fourth equipment slot", "ExtraSlot2", 4, 0, A::CheckEquipSlots);
    Add(42, "E3", "Ultimate Payload", "Obtain the fifth equipment slot", "ExtraSlot3", 5, 0, A::CheckEquipSlots);
    Add(43, "D1", "Alloyed Ball", "Obtain the Brass Ball", "Ball Brass Icon", 3, 0, A::CheckBallLevel);
    Add(44, "D2", "Valuable Ball", "Obtain the Gold Ball", "Ball Gold Icon", 7, 0, A::CheckBallLevel);
    Add(45, "D3", "Impossible Ball", "Obtain the Unobtainium Ball", "Ball Unobtainium Icon", 11, 0, A::CheckBallLevel);
  }

  void Bodies() {
    // Boss entries take ids 46 to 58. The goal is 1 because the check answers only 0 or 1, and t
    // is handed over as the tier to look for.
    for (int t = 0; t < static_cast<int>(kBodies.size()); ++t) {
      const BodyTier& b = kBodies[static_cast<size_t>(t)];
      Add(46 + t, std::string(b.digit) + "B", std::string("Victory at ") + b.name,
          std::string("Defeat the boss at ") + b.shortName + " Omega", b.stem, 1, t, Achievement::CheckPlanetBossClear);
    }
    // Star entries take ids 59 to 71. For tier 2 that gives id 61, key "2S", icon "Earth3Star" and
    // a goal of 7 levels, the boss level included, since the check does not leave it out.
    for (int t = 0; t < static_cast<int>(kBodies.size()); ++t) {
      const BodyTier& b = kBodies[static_cast<size_t>(t)];
      Add(59 + t, std::string(b.digit) + "S", std::string("Stars of ") + b.name,
          std::string("Earn Three Stars on All ") + b.shortName + " Levels", std::string(b.stem) + "3Star", b.levels, t,
          Achievement::CheckPlanet3Star);
    }
    // Coin entries take ids 72 to 84, directly after the star block. A fourteenth body would make
    // the three blocks overlap each other and the whole-game ids.
    for (int t = 0; t < static_cast<int>(kBodies.size()); ++t) {
      const BodyTier& b = kBodies[static_cast<size_t>(t)];
      Add(72 + t, std::string(b.digit) + "C", std::string("Coins of ") + b.name,
          std::string("Earn Ten Coins on All ") + b.shortName + " Levels", std::string(b.stem) + "10Coin", b.levels, t,
          Achievement::CheckPlanetAllCoin);
    }
  }

  void WholeGame() {
    using A = Achievement;
    // The key index is a plain int, so the coin type travels as its number and is cast back in
    // HoldsCoin and HoldsCoinNoBoss.
    auto k = [](CoinType c) { return static_cast<int>(c); };
    Add(85, "N0", "Master of Levels", "Clear every level in the game", "AllClear", 108, k(CoinType::FinishLevel), A::CheckCoinTypeCount);
    Add(86, "N1", "One Star Wonder", "Achieve one star in every level of the game", "OneStar", 108, k(CoinType::OneStar), A::CheckCoinTypeCount);
    Add(87, "N2", "Two Star Titan", "Achieve two stars in every level of the game", "TwoStar", 108, k(CoinType::TwoStars), A::CheckCoinTypeCount);
    Add(88, "N3", "The All-Star", "Achieve three stars in every level of the game", "ThreeStar", 108, k(CoinType::ThreeStars), A::CheckCoinTypeCount);
    // Id 91 stands before 89 and 90 here. The order of the calls does not affect lookup, since the
    // index is filled by id.
    Add(91, "N4", "Hardcore", "Complete every level with minimal ball loss", "No Balls Lost", 108, k(CoinType::NoDeath), A::CheckCoinTypeCount);
    // From here on the goal is 95: the 108 levels less one boss level for each of the 13 bodies.
    // The check must skip boss levels too, or the goal and the count would no longer match.
    Add(89, "N5", "Coin Hunter", "Find a hidden coin in every non-boss level of the game", "Hidden Coin 1", 95, k(CoinType::Hidden1), A::CheckCoinTypeCountNoBoss);
    Add(90, "N6", "Coin Seeker", "Find 2 hidden coins in every non-boss level of the game", "Hidden Coin 2", 95, k(CoinType::Hidden2), A::CheckCoinTypeCountNoBoss);
    Add(92, "N7", "It's All Mine", "Break all the blocks yourself in every non-boss level.", "BlockIcon", 95, k(CoinType::AllBlocksCollected), A::CheckCoinTypeCountNoBoss);
    Add(93, "N8", "Bonus Seeker", "Collect all five bonus items in every non-boss level.", "All Items", 95, k(CoinType::AllBonusItemsCollected), A::CheckCoinTypeCountNoBoss);
    Add(94, "N9", "Targets of Value", "Destroy the Gold Alien in every non-boss level.", "GoldAlien", 95, k(CoinType::GoldenAlien), A::CheckCoinTypeCountNoBoss);
  }

  Catalogue() {
    Records();
    Bodies();
    WholeGame();
    // Indexing waits until the three groups are in. Ids must lie between 1 and 94 and must not
    // repeat; slot 0 is never filled and stays null.
    for (const auto& a : owned) {
      assert(a->id > 0 && a->id < Achievement::Count && !byId[static_cast<size_t>(a->id)] && "achievement ids 1 to 94, once each");
      byId[static_cast<size_t>(a->id)] = a.get();
    }
  }
};

// The static local is built on the first call, and the language makes that safe when several
// threads arrive at once. The Catalogue constructor must not call back into here, since that would
// re-enter the unfinished initialisation.
const Catalogue& TheCatalogue() {
  static const Catalogue catalogue;
  return catalogue;
}

// The catalogue levels with the profile's record of each (null when the level has none).
template <class F>
void ForEachLevel(const Profile& profile, F&& f) {
  // Without a current progression f is never called, so the counts, sums and maxima built on this
  // walk keep their starting value of 0. Levels are matched to records by name, and the status
  // pointer is meant for use during the callback only.
  Progression* progression = Progression::Current().Get();
  if (!progression) return;
  for (const LevelDescription& level : progression->levels) f(level, profile.GetLevelStatusByName(level.name).get());
}

// Counts the levels that have a record and pass the test. The meaning of arg belongs to the test:
// a tier, a coin type's number, or nothing. Tests take the status by reference because levels
// without a record are dropped before they run.
int CountLevels(const Profile& profile, bool (*test)(const LevelDescription&, const LevelStatus&, int), int arg) {
  int n = 0;
  ForEachLevel(profile, [&](const LevelDescription& level, const LevelStatus* status) {
    if (status && test(level, *status, arg)) ++n;
  });
  return n;
}

// The count must be exactly ten, not at least ten.
bool HoldsTenCoins(const LevelDescription&, const LevelStatus& s, int) { return s.GetSilverCoinCount() == 10; }
bool HoldsTenCoinsInTier(const LevelDescription& l, const LevelStatus& s, int tier) {
  return l.difficultyTier == tier && s.GetSilverCoinCount() == 10;
}
bool HoldsThreeStarsInTier(const LevelDescription& l, const LevelStatus& s, int tier) {
  return l.difficultyTier == tier && s.HasSilverCoin(CoinType::ThreeStars);
}
bool HoldsCoin(const LevelDescription&, const LevelStatus& s, int coin) {
  return s.HasSilverCoin(static_cast<CoinType>(coin));
}
bool HoldsCoinNoBoss(const LevelDescription& l, const LevelStatus& s, int coin) {
  return !l.isBossLevel && s.HasSilverCoin(static_cast<CoinType>(coin));
}

}  // namespace

Achievement::Achievement(int id_, std::string key_, std::string name_, std::string description_, std::string iconName_,
                         int goalQuantity_, int keyIndex_, CheckFunction checkFunction)
    : id(id_),
      key(std::move(key_)),
      name(std::move(name_)),
      description(std::move(description_)),
      iconName(std::move(iconName_)),
      goalQuantity(goalQuantity_),
      keyIndex(keyIndex_),
      checkFunction_(std::move(checkFunction)) {}

// Id 0 passes the range check but finds the empty slot, so it gives null just as -1 or 95 does.
// The entry belongs to the catalogue, and callers must not delete it.
const Achievement* Achievement::GetAchievement(int id) {
  if (id < 0 || id >= Count) return nullptr;
  return TheCatalogue().byId[static_cast<size_t>(id)];
}

// Gives the width in hundredths, so the goal of 190 stands for a width of 1.9. A width that is
// infinite or not a number counts as 0.
int Achievement::CheckBarWidth(const Profile& profile, int) {
  float width = profile.maxBarWidth() * 100.0f;
  if (!std::isfinite(width)) return 0;
  // Halves go to the even neighbour (the default rounding mode).
  float rounded = std::nearbyint(width);
  // Converting a float outside the int range is undefined, so the limits are tested first. The
  // largest int becomes 2147483648 as a float, one above the int itself, which is why the test is
  // >= and not >.
  if (rounded >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (rounded <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(rounded);
}

int Achievement::CheckMultiball(const Profile& profile, int) { return profile.maxBallsInPlay(); }
int Achievement::CheckLaserFrenzy(const Profile& profile, int) { return profile.maxLaserDestruction(); }
int Achievement::CheckBlockCombo(const Profile& profile, int) { return profile.maxBlockCombo(); }
int Achievement::CheckTenCoinLevels(const Profile& profile, int) { return CountLevels(profile, HoldsTenCoins, 0); }

// Adds up the coins held in the records of catalogue levels. A record whose level is not in the
// catalogue adds nothing.
int Achievement::CheckLifetimeCoinCount(const Profile& profile, int) {
  int total = 0;
  ForEachLevel(profile, [&](const LevelDescription&, const LevelStatus* status) {
    if (status) total += status->GetSilverCoinCount();
  });
  return total;
}

// Read from the profile's own counter rather than summed over level records, so unlike the coin
// total it does not depend on a level catalogue being present.
int Achievement::CheckLifetimeBlockCount(const Profile& profile, int) { return profile.lifetimeBlocks(); }
int Achievement::CheckBestBlockCount(const Profile& profile, int) { return profile.maxBlockCount(); }

// Starts at 0, so levels without a record and negative scores leave the result at 0.
int Achievement::CheckBestScore(const Profile& profile, int) {
  int best = 0;
  ForEachLevel(profile, [&](const LevelDescription&, const LevelStatus* status) {
    if (status && status->highScore > best) best = status->highScore;
  });
  return best;
}

int Achievement::CheckEquipSlots(const Profile& profile, int) {
  // Two slots to begin with; a hand-edited count cannot push the sum past the int range.
  const int extra = profile.GetItemCount(ItemType::ExtraSlotId);
  // The comparison subtracts from the limit instead of adding to extra, so the test itself cannot
  // overflow. With extra at the int maximum the result is that maximum; with extra at 1 it is 3.
  return extra > std::numeric_limits<int>::max() - 2 ? std::numeric_limits<int>::max() : extra + 2;
}

// The ball's level is the held count of the DifficultyId item; the entries using this check ask
// for 3, 7 and 11.
int Achievement::CheckBallLevel(const Profile& profile, int) { return profile.GetItemCount(ItemType::DifficultyId); }

int Achievement::CheckPlanetBossClear(const Profile& profile, int tier) {
  int result = 0;
  bool found = false;
  ForEachLevel(profile, [&](const LevelDescription& level, const LevelStatus* status) {
    // ForEachLevel cannot be stopped early, so found makes the remaining calls do nothing. The
    // first boss level of the tier decides the answer, even when it has no record and so gives 0.
    if (found || !level.isBossLevel || level.difficultyTier != tier) return;
    found = true;
    result = status && status->IsBeaten() ? 1 : 0;
  });
  return result;
}

// Boss levels count here and in CheckPlanetAllCoin, in line with the goals, which are the full
// level counts of the bodies.
int Achievement::CheckPlanet3Star(const Profile& profile, int tier) {
  return CountLevels(profile, HoldsThreeStarsInTier, tier);
}
int Achievement::CheckPlanetAllCoin(const Profile& profile, int tier) {
  return CountLevels(profile, HoldsTenCoinsInTier, tier);
}
int Achievement::CheckCoinTypeCount(const Profile& profile, int coinType) {
  return CountLevels(profile, HoldsCoin, coinType);
}
// Differs from CheckCoinTypeCount only in leaving out boss levels, so a boss level that holds the
// coin does not raise the count towards 95.
int Achievement::CheckCoinTypeCountNoBoss(const Profile& profile, int coinType) {
  return CountLevels(profile, HoldsCoinNoBoss, coinType);
}
