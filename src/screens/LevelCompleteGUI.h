#pragma once
// The level-complete tally in the play scene. Once the play controller has completed the
// level it counts the last-block bonus and the level bonus into the collected blocks, the
// collected blocks into the player's block total, awards the stars one by one and flies
// each silver coin new to the level into its slot, every count with a rising tick. At the
// end it reports the play to the profile (exactly once) and waits for a tap: on to the map,
// or to the ending after the final boss. A tap during the tally runs it at triple speed.
//
// The tally runs on unscaled time, so it never freezes while the game is paused elsewhere.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Object.h"
#include "engine/Texture.h"
#include "persistence/CoinType.h"
#include "screens/StyleCache.h"

class GameManager;

class LevelCompleteGUI : public engine::Component {
 public:
  using TexturePtr = std::shared_ptr<engine::Texture>;
  static constexpr int kFinalStep = 14;

  // Scene configuration.
  std::shared_ptr<engine::GuiSkin> skin;
  engine::Ref<GameManager> gameManager;
  TexturePtr blockIcon, silverCoin, multiCoin, silverCoinDim, star, starDim, boss3BallIcon;
  std::array<TexturePtr, 10> coinTypeIcons;  // by CoinType; an entry may be empty
  engine::AudioClipPtr blockSound, starSound, coinSound;
  // Where the tap goes when the tally is done: the ending after the final boss, else the map.
  std::string mapScene = "Progression", endingScene = "Ending";
  // False for a rack that is not one of the game's levels (a layout file): tallied, not saved.
  bool recordToProfile = true;

  // Run-time state.
  int reportStep = 0;        // 0 to 14
  int reportSubStep = 0;     // 0 coming in, 1 counting, 2 going out
  int peelTone = 0;          // semitone of the next tick
  float reportStepTimer = 2;
  float countCooldown = 0;
  bool savedToProfile = false;
  float speed = 1;           // 3 while fast-forwarding
  int starsRendered = 0;
  int coinsRendered = 0;     // the boss coin counts 5
  int blockTally = 0;        // blocks moved into the total: the blocks earned
  float levelEndCooldown = 3;  // pause before a boss level's tally
  int blockCount = 0;
  std::string blockCountFormatted;
  int silverCoinCount = 0;
  std::string silverCoinCountFormatted;
  std::optional<StyleCache> styleCache;

  // The amount one count moves: the largest power of ten below the count (at most 10^9),
  // or 1 for a count of 1.
  static int PeelCount(int count);
  bool PeelLastBlockBonus();
  bool PeelLevelBonus();
  bool PeelBlockTotal();
  bool ShouldSkipCoin(CoinType kind) const;
  static int GetChordalTone(int n);
  static float GetTextOffsetY(int subStep, float t, int line = 0);
  static float GetTextOffsetX(int subStep, float t, int line);
  void RefreshCurrencyCounts();
  // Speeds the tally up (the tap anywhere during it).
  void FastForward() { speed = 3; }
  // The tally has ended and the result is saved: a tap goes on.
  bool CanContinue() const { return reportStep >= 13 && gameStateCompleted(); }
  // Leaves for the ending or the map.
  void Continue();
  // Reports the play to the profile, once.
  void Report();

  void Start() override;
  void Update() override;
  void OnGUI() override;

 private:
  bool gameStateCompleted() const;
  bool IsBoss() const;
  void NextStep();
  void Count(float dt);
  void DrawStarSlots();
  void DrawCoinLine(float t, int s);
  void DrawCoinRow();
  void DrawCounters(float t, int s);
  void Tick(const engine::AudioClipPtr& clip, int semitones) const;
  engine::GuiContent content_;
};
