#pragma once
// What the main loop needs from a window system: events in, pictures out.
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Renderer.h"

namespace engine {

struct VideoOptions {
  int width = 1280, height = 720;  // window size in points (headless: the screen in pixels)
  bool fullscreen = false;
  bool vsync = true;
  std::string renderDriver;  // one of SDL's render drivers; empty lets SDL choose
  std::string title = "Vestral Block";
  std::vector<Rgba8> icon;  // the window's icon, iconSize x iconSize RGBA rows; none when empty
  int iconSize = 0;
};

class VideoBackend {
 public:
  virtual ~VideoBackend() = default;
  // Handles pending window events and feeds Input and Screen. False once the player closed the window.
  virtual bool PumpEvents() = 0;
  // Draws the frame and shows it.
  virtual void Present(const RenderFrame& frame) = 0;
  // Copies the next presented frame into `pixels` (RGBA rows top to bottom). Call before Present.
  virtual void RequestCapture() = 0;
  // The captured frame, if one was asked for and the backend can read pixels back.
  virtual bool TakeCapture(std::vector<Rgba8>& pixels, int& width, int& height) = 0;
  virtual bool drawsPictures() const = 0;
  // Whether Present shows the still layer shifted by the frame's stillShift.
  virtual bool shiftsStillLayer() const { return false; }
  // Frames a second worth drawing when showing a frame does not wait for the display
  // (no vsync): the display's refresh rate. 0: no limit of the backend's own.
  virtual int framePaceLimit() const { return 0; }
  // For the log: "headless", or SDL's video and render driver names.
  virtual std::string Describe() const = 0;
};

// The SDL window backend; null (and a message in `error`) if SDL's video cannot start.
std::unique_ptr<VideoBackend> CreateSdlVideoBackend(const VideoOptions& options, std::string& error);
// No window and nothing drawn: a fixed screen size for layout and tests.
std::unique_ptr<VideoBackend> CreateHeadlessVideoBackend(const VideoOptions& options);
// SDL's render driver names available here (for --help and error messages).
std::vector<std::string> SdlRenderDriverNames();

}  // namespace engine
