#include "levels/GameLevel.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstdint>
#include <unordered_set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "levels/BlockTheme.h"
#include "levels/RackEntryEffect.h"
#include "pieces/BlockManager.h"
#include "pieces/BlockMover.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "play/ObjectUtility.h"

using engine::GameObject;
using engine::Vec3;

namespace {

constexpr const char* kDefaultObjectName = "MercuryBoss";
constexpr const char* kDefaultSeedWord = "quillfen";
constexpr int kDefaultSeedPercent = 12;
constexpr int kSeedBonusItems = 5;

bool Has(const GameLevel::Arguments& args, size_t i) { return args.size() > i; }

int IntArg(const GameLevel::Arguments& args, size_t i, int fallback) {
  return Has(args, i) ? ObjectUtility::ToInt(args[i]) : fallback;
}

float FloatArg(const GameLevel::Arguments& args, size_t i, float fallback) {
  return Has(args, i) ? ObjectUtility::ToFloat(args[i]) : fallback;
}

const std::string& TextArg(const GameLevel::Arguments& args, size_t i, const std::string& fallback) {
  return Has(args, i) ? args[i] : fallback;
}

// A 1-based layout argument made 0-based, without overflowing at INT_MIN.
int64_t ZeroBased(int oneBased) { return static_cast<int64_t>(oneBased) - 1; }

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Reads a pivot name "Block:c,r" (decimal, as CellName writes it) back into its cell.
bool ParseCellName(const std::string& name, int64_t& column, int64_t& row) {
  static constexpr std::string_view prefix = "Block:";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
  const size_t comma = name.find(',', prefix.size());
  if (comma == std::string::npos) return false;
  auto number = [](std::string_view s, int64_t& out) {
    if (s.empty() || s.size() > 11) return false;
    bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    if (s.empty() || (s.size() > 1 && s.front() == '0')) return false;
    int64_t v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return false;
      v = v * 10 + (c - '0');
    }
    out = negative ? -v : v;
    return true;
  };
  const std::string_view all(name);
  return number(all.substr(prefix.size(), comma - prefix.size()), column) && number(all.substr(comma + 1), row);
}

// Cells of a rectangle argument: [row, row + rows) x [column, column + columns), in 64 bits.
struct CellRect {
  int64_t row0, column0, rows, columns;
  bool Contains(int64_t column, int64_t row) const {
    return row >= row0 && row < row0 + rows && column >= column0 && column < column0 + columns;
  }
};

GameObject* PivotOf(BlockManager& body) { return &body.Pivot(); }

// True when `candidate` is `t` or lies below it, so making t a child of candidate would
// make a loop of parents.
bool IsSelfOrDescendant(engine::Transform& candidate, engine::Transform& t) {
  for (engine::Transform* p = &candidate; p; p = p->parent())
    if (p == &t) return true;
  return false;
}

// Truncates a threshold step toward zero; the steps of absurd racks are held where ten of
// them still fit in an int.
// The candidates of "#seed" as a list from which the i-th remaining entry is taken out, in
// logarithmic time (a Fenwick tree over who is still there), so a big rack scatters in
// n log n; the picks are those of erasing from a plain list.
class RemainingList {
 public:
  explicit RemainingList(std::vector<BlockManager*> items) : items_(std::move(items)), tree_(items_.size() + 1, 0) {
    for (size_t i = 1; i <= items_.size(); ++i) {
      tree_[i] += 1;
      if (size_t parent = i + (i & (~i + 1)); parent <= items_.size()) tree_[parent] += tree_[i];
    }
    remaining_ = items_.size();
    while (top_ * 2 <= items_.size()) top_ *= 2;
  }
  size_t size() const { return remaining_; }
  bool empty() const { return remaining_ == 0; }
  // Removes and returns the entry at `index` among those remaining (0-based).
  BlockManager* Take(size_t index) {
    size_t pos = 0;
    size_t left = index + 1;
    for (size_t step = top_; step > 0; step /= 2) {
      if (pos + step <= items_.size() && tree_[pos + step] < left) {
        pos += step;
        left -= tree_[pos];
      }
    }
    const size_t found = pos + 1;  // 1-based
    for (size_t i = found; i <= items_.size(); i += i & (~i + 1)) tree_[i] -= 1;
    --remaining_;
    return items_[found - 1];
  }

 private:
  std::vector<BlockManager*> items_;
  std::vector<size_t> tree_;
  size_t remaining_ = 0;
  size_t top_ = 1;
};

