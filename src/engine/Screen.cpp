/*
 * Keeps the window and application state in one process-wide record that the static getters and
 * setters of both classes share. Setters only store a value; nothing here acts on a window, so a
 * change takes effect once other code reads it back.
 */
#include "engine/Screen.h"

#include <algorithm>

namespace engine {
namespace {
struct ScreenState {
  int w = 1280, h = 720;
  float dpi = 1;
  bool quit = false;
  bool headless = false;
  bool neverSleep = false;
  bool fullScreen = false;
  bool confined = false;
  bool focused = true;
  int focusLosses = 0;
};
ScreenState& S() {
  static ScreenState s;
  return s;
}
}  // namespace

int Screen::width() { return S().w; }
int Screen::height() { return S().h; }
float Screen::dpiScale() { return S().dpi; }
void Screen::SetSize(int w, int h, float dpi) {
  // A zero or negative size, as a minimised window may report, becomes 1, so dividing by width or
  // height stays defined. A scale that is zero, negative or NaN becomes 1.
  S().w = std::max(w, 1);
  S().h = std::max(h, 1);
  S().dpi = dpi > 0 ? dpi : 1;
}
void Screen::SetNeverSleep(bool on) { S().neverSleep = on; }
bool Screen::neverSleep() { return S().neverSleep; }
void Screen::SetFullScreen(bool on) { S().fullScreen = on; }
bool Screen::fullScreen() { return S().fullScreen; }
void Screen::SetPointerConfined(bool on) { S().confined = on; }
bool Screen::pointerConfined() { return S().confined; }
void Application::SetFocused(bool focused) {
  // Compares with the old state before overwriting it, so repeated reports of lost focus count
  // once: true, false, false, true, false adds 2.
  if (S().focused && !focused) ++S().focusLosses;
  S().focused = focused;
}
bool Application::isFocused() { return S().focused; }
int Application::focusLossCount() { return S().focusLosses; }
void Application::Quit() { S().quit = true; }
bool Application::quitRequested() { return S().quit; }
void Application::ResetQuit() { S().quit = false; }
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool h) { S().headless = h; }

}  // namespace engine
