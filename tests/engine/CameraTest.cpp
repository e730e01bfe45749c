/*
 * Checks that a camera's projection and its inverse agree: world points become pixels with a
 * depth, and pixels become rays that are followed to the z = 0 plane. The camera tests start from
 * a 1280 by 720 screen and one camera ten units in front of that plane. The pixel results depend
 * on the size last given to Screen, which is why the pose test sets it again for each pose. The
 * choice of the main camera is tested by adding, disabling and destroying cameras in the scene.
 */
#include "engine/Camera.h"

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/Screen.h"

namespace engine {
namespace {

class CameraTest : public testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(1280, 720);
    GameObject& o = scene.CreateGameObject("camera");
    o.transform().SetLocalPosition({0, 0, -10});
    cam = &o.AddComponent<Camera>();
  }
  Scene scene;
  Camera* cam = nullptr;
};

TEST_F(CameraTest, ScreenOriginIsBottomLeft) {
  Vec3 centre = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(centre.x, 640, 1e-3f);
  EXPECT_NEAR(centre.y, 360, 1e-3f);
  EXPECT_NEAR(centre.z, 10, 1e-4f) << "depth in world units";
  Vec3 upRight = cam->WorldToScreenPoint({1, 1, 0});
  EXPECT_GT(upRight.x, 640);
  EXPECT_GT(upRight.y, 360) << "world up is screen up";
  // The top edge of the view at the plane: tan(30 degrees) * 10 world units above the centre.
  Vec3 top = cam->WorldToScreenPoint({0, std::tan(30 * kDeg2Rad) * 10, 0});
  EXPECT_NEAR(top.y, 720, 0.05f);
}

TEST_F(CameraTest, WorldToScreenAndScreenToRayAgreeForAnyCameraPose) {
  struct Pose {
    Vec3 pos, euler;
    float fov;
    int w, h;
  };
  const Pose poses[] = {{{0, 0, -10}, {0, 0, 0}, 60, 1280, 720},
                        {{3, -2, -15}, {10, -20, 5}, 45, 800, 600},
                        {{0, 8, -8}, {45, 0, 0}, 70, 720, 1280}};
  for (const Pose& p : poses) {
    Screen::SetSize(p.w, p.h);
    cam->transform().SetLocalPosition(p.pos);
    cam->transform().SetLocalEulerAngles(p.euler);
    cam->fieldOfView = p.fov;
    // Two opposite corners, the centre and a point off both axes, so a flipped axis or a wrong
    // aspect ratio cannot cancel out.
    for (Vec2 s : {Vec2{0, 0}, Vec2{100, 50}, Vec2{p.w * 0.5f, p.h * 0.5f}, Vec2{float(p.w), float(p.h)}}) {
      Ray r = cam->ScreenPointToRay(s);
      EXPECT_NEAR(r.direction.Length(), 1.0f, 1e-5f);
      Vec3 hit;
      ASSERT_TRUE(r.IntersectPlaneZ(0, hit));
      EXPECT_NEAR(hit.z, 0, 1e-4f);
      Vec3 back = cam->WorldToScreenPoint(hit);
      EXPECT_NEAR(back.x, s.x, 0.05f);
      EXPECT_NEAR(back.y, s.y, 0.05f);
      // ScreenToWorldPoint needs a depth as its z. The one WorldToScreenPoint gave for the hit is
      // passed back in, so the two must measure depth alike to land on the same point.
      Vec3 w = cam->ScreenToWorldPoint({s.x, s.y, back.z});
      EXPECT_NEAR((w - hit).Length(), 0, 1e-3f);
    }
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCamera) {
  EXPECT_EQ(Camera::main(), cam);
  Camera& second = scene.CreateGameObject("second").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), cam);
  cam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  scene.Destroy(second.gameObject());
  scene.EndOfFrame();
  // The first camera is still disabled and the second destroyed, so no candidate is left and main
  // is null.
  EXPECT_EQ(Camera::main(), nullptr);
}

// The first ray would meet the plane five units behind its origin and the second never changes z,
// so both must report a miss rather than a negative or infinite distance. The slanted ray covers
// as much x as z, so from z = -5 it lands at x = 5.
TEST(Ray, PlaneBehindOrParallelIsMissed) {
  Vec3 hit;
  EXPECT_FALSE((Ray{{0, 0, -5}, {0, 0, -1}}).IntersectPlaneZ(0, hit));
  EXPECT_FALSE((Ray{{0, 0, -5}, {1, 0, 0}}).IntersectPlaneZ(0, hit));
  ASSERT_TRUE((Ray{{0, 0, -5}, Vec3{1, 0, 1}.Normalized()}).IntersectPlaneZ(0, hit));
  EXPECT_NEAR(hit.x, 5, 1e-4f);
}

}  // namespace
}  // namespace engine
