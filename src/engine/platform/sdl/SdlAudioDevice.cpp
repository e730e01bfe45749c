/*
 * Plays sound by letting SDL pull stereo floats through Callback on its own thread. Open stores
 * the render function, opens a device that starts paused, and unpauses it last. Close undoes
 * whatever part of this was done, so Open also uses it to reopen and to clean up when no device
 * opens.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <cstring>

namespace engine {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(int sampleRate, RenderFn render, std::string& error) {
  Close();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  subsystemUp_ = true;
  render_ = std::move(render);

  SDL_AudioSpec want{};
  want.freq = sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = 1024;  // ~23 ms at 44.1 kHz: small enough for snappy hits
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to the card's own format behind the callback.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    // Copied before Close, whose SDL calls could change the message.
    error = SDL_GetError();
    Close();
    return false;
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  driver_ = driver ? driver : "unknown";
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);  // waits for a callback in progress
    device_ = 0;
  }
  if (subsystemUp_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemUp_ = false;
  }
  // Cleared only after the device is closed, so a running callback never loses it.
  render_ = nullptr;
}

std::string SdlAudioDevice::name() const { return driver_; }

void SdlAudioDevice::Callback(void* self, uint8_t* stream, int bytes) {
  auto* dev = static_cast<SdlAudioDevice*>(self);
  // Two floats make a frame: 8192 bytes are 1024 frames.
  int frames = bytes / static_cast<int>(2 * sizeof(float));
  if (dev->render_) dev->render_(reinterpret_cast<float*>(stream), frames);
  else std::memset(stream, 0, static_cast<size_t>(bytes));
}

std::unique_ptr<AudioDevice> CreateSdlAudioDevice() { return std::make_unique<SdlAudioDevice>(); }

}  // namespace engine
