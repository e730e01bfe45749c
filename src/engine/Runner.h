#pragma once
// The main loop: one call to Step() is one frame, in the engine's frame order.
#include <cstdint>
#include <string>

#include "engine/DrawList.h"
#include "engine/Renderer.h"

namespace engine {

class Scene;
class VideoBackend;
class InputScript;

struct RunOptions {
  // Frames to run before stopping; negative: until the player quits.
  int64_t frames = -1;
  // Fixed frame length for deterministic runs (headless, or whenever `frames` is set);
  // zero: measure the real frame time.
  float frameStep = 0;
  // Upper bound of fixed steps in one frame, so a stall never snowballs.
  int maxFixedStepsPerFrame = 12;
  // Build the draw lists even when the backend draws nothing (benchmarks).
  bool alwaysRender = false;
  const InputScript* script = nullptr;
};

class Runner {
 public:
  Runner(Scene& scene, VideoBackend& video, RunOptions options);
  // Runs one frame; false once the run should end (frame count reached, quit, window closed).
  bool Step();
  // Runs frames until Step() says stop.
  void Run();
  // Asks for the picture of the next frame (see TakeCapture on the backend).
  void CaptureNextFrame() { captureNext_ = true; }
  uint64_t framesRun() const { return frames_; }
  const Renderer& renderer() const { return renderer_; }
  const DrawList& gui() const { return gui_; }

  // One line that sums up the scene: object count and a hash of every object's world position.
  static std::string Digest(const Scene& scene);

 private:
  Scene& scene_;
  VideoBackend& video_;
  RunOptions options_;
  Renderer renderer_;
  DrawList gui_;
  double accumulator_ = 0;
  uint64_t frames_ = 0;
  double lastReal_ = -1;
  double realClock_ = 0;
  bool captureNext_ = false;
};

}  // namespace engine
