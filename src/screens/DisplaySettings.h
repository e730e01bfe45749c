#pragma once
// The two display choices of the options screen, kept in the preference store under their
// own entries (the settings record keeps only mute, tilt and control mode):
// "windowMode" ("FullScreen" or "Windowed") and "screenShake" (1 on, 0 off; on by default).
#include <string_view>

class DisplaySettings {
 public:
  static constexpr std::string_view kWindowModeKey = "windowMode";
  static constexpr std::string_view kScreenShakeKey = "screenShake";

  // The stored window mode; `fallback` when none is stored (or it is unreadable).
  static bool StoredFullScreen(bool fallback = false);
  // Stores the window mode and asks the window to follow.
  static void SetFullScreen(bool fullScreen);
  // Stores what the window is now (F11 may have changed it).
  static void RememberWindowMode();
  static bool ScreenShake();
  static void SetScreenShake(bool on);
};
