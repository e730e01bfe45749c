// The play controller through a headless play: states, pause, launches, losses, the
// scoring operations and their bonuses, hidden coins, falling stars and completion.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "levels/GameLevel.h"
#include "overlays/MessageGUI.h"
#include "persistence/Profile.h"
#include "pickups/FallingStar.h"
#include "pickups/HiddenTell.h"
#include "pieces/BallManager.h"
#include "pieces/BlockManager.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using engine::Key;
using engine::Time;
using engine::Vec3;
using testing_support::Layout;
using testing_support::PlayHarness;

namespace {

// Thirty plain blocks in three rows, far from the paddle.
std::string ThirtyBlocks() {
  // The hidden coin tests depend on this count: thirty blocks put the two thresholds at 20 and 10
  // remaining.
  return Layout({"", "", "    VVVVVVVVVV", "    VVVVVVVVVV", "    VVVVVVVVVV"});
}

// Passing a layout replaces the thirty blocks, for tests that need a small or uncountable rack.
PlayHarness::Options Rack(std::string layout = ThirtyBlocks()) {
  PlayHarness::Options o;
  o.layout = std::move(layout);
  return o;
}

// Gives an empty string when no message has been shown, so callers can compare without checking
// the handle first.
std::string Newest(GameManager& gm) { return gm.lastMessage ? gm.lastMessage->message : std::string(); }

// A play with one ball launched from the paddle and the ball parked high up out of
// everyone's way, so the rules can be driven by hand.
struct InPlay {
  // Declared before gm, which refers to the controller that h owns.
  PlayHarness h;
  GameManager& gm;
  explicit InPlay(PlayHarness::Options o = Rack()) : h(std::move(o)), gm(h.controller()) {
    h.SkipIntro();
    gm.LaunchBall({0, 0.5f, 0}, 75, true);
  }
};

}  // namespace

TEST(GameManagerTest, EscalatingBonusFollowsItsCurve) {
  struct Case {
    int n;
    float value;
  };
  // The values fit 10^(1 + n / 15) - 1 with a ceiling of 5000. For n = 15 that is 100 - 1 = 99 and
  // for n = 40 it is 4640.59; n = 41 would reach about 5411 and is cut to 5000.
  const Case cases[] = {{1, 10.659f}, {8, 33.145f}, {15, 99.0f}, {30, 999.0f}, {40, 4640.59f}, {41, 5000}, {90, 5000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_NEAR(GameManager::EscalatingBonus(c.n), c.value, c.value * 1e-4f);
  }
  EXPECT_EQ(GameManager::FormatPoints(5000), "5,000");
  EXPECT_EQ(GameManager::FormatPoints(1234567), "1,234,567");
  EXPECT_EQ(GameManager::FormatPoints(99), "99");
}

TEST(GameManagerTest, StartsInIntroAndIgnoresLaunchesUntilItEnds) {
  PlayHarness h(Rack());
  GameManager& gm = h.controller();
  h.Step();
  EXPECT_EQ(gm.gameState, GameState::Intro);
  EXPECT_EQ(gm.levelTime, 0);
  h.PressKey(Key::Space);
  EXPECT_EQ(gm.inPlayCount, 0);
  EXPECT_EQ(gm.gameState, GameState::Intro);
  h.SkipIntro();
  EXPECT_EQ(gm.gameState, GameState::PreStart);
  // Skipping the intro moves the scene clock to about five seconds, whereas levelTime was still 0
  // while the intro ran.
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 5.0f, 0.05f);
  h.PressKey(Key::Space);
  EXPECT_EQ(gm.gameState, GameState::InPlay);
  EXPECT_EQ(gm.inPlayCount, 1);
  EXPECT_EQ(gm.usedBallCount, 1);
  // The launched ball was taken out of the pool of twenty, which leaves nineteen.
  EXPECT_EQ(gm.ballPool.size(), 19u);
  EXPECT_EQ(GameManager::kBallPoolSize, 20);
}

