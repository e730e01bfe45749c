/*
 * Feeds layout texts to GenerateFromLayout in a fresh LevelScene and checks the blocks, capsules,
 * movers and counts that come out. A layout mixes rack lines, where a character's column and row
 * give its cell, with command lines that start with "#". "#object" lines take effect before the
 * rack is built and "#boss" lines after it, wherever they stand in the text. Blocks are found
 * again by names such as "Block:2,1", column first and counted from 0, while commands give row
 * first and count from 1. The random generator and the log capture are shared by the process, so
 * tests that use them set them up themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"
#include "levels/LevelFixture.h"
#include "pieces/BlockMover.h"

using levels_test::Crlf;
using levels_test::LevelScene;

namespace {

// The expected x and y are the world centre of the block. The template is recognised by its
// blockPitch, which the test compares with templateIndex.
struct ShapeCase {
  const char* name;
  std::string layout;
  const char* cell;
  int templateIndex;
  float x, y;
};

TEST(LayoutParser, TokenShapesPickTheirTemplateAndPlace) {
  // A single block in column c and row r is centred at x = 0.5 * c - 6.75, y = 13.25 - 0.5 * r. A
  // wide one lies 0.25 further right, so "A-" gives -6.5; a tall one lies 0.25 lower. "A" stands
  // for 3 and "V" for 0: the wide template has that index itself, the tall one adds 24 and the
  // single one 48.
  const ShapeCase cases[] = {
      {"wide", "A-", "Block:0,0", 3, -6.5f, 13.25f},
      {"tall", Crlf({"A", "|"}), "Block:0,0", 27, -6.75f, 13.0f},
      {"hyphen wins over bar", Crlf({"A-", "|"}), "Block:0,0", 3, -6.5f, 13.25f},
      {"single", "  A", "Block:2,0", 51, -5.75f, 13.25f},
      {"blank first line shifts down", Crlf({"", "A"}), "Block:0,1", 51, -6.75f, 12.75f},
      {"short line below counts as space", Crlf({"   A", "|"}), "Block:3,0", 51, -5.25f, 13.25f},
      {"last column", std::string(27, ' ') + "V", "Block:27,0", 48, 6.75f, 13.25f},
      {"beyond the field", std::string(30, '.') + "V", "Block:30,0", 48, 8.25f, 13.25f},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    LevelScene s;
    s.level->GenerateFromLayout(c.layout);
    ASSERT_EQ(s.BlockCount(), 1);
    BlockManager* b = s.Body(c.cell);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->blockPitch, c.templateIndex);
    const engine::Vec3 p = s.Find(c.cell)->transform().position();
    EXPECT_FLOAT_EQ(p.x, c.x);
    EXPECT_FLOAT_EQ(p.y, c.y);
    EXPECT_EQ(p.z, 0.0f);
  }
}

TEST(LayoutParser, NeighbouringTokensAndEmptyCells) {
  LevelScene s;
  // In the second line only "V" makes a block: a lower case letter, a dot, and a hyphen or bar
  // with no token to extend all leave their cells empty. The comment line adds no row.
  s.level->GenerateFromLayout(Crlf({"AB", "a.-|V", "#comment"}));
  EXPECT_EQ(s.BlockCount(), 3);
  EXPECT_EQ(s.Body("Block:0,0")->blockPitch, 3 + 48);
  EXPECT_EQ(s.Body("Block:1,0")->blockPitch, 2 + 48);
  EXPECT_EQ(s.Body("Block:4,1")->blockPitch, 0 + 48);
  EXPECT_EQ(s.level->totalBlocksCount, 3);
  EXPECT_EQ(s.level->remainBlocksCount, 3);
  // These are the outer edges of column 27 (6.75 + 0.25) and row 0 (13.25 + 0.25), though this
  // rack reaches only column 4.
  EXPECT_EQ(s.gm->fieldMaximumX, 7.0f);
  EXPECT_EQ(s.gm->fieldMaximumY, 13.5f);
}

TEST(LayoutParser, ASmallThemeWrapsTemplateIndices) {
  // With 24 templates the index wraps: the single "B" wants 2 + 48 = 50 and gets 50 % 24 = 2, and
  // the tall "C" wants 22 + 24 = 46 and gets 22.
  LevelScene s(24);
  s.level->GenerateFromLayout(Crlf({"A-B C", "    |"}));
  EXPECT_EQ(s.Body("Block:0,0")->blockPitch, 3);
  EXPECT_EQ(s.Body("Block:2,0")->blockPitch, 2);
  EXPECT_EQ(s.Body("Block:4,0")->blockPitch, 22);
}

TEST(LayoutParser, LineEndsAreCrlfOnly) {
  {
    SCOPED_TRACE("a bare line feed is not a line end");
    LevelScene s;
    s.level->GenerateFromLayout("A\nB");
    EXPECT_NE(s.Body("Block:0,0"), nullptr);
    // The line feed takes up column 1 like any other character, which puts "B" in column 2.
    EXPECT_NE(s.Body("Block:2,0"), nullptr);
    EXPECT_EQ(s.BlockCount(), 2);
  }
  {
    SCOPED_TRACE("an LF-only file starting with a command is one command line");
    LevelScene s;
    s.level->GenerateFromLayout("#bosshits 2\nVVVV\nBBBB\n");
    EXPECT_EQ(s.BlockCount(), 0);
    EXPECT_EQ(s.level->totalBossHitCount, 0);  // "2\nVVVV..." is not a number
    EXPECT_EQ(s.level->totalBlocksCount, 0);
  }
  {
    SCOPED_TRACE("a trailing CRLF adds one empty rack line");
    EXPECT_EQ(GameLevel::SplitLines("A\r\n").size(), 2u);
    EXPECT_EQ(GameLevel::SplitLines("A\r\n").back(), "");
    EXPECT_EQ(GameLevel::SplitLines("\r\n\r\n").size(), 3u);
    // Only the final pair of carriage return and line feed splits; the lone ones before it stay
    // inside the first line.
    EXPECT_EQ(GameLevel::SplitLines("a\r\rb\n\r\n").size(), 2u);
  }
}

TEST(LayoutParser, ArgumentsSplitAtEverySingleSpace) {
  // Two spaces in a row enclose an empty argument, which shifts those after it by one place. A tab
  // separates nothing.
  EXPECT_EQ(GameLevel::SplitArguments("#move  2"), (std::vector<std::string>{"#move", "", "2"}));
  EXPECT_EQ(GameLevel::SplitArguments("#move\t2"), (std::vector<std::string>{"#move\t2"}));
  EXPECT_EQ(GameLevel::SplitArguments("#"), (std::vector<std::string>{"#"}));
}

TEST(LayoutParser, PowerupCommandTargetsItsCellAndKind) {
  const std::string rack = Crlf({"VVVV", "VVVV"});
  // "2 3" means row 2, column 3, which is "Block:2,1". The command word ignores case but the kind
  // does not: "Laser" is unknown and falls back to Capsule0, the same capsule that "slow" names.
  struct Case {
    const char* line;
    const char* cell;
    const char* capsule;
  } cases[] = {
      {"#powerup 2 3 laser", "Block:2,1", "Capsule4"},
      {"#POWERUP 2 3 laser", "Block:2,1", "Capsule4"},
      {"#powerup 2 3 Laser", "Block:2,1", "Capsule0"},
      {"#powerup 1 4 mega", "Block:3,0", "Capsule5"},
      {"#powerup 1 1 extend trailing words", "Block:0,0", "Capsule1"},
      {"#powerup x y multi", "Block:0,0", ""},  // row and column read 0: cell (-1, -1) holds no block
      {"#powerup 1 1 catch", "Block:0,0", "Capsule3"},
      {"#powerup 1 2 slow", "Block:1,0", "Capsule0"},
      {"#powerup 1 3 wobble", "Block:2,0", "Capsule0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    LevelScene s;
    s.level->GenerateFromLayout(rack + "\r\n" + c.line);
    EXPECT_EQ(s.Held(c.cell), c.capsule);
    EXPECT_EQ(s.level->totalPowerupCount, std::string(c.capsule).empty() ? 0 : 1);
  }
  {
    SCOPED_TRACE("no arguments: Block:0,0 with a random kind");
    LevelScene s;
    s.level->GenerateFromLayout(rack + "\r\n#powerup");
    // The kind is random here, so only the start of the name can be checked.
    EXPECT_EQ(s.Held("Block:0,0").rfind("Capsule", 0), 0u);
    EXPECT_EQ(s.level->totalPowerupCount, 1);
  }
  {
    SCOPED_TRACE("a cell without a block");
    LevelScene s;
    s.level->GenerateFromLayout(rack + "\r\n#powerup 9 9 laser");
    EXPECT_EQ(s.level->totalPowerupCount, 0);
  }
}

// A rack of n countable blocks in rows of 20.
std::string Rack(int n, char token = 'V') {
  std::string s;
  for (int i = 0; i < n; ++i) {
    // The break goes before a new row, never after the last one, so callers add their own before
    // the next line.
    if (i > 0 && i % 20 == 0) s += "\r\n";
    s += token;
  }
  return s;
}

// Lists each holding block as "pivot=item" in scene order, so comparing two lists compares both
// places and kinds.
std::vector<std::string> Scatter(LevelScene& s) {
  std::vector<std::string> out;
  for (BlockManager* b : s.scene->FindObjectsOfType<BlockManager>())
    if (b->powerup) out.push_back(b->Pivot().name + "=" + b->powerup->name);
  return out;
}

TEST(LayoutParser, SeedScattersCapsulesAndFiveBonusItemsAndRestoresTheRandomState) {
  LevelScene s;
  // The type number ends up in the item's name: "Bonus1" here, "Bonus0" in the tests that leave it
  // alone.
  s.level->bonusItemType = 1;
  engine::Random::InitState(1234);
  const engine::Random::State before = engine::Random::state();
  s.level->GenerateFromLayout(Rack(40) + "\r\n" + Rack(10, '0') + "\r\n#seed pebble 25");
  EXPECT_EQ(engine::Random::state(), before);
  // 25% of 50 bodies (impervious ones counted) = 12 capsules, then 5 bonus items.
  EXPECT_EQ(s.level->totalPowerupCount, 12);
  int capsules = 0, bonus = 0;
  for (const std::string& e : Scatter(s)) {
    if (e.find("=Capsule") != std::string::npos) ++capsules;
    if (e.find("=Bonus1") != std::string::npos) ++bonus;
  }
  EXPECT_EQ(capsules, 12);
  EXPECT_EQ(bonus, 5);
  for (BlockManager* b : s.scene->FindObjectsOfType<BlockManager>())
    if (b->isImpervious) {
      EXPECT_FALSE(b->powerup) << "impervious blocks hold nothing";
    }
}

TEST(LayoutParser, SeedWordDecidesTheScatter) {
  auto scatter = [](const std::string& line) {
    LevelScene s;
    engine::Random::InitState(static_cast<int>(line.size()));  // the game's state must not matter
    s.level->GenerateFromLayout(Rack(60) + "\r\n" + line);
    return Scatter(s);
  };
  EXPECT_EQ(scatter("#seed x"), scatter("#SEED x"));
  EXPECT_NE(scatter("#seed x"), scatter("#seed X"));
  // Arguments left out fall back to the word "quillfen" and 12 percent. For 60 blocks that is 60 *
  // 12 / 100 = 7 capsules, plus the five bonus items.
  EXPECT_EQ(scatter("#seed"), scatter("#seed quillfen 12"));
  EXPECT_EQ(scatter("#seed quillfen"), scatter("#seed quillfen 12"));
  EXPECT_EQ(scatter("#seed x abc").size(), 5u);  // a percent that is no number reads 0
}

TEST(LayoutParser, SeedPicksAsIfEachPickWereErasedFromAPlainList) {
  // The scatter must be the one of the plain rule: draw an index into the remaining
  // candidates, then a kind, and take that candidate out of the list.
  for (int percent : {12, 50, 95}) {
    SCOPED_TRACE(percent);
    LevelScene s;
    const std::string word = "pebble";
    s.level->GenerateFromLayout(Rack(300) + "\r\n" + Rack(17, '0') + "\r\n" + Rack(200, 'A') + "\r\n#seed " + word +
                                " " + std::to_string(percent));
    std::vector<BlockManager*> candidates;
    // The candidates must keep the order of allBlocks, because a pick is an index into this list.
    for (const auto& ref : s.level->allBlocks)
      if (!ref.Get()->isImpervious) candidates.push_back(ref.Get());
    const int64_t n = static_cast<int64_t>(s.level->allBlocks.size());
    // The share is taken from all 517 bodies, the 17 impervious ones included, but only 500 can
    // hold something. At 95 percent that is 491 capsules and 5 bonus items, 496 picks, so the list
    // never runs empty.
    const int64_t count = std::min<int64_t>(percent * n / 100, n);
    engine::Random::InitState(GameLevel::SeedHash(word));
    std::vector<std::string> expected;
    for (int64_t i = 0; i < count + 5; ++i) {
      const int pick = engine::Random::Range(0, static_cast<int>(candidates.size()));
      // A bonus item draws no kind, so it uses one random number where a capsule uses two. Any
      // extra or swapped draw would shift all the picks after it.
      const std::string held = i < count ? "Capsule" + std::to_string(engine::Random::Range(0, 8)) : "Bonus0";
      expected.push_back(candidates[static_cast<size_t>(pick)]->Pivot().name + "=" + held);
      candidates.erase(candidates.begin() + pick);
    }
    std::vector<std::string> got = Scatter(s);
    // The expected entries are in pick order and the found ones in scene order, so both are sorted
    // before comparing.
    std::sort(expected.begin(), expected.end());
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected);
  }
}

TEST(LayoutParser, BossHitCountsSaturateInsteadOfWrapping) {
  struct Case {
    const char* lines;
    int count;
  };
  // The lowest int is written as -2147483647 - 1 because 2147483648 alone does not fit an int. In
  // the last case the sum stays in range: 2147483647 - 5 = 2147483642.
  for (const Case& k : {Case{"#bosshits 2147483647\r\n#bosshits 2147483647", 2147483647},
                        Case{"#bosshits -2147483648\r\n#bosshits -2147483648", -2147483647 - 1},
                        Case{"#bosshits 2147483647\r\n#bosshits -5", 2147483642}}) {
    SCOPED_TRACE(k.lines);
    LevelScene s;
    s.level->GenerateFromLayout(k.lines);
    EXPECT_EQ(s.level->remainBossHitCount, k.count);
    EXPECT_EQ(s.level->totalBossHitCount, k.count);
    s.level->BossHit();
    // A hit takes one off, except at the lowest int, where the count stays instead of wrapping to
    // the highest.
    EXPECT_EQ(s.level->remainBossHitCount, k.count == -2147483647 - 1 ? k.count : k.count - 1);
  }
}

TEST(LayoutParser, SeedOnTooSmallARackPlacesWhatFitsAndSaysSo) {
  // Three blocks can hold something, fewer than the five bonus items alone, so each of these lines
  // must warn whatever its percentage. The largest one also overflows an int once multiplied by
  // the four bodies.
  for (const char* line : {"#seed w 50", "#seed w 100", "#seed w 2147483647", "#seed w -40"}) {
    SCOPED_TRACE(line);
    LevelScene s;
    engine::Log::SetCapture(true);
    engine::Log::ClearCaptured();
    engine::Random::InitState(99);
    const engine::Random::State before = engine::Random::state();
    s.level->GenerateFromLayout(Crlf({"VVV0", line}));
    EXPECT_EQ(engine::Random::state(), before);
    EXPECT_LE(Scatter(s).size(), 3u);
    bool warned = false;
    for (const std::string& l : engine::Log::Captured()) warned = warned || l.find("#seed") != std::string::npos;
    EXPECT_TRUE(warned);
    engine::Log::SetCapture(false);
  }
}

TEST(LayoutParser, ObjectRunsBeforeTheRackAndBossAfter) {
  LevelScene s;
  s.level->GenerateFromLayout(Crlf({"#boss Rock 1 2", "V", "#object Rock 3 4 Pebble", "#object Nothing",
                                    "#bosshits 3", "#bosshits", "#bosshits zz", "#anchor Block:0,0 Pebble"}));
  // Neither the unknown object name nor the boss adds to this list.
  ASSERT_EQ(s.level->createdObjects.size(), 1u);
  engine::GameObject* pebble = s.Find("Pebble");
  ASSERT_NE(pebble, nullptr);
  EXPECT_EQ(pebble->transform().position(), engine::Vec3(3, 4, 0));
  EXPECT_NE(s.Find("Rock"), nullptr);  // the boss keeps its name
  // The object's block body was in the scene when the list was taken; the boss's was not.
  int rockBodies = 0;
  for (const auto& b : s.level->allBlocks) rockBodies += b->blockPitch == 999;
  EXPECT_EQ(rockBodies, 1);
  EXPECT_EQ(s.level->allBlocks.size(), 2u);
  // "#bosshits 3" adds 3, the bare command adds 1 and "zz", being no number, adds 0.
  EXPECT_EQ(s.level->totalBossHitCount, 4);
  EXPECT_EQ(s.level->remainBossHitCount, 4);
  EXPECT_EQ(s.Find("Block:0,0")->transform().parent(), &pebble->transform());
}

TEST(LayoutParser, AnchorsThatWouldLoopAreIgnored) {
  LevelScene s;
  s.level->GenerateFromLayout(Crlf({"VB", "#anchor Block:0,0 Block:1,0", "#anchor Block:1,0 Block:0,0",
                                    "#anchor Block:0,0 Block:0,0", "#anchor Block:0,0", "#anchor",
                                    "#anchorblocks 1 1 1 2 Block:0,0", "#anchorblocks 1 1 1 1"}));
  // Only the first anchor holds. The second would hang a block below its own child, the third
  // below itself, and the rest name no target or meet the same loops through a rectangle.
  EXPECT_EQ(s.Find("Block:0,0")->transform().parent(), &s.Find("Block:1,0")->transform());
  EXPECT_EQ(s.Find("Block:1,0")->transform().parent(), nullptr);
}

TEST(LayoutParser, AnchorBlocksTakesTheRectangle) {
  LevelScene s;
  // After the starting row and column come sizes, not an end cell: 2 by 2 from row 1, column 2
  // covers columns 1 and 2 of both rows. Read as an end cell, it would take column 1 alone.
  s.level->GenerateFromLayout(Crlf({"VVV", "VVV", "#object MercuryBoss 0 0 Anchor", "#anchorblocks 1 2 2 2 Anchor"}));
  engine::Transform& anchor = s.Find("Anchor")->transform();
  for (const char* cell : {"Block:1,0", "Block:2,0", "Block:1,1", "Block:2,1"})
    EXPECT_EQ(s.Find(cell)->transform().parent(), &anchor) << cell;
  for (const char* cell : {"Block:0,0", "Block:0,1"}) EXPECT_EQ(s.Find(cell)->transform().parent(), nullptr) << cell;
}

TEST(LayoutParser, MoveAndMassMoveGiveMoversInWorldUnits) {
  LevelScene s;
  s.level->GenerateFromLayout(
      Crlf({"VVVV", "VVVV", "#move 1 1 2 4 1.5 2.5 0.25 0.5", "#massmove 2 2 1 2 1 0 3", "#move", "#move x y"}));
  BlockMover* m = s.Body("Block:0,0")->gameObject().GetComponent<BlockMover>();
  ASSERT_NE(m, nullptr);
  // Distances are written in cells of 0.5 world units, so 2 and 4 become 1.0 and 2.0. Frequencies
  // and phases are taken as written.
  EXPECT_FLOAT_EQ(m->xDistance, 1.0f);
  EXPECT_FLOAT_EQ(m->yDistance, 2.0f);
  EXPECT_FLOAT_EQ(m->xFrequency, 1.5f);
  EXPECT_FLOAT_EQ(m->yFrequency, 2.5f);
  EXPECT_FLOAT_EQ(m->xPhaseOffset, 0.25f);
  EXPECT_FLOAT_EQ(m->yPhaseOffset, 0.5f);
  // "2 2 1 2" is row 2, column 2, one row high and two columns wide, so the mover stops short of
  // "Block:3,1".
  for (const char* cell : {"Block:1,1", "Block:2,1"}) {
    BlockMover* mm = s.Body(cell)->gameObject().GetComponent<BlockMover>();
    ASSERT_NE(mm, nullptr) << cell;
    EXPECT_FLOAT_EQ(mm->xDistance, 0.5f);
    EXPECT_FLOAT_EQ(mm->xFrequency, 3.0f);
  }
  EXPECT_EQ(s.Body("Block:3,1")->gameObject().GetComponent<BlockMover>(), nullptr);
  // "#move" without arguments targets Block:0,0 too; "#move x y" reads row and column 0.
  std::vector<BlockMover*> movers;
  s.Find("Block:0,0")->GetComponentsInChildren(movers);
  // One mover comes from the full command and one from the bare "#move"; a block can carry
  // several.
  EXPECT_EQ(movers.size(), 2u);
  // Movers hold still for 3 s, then sway.
  EXPECT_EQ(m->OffsetAt(2.0f), engine::Vec3(1.0f * std::sin(0.25f), 2.0f * std::sin(0.5f), 0));
  // One second after the wait the angle is 1 * 1.5 + 0.25. During the wait the offset stays at the
  // sine of the phase alone, so the sway starts without a jump.
  EXPECT_FLOAT_EQ(m->OffsetAt(4.0f).x, 1.0f * std::sin(1.5f + 0.25f));
}

TEST(LayoutParser, MalformedCommandsNeverFail) {
  const std::string huge = "2147483647";
  // The values cover numbers beyond int and float range, empty arguments and huge lines. The last
  // string needs its explicit length of 9, or it would end at the zero character inside it.
  const std::string lines[] = {
      "#", "#unknown 1 2 3", "#move", "#move 1", "#move a b c d e f g h", "#move 1 1 1e39 nan -inf 1 1 1",
      "#massmove -2147483648 -2147483648 2147483647 2147483647 1 1 1 1 1 1",
      "#massmove " + huge + " " + huge + " " + huge + " " + huge, "#anchorblocks 1 1 " + huge + " " + huge + " Block:0,0",
      "#powerup -2147483648 -2147483648", "#seed", "#seed  ", "#object", "#object  1 2", "#boss", "#boss Nothing x y",
      "#bosshits 99999999999", "#" + std::string(100000, 'x'), "#move " + std::string(100000, ' '),
      std::string("#seed \0 5", 9)};
  for (const std::string& line : lines) {
    SCOPED_TRACE(line.substr(0, 80));
    LevelScene s;
    s.level->GenerateFromLayout(Crlf({"VVV", "V0V"}) + "\r\n" + line);
    // Five "V" count; the "0" is impervious and is built but left out of the total.
    EXPECT_EQ(s.level->totalBlocksCount, 5);
    EXPECT_TRUE(s.Find("Block:1,1"));
  }
}

TEST(LayoutParser, VeryLongRackLineIsPlacedByTheSameFormula) {
  LevelScene s;
  std::string line(5000, ' ');
  line[4999] = 'V';
  s.level->GenerateFromLayout(line);
  // 0.5 * 4999 - 6.75 = 2492.75: the column is not clamped to the width of the field.
  EXPECT_FLOAT_EQ(s.Find("Block:4999,0")->transform().position().x, 0.5f * 4999 - 6.75f);
}

// Block commands find a cell by its exact name, and the first body of that name in the
// scene's order: a name that only reads as the cell ("Block:1,-0", "Block:01,0") is not it.
TEST(LayoutParser, BlockCommandsTakeTheFirstBodyOfTheExactCellName) {
  struct Case {
    const char* name;
    const char* command;
    bool reaches;  // the command reaches the first rock
  } cases[] = {
      {"Block:5,5", "#powerup 6 6 laser", true},      {"Block:5,5", "#move 6 6 1", true},
      {"Block:5,5", "#massmove 6 6 1 1 1", true},     {"Block:1,-0", "#powerup 1 2 laser", false},
      {"Block:-0,1", "#move 2 1 1", false},           {"Block:01,0", "#massmove 1 2 1 1 1", false},
      {"Block:1,00", "#powerup 1 2 laser", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " / " + c.command);
    LevelScene s;
    const std::string object = std::string("#object Rock 0 0 ") + c.name;
    // Two objects share one name, and the rack's only block is "Block:0,0". Where the name is
    // merely similar, the command finds no body at all.
    s.level->GenerateFromLayout(Crlf({"V", object.c_str(), object.c_str(), c.command}));
    std::vector<BlockManager*> rocks;
    for (BlockManager* b : s.scene->FindObjectsOfType<BlockManager>())
      if (b->Pivot().name == c.name) rocks.push_back(b);
    ASSERT_EQ(rocks.size(), 2u);
    auto reached = [](BlockManager* b) { return b->powerup || b->gameObject().GetComponent<BlockMover>(); };
    EXPECT_EQ(reached(rocks[0]), c.reaches);
    EXPECT_FALSE(reached(rocks[1])) << "only the first body of a name";
    EXPECT_FALSE(reached(s.Body("Block:0,0")));
  }
}

// A block command looks its cell up as the blocks stand when it runs: after an "#anchor"
// has hung the rock's body below the rack block "Block:0,0", the rock is no longer at
// "Block:5,5" but is the first body whose pivot is "Block:0,0".
TEST(LayoutParser, BlockCommandsFindCellsAsTheBlocksStandAfterAnAnchor) {
  LevelScene s;
  s.level->GenerateFromLayout(Crlf({"V", "#object Rock 0 0 Block:5,5", "#anchor RockBody Block:0,0",
                                    "#powerup 6 6 laser", "#powerup 1 1 extend", "#move 6 6 1"}));
  BlockManager* rock = s.Find("RockBody")->GetComponent<BlockManager>();
  // The rack's own body is the pivot's first child, as the rock was hung there later. The rock
  // still receives the capsule, being created earlier and so first in scene order.
  BlockManager* block = s.Find("Block:0,0")->transform().children()[0]->gameObject().GetComponent<BlockManager>();
  ASSERT_TRUE(rock && block && rock != block);
  EXPECT_EQ(rock->powerup ? rock->powerup->name : "", "Capsule1");
  EXPECT_FALSE(block->powerup);
  EXPECT_FALSE(rock->gameObject().GetComponent<BlockMover>()) << "nothing is at Block:5,5 any more";
}

// "#massmove" takes the first body of every name in its rectangle: names that read as the
// same cell but are written apart ("Block:0,0", "Block:-0,0", "Block:-0,-0") are three
// (the rocks come first: "#object" lines run before the rack is built).
TEST(LayoutParser, MassMoveTellsNamesOfOneCellApart) {
  LevelScene s;
  s.level->GenerateFromLayout(Crlf({"V", "#object Rock 0 0 Block:-0,0", "#object Rock 0 0 Block:-0,-0",
                                    "#object Rock 0 0 Block:-0,0", "#massmove 1 1 1 1 1"}));
  std::vector<std::string> moved, still;
  for (BlockManager* b : s.scene->FindObjectsOfType<BlockManager>())
    (b->gameObject().GetComponent<BlockMover>() ? moved : still).push_back(b->Pivot().name);
  // The rectangle accepts "-0" as a coordinate, which "#powerup" and "#move" do not. A leading
  // zero as in "Block:01,0" is refused here too.
  EXPECT_EQ(moved, (std::vector<std::string>{"Block:-0,0", "Block:-0,-0", "Block:0,0"}));
  EXPECT_EQ(still, (std::vector<std::string>{"Block:-0,0"})) << "the second body of a name";
}

TEST(LayoutParser, ExistingNamesAreNotGeneratedTwice) {
  LevelScene s;
  s.scene->CreateGameObject("Block:1,0");
  s.scene->CreateGameObject("Block:2,0").SetActive(false);  // a lookup by name does not see it
  // The active "Block:1,0" and the rock named "Block:0,1" keep two tokens from being built, while
  // the inactive "Block:2,0" does not. That leaves two counted blocks, the rock not among them.
  s.level->GenerateFromLayout(Crlf({"VVV", "#object Rock 0 0 Block:0,1", "V"}));
  EXPECT_EQ(s.level->totalBlocksCount, 2);
  EXPECT_TRUE(s.Body("Block:0,0"));
  EXPECT_FALSE(s.Body("Block:1,0"));
  EXPECT_EQ(s.Find("Block:0,1")->GetComponentInChildren<BlockManager>()->blockPitch, 999) << "the rock, not a block";
}

TEST(LayoutParser, LineFeedOnlyTextsAreOneLineAndSaySo) {
  LevelScene s;
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  s.level->GenerateFromLayout("VV\nVV\n");
  EXPECT_TRUE(s.Body("Block:3,0")) << "one line: the second pair follows the line feed";
  ASSERT_EQ(engine::Log::Captured().size(), 1u);
  EXPECT_NE(engine::Log::Captured()[0].find("no CRLF line ends"), std::string::npos);
  engine::Log::ClearCaptured();
  // One proper line end is enough to silence the warning, even with a bare line feed later on.
  s.level->GenerateFromLayout("VV\r\nVV\n");
  EXPECT_TRUE(engine::Log::Captured().empty());
  engine::Log::SetCapture(false);
}

TEST(LayoutParser, LayoutsFromOutsideAreBoundedToWhatARackNeeds) {
  std::string objects;
  // Each command alone only reaches the limit; the text exceeds it when "#object" and "#BOSS" are
  // counted together and case is ignored.
  for (int i = 0; i < GameLevel::kMostLayoutObjects; ++i) objects += "#object Rock\r\n#BOSS Rock\r\n";
  std::string fullGrid;
  for (int r = 0; r < 27; ++r) fullGrid += std::string(28, 'V') + "\r\n";
  struct Case {
    const char* what;
    std::string layout;
    const char* problem;  // "" when it is played
  };
  const Case cases[] = {
      {"a full grid", fullGrid + "#seed", ""},
      {"spaces beyond the grid", std::string(40, ' ') + "\r\n" + std::string(28, '.'), ""},
      {"column 29", std::string(28, ' ') + "V", "line 1, column 29: a block outside the 28 x 27 grid"},
      {"row 28", "#seed\r\n" + fullGrid + "V", "line 29, column 1: a block outside"},
      {"one long line feed text", "VVVVVVVVVVVVVVVVVVVVVVVVVVV\nV", "no CRLF line ends"},
      {"too many objects", objects, "more than 100"},
      {"far too long", fullGrid + std::string(GameLevel::kMostLayoutBytes, ' '), "bytes long"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const std::optional<std::string> problem = GameLevel::CheckOutsideLayout(k.layout);
    if (*k.problem == '\0') {
      EXPECT_EQ(problem, std::nullopt);
    } else {
      ASSERT_TRUE(problem);
      EXPECT_NE(problem->find(k.problem), std::string::npos) << *problem;
    }
  }
}

TEST(LayoutParser, NoThemeBuildsAnEmptyRack) {
  // With no templates there is nothing to wrap an index into, so tokens neither build nor count a
  // block.
  LevelScene s(0);
  s.level->GenerateFromLayout("VVV");
  EXPECT_EQ(s.BlockCount(), 0);
  EXPECT_EQ(s.level->totalBlocksCount, 0);
}

}  // namespace
