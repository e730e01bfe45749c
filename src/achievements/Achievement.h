#pragma once
// The 94 achievements: long-term feats measured from the player's profile (records reached
// in play, currencies and blocks collected, upgrades owned, bosses beaten, coins and stars
// per body of the solar system and over the whole game). Each entry measures its own
// progress with a check function; the profile re-checks and posts each one once
// (AchievementStatus). Built once, at first use; entry 0 stays empty.
#include <functional>
#include <string>

class Profile;

class Achievement {
 public:
  static constexpr int Count = 95;  // one more than the number of achievements

  // The quantity an entry measures, given its keyIndex (a body tier or a CoinType).
  using CheckFunction = std::function<int(const Profile& profile, int keyIndex)>;

  const int id;
  const std::string key;  // two characters; the legacy profile's preference key too
  const std::string name;
  const std::string description;
  const std::string iconName;
  const int goalQuantity;  // reached when the check gives at least this
  const int keyIndex;

  Achievement(int id_, std::string key_, std::string name_, std::string description_, std::string iconName_,
              int goalQuantity_, int keyIndex_, CheckFunction checkFunction);
  Achievement(const Achievement&) = delete;
  Achievement& operator=(const Achievement&) = delete;

  // The entry's quantity now, measured on that profile.
  int Check(const Profile& profile) const { return checkFunction_(profile, keyIndex); }

  // The entry of an id; null for 0 (and for ids outside 1 to 94).
  static const Achievement* GetAchievement(int id);
  static int GetCount() { return Count; }

  // Check rules. Rules that walk the levels use the level catalogue (Progression::Current)
  // and give 0 when no catalogue is present; a level without a record has earned nothing.
  static int CheckBarWidth(const Profile& profile, int keyIndex);
  static int CheckMultiball(const Profile& profile, int keyIndex);
  static int CheckLaserFrenzy(const Profile& profile, int keyIndex);
  static int CheckBlockCombo(const Profile& profile, int keyIndex);
  static int CheckTenCoinLevels(const Profile& profile, int keyIndex);
  static int CheckLifetimeCoinCount(const Profile& profile, int keyIndex);
  static int CheckLifetimeBlockCount(const Profile& profile, int keyIndex);
  static int CheckBestBlockCount(const Profile& profile, int keyIndex);
  static int CheckBestScore(const Profile& profile, int keyIndex);
  static int CheckEquipSlots(const Profile& profile, int keyIndex);
  static int CheckBallLevel(const Profile& profile, int keyIndex);
  static int CheckPlanetBossClear(const Profile& profile, int tier);
  static int CheckPlanet3Star(const Profile& profile, int tier);
  static int CheckPlanetAllCoin(const Profile& profile, int tier);
  static int CheckCoinTypeCount(const Profile& profile, int coinType);
  static int CheckCoinTypeCountNoBoss(const Profile& profile, int coinType);