int TruncToInt32(float v) {
  const double t = std::trunc(static_cast<double>(v));
  return static_cast<int>(std::clamp(t, static_cast<double>(INT_MIN / 10), static_cast<double>(INT_MAX / 10)));
}

}  // namespace

// [SECTION] Tokens, lines and names

int GameLevel::TokenIndex(char c) {
  for (int i = 0; i < kTokenCount; ++i)
    if (blockTokens[static_cast<size_t>(i)] == c) return i;
  return -1;
}

std::vector<std::string> GameLevel::SplitLines(const std::string& layout) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t end = layout.find("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(layout.substr(start));
      return lines;
    }
    lines.push_back(layout.substr(start, end - start));
    start = end + 2;
  }
}

std::vector<std::string> GameLevel::SplitArguments(const std::string& line) {
  std::vector<std::string> args;
  size_t start = 0;
  for (;;) {
    const size_t end = line.find(' ', start);
    if (end == std::string::npos) {
      args.push_back(line.substr(start));
      return args;
    }
    args.push_back(line.substr(start, end - start));
    start = end + 1;
  }
}

std::string GameLevel::CellName(int column, int row) {
  return "Block:" + std::to_string(column) + "," + std::to_string(row);
}

int GameLevel::GetPoints(int tokenIndex) {
  static constexpr int points[18] = {10, 10, 10, 30, 30, 30, 50, 50, 50, 70, 70, 70, 90, 110, 130, 150, 170, 190};
  return tokenIndex >= 0 && tokenIndex < 18 ? points[tokenIndex] : 0;
}

int GameLevel::SeedHash(const std::string& word) {
  uint32_t h = 2166136261u;
  for (unsigned char c : word) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// [SECTION] Level start and rules

void GameLevel::Start() {
  if (!gameManager) {
    gameManager = GameManager::Current();
    if (GameManager* gm = gameManager.Get()) playerBarManager = gm->playerBarManager;
  }
  if (!theme) theme = BlockTheme::Current();
  GenerateRack();
}

BlockTheme* GameLevel::ActiveTheme() const {
  if (BlockTheme* t = theme.Get()) return t;
  return BlockTheme::Current();
}

void GameLevel::GenerateRack() {
  if (rackWasGenerated) generateEffect = nullptr;
  else ChooseGenerateEffect();
  createdObjects.clear();
  if (levelLayout) GenerateFromLayout(*levelLayout);
  rackWasGenerated = true;
}

void GameLevel::ChooseGenerateEffect() {
  generateEffect = RackEntryEffect::Adder(engine::Random::Range(0, RackEntryEffect::kCount));
}

BlockManager* GameLevel::GenerateBlock(GameManager* /*controller*/, const engine::Template& blockTemplate,
                                       Vec3 layoutPosition, float rotation, const std::string& name) {
  engine::Scene& scene = gameObject().scene();
  if (cellNamesInUse_) {
    if (!cellNamesInUse_->insert(name).second) return nullptr;
  } else if (scene.Find(name)) {
    return nullptr;
  }
  const Vec3 world{0.5f * layoutPosition.x - 0.25f - static_cast<float>(fieldWidth - 2) * 0.25f,
                   static_cast<float>(fieldHeight) * 0.5f - 0.25f - layoutPosition.y * 0.5f, 0.0f};
  GameObject& pivot = scene.Instantiate(blockTemplate, world, engine::Quat::Euler(0, 0, rotation));
  pivot.name = name;
  BlockManager* body = pivot.GetComponentInChildren<BlockManager>();
  if (!body) return nullptr;
  if (!body->isImpervious) {
    ++remainBlocksCount;
    ++totalBlocksCount;
    possibleScore += body->GetPoints();
  }
  if (body->isBossTarget) {
    ++remainBossHitCount;
    ++totalBossHitCount;
  }
  if (generateEffect && !(isBossLevel && difficultyTier == 12)) generateEffect(body->gameObject());
  return body;
}

bool GameLevel::IsLevelComplete() const {
  return (isBossLevel ? remainBossHitCount : remainBlocksCount) <= 0 && rackWasGenerated;
}

float GameLevel::GetBossHealthPercent() const {
  if (totalBossHitCount == 0) return 0.0f;
  return static_cast<float>(remainBossHitCount) / static_cast<float>(totalBossHitCount);
}

void GameLevel::BossHit() {
  if (remainBossHitCount > INT_MIN) --remainBossHitCount;
  IncreaseDifficulty();
}

void GameLevel::IncreaseDifficulty() {
  if (difficultyLevel <= 6) ++difficultyLevel;
}

void GameLevel::ReduceDifficulty() {
  if (difficultyLevel > 0) --difficultyLevel;
}

void GameLevel::ResetDifficulty() {
  difficultyLevel = 0;
  if (PlayerBarManager* bar = playerBarManager.Get()) bar->numHits = 0;
}

int GameLevel::GetOptimumScore() {
  if (optimumScore != 0) return optimumScore;
  if (hardBronzeScore != 0) optimumScore = hardBronzeScore;
  else optimumScore = levelLayout ? CalculateOptimumScore(*levelLayout) : 0;
  return optimumScore;
}

int GameLevel::BronzeScoreFor(int optimum, int tier) {
  const float t = static_cast<float>(tier) + 1.0f;
  return (TruncToInt32(t * 0.5f * static_cast<float>(optimum) / 10.0f)) * 10;
}

int GameLevel::SilverScoreFor(int optimum, int tier) {
  const float t = static_cast<float>(tier) + 1.0f;
  return (TruncToInt32((t + 1.0f) * static_cast<float>(optimum) / 10.0f)) * 10;
}

int GameLevel::GoldScoreFor(int optimum, int tier) {
  const float t = static_cast<float>(tier) + 1.0f;
  return (TruncToInt32((2.0f * t + 1.0f) * static_cast<float>(optimum) / 10.0f)) * 10;
}

int GameLevel::GetBronzeScore() { return BronzeScoreFor(GetOptimumScore(), difficultyTier); }
int GameLevel::GetSilverScore() { return SilverScoreFor(GetOptimumScore(), difficultyTier); }
int GameLevel::GetGoldScore() { return GoldScoreFor(GetOptimumScore(), difficultyTier); }

int GameLevel::GetNumStars(int score) {
  if (score >= GetGoldScore()) return 3;
  if (score >= GetSilverScore()) return 2;
  if (score >= GetBronzeScore()) return 1;
  return 0;
}

BlockManager* GameLevel::GetRandomBlock() const {
  std::vector<BlockManager*> countable;
  for (BlockManager* b : gameObject().scene().FindObjectsOfType<BlockManager>())
    if (!b->isImpervious && !b->isDestroyed) countable.push_back(b);
  if (countable.empty()) return nullptr;
  return countable[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(countable.size())))];
}

