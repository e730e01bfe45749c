// The shooting star and the paper doll.
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/Decorations.h"
#include "effects/PaperDoll.h"
#include "effects/ShootingStar.h"
#include "engine/GameObject.h"
#include "engine/ParticleEmitter.h"
#include "engine/Random.h"
#include "persistence/Profile.h"
#include "support/SceneFrames.h"
#include "support/TempDataFolder.h"

namespace {

class DecorationsTest : public frames_test::FrameTest {};

TEST_F(DecorationsTest, AShootingStarStreaksFromAboveTowardTheHorizonWithItsTrailBehind) {
  for (int seed : {1, 2, 3}) {
    SCOPED_TRACE(seed);
    engine::Random::InitState(seed);
    engine::GameObject& o = scene.Instantiate(content::Decorations::ShootingStar());
    auto* star = o.GetComponent<ShootingStar>();
    ASSERT_TRUE(star && star->quad && star->parts);
    EXPECT_TRUE(star->parts->GetComponent<engine::ParticleEmitter>());
    Frame();  // Start, then the first step
    const engine::Vec3 d = star->direction;
    EXPECT_NEAR(d.Length(), 1.0f, 1e-4f);
    // Heading for a point of y = 0 with |x| <= 9 from y = 18.
    const engine::Vec3 p0 = o.transform().position();
    const float along = (p0.y - 0) / -d.y;
    EXPECT_LE(std::fabs(p0.x + d.x * along), 9.01f);
    Run(0.1f);
    const engine::Vec3 p1 = o.transform().position();
    EXPECT_NEAR((p1 - p0).Length(), 5.0f, 0.2f) << "50 units a second";
    // The trail's +Z points back along the flight.
    const engine::Vec3 back = star->parts->transform().rotation().Rotate(engine::Vec3{0, 0, 1});
    EXPECT_NEAR(back.x, -d.x, 1e-3f);
    EXPECT_NEAR(back.y, -d.y, 1e-3f);
    scene.Destroy(o);
    Frame();
  }
}

TEST_F(DecorationsTest, ThePaperDollShowsTheChosenBallAndFollowsTheChoice) {
  testing_support::TempDataFolder data;
  Profile::DiscardCurrentForTests();
  Profile::Current().SetDifficultyLevel(2);
  engine::GameObject& o = scene.CreateGameObject("Doll");
  o.transform().SetPosition({1, 2, 0});
  auto& doll = o.AddComponent<PaperDoll>();
  for (int i = 0; i < 4; ++i) doll.ballPrefabs.push_back({"BallModel" + std::to_string(i), [](engine::GameObject&) {}});
  Frame();
  ASSERT_TRUE(doll.currentBall);
  EXPECT_EQ(doll.currentBall->name, "BallModel2");
  const engine::Vec3 at = doll.currentBall->transform().position();
  EXPECT_NEAR(at.x, 0.3f, 1e-5f);
  EXPECT_NEAR(at.y, 2.8f, 1e-5f);
  engine::GameObject* first = doll.currentBall.Get();

  Profile::Current().SetDifficultyLevel(3);
  Frame();
  ASSERT_TRUE(doll.currentBall);
  EXPECT_EQ(doll.currentBall->name, "BallModel3");
  Frame();
  EXPECT_NE(doll.currentBall.Get(), first);
  EXPECT_EQ(scene.Find("BallModel2"), nullptr) << "the old model goes";
  Profile::DiscardCurrentForTests();
}

}  // namespace
