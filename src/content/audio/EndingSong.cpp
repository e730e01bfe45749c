#include "content/audio/EndingSong.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include "content/audio/SongMixer.h"
#include "content/audio/SoundKit.h"
#include "engine/Synth.h"

namespace content {
namespace {

using Samples = std::vector<float>;
using engine::Synth;

constexpr float kBpm = 72;
constexpr float kBeat = 60.0f / kBpm;  // seconds
constexpr int kBars = 16;
constexpr float kLength = kBars * 4 * kBeat;
size_t SongLength() { return static_cast<size_t>(std::lround(kLength * SoundKit::kRate)); }

float Hz(int midi) { return SoundKit::MidiToHz(static_cast<float>(midi)); }

Samples Bell(float f, float seconds) {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.45f, 0.25f, 0.12f, 0.06f};
  v.ratios = {1.0f, 2.0f, 3.0f, 4.07f, 5.4f};
  v.envelope = {0.004f, 0, 1, 0.2f};
  v.fade = 1.6f;
  v.brightDecay = 1.8f;
  v.vibratoCents = 6;
  v.vibratoDelay = 0.4f;
  return SoundKit::Render(v, f, seconds);
}

Samples Strings(float f, float seconds) {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.5f, 0.33f, 0.2f, 0.12f, 0.07f};
  v.envelope = {0.9f, 0.4f, 0.8f, 1.2f};
  v.detuneCents = 7;
  v.vibratoCents = 9;
  v.vibratoDelay = 0.6f;
  v.brightDecay = 0.3f;
  Samples s = SoundKit::Render(v, f, seconds);
  Synth::LowPass(s, 2600);
  return s;
}

Samples Bass(float f, float seconds) {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.3f, 0.1f};
  v.envelope = {0.02f, 0.4f, 0.6f, 0.3f};
  return SoundKit::Render(v, f, seconds);
}

Samples Drum() {
  Samples s = SoundKit::SineSweep(90, 48, 0.25f, 1.2f, 4);
  Samples skin = SoundKit::NoiseBurst(0.3f, 14, 71);
  Synth::LowPass(skin, 500);
  Synth::Mix(s, skin, 0.35f);
  SoundKit::Declick(s, 0.002f, 0.05f);
  return s;
}

struct Bar {
  int bass;                 // MIDI root
  std::vector<int> chord;   // held string notes
};

