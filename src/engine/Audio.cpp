#include "engine/Audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>
#include <vector>

#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/platform/AudioDevice.h"

namespace engine {
namespace {

struct AudioState {
  AudioMixer mixer{Audio::kSampleRate};
  std::unique_ptr<AudioDevice> device;
  double pendingFrames = 0;  // fraction of a frame carried between headless updates
  std::vector<Ref<AudioSource>> tracked;
  bool updatedWithDevice = false;
};

AudioState& State() {
  // Never destroyed: sources torn down during static destruction still reach the mixer.
  static AudioState* s = new AudioState;
  return *s;
}

}  // namespace

void Audio::StartupSilent() {
  StartupWith(nullptr);
  Log::Info("No audio device (headless run): running silent");
}

void Audio::StartupWith(std::unique_ptr<AudioDevice> device) {
  Shutdown();
  AudioState& s = State();
  if (!device) return;
  std::string error;
  AudioMixer* mixer = &s.mixer;
  bool ok = device->Open(
      kSampleRate, [mixer](float* stereo, int frames) { mixer->Mix(stereo, frames); }, error);
  if (!ok) {
    Log::Info("No audio device (" + (error.empty() ? std::string("unknown reason") : error) + "): running silent");
    return;
  }
  Log::Info("Audio: " + device->name() + ", " + std::to_string(kSampleRate) + " Hz stereo");
  s.device = std::move(device);
  s.mixer.SetHeard(true);
}

void Audio::Shutdown() {
  // A quit does not wait for a song being made: the worker drops it and ends.
  AudioClip::StopBackground();
  AudioState& s = State();
  if (s.device) {
    s.device->Close();
    s.device.reset();
  }
  for (auto& r : s.tracked)
    if (AudioSource* src = r.Get()) src->tracked_ = false;
  s.tracked.clear();
  s.mixer.Reset();
  s.mixer.SetHeard(false);
  s.pendingFrames = 0;
  s.updatedWithDevice = false;
}

void Audio::Update(float unscaledDeltaSeconds) {
  AudioState& s = State();
  std::erase_if(s.tracked, [](const Ref<AudioSource>& r) {
    AudioSource* src = r.Get();
    if (!src) return true;
    if (src->Sync()) return false;
    src->tracked_ = false;
    return true;
  });
  if (!s.device && unscaledDeltaSeconds > 0 && std::isfinite(unscaledDeltaSeconds)) {
    s.pendingFrames += static_cast<double>(unscaledDeltaSeconds) * kSampleRate;
    // Frame times arrive as floats (0.01f is a hair under 441 frames): a whisker of slack
    // keeps whole-frame steps whole instead of losing a frame now and then.
    double whole = std::floor(s.pendingFrames + 1e-3);
    s.pendingFrames -= whole;
    s.mixer.Advance(static_cast<int>(std::min(whole, 1e9)));  // a day-long stall is still one step
  }
  s.mixer.CollectFinished();
  // Sounds and music made later are made while a sound card plays (a silent run never makes
  // the music), from the second frame on: the first picture never shares the machine with them.
  if (s.device) {
    if (s.updatedWithDevice) AudioClip::RenderQueuedInBackground();
    s.updatedWithDevice = true;
  }
}

bool Audio::hasDevice() { return State().device != nullptr; }

AudioMixer& Audio::mixer() { return State().mixer; }

void Audio::MixForTest(float* stereo, int frames) {
  assert(!hasDevice() && "MixForTest renders only while no device plays the mix");
  State().mixer.Mix(stereo, frames);
}

void Audio::Track(AudioSource& source) {
  if (source.tracked_) return;
  source.tracked_ = true;
  State().tracked.emplace_back(&source);
}

}  // namespace engine
