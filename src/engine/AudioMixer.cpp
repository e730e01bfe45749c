/*
 * Mixes a fixed set of voice slots into stereo float frames. Play fills a slot and returns an id,
 * by which later calls find the voice; they do nothing once it has gone. Mix renders the voices,
 * while Advance only moves their positions, and both mark ended voices Finished until
 * CollectFinished frees the slots and drops the clips. One mutex guards the voices and master
 * settings, and methods ending in Locked expect it to be held already.
 */
#include "engine/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr int kSlotBits = 8;  // id = serial << 8 | slot
static_assert(AudioMixer::kMaxVoices <= (1 << kSlotBits));
constexpr int kReleaseFrames = 128;  // ~3 ms fade when a voice is stopped
constexpr float kMaxPitch = 16.0f;

// The comparisons are written so that NaN fails them: a NaN pitch becomes 0, which holds the voice
// in place, and a NaN pan becomes the centre.
VoiceParams Sanitized(VoiceParams p) {
  p.volume = p.volume > 0 ? p.volume : 0;  // NaN goes to 0 too
  p.pitch = p.pitch > 0 ? std::min(p.pitch, kMaxPitch) : 0;
  p.pan = p.pan == p.pan ? std::clamp(p.pan, -1.0f, 1.0f) : 0;
  return p;
}

// Identity below the threshold, then a tanh knee that never reaches 1.
float SoftClip(float x) {
  constexpr float k = AudioMixer::kLimiterThreshold;
  float a = std::fabs(x);
  if (a <= k) return x;
  // The knee leaves the straight part at k with slope 1, so the curve has no corner there.
  float y = k + (1 - k) * std::tanh((a - k) / (1 - k));
  return x < 0 ? -y : y;
}

}  // namespace

// Each coefficient is the share of the remaining distance the limiter gain covers per frame, about
// 63% in total after the stated time. At 44100 Hz the attack is 1 - exp(-1 / 44.1), about 0.022.
AudioMixer::AudioMixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : AudioClip::kDefaultSampleRate) {
  // Attack about 1 ms, release about 150 ms.
  attackCoef_ = 1.0f - std::exp(-1.0f / (0.001f * static_cast<float>(sampleRate_)));
  releaseCoef_ = 1.0f - std::exp(-1.0f / (0.150f * static_cast<float>(sampleRate_)));
}

// The whole id must match, so an id from before the slot was reused finds nothing. A releasing
// voice also counts as gone.
AudioMixer::Voice* AudioMixer::FindLocked(VoiceId id) {
  if (id == 0) return nullptr;
  size_t slot = id & ((1u << kSlotBits) - 1);
  if (slot >= voices_.size()) return nullptr;
  Voice& v = voices_[slot];
  return v.id == id && v.state == State::Playing ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::FindLocked(VoiceId id) const {
  return const_cast<AudioMixer*>(this)->FindLocked(id);
}

int AudioMixer::PickSlotLocked() {
  int best = -1;
  auto oldest = [&](auto pred) {
    int found = -1;
    for (int i = 0; i < kMaxVoices; ++i)
      if (pred(voices_[i]) && (found < 0 || voices_[i].order < voices_[found].order)) found = i;
    return found;
  };
  if ((best = oldest([](const Voice& v) { return v.state == State::Free || v.state == State::Finished; })) >= 0)
    return best;
  // These are already on their way out, so at most a short fade is lost.
  if ((best = oldest([](const Voice& v) { return v.state == State::Releasing; })) >= 0) return best;
  // The one-shot closest to its end loses the least sound; a long song outlives a burst of
  // short notes.
  double leastLeft = 0;
  for (int i = 0; i < kMaxVoices; ++i) {
    const Voice& v = voices_[i];
    if (v.params.loop) continue;
    double step = StepOf(v);
    // Output frames left, not clip samples: 44100 samples at step 2 are 22050 frames. At pitch 0 a
    // voice never ends, so it counts as having the most left.
    double left = step > 0 ? (v.clip->samples() - v.position) / step : 1e300;
    if (best < 0 || left < leastLeft || (left == leastLeft && v.order < voices_[best].order)) {
      best = i;
      leastLeft = left;
    }
  }
  if (best >= 0) return best;
  // Reached only when every slot holds a playing loop; the oldest one gives way.
  return oldest([](const Voice&) { return true; });
}

VoiceId AudioMixer::Play(AudioClipPtr clip, const VoiceParams& params, float startSeconds) {
  if (!clip || clip->samples() == 0) return 0;
  // Done before the mutex is taken, so making a clip here does not hold up Mix.
  if (!clip->ready()) {
    if (heard_ && clip->kind() == AudioClip::Kind::Later) clip->Prepare();
    else clip->Want();  // music not made yet goes to the head of the worker's line
  }
  std::lock_guard lock(mutex_);
  int slot = PickSlotLocked();
  Voice& v = voices_[slot];
  ++serial_;
  // Serial 3 in slot 5 gives 3 * 256 + 5 = 773.
  v.id = (serial_ << kSlotBits) | static_cast<VoiceId>(slot);
  v.clip = std::move(clip);
  v.params = Sanitized(params);
  double start = startSeconds > 0 ? static_cast<double>(startSeconds) * v.clip->frequency() : 0.0;
  // A start past the end is put at the end, where a one-shot finishes and a loop wraps to its
  // beginning.
  v.position = std::min(start, static_cast<double>(v.clip->samples()));
  v.state = State::Playing;
  v.gainL = v.gainR = 0;
  v.fresh = true;
  v.order = serial_;
  return v.id;
}

void AudioMixer::Stop(VoiceId id) {
  std::lock_guard lock(mutex_);
  // The id is dead from here on; the next Mix does the fade.
  if (Voice* v = FindLocked(id)) v->state = State::Releasing;
}

void AudioMixer::StopAll() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_)
    if (v.state == State::Playing) v.state = State::Releasing;
}

