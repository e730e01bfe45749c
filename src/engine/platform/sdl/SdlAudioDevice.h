#pragma once
// The sound card through SDL2's audio: float stereo at the mixer's rate, filled by a
// callback on SDL's audio thread. SDL converts to whatever the card really wants.
#include <cstdint>

#include "engine/platform/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  [[nodiscard]] bool Open(int sampleRate, RenderFn render, std::string& error) override;
  void Close() override;
  std::string name() const override;

 private:
  static void Callback(void* self, uint8_t* stream, int bytes);
  RenderFn render_;
  uint32_t device_ = 0;  // SDL_AudioDeviceID; 0 when closed
  bool subsystemUp_ = false;
  std::string driver_;
};

}  // namespace engine
