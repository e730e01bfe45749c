/*
 * Writes fed input as script text while recording, and answers game lines from a script during
 * playback. One shared state holds the mode, the current frame and the text. BeginFrame must set
 * the frame before anything is recorded or looked up, because Stamp and LineAt both use it.
 */
#include "engine/InputTape.h"

#include <charconv>
#include <sstream>

#include "engine/InputScript.h"

namespace engine {
namespace {
struct TapeState {
  bool recording = false;
  const InputScript* playback = nullptr;
  uint64_t frame = 0;
  std::ostringstream text;
  float lastStep = -1;
  std::vector<std::string> words;  // LineAt's answer
};
TapeState& T() {
  static TapeState t;
  return t;
}
void Stamp(const std::string& rest) { T().text << T().frame << ' ' << rest << '\n'; }
}  // namespace

std::string InputTape::Exact(float v) {
  char buf[32];
  // to_chars writes no terminating zero, so the string is built up to r.ptr.
  auto r = std::to_chars(buf, buf + sizeof buf, v);  // shortest form that reads back the same
  return std::string(buf, r.ptr);
}

void InputTape::StartRecording() {
  Stop();
  T().recording = true;
}

void InputTape::StartPlayback(const InputScript* script) {
  Stop();
  T().playback = script;
}

// Also discards the recorded text, so Text must be read before this or either Start call.
void InputTape::Stop() {
  auto& t = T();
  t.recording = false;
  t.playback = nullptr;
  t.frame = 0;
  t.text.str("");
  t.text.clear();
  // No step that Parse accepts is negative, so the first real frame length always differs and gets
  // written.
  t.lastStep = -1;
}

bool InputTape::recording() { return T().recording; }
bool InputTape::playingBack() { return T().playback != nullptr; }
void InputTape::BeginFrame(uint64_t frame) { T().frame = frame; }
uint64_t InputTape::frame() { return T().frame; }

void InputTape::RecordStep(float seconds) {
  auto& t = T();
  // Only changes are written, since StepAt carries a step forward: 0.016, 0.016, 0.02 on frames 0
  // to 2 gives lines for frames 0 and 2.
  if (!t.recording || seconds == t.lastStep) return;
  t.lastStep = seconds;
  Stamp("step " + Exact(seconds));
}

void InputTape::RecordKey(Key key, bool down) {
  if (!T().recording) return;
  std::string name = Input::KeyName(key);
  if (name.empty()) return;  // keys the script cannot name play no part in the game
  Stamp("key " + name + (down ? " down" : " up"));
}

void InputTape::RecordPointer(int finger, Vec2 pixels, bool down) {
  if (!T().recording) return;
  Stamp("touch " + std::to_string(finger) + ' ' + Exact(pixels.x) + ' ' + Exact(pixels.y) + (down ? " down" : " up"));
}

void InputTape::RecordTilt(Vec2 tilt) {
  if (!T().recording) return;
  Stamp("tilt " + Exact(tilt.x) + ' ' + Exact(tilt.y));
}

void InputTape::RecordLine(const std::string& kindAndValues) {
  if (!T().recording) return;
  Stamp("game " + kindAndValues);
}

const std::vector<std::string>* InputTape::LineAt(const std::string& kind) {
  auto& t = T();
  if (!t.playback) return nullptr;
  const InputScript::Event* e = t.playback->LastGameEvent(kind, t.frame);
  if (!e) return nullptr;
  // The answer is a copy in shared state, so the next successful LineAt overwrites it, whatever
  // its kind.
  t.words = e->words;
  return &t.words;
}

std::string InputTape::Text() { return T().text.str(); }

}  // namespace engine