// The song's samples. Notes go on a SongMixer (one buffer for the whole mix instead of one
// per bus); each distinct note is made once and kept until the mix is done.
Samples Homecoming() {
  // | F | C/E | Dm | Bb | F | Gm | C | C | Bb | F/A | Gm | Dm | Bb | C | F | F |
  const Bar bars[kBars] = {
      {41, {65, 69, 72}}, {40, {64, 67, 72}}, {38, {62, 65, 69}}, {34, {62, 65, 70}},
      {41, {65, 69, 72}}, {43, {62, 67, 70}}, {36, {64, 67, 72}}, {36, {64, 67, 70}},
      {34, {65, 70, 74}}, {33, {65, 69, 72}}, {43, {62, 67, 70}}, {38, {62, 65, 69}},
      {34, {62, 65, 70}}, {36, {64, 67, 72}}, {41, {65, 69, 72}}, {41, {65, 69, 72}},
  };
  // Melody: (bar, beat, MIDI, beats held).
  struct Note {
    int bar;
    float beat;
    int midi;
    float beats;
  };
  const Note melody[] = {
      {0, 0, 72, 1.5f},  {0, 1.5f, 74, 0.5f}, {0, 2, 77, 2},   {1, 0, 76, 1},    {1, 1, 74, 1},   {1, 2, 72, 2},
      {2, 0, 74, 1.5f},  {2, 1.5f, 72, 0.5f}, {2, 2, 69, 2},   {3, 0, 70, 1},    {3, 1, 72, 1},   {3, 2, 74, 2},
      {4, 0, 72, 1.5f},  {4, 1.5f, 74, 0.5f}, {4, 2, 77, 2},   {5, 0, 79, 1},    {5, 1, 77, 1},   {5, 2, 74, 2},
      {6, 0, 76, 2},     {6, 2, 72, 2},       {7, 0, 76, 3},   {8, 0, 77, 1.5f}, {8, 1.5f, 79, 0.5f},
      {8, 2, 81, 2},     {9, 0, 81, 1},       {9, 1, 79, 1},   {9, 2, 77, 2},    {10, 0, 79, 1.5f},
      {10, 1.5f, 77, 0.5f}, {10, 2, 74, 2},   {11, 0, 77, 1},  {11, 1, 76, 1},   {11, 2, 74, 2},
      {12, 0, 74, 1},    {12, 1, 77, 1},      {12, 2, 82, 2},  {13, 0, 81, 1},   {13, 1, 79, 1},
      {13, 2, 76, 2},    {14, 0, 77, 4},      {15, 0, 72, 1},  {15, 1, 69, 1},   {15, 2, 72, 2},
  };
  enum Bus { Lead, Pad, BassLine, Drums, kBusCount };
  SongMixer mixer(SongLength(), kBusCount);
  // Where a note starts, in samples (as Synth::Mix places a layer).
  auto at = [](int bar, float beat) {
    const float seconds = (static_cast<float>(bar) * 4 + beat) * kBeat;
    return seconds > 0 ? static_cast<size_t>(std::lround(static_cast<double>(seconds) * SoundKit::kRate)) : size_t{0};
  };
  std::map<std::tuple<int, int, int>, Samples> notes;
  auto note = [&notes](int kind, int midi, float beats) -> const Samples& {
    auto key = std::make_tuple(kind, midi, static_cast<int>(beats * 4));
    auto it = notes.find(key);
    if (it == notes.end()) {
      const float f = Hz(midi), seconds = beats * kBeat;
      it = notes.emplace(key, kind == 0 ? Bell(f, seconds) : kind == 1 ? Strings(f, seconds) : Bass(f, seconds)).first;
    }
    return it->second;
  };
  for (const Note& n : melody) {
    if (engine::AudioClip::stopRequested()) return {};  // a quit meanwhile: dropped
    mixer.Put(Lead, note(0, n.midi, n.beats), at(n.bar, n.beat), 0.5f);
  }
  const Samples drum = Drum();
  for (int b = 0; b < kBars; ++b) {
    if (engine::AudioClip::stopRequested()) return {};
    for (int tone : bars[b].chord) mixer.Put(Pad, note(1, tone - 12, 4), at(b, 0), 0.22f);
    mixer.Put(BassLine, note(2, bars[b].bass, 2), at(b, 0), 0.55f);
    mixer.Put(BassLine, note(2, bars[b].bass + 7, 2), at(b, 2), 0.4f);
    mixer.Put(Drums, drum, at(b, 0), b % 4 == 3 ? 0.55f : 0.4f);
    if (b % 2 == 1) mixer.Put(Drums, drum, at(b, 3.5f), 0.25f);
  }
  mixer.SetEcho(Lead, kBeat * 0.75f, 0.35f, 0.35f);
  const float gains[] = {1.0f, 0.9f, 0.75f, 0.6f};
  // Notes ringing past the end sound again at the start.
  Samples mix = mixer.Mix(gains);
  Synth::Normalize(mix, 0.95f);
  SoundKit::SoftClip(mix, 1.1f);
  Synth::Normalize(mix, 0.8f);
  return mix;
}

}  // namespace

engine::AudioClipPtr EndingSong::Render() { return Synth::Clip("Homecoming", Homecoming()); }

std::shared_future<engine::AudioClipPtr> EndingSong::Get() {
  // The clip at once; its samples are made on the sound worker (a voice started before
  // they exist waits at its start), kept as 16-bit samples.
  static const std::shared_future<engine::AudioClipPtr> song = [] {
    std::promise<engine::AudioClipPtr> made;
    made.set_value(engine::AudioClip::Deferred("Homecoming", static_cast<int>(SongLength()), Homecoming));
    return made.get_future().share();
  }();
  return song;
}

}  // namespace content