// Cuts every voice without a fade. The serial keeps counting, so ids handed out earlier do not
// match voices started later.
void AudioMixer::Reset() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) v = Voice{};
  master_ = 1;
  masterPaused_ = false;
  limiterGain_ = 1;
}

void AudioMixer::Set(VoiceId id, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(id)) v->params = Sanitized(params);
}

// Looks up and changes the voice under one lock, so it cannot end between the two.
bool AudioMixer::SetIfAlive(VoiceId id, const VoiceParams& params) {
  std::lock_guard lock(mutex_);
  Voice* v = FindLocked(id);
  if (v) v->params = Sanitized(params);
  return v != nullptr;
}

bool AudioMixer::IsAlive(VoiceId id) const {
  std::lock_guard lock(mutex_);
  return FindLocked(id) != nullptr;
}

float AudioMixer::Time(VoiceId id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = FindLocked(id);
  // The position counts the clip's own samples, so this is time within the clip, whatever the
  // pitch.
  return v ? static_cast<float>(v->position / v->clip->frequency()) : 0.0f;
}

void AudioMixer::SetTime(VoiceId id, float seconds) {
  std::lock_guard lock(mutex_);
  if (Voice* v = FindLocked(id)) {
    double p = seconds > 0 ? static_cast<double>(seconds) * v->clip->frequency() : 0.0;
    v->position = std::min(p, static_cast<double>(v->clip->samples()));
  }
}

int AudioMixer::AliveCount() const {
  std::lock_guard lock(mutex_);
  return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                        [](const Voice& v) { return v.state == State::Playing; }));
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(mutex_);
  master_ = volume > 0 ? std::min(volume, 1.0f) : 0;
}

float AudioMixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

void AudioMixer::SetMasterPaused(bool paused) {
  std::lock_guard lock(mutex_);
  masterPaused_ = paused;
}

bool AudioMixer::masterPaused() const {
  std::lock_guard lock(mutex_);
  return masterPaused_;
}

// Clip samples per output frame: a 22050 Hz clip at pitch 2 in a 44100 Hz mix steps by 1.
double AudioMixer::StepOf(const Voice& v) const {
  return static_cast<double>(v.params.pitch) * v.clip->frequency() / sampleRate_;
}

void AudioMixer::TargetGains(const Voice& v, float& left, float& right) const {
  // The master volume is part of the target, so a change to it is ramped like a voice's own.
  float g = v.params.paused ? 0.0f : v.params.volume * master_;
  float pan = v.params.pan;
  // Pan only lowers the far side: 0.5 gives left half and right full gain, and the centre leaves
  // both full.
  left = g * (pan > 0 ? 1 - pan : 1);
  right = g * (pan < 0 ? 1 + pan : 1);
}

bool AudioMixer::Render(Voice& v, float* out, int frames, float toL, float toR, int rampFrames) {
  if (const int16_t* c = v.clip->compact()) return RenderFrom(c, 1.0f / 32767.0f, v, out, frames, toL, toR, rampFrames);
  // A clip still being made waits silently at its start and plays once it is there.
  if (!v.clip->ready()) return true;
  return RenderFrom(v.clip->data().data(), 1.0f, v, out, frames, toL, toR, rampFrames);
}

