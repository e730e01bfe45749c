/*
 * Computes sounds as plain float buffers, one value per sample at kRate. Render, NoiseBurst and
 * SineSweep each return a new buffer, while Fade, Declick, Echo, SoftClip and WrapTail change the
 * caller's buffer in place, so a sound is built by chaining them. Order matters for length: Echo
 * makes the buffer longer and WrapTail sets it to an exact size, so echoes meant to ring into a
 * loop's start must be added before wrapping. The only shared state is one sine table, read by
 * both Sin and Render.
 */
#include "content/audio/SoundKit.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace content {
namespace {

constexpr int kTableSize = 4096;

// The extra entry at 4096 closes the turn, so interpolation can read index + 1 without wrapping.
// The local static is built once even if threads race for it, and is only read afterwards.
const std::array<float, kTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kTableSize + 1> t{};
    for (int i = 0; i <= kTableSize; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(6.283185307179586 * i / kTableSize));
    return t;
  }();
  return table;
}

size_t Samples(float seconds) { return seconds > 0 ? static_cast<size_t>(std::lround(seconds * SoundKit::kRate)) : 0; }

}  // namespace

float SoundKit::Sin(double phase) {
  const auto& table = SineTable();
  double p = (phase - std::floor(phase)) * kTableSize;
  // A tiny negative phase can round up to a whole turn, making p 4096; capping i at 4095 then
  // gives f = 1 and lands on the last entry instead of past it.
  const int i = std::min(static_cast<int>(p), kTableSize - 1);
  const float f = static_cast<float>(p - i);
  return table[static_cast<size_t>(i)] + (table[static_cast<size_t>(i) + 1] - table[static_cast<size_t>(i)]) * f;
}

float SoundKit::MidiToHz(float midi) { return 440.0f * std::exp2((midi - 69.0f) / 12.0f); }

std::vector<float> SoundKit::Render(const Additive& voice, float frequency, float hold, float amplitude) {
  const size_t n = Samples(hold + voice.envelope.release);
  std::vector<float> out(n, 0.0f);
  if (n == 0 || frequency <= 0) return out;
  const double nyquist = kRate * 0.45;
  const double invRate = 1.0 / kRate;
  const int copies = voice.detuneCents != 0 ? 2 : 1;
  // The envelope and the vibrato are the same for every harmonic: work them out once.
  std::vector<float> env(n), bend(n);
  for (size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i * invRate);
    env[i] = voice.envelope.Level(t, hold) * amplitude;
    float depth = 0;
    // The factor 4 brings the vibrato to full depth a quarter of a second after the delay.
    if (voice.vibratoCents > 0 && t > voice.vibratoDelay) depth = voice.vibratoCents * std::min(1.0f, (t - voice.vibratoDelay) * 4.0f);
    bend[i] = depth > 0 ? std::exp2(depth / 1200.0f * Sin(voice.vibratoHz * t)) : 1.0f;
  }
  // Phase in 32-bit fixed point (a full turn is 2^32), so the table index is a shift.
  const auto& table = SineTable();
  constexpr double kTurn = 4294967296.0;
  // The top 12 bits of the phase pick the table entry and the low 20 the fraction, so this must
  // change together with kTableSize.
  constexpr int kFracBits = 32 - 12;  // kTableSize = 2^12
  constexpr float kFracScale = 1.0f / static_cast<float>(1u << kFracBits);
  for (int c = 0; c < copies; ++c) {
    const double f0 = frequency * (c == 0 ? 1.0 : std::exp2(voice.detuneCents / 1200.0));
    const float copyGain = copies == 2 ? 0.5f : 1.0f;
    for (size_t k = 0; k < voice.harmonics.size(); ++k) {
      const double fk = f0 * (k < voice.ratios.size() ? voice.ratios[k] : static_cast<double>(k + 1));
      const float amp = voice.harmonics[k] * copyGain;
      // Partials close to or above half the sample rate would fold back as false tones, so they
      // are left out.
      if (fk >= nyquist || amp == 0) continue;
      const float step = static_cast<float>(fk * invRate * kTurn);
      // The first partial fades by `fade` alone. With brightDecay 2 and fade 1, the third (k = 2)
      // decays at 5 per second.
      const float decay = voice.brightDecay * static_cast<float>(k) + voice.fade;
      const float fadeStep = decay > 0 ? std::exp(-decay / kRate) : 1.0f;
      float fade = amp;
      uint32_t phase = c == 0 ? 0u : 0x40000000u;  // copies start apart, so they never cancel
      for (size_t i = 0; i < n; ++i) {
        const uint32_t index = phase >> kFracBits;
        const float frac = static_cast<float>(phase & ((1u << kFracBits) - 1)) * kFracScale;
        const float a = table[index];
        out[i] += fade * env[i] * (a + (table[index + 1] - a) * frac);
        phase += static_cast<uint32_t>(step * bend[i]);
        fade *= fadeStep;
      }
    }
  }
  return out;
}

