/*
 * Measures and draws the frame rate. While the counter is shown, Update feeds real frame times to
 * Track, which keeps a running time and count, and OnGUI prints their quotient through FormatFps.
 * Start must have filled the style cache before anything is drawn. While hidden, no frames are
 * tracked, so the average stays where it was.
 */
#include "effects/FrameRateCounter.h"

#include <cmath>

#include "engine/Gui.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "screens/GUIHelp.h"

std::string FrameRateCounter::FormatFpsInner(int whole, int tenth) {
  std::string s(5, ' ');
  if (whole >= 100) s[0] = static_cast<char>('0' + whole / 100 % 10);
  if (whole >= 10) s[1] = static_cast<char>('0' + whole / 10 % 10);
  s[2] = static_cast<char>('0' + whole % 10);
  s[3] = '.';
  s[4] = static_cast<char>('0' + tenth % 10);
  return s;
}

std::string FrameRateCounter::FormatFps(float fps) {
  // Written as a negation so that NaN, which fails every comparison, also becomes 0.
  if (!(fps >= 0)) fps = 0;       // no frame tracked yet (or a broken clock)
  if (fps > 999.9f) fps = 999.9f;  // five characters hold at most this
  const int whole = static_cast<int>(fps);
  // The tenths are cut off, not rounded: 59.87 shows as 59.8.
  const int tenth = static_cast<int>(std::fmod(fps, 1.0f) * 10);
  return FormatFpsInner(whole, tenth);
}

void FrameRateCounter::Track(float seconds) {
  // The count grows to 51 and stays there; from then on the old time shrinks before the new frame
  // is added. With 51 frames in 0.85 s, the total fades to 0.833 s and then gains the new frame in
  // full.
  if (trackedFrameCount > numFramesTracked) trackedFrameTime *= reaverageFactor;
  else trackedFrameCount += 1;
  trackedFrameTime += seconds;
  averageFps = trackedFrameTime > 0 ? static_cast<float>(trackedFrameCount) / trackedFrameTime : 0;
}

void FrameRateCounter::Start() {
  if (skin) styleCache.emplace(*skin);
  else styleCache.emplace(static_cast<const engine::GuiSkin*>(nullptr));
}

void FrameRateCounter::Update() {
  if (toggleKey != engine::Key::None && engine::Input::GetKeyDown(toggleKey)) counterEnabled = !counterEnabled;
  // Real time: a paused game still draws frames, and the scaled clock stands still then.
  if (counterEnabled) Track(engine::Time::unscaledDeltaTime());
}

void FrameRateCounter::OnGUI() {
  if (!counterEnabled || !styleCache) return;
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  const float scale = GUIHelp::GetUIScaleFactor();
  engine::Gui::matrix = engine::Mat4::TRS({w / 2, h / 2, 0}, engine::Quat::Identity(), {scale, scale, 1});
  if (skin) engine::Gui::skin = skin;
  engine::Gui::depth = -100;  // over everything
  engine::Gui::color = engine::Color::White();
  const engine::Rect safe = GUIHelp::GetSafeRect();
  // The box is 200 units wide and ends at the safe area's right edge.
  engine::Gui::Label(engine::Rect(safe.x + safe.width - 200, safe.y, 200, 40), FormatFps(averageFps),
                     styleCache->LabelVerySmallRight);
}
