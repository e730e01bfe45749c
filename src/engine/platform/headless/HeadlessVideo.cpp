/*
 * Stands in for a window of fixed size: making it sets Screen to the asked size at scale 1, and
 * the calls after that draw and capture nothing.
 */
#include "engine/Screen.h"
#include "engine/platform/VideoBackend.h"

namespace engine {
namespace {
class HeadlessVideo final : public VideoBackend {
 public:
  explicit HeadlessVideo(const VideoOptions& o) { Screen::SetSize(o.width, o.height, 1.0f); }
  // Never reports a closed window, so the run must end some other way.
  bool PumpEvents() override { return true; }
  void Present(const RenderFrame&) override {}
  void RequestCapture() override {}
  bool TakeCapture(std::vector<Rgba8>&, int&, int&) override { return false; }
  bool drawsPictures() const override { return false; }
  std::string Describe() const override { return "headless"; }
};
}  // namespace

std::unique_ptr<VideoBackend> CreateHeadlessVideoBackend(const VideoOptions& o) {
  return std::make_unique<HeadlessVideo>(o);
}

}  // namespace engine