// [SECTION] Layout

int GameLevel::CalculateOptimumScore(const std::string& layout) {
  int64_t sum = 0;
  for (const std::string& line : SplitLines(layout)) {
    if (!line.empty() && line[0] == '#') continue;
    for (char c : line) sum += GetPoints(TokenIndex(c));
  }
  return static_cast<int>(std::min<int64_t>(sum, INT_MAX));
}

bool GameLevel::HasOnlyBareLineFeeds(const std::string& layout) {
  return layout.find('\n') != std::string::npos && layout.find("\r\n") == std::string::npos;
}

std::optional<std::string> GameLevel::CheckOutsideLayout(const std::string& layout) {
  if (layout.size() > kMostLayoutBytes)
    return "the layout is " + std::to_string(layout.size()) + " bytes long; a rack needs far less (at most " +
           std::to_string(kMostLayoutBytes) + " bytes are read)";
  const std::vector<std::string> lines = SplitLines(layout);
  int row = 0;
  int objects = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    if (!line.empty() && line[0] == '#') {
      const std::string word = Lower(line.substr(0, line.find(' ')));
      if ((word == "#object" || word == "#boss") && ++objects > kMostLayoutObjects)
        return "line " + std::to_string(i + 1) + ": more than " + std::to_string(kMostLayoutObjects) +
               " \"#object\" and \"#boss\" lines";
      continue;
    }
    for (size_t c = 0; c < line.size(); ++c) {
      if (TokenIndex(line[c]) < 0) continue;
      if (c >= 28 || row >= 27)
        return "line " + std::to_string(i + 1) + ", column " + std::to_string(c + 1) +
               ": a block outside the 28 x 27 grid of the field" +
               (HasOnlyBareLineFeeds(layout) ? " (the file has no CRLF line ends, so it is all one line)" : "");
    }
    ++row;
  }
  return std::nullopt;
}

