// What the power-ups, the bonus items and the worn artifacts do to a play: the effect of
// every kind with its message, colour burst, paddle flash and sound, the multiball and mega
// edge cases, the forcefield charge limit, the bonus items' progressive points and their
// silver coin, and the ball speed scale.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/Audio.h"
#include "engine/AudioMixer.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "overlays/MessageGUI.h"
#include "persistence/Profile.h"
#include "pieces/BallManager.h"
#include "pieces/Forcefield.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::Color;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {

// The usual rack for these tests. Blocks have to remain in it, because a step with
// remainBlocksCount at 0 completes the level, as the coin test below makes happen on purpose.
PlayHarness::Options Rack() {
  PlayHarness::Options o;
  o.layout = Layout({"", "", "    VVVVVVVVVV", "    VVVVVVVVVV"});
  return o;
}

// An empty string stands for no message yet, so callers can compare before and after without a
// null check.
std::string Newest(const GameManager& gm) { return gm.lastMessage ? gm.lastMessage->message : std::string(); }

// The paddle flashes shown now, by flash index (their objects are named by it).
int Flashes(engine::Scene& s, int index) {
  // Objects already marked for destruction can still be in the scene's list, so they are left out
  // of the count.
  int n = 0;
  for (const auto& o : s.objects())
    if (!o->IsDestroyPending() && o->name == "PowerupFlash" + std::to_string(index)) ++n;
  return n;
}

// One running play with its intro skipped. The harness is declared first because members are
// initialised in declaration order and the two references are taken from it; they stay valid as
// long as this Play does.
struct Play {
  PlayHarness h;
  GameManager& gm;
  PlayerBarManager& bar;
  explicit Play(PlayHarness::Options o = Rack()) : h(std::move(o)), gm(h.controller()), bar(h.paddle()) {
    h.SkipIntro();
  }
  // A ball in play, held still on the paddle line so nothing else happens to it.
  BallManager& Ball(float x = 0, float angle = 80) {
    // The launched ball is the last entry of ballsInPlay. It is marked caught before another step
    // runs, so it has no time to move.
    gm.LaunchBall({x, 4, 0}, angle, false);
    BallManager& b = *gm.ballsInPlay.back();
    b.caught = true;
    return b;
  }
  int SoundsFrom(const std::function<void()>& act) {
    // Silencing everything first drops earlier sounds, such as those of a launch, so the count
    // covers only what act starts.
    engine::Audio::mixer().StopAll();
    act();
    return engine::Audio::mixer().AliveCount();
  }
};

}  // namespace

