#pragma once
// A component that plays clips: its own looping or one-time sound (Play / Stop / Pause),
// extra overlapping sounds (PlayOneShot), and free-standing one-shots (PlayClipAtPoint).
// Field changes (volume, pitch, pan, loop, mute) reach the playing sound on the next
// Audio::Update, so a fade written as `source.volume -= 0.5f * dt` just works.
// Disabling or destroying the source stops everything it plays. Every sound is
// two-dimensional: no falloff with distance.
#include <vector>

#include "engine/AudioClip.h"
#include "engine/AudioMixer.h"
#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;     // 0..1
  float pitch = 1;      // playback rate: 2 = an octave up and twice as fast
  float panStereo = 0;  // -1 left .. 1 right
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` whenever the source becomes active and enabled
  bool mute = false;        // silent, but time goes on

  ~AudioSource() override;

  // Plays `clip` from the start (or from a time set while stopped), replacing what the
  // source played. Does nothing without a clip or while the source is disabled.
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  // True while the clip plays (not while paused, not once it ended or was stopped).
  bool isPlaying() const;
  // Position in the playing clip, seconds.
  float time() const;
  void SetTime(float seconds);

  // Plays another clip over whatever the source plays, at volume × volumeScale and the
  // source's current pitch. It keeps that pitch (so notes fired one after another at
  // different pitches ring on as played), follows the source's volume and mute, and stops
  // with the source.
  void PlayOneShot(AudioClipPtr oneShot, float volumeScale = 1);
  // Plays a clip once, owned by no object; it frees itself when it ends.
  static void PlayClipAtPoint(AudioClipPtr clip, Vec3 position, float volume = 1);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Audio;
  struct OneShot {
    VoiceId id;
    float volumeScale;
    float pitch;
  };
  VoiceParams Params(float volumeScale, bool looping) const;
  // Passes the fields on to the voices; false once nothing of this source plays any more.
  bool Sync();

  VoiceId voice_ = 0;
  std::vector<OneShot> oneShots_;
  bool paused_ = false;
  float startTime_ = 0;  // where the next Play starts, seconds
  bool tracked_ = false;
};

}  // namespace engine