void GameLevel::GenerateFromLayout(const std::string& layout) {
  fieldWidth = 28;
  fieldHeight = 27;
  if (HasOnlyBareLineFeeds(layout))
    engine::Log::Warning("Level \"" + gameObject().name +
                         "\": the layout has no CRLF line ends, so it is read as one single line");
  std::vector<std::string> rackLines, commandLines;
  for (std::string& line : SplitLines(layout)) {
    if (!line.empty() && line[0] == '#') commandLines.push_back(std::move(line));
    else rackLines.push_back(std::move(line));
  }

  for (const std::string& line : commandLines) {
    const Arguments args = SplitArguments(line);
    const std::string word = Lower(args[0]);
    if (word == "#object") ProcessObjectCommand(args);
    else if (word == "#bosshits") ProcessBossHitsCommand(args);
  }

  GameManager* gm = gameManager.Get();
  if (!gm) gm = GameManager::Current();
  if (gm) gm->SetFieldSize(fieldWidth, fieldHeight);

  BlockTheme* blockTheme = ActiveTheme();
  const size_t templateCount = blockTheme ? blockTheme->blockPrefabs.size() : 0;
  if (templateCount == 0)
    engine::Log::Warning("Level \"" + gameObject().name + "\": no block theme, the rack stays empty");
  // The names a lookup by name would find now (active objects only); blocks add theirs as
  // they are made. Only "Block:" names can clash with a cell name.
  std::unordered_set<std::string> namesInUse;
  for (const auto& o : gameObject().scene().objects())
    if (!o->IsDestroyPending() && o->activeInHierarchy() && o->name.rfind("Block:", 0) == 0) namesInUse.insert(o->name);
  cellNamesInUse_ = &namesInUse;
  for (size_t r = 0; r < rackLines.size() && templateCount > 0; ++r) {
    const std::string& line = rackLines[r];
    const std::string* below = r + 1 < rackLines.size() ? &rackLines[r + 1] : nullptr;
    for (size_t c = 0; c < line.size(); ++c) {
      const int token = TokenIndex(line[c]);
      if (token < 0) continue;
      size_t index = static_cast<size_t>(token) + BlockTheme::kSingleOffset;
      Vec3 position{static_cast<float>(c), static_cast<float>(r), 0};
      if (c + 1 < line.size() && line[c + 1] == '-') {
        index = static_cast<size_t>(token) + BlockTheme::kWideOffset;
        position.x += 0.5f;
      } else if (below && below->size() > c && (*below)[c] == '|') {
        index = static_cast<size_t>(token) + BlockTheme::kTallOffset;
        position.y += 0.5f;
      }
      GenerateBlock(gm, blockTheme->blockPrefabs[index % templateCount], position, 0.0f,
                    CellName(static_cast<int>(c), static_cast<int>(r)));
    }
  }

  cellNamesInUse_ = nullptr;

  allBlocks.clear();
  for (BlockManager* b : gameObject().scene().FindObjectsOfType<BlockManager>()) allBlocks.emplace_back(b);
  // The block commands look cells up in this index instead of walking the list each time.
  allBlocksByCell_.clear();
  for (const auto& ref : allBlocks)
    if (BlockManager* b = ref.Get()) allBlocksByCell_.emplace(PivotOf(*b)->name, b);
  allBlocksIndexed_ = true;

  for (const std::string& line : commandLines) {
    const Arguments args = SplitArguments(line);
    const std::string word = Lower(args[0]);
    if (word == "#boss") ProcessBossCommand(args);
    else if (word == "#anchor") ProcessAnchorCommand(args);
    else if (word == "#seed") ProcessSeedCommand(args, allBlocks);
    else if (word == "#anchorblocks") ProcessAnchorBlocksCommand(args);
    else if (word == "#powerup") ProcessPowerupCommand(args, allBlocks);
    else if (word == "#move") ProcessMoveCommand(args, allBlocks);
    else if (word == "#massmove") ProcessMassMoveCommand(args, allBlocks);
  }
  allBlocksIndexed_ = false;
  allBlocksByCell_.clear();
}

namespace {

// Every first block body per cell name inside the rectangle, in list order. Walking the
// list instead of the rectangle keeps a huge rectangle argument cheap.
std::vector<BlockManager*> BlocksIn(const GameLevel::Blocks& blocks, const CellRect& rect) {
  std::vector<BlockManager*> out;
  std::unordered_set<std::string> seen;
  for (const auto& ref : blocks) {
    BlockManager* b = ref.Get();
    if (!b) continue;
    const std::string& name = PivotOf(*b)->name;
    int64_t column = 0, row = 0;
    if (!ParseCellName(name, column, row) || !rect.Contains(column, row)) continue;
    if (seen.insert(name).second) out.push_back(b);
  }
  return out;
}

CellRect RectArgs(const GameLevel::Arguments& args) {
  return {ZeroBased(IntArg(args, 1, 1)), ZeroBased(IntArg(args, 2, 1)), IntArg(args, 3, 0), IntArg(args, 4, 0)};
}

}  // namespace

