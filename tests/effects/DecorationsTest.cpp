// The shooting star and the paper doll.
#include <gtest/gtest.h>

#include <cmath>

#include "content/art/Decorations.h"
#include "effects/GenLevelPreview.h"
#include "effects/LevelPreview.h"
#include "effects/PaperDoll.h"
#include "effects/PreviewCube.h"
#include "effects/ShootingStar.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/ParticleEmitter.h"
#include "engine/Texture.h"
#include "engine/Random.h"
#include "persistence/Profile.h"
#include "support/SceneFrames.h"
#include "support/TempDataFolder.h"

namespace {

class DecorationsTest : public frames_test::FrameTest {};

TEST_F(DecorationsTest, AShootingStarStreaksFromAboveTowardTheHorizonWithItsTrailBehind) {
  // The path is random, so the geometry is checked for several seeds.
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
    // Distance along the flight until y is 0. It needs a falling direction (d.y below 0): from y =
    // 18 with d.y = -0.9 it is 20 units. p0 is taken after the first step, but it still lies on
    // the same line, so the point reached is the same.
    const float along = (p0.y - 0) / -d.y;
    EXPECT_LE(std::fabs(p0.x + d.x * along), 9.01f);
    Run(0.1f);
    const engine::Vec3 p1 = o.transform().position();
    // 50 units a second for 0.1 s is 5 units.
    EXPECT_NEAR((p1 - p0).Length(), 5.0f, 0.2f) << "50 units a second";
    // The trail's +Z points back along the flight.
    const engine::Vec3 back = star->parts->transform().rotation().Rotate(engine::Vec3{0, 0, 1});
    EXPECT_NEAR(back.x, -d.x, 1e-3f);
    EXPECT_NEAR(back.y, -d.y, 1e-3f);
    // The star is taken away before the next seed, so each pass looks at a star of its own.
    scene.Destroy(o);
    Frame();
  }
}

TEST_F(DecorationsTest, ThePaperDollShowsTheChosenBallAndFollowsTheChoice) {
  // The temporary folder is in place before the current profile is dropped, so the profile used
  // below starts there and not from what an earlier test left in memory.
  testing_support::TempDataFolder data;
  Profile::DiscardCurrentForTests();
  Profile::Current().SetDifficultyLevel(2);
  engine::GameObject& o = scene.CreateGameObject("Doll");
  o.transform().SetPosition({1, 2, 0});
  auto& doll = o.AddComponent<PaperDoll>();
  // The models are empty and differ only in name, so the name alone tells which index was chosen.
  for (int i = 0; i < 4; ++i) doll.ballPrefabs.push_back({"BallModel" + std::to_string(i), [](engine::GameObject&) {}});
  Frame();
  ASSERT_TRUE(doll.currentBall);
  EXPECT_EQ(doll.currentBall->name, "BallModel2");
  const engine::Vec3 at = doll.currentBall->transform().position();
  // The model stands at an offset of (-0.7, 0.8) from the doll, which is at (1, 2).
  EXPECT_NEAR(at.x, 0.3f, 1e-5f);
  EXPECT_NEAR(at.y, 2.8f, 1e-5f);
  // Kept only to compare addresses. The object it points to is gone by the time of that
  // comparison, so it must not be dereferenced.
  engine::GameObject* first = doll.currentBall.Get();

  // The first frame after the change already has the new model as the current one. The old model
  // is looked for only after a second frame.
  Profile::Current().SetDifficultyLevel(3);
  Frame();
  ASSERT_TRUE(doll.currentBall);
  EXPECT_EQ(doll.currentBall->name, "BallModel3");
  Frame();
  EXPECT_NE(doll.currentBall.Get(), first);
  EXPECT_EQ(scene.Find("BallModel2"), nullptr) << "the old model goes";
  // Keeps difficulty 3 from reaching later tests through the shared profile.
  Profile::DiscardCurrentForTests();
}

// The first level preview makes the shared materials from its pictures; a later one picks
// from that same list whatever pictures it was given.
TEST_F(DecorationsTest, LevelPreviewsShareTheMaterialsTheFirstOneMade) {
  // The list is static and outlives the scene, so it is emptied before and after the test.
  // Otherwise materials from another test would decide the result.
  LevelPreview::ForgetMaterialsForTests();
  std::vector<std::shared_ptr<engine::Texture>> first{engine::Texture::Create(2, 2, "A"),
                                                      engine::Texture::Create(2, 2, "B")};
  // The pictures are set after the component is added but before a frame runs. The material is
  // chosen during that frame, so callers must run one before reading it from the returned
  // renderer.
  const auto preview = [&](std::vector<std::shared_ptr<engine::Texture>> pictures) -> const engine::MeshRenderer& {
    engine::GameObject& o = scene.CreateGameObject("Preview");
    auto& r = o.AddComponent<engine::MeshRenderer>();
    o.AddComponent<LevelPreview>().thumbnails = std::move(pictures);
    return r;
  };
  const engine::MeshRenderer& a = preview(first);
  Frame();
  ASSERT_EQ(LevelPreview::Materials().size(), 2u);
  ASSERT_TRUE(a.material);
  // The pick may be either picture, so both are accepted.
  EXPECT_TRUE(a.material->texture == first[0] || a.material->texture == first[1]);
  EXPECT_FALSE(a.material->lit);
  // A third picture adds no material: the count stays at two and the name "C" never shows up.
  const engine::MeshRenderer& b = preview({engine::Texture::Create(2, 2, "C")});
  Frame();
  EXPECT_EQ(LevelPreview::Materials().size(), 2u);
  ASSERT_TRUE(b.material);
  EXPECT_NE(b.material->texture->name, "C");
  LevelPreview::ForgetMaterialsForTests();
}

// The column and its cubes draw from the decorations' own random numbers: the game's
// sequence is where it was, so a seeded play is the same with or without them.
TEST_F(DecorationsTest, APreviewColumnLeavesTheGamesRandomNumbersAlone) {
  engine::Random::InitState(7);
  const engine::Random::State before = engine::Random::state();
  auto materials = std::vector<std::shared_ptr<engine::Material>>{engine::Material::Create("m1", engine::Color::White()),
                                                                 engine::Material::Create("m2", engine::Color::White())};
  engine::GameObject& o = scene.CreateGameObject("Column");
  // The template runs this for each cube it makes. The lambda holds its own copy of the material
  // list, and the renderer is there before the component that shows the materials.
  o.AddComponent<GenLevelPreview>().previewCube = {"Cube", [materials](engine::GameObject& c) {
                                                      c.AddComponent<engine::MeshRenderer>();
                                                      c.AddComponent<PreviewCube>().materials = materials;
                                                    }};
  Frame();
  Frame();
  // Proves that the cubes were really made. Without it, an unchanged random state could just mean
  // that nothing had run.
  EXPECT_EQ(scene.FindObjectsOfType<PreviewCube>().size(), 20u);
  EXPECT_TRUE(engine::Random::state() == before);
}

}  // namespace
