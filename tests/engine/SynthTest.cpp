/*
 * Renders short sounds and judges them by measuring their samples instead of comparing them with
 * stored audio. Held builds a plain one-second tone, a test alters it for its own case, and
 * Synth::Render turns it into a vector of floats. The helpers read such a vector for pitch, for
 * the strength of one frequency and for loudness. Times are given in seconds and become sample
 * indices through kRate, so the expectations follow the sample rate.
 */
#include "engine/Synth.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace engine {
namespace {

constexpr int kRate = Synth::kSampleRate;

// Rising zero crossings per second over [from, to) seconds.
float MeasuredFrequency(const std::vector<float>& s, float from, float to) {
  // The end is clamped to the samples but the divisor stays the asked span, so a window must lie
  // inside the sound. Crossings are whole: over 0.1 s the result moves in steps of 10 Hz.
  size_t a = static_cast<size_t>(from * kRate), b = std::min(s.size(), static_cast<size_t>(to * kRate));
  int crossings = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
  return crossings / (to - from);
}

// Strength of one frequency (Goertzel), normalised so a full-scale sine gives about 0.5.
float Magnitude(const std::vector<float>& s, float hz, size_t from = 0, size_t count = 0) {
  // A count of 0, or one running past the end, means all the rest. The start must not exceed the
  // size, or the unsigned subtraction would wrap.
  if (count == 0 || from + count > s.size()) count = s.size() - from;
  double w = 2 * 3.141592653589793 * hz / kRate, c = 2 * std::cos(w), p1 = 0, p2 = 0;
  for (size_t i = 0; i < count; ++i) {
    double p0 = s[from + i] + c * p1 - p2;
    p2 = p1;
    p1 = p0;
  }
  // The last two states give the complex sum at this frequency. Divided by the count, a sine of
  // amplitude A yields about A / 2, so the 0.5 tones from Held read about 0.25.
  double re = p1 - p2 * std::cos(w), im = p2 * std::sin(w);
  return static_cast<float>(std::sqrt(re * re + im * im) / count);
}

float Rms(const std::vector<float>& s, float from, float to) {
  size_t a = static_cast<size_t>(from * kRate), b = std::min(s.size(), static_cast<size_t>(to * kRate));
  double sum = 0;
  for (size_t i = a; i < b; ++i) sum += s[i] * s[i];
  return b > a ? static_cast<float>(std::sqrt(sum / (b - a))) : 0.0f;
}

Tone Held(Waveform wave, float hz) {
  Tone t;
  t.wave = wave;
  t.frequency = hz;
  t.duration = 1.0f;
  t.amplitude = 0.5f;
  // No attack, decay or release and a sustain of 1 keep the level constant, and add no tail: the
  // render is exactly one second long.
  t.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  return t;
}

TEST(Synth, OscillatorsPlayTheAskedFrequency) {
  const Waveform waves[] = {Waveform::Sine, Waveform::Square, Waveform::Triangle, Waveform::Saw};
  for (Waveform w : waves) {
    for (float hz : {110.0f, 440.0f, 1234.0f}) {
      SCOPED_TRACE(testing::Message() << "wave " << static_cast<int>(w) << " at " << hz << " Hz");
      auto s = Synth::Render(Held(w, hz));
      ASSERT_EQ(s.size(), static_cast<size_t>(kRate));
      EXPECT_NEAR(MeasuredFrequency(s, 0, 1), hz, 2.0f);
      // The fundamental dominates what lies a fifth above or a semitone below it.
      float at = Magnitude(s, hz);
      EXPECT_GT(at, 4 * Magnitude(s, hz * 1.5f));
      EXPECT_GT(at, 4 * Magnitude(s, hz * 0.944f));
    }
  }
  // Amplitude is the peak.
  auto sine = Synth::Render(Held(Waveform::Sine, 440));
  float peak = 0;
  for (float v : sine) peak = std::max(peak, std::fabs(v));
  EXPECT_NEAR(peak, 0.5f, 1e-3f);
}

TEST(Synth, SquareDutySetsTheShareSpentHigh) {
  Tone t = Held(Waveform::Square, 100);
  t.duty = 0.25f;
  auto s = Synth::Render(t);
  int high = 0;
  for (float v : s) high += v > 0;
  EXPECT_NEAR(static_cast<float>(high) / s.size(), 0.25f, 0.01f);
}

TEST(Synth, EnvelopeShapesTheLoudness) {
  const Envelope env{0.1f, 0.1f, 0.5f, 0.2f};
  struct Case {
    float t, level;
  };
  const Case cases[] = {{0, 0},       {0.05f, 0.5f}, {0.1f, 1},   {0.15f, 0.75f}, {0.2f, 0.5f},
                        {0.4f, 0.5f}, {0.6f, 0.25f}, {0.7f, 0.0f}, {0.9f, 0.0f}};
  // The second argument is the release time. At 0.15 s the decay is half way from 1 to 0.5, giving
  // 0.75; at 0.6 s half of the 0.2 s release has passed, giving 0.25.
  for (const Case& c : cases) EXPECT_NEAR(env.Level(c.t, 0.5f), c.level, 1e-5f) << "t " << c.t;
  // Released during the attack: falls from where it had got to.
  EXPECT_NEAR(env.Level(0.05f, 0.05f), 0.5f, 1e-5f);
  EXPECT_NEAR(env.Level(0.15f, 0.05f), 0.25f, 1e-5f);

  Tone t = Held(Waveform::Sine, 1000);
  t.duration = 0.5f;
  t.envelope = env;
  auto s = Synth::Render(t);
  EXPECT_EQ(s.size(), static_cast<size_t>(0.7f * kRate + 0.5f));
  const float fullRms = 0.5f / std::sqrt(2.0f);
  EXPECT_NEAR(Rms(s, 0.095f, 0.105f), fullRms, 0.02f);
  EXPECT_NEAR(Rms(s, 0.3f, 0.45f), fullRms * 0.5f, 0.01f);
  // The release has 0.02 s of its 0.2 s left here, so the level falls from 0.5 * 0.1 = 0.05 to 0
  // and the loudness stays below 5% of full.
  EXPECT_LT(Rms(s, 0.68f, 0.7f), fullRms * 0.05f);
}

TEST(Synth, SweepGlidesBetweenFrequencies) {
  for (bool expo : {true, false}) {
    SCOPED_TRACE(expo ? "exponential" : "linear");
    Tone t = Held(Waveform::Sine, 200);
    t.endFrequency = 800;
    t.exponentialSweep = expo;
    auto s = Synth::Render(t);
    // The first tenth of the exponential sweep runs from 200 to 200 * 4^0.1 = 230 Hz, about 215 on
    // average; the linear one runs from 200 to 260, so 230.
    EXPECT_NEAR(MeasuredFrequency(s, 0, 0.1f), expo ? 215 : 230, 20);
    EXPECT_NEAR(MeasuredFrequency(s, 0.9f, 1.0f), expo ? 760 : 770, 30);
    // Half way: the geometric mean for an exponential sweep, the plain mean for a linear one.
    EXPECT_NEAR(MeasuredFrequency(s, 0.45f, 0.55f), expo ? 400 : 500, 25);
  }
}

TEST(Synth, NoiseIsSeededAndCentred) {
  Tone t = Held(Waveform::Noise, 0);
  t.seed = 7;
  auto a = Synth::Render(t), b = Synth::Render(t);
  EXPECT_EQ(a, b);
  t.seed = 8;
  EXPECT_NE(a, Synth::Render(t));
  double mean = 0;
  for (float v : a) mean += v;
  EXPECT_NEAR(mean / a.size(), 0.0, 0.01);
  // Near silence would also have a mean of 0, so the loudness needs its own lower limit.
  EXPECT_GT(Rms(a, 0, 1), 0.2f);
  // With a frequency the value holds between changes: a coarse, pitched noise.
  t.frequency = 1000;
  auto held = Synth::Render(t);
  int changes = 0;
  for (size_t i = 1; i < held.size(); ++i) changes += held[i] != held[i - 1];
  EXPECT_NEAR(changes, 1000, 20);
}

TEST(Synth, FiltersPassOneSideOfTheCutoff) {
  auto low = Synth::Render(Held(Waveform::Sine, 100));
  auto high = Synth::Render(Held(Waveform::Sine, 10000));
  const float before = Rms(low, 0.5f, 1);

  // The filters work in place, hence the copies. Loudness is read from the second half only, after
  // the filter has settled.
  auto l1 = low, h1 = high;
  Synth::LowPass(l1, 1000);
  Synth::LowPass(h1, 1000);
  EXPECT_NEAR(Rms(l1, 0.5f, 1), before, before * 0.1f);
  EXPECT_LT(Rms(h1, 0.5f, 1), before * 0.15f);

  auto l2 = low, h2 = high;
  Synth::HighPass(l2, 1000);
  Synth::HighPass(h2, 1000);
  EXPECT_LT(Rms(l2, 0.5f, 1), before * 0.15f);
  EXPECT_NEAR(Rms(h2, 0.5f, 1), before, before * 0.1f);
}

TEST(Synth, LayersMixAtAnOffset) {
  std::vector<float> into(10, 1.0f);
  std::vector<float> layer(kRate / 100, 0.5f);  // 10 ms
  Synth::Mix(into, layer, 2.0f, 0.005f);
  // The layer starts at sample kRate / 200, beyond the 10 samples present, so the vector grows to
  // offset plus layer. The gain makes each layer sample 0.5 * 2 = 1.
  ASSERT_EQ(into.size(), static_cast<size_t>(kRate / 200 + kRate / 100));
  EXPECT_EQ(into[0], 1.0f);
  EXPECT_EQ(into[20], 0.0f);  // grown with silence
  EXPECT_EQ(into[kRate / 200], 1.0f);
  EXPECT_EQ(into.back(), 1.0f);
  Synth::Normalize(into, 0.5f);
  EXPECT_EQ(into[0], 0.5f);
  std::vector<float> silence(100, 0.0f);
  // Silence has a peak of 0; dividing by it would give NaN, which equals nothing and would fail
  // the comparison.
  Synth::Normalize(silence);
  EXPECT_EQ(silence, std::vector<float>(100, 0.0f));
}

TEST(Synth, PluckAndBellRingAtTheirNoteAndFadeOut) {
  struct Case {
    const char* name;
    std::vector<float> samples;
    float hz;
  };
  const Case cases[] = {{"pluck", Synth::Pluck(523.25f, 0.6f), 523.25f},
                        {"bell", Synth::Bell(523.25f, 1.0f), 523.25f},
                        {"low pluck", Synth::Pluck(130.81f, 0.8f, 0.9f), 130.81f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto& s = c.samples;
    ASSERT_FALSE(s.empty());
    float peak = 0;
    for (float v : s) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.7f, 1e-4f);
    EXPECT_LT(std::fabs(s.front()), 1e-3f) << "starts without a click";
    // Telling two tones apart takes a window longer than one over their distance. At 523.25 Hz a
    // semitone is about 31 Hz and 0.1 s resolves 10 Hz; at 130.81 Hz it is about 8 Hz, so the
    // window grows to 0.38 s.
    const size_t window = static_cast<size_t>(std::max(0.1f, 50.0f / c.hz) * kRate);  // resolves a semitone
    float at = Magnitude(s, c.hz, 0, window);
    EXPECT_GT(at, 3 * Magnitude(s, c.hz * 1.0595f, 0, window));
    EXPECT_GT(at, 3 * Magnitude(s, c.hz / 1.0595f, 0, window));
    const float len = static_cast<float>(s.size()) / kRate;
    EXPECT_LT(Rms(s, len * 0.9f, len), Rms(s, 0, len * 0.1f) / 10);
  }
  EXPECT_EQ(Synth::Pluck(440, 0.3f, 0.5f, 3), Synth::Pluck(440, 0.3f, 0.5f, 3));
  EXPECT_TRUE(Synth::Pluck(0, 0.3f).size() == static_cast<size_t>(0.3f * kRate + 0.5f));
  auto clip = Synth::Clip("note", Synth::Bell(440, 0.5f));
  EXPECT_EQ(clip->name(), "note");
  EXPECT_NEAR(clip->length(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
