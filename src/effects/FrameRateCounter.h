#pragma once
// The frame-rate counter: a small overlay in the top right corner with a running average
// of frames per second. The average counts the last 51 frames fully and lets older frame
// times fade by 2 % a frame. On the desktop a key shows and hides it; the object is kept
// across scene loads, so the choice holds from screen to screen.
#include <memory>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "engine/GuiSkin.h"
#include "engine/Input.h"
#include "screens/StyleCache.h"

class FrameRateCounter : public engine::Component {
 public:
  std::shared_ptr<engine::GuiSkin> skin;
  bool counterEnabled = false;
  float trackedFrameTime = 0;  // seconds
  int trackedFrameCount = 0;
  float averageFps = 0;
  std::optional<StyleCache> styleCache;
  engine::Key toggleKey = engine::Key::None;  // None: no key shows or hides it

  static constexpr int numFramesTracked = 50;
  static constexpr float reaverageFactor = 0.98f;

  // "  59.8": five characters of whole frames per second (blanks for missing hundreds and
  // tens), a point and the tenths.
  static std::string FormatFps(float fps);
  static std::string FormatFpsInner(int whole, int tenth);

  // Adds one frame of `seconds` to the average.
  void Track(float seconds);

  void Start() override;
  void Update() override;
  void OnGUI() override;
};
