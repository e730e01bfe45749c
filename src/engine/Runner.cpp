#include "engine/Runner.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "engine/Audio.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/InputScript.h"
#include "engine/InputTape.h"
#include "engine/Scene.h"
#include "engine/Screen.h"
#include "engine/Texture.h"
#include "engine/Time.h"
#include "engine/platform/VideoBackend.h"

namespace engine {
namespace {
double Now() {
  using namespace std::chrono;
  static const auto start = steady_clock::now();
  return duration<double>(steady_clock::now() - start).count();
}
}  // namespace

Runner::Runner(Scene& scene, VideoBackend& video, RunOptions options)
    : scene_(scene), video_(video), options_(options) {}

bool Runner::Step() {
  if (options_.frames >= 0 && static_cast<int64_t>(frames_) >= options_.frames) return false;
  [[maybe_unused]] const double frameStart = Now();

  // Input.
  InputTape::BeginFrame(frames_);
  if (!video_.PumpEvents()) return false;
  if (options_.script) options_.script->Apply(frames_);

  // Time.
  float dt;
  if (options_.script && options_.script->hasSteps()) {
    // A recorded play keeps its own frame lengths, so it plays out as it did.
    dt = options_.script->StepAt(frames_, options_.frameStep > 0 ? options_.frameStep : 1.0f / 120.0f);
    realClock_ += dt;
  } else if (options_.frameStep > 0) {
    dt = options_.frameStep;
    realClock_ += dt;
  } else {
    double now = Now();
    dt = lastReal_ < 0 ? 1.0f / 120.0f : static_cast<float>(now - lastReal_);
    lastReal_ = now;
    dt = std::clamp(dt, 0.0f, 0.1f);
    realClock_ = now;
  }
  InputTape::RecordStep(dt);
  Input::BeginFrame(dt);
  Time::BeginFrame(dt, realClock_);

  // Fixed steps (scaled by the time scale; none while paused).
  scene_.StartPending();
  accumulator_ += static_cast<double>(dt) * Time::timeScale();
  const double fixed = Time::fixedDeltaTime();
  int steps = 0;
  while (accumulator_ >= fixed && steps < options_.maxFixedStepsPerFrame) {
    scene_.FixedStep();
    accumulator_ -= fixed;
    ++steps;
  }
  if (steps == options_.maxFixedStepsPerFrame && accumulator_ > fixed) accumulator_ = 0;

  // Per-frame hooks.
  scene_.StartPending();
  scene_.Update();
  scene_.LateUpdate();
  scene_.EndOfFrame();
  Audio::Update(dt);

  // Pictures: the 3D pass, then the GUI pass (which also runs headless: buttons act in it).
  bool draw = video_.drawsPictures() || options_.alwaysRender;
  if (draw) {
    renderer_.SetShiftsStill(video_.shiftsStillLayer());
    renderer_.Build(scene_);
  }
  Gui::BeginFrame(draw);
  scene_.OnGUI(&Gui::ResetState);
  gui_.Clear();
  Gui::EndFrame(gui_);
  scene_.EndOfFrame();  // what OnGUI destroyed or loaded goes before the next frame
  if (captureNext_) {
    video_.RequestCapture();
    captureNext_ = false;
  }
  if (video_.drawsPictures()) video_.Present(renderer_.Frame(&gui_));
  ++frames_;

  // Pace the loop to the target frame rate, and never past what the display shows when
  // presenting does not wait for it (vsync may already do it). In a browser the page's
  // animation frame paces it, and sleeping would only stall the page.
#ifndef __EMSCRIPTEN__
  int fps = Time::targetFrameRate();
  if (int limit = video_.framePaceLimit(); limit > 0 && (fps <= 0 || fps > limit)) fps = limit;
  if (options_.frameStep <= 0 && fps > 0) {
    double target = 1.0 / fps;
    double left = target - (Now() - frameStart);
    // Spare time goes to pictures made later (menus, icons), so few wait for a first showing.
    if (video_.drawsPictures() && left > 0.004) {
      Texture::MakePending(left - 0.002);
      left = target - (Now() - frameStart);
    }
    if (left > 0.0005) std::this_thread::sleep_for(std::chrono::duration<double>(left - 0.0003));
  }
#endif
  return !Application::quitRequested();
}

void Runner::Run() {
  while (Step()) {
  }
}

std::string Runner::Digest(const Scene& scene) {
  uint64_t h = 1469598103934665603ull;
  auto mix = [&h](uint32_t v) {
    for (int i = 0; i < 4; ++i) {
      h ^= (v >> (i * 8)) & 0xff;
      h *= 1099511628211ull;
    }
  };
  size_t count = 0;
  for (auto& o : scene.objects()) {
    if (o->IsDestroyPending()) continue;
    ++count;
    Vec3 p = o->transform().position();
    uint32_t bits[3];
    std::memcpy(bits, &p, sizeof bits);
    for (uint32_t b : bits) mix(b);
    mix(o->activeInHierarchy() ? 1u : 0u);
  }
  char buf[96];
  std::snprintf(buf, sizeof buf, "digest objects=%zu positions=%016llx", count, static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace engine