TEST(PowerupEffectsTest, EveryKindShowsItsEffectMessageBurstFlashAndSound) {
  struct Case {
    int kind;
    const char* message;  // the newest status message afterwards
    bool burst;           // a colour burst of its own
    Color color;
    int flash;
  };
  // The flash index is not simply the kind: kinds 0 to 5 use their own number, but 6 shows flash 7
  // and 7 shows flash 8.
  const Case cases[] = {
      {0, "Speed -1", true, {1, 0.5f, 0, 1}, 0},
      {1, "Width +50%", false, {}, 1},
      {2, "Multiball", true, {0, 1, 1, 1}, 2},
      {3, "Tap Screen to Release Caught Balls", false, {}, 3},
      {4, "Tap Screen to Fire Lasers", false, {}, 4},
      {5, "Mega Ball", true, {1, 0, 0.5f, 1}, 5},
      {6, "Forcefield +1", true, {0.5f, 0, 1, 1}, 7},
      {7, "Tap Screen to Create Phantom", false, {}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // A fresh play for each kind keeps the messages, bursts and flashes of the previous one out of
    // the checks.
    Play p;
    p.Ball();
    int sounds = p.SoundsFrom([&] { p.gm.ApplyPowerup(c.kind); });
    EXPECT_EQ(Newest(p.gm), c.message);
    EXPECT_EQ(p.bar.splashColorTime > 0, c.burst);
    // Kinds without a burst have only a default colour in the table, so there is nothing to
    // compare for them.
    if (c.burst) {
      EXPECT_EQ(p.bar.splashColor, c.color);
    }
    EXPECT_EQ(Flashes(p.h.scene(), c.flash), 1);
    EXPECT_EQ(sounds, 1);
  }
  // The powers themselves.
  {
    Play p;
    p.gm.ApplyPowerup(1);
    EXPECT_TRUE(p.bar.isEnlarged);
    p.gm.ApplyPowerup(3);
    EXPECT_TRUE(p.bar.hasCatch);
    p.gm.ApplyPowerup(4);
    EXPECT_TRUE(p.bar.hasLaser);
    p.gm.ApplyPowerup(7);
    EXPECT_TRUE(p.bar.hasPhantom);
    // The laser was on three lines up; taking the phantom switches it off.
    EXPECT_FALSE(p.bar.hasLaser);
  }
}

TEST(PowerupEffectsTest, AnUnknownKindOnlyPlaysWhatSoundItHas) {
  Play p;
  // The play may already show a message, so the test asks that the newest one is unchanged, not
  // that there is none.
  const std::string before = Newest(p.gm);
  EXPECT_EQ(p.SoundsFrom([&] { p.gm.ApplyPowerup(8); }), 0);  // there is no ninth sound
  EXPECT_EQ(p.SoundsFrom([&] { p.gm.ApplyPowerup(-1); }), 0);
  EXPECT_EQ(Newest(p.gm), before);
  EXPECT_EQ(p.bar.splashColorTime > 0, false);
}

TEST(PowerupEffectsTest, SlowNeverGoesBelowCalmAndEveryDifficultyStepFeedsTheBallSpeed) {
  Play p;
  GameLevel& lv = *p.gm.currentLevel;
  // At the bottom the level stays at 0, yet the player still gets the usual message.
  p.gm.ApplyPowerup(0);
  EXPECT_EQ(lv.difficultyLevel, 0);
  EXPECT_EQ(Newest(p.gm), "Speed -1");
  lv.difficultyLevel = 3;
  p.gm.ApplyPowerup(0);
  EXPECT_EQ(lv.difficultyLevel, 2);
  // Each difficulty step adds 0.15 to the scale: 1 + 0.15 * 2 = 1.3.
  EXPECT_FLOAT_EQ(p.gm.GetTimeScale(), 1.3f);
  // A bigger base difficulty: faster balls, and a finer fixed step to keep up with them.
  const float step = engine::Time::fixedDeltaTime();
  p.gm.IncreaseBaseDifficulty();
  // The base rises by three steps on top of the level's two: 1 + 0.15 * 5 = 1.75.
  EXPECT_FLOAT_EQ(p.gm.GetTimeScale(), 1.75f);
  EXPECT_LT(engine::Time::fixedDeltaTime(), step);
  // The fixed step shrinks as the top scale grows, so their product stays at its earlier value,
  // the old step times 2.05. A ball at top speed therefore covers no more ground per physics step
  // than before.
  EXPECT_NEAR(engine::Time::fixedDeltaTime() * p.gm.TopTimeScale(), step * (1 + 0.15f * 7), 1e-6f);
}

TEST(PowerupEffectsTest, MultiballFansTwoBallsOutOfOneAndStopsWhenThePoolIsEmpty) {
  {
    Play p;
    BallManager& b = p.Ball(1.5f, 60);
    p.gm.ApplyPowerup(2);
    ASSERT_EQ(p.gm.inPlayCount, 3);
    // The new balls leave 5 degrees to either side of the original 60, from the same spot.
    EXPECT_NEAR(p.gm.ballsInPlay[1]->direction.x, std::cos(65 * engine::kDeg2Rad), 1e-4f);
    EXPECT_NEAR(p.gm.ballsInPlay[2]->direction.x, std::cos(55 * engine::kDeg2Rad), 1e-4f);
    EXPECT_NEAR(p.gm.ballsInPlay[1]->transform().position().x, b.transform().position().x, 1e-4f);
  }
  {
    Play p;
    // With the whole pool in play, Multiball has no ball left to add: the count stays put and the
    // message appears all the same.
    for (int i = 0; i < GameManager::kBallPoolSize; ++i) p.Ball(-5 + 0.5f * static_cast<float>(i));
    p.gm.ApplyPowerup(2);
    EXPECT_EQ(p.gm.inPlayCount, GameManager::kBallPoolSize);
    EXPECT_EQ(Newest(p.gm), "Multiball");
  }
}

TEST(PowerupEffectsTest, MegaAndMultiballWithoutABallChangeNoBallButStillSpeak) {
  Play p;
  ASSERT_EQ(p.gm.inPlayCount, 0);
  p.gm.ApplyPowerup(5);
  EXPECT_EQ(Newest(p.gm), "Mega Ball");
  p.gm.ApplyPowerup(2);
  EXPECT_EQ(p.gm.inPlayCount, 0);
  EXPECT_EQ(Newest(p.gm), "Multiball");
  // Once there is a ball, the same pick-up does change it, so the earlier calls did nothing only
  // for want of one.
  BallManager& b = p.Ball();
  p.gm.ApplyPowerup(5);
  EXPECT_TRUE(b.isMega);
}

TEST(PowerupEffectsTest, TheForcefieldHoldsAtMostThreeCharges) {
  Play p;
  Forcefield& f = *p.gm.forceField;
  // The fourth pick-up adds no charge but still reports one. The direct call further down meets
  // the same limit, so the cap does not depend on going through ApplyPowerup.
  for (int i = 0; i < 4; ++i) p.gm.ApplyPowerup(6);
  EXPECT_EQ(f.charges, 3);
  EXPECT_EQ(Newest(p.gm), "Forcefield +1");
  p.gm.ApplyForcefield();
  EXPECT_EQ(f.charges, 3);
}

TEST(PowerupEffectsTest, BonusItemsPayDoublingPointsWithRisingNotes) {
  Play p;
  p.Ball();
  p.Ball(1);  // two balls in play: multiplier 2
  ASSERT_EQ(p.gm.GetCurrentMultiplier(), 2);
  // Item i, counted from 0, pays 100 * 2^i times the multiplier; for i = 3 that is 100 * 8 * 2 =
  // 1600.
  const int expected[] = {200, 400, 800, 1600, 3200};
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const int before = p.gm.score;
    p.gm.ApplyBonusItem();
    EXPECT_EQ(p.gm.score - before, expected[i]);
    EXPECT_EQ(Newest(p.gm), std::to_string(expected[i]) + " points!");
    // Every item posts two messages, the count first and the points second, so the count is
    // reached through the link from the newest one.
    ASSERT_TRUE(p.gm.lastMessage->lastMessage);
    EXPECT_EQ(p.gm.lastMessage->lastMessage->message, "Bonus " + std::to_string(i + 1) + "/5");
  }
  EXPECT_EQ(p.gm.bonusItemCount, 5);
}

