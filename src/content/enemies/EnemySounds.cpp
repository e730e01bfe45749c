#include "content/enemies/EnemySounds.h"

#include "content/audio/EffectLengths.h"
#include "content/audio/SoundKit.h"
#include "engine/Synth.h"

namespace content {
namespace {

using Samples = std::vector<float>;
using engine::Synth;

Samples Finish(Samples s, float peak) {
  SoundKit::Declick(s, 0.002f, 0.03f);
  Synth::Normalize(s, peak);
  return s;
}

Samples GasPuff() {
  // Breathy noise through a low filter over a soft C3 that bends down: a muffled whump.
  Samples air = SoundKit::NoiseBurst(0.45f, 7, 41);
  Synth::LowPass(air, 1200);
  Synth::LowPass(air, 1200);
  Samples body = SoundKit::SineSweep(130.81f, 98, 0.3f, 0.45f, 7);
  Samples s = body;
  Synth::Mix(s, air, 0.9f);
  return Finish(std::move(s), 0.55f);
}

Samples RockBreak() {
  // Gravel: a few short crunches of bright noise over a deep thud.
  Samples s = SoundKit::SineSweep(110, 40, 0.2f, 0.5f, 8);
  for (int i = 0; i < 5; ++i) {
    Samples grit = SoundKit::NoiseBurst(0.09f, 40, 61u + static_cast<uint32_t>(i));
    Synth::HighPass(grit, 700.0f + 300.0f * static_cast<float>(i));
    Synth::Mix(s, grit, 0.55f - 0.07f * static_cast<float>(i), 0.035f * static_cast<float>(i));
  }
  SoundKit::SoftClip(s, 1.2f);
  return Finish(std::move(s), 0.75f);
}

Samples SaucerBurst() {
  // A warbling zap falling two octaves into a crackling pop.
  engine::Tone zap{engine::Waveform::Saw, 1400, 240, true, 0.35f, 0.5f, 0.5f, {0.002f, 0.05f, 0.7f, 0.12f}, 1};
  Samples s = Synth::Render(zap);
  for (size_t i = 0; i < s.size(); ++i) s[i] *= 0.6f + 0.4f * SoundKit::Sin(28.0 * static_cast<double>(i) / SoundKit::kRate);
  Synth::LowPass(s, 4000);
  Samples pop = SoundKit::NoiseBurst(0.5f, 8, 77);
  Synth::LowPass(pop, 2200);
  Synth::Mix(s, pop, 0.7f);
  SoundKit::SoftClip(s, 1.3f);
  return Finish(std::move(s), 0.7f);
}

}  // namespace

// Each made when first heard (or by the sound worker), not while the scene is built.
EnemySounds EnemySounds::Render() {
  EnemySounds e;
  e.gasPuff = Effect("GasPuff", GasPuff);
  e.rockBreak = Effect("RockBreak", RockBreak);
  e.saucerBurst = Effect("SaucerBurst", SaucerBurst);
  return e;
}

const EnemySounds& EnemySounds::Get() {
  static const EnemySounds e = Render();
  return e;
}

}  // namespace content
