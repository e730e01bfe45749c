#pragma once
// The SDL window backend on the offscreen video driver, for whole-frame benchmarks: vsync
// off, 1280x720. Null (and the benchmark skipped with SDL's reason) when it cannot start.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/platform/VideoBackend.h"

inline std::unique_ptr<engine::VideoBackend> OpenOffscreenVideo(benchmark::State& state, const char* renderDriver = "") {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::VideoOptions vo;
  vo.width = 1280;
  vo.height = 720;
  vo.renderDriver = renderDriver;
  vo.vsync = false;
  std::string error;
  auto video = engine::CreateSdlVideoBackend(vo, error);
  if (!video) {
    state.SkipWithError(error.c_str());
    return nullptr;
  }
  state.SetLabel(video->Describe());
  return video;
}
