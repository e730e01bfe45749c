/*
 * Checks how raw pointer, key and tilt events become the input state of a frame. Feed calls only
 * hand events in; BeginFrame turns them into touch phases, key edges and acceleration. A finger
 * shows one phase per frame, so a quick down and up is spread over later frames instead of being
 * lost. The state is static, so the fixture resets it before and after each test.
 */
#include "engine/Input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60.0f;

class InputTest : public testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
  // Looks a finger up by id, so tests need not rely on the order of the list. The result points
  // into Input's own touches and should be used before the next BeginFrame; it is null when that
  // finger has no touch this frame.
  const Touch* Finger(int id) {
    for (const Touch& t : Input::touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }
};

TEST_F(InputTest, TouchGoesThroughItsPhasesWithDeltas) {
  Input::FeedPointer(0, {100, 50}, true);
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::touches()[0].position, Vec2(100, 50));

  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);

  // Two moves before one frame merge into a single step, from (100, 50) to (130, 40). The time
  // covers two frames because the finger rested during the one before.
  Input::FeedPointer(0, {110, 45}, true);
  Input::FeedPointer(0, {130, 40}, true);
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Moved);
  EXPECT_EQ(Input::touches()[0].deltaPosition, Vec2(30, -10));
  EXPECT_NEAR(Input::touches()[0].deltaTime, 2 * kDt, 1e-6f);

  // The lift itself moves the finger by 5, and that last step is reported along with the end.
  Input::FeedPointer(0, {135, 40}, false);
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touches()[0].deltaPosition, Vec2(5, 0));

  // An ended touch is listed for one frame only.
  Input::BeginFrame(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapDownAndUpWithinOneFrameStillBeginsThenEnds) {
  Input::FeedPointer(0, {10, 10}, true);
  Input::FeedPointer(0, {10, 10}, false);
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  // Nothing was fed for this frame: the release was held back so that the press could be seen
  // first.
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  Input::BeginFrame(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, TapsOnBackToBackFramesEachBeginAndEnd) {
  // A script taps one button at frame 5 and another at frame 6.
  Input::FeedPointer(0, {10, 10}, true);
  Input::FeedPointer(0, {10, 10}, false);
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  // The second tap arrives while the first one's end is still waiting. Its position must not leak
  // into that end, and its own press has to wait one more frame.
  Input::FeedPointer(0, {300, 40}, true);
  Input::FeedPointer(0, {300, 40}, false);
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touches()[0].position, Vec2(10, 10)) << "the first tap ends where it was lifted";
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::touches()[0].position, Vec2(300, 40));
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  Input::BeginFrame(kDt);
  EXPECT_EQ(Input::touchCount(), 0);

  // Held, then lifted and put down elsewhere between two frames: an end, then a new touch.
  Input::FeedPointer(0, {1, 1}, true);
  Input::BeginFrame(kDt);
  Input::FeedPointer(0, {1, 1}, false);
  Input::FeedPointer(0, {50, 50}, true);
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touches()[0].position, Vec2(1, 1));
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Began);
  EXPECT_EQ(Input::touches()[0].position, Vec2(50, 50));
  // The new press was never lifted, so it goes on as a resting touch.
  Input::BeginFrame(kDt);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::touches()[0].phase, TouchPhase::Stationary);
}

TEST_F(InputTest, FingersAreTrackedApartAndHoverIsNoTouch) {
  Input::FeedPointer(0, {1, 1}, false);  // a mouse moving with no button
  Input::BeginFrame(kDt);
  EXPECT_EQ(Input::touchCount(), 0);
  Input::FeedPointer(0, {1, 1}, true);
  Input::FeedPointer(3, {9, 9}, true);
  Input::BeginFrame(kDt);
  EXPECT_EQ(Input::touchCount(), 2);
  // Only finger 3 lifts; finger 0 gets no event and must stay down.
  Input::FeedPointer(3, {9, 9}, false);
  Input::BeginFrame(kDt);
  ASSERT_NE(Finger(0), nullptr);
  ASSERT_NE(Finger(3), nullptr);
  EXPECT_EQ(Finger(0)->phase, TouchPhase::Stationary);
  EXPECT_EQ(Finger(3)->phase, TouchPhase::Ended);
}

TEST_F(InputTest, KeysReportDownHeldAndUp) {
  Input::FeedKey(Key::Space, true);
  Input::BeginFrame(kDt);
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  EXPECT_TRUE(Input::anyKeyDown());
  Input::FeedKey(Key::Space, true);  // key repeat is not a new press
  Input::BeginFrame(kDt);
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  Input::FeedKey(Key::Space, false);
  Input::BeginFrame(kDt);
  // The up edge lasts one frame, just like the down edge.
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  Input::BeginFrame(kDt);
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::anyKeyDown());

  // Pressed and released between two frames: the press is not lost.
  Input::FeedKey(Key::Escape, true);
  Input::FeedKey(Key::Escape, false);
  Input::BeginFrame(kDt);
  EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
  // The release that came with the press takes effect by the next frame, so the key does not
  // stick.
  Input::BeginFrame(kDt);
  EXPECT_FALSE(Input::GetKey(Key::Escape));
}

TEST_F(InputTest, ArrowKeysEaseIntoTiltAndAStickAddsToIt) {
  EXPECT_EQ(Input::acceleration(), Vec3(0, 0, -1)) << "lying flat";
  Input::FeedKey(Key::Right, true);
  Input::BeginFrame(kDt);
  float first = Input::acceleration().x;
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.5f) << "a tap only nudges";
  // 60 frames are one second, long enough for the eased value to settle at its limit of 0.5.
  for (int i = 0; i < 60; ++i) Input::BeginFrame(kDt);
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.5f);
  Input::FeedKey(Key::Left, true);  // both: they cancel
  for (int i = 0; i < 60; ++i) Input::BeginFrame(kDt);
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.0f);
  Input::FeedKey(Key::Left, false);
  Input::FeedKey(Key::Right, false);
  // The keys had already cancelled to 0, so the stick alone counts: -1 and 0.5 are halved to -0.5
  // and 0.25.
  Input::FeedTilt({-1, 0.5f});
  Input::BeginFrame(kDt);
  EXPECT_FLOAT_EQ(Input::acceleration().x, -0.5f);
  EXPECT_FLOAT_EQ(Input::acceleration().y, 0.25f);
  // A direct acceleration reading replaces the simulated tilt; the stick is still at -1 but no
  // longer adds to it.
  Input::FeedAcceleration({0.1f, 0.2f, -0.9f});
  Input::BeginFrame(kDt);
  EXPECT_EQ(Input::acceleration(), Vec3(0.1f, 0.2f, -0.9f));
}

TEST_F(InputTest, KeyNames) {
  // Names match in any letter case. Unknown and empty names both give Key::None.
  EXPECT_EQ(Input::KeyFromName("Space"), Key::Space);
  EXPECT_EQ(Input::KeyFromName("ESC"), Key::Escape);
  EXPECT_EQ(Input::KeyFromName("q"), Key::Q);
  EXPECT_EQ(Input::KeyFromName("7"), Key::Num7);
  EXPECT_EQ(Input::KeyFromName("nope"), Key::None);
  EXPECT_EQ(Input::KeyFromName(""), Key::None);
}

}  // namespace
}  // namespace engine