template <class Sample>
bool AudioMixer::RenderFrom(const Sample* d, float scale, Voice& v, float* out, int frames, float toL, float toR,
                            int rampFrames) {
  const int n = v.clip->samples();
  const double step = StepOf(v);
  const bool loop = v.params.loop;
  // Gains move in equal steps over the ramp, then hold.
  const int ramp = std::max(rampFrames, 1);
  const float dL = (toL - v.gainL) / static_cast<float>(ramp), dR = (toR - v.gainR) / static_cast<float>(ramp);
  float gL = v.gainL, gR = v.gainR;
  // Position in 32.32 fixed point inside the block: one integer add per frame.
  constexpr double kOne = 4294967296.0;
  const uint64_t end = static_cast<uint64_t>(n) << 32;
  // A step of 1.5 becomes 6442450944: one whole sample in the high half, a half in the low.
  const uint64_t inc = static_cast<uint64_t>(step * kOne);
  uint64_t pos = static_cast<uint64_t>(v.position * kOne);
  bool ended = false;
  for (int i = 0; i < frames; ++i) {
    // Checked before the read, which keeps the index below n even when the voice starts at its
    // end. The remainder also copes with a step longer than the clip.
    if (pos >= end) {
      if (!loop) { ended = true; break; }
      pos %= end;
    }
    if (i < ramp) {
      // The last step takes the target itself, so rounding in the sums does not remain.
      gL = i + 1 == ramp ? toL : gL + dL;
      gR = i + 1 == ramp ? toR : gR + dR;
    }
    const int i0 = static_cast<int>(pos >> 32);
    const float frac = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    const float s0 = static_cast<float>(d[i0]);
    // Past the last sample a loop blends into its first one, and a one-shot into silence.
    const float s1 = i0 + 1 < n ? static_cast<float>(d[i0 + 1]) : (loop ? static_cast<float>(d[0]) : 0.0f);
    const float s = (s0 + (s1 - s0) * frac) * scale;
    out[2 * i] += s * gL;
    out[2 * i + 1] += s * gR;
    pos += inc;
  }
  // Lets a voice that ends exactly with the block finish now. A loop may be stored past its end;
  // the next block wraps it.
  if (!loop && pos >= end) ended = true;
  v.position = static_cast<double>(pos) / kOne;
  v.gainL = toL;
  v.gainR = toR;
  return !ended;
}

void AudioMixer::Mix(float* stereo, int frames) {
  // Voices add onto the buffer, so it must start at zero; a paused mix returns just this silence.
  std::memset(stereo, 0, sizeof(float) * 2 * static_cast<size_t>(std::max(frames, 0)));
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  // Positions hold still. Stopped voices need no fade, as nothing is heard.
  if (masterPaused_) {
    for (Voice& v : voices_)
      if (v.state == State::Releasing) v.state = State::Finished;
    return;
  }
  for (Voice& v : voices_) {
    if (v.state == State::Releasing) {
      // A voice not yet mixed, or paused, has no sound to fade.
      if (!v.fresh && !v.params.paused) {
        const int fade = std::min(frames, kReleaseFrames);  // reaches silence inside this block
        Render(v, stereo, fade, 0, 0, fade);
      }
      v.state = State::Finished;
      continue;
    }
    if (v.state != State::Playing) continue;
    float toL, toR;
    TargetGains(v, toL, toR);
    // Starting at the target gains spares the first block a ramp that would soften the sound's
    // attack.
    if (v.fresh) {
      v.gainL = toL;
      v.gainR = toR;
      v.fresh = false;
    }
    if (v.params.paused) {
      v.gainL = v.gainR = 0;  // resumes with a ramp from silence
      continue;
    }
    // The ramp spans the whole block, so a changed volume or pan makes no sudden step.
    if (!Render(v, stereo, frames, toL, toR, frames)) v.state = State::Finished;
  }
  Limit(stereo, frames);
}

void AudioMixer::Limit(float* stereo, int frames) {
  // Carried over between blocks, so the gain does not jump at their edges.
  float gain = limiterGain_;
  for (int i = 0; i < frames; ++i) {
    float& l = stereo[2 * i];
    float& r = stereo[2 * i + 1];
    // The louder channel sets one gain for both, which keeps the stereo balance.
    float peak = std::max(std::fabs(l), std::fabs(r));
    float desired = peak > kLimiterThreshold ? kLimiterThreshold / peak : 1.0f;
    gain += (desired - gain) * (desired < gain ? attackCoef_ : releaseCoef_);
    // A sudden pile-up louder than full scale is caught at once rather than over the attack,
    // so the knee below only rounds and never flattens.
    if (peak * gain > 1.0f) gain = 1.0f / peak;
    l = SoftClip(l * gain);
    r = SoftClip(r * gain);
  }
  limiterGain_ = gain;
}

// Keeps voice state moving without reading samples, so it does not matter whether a clip has been
// made yet: unmade music still runs and ends.
void AudioMixer::Advance(int frames) {
  if (frames <= 0) return;
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.state == State::Releasing) {
      v.state = State::Finished;
      continue;
    }
    if (v.state != State::Playing) continue;
    TargetGains(v, v.gainL, v.gainR);
    v.fresh = false;
    if (masterPaused_ || v.params.paused) continue;
    const double n = v.clip->samples();
    v.position += StepOf(v) * frames;
    if (v.position >= n) {
      // One call may pass several rounds: position 3250 in a clip of 1000 samples becomes 250.
      if (v.params.loop) v.position = std::fmod(v.position, n);
      else v.state = State::Finished;
    }
  }
}

// Mix leaves the clip of an ended voice in place; dropping it, which may free its memory, happens
// here instead of during rendering.
void AudioMixer::CollectFinished() {
  std::lock_guard lock(mutex_);
  for (Voice& v : voices_) {
    if (v.state != State::Finished) continue;
    v.state = State::Free;
    v.clip.reset();
  }
}

}  // namespace engine
