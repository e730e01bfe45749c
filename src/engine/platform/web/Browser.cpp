#include "engine/platform/web/Browser.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace engine::browser {

void SetTitle(const std::string& title) {
  EM_ASM({ document.title = UTF8ToString($0); }, title.c_str());
}

void RunEveryAnimationFrame(void (*frame)(void*), void* arg) {
  // 0 frames per second: the browser's own animation frame paces the loop. The call
  // returns (no simulated endless loop), so the caller keeps its state on the heap.
  emscripten_set_main_loop_arg(frame, arg, 0, 0);
}

void StopFrames() { emscripten_cancel_main_loop(); }

double Now() { return emscripten_get_now(); }

void CountFrame(double stepMs) {
  EM_ASM({
    var s = Module.vbFrameStats || (Module.vbFrameStats = {frames: 0, stepMsTotal: 0, stepMsMax: 0, stepsOver20Ms: 0});
    s.frames += 1;
    s.stepMsTotal += $0;
    s.stepMsMax = Math.max(s.stepMsMax, $0);
    if ($0 > 20) {
      s.stepsOver20Ms += 1;
      if (!s.slowSteps) s.slowSteps = [];
      if (s.slowSteps.length < 20) s.slowSteps.push([s.frames, Math.round($0)]);
    }
  }, stepMs);
}

}  // namespace engine::browser
#endif
