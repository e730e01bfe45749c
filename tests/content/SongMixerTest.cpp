#include "content/audio/SongMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/audio/SoundKit.h"

namespace {

using content::SongMixer;
using content::SoundKit;

struct Put {
  int bus;
  size_t sound;  // index into Fixture::sounds
  size_t at;
  float gain;
};
struct Echo {
  int bus;
  float delaySeconds, feedback, wet;
};
struct Fixture {
  size_t length;
  int buses;
  std::vector<std::vector<float>> sounds;
  std::vector<Put> puts;
  std::vector<Echo> echoes;
  std::vector<float> gains;
};

// The whole-bus way the songs were mixed before: every bus held whole, echoed, its tail
// folded onto the start, then summed.
std::vector<float> MixWhole(const Fixture& f) {
  std::vector<std::vector<float>> buses(static_cast<size_t>(f.buses));
  for (const Put& p : f.puts) {
    auto& b = buses[static_cast<size_t>(p.bus)];
    const auto& s = f.sounds[p.sound];
    if (b.size() < p.at + s.size()) b.resize(std::max(f.length, p.at + s.size()), 0.0f);
    for (size_t i = 0; i < s.size(); ++i) b[p.at + i] += s[i] * p.gain;
  }
  for (const Echo& e : f.echoes) SoundKit::Echo(buses[static_cast<size_t>(e.bus)], e.delaySeconds, e.feedback, e.wet);
  std::vector<float> mix(f.length, 0.0f);
  for (size_t b = 0; b < buses.size(); ++b) {
    SoundKit::WrapTail(buses[b], f.length);
    for (size_t i = 0; i < f.length; ++i) mix[i] += buses[b][i] * f.gains[b];
  }
  return mix;
}

std::vector<float> Noise(size_t n, uint32_t seed) {
  SoundKit::Noise rng(seed);
  std::vector<float> s(n);
  for (float& v : s) v = rng.Next();
  return s;
}

// A loop of 1000 samples: overlapping notes, one ringing a few hundred samples past the end,
// one ringing on for more than two whole loops, an echoed bus whose tail passes the end, a
// bus ending exactly at the end, and an empty bus between them.
Fixture SmallSong() {
  Fixture f;
  f.length = 1000;
  f.buses = 4;
  f.sounds = {Noise(180, 1), Noise(2600, 2), Noise(64, 3), Noise(1000, 4)};
  f.puts = {{0, 0, 0, 0.5f},   {0, 0, 90, 0.7f},  {0, 2, 500, 1.0f}, {0, 0, 930, 0.6f},
            {1, 1, 500, 0.3f}, {1, 2, 10, 0.9f},  {1, 2, 15, 0.2f},  {3, 3, 0, 0.25f},
            {3, 2, 936, 0.5f}, {0, 2, 999, 0.4f}};
  f.echoes = {{0, 37.0f / SoundKit::kRate, 0.5f, 0.4f}, {2, 11.0f / SoundKit::kRate, 0.3f, 0.3f}};
  f.gains = {1.0f, 0.8f, 0.6f, 0.45f};
  return f;
}

// Working the buses out a slice at a time gives the very same samples as whole buses, for
// any slice size, so a song sounds exactly as it did when it took a buffer per bus.
TEST(SongMixer, SlicedMixIsSampleForSampleTheWholeBusMix) {
  const Fixture f = SmallSong();
  const std::vector<float> whole = MixWhole(f);
  ASSERT_EQ(whole.size(), f.length);
  SongMixer m(f.length, f.buses);
  for (const Put& p : f.puts) m.Put(p.bus, f.sounds[p.sound], p.at, p.gain);
  for (const Echo& e : f.echoes) m.SetEcho(e.bus, e.delaySeconds, e.feedback, e.wet);
  for (size_t slice : {size_t{1}, size_t{7}, size_t{37}, size_t{256}, size_t{1000}, size_t{100000}}) {
    SCOPED_TRACE(slice);
    const std::vector<float> sliced = m.Mix(f.gains, slice);
    ASSERT_EQ(sliced.size(), whole.size());
    size_t differing = 0;
    for (size_t i = 0; i < whole.size(); ++i) differing += sliced[i] != whole[i];
    EXPECT_EQ(differing, 0u);
  }
  // The fixture does reach past the end: the start carries the folded tails.
  EXPECT_NE(whole[5], 0.0f);
}

TEST(SongMixer, NothingPutIsSilenceOfTheLoopsLength) {
  SongMixer m(500, 3);
  m.SetEcho(1, 0.01f, 0.5f, 0.5f);
  const float gains[] = {1, 1, 1};
  const std::vector<float> mix = m.Mix(gains);
  ASSERT_EQ(mix.size(), 500u);
  EXPECT_TRUE(std::all_of(mix.begin(), mix.end(), [](float v) { return v == 0.0f; }));
}

}  // namespace
