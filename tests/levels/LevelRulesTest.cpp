/*
 * Pins down how GameLevel scores a layout, awards stars, steps difficulty, prices unlocks and
 * decides that a level is complete. Tests that need a level object build their own LevelScene, so
 * no state passes between them, and set the level's fields directly before asking for results.
 * Those about blocks must first generate the rack, from levelLayout or from a layout passed in.
 */
#include <gtest/gtest.h>

#include "levels/LevelFixture.h"
#include "levels/RackEntryEffect.h"

using levels_test::Crlf;
using levels_test::LevelScene;

namespace {

TEST(LevelRules, StarThresholdsFromTheOptimumScore) {
  LevelScene s;
  s.level->hardBronzeScore = 1234;
  // The expected values are half, twice and three times 1234 (617, 2468, 3702), each rounded down
  // to a multiple of ten. Reaching a threshold exactly earns its star.
  EXPECT_EQ(s.level->GetBronzeScore(), 610);
  EXPECT_EQ(s.level->GetSilverScore(), 2460);
  EXPECT_EQ(s.level->GetGoldScore(), 3700);
  EXPECT_EQ(s.level->GetNumStars(2459), 1);
  EXPECT_EQ(s.level->GetNumStars(2460), 2);
  EXPECT_EQ(s.level->GetNumStars(3700), 3);
  EXPECT_EQ(s.level->GetNumStars(609), 0);
  EXPECT_EQ(GameLevel::BronzeScoreFor(1000, 12), 6500);
  EXPECT_EQ(GameLevel::SilverScoreFor(1000, 12), 14000);
  EXPECT_EQ(GameLevel::GoldScoreFor(1000, 12), 27000);
  EXPECT_EQ(GameLevel::GoldScoreFor(2000000000, 12), INT_MAX / 10 * 10);  // no overflow
}

TEST(LevelRules, ZeroOptimumGivesEveryScoreThreeStarsAndIsComputedAgain) {
  LevelScene s;
  // No layout is set yet, so all three thresholds are 0 and a score of 0 already reaches gold.
  EXPECT_EQ(s.level->GetGoldScore(), 0);
  EXPECT_EQ(s.level->GetNumStars(0), 3);
  s.level->levelLayout = "V1*";
  EXPECT_EQ(s.level->GetOptimumScore(), 100);  // 10 + 90 + 0
  // On its own "VV" would score 20; the earlier nonzero result is kept.
  s.level->levelLayout = "VV";
  EXPECT_EQ(s.level->GetOptimumScore(), 100);  // cached once not 0
}

TEST(LevelRules, OptimumScoreCountsEveryTokenOnRackLines) {
  EXPECT_EQ(GameLevel::CalculateOptimumScore(Crlf({"V-I|B", "A|G", "#move 1 1", "6D0*@CS"})), 10 + 10 + 10 + 30 + 30 + 190);
  // A line starting with # scores nothing, even when token letters follow.
  EXPECT_EQ(GameLevel::CalculateOptimumScore("#VVVV"), 0);
  EXPECT_EQ(GameLevel::GetPoints(0), 10);
  EXPECT_EQ(GameLevel::GetPoints(12), 90);
  EXPECT_EQ(GameLevel::GetPoints(17), 190);
  EXPECT_EQ(GameLevel::GetPoints(18), 0);
  EXPECT_EQ(GameLevel::GetPoints(-1), 0);
}

TEST(LevelRules, DifficultyStepsAndResets) {
  LevelScene s;
  for (int i = 0; i < 8; ++i) s.level->IncreaseDifficulty();
  // Eight raises stop at the cap of 7.
  EXPECT_EQ(s.level->difficultyLevel, 7);
  s.level->ReduceDifficulty();
  EXPECT_EQ(s.level->difficultyLevel, 6);
  s.level->ResetDifficulty();
  EXPECT_EQ(s.level->difficultyLevel, 0);
  s.level->ReduceDifficulty();
  EXPECT_EQ(s.level->difficultyLevel, 0);
  // Both counts are set because the health percentage is remaining over total, here 3 / 4 after
  // one hit. The hit also raises the difficulty.
  s.level->remainBossHitCount = s.level->totalBossHitCount = 4;
  s.level->BossHit();
  EXPECT_EQ(s.level->remainBossHitCount, 3);
  EXPECT_EQ(s.level->difficultyLevel, 1);
  EXPECT_FLOAT_EQ(s.level->GetBossHealthPercent(), 0.75f);
  EXPECT_TRUE(s.level->IsBossAlive());
}

TEST(LevelRules, UnlockCost) {
  LevelScene s;
  // Tiers of 0 and below cost 50; above that the expected price is 100 per tier.
  for (auto [tier, cost] : {std::pair{-2, 50}, {0, 50}, {1, 100}, {3, 300}}) {
    s.level->unlockCostTier = tier;
    EXPECT_EQ(s.level->GetUnlockCost(), cost) << tier;
  }
}

TEST(LevelRules, ImperviousOnlyRackIsCompleteUnlessABossLevel) {
  LevelScene s;
  s.level->levelLayout = Crlf({"000", "#seed", "#bosshits 2"});
  s.level->GenerateRack();
  EXPECT_EQ(s.level->totalBlocksCount, 0);
  EXPECT_EQ(s.BlockCount(), 3);
  EXPECT_TRUE(s.level->IsLevelComplete());
  s.level->isBossLevel = true;
  // The same rack stops counting as complete once the boss flag is set, because boss hits remain.
  EXPECT_FALSE(s.level->IsLevelComplete());
  EXPECT_EQ(s.level->GetRandomBlock(), nullptr);
}

TEST(LevelRules, NotCompleteBeforeTheRackIsBuilt) {
  LevelScene s;
  EXPECT_FALSE(s.level->IsLevelComplete());
  // There are no blocks before or after this call, so completion cannot rest on the block count
  // alone.
  s.level->GenerateRack();  // no layout: an empty rack
  EXPECT_TRUE(s.level->IsLevelComplete());
}

TEST(LevelRules, EntryEffectsOnEveryBlockButNotOnTheFinalBoss) {
  for (bool finalBoss : {false, true}) {
    SCOPED_TRACE(finalBoss);
    LevelScene s;
    s.level->isBossLevel = finalBoss;
    s.level->difficultyTier = finalBoss ? 12 : 3;
    s.level->levelLayout = "VVB-";
    s.level->GenerateRack();
    ASSERT_NE(s.level->generateEffect, nullptr);
    int withEffect = 0;
    for (BlockManager* b : s.scene->FindObjectsOfType<BlockManager>())
      withEffect += b->gameObject().GetComponent<RackEntryEffect>() != nullptr;
    // The dash places no block, so "VVB-" gives three bodies.
    EXPECT_EQ(withEffect, finalBoss ? 0 : 3);
  }
}

TEST(LevelRules, RandomBlockIsACountableOne) {
  LevelScene s;
  s.level->GenerateFromLayout("0V0");
  // Only the middle block is countable; repeated draws make a wrong random pick very likely to
  // show.
  for (int i = 0; i < 20; ++i) {
    BlockManager* b = s.level->GetRandomBlock();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->isImpervious);
  }
}

}  // namespace
