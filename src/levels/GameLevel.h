#pragma once
// One level. As a template (one per level in GameManager::levels, named by the level
// name) it carries what the level designer set: title, map place, cost, tier, boss flag,
// bonus item type, pictures, layout text and messages. As the live level object of a play
// it builds the rack from its layout when it starts, counts the blocks and boss hits still
// standing, holds the dynamic difficulty that speeds the balls up, and answers the level
// rules: optimum score, star thresholds, boss health, unlock cost, a random block.
//
// The layout text: split at "\r\n" (a bare "\n" is not a line end). Lines starting with
// "#" are commands, every other line (empty ones too) is a rack line, one character per
// 0.5-unit cell. See GenerateFromLayout and the Process*Command operations.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <unordered_set>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

class BlockManager;
class BlockTheme;
class GameManager;
class PlayerBarManager;

// Adds a rack entry effect component to a block body; none when the level has no effect.
using GenerateEffectAdder = void (*)(engine::GameObject& body);
// Makes the pivot of a rack block from its template, placed and turned; the pivot's name
// is set afterwards. None: a copy of the template in the level's scene. A tool that builds
// racks by the thousand (the layout fuzzer) hands out reused blocks instead.
using BlockMaker = std::function<engine::GameObject&(const engine::Template&, engine::Vec3 world, engine::Quat rotation)>;

class GameLevel final : public engine::Component {
 public:
  // [editor]
  std::string displayName;
  int unlockCostTier = 0;
  bool isBossLevel = false;
  int difficultyTier = 0;  // 0 (Mercury) .. 12 (Kuiper)
  engine::Vec2 mapPosition;
  int bonusItemType = 0;  // index into GameManager::bonusPrefabs
  std::shared_ptr<engine::Texture> thumbnail;
  std::shared_ptr<engine::Material> backgroundMaterial;
  std::optional<std::string> levelLayout;  // the layout text, none when the level has none
  // [computed]
  int optimumScore = 0;  // cached; 0 = not yet computed
  // [play]
  int difficultyLevel = 0;  // 0..7
  int remainBlocksCount = 0;
  int totalBlocksCount = 0;
  int remainBossHitCount = 0;
  int totalBossHitCount = 0;
  int totalPowerupCount = 0;
  int possibleScore = 0;
  // [editor]
  std::vector<std::string> messages;
  std::vector<std::string> introMessages;
  // [parse]
  int fieldWidth = 28;
  int fieldHeight = 27;
  // [start]
  engine::Ref<GameManager> gameManager;
  engine::Ref<PlayerBarManager> playerBarManager;
  engine::Ref<BlockTheme> theme;  // none: the scene's BlockTheme::Current()
  bool rackWasGenerated = false;
  std::vector<engine::Ref<BlockManager>> allBlocks;
  std::vector<engine::Ref<engine::GameObject>> createdObjects;
  int hardBronzeScore = 0;  // when not 0, the optimum score
  GenerateEffectAdder generateEffect = nullptr;
  BlockMaker makeBlock;

  static constexpr int kTokenCount = 24;
  static constexpr std::array<char, kTokenCount> blockTokens = {
      'V', 'I', 'B', 'A', 'G', 'Y', 'O', 'R', 'P', 'K', 'E', 'W',
      '1', '2', '3', '4', '5', '6', 'D', '0', '*', '@', 'C', 'S'};
  // Token index of a character, or -1 for an empty cell.
  static int TokenIndex(char c);
  // Splits a layout at every "\r\n", keeping empty pieces.
  static std::vector<std::string> SplitLines(const std::string& layout);
  // Splits a command line at every single space, keeping empty pieces.
  static std::vector<std::string> SplitArguments(std::string_view line);
  // The cell name of a block pivot: "Block:" + column + "," + row.
  static std::string CellName(int column, int row);

  void Start() override;

  void GenerateRack();
  // Copies the template at the layout position (cells, .5 for wide and tall blocks) and
  // names it; none when an object of that name exists. The controller argument is unused.
  BlockManager* GenerateBlock(GameManager* controller, const engine::Template& blockTemplate,
                              engine::Vec3 layoutPosition, float rotation, const std::string& name);
  void ChooseGenerateEffect();

  bool IsLevelComplete() const;
  bool IsBossAlive() const { return remainBossHitCount > 0; }
  float GetBossHealthPercent() const;
  void BossHit();
  void IncreaseDifficulty();
  void ReduceDifficulty();
  void ResetDifficulty();

  int GetOptimumScore();
  int GetBronzeScore();
  int GetSilverScore();
  int GetGoldScore();
  int GetNumStars(int score);
  // A countable block still in the scene, chosen uniformly; none when there is none.
  BlockManager* GetRandomBlock() const;
  int GetUnlockCost() const { return unlockCostTier <= 0 ? 50 : unlockCostTier * 100; }

  // Star thresholds from an optimum score and a tier (the controller computes the same).
  static int BronzeScoreFor(int optimum, int tier);
  static int SilverScoreFor(int optimum, int tier);
  static int GoldScoreFor(int optimum, int tier);

  // [layout]
  // What a layout from outside the game (a player's file) may ask for: more than any rack
  // needs is refused before anything is built.
  static constexpr size_t kMostLayoutBytes = 64 * 1024;
  static constexpr int kMostLayoutObjects = 100;  // "#object" and "#boss" lines
  // Why a layout from outside cannot be played ("line 3, column 31: a block outside the
  // 28 x 27 grid"), or none when it can.
  static std::optional<std::string> CheckOutsideLayout(const std::string& layout);
  // True when the text has line feeds but no "\r\n": the whole text is one line.
  static bool HasOnlyBareLineFeeds(const std::string& layout);
  void GenerateFromLayout(const std::string& layout);
  static int CalculateOptimumScore(const std::string& layout);
  static int GetPoints(int tokenIndex);

  using Arguments = std::vector<std::string>;
  using Blocks = std::vector<engine::Ref<BlockManager>>;
  void ProcessObjectCommand(const Arguments& args);
  void ProcessBossHitsCommand(const Arguments& args);
  void ProcessBossCommand(const Arguments& args);
  void ProcessAnchorCommand(const Arguments& args);
  void ProcessAnchorBlocksCommand(const Arguments& args);
  void ProcessPowerupCommand(const Arguments& args, const Blocks& blocks);
  void ProcessSeedCommand(const Arguments& args, const Blocks& blocks);
  void ProcessMoveCommand(const Arguments& args, const Blocks& blocks);
  void ProcessMassMoveCommand(const Arguments& args, const Blocks& blocks);

  // The deterministic hash "#seed" turns its word into (FNV-1a over the bytes).
  static int SeedHash(const std::string& word);

 private:
  BlockTheme* ActiveTheme() const;
  // The first block body of `blocks` whose pivot has the cell name of (column, row).
  BlockManager* FindBlockAt(const Blocks& blocks, int64_t column, int64_t row) const;
  void IndexBlocksByCell();  // allBlocksByCell_ from allBlocks as they stand now

  // While a rack is built: the "Block:" names in use before it, so each new block is
  // checked in constant time instead of by a search of the scene.
  std::unordered_set<std::string>* cellNamesInUse_ = nullptr;
  // While the commands of a layout run: the first body of allBlocks per cell (column, row)
  // named by its pivot, sorted by cell.
  std::vector<std::pair<std::pair<int64_t, int64_t>, BlockManager*>> allBlocksByCell_;
  bool allBlocksIndexed_ = false;
};
