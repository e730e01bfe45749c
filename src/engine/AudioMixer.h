#pragma once
// The mixer: a fixed set of voices, each playing one clip with its own volume, pitch, pan
// and loop flag, summed into stereo float frames and passed through a soft limiter.
//
// Threads: the sound card's thread calls Mix(); the game thread starts, changes and stops
// voices. Both take one mutex: the game thread's calls hold it for a moment, Mix() for the
// render of one block (a small fraction of a millisecond), so neither side waits long.
// Without a device the game thread calls Advance() instead, which moves voices on exactly as
// Mix() would, so playing / finished answers stay the same in headless runs.
#include <array>
#include <cstdint>
#include <mutex>

#include "engine/AudioClip.h"

namespace engine {

// A playing sound. 0 is "none". Ids are never reused, so the id of a voice that finished,
// was stopped or was stolen simply answers "not alive".
using VoiceId = uint64_t;

struct VoiceParams {
  float volume = 1;  // linear gain, >= 0
  float pitch = 1;   // playback rate: 2 plays an octave up and twice as fast; 0..16
  float pan = 0;     // -1 left, 0 centre, 1 right
  bool loop = false;
  bool paused = false;
};

class AudioMixer final {
 public:
  static constexpr int kMaxVoices = 48;
  // Below this level the mix passes unchanged; louder sums are pulled down smoothly.
  static constexpr float kLimiterThreshold = 0.8f;

  explicit AudioMixer(int sampleRate = AudioClip::kDefaultSampleRate);
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  int sampleRate() const { return sampleRate_; }

  // Starts a voice `startSeconds` into the clip. When every voice is busy one is stolen:
  // a finished or fading one first, then the one-shot (not looping) with the least time
  // left, then the oldest loop. Returns 0 for a null or empty clip.
  VoiceId Play(AudioClipPtr clip, const VoiceParams& params, float startSeconds = 0);
  // True while a sound card plays the mix: a sound effect not made yet is then made when a
  // voice starts on it, so it is heard on time. A silent mix only needs its length.
  void SetHeard(bool heard) { heard_ = heard; }
  // Fades the voice out over a few milliseconds; it stops being alive at once.
  void Stop(VoiceId id);
  void StopAll();
  // Drops every voice at once and restores the listener and limiter. Ids handed out before
  // stay dead: they are never given out again.
  void Reset();
  // Changes a live voice's volume, pitch, pan, loop and pause (volume changes are ramped).
  void Set(VoiceId id, const VoiceParams& params);
  // Set, when the voice is alive; false when it is not (one look instead of IsAlive and Set).
  bool SetIfAlive(VoiceId id, const VoiceParams& params);
  // True while the voice has not finished, been stopped or been stolen (paused counts).
  bool IsAlive(VoiceId id) const;
  // Position in the voice's clip, seconds; 0 when it is not alive.
  float Time(VoiceId id) const;
  void SetTime(VoiceId id, float seconds);
  int AliveCount() const;

  // The listener: a gain over everything (0 mutes) and a pause of every voice.
  void SetMasterVolume(float volume);  // clamped to [0, 1]
  float masterVolume() const;
  void SetMasterPaused(bool paused);
  bool masterPaused() const;

  // Audio thread: writes `frames` interleaved stereo frames (L, R) and moves voices on.
  void Mix(float* stereo, int frames);
  // No device: moves voices on by `frames` output frames without rendering.
  void Advance(int frames);
  // Game thread: lets go of the clips of voices that ended (never done on the audio thread,
  // so freeing memory never happens there).
  void CollectFinished();

 private:
  enum class State : uint8_t { Free, Playing, Releasing, Finished };
  struct Voice {
    VoiceId id = 0;
    AudioClipPtr clip;
    double position = 0;  // in clip samples
    VoiceParams params;
    State state = State::Free;
    float gainL = 0, gainR = 0;  // gains reached at the end of the last block
    bool fresh = true;           // not rendered yet: starts at its target gain
    uint64_t order = 0;          // start order, for stealing
  };

  Voice* FindLocked(VoiceId id);
  const Voice* FindLocked(VoiceId id) const;
  int PickSlotLocked();
  double StepOf(const Voice& v) const;
  void TargetGains(const Voice& v, float& left, float& right) const;
  // Renders up to `frames` frames of one voice, ramping its gains; false once its clip ended.
  bool Render(Voice& v, float* out, int frames, float toL, float toR, int rampFrames);
  template <class Sample>
  bool RenderFrom(const Sample* d, float scale, Voice& v, float* out, int frames, float toL, float toR, int rampFrames);
  void Limit(float* stereo, int frames);

  mutable std::mutex mutex_;
  std::array<Voice, kMaxVoices> voices_;
  int sampleRate_;
  uint64_t serial_ = 0;
  float master_ = 1;
  bool masterPaused_ = false;
  float limiterGain_ = 1;
  float attackCoef_ = 1, releaseCoef_ = 1;
  bool heard_ = false;  // game thread only
};

}  // namespace engine