TEST(GameManagerTest, EscapePausesAndResumesAndPauseFreezesTimers) {
  InPlay p;
  // The timers are set by hand so that they are already running when the pause begins.
  p.gm.autoLaunchTimer = 5;
  p.gm.coinTimer = 4;
  p.gm.bombDestroyCount = 1;
  p.h.Step(10);
  p.h.PressKey(Key::Escape);  // the frame of the key still runs on its own time step
  EXPECT_EQ(Time::timeScale(), 0);
  // Read after the key press rather than before it, because that frame still advances the timers.
  const float levelTime = p.gm.levelTime;
  ASSERT_TRUE(p.gm.optionsGUI);
  EXPECT_TRUE(p.gm.optionsGUI->activeSelf());
  const float coin = p.gm.coinTimer, bomb = p.gm.bombDestroyTime;
  const Vec3 ball = p.gm.ballsInPlay[0]->transform().position();
  p.h.Step(120);
  // Exact comparison is intended here and below: at time scale 0 a frame must add nothing, not
  // merely very little.
  EXPECT_EQ(p.gm.levelTime, levelTime);
  EXPECT_EQ(p.gm.coinTimer, coin);
  EXPECT_EQ(p.gm.bombDestroyTime, bomb);
  EXPECT_EQ(p.gm.ballsInPlay[0]->transform().position(), ball);
  p.h.PressKey(Key::Escape);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(p.gm.optionsGUI->activeSelf());
  p.h.Step(2);
  EXPECT_GT(p.gm.levelTime, levelTime);
}

TEST(GameManagerTest, EscapeWhenCompletedResumes) {
  PlayHarness h(Rack());
  GameManager& gm = h.controller();
  h.Step();
  // State and time scale are forced by hand to imitate a finished level. Escape then has to
  // restart time rather than open the options overlay.
  gm.gameState = GameState::Completed;
  Time::SetTimeScale(0);
  h.PressKey(Key::Escape);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(gm.optionsGUI->activeSelf());
}

TEST(GameManagerTest, LosingTheLastBallCountsAndRelaunchesAfterEightSeconds) {
  InPlay p;
  BallManager& ball = *p.gm.ballsInPlay[0];
  // Difficulty and hit count start above zero so that the resets checked after the loss are
  // visible.
  p.gm.currentLevel->difficultyLevel = 3;
  p.h.paddle().numHits = 5;
  EXPECT_TRUE(p.gm.BallLost(ball));
  // Losing the last ball already counts the next one, so the automatic launch further down leaves
  // the count at 2.
  EXPECT_EQ(p.gm.usedBallCount, 2);
  EXPECT_EQ(p.gm.inPlayCount, 0);
  EXPECT_EQ(p.gm.ballPool.size(), 20u);
  EXPECT_EQ(p.gm.currentLevel->difficultyLevel, 0);
  EXPECT_EQ(p.h.paddle().numHits, 0);
  EXPECT_FLOAT_EQ(p.gm.autoLaunchTimer, 8);
  EXPECT_FALSE(ball.gameObject().activeSelf());
  EXPECT_EQ(ball.transform().position(), GameManager::kParking);
  // The waits end at 7.9 and 8.1 seconds, one on each side of the eight-second countdown.
  p.h.StepSeconds(7.9f);
  EXPECT_EQ(p.gm.inPlayCount, 0);
  p.h.StepSeconds(0.2f);
  EXPECT_EQ(p.gm.inPlayCount, 1);
  EXPECT_EQ(p.gm.usedBallCount, 2);
}

TEST(GameManagerTest, ALossBeforeTheFirstLaunchCountsNoBall) {
  PlayHarness h(Rack());
  GameManager& gm = h.controller();
  h.SkipIntro();
  gm.InstaDeath();  // no ball: only the paddle's part
  EXPECT_EQ(gm.usedBallCount, 0);
  // The paddle still goes into its dead time of about two seconds, although no ball was there to
  // lose.
  EXPECT_GT(h.paddle().deadTimer, 1.9f);
}

TEST(GameManagerTest, InstaDeathPutsEveryBallBackAndCountsOne) {
  InPlay p;
  // With the ball from InPlay this makes three in play. The used count must still rise only from 1
  // to 2, because the whole loss counts once and not per ball.
  p.gm.LaunchBall({1, 3, 0}, 60, false);
  p.gm.LaunchBall({-1, 3, 0}, 120, false);
  ASSERT_EQ(p.gm.inPlayCount, 3);
  p.gm.InstaDeath();
  EXPECT_EQ(p.gm.inPlayCount, 0);
  EXPECT_TRUE(p.gm.ballsInPlay.empty());
  EXPECT_EQ(p.gm.ballPool.size(), 20u);
  EXPECT_EQ(p.gm.usedBallCount, 2);
}

