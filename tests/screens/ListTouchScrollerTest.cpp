/*
 * Drives a list scroller and a flying icon frame by frame with made-up input and checks where they
 * end up. The scroller is a plain member of the fixture, so it moves only when Step calls its
 * Update or a test calls FollowFocus. Tests feed wheel, finger or key input first and then call
 * Step, which opens the input frame, advances the clock and updates the scroller, in that order.
 * Input is shared by all tests, so it is reset before and after each one.
 */
#include "screens/ListTouchScroller.h"

#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "screens/IconAnimator.h"
#include "support/SceneFrames.h"

namespace {

using engine::Input;

class ListTouchScrollerTest : public frames_test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    engine::Screen::SetSize(1280, 720);
    Input::Reset();
    s.maxY = 2000;
  }
  void TearDown() override {
    Input::Reset();
    FrameTest::TearDown();
  }
  // One frame of input and the scroller's step.
  void Step(float dt = 1.0f / 60.0f) {
    Input::BeginFrame(dt);
    engine::Time::BeginFrame(dt, engine::Time::realtimeSinceStartup() + dt);
    s.Update();
  }
  void Finger(int id, float y, bool down) { Input::FeedPointer(id, {300, y}, down); }
  ListTouchScroller s;
};

TEST_F(ListTouchScrollerTest, TheWheelScrollsByNotchesWithinTheLimitsAndEndsAFling) {
  s.maxY = 300;
  s.scrollVelocity = 900;
  Input::FeedMouseWheel(-2);  // towards the user: further down the list
  Step();
  // Two notches give 240, so one notch is 120 units. The next would reach 360 and is cut to maxY,
  // 300.
  EXPECT_FLOAT_EQ(s.scrollPos.y, 240);
  EXPECT_EQ(s.scrollVelocity, 0);
  Step();  // a notch counts in one frame only
  EXPECT_FLOAT_EQ(s.scrollPos.y, 240);
  Input::FeedMouseWheel(-1);
  Step();
  EXPECT_FLOAT_EQ(s.scrollPos.y, 300);
  Input::FeedMouseWheel(0.5f);  // a smooth wheel's half notch
  Input::FeedMouseWheel(4);
  // Four notches alone are worth 480 units, more than the 300 left above, so the list stops at 0.
  Step();
  EXPECT_FLOAT_EQ(s.scrollPos.y, 0);
}

TEST_F(ListTouchScrollerTest, ADragMovesTheListWithTheFingerAndItsFlingFadesOut) {
  Finger(0, 100, true);
  Step();
  // Five moves of 36 pixels, one per frame, make up the 180 pixels of the drag.
  for (float y = 136; y <= 280; y += 36) {
    Finger(0, y, true);
    Step();
  }
  // 180 pixels up on a 720-pixel screen: 250 canvas units.
  EXPECT_NEAR(s.scrollPos.y, 250, 0.5f);
  // Velocity is kept in screen pixels per second: 36 x 60 = 2160. In canvas units it would be
  // 3000.
  EXPECT_NEAR(s.scrollVelocity, 36 * 60, 1);
  EXPECT_FALSE(s.IsStopped());
  Finger(0, 280, false);
  Step();
  float atRelease = s.scrollPos.y;
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_GT(s.scrollPos.y, atRelease + 100);  // the fling carries on
  for (int i = 0; i < 60; ++i) Step();
  EXPECT_EQ(s.scrollVelocity, 0);
  float settled = s.scrollPos.y;
  Step();
  EXPECT_FLOAT_EQ(s.scrollPos.y, settled);
  // Still not a press until the next touch begins.
  EXPECT_FALSE(s.IsStopped());
  Finger(0, 50, true);
  Step();
  EXPECT_TRUE(s.IsStopped());
}

TEST_F(ListTouchScrollerTest, LimitsStopAFlingAtOnceAndTwoFingersNeitherDragNorStopIt) {
  s.maxY = 100;
  Finger(0, 100, true);
  Step();
  Finger(0, 300, true);
  Step();
  // 200 pixels are about 278 canvas units, well past maxY, so the position is cut to 100 and the
  // velocity dropped with it.
  EXPECT_FLOAT_EQ(s.scrollPos.y, 100);
  EXPECT_EQ(s.scrollVelocity, 0);

  s.maxY = 5000;
  s.scrollPos.y = 1000;
  // The fling is set up by hand, velocity and release time together, instead of through a drag.
  s.scrollVelocity = 600;
  s.timeTouchPhaseEnded = engine::Time::time();
  Finger(1, 200, true);
  Finger(2, 400, true);
  Step();
  Finger(1, 260, true);
  Finger(2, 460, true);
  Step();
  // Two fingers: no drag and no new fling; the running fling goes on (at most 600 x 2/60).
  EXPECT_EQ(s.scrollVelocity, 600);
  EXPECT_GT(s.scrollPos.y, 1000);
  EXPECT_LE(s.scrollPos.y, 1020.01f);
}

TEST_F(ListTouchScrollerTest, ArrowKeysScrollUnlessTheFocusDrivesTheList) {
  Input::FeedKey(engine::Key::Up, true);
  for (int i = 0; i < 60; ++i) Step();
  // Sixty frames of 1/60 second with the key held give 500 units, so the keys scroll 500 units a
  // second.
  EXPECT_NEAR(s.scrollPos.y, 500, 1);
  // The key is still held, so an unchanged position shows that the flag alone stops the scrolling.
  s.arrowKeysScroll = false;
  Step();
  EXPECT_NEAR(s.scrollPos.y, 500, 1);
  s.FollowFocus(1400, 140, 650);
  // The row ends at 1540, below the 650-unit view, so the list moves just far enough to put the
  // row's lower edge on the view's: 890.
  EXPECT_FLOAT_EQ(s.scrollPos.y, 1400 + 140 - 650);
  s.FollowFocus(100, 140, 650);
  // Now the row starts above the view at 890, so its top edge becomes the scroll position.
  EXPECT_FLOAT_EQ(s.scrollPos.y, 100);
  // Four rows take 560 units and fit into 650, so the limit is 0 and not -90.
  EXPECT_EQ(ListTouchScroller::MaxYFor(4, 140, 650), 0);
  EXPECT_EQ(ListTouchScroller::MaxYFor(94, 140, 650), 94 * 140 - 650);
}

TEST_F(ListTouchScrollerTest, TheFlyingIconShrinksFromSourceToDestination) {
  IconAnimator& a = scene.CreateGameObject("Icons").AddComponent<IconAnimator>();
  a.speed = 1;
  engine::Rect r;
  EXPECT_FALSE(a.CurrentRect(r));
  a.Animate(engine::Texture::Create(4, 4), {-600, 0}, {200, -400});
  ASSERT_TRUE(a.CurrentRect(r));
  EXPECT_FLOAT_EQ(r.x, -600);
  EXPECT_FLOAT_EQ(r.width, 150);
  Run(0.5f);
  ASSERT_TRUE(a.CurrentRect(r));
  EXPECT_NEAR(r.x, -200, 2);
  EXPECT_NEAR(r.y, -200, 2);
  // Halfway through, the width is 85, the middle between 150 at the start and 20 at the end.
  EXPECT_NEAR(r.width, 85, 1);
  Run(0.55f);
  EXPECT_FALSE(a.CurrentRect(r));
}

}  // namespace
