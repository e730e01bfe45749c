#pragma once
// A scene stepped frame by frame in the runner's order, with silent audio, for the
// effects and overlay tests.
#include <gtest/gtest.h>

#include "engine/Audio.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace frames_test {

class FrameTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::Time::Reset();
    engine::Audio::StartupWith(nullptr);
  }
  void TearDown() override { engine::Audio::Shutdown(); }

  void Frame(float dt = 1.0f / 60.0f) {
    engine::Time::BeginFrame(dt, engine::Time::realtimeSinceStartup() + dt);
    scene.StartPending();
    scene.Update();
    scene.LateUpdate();
    scene.EndOfFrame();
    engine::Audio::Update(dt);
  }
  void Run(float seconds, float dt = 1.0f / 60.0f) {
    for (float t = 0; t < seconds - 1e-5f; t += dt) Frame(dt);
  }

  engine::Scene scene;
};

}  // namespace frames_test
