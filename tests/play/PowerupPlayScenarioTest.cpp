// Racks full of one kind of capsule, played by the bot in the real play scene: every kind
// is released, caught and felt in play, the level is still completed, and a second play
// from the same seed ends the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "overlays/MessageGUI.h"
#include "pickups/ApplyPowerup.h"
#include "pieces/BlockManager.h"
#include "pieces/Forcefield.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using testing_support::Layout;
using testing_support::PlayHarness;

namespace {

struct KindCase {
  int kind;
  const char* keyword;  // the layout's word for it; none: the kind has no word
};

struct Outcome {
  bool completed = false, felt = false;
  int score = 0, capsules = 0;
  float levelTime = 0;
};

// Six cells of the rack below that hold blocks (1-based row and column).
constexpr int kCells[6][2] = {{3, 3}, {3, 11}, {4, 7}, {4, 15}, {5, 5}, {5, 19}};

std::string RackWith(const char* keyword) {
  std::string text = Layout({"", "", "  R-R-R-R-R-R-R-R-R-R-", "  O-O-O-O-O-O-O-O-O-O-", "  Y-Y-Y-Y-Y-Y-Y-Y-Y-Y-"});
  if (keyword)
    for (const auto& c : kCells)
      text += "\r\n#powerup " + std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + keyword;
  return text;
}

bool Showing(engine::Scene& s, const char* text) {
  for (MessageGUI* m : s.FindObjectsOfType<MessageGUI>())
    if (m->message == text) return true;
  return false;
}

// What shows that a caught capsule of the kind acted.
bool Felt(int kind, GameManager& gm, PlayerBarManager& bar, engine::Scene& s) {
  switch (kind) {
    case 0: return Showing(s, "Speed -1");
    case 1: return bar.isEnlarged;
    case 2: return gm.inPlayCount >= 3;
    case 3: return bar.GetCaughtBallCount() > 0;
    case 4: return gm.laserDestroyCount > 0;  // caught, fired and hit
    case 5: return Showing(s, "Mega Ball");
    case 6: return gm.forceField && gm.forceField->charges > 0;
    case 7: return bar.hasPhantom;
    default: return false;
  }
}

Outcome Play(const KindCase& c) {
  PlayHarness::Options o;
  o.layout = RackWith(c.keyword);
  o.autoplay = true;
  o.seed = 11;
  PlayHarness h(o);
  GameManager& gm = h.controller();
  PlayerBarManager& bar = h.paddle();
  h.Step();
  if (!c.keyword) {
    // No layout word for this kind: the same six blocks get its capsule directly.
    GameLevel* lv = gm.currentLevel.Get();
    EXPECT_NE(lv, nullptr);
    if (!lv) return {};
    for (const auto& cell : kCells) {
      const std::string name = "Block:" + std::to_string(cell[1] - 1) + "," + std::to_string(cell[0] - 1);
      for (const auto& ref : lv->allBlocks)
        if (BlockManager* b = ref.Get(); b && b->transform().parent() && b->transform().parent()->gameObject().name == name)
          b->AddPowerup(gm.powerupPrefabs[static_cast<size_t>(c.kind)]);
    }
  }
  Outcome out;
  for (ApplyPowerup* p : h.scene().FindObjectsOfType<ApplyPowerup>(true)) out.capsules += p->powerupId == c.kind;
  h.RunUntil(
      [&] {
        out.felt = out.felt || Felt(c.kind, gm, bar, h.scene());
        return gm.gameState == GameState::Completed;
      },
      6 * 60 * 120);
  out.completed = gm.gameState == GameState::Completed;
  out.score = gm.score;
  out.levelTime = gm.levelTime;
  return out;
}

}  // namespace

TEST(PowerupPlayScenarioTest, TheBotCatchesEveryKindOfCapsuleAndStillClearsTheRack) {
  const KindCase cases[] = {{0, "slow"}, {1, "extend"}, {2, "multi"}, {3, "catch"},
                            {4, "laser"}, {5, "mega"},  {6, nullptr},  {7, nullptr}};
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    const Outcome first = Play(c);
    EXPECT_EQ(first.capsules, 6);
    EXPECT_TRUE(first.completed);
    EXPECT_TRUE(first.felt) << "no capsule of this kind was caught and seen to act";
    const Outcome again = Play(c);
    EXPECT_EQ(again.score, first.score);
    EXPECT_EQ(again.levelTime, first.levelTime);
  }
  const auto& lines = engine::Log::Captured();
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("no such capsule") != std::string::npos; }));
  engine::Log::SetCapture(false);
}
