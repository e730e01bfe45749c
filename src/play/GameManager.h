#pragma once
// The play controller: runs one play of one level in the "Playfield" scene. When the scene
// is created it picks the level the player chose, makes the live level object (which then
// builds its rack), computes the star thresholds, fills its pools and reads the worn
// artifacts. It owns the play's state machine and the per-frame loop (intro countdown,
// bomb bonus, hidden coins, falling stars, aliens, input, automatic launch, completion),
// and offers the operations that launch, activate and lose balls, score, reward and
// complete the level.
//
// It is also the play scene's shared record: the ball, paddle, blocks, pickups, HUD and
// level-complete screen read its public fields directly.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioClip.h"
#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "persistence/CoinType.h"
#include "play/GameState.h"
#include "play/InputState.h"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine
class BallManager;
class BlockManager;
class Forcefield;
class GameLevel;
class HiddenTell;
class MessageGUI;
class PlayerBarManager;

class GameManager final : public engine::Component {
 public:
  // Praise texts of one level of praise.
  struct EncourageMessages {
    std::vector<std::string> messages;
  };

  static constexpr float magnetSpeed = 1.0f;
  // Where pooled and held objects wait, inactive.
  static constexpr engine::Vec3 kParking{10000, 10000, 10000};
  static constexpr int kBallPoolSize = 20;
  static constexpr int kCoinPoolSize = 3;
  static constexpr int kHiddenTellPoolSize = 2;
  static constexpr const char* kDefaultLevelName = "InfiniteRainbowLevel";

  // The controller of the running play scene, or null when there is none.
  static GameManager* Current();

  InputState inputState;
  int usedBallCount = 0;
  int inPlayCount = 0;
  int score = 0;
  int lastBlockBonus = 0;
  int levelBonus = 0;
  float levelTime = 0;   // scaled seconds in InPlay
  float introTime = 5;   // seconds of intro left
  std::vector<bool> silverCoinEarned = std::vector<bool>(10, false);  // by CoinType
  bool goldAlienSpawned = false;
  bool lastBlockByPlayer = false;
  int baseDifficultyLevel = 0;
  int laserDestroyCount = 0;
  int bombDestroyCount = 0;
  float bombDestroyTime = 0;
  int bonusItemCount = 0;
  int bonusItemTotalCount = 0;
  int hitDamage = 1;
  bool isMagnetic = false;
  GameState gameState = GameState::Intro;
  engine::Ref<PlayerBarManager> playerBarManager;
  engine::Ref<Forcefield> forceField;
  engine::Ref<engine::GameObject> bossAlert;  // idle in ordinary levels
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::MeshRenderer> background;
  engine::Ref<engine::GameObject> optionsGUI;  // the pause overlay, inactive while playing
  float coinTimer = 0;
  int numCoinsSpawned = 0;
  engine::Ref<BlockManager> coinBlock;
  engine::Ref<HiddenTell> hiddenTell;
  engine::AudioClipPtr ballLostSound, epicHitSound;
  std::vector<engine::AudioClipPtr> powerupSounds;
  std::vector<engine::Template> levels;  // each carries a GameLevel, named by the level name
  // A controller that only hosts a rack built from outside (the level pictures, the content
  // check) plays no level of its own and has nothing to warn about.
  bool hostsRackOnly = false;
  engine::Template ballPrefab;
  std::vector<engine::Template> ballPrefabs;  // by difficulty level
  std::vector<engine::Template> powerupPrefabs, bonusPrefabs;
  engine::Template coinPrefab, hiddenTellPrefab, alienPrefab, goldAlienPrefab, fallingStarPrefab, messagePrefab;
  std::vector<engine::Template> bosses;
  std::vector<engine::Template> messageParticleEffects;
  std::vector<EncourageMessages> encourageMessages;  // levels 0..4
  engine::Ref<GameLevel> currentLevel;
  engine::Ref<MessageGUI> lastMessage;
  int collectedBlockCount = 0;
  int collectedBlockMultiplier = 1;
  int blockBonus = 0;
  bool hasImperfectLevel = false;
  int fieldWidth = 28, fieldHeight = 27;  // layout cells
  float fieldMaximumX = 7, fieldMaximumY = 13.5f;  // world units
  int activeAlienCount = 0;
  int artifactMultiplierBonus = 0;
  int artifactSlowFactor = 0;
  int artifactDivideCount = 0;
  bool suppressAliens = false;
  int numFallingStarsSpawned = 0;
  int bronzeScore = 0, silverScore = 0, goldScore = 0;
  std::vector<engine::Ref<BallManager>> ballsInPlay;  // in launch order
  bool wasPaused = false;
  float nextAlienLaunch = 75;
  bool isHeavyGravity = false;
  engine::Ref<engine::GameObject> gravityField;
  std::deque<engine::Ref<engine::GameObject>> coins;
  std::deque<engine::Ref<HiddenTell>> hiddenTells;
  std::deque<engine::Ref<BallManager>> ballPool;
  float autoLaunchTimer = 0;  // seconds to an automatic launch; 0 = off