std::vector<float> SoundKit::NoiseBurst(float seconds, float decayPerSecond, uint32_t seed) {
  std::vector<float> out(Samples(seconds));
  Noise noise(seed);
  for (float& s : out) s = noise.Next();
  Fade(out, decayPerSecond);
  return out;
}

std::vector<float> SoundKit::SineSweep(float f0, float f1, float sweepSeconds, float seconds, float decayPerSecond) {
  std::vector<float> out(Samples(seconds));
  double phase = 0;
  const double ratio = f1 / f0;
  for (size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double u = sweepSeconds > 0 ? std::min(1.0, t / sweepSeconds) : 1.0;
    out[i] = Sin(phase);
    // Summing the current frequency keeps the wave unbroken as the pitch moves. From 200 to 50 Hz,
    // halfway through the sweep u is 0.5 and the pitch 200 * 0.25^0.5 = 100 Hz.
    phase += f0 * std::pow(ratio, u) / kRate;
  }
  Fade(out, decayPerSecond);
  return out;
}

void SoundKit::Fade(std::vector<float>& samples, float decayPerSecond) {
  const float step = std::exp(-decayPerSecond / kRate);
  float g = 1.0f;
  for (float& s : samples) {
    s *= g;
    g *= step;
  }
}

void SoundKit::Declick(std::vector<float>& samples, float inSeconds, float outSeconds) {
  const size_t n = samples.size();
  // Both fades are capped at the buffer's length; in a very short sound they overlap and their
  // gains multiply.
  const size_t a = std::min(n, Samples(inSeconds));
  const size_t b = std::min(n, Samples(outSeconds));
  for (size_t i = 0; i < a; ++i) samples[i] *= static_cast<float>(i) / static_cast<float>(a);
  for (size_t i = 0; i < b; ++i) samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(b);
}

void SoundKit::Echo(std::vector<float>& samples, float delaySeconds, float feedback, float wet) {
  const size_t d = Samples(delaySeconds);
  if (d == 0 || feedback <= 0 || wet <= 0) return;
  // Enough tail for the echoes to fall below -50 dB.
  const int repeats = static_cast<int>(std::ceil(std::log(0.003) / std::log(std::min(feedback, 0.95f))));
  const size_t dryLength = samples.size();
  // With feedback 0.5, ln 0.003 / ln 0.5 is about 8.4, so nine delays of tail are added.
  samples.resize(dryLength + d * static_cast<size_t>(std::max(repeats, 1)), 0.0f);
  std::vector<float> line(samples.size(), 0.0f);
  // Reads samples while they are still dry; mixing the echoes in within this same loop would feed
  // them back a second time.
  for (size_t i = d; i < samples.size(); ++i) line[i] = (i - d < dryLength ? samples[i - d] : 0.0f) + feedback * line[i - d];
  for (size_t i = 0; i < samples.size(); ++i) samples[i] += wet * line[i];
}

void SoundKit::SoftClip(std::vector<float>& samples, float drive) {
  if (drive <= 0) return;
  // A rational tanh: exact enough, and much cheaper over a whole song.
  for (float& s : samples) {
    // The curve reaches exactly 1 at x = 3, so the clamp joins it without a step. Dividing by
    // drive afterwards limits the output to 1 / drive: 0.5 for a drive of 2.
    const float x = std::clamp(s * drive, -3.0f, 3.0f);
    s = x * (27 + x * x) / (27 + 9 * x * x) / drive;
  }
}

void SoundKit::WrapTail(std::vector<float>& samples, size_t length) {
  if (length == 0 || samples.size() <= length) {
    samples.resize(length, 0.0f);
    return;
  }
  // The modulo lets a tail longer than the loop go round more than once: with length 4, sample 9
  // is added to sample 1.
  for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
  samples.resize(length);
}

float SoundKit::Peak(std::span<const float> samples) {
  float p = 0;
  for (float s : samples) p = std::max(p, std::abs(s));
  return p;
}

float SoundKit::Rms(std::span<const float> samples) {
  if (samples.empty()) return 0;
  // Summed in double, since a float total over a long buffer would lose small squares.
  double sum = 0;
  for (float s : samples) sum += static_cast<double>(s) * s;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

}  // namespace content
