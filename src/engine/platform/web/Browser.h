#pragma once
// The page around the game when it runs in a browser (WebAssembly build only): the page
// title and the frames the browser hands out.
#ifdef __EMSCRIPTEN__
#include <string>

namespace engine::browser {

// Sets the page's title (the bot's result line ends up there).
void SetTitle(const std::string& title);
// Calls `frame(arg)` once per animation frame from now on; returns at once.
void RunEveryAnimationFrame(void (*frame)(void*), void* arg);
// Stops the frames started above.
void StopFrames();
// Milliseconds since the page started (the browser's high-resolution clock).
double Now();
// Adds one frame and the time its step took to Module.vbFrameStats, which the page's
// checks read ({frames, stepMsTotal, stepMsMax}).
void CountFrame(double stepMs);

}  // namespace engine::browser
#endif
