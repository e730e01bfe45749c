/*
 * Builds the looping boss track as raw samples. Each voice is rendered as short notes, MixAt lays
 * them on a sixteenth-note grid in a bus of their own, and BossMusicSamples weighs the four buses
 * into one buffer of exactly BossMusicLength samples. BossMusic hands out one shared clip, while
 * RenderBossMusic renders again on each call; both draw on the same sample function.
 */
#include "content/bosses/BossMusic.h"

#include <cmath>
#include <map>
#include <vector>

#include "content/audio/SoundKit.h"
#include "engine/Synth.h"

namespace content::bosses {
namespace {

using Samples = std::vector<float>;
constexpr float kBpm = 150;
constexpr int kBars = 8;
// At 150 beats a minute a beat is 0.4 s and a step 0.1 s, so a bar lasts 1.6 s and the eight bars
// 12.8 s.
constexpr float kStep = 60.0f / kBpm / 4.0f;  // one sixteenth, seconds

// Adds to what is already there and grows the bus with silence when needed, so notes may overlap
// and the last ones may run past the loop's end.
void MixAt(Samples& into, const Samples& sound, float step, float gain) {
  const size_t at = static_cast<size_t>(std::lround(step * kStep * SoundKit::kRate));
  if (into.size() < at + sound.size()) into.resize(at + sound.size(), 0.0f);
  for (size_t i = 0; i < sound.size(); ++i) into[at + i] += sound[i] * gain;
}

Samples Bass(float f) {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.6f, 0.35f, 0.2f, 0.1f};
  v.envelope = {0.004f, 0.08f, 0.5f, 0.03f};
  v.brightDecay = 6;
  Samples s = SoundKit::Render(v, f, kStep * 0.8f);
  SoundKit::SoftClip(s, 2.2f);
  return s;
}

Samples Brass(float f, float steps) {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.7f, 0.5f, 0.35f, 0.2f, 0.12f};
  v.envelope = {0.02f, 0.15f, 0.55f, 0.12f};
  v.detuneCents = 8;
  v.brightDecay = 1.5f;
  return SoundKit::Render(v, f, steps * kStep * 0.85f);
}

Samples Lead(float f, float steps) {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.0f, 0.33f, 0.0f, 0.2f, 0.0f, 0.14f};
  v.envelope = {0.01f, 0.1f, 0.7f, 0.1f};
  v.vibratoCents = 25;
  v.vibratoHz = 6.5f;
  v.vibratoDelay = 0.1f;
  return SoundKit::Render(v, f, steps * kStep * 0.9f);
}

Samples Drum(float f0, float f1, float seconds, float decay, float noise, uint32_t seed) {
  Samples s = SoundKit::SineSweep(f0, f1, 0.08f, seconds, decay);
  Samples n = SoundKit::NoiseBurst(seconds, decay * 1.5f, seed);
  engine::Synth::LowPass(n, 2500);
  engine::Synth::Mix(s, n, noise);
  SoundKit::Declick(s, 0.001f, 0.02f);
  return s;
}

}  // namespace