  GameManager();
  ~GameManager() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

  // [play controller]
  void PauseGame();
  void ResumeGame();
  void CancelGame();
  bool ShouldShowEnding() const;
  void SetFieldSize(int width, int height);
  engine::GameObject* CreateObject(const std::string& name, engine::Vec3 position);
  void LaunchBall(engine::Vec3 position, float angle, bool initial);
  BallManager* ActivateBall(engine::Vec3 position);
  bool BallLost(BallManager& ball);
  void InstaDeath();
  void SetStatusMessage(const std::string& text);
  void SetStatusMessage(const std::string& text, int effect);
  void TriggerBossIntro();
  // The level name of this play (the live level object keeps its template's name).
  std::string LevelName() const;

  // [scoring and rewards]
  // min(10^(n/15 + 1) - 1, 5000), in 32-bit float.
  static float EscalatingBonus(int n);
  static float GetLaserBonus(int n) { return EscalatingBonus(n); }
  static float GetBlockComboBonus(int n) { return EscalatingBonus(n - 2); }
  int AwardPoints(int points);
  int GetCurrentMultiplier() const;
  void EncouragePlayer(int level);
  int GetNumStars();
  int GetNumSilverCoins() const;
  bool HasSilverCoin(CoinType kind) const;
  bool HadSilverCoin(CoinType kind) const;
  void FoundBlockCoin();
  void FoundAlienCoin();
  void BlockCollected(int count);
  void BlockBombed();
  void LaserDestroyed();
  void ScoreLaserBonus();
  void ScoreBlockCombo(int blocks);
  void PayBombBonus();
  void IncreaseBlockMultiplier();
  engine::GameObject* ActivateCoin(engine::Vec3 position);
  HiddenTell* ActivateTell(BlockManager& block, engine::Vec3 position);
  void SpawnCoin();
  void SpawnFallingStar();
  void BossHit();
  void CompleteLevel();
  int GetLevelBonus() const;
  // "#,##0": digits in groups of three.
  static std::string FormatPoints(int value);

  // [power-ups and artifacts]
  // The power-up of `kind` 0..7 (a caught capsule or a spent worn power-up): its effect,
  // message, colour burst, paddle flash and sound. Another kind only plays its sound.
  void ApplyPowerup(int kind);
  // Two more balls fan out 5 degrees either side of a random ball in play.
  void ApplyMultiball();
  // A random ball in play turns mega.
  void ApplyMega();
  // The forcefield gains a charge (at most three).
  void ApplyForcefield();
  void ApplyDivide(BallManager& ball);
  // The next bonus item of the level: 100, 200, 400, ... points times the multiplier.
  void ApplyBonusItem();
  void IncreaseBaseDifficulty();
  float GetTimeScale() const;
  // The fastest ball speed scale this play can reach from here (dynamic difficulty at its top).
  float TopTimeScale() const;

 private:
  void FillPools();
  void RemoveHiddenTell();
  void MarkCoin(CoinType kind);
  static engine::Ref<GameManager> current_;
};
