/*
 * Translates the two display choices to and from preference entries, with a fallback for a window
 * mode that matches neither known word.
 */
#include "screens/DisplaySettings.h"

#include "engine/Preferences.h"
#include "engine/Screen.h"

namespace {
constexpr std::string_view kFullScreen = "FullScreen";
constexpr std::string_view kWindowed = "Windowed";
}  // namespace

bool DisplaySettings::StoredFullScreen(bool fallback) {
  std::string v = engine::Preferences::GetString(kWindowModeKey, "");
  if (v == kFullScreen) return true;
  if (v == kWindowed) return false;
  return fallback;
}

void DisplaySettings::SetFullScreen(bool fullScreen) {
  engine::Screen::SetFullScreen(fullScreen);
  engine::Preferences::SetString(kWindowModeKey, fullScreen ? kFullScreen : kWindowed);
}

// Passing the opposite of the current mode as the fallback makes a missing or unreadable entry
// count as different, so it gets written; an entry that already matches is left alone.
void DisplaySettings::RememberWindowMode() {
  bool full = engine::Screen::fullScreen();
  if (StoredFullScreen(!full) != full) engine::Preferences::SetString(kWindowModeKey, full ? kFullScreen : kWindowed);
}

bool DisplaySettings::ScreenShake() { return engine::Preferences::GetInt(kScreenShakeKey, 1) != 0; }

void DisplaySettings::SetScreenShake(bool on) { engine::Preferences::SetInt(kScreenShakeKey, on ? 1 : 0); }