TEST(GameManagerTest, PoolOfTwentyBallsRunsDry) {
  InPlay p;
  // One ball is already out, so only 19 of these 25 requests can be met; the rest are dropped
  // without an error.
  for (int i = 0; i < 25; ++i) p.gm.LaunchBall({0, 5, 0}, 60, false);
  EXPECT_EQ(p.gm.inPlayCount, 20);
  // An empty pool is reported as a null pointer, which callers have to check.
  EXPECT_EQ(p.gm.ActivateBall({0, 0, 0}), nullptr);
}

TEST(GameManagerTest, BlockComboPaysFromThreeBlocks) {
  InPlay p;
  // Multiplier 1: one ball, base difficulty 0, no artifacts.
  ASSERT_EQ(p.gm.GetCurrentMultiplier(), 1);
  p.gm.ScoreBlockCombo(2);
  EXPECT_EQ(p.gm.score, 0);
  EXPECT_FALSE(p.gm.lastMessage);
  // The combo enters the bonus curve two blocks lower, so three blocks are worth the curve's value
  // at 1, which is 10.659 cut to 10.
  p.gm.ScoreBlockCombo(3);
  EXPECT_EQ(p.gm.score, 10);
  // The praise follows the combo message; the combo message is the one before it.
  ASSERT_TRUE(p.gm.lastMessage);
  ASSERT_TRUE(p.gm.lastMessage->lastMessage);
  EXPECT_EQ(p.gm.lastMessage->lastMessage->message, "3 Block Combo: 10 Points!");
  // Multiplier 3 with three balls in play.
  p.gm.LaunchBall({0, 5, 0}, 60, false);
  p.gm.LaunchBall({0, 5, 0}, 60, false);
  ASSERT_EQ(p.gm.GetCurrentMultiplier(), 3);
  // Cleared before each call so that the expected value is that of one combo alone.
  p.gm.score = 0;
  p.gm.ScoreBlockCombo(10);
  // Ten blocks read the curve at 8: 33.145 is cut to 33, times 3 gives 99.
  EXPECT_EQ(p.gm.score, 99);
  p.gm.score = 0;
  p.gm.ScoreBlockCombo(43);
  // Forty-three blocks read the curve at 41, where the ceiling of 5000 applies before the
  // multiplier of 3.
  EXPECT_EQ(p.gm.score, 15000);
  EXPECT_EQ(Newest(p.gm).empty(), false);
}

TEST(GameManagerTest, MultiplierAddsBallsBallLevelAndArtifacts) {
  InPlay p;
  p.gm.baseDifficultyLevel = 2;
  p.gm.artifactMultiplierBonus = 1;
  // One ball in play plus ball level 2 plus artifact bonus 1 gives 4, so the 25 points awarded
  // next become 100.
  EXPECT_EQ(p.gm.GetCurrentMultiplier(), 4);
  EXPECT_EQ(p.gm.AwardPoints(25), 100);
  p.gm.BallLost(*p.gm.ballsInPlay[0]);
  EXPECT_EQ(p.gm.GetCurrentMultiplier(), 4);  // no ball counts as one
}

TEST(GameManagerTest, LaserPeriodPaysItsBonusOnce) {
  InPlay p;
  PlayerBarManager& bar = p.h.paddle();
  // Ending a laser that was not held must neither pay nor show a message.
  bar.LoseLaser();
  EXPECT_EQ(p.gm.score, 0);
  EXPECT_FALSE(p.gm.lastMessage);
  p.gm.LaserDestroyed();  // no laser power: a shot still in flight does not count
  EXPECT_EQ(p.gm.laserDestroyCount, 0);
  bar.GiveLaser();
  for (int i = 0; i < 15; ++i) p.gm.LaserDestroyed();
  EXPECT_EQ(p.gm.laserDestroyCount, 15);
  bar.LoseLaser();
  // Fifteen blocks are worth 99 on the curve, and one ball keeps the multiplier at 1.
  EXPECT_EQ(p.gm.score, 99);
  EXPECT_EQ(p.gm.laserDestroyCount, 0);
}

