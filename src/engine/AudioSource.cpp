/*
 * Turns a source's fields into voice parameters and drives the shared mixer through voice ids,
 * where 0 means none. Play and PlayOneShot hand the source to Audio::Track once a voice has
 * started. Sync pushes the current fields into the held voices, forgets ids that are no longer
 * alive and reports whether any are left.
 */
#include "engine/AudioSource.h"

#include "engine/Audio.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

VoiceParams AudioSource::Params(float volumeScale, bool looping) const {
  VoiceParams p;
  p.volume = mute ? 0.0f : volume * volumeScale;
  p.pitch = pitch;
  p.pan = panStereo;
  p.loop = looping;
  p.paused = paused_;
  return p;
}

void AudioSource::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  AudioMixer& m = Audio::mixer();
  if (voice_) m.Stop(voice_);
  paused_ = false;
  voice_ = m.Play(clip, Params(1, loop), startTime_);
  // A position set while stopped is spent by one Play, so the following Play begins at 0.
  startTime_ = 0;
  if (voice_) Audio::Track(*this);
}

void AudioSource::Stop() {
  AudioMixer& m = Audio::mixer();
  if (voice_) m.Stop(voice_);
  for (const OneShot& o : oneShots_) m.Stop(o.id);
  voice_ = 0;
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_ || !voice_) return;
  paused_ = true;
  Sync();
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  Sync();
}

bool AudioSource::isPlaying() const { return !paused_ && voice_ && Audio::mixer().IsAlive(voice_); }

float AudioSource::time() const {
  AudioMixer& m = Audio::mixer();
  return voice_ && m.IsAlive(voice_) ? m.Time(voice_) : startTime_;
}

void AudioSource::SetTime(float seconds) {
  AudioMixer& m = Audio::mixer();
  if (voice_ && m.IsAlive(voice_)) m.SetTime(voice_, seconds);
  else startTime_ = seconds > 0 ? seconds : 0;
}

void AudioSource::PlayOneShot(AudioClipPtr oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  if (VoiceId id = Audio::mixer().Play(std::move(oneShot), Params(volumeScale, false))) {
    oneShots_.push_back({id, volumeScale, pitch});
    Audio::Track(*this);
  }
}

void AudioSource::PlayClipAtPoint(AudioClipPtr clip, Vec3 /*position*/, float volume) {
  VoiceParams p;
  p.volume = volume;
  Audio::mixer().Play(std::move(clip), p);
}

bool AudioSource::Sync() {
  AudioMixer& m = Audio::mixer();
  if (voice_ && !m.SetIfAlive(voice_, Params(1, loop))) {
    voice_ = 0;
    // Params copies paused_ into the one-shots below, so when a paused main voice is gone they
    // resume in this same pass.
    paused_ = false;
  }
  // The predicate does the update as well as the test: a live one-shot receives fresh volume, mute
  // and pause but its stored pitch, and a dead one is erased.
  std::erase_if(oneShots_, [&](const OneShot& o) {
    VoiceParams p = Params(o.volumeScale, false);
    p.pitch = o.pitch;
    return !m.SetIfAlive(o.id, p);
  });
  return voice_ || !oneShots_.empty();
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

}  // namespace engine