BlockManager* GameLevel::FindBlockAt(const Blocks& blocks, int64_t column, int64_t row) const {
  if (column < INT_MIN || column > INT_MAX || row < INT_MIN || row > INT_MAX) return nullptr;
  const std::string name = CellName(static_cast<int>(column), static_cast<int>(row));
  if (allBlocksIndexed_ && &blocks == &allBlocks) {
    auto it = allBlocksByCell_.find(name);
    return it == allBlocksByCell_.end() ? nullptr : it->second;
  }
  for (const auto& ref : blocks)
    if (BlockManager* b = ref.Get(); b && PivotOf(*b)->name == name) return b;
  return nullptr;
}

void GameLevel::ProcessObjectCommand(const Arguments& args) {
  const std::string name = TextArg(args, 1, kDefaultObjectName);
  const Vec3 position{FloatArg(args, 2, 0), FloatArg(args, 3, 0), 0};
  const std::string newName = TextArg(args, 4, name);
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  if (!gm) return;
  if (GameObject* made = gm->CreateObject(name, position)) {
    made->name = newName;
    createdObjects.emplace_back(made);
  }
}

void GameLevel::ProcessBossHitsCommand(const Arguments& args) {
  // Held at the ends of int, as the star thresholds are: "#bosshits 2147483647" twice is
  // a boss that cannot be beaten, not a wrapped count.
  const int64_t n = IntArg(args, 1, 1);
  auto add = [n](int& count) { count = static_cast<int>(std::clamp<int64_t>(count + n, INT_MIN, INT_MAX)); };
  add(remainBossHitCount);
  add(totalBossHitCount);
}

void GameLevel::ProcessBossCommand(const Arguments& args) {
  const std::string name = TextArg(args, 1, kDefaultObjectName);
  const Vec3 position{FloatArg(args, 2, 0), FloatArg(args, 3, 0), 0};
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  if (gm) gm->CreateObject(name, position);
}

void GameLevel::ProcessAnchorCommand(const Arguments& args) {
  if (!Has(args, 2)) return;
  engine::Scene& scene = gameObject().scene();
  GameObject* child = scene.Find(args[1]);
  GameObject* parent = scene.Find(args[2]);
  if (!child || !parent) return;
  // An anchor that would hang an object below itself is ignored.
  if (IsSelfOrDescendant(parent->transform(), child->transform())) return;
  child->transform().SetParent(&parent->transform(), true);
}

void GameLevel::ProcessAnchorBlocksCommand(const Arguments& args) {
  if (!Has(args, 5)) return;
  engine::Scene& scene = gameObject().scene();
  GameObject* anchor = scene.Find(args[5]);
  if (!anchor) return;
  const CellRect rect = RectArgs(args);
  // The first active object of each cell name in the rectangle, as a lookup by name finds it.
  std::vector<GameObject*> pivots;
  std::unordered_set<std::string> seen;
  for (const auto& o : scene.objects()) {
    if (o->IsDestroyPending() || !o->activeInHierarchy()) continue;
    int64_t column = 0, row = 0;
    if (!ParseCellName(o->name, column, row) || !rect.Contains(column, row)) continue;
    if (seen.insert(o->name).second) pivots.push_back(o.get());
  }
  for (GameObject* pivot : pivots)
    if (!IsSelfOrDescendant(anchor->transform(), pivot->transform()))
      pivot->transform().SetParent(&anchor->transform(), true);
}

void GameLevel::ProcessPowerupCommand(const Arguments& args, const Blocks& blocks) {
  const int64_t row = ZeroBased(IntArg(args, 1, 1));
  const int64_t column = ZeroBased(IntArg(args, 2, 1));
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  if (!gm) return;
  const std::string kindText = TextArg(args, 3, "random");
  int kind = 0;
  if (kindText == "slow") kind = 0;
  else if (kindText == "extend") kind = 1;
  else if (kindText == "multi") kind = 2;
  else if (kindText == "catch") kind = 3;
  else if (kindText == "laser") kind = 4;
  else if (kindText == "mega") kind = 5;
  else if (kindText == "random") kind = engine::Random::Range(0, static_cast<int>(gm->powerupPrefabs.size()));
  BlockManager* block = FindBlockAt(blocks, column, row);
  if (!block) return;
  if (static_cast<size_t>(kind) >= gm->powerupPrefabs.size()) {
    engine::Log::Warning("Layout power-up of kind " + std::to_string(kind) + ": the scene has no such capsule");
    return;
  }
  block->AddPowerup(gm->powerupPrefabs[static_cast<size_t>(kind)]);
  ++totalPowerupCount;
}