TEST(GameManagerTest, BombBonusPaysOnceAfterTheLastBombedBlock) {
  InPlay p;
  p.gm.BlockBombed();
  p.h.StepSeconds(0.1f);
  p.gm.BlockBombed();
  p.h.StepSeconds(0.1f);
  p.gm.BlockBombed();
  // The first block is now 0.4 seconds old and the last only 0.2. Still unpaid here but paid 0.15
  // seconds later, the bonus shows that each bombed block restarts the wait.
  p.h.StepSeconds(0.2f);
  EXPECT_EQ(p.gm.score, 0);
  EXPECT_EQ(p.gm.bombDestroyCount, 3);
  p.h.StepSeconds(0.15f);
  // Worth 14 points: the curve gives 14.85 for three blocks and the cast drops the fraction.
  EXPECT_EQ(p.gm.score, static_cast<int>(GameManager::EscalatingBonus(3)));
  EXPECT_EQ(p.gm.bombDestroyCount, 0);
  // A fourth block later starts a new count.
  p.h.StepSeconds(0.5f);
  p.gm.BlockBombed();
  EXPECT_EQ(p.gm.bombDestroyCount, 1);
}

TEST(GameManagerTest, BlockMultiplierDoublesToEightAndStops) {
  InPlay p;
  // Three calls double the multiplier from 1 through 2 and 4 to 8.
  p.gm.IncreaseBlockMultiplier();
  EXPECT_EQ(Newest(p.gm), "Block Multiplier x2!");
  p.gm.IncreaseBlockMultiplier();
  p.gm.IncreaseBlockMultiplier();
  EXPECT_EQ(p.gm.collectedBlockMultiplier, 8);
  EXPECT_EQ(Newest(p.gm), "Block Multiplier x8!");
  const auto newest = p.gm.lastMessage;
  p.gm.IncreaseBlockMultiplier();
  EXPECT_EQ(p.gm.collectedBlockMultiplier, 8);
  // Comparing the handle, not the text, shows that a call at the limit puts up no further message.
  EXPECT_TRUE(p.gm.lastMessage == newest);
}

TEST(GameManagerTest, ExtraBlockArtifactsAddOncePerCollection) {
  InPlay p;
  p.gm.blockBonus = 2;
  p.gm.collectedBlockMultiplier = 4;
  p.gm.BlockCollected(1);
  // The multiplier applies to the block alone and the bonus is added afterwards: 1 x 4 + 2 = 6,
  // not (1 + 2) x 4 = 12.
  EXPECT_EQ(p.gm.collectedBlockCount, 6);
}

TEST(GameManagerTest, LevelBonusFallsWithBallsAndTime) {
  InPlay p;
  p.gm.usedBallCount = 1;
  p.gm.levelTime = 100;
  // The values fit 220 - 20 per ball - half a point per second, not below zero, times the
  // difficulty tier plus one. Here that is 220 - 20 - 50 = 150; eleven balls would give -50, which
  // becomes 0; and one ball at time 0 on tier 2 gives 200 x 3 = 600.
  EXPECT_EQ(p.gm.GetLevelBonus(), 150);
  p.gm.usedBallCount = 11;
  EXPECT_EQ(p.gm.GetLevelBonus(), 0);
  p.gm.usedBallCount = 1;
  p.gm.levelTime = 0;
  p.gm.currentLevel->difficultyTier = 2;
  EXPECT_EQ(p.gm.GetLevelBonus(), 600);
}

TEST(GameManagerTest, FallingStarsComeOncePerThresholdEvenAllAtOnce) {
  InPlay p;
  // The thresholds are set low and the score jumps past them together, so one frame has to bring
  // out three stars. The second step shows that a threshold already passed gives no further star.
  p.gm.bronzeScore = 100;
  p.gm.silverScore = 200;
  p.gm.goldScore = 300;
  p.gm.score = 1000;
  p.h.Step();
  EXPECT_EQ(p.gm.numFallingStarsSpawned, 3);
  EXPECT_EQ(p.h.scene().FindObjectsOfType<FallingStar>().size(), 3u);
  p.h.Step();
  EXPECT_EQ(p.gm.numFallingStarsSpawned, 3);
}

