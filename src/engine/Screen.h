#pragma once
// The screen (window) size in pixels and the application's quit request.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpiScale();  // drawable pixels per window point (high-DPI screens > 1)
  // Set by the backend when the window opens or resizes.
  static void SetSize(int width, int height, float dpiScale = 1.0f);
  // While true the display must not dim or sleep (play keeps it awake); the backend applies it.
  static void SetNeverSleep(bool neverSleep);
  static bool neverSleep();
  // Full screen or a window; the backend applies a change and reports toggles it makes itself.
  static void SetFullScreen(bool fullScreen);
  static bool fullScreen();
  // True while the pointer cannot leave the window (full screen, or the window grabs it);
  // the backend sets it.
  static void SetPointerConfined(bool confined);
  static bool pointerConfined();
};

class Application {
 public:
  // Asks the main loop to end after this frame.
  static void Quit();
  static bool quitRequested();
  static void ResetQuit();
  static bool isHeadless();
  static void SetHeadless(bool headless);
  // Whether the window has the player's attention (focused and not minimised); the backend
  // sets it. Headless runs always have it.
  static void SetFocused(bool focused);
  static bool isFocused();
  // How many times the window has lost the player's attention since start-up.
  static int focusLossCount();
};

}  // namespace engine
