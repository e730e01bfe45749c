#pragma once
// The engine's sound: one mixer of voices, fed to the sound card when there is one.
//
// The runner calls Startup once, Update once per frame on the main thread and Shutdown at
// exit. Without a sound card (none present, the device refuses, or a headless run) the game runs
// silent, says so once in the log and keeps exactly the same state: voices advance by the
// frame time, finish, and answer isPlaying as they would with sound.
#include <memory>

#include "engine/AudioMixer.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

class AudioSource;

class Audio final {
 public:
  static constexpr int kSampleRate = AudioClip::kDefaultSampleRate;

  // Starts silent from the start (a headless run) and says so in the log. Resets every
  // voice and the listener.
  static void StartupSilent();
  // Starts with the given device, the program's choice (null: silent); a device that fails
  // to open leaves the game silent with one log line. Resets every voice and the listener.
  static void StartupWith(std::unique_ptr<AudioDevice> device);
  // Once per frame, main thread: passes changed source settings to their voices, moves
  // voices on by the frame when there is no device, and lets go of finished one-shots.
  static void Update(float unscaledDeltaSeconds);
  // Stops every voice and closes the device.
  static void Shutdown();

  // True while a sound card plays the mix.
  static bool hasDevice();
  static AudioMixer& mixer();

  // Renders `frames` stereo frames of the mix into `stereo` (2 floats per frame), moving
  // voices on as the sound card would. Only without a device.
  static void MixForTest(float* stereo, int frames);

 private:
  friend class AudioSource;
  // Keeps a source in step with its voices until they have all ended.
  static void Track(AudioSource& source);
};

}  // namespace engine
