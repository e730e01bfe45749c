#pragma once
// Picture tests: a window of the given size on the named renderer (offscreen SDL, no vsync),
// and one frame presented and read back.
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/VideoBackend.h"

namespace testing_support {

// Null (with SDL's reason in `error`) when this machine cannot open that renderer.
inline std::unique_ptr<engine::VideoBackend> OpenTestVideo(int width, int height, const char* driver,
                                                           std::string& error) {
  engine::VideoOptions o;
  o.width = width;
  o.height = height;
  o.renderDriver = driver;
  o.vsync = false;
  return engine::CreateSdlVideoBackend(o, error);
}

// False when the window gave no picture back.
inline bool PresentAndCapture(engine::VideoBackend& video, const engine::RenderFrame& frame,
                              std::vector<engine::Rgba8>& pixels, int& width, int& height) {
  video.RequestCapture();
  video.Present(frame);
  return video.TakeCapture(pixels, width, height);
}

}  // namespace testing_support