TEST(PowerupEffectsTest, AllFiveBonusItemsEarnTheirCoinAndFourDoNot) {
  for (int caught : {4, 5}) {
    SCOPED_TRACE(caught);
    PlayHarness::Options o;
    o.layout = Layout({"", "", "    V"});
    Play p(o);
    p.Ball();
    for (int i = 0; i < caught; ++i) p.gm.ApplyBonusItem();
    // Emptying the block count by hand lets the next step complete the level, and the coin is read
    // only after that.
    p.gm.currentLevel->remainBlocksCount = 0;
    p.h.Step();
    ASSERT_EQ(p.gm.gameState, GameState::Completed);
    EXPECT_EQ(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::AllBonusItemsCollected)], caught == 5);
  }
}

TEST(PowerupEffectsTest, ADivideArtifactSplitsTheBallAtThePaddleOnlyOnce) {
  PlayHarness::Options o = Rack();
  o.setupProfile = [](Profile& profile) { profile.EquipItem(0, 5); };
  Play p(o);
  BallManager& b = p.Ball();
  // The ball has to be free and heading down to meet the paddle as in play. The direction is set
  // again before the second contact so that both start alike, and only the first one adds a ball.
  b.caught = false;
  b.direction = {0, -1, 0};
  p.bar.BallContact(b);
  EXPECT_EQ(p.gm.inPlayCount, 2);
  b.direction = {0, -1, 0};
  p.bar.BallContact(b);
  EXPECT_EQ(p.gm.inPlayCount, 2);
}

// Two of one artifact in the equipment slots: the controller and the paddle read them at
// the start of the play.
TEST(PowerupEffectsTest, WornArtifactsAreReadAtTheStartOfThePlay) {
  struct Case {
    int id;
    std::function<bool(const GameManager&, const PlayerBarManager&)> worn;
  };
  // Each check reads the effect of two copies. Set against the bare values at the end of the test,
  // width goes from 1 to 1.4 and damage from 1 to 3, or 0.2 and 1 per copy, while aliens and
  // magnetism are plain on or off.
  const Case cases[] = {
      {1, [](const GameManager& gm, const PlayerBarManager&) { return gm.blockBonus == 2; }},
      {2, [](const GameManager&, const PlayerBarManager& bar) { return std::fabs(bar.GetWidth() - 1.4f) < 1e-4f; }},
      {3, [](const GameManager& gm, const PlayerBarManager&) { return gm.artifactSlowFactor == 2; }},
      {4, [](const GameManager& gm, const PlayerBarManager&) { return gm.artifactMultiplierBonus == 2; }},
      {5, [](const GameManager& gm, const PlayerBarManager&) { return gm.artifactDivideCount == 2; }},
      {6, [](const GameManager& gm, const PlayerBarManager&) { return gm.suppressAliens; }},
      {7, [](const GameManager& gm, const PlayerBarManager&) { return gm.hitDamage == 3; }},
      {8, [](const GameManager& gm, const PlayerBarManager&) { return gm.isMagnetic; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    PlayHarness::Options o = Rack();
    // The equipment goes into the options before the play is built, since it is read at the start.
    // The id is copied into the function, which then does not depend on the loop variable.
    o.setupProfile = [id = c.id](Profile& p) {
      p.EquipItem(1, id);
      p.EquipItem(3, id);
    };
    Play p(o);
    EXPECT_TRUE(c.worn(p.gm, p.bar));
    if (c.id == 3) {
      // Two slow artifacts take 0.3 off the ball speed scale.
      const int dynamic = p.gm.currentLevel->difficultyLevel;
      // Both levels are read from the running play, so the check does not rely on a particular
      // starting difficulty.
      EXPECT_NEAR(p.gm.GetTimeScale(), 1 + 0.15f * static_cast<float>(p.gm.baseDifficultyLevel + dynamic - 2), 1e-5f);
    }
  }
  // Nothing worn: none of it.
  Play plain;
  EXPECT_EQ(plain.gm.blockBonus + plain.gm.artifactSlowFactor + plain.gm.artifactMultiplierBonus +
                plain.gm.artifactDivideCount,
            0);
  EXPECT_FALSE(plain.gm.suppressAliens);
  EXPECT_EQ(plain.gm.hitDamage, 1);
  EXPECT_FALSE(plain.gm.isMagnetic);
  EXPECT_FLOAT_EQ(plain.bar.GetWidth(), 1);
}