  // Ids by entry.
  static constexpr int MaximumWidthId = 1;
  static constexpr int ExtremeMultiball1Id = 2;
  static constexpr int ExtremeMultiball2Id = 3;
  static constexpr int ExtremeMultiball3Id = 4;
  static constexpr int LaserDestruction1Id = 5;
  static constexpr int LaserDestruction2Id = 6;
  static constexpr int LaserDestruction3Id = 7;
  static constexpr int LaserDestruction4Id = 8;
  static constexpr int LaserDestruction5Id = 9;
  static constexpr int BlockCombo1Id = 10;
  static constexpr int BlockCombo2Id = 11;
  static constexpr int BlockCombo3Id = 12;
  static constexpr int BlockCombo4Id = 13;
  static constexpr int BlockCombo5Id = 14;
  static constexpr int AllTenCoins1Id = 15;
  static constexpr int AllTenCoins2Id = 16;
  static constexpr int AllTenCoins3Id = 17;
  static constexpr int AllTenCoins4Id = 18;
  static constexpr int AllTenCoins5Id = 19;
  static constexpr int CoinsEarned1Id = 20;
  static constexpr int CoinsEarned2Id = 21;
  static constexpr int CoinsEarned3Id = 22;
  static constexpr int CoinsEarned4Id = 23;
  static constexpr int CoinsEarned5Id = 24;
  static constexpr int BlocksEarned1Id = 25;
  static constexpr int BlocksEarned2Id = 26;
  static constexpr int BlocksEarned3Id = 27;
  static constexpr int BlocksEarned4Id = 28;
  static constexpr int BlocksEarned5Id = 29;
  static constexpr int BlocksInLevel1Id = 30;
  static constexpr int BlocksInLevel2Id = 31;
  static constexpr int BlocksInLevel3Id = 32;
  static constexpr int BlocksInLevel4Id = 33;
  static constexpr int BlocksInLevel5Id = 34;
  static constexpr int ScoreInLevel1Id = 35;
  static constexpr int ScoreInLevel2Id = 36;
  static constexpr int ScoreInLevel3Id = 37;
  static constexpr int ScoreInLevel4Id = 38;
  static constexpr int ScoreInLevel5Id = 39;
  static constexpr int ExtraSlot1Id = 40;
  static constexpr int ExtraSlot2Id = 41;
  static constexpr int ExtraSlot3Id = 42;
  static constexpr int BallLevel1Id = 43;
  static constexpr int BallLevel2Id = 44;
  static constexpr int BallLevel3Id = 45;
  static constexpr int MercuryBossClearId = 46;
  static constexpr int VenusBossClearId = 47;
  static constexpr int EarthBossClearId = 48;
  static constexpr int MarsBossClearId = 49;
  static constexpr int BeltBossClearId = 50;
  static constexpr int JupiterBossClearId = 51;
  static constexpr int Comet1BossClearId = 52;
  static constexpr int SaturnBossClearId = 53;
  static constexpr int Comet2BossClearId = 54;
  static constexpr int UranusBossClearId = 55;
  static constexpr int Comet3BossClearId = 56;
  static constexpr int NeptuneBossClearId = 57;
  static constexpr int KuiperBossClearId = 58;
  static constexpr int MercuryAll3StarId = 59;
  static constexpr int VenusAll3StarId = 60;
  static constexpr int EarthAll3StarId = 61;
  static constexpr int MarsAll3StarId = 62;
  static constexpr int BeltAll3StarId = 63;
  static constexpr int JupiterAll3StarId = 64;
  static constexpr int Comet1All3StarId = 65;
  static constexpr int SaturnAll3StarId = 66;
  static constexpr int Comet2All3StarId = 67;
  static constexpr int UranusAll3StarId = 68;
  static constexpr int Comet3All3StarId = 69;
  static constexpr int NeptuneAll3StarId = 70;
  static constexpr int KuiperAll3StarId = 71;
  static constexpr int MercuryAllCoinId = 72;
  static constexpr int VenusAllCoinId = 73;
  static constexpr int EarthAllCoinId = 74;
  static constexpr int MarsAllCoinId = 75;
  static constexpr int BeltAllCoinId = 76;
  static constexpr int JupiterAllCoinId = 77;
  static constexpr int Comet1AllCoinId = 78;
  static constexpr int SaturnAllCoinId = 79;
  static constexpr int Comet2AllCoinId = 80;
  static constexpr int UranusAllCoinId = 81;
  static constexpr int Comet3AllCoinId = 82;
  static constexpr int NeptuneAllCoinId = 83;
  static constexpr int KuiperAllCoinId = 84;
  static constexpr int LevelsClearedId = 85;
  static constexpr int OneStarId = 86;
  static constexpr int TwoStarId = 87;
  static constexpr int ThreeStarId = 88;
  static constexpr int HiddenCoin1Id = 89;
  static constexpr int HiddenCoin2Id = 90;
  static constexpr int NoDeathId = 91;
  static constexpr int AllBlockCollectedId = 92;
  static constexpr int AllBonusItemCollectedId = 93;
  static constexpr int GoldenAlienId = 94;

 private:
  CheckFunction checkFunction_;
};