TEST(GameManagerTest, HiddenCoinsAreOfferedAtTwoThirdsAndOneThird) {
  InPlay p;
  GameLevel& lv = *p.gm.currentLevel;
  ASSERT_EQ(lv.totalBlocksCount, 30);
  // Exactly two thirds is not yet enough: the offer comes when fewer than 20 of the 30 blocks
  // remain, so 19 triggers it.
  lv.remainBlocksCount = 20;
  p.h.Step();
  EXPECT_EQ(p.gm.numCoinsSpawned, 0);
  lv.remainBlocksCount = 19;
  p.h.Step();
  EXPECT_EQ(p.gm.numCoinsSpawned, 1);
  ASSERT_TRUE(p.gm.coinBlock);
  EXPECT_TRUE(p.gm.coinBlock->hasCoin);
  ASSERT_TRUE(p.gm.hiddenTell);
  EXPECT_EQ(p.gm.hiddenTell->transform().parent(), &p.gm.coinBlock->transform());
  EXPECT_NEAR(p.gm.hiddenTell->transform().position().z, p.gm.coinBlock->transform().position().z - 0.3f, 1e-4f);
  // Ten seconds to break it, then the coin and its tell are gone.
  BlockManager* first = p.gm.coinBlock.Get();
  p.h.StepSeconds(10.05f);
  EXPECT_FALSE(first->hasCoin);
  // The tell gets one more frame to disappear after the block has lost its coin.
  p.h.Step();
  EXPECT_FALSE(p.gm.hiddenTell);
  lv.remainBlocksCount = 9;
  p.h.Step();
  EXPECT_EQ(p.gm.numCoinsSpawned, 2);
  EXPECT_TRUE(p.gm.coinBlock && p.gm.coinBlock->hasCoin);
  // There are only two hidden coins, so emptying the rack further must not offer a third.
  lv.remainBlocksCount = 1;
  p.h.Step(3);
  EXPECT_EQ(p.gm.numCoinsSpawned, 2);
}

TEST(GameManagerTest, ABombAcrossBothThresholdsOffersBothCoinsAndTheSecondReplacesTheFirst) {
  InPlay p;
  GameLevel& lv = *p.gm.currentLevel;
  // Dropping from 30 to 9 in one frame passes both thresholds. Both offers are counted, but only
  // one block may hold a coin and only one tell may remain.
  lv.remainBlocksCount = 9;
  p.h.Step();
  EXPECT_EQ(p.gm.numCoinsSpawned, 2);
  int holding = 0;
  for (BlockManager* b : p.h.scene().FindObjectsOfType<BlockManager>()) holding += b->hasCoin ? 1 : 0;
  EXPECT_EQ(holding, 1);
  EXPECT_EQ(p.h.scene().FindObjectsOfType<HiddenTell>().size(), 1u);
}

TEST(GameManagerTest, ACoinHeldFromAnEarlierPlayIsNotOfferedAgain) {
  PlayHarness::Options o = Rack();
  o.setupProfile = [](Profile& profile) {
    std::vector<bool> coins(10, false);
    coins[static_cast<size_t>(CoinType::Hidden1)] = true;
    // The result must be stored under the name that the harness level carries; the HadSilverCoin
    // check below fails if the two names differ.
    profile.ReportLevelComplete("Test", 0, coins, 0, 0.0f, {});
  };
  InPlay p(o);
  ASSERT_TRUE(p.gm.HadSilverCoin(CoinType::Hidden1));
  p.gm.currentLevel->remainBlocksCount = 19;
  p.h.Step();
  // The threshold is counted although nothing is offered. That keeps the numbering right, so the
  // next offer stands for Hidden2 and not for Hidden1.
  EXPECT_EQ(p.gm.numCoinsSpawned, 1);
  EXPECT_FALSE(p.gm.coinBlock);
  p.gm.currentLevel->remainBlocksCount = 9;
  p.h.Step();
  ASSERT_TRUE(p.gm.coinBlock);
  p.gm.FoundBlockCoin();
  EXPECT_FALSE(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::Hidden1)]);
  EXPECT_TRUE(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::Hidden2)]);
}

TEST(GameManagerTest, CompletionFixesBonusesAndTheCoinsOfThisPlay) {
  InPlay p;
  p.gm.usedBallCount = 2;
  p.gm.lastBlockByPlayer = true;
  p.gm.score = 0;
  // Called directly with the rack still standing, so the results come from the values set above
  // and not from play.
  p.gm.CompleteLevel();
  EXPECT_EQ(p.gm.gameState, GameState::Completed);
  EXPECT_EQ(p.gm.lastBlockBonus, 2);  // cost tier 0
  EXPECT_TRUE(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::FinishLevel)]);
  EXPECT_FALSE(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::NoDeath)]);  // two balls used
  // Earned although no block was broken in this play, so the coin does not depend on how many
  // blocks were collected. Together with FinishLevel it makes up the total of two.
  EXPECT_TRUE(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::AllBlocksCollected)]);
  EXPECT_FALSE(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::AllBonusItemsCollected)]);
  EXPECT_EQ(p.gm.GetNumSilverCoins(), 2);
}