void GameLevel::ProcessSeedCommand(const Arguments& args, const Blocks& blocks) {
  const std::string word = TextArg(args, 1, kDefaultSeedWord);
  const int percent = IntArg(args, 2, kDefaultSeedPercent);
  GameManager* gm = gameManager ? gameManager.Get() : GameManager::Current();
  if (!gm) return;

  std::vector<BlockManager*> candidates;
  int64_t n = 0;
  for (const auto& ref : blocks) {
    BlockManager* b = ref.Get();
    if (!b) continue;
    ++n;
    if (!b->isImpervious) candidates.push_back(b);
  }
  const int64_t count = std::clamp<int64_t>(static_cast<int64_t>(percent) * n / 100, INT64_MIN, n);
  const size_t capsules = gm->powerupPrefabs.size();
  const bool hasBonus = bonusItemType >= 0 && static_cast<size_t>(bonusItemType) < gm->bonusPrefabs.size();
  if (count + kSeedBonusItems > static_cast<int64_t>(candidates.size()))
    engine::Log::Warning("Level \"" + gameObject().name + "\": \"#seed\" wants " + std::to_string(std::max<int64_t>(count, 0)) +
                         " capsules and " + std::to_string(kSeedBonusItems) + " bonus items but the rack has only " +
                         std::to_string(candidates.size()) + " blocks for them");

  const engine::Random::State saved = engine::Random::state();
  engine::Random::InitState(SeedHash(word));
  RemainingList remaining(std::move(candidates));
  // Draws stop when the candidates run out: a rack that small is outside the format, and
  // what it can hold still gets the same scatter as before.
  for (int64_t i = 0; i < count && !remaining.empty(); ++i) {
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())));
    const int kind = engine::Random::Range(0, static_cast<int>(capsules));
    BlockManager* block = remaining.Take(pick);
    if (capsules == 0) continue;
    block->AddPowerup(gm->powerupPrefabs[static_cast<size_t>(kind)]);
    ++totalPowerupCount;
  }
  for (int i = 0; i < kSeedBonusItems && !remaining.empty(); ++i) {
    const size_t pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(remaining.size())));
    BlockManager* block = remaining.Take(pick);
    if (hasBonus) block->AddPowerup(gm->bonusPrefabs[static_cast<size_t>(bonusItemType)]);
  }
  engine::Random::SetState(saved);
}

namespace {

void AddMover(BlockManager& block, const GameLevel::Arguments& args, size_t first) {
  BlockMover& mover = block.gameObject().AddComponent<BlockMover>();
  mover.xDistance = FloatArg(args, first, 0) * 0.5f;
  mover.yDistance = FloatArg(args, first + 1, 0) * 0.5f;
  mover.xFrequency = FloatArg(args, first + 2, 0);
  mover.yFrequency = FloatArg(args, first + 3, 0);
  mover.xPhaseOffset = FloatArg(args, first + 4, 0);
  mover.yPhaseOffset = FloatArg(args, first + 5, 0);
  // A swaying block is no longer part of the still rack: its volume is checked as a moving
  // one and it is drawn with the moving things, so neither cache is rebuilt every step.
  std::vector<engine::Collider*> colliders;
  block.gameObject().GetComponentsInChildren(colliders, true);
  for (engine::Collider* c : colliders) c->movable = true;
  std::vector<engine::MeshRenderer*> renderers;
  block.gameObject().GetComponentsInChildren(renderers, true);
  for (engine::MeshRenderer* r : renderers) r->still = false;
}

}  // namespace

void GameLevel::ProcessMoveCommand(const Arguments& args, const Blocks& blocks) {
  const int64_t row = ZeroBased(IntArg(args, 1, 1));
  const int64_t column = ZeroBased(IntArg(args, 2, 1));
  if (BlockManager* block = FindBlockAt(blocks, column, row)) AddMover(*block, args, 3);
}

void GameLevel::ProcessMassMoveCommand(const Arguments& args, const Blocks& blocks) {
  for (BlockManager* block : BlocksIn(blocks, RectArgs(args))) AddMover(*block, args, 5);
}
