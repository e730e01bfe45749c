/*
 * Drives the engine's clock by hand, one BeginFrame call at a time with a frame length and a real
 * time stamp, and checks what it then answers. The clock is static state shared by the whole
 * process, so the fixture resets it before and after each test.
 */
#include "engine/Time.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class TimeTest : public testing::Test {
 protected:
  void SetUp() override { Time::Reset(); }
  void TearDown() override { Time::Reset(); }
};

TEST_F(TimeTest, ScaleSlowsAndPausesScaledTimeOnly) {
  Time::BeginFrame(0.1f, 0.1);
  Time::SetTimeScale(0.5f);
  Time::BeginFrame(0.1f, 0.2);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  Time::SetTimeScale(0);
  Time::BeginFrame(0.1f, 0.3);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
  // Scaled time adds 0.1 at full scale, 0.05 at half and 0 while paused: a frame uses the scale
  // set before it began.
  EXPECT_NEAR(Time::time(), 0.15f, 1e-6f);
  EXPECT_NEAR(Time::unscaledTime(), 0.3f, 1e-6f);
  EXPECT_NEAR(Time::realtimeSinceStartup(), 0.3f, 1e-6f);
  EXPECT_EQ(Time::frameCount(), 3u);
  Time::SetTimeScale(-2);
  EXPECT_EQ(Time::timeScale(), 0.0f) << "a negative scale would run time backwards";
}

TEST_F(TimeTest, FixedStepAnswersTheFixedDeltaInsideIt) {
  Time::SetFixedDeltaTime(0.02f);
  Time::BeginFrame(1.0f / 60, 0);
  EXPECT_FALSE(Time::inFixedStep());
  Time::BeginFixedStep();
  EXPECT_TRUE(Time::inFixedStep());
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.02f);
  // Inside the step, time reads the fixed clock, one step from zero, not the frame's 1/60.
  EXPECT_FLOAT_EQ(Time::time(), 0.02f);
  Time::EndFixedStep();
  EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 60);
  Time::SetFixedDeltaTime(0);
  EXPECT_GT(Time::fixedDeltaTime(), 0.0f) << "a zero step would never advance";
}

TEST_F(TimeTest, TimeSinceLevelLoadStartsAtTheLoad) {
  Time::BeginFrame(2.0f, 2);
  Time::MarkSceneLoaded();
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
  Time::BeginFrame(0.5f, 2.5);
  EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.5f);
}

}  // namespace
}  // namespace engine