TEST(GameManagerTest, ABossLevelKeepsNoDeathWithThreeBalls) {
  InPlay p;
  p.gm.currentLevel->isBossLevel = true;
  // Two balls already cost the coin on an ordinary level, as the completion test above shows; a
  // boss level allows three.
  p.gm.usedBallCount = 3;
  p.gm.CompleteLevel();
  EXPECT_TRUE(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::NoDeath)]);
  EXPECT_TRUE(p.gm.silverCoinEarned[static_cast<size_t>(CoinType::GoldenAlien)]);
}

TEST(GameManagerTest, ALevelWithEveryCoinEarnsNoneAgain) {
  PlayHarness::Options o = Rack();
  // The stored result has all ten coins set, so completion finds nothing new to give, not even the
  // coin for finishing.
  o.setupProfile = [](Profile& profile) { profile.ReportLevelComplete("Test", 0, std::vector<bool>(10, true), 0, 0.0f, {}); };
  InPlay p(o);
  p.gm.CompleteLevel();
  EXPECT_EQ(p.gm.GetNumSilverCoins(), 0);
}

TEST(GameManagerTest, ClearingTheRackCompletesTheLevel) {
  InPlay p(Rack(Layout({"", "", "  V"})));
  ASSERT_EQ(p.gm.currentLevel->remainBlocksCount, 1);
  BlockManager* block = p.h.scene().FindObjectOfType<BlockManager>();
  ASSERT_NE(block, nullptr);
  block->DestroyBlock({0, 1, 0}, 1);
  // Completion is noticed by the play's own frame update, not inside DestroyBlock, so frames have
  // to run before the state is checked.
  p.h.Step(2);
  EXPECT_EQ(p.gm.gameState, GameState::Completed);
  EXPECT_TRUE(p.gm.lastBlockByPlayer);
  EXPECT_EQ(p.gm.score, 10);
  EXPECT_EQ(p.gm.collectedBlockCount, 1);
  const float t = p.gm.levelTime;
  p.h.Step(60);
  EXPECT_EQ(p.gm.levelTime, t);  // the clock stops at completion
}

TEST(GameManagerTest, ARackWithoutCountableBlocksCompletesDuringTheIntro) {
  // InPlay would skip the intro and launch a ball, so the harness is used directly here to let
  // completion happen in the opening frames.
  PlayHarness h(Rack(Layout({"", "  000"})));
  h.Step(3);
  EXPECT_EQ(h.controller().gameState, GameState::Completed);
  EXPECT_EQ(h.controller().levelBonus, 200);  // 220 - 20 x (0 balls + 1 for not started)
}

TEST(GameManagerTest, TheProfileLevelNameChoosesTheLevel) {
  PlayHarness::Options o;
  o.levelName = "";  // none: the endless rainbow level, or the first level
  PlayHarness h(o);
  EXPECT_EQ(h.controller().LevelName(), GameManager::kDefaultLevelName);
}

TEST(GameManagerTest, AlienSlotsComeEveryTenSecondsAfterSeventyFiveAndNeverWhenSuppressed) {
  InPlay p;
  p.gm.ballsInPlay[0]->caught = true;
  // Set just short of 75 seconds. One frame schedules the first slot without reaching it; thirteen
  // more at 1/120 second bring the clock to about 75.02, which uses that slot and moves the next
  // one to 85.
  p.gm.levelTime = 74.9f;
  p.h.Step();
  EXPECT_FLOAT_EQ(p.gm.nextAlienLaunch, 75);
  p.h.Step(13);
  EXPECT_FLOAT_EQ(p.gm.nextAlienLaunch, 85);
  p.gm.suppressAliens = true;
  // The clock is now past the slot at 85, so an unchanged value shows that suppression skips the
  // slot rather than moving it on.
  p.gm.levelTime = 90;
  p.h.Step();
  EXPECT_FLOAT_EQ(p.gm.nextAlienLaunch, 85);
}
