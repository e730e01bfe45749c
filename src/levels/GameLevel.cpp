#include "levels/GameLevel.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <tuple>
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

// The commands a layout line can start with (its first word in lower case), told apart once.
enum class Command { kObject, kBossHits, kBoss, kAnchor, kSeed, kAnchorBlocks, kPowerup, kMove, kMassMove, kOther };

Command CommandOf(const std::string& word) {
  if (word == "#object") return Command::kObject;
  if (word == "#bosshits") return Command::kBossHits;
  if (word == "#boss") return Command::kBoss;
  if (word == "#anchor") return Command::kAnchor;
  if (word == "#seed") return Command::kSeed;
  if (word == "#anchorblocks") return Command::kAnchorBlocks;
  if (word == "#powerup") return Command::kPowerup;
  if (word == "#move") return Command::kMove;
  if (word == "#massmove") return Command::kMassMove;
  return Command::kOther;
}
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

// True when the name is exactly what CellName writes for a cell, which it then gives: a
// parsed name but for a "-0", which CellName never writes.
bool ExactCellName(const std::string& name, int64_t& column, int64_t& row) {
  return ParseCellName(name, column, row) && name.find("-0") == std::string::npos;
}

// Cells of a rectangle argument: [row, row + rows) x [column, column + columns), in 64 bits.
struct CellRect {
  int64_t row0, column0, rows, columns;
  bool Empty() const { return rows <= 0 || columns <= 0; }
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

namespace {
// The token index of every byte (-1: an empty cell), so a rack line is read with one
// lookup per cell instead of a walk along the tokens.
constexpr std::array<int8_t, 256> kTokenOfByte = [] {
  std::array<int8_t, 256> table{};
  table.fill(-1);
  for (size_t i = GameLevel::blockTokens.size(); i-- > 0;)
    table[static_cast<unsigned char>(GameLevel::blockTokens[i])] = static_cast<int8_t>(i);
  return table;
}();
}  // namespace

int GameLevel::TokenIndex(char c) { return kTokenOfByte[static_cast<unsigned char>(c)]; }

std::vector<std::string> GameLevel::SplitLines(const std::string& layout) {
  std::vector<std::string> lines;
  size_t count = 1;
  for (size_t at = layout.find("\r\n"); at != std::string::npos; at = layout.find("\r\n", at + 2)) ++count;
  lines.reserve(count);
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

std::vector<std::string> GameLevel::SplitArguments(std::string_view line) {
  std::vector<std::string> args;
  args.reserve(static_cast<size_t>(std::count(line.begin(), line.end(), ' ')) + 1);
  size_t start = 0;
  for (;;) {
    const size_t end = line.find(' ', start);
    if (end == std::string_view::npos) {
      args.emplace_back(line.substr(start));
      return args;
    }
    args.emplace_back(line.substr(start, end - start));
    start = end + 1;
  }
}

std::string GameLevel::CellName(int column, int row) {
  // Written out in place and made into a string once: "Block:" and two ints of at most
  // 11 characters each, with a comma between.
  char text[6 + 11 + 1 + 11] = {'B', 'l', 'o', 'c', 'k', ':'};
  char* end = std::to_chars(text + 6, text + 17, column).ptr;
  *end++ = ',';
  end = std::to_chars(end, text + sizeof text, row).ptr;
  return std::string(text, end);
}

namespace {
constexpr int kPointsOfToken[18] = {10, 10, 10, 30, 30, 30, 50, 50, 50, 70, 70, 70, 90, 110, 130, 150, 170, 190};
// What each byte of a rack line is worth, so the optimum is summed with one lookup a byte.
constexpr std::array<int, 256> kPointsOfByte = [] {
  std::array<int, 256> table{};
  for (size_t c = 0; c < 256; ++c)
    if (const int t = kTokenOfByte[c]; t >= 0 && t < 18) table[c] = kPointsOfToken[t];
  return table;
}();
}  // namespace

int GameLevel::GetPoints(int tokenIndex) {
  return tokenIndex >= 0 && tokenIndex < 18 ? kPointsOfToken[tokenIndex] : 0;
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
    // The rack visits every cell once, so only a name that was there before it can clash.
    if (!cellNamesInUse_->empty() && cellNamesInUse_->count(name)) return nullptr;
  } else if (scene.Find(name)) {
    return nullptr;
  }
  const Vec3 world{0.5f * layoutPosition.x - 0.25f - static_cast<float>(fieldWidth - 2) * 0.25f,
                   static_cast<float>(fieldHeight) * 0.5f - 0.25f - layoutPosition.y * 0.5f, 0.0f};
  // Rack blocks stand unturned: that turn is worked out once, not once a block.
  static const engine::Quat kUnturned = engine::Quat::Euler(0, 0, 0);
  const engine::Quat turn = rotation == 0.0f && !std::signbit(rotation) ? kUnturned : engine::Quat::Euler(0, 0, rotation);
  GameObject& pivot = makeBlock ? makeBlock(blockTemplate, world, turn) : scene.Instantiate(blockTemplate, world, turn);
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
  // Line by line, as SplitLines cuts them, without copying the lines out.
  const std::string_view text(layout);
  for (size_t start = 0;;) {
    const size_t end = text.find("\r\n", start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (line.empty() || line[0] != '#')
      for (char c : line) sum += kPointsOfByte[static_cast<unsigned char>(c)];
    if (end == std::string_view::npos) break;
    start = end + 2;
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
  // Line by line, as SplitLines cuts them, without copying the lines out.
  const std::string_view text(layout);
  int row = 0;
  int objects = 0;
  for (size_t i = 0, start = 0;; ++i) {
    const size_t end = text.find("\r\n", start);
    const std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line[0] == '#') {
      const std::string word = Lower(std::string(line.substr(0, line.find(' '))));
      if ((word == "#object" || word == "#boss") && ++objects > kMostLayoutObjects)
        return "line " + std::to_string(i + 1) + ": more than " + std::to_string(kMostLayoutObjects) +
               " \"#object\" and \"#boss\" lines";
    } else {
      for (size_t c = 0; c < line.size(); ++c) {
        if (TokenIndex(line[c]) < 0) continue;
        if (c >= 28 || row >= 27)
          return "line " + std::to_string(i + 1) + ", column " + std::to_string(c + 1) +
                 ": a block outside the 28 x 27 grid of the field" +
                 (HasOnlyBareLineFeeds(layout) ? " (the file has no CRLF line ends, so it is all one line)" : "");
      }
      ++row;
    }
    if (end == std::string_view::npos) break;
    start = end + 2;
  }
  return std::nullopt;
}

void GameLevel::GenerateFromLayout(const std::string& layout) {
  fieldWidth = 28;
  fieldHeight = 27;
  if (HasOnlyBareLineFeeds(layout))
    engine::Log::Warning("Level \"" + gameObject().name +
                         "\": the layout has no CRLF line ends, so it is read as one single line");
  // The lines as SplitLines cuts them: rack lines looked at in place (in a copy when the
  // text is the level's own layout, which a command may change), command lines told apart
  // by their first word in lower case and split into their words once (a line of no known
  // command does nothing, so it is not split).
  std::string ownCopy;
  std::string_view text = layout;
  if (levelLayout && &*levelLayout == &layout) text = ownCopy = layout;
  size_t lineCount = 1, commandCount = !text.empty() && text[0] == '#';
  for (size_t at = text.find("\r\n"); at != std::string_view::npos; at = text.find("\r\n", at + 2)) {
    ++lineCount;
    if (at + 2 < text.size() && text[at + 2] == '#') ++commandCount;
  }
  struct CommandLine {
    Command kind;
    Arguments args;
  };
  std::vector<std::string_view> rackLines;
  std::vector<CommandLine> commands;
  rackLines.reserve(lineCount - commandCount);
  commands.reserve(commandCount);
  for (size_t start = 0;;) {
    const size_t end = text.find("\r\n", start);
    const std::string_view line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!line.empty() && line[0] == '#') {
      if (const Command kind = CommandOf(Lower(std::string(line.substr(0, line.find(' '))))); kind != Command::kOther)
        commands.push_back({kind, SplitArguments(line)});
    } else {
      rackLines.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 2;
  }

  for (const CommandLine& command : commands) {
    if (command.kind == Command::kObject) ProcessObjectCommand(command.args);
    else if (command.kind == Command::kBossHits) ProcessBossHitsCommand(command.args);
  }

  GameManager* gm = gameManager.Get();
  if (!gm) gm = GameManager::Current();
  if (gm) gm->SetFieldSize(fieldWidth, fieldHeight);

  BlockTheme* blockTheme = ActiveTheme();
  const size_t templateCount = blockTheme ? blockTheme->blockPrefabs.size() : 0;
  if (templateCount == 0)
    engine::Log::Warning("Level \"" + gameObject().name + "\": no block theme, the rack stays empty");
  // The names a lookup by name would find before the rack (active objects only). Only
  // "Block:" names can clash with a cell name.
  std::unordered_set<std::string> namesInUse;
  for (const auto& o : gameObject().scene().objects())
    if (o->activeInHierarchy() && !o->IsDestroyPending() && o->name.rfind("Block:", 0) == 0) namesInUse.insert(o->name);
  cellNamesInUse_ = &namesInUse;
  for (size_t r = 0; r < rackLines.size() && templateCount > 0; ++r) {
    const std::string_view line = rackLines[r];
    const std::string_view* below = r + 1 < rackLines.size() ? &rackLines[r + 1] : nullptr;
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

  const std::vector<BlockManager*> bodies = gameObject().scene().FindObjectsOfType<BlockManager>();
  allBlocks.clear();
  allBlocks.reserve(bodies.size());
  for (BlockManager* b : bodies) allBlocks.emplace_back(b);
  // The block commands look cells up in an index instead of walking the list each time. It
  // is made as the blocks stand when such a command comes, and made again after an anchor,
  // which may give a body another pivot and so another name.
  allBlocksByCell_.clear();
  allBlocksIndexed_ = false;
  for (const CommandLine& command : commands) {
    const Arguments& args = command.args;
    switch (command.kind) {
      case Command::kBoss: ProcessBossCommand(args); break;
      case Command::kAnchor:
        ProcessAnchorCommand(args);
        allBlocksIndexed_ = false;
        break;
      case Command::kSeed: ProcessSeedCommand(args, allBlocks); break;
      case Command::kAnchorBlocks:
        ProcessAnchorBlocksCommand(args);
        allBlocksIndexed_ = false;
        break;
      case Command::kPowerup:
        if (!allBlocksIndexed_) IndexBlocksByCell();
        ProcessPowerupCommand(args, allBlocks);
        break;
      case Command::kMove:
        if (!allBlocksIndexed_) IndexBlocksByCell();
        ProcessMoveCommand(args, allBlocks);
        break;
      case Command::kMassMove: ProcessMassMoveCommand(args, allBlocks); break;
      default: break;
    }
  }
  allBlocksIndexed_ = false;
  allBlocksByCell_.clear();
}

void GameLevel::IndexBlocksByCell() {
  allBlocksByCell_.clear();
  allBlocksByCell_.reserve(allBlocks.size());
  for (const auto& ref : allBlocks) {
    BlockManager* b = ref.Get();
    int64_t column = 0, row = 0;
    if (b && ExactCellName(PivotOf(*b)->name, column, row)) allBlocksByCell_.push_back({{row, column}, b});
  }
  // Sorted by cell (row, then column), keeping the first body of each cell in list order.
  // The rack's own blocks come row by row, so the list is most often in order already.
  auto byCell = [](const auto& a, const auto& b) { return a.first < b.first; };
  if (!std::is_sorted(allBlocksByCell_.begin(), allBlocksByCell_.end(), byCell))
    std::stable_sort(allBlocksByCell_.begin(), allBlocksByCell_.end(), byCell);
  allBlocksByCell_.erase(std::unique(allBlocksByCell_.begin(), allBlocksByCell_.end(),
                                     [](const auto& a, const auto& b) { return a.first == b.first; }),
                         allBlocksByCell_.end());
  allBlocksIndexed_ = true;
}

namespace {

// A body inside a rectangle, with its cell and its place in the list.
struct Inside {
  int64_t column, row;
  int negativeZeros;
  size_t place;
  BlockManager* body;
  auto Name() const { return std::tie(row, column, negativeZeros); }
};

// Every first block body per cell name inside the rectangle, in list order. Walking the
// list instead of the rectangle keeps a huge rectangle argument cheap.
std::vector<Inside> BlocksIn(const GameLevel::Blocks& blocks, const CellRect& rect) {
  // The bodies inside with their cells and places in the list; then the first of each
  // name, back in list order. A name that parses is "Block:" and two numbers, each written
  // as CellName writes it or as "-0": its cell and which of its zeros are "-0" tell it apart.
  if (rect.Empty()) return {};
  std::vector<Inside> inside;
  for (const auto& ref : blocks) {
    BlockManager* b = ref.Get();
    if (!b) continue;
    const std::string& name = PivotOf(*b)->name;
    int64_t column = 0, row = 0;
    if (!ParseCellName(name, column, row) || !rect.Contains(column, row)) continue;
    const std::string_view n(name);
    const int negativeZeros = (n.substr(6, 3) == "-0," ? 2 : 0) + (n.ends_with(",-0") ? 1 : 0);
    inside.push_back({column, row, negativeZeros, inside.size(), b});
  }
  // The rack's own blocks come row by row, so the list is most often in name order already
  // (and then stays in list order).
  auto byName = [](const Inside& a, const Inside& b) { return a.Name() < b.Name(); };
  const bool inOrder = std::is_sorted(inside.begin(), inside.end(), byName);
  if (!inOrder) std::stable_sort(inside.begin(), inside.end(), byName);
  inside.erase(std::unique(inside.begin(), inside.end(), [](const Inside& a, const Inside& b) { return a.Name() == b.Name(); }),
               inside.end());
  if (!inOrder) std::sort(inside.begin(), inside.end(), [](const Inside& a, const Inside& b) { return a.place < b.place; });
  return inside;
}

CellRect RectArgs(const GameLevel::Arguments& args) {
  return {ZeroBased(IntArg(args, 1, 1)), ZeroBased(IntArg(args, 2, 1)), IntArg(args, 3, 0), IntArg(args, 4, 0)};
}

}  // namespace

BlockManager* GameLevel::FindBlockAt(const Blocks& blocks, int64_t column, int64_t row) const {
  if (column < INT_MIN || column > INT_MAX || row < INT_MIN || row > INT_MAX) return nullptr;
  if (allBlocksIndexed_ && &blocks == &allBlocks) {
    const std::pair<int64_t, int64_t> cell{row, column};
    auto it = std::lower_bound(allBlocksByCell_.begin(), allBlocksByCell_.end(), cell,
                               [](const auto& entry, const auto& c) { return entry.first < c; });
    return it != allBlocksByCell_.end() && it->first == cell ? it->second : nullptr;
  }
  const std::string name = CellName(static_cast<int>(column), static_cast<int>(row));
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
  const CellRect rect = RectArgs(args);
  if (rect.Empty()) return;  // no cell is inside
  engine::Scene& scene = gameObject().scene();
  GameObject* anchor = scene.Find(args[5]);
  if (!anchor) return;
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
  candidates.reserve(blocks.size());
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
  if (count + kSeedBonusItems > static_cast<int64_t>(candidates.size())) {
    // Written into one string made big enough at once.
    std::string message;
    message.reserve(gameObject().name.size() + 128);
    message.append("Level \"").append(gameObject().name).append("\": \"#seed\" wants ");
    message.append(std::to_string(std::max<int64_t>(count, 0))).append(" capsules and ");
    message.append(std::to_string(kSeedBonusItems)).append(" bonus items but the rack has only ");
    message.append(std::to_string(candidates.size())).append(" blocks for them");
    engine::Log::Warning(message);
  }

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

// How a "#move" or "#massmove" line makes its blocks sway, read once per line.
struct Sway {
  float xDistance, yDistance, xFrequency, yFrequency, xPhaseOffset, yPhaseOffset;
  Sway(const GameLevel::Arguments& args, size_t first)
      : xDistance(FloatArg(args, first, 0) * 0.5f),
        yDistance(FloatArg(args, first + 1, 0) * 0.5f),
        xFrequency(FloatArg(args, first + 2, 0)),
        yFrequency(FloatArg(args, first + 3, 0)),
        xPhaseOffset(FloatArg(args, first + 4, 0)),
        yPhaseOffset(FloatArg(args, first + 5, 0)) {}
};

// The lists AddMover gathers into, kept from block to block of one line.
struct MoverScratch {
  std::vector<engine::Collider*> colliders;
  std::vector<engine::MeshRenderer*> renderers;
};

void AddMover(BlockManager& block, const Sway& sway, MoverScratch& scratch) {
  BlockMover& mover = block.gameObject().AddComponent<BlockMover>();
  mover.xDistance = sway.xDistance;
  mover.yDistance = sway.yDistance;
  mover.xFrequency = sway.xFrequency;
  mover.yFrequency = sway.yFrequency;
  mover.xPhaseOffset = sway.xPhaseOffset;
  mover.yPhaseOffset = sway.yPhaseOffset;
  // A swaying block is no longer part of the still rack: its volume is checked as a moving
  // one and it is drawn with the moving things, so neither cache is rebuilt every step.
  scratch.colliders.clear();
  block.gameObject().GetComponentsInChildren(scratch.colliders, true);
  for (engine::Collider* c : scratch.colliders) c->movable = true;
  scratch.renderers.clear();
  block.gameObject().GetComponentsInChildren(scratch.renderers, true);
  for (engine::MeshRenderer* r : scratch.renderers) r->still = false;
}

}  // namespace

void GameLevel::ProcessMoveCommand(const Arguments& args, const Blocks& blocks) {
  const int64_t row = ZeroBased(IntArg(args, 1, 1));
  const int64_t column = ZeroBased(IntArg(args, 2, 1));
  MoverScratch scratch;
  if (BlockManager* block = FindBlockAt(blocks, column, row)) AddMover(*block, Sway(args, 3), scratch);
}

void GameLevel::ProcessMassMoveCommand(const Arguments& args, const Blocks& blocks) {
  const std::vector<Inside> inside = BlocksIn(blocks, RectArgs(args));
  if (inside.empty()) return;
  const Sway sway(args, 5);
  MoverScratch scratch;
  for (const Inside& i : inside) AddMover(*i.body, sway, scratch);
}
