#pragma once
// A run's input on tape (--record / --replay). While recording, every key, touch and tilt
// fed to Input, each frame's length and the game's own input lines are written in the
// scripted-input form, stamped with the frame they came in; played back through the same
// script, the run repeats exactly. The game adds lines of its own through RecordLine (the
// paddle's input after the bot steered it, for one) and reads them back with LineAt.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"

namespace engine {

class InputScript;

class InputTape {
 public:
  InputTape() = delete;
  // Starts a new recording.
  static void StartRecording();
  // Plays back `script` (it must outlive the run): its step lines set the frame lengths and
  // its game lines answer LineAt.
  static void StartPlayback(const InputScript* script);
  static void Stop();
  static bool recording();
  static bool playingBack();

  // Driven by the Runner: the frame now, and this frame's length.
  static void BeginFrame(uint64_t frame);
  static uint64_t frame();
  static void RecordStep(float seconds);
  // Driven by Input's feeds.
  static void RecordKey(Key key, bool down);
  static void RecordPointer(int finger, Vec2 pixels, bool down);
  static void RecordTilt(Vec2 tilt);
  // A game line: "<kind> <values...>" stamped with this frame. Nothing while not recording.
  static void RecordLine(const std::string& kindAndValues);
  // During playback: the words of the last game line of `kind` at or before this frame.
  static const std::vector<std::string>* LineAt(const std::string& kind);

  // The recording so far, ready to be written to a file.
  static std::string Text();

  // A float written so that reading it back gives the same float.
  static std::string Exact(float v);
};

}  // namespace engine
