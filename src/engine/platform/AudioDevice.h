#pragma once
// A sound card seen by the engine: it asks for stereo float frames from its own thread.
// The SDL backend is one; tests may supply their own.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioDevice {
 public:
  // Fills `frames` interleaved stereo frames (L, R) in [-1, 1]; called on the device's thread.
  using RenderFn = std::function<void(float* stereo, int frames)>;

  virtual ~AudioDevice() = default;
  // Opens the device at `sampleRate` Hz and starts calling `render`. On failure returns
  // false and says why in `error`; the device is then unusable and changes nothing.
  [[nodiscard]] virtual bool Open(int sampleRate, RenderFn render, std::string& error) = 0;
  // Stops the callbacks (waits for a running one to end) and releases the device.
  virtual void Close() = 0;
  // A short name for the log ("pulseaudio", "dummy", ...).
  virtual std::string name() const = 0;
};

// The sound card through SDL's audio.
std::unique_ptr<AudioDevice> CreateSdlAudioDevice();

}  // namespace engine
