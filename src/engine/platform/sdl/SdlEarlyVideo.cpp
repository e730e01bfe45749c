// The early start of SDL's video (see Platform.h): SDL_InitSubSystem on a helper thread.
// The window, the renderer and every event are still made and handled on the main thread,
// after WaitForVideoStartup; only the connection is made ahead.
#include <SDL.h>

#include <system_error>
#include <thread>

#include "engine/platform/Platform.h"

namespace engine {
namespace {

struct EarlyVideo {
  std::thread thread;
  bool begun = false;
  bool holding = false;  // the early start holds a reference on SDL's video
  ~EarlyVideo() {
    if (thread.joinable()) thread.join();
  }
};
EarlyVideo& Early() {
  static EarlyVideo e;
  return e;
}

}  // namespace

void BeginVideoStartup() {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
  EarlyVideo& e = Early();
  if (e.begun) return;
  e.begun = true;
  try {
    e.thread = std::thread([&e] { e.holding = SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; });
  } catch (const std::system_error&) {
    // No thread to spare: the window's own start makes the connection as before.
  }
#endif
}

void WaitForVideoStartup() {
  EarlyVideo& e = Early();
  if (e.thread.joinable()) e.thread.join();
}

void EndVideoStartup() {
  WaitForVideoStartup();
  EarlyVideo& e = Early();
  if (e.holding) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  e.holding = false;
}

}  // namespace engine
