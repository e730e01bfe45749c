/*
 * Makes the menu and ending effects from bell notes, noise and a low sweep. Each recipe layers its
 * parts and ends in Finish, which smooths the edges and sets the peak; Render wraps the recipes as
 * clips and Get keeps one shared set.
 */
#include "content/audio/MenuSounds.h"

#include <cmath>

#include "content/audio/EffectLengths.h"
#include "content/audio/SoundKit.h"
#include "engine/Synth.h"

namespace content {

namespace {

using Samples = std::vector<float>;
using engine::Synth;

constexpr float kC5 = 523.25f;

float Semis(float f, float steps) { return f * std::exp2(steps / 12.0f); }

Samples Bell(float f, float seconds, float fade) {
  SoundKit::Additive v;
  // Amplitudes pair with the ratios below by index; 3.01 and 4.2 lie off the whole multiples,
  // which gives the bell colour.
  v.harmonics = {1.0f, 0.4f, 0.22f, 0.1f};
  v.ratios = {1.0f, 2.0f, 3.01f, 4.2f};
  v.envelope = {0.002f, 0, 1, 0.05f};
  v.fade = fade;
  v.brightDecay = 3.0f;
  return SoundKit::Render(v, f, seconds);
}

Samples Finish(Samples s, float peak) {
  SoundKit::Declick(s, 0.001f, 0.02f);
  Synth::Normalize(s, peak);
  return s;
}

Samples Select() {
  Samples s = Bell(Semis(kC5, 12), 0.16f, 22.0f);
  // G6 follows C6 by 35 ms, quick enough to be heard as one upward blip.
  Synth::Mix(s, Bell(Semis(kC5, 19), 0.12f, 26.0f), 0.55f, 0.035f);
  Samples tick = SoundKit::NoiseBurst(0.01f, 400, 41);
  Synth::HighPass(tick, 3000);
  Synth::Mix(s, tick, 0.2f);
  return Finish(std::move(s), 0.55f);
}

Samples AchievementChime() {
  Samples s;
  const float steps[] = {0, 4, 7, 12};
  for (int i = 0; i < 4; ++i) {
    // The last note is the bell on top: longer, louder and slower to fade than the three before
    // it.
    Samples n = Bell(Semis(kC5, steps[i]), i == 3 ? 1.4f : 0.5f, i == 3 ? 2.5f : 5.0f);
    Synth::Mix(s, n, i == 3 ? 0.9f : 0.6f, 0.07f * static_cast<float>(i));
  }
  Samples sparkle = SoundKit::NoiseBurst(0.6f, 7, 43);
  Synth::HighPass(sparkle, 8000);
  // 0.21 s is when the fourth note starts (3 x 0.07), so the sparkle lands with it.
  Synth::Mix(s, sparkle, 0.1f, 0.21f);
  SoundKit::Echo(s, 0.15f, 0.25f, 0.2f);
  return Finish(std::move(s), 0.7f);
}

Samples Firework() {
  Samples s = SoundKit::SineSweep(130, 50, 0.2f, 0.5f, 7);
  Samples burst = SoundKit::NoiseBurst(0.6f, 6, 47);
  Synth::LowPass(burst, 1800);
  Synth::Mix(s, burst, 0.6f);
  // The crackle: short clicks scattered over the tail.
  SoundKit::Noise rng(53);
  for (int i = 0; i < 18; ++i) {
    Samples c = SoundKit::NoiseBurst(0.008f, 500, 60 + static_cast<uint32_t>(i));
    Synth::HighPass(c, 4000);
    // The noise value is mapped from -1..1 to 0..1, so clicks fall between 0.15 and 1.05 s. Their
    // gain drops with time, from about 0.22 at the earliest to 0.03 at the latest.
    float at = 0.15f + 0.9f * (rng.Next() * 0.5f + 0.5f);
    Synth::Mix(s, c, 0.25f * (1.0f - at / 1.2f), at);
  }
  SoundKit::SoftClip(s, 1.2f);
  return Finish(std::move(s), 0.6f);
}

// Made when first heard (or by the sound worker before that), not at start.
engine::AudioClipPtr Clip(const char* name, engine::AudioClip::Maker make) { return Effect(name, std::move(make)); }

}  // namespace

MenuSounds MenuSounds::Render() {
  MenuSounds m;
  m.select = Clip("Select", Select);
  m.achievement = Clip("Achievement", AchievementChime);
  m.firework = Clip("Firework", Firework);
  return m;
}

const MenuSounds& MenuSounds::Get() {
  static const MenuSounds sounds = Render();
  return sounds;
}

}  // namespace content
