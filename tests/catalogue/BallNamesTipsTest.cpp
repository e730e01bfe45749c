/*
 * Pins the texts for ball levels, then draws random tips until the whole list has turned up. The
 * tests share nothing; the second seeds the random state itself.
 */
#include <gtest/gtest.h>

#include <set>

#include "catalogue/BallNames.h"
#include "catalogue/Tips.h"
#include "engine/Random.h"

TEST(BallNames, DescriptionsByBallLevel) {
  ASSERT_EQ(BallNames::AllDescriptions().size(), BallNames::All.size());
  EXPECT_EQ(BallNames::GetDescription(0), "Score x1, Speed normal");
  EXPECT_EQ(BallNames::GetDescription(1), "Score x2, Speed +1");
  EXPECT_EQ(BallNames::GetDescription(3), "Score x4, Speed +3");
  EXPECT_EQ(BallNames::GetDescription(11), "Score x12, Speed +11");
  // Level n reads as score x(n+1) and speed +n, but 12 is past the last ball and keeps the text of
  // 11.
  EXPECT_EQ(BallNames::GetDescription(12), "Score x12, Speed +11");
  EXPECT_EQ(BallNames::All[0], "Plastic Ball");
  EXPECT_EQ(BallNames::All[11], "Unobtainium Ball");
}

TEST(Tips, RandomTipsArePrefixedAndCoverTheList) {
  engine::Random::InitState(7);
  std::set<std::string> seen;
  // 2000 draws give each of the 24 tips about 83 chances.
  for (int i = 0; i < 2000; ++i) {
    std::string tip = Tips::GetRandomTip();
    ASSERT_EQ(tip.rfind("Tip: ", 0), 0u);
    ASSERT_GT(tip.size(), 5u);
    seen.insert(tip.substr(5));
  }
  EXPECT_EQ(seen.size(), 24u);
  EXPECT_TRUE(seen.count("Silver blocks require multiple hits to destroy."));
  EXPECT_EQ(Tips::AllTips[0], "Equip Power-Up capsules before a level for an advantage.");
}