namespace {
size_t BossMusicLength() { return static_cast<size_t>(std::lround(kBars * 16 * kStep * SoundKit::kRate)); }

Samples BossMusicSamples() {
  const size_t length = BossMusicLength();
  Samples bass, brass, lead, drums;
  // A minor, then F, then the tense E: | Am | Am | F | E | Am | Am | F | E7 |
  const float roots[kBars] = {45, 45, 41, 40, 45, 45, 41, 40};
  const std::vector<std::vector<float>> chords = {{57, 60, 64}, {57, 60, 64}, {53, 57, 60}, {52, 56, 59},
                                                  {57, 60, 64}, {57, 60, 64}, {53, 57, 60}, {52, 56, 62}};
  // One rendering per MIDI number, reused wherever the riff returns to it; an empty entry means
  // not rendered yet. Root 45 with pattern offset 12 gives note 57.
  std::map<int, Samples> bassNotes;
  static constexpr int kPattern[16] = {0, 0, 12, 0, 0, 0, 12, 0, 0, 0, 12, 0, 7, 0, 12, 10};
  for (int bar = 0; bar < kBars; ++bar) {
    const float s0 = static_cast<float>(bar * 16);
    for (int i = 0; i < 16; ++i) {
      const int midi = static_cast<int>(roots[bar]) + kPattern[i];
      auto& note = bassNotes[midi];
      if (note.empty()) note = Bass(SoundKit::MidiToHz(static_cast<float>(midi)));
      MixAt(bass, note, s0 + static_cast<float>(i), i % 4 == 0 ? 0.9f : 0.6f);
    }
    // Brass stabs: on the one and the "and" of two, then a held chord into the next bar.
    for (float t : chords[static_cast<size_t>(bar)]) {
      const float f = SoundKit::MidiToHz(t);
      MixAt(brass, Brass(f, 2), s0, 0.35f);
      MixAt(brass, Brass(f, 2), s0 + 6, 0.3f);
      MixAt(brass, Brass(f, 6), s0 + 10, 0.3f);
    }
  }
  // The lead: a falling siren figure in the second half.
  const int melody[] = {76, 74, 72, 71, 72, 71, 69, 68, 69, 72, 76, 77, 76, 74, 71, 68};
  // Sixteen notes of four steps fill bars five to eight: the first starts at step 64, the last at
  // 124, and its slot ends at 128, where the loop does.
  for (int i = 0; i < 16; ++i) MixAt(lead, Lead(SoundKit::MidiToHz(static_cast<float>(melody[i])), 4), 64 + i * 4.0f, 0.4f);
  const Samples kick = Drum(120, 40, 0.35f, 10, 0.15f, 5), snare = Drum(220, 160, 0.25f, 18, 0.9f, 9),
                tom = Drum(160, 90, 0.3f, 12, 0.3f, 13);
  for (int bar = 0; bar < kBars; ++bar) {
    const float s0 = static_cast<float>(bar * 16);
    for (int beat = 0; beat < 4; ++beat) MixAt(drums, kick, s0 + beat * 4.0f, 0.9f);
    MixAt(drums, snare, s0 + 4, 0.6f);
    MixAt(drums, snare, s0 + 12, 0.6f);
    if (bar % 2 == 1)
      for (int i = 0; i < 4; ++i) MixAt(drums, tom, s0 + 12 + i, 0.35f + 0.1f * static_cast<float>(i));
  }
  Samples mix(length, 0.0f);
  const std::pair<Samples*, float> buses[] = {{&bass, 0.8f}, {&brass, 0.5f}, {&lead, 0.45f}, {&drums, 0.85f}};
  for (const auto& [bus, gain] : buses) {
    // Must come before the summing, which reads only the first `length` samples of a bus. The
    // second bound in the loop covers a bus that is shorter.
    SoundKit::WrapTail(*bus, length);
    for (size_t i = 0; i < length && i < bus->size(); ++i) mix[i] += (*bus)[i] * gain;
  }
  // Levelling first gives the soft clip the same drive however loud the buses add up; the second
  // pass sets the final peak.
  engine::Synth::Normalize(mix, 0.95f);
  SoundKit::SoftClip(mix, 1.2f);
  engine::Synth::Normalize(mix, 0.8f);
  return mix;
}
}  // namespace

engine::AudioClipPtr RenderBossMusic() { return engine::Synth::Clip("Boss Alert", BossMusicSamples()); }

// The length is promised before any sample exists, so it comes from the same BossMusicLength that
// sizes the mix.
engine::AudioClipPtr BossMusic() {
  // Made on the sound worker once the alert starts playing it (only boss levels do).
  static const engine::AudioClipPtr clip =
      engine::AudioClip::DeferredWhenPlayed("Boss Alert", static_cast<int>(BossMusicLength()), BossMusicSamples);
  return clip;
}

}  // namespace content::bosses
