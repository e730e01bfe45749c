// The play scene's small spheres (the balls, a saucer's lights) are drawn with as few
// corners as their size on screen needs, and round again on a bigger screen.
#include <gtest/gtest.h>

#include <vector>

#include "content/enemies/EnemyTemplates.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "pieces/BallManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using testing_support::PlayHarness;

namespace {

size_t Corners(const engine::Mesh& m) { return m.positions.size(); }

TEST(SmallSpheres, BallsAndSaucerLightsAreDrawnPlainerWhileSmallOnScreen) {
  PlayHarness::Options o;
  o.layout = "\r\n\r\n    VVVV\r\n";
  PlayHarness h(o);
  h.SkipIntro();
  GameManager& gm = h.controller();
  gm.LaunchBall({0, 0.5f, 0}, 75, true);
  ASSERT_FALSE(gm.ballsInPlay.empty());
  const auto* ball = gm.ballsInPlay[0]->gameObject().GetComponent<engine::MeshRenderer>();
  ASSERT_TRUE(ball && ball->mesh);
  engine::GameObject& saucer = h.scene().Instantiate(content::EnemyTemplates::Alien(false), {0, 6, 0});
  const engine::MeshRenderer* light = nullptr;
  std::vector<engine::MeshRenderer*> parts;
  saucer.GetComponentsInChildren(parts);
  for (engine::MeshRenderer* r : parts)
    if (r->gameObject().name == "Light") light = r;
  ASSERT_TRUE(light && light->mesh);

  struct Case {
    int width, height;
    size_t ballAtMost, ballAtLeast, lightAtMost;
  };
  // 1280x720: a ball about 20 pixels across, a light about 4; 2560x1440: twice those.
  const Case cases[] = {{1280, 720, 120, 0, 50}, {2560, 1440, 1000, 200, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    engine::Screen::SetSize(c.width, c.height);
    engine::Renderer renderer;
    renderer.Build(h.scene());
    const size_t ballCorners = Corners(renderer.MeshForSize(*ball));
    EXPECT_LE(ballCorners, c.ballAtMost);
    EXPECT_GE(ballCorners, c.ballAtLeast);
    EXPECT_LE(Corners(renderer.MeshForSize(*light)), c.lightAtMost);
  }
  engine::Screen::SetSize(1280, 720);
}

}  // namespace
