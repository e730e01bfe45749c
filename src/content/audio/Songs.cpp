#include "content/audio/Songs.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "content/audio/SoundKit.h"
#include "engine/Synth.h"

namespace content {
namespace {

using Samples = std::vector<float>;

// A note name such as "C5", "G#4" or "Bb3" as a MIDI number; -1 for anything else.
int NoteNumber(std::string_view name) {
  static constexpr int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
  int n = kSemis[name[0] - 'A'];
  size_t i = 1;
  if (name[i] == '#') ++n, ++i;
  else if (name[i] == 'b') --n, ++i;
  if (i >= name.size() || name[i] < '0' || name[i] > '9') return -1;
  return n + 12 * (name[i] - '0' + 1);
}

struct Chord {
  int root;                // MIDI number of the bass note
  std::vector<int> tones;  // the pad's notes
};

Chord MakeChord(std::string_view rootName, std::initializer_list<std::string_view> tones) {
  Chord c{NoteNumber(rootName), {}};
  for (auto t : tones) c.tones.push_back(NoteNumber(t));
  return c;
}

// Renders notes once per (instrument, pitch, length) and mixes copies onto buses.
class Arranger {
 public:
  Arranger(float bpm, int bars) : stepSeconds_(60.0f / bpm / 4.0f), bars_(bars) {
    length_ = static_cast<size_t>(std::lround(bars * 16 * stepSeconds_ * SoundKit::kRate));
  }
  float stepSeconds() const { return stepSeconds_; }
  size_t length() const { return length_; }
  int bars() const { return bars_; }

  enum Bus { Lead, Pad, Bass, Drums, Arp, kBusCount };

  // Mixes `sound` at a step (16 per bar), with a gain.
  void Put(Bus bus, const Samples& sound, float step, float gain) {
    Samples& b = buses_[bus];
    const size_t at = static_cast<size_t>(std::lround(step * stepSeconds_ * SoundKit::kRate));
    if (b.size() < at + sound.size()) b.resize(std::max(length_, at + sound.size()), 0.0f);
    for (size_t i = 0; i < sound.size(); ++i) b[at + i] += sound[i] * gain;
  }

  // A cached note of an instrument: `make(frequency, seconds)`.
  template <class Make>
  const Samples& Note(int instrument, int midi, float steps, Make&& make) {
    auto key = std::make_tuple(instrument, midi, static_cast<int>(steps * 4));
    auto it = cache_.find(key);
    if (it == cache_.end()) it = cache_.emplace(key, make(SoundKit::MidiToHz(static_cast<float>(midi)), steps * stepSeconds_)).first;
    return it->second;
  }

  Samples& bus(Bus b) { return buses_[b]; }

 private:
  float stepSeconds_;
  int bars_;
  size_t length_;
  Samples buses_[kBusCount];
  std::map<std::tuple<int, int, int>, Samples> cache_;
};

// Reads a melody of eight tokens per bar (eighth notes): a note name starts a note, "-"
// holds the one before, "." rests. Calls put(step, midi, lengthInSteps).
template <class Put>
void ReadMelody(std::string_view text, Put&& put) {
  int step = 0, startStep = 0, midi = -1;
  auto flush = [&] {
    if (midi >= 0) put(startStep, midi, step - startStep);
    midi = -1;
  };
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '|')) ++i;
    size_t j = i;
    while (j < text.size() && text[j] != ' ' && text[j] != '|') ++j;
    if (j == i) break;
    std::string_view token = text.substr(i, j - i);
    i = j;
    if (token == "-") {
      step += 2;
      continue;
    }
    flush();
    if (token != ".") {
      midi = NoteNumber(token);
      startStep = step;
    }
    step += 2;
  }
  flush();
}

// [instruments]

Samples LeadSquare(float f, float seconds) {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.08f, 0.3f, 0.04f, 0.14f, 0.0f, 0.07f, 0.0f, 0.03f};
  v.envelope = {0.012f, 0.18f, 0.6f, 0.16f};
  v.vibratoCents = 14;
  v.vibratoDelay = 0.22f;
  v.brightDecay = 1.2f;
  v.detuneCents = 6;
  return SoundKit::Render(v, f, seconds * 0.92f);
}

Samples LeadGlass(float f, float seconds) {
  // A soft electric-piano-like tone: a bell's shimmer over a sine body.
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.25f, 0.06f, 0.05f};
  v.envelope = {0.006f, 0.5f, 0.35f, 0.35f};
  v.vibratoCents = 8;
  v.vibratoDelay = 0.3f;
  v.brightDecay = 2.5f;
  Samples body = SoundKit::Render(v, f, seconds);
  SoundKit::Additive shimmer;
  shimmer.harmonics = {1.0f, 0.35f, 0.3f, 0.12f};
  shimmer.ratios = {1.0f, 2.0f, 2.756f, 5.404f};
  shimmer.envelope = {0.002f, 0, 1, 0.05f};
  shimmer.fade = 5.0f;
  shimmer.brightDecay = 2.0f;
  engine::Synth::Mix(body, SoundKit::Render(shimmer, f * 2, std::min(1.0f, seconds + 0.3f)), 0.13f);
  return body;
}

Samples PadVoice(float f, float seconds) {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.35f, 0.12f, 0.06f};
  v.envelope = {0.35f, 0.5f, 0.75f, 0.6f};
  v.detuneCents = 9;
  v.brightDecay = 0.4f;
  return SoundKit::Render(v, f, seconds);
}

Samples BassVoice(float f, float seconds) {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.45f, 0.2f, 0.08f};
  v.envelope = {0.006f, 0.25f, 0.55f, 0.08f};
  v.brightDecay = 3.0f;
  Samples s = SoundKit::Render(v, f, seconds * 0.9f);
  SoundKit::SoftClip(s, 1.6f);
  return s;
}

Samples ArpVoice(float f, float seconds) {
  // A plucked string: bright at the pick, mellowing as it rings.
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.32f, 0.15f, 0.08f, 0.05f, 0.03f};
  v.envelope = {0.002f, 0, 1, 0.06f};
  v.fade = 4.6f / std::max(0.35f, seconds * 2);
  v.brightDecay = 5.0f;
  return SoundKit::Render(v, f, std::max(0.35f, seconds * 2));
}

Samples Kick() {
  Samples s = SoundKit::SineSweep(150, 45, 0.09f, 0.32f, 11);
  Samples click = SoundKit::NoiseBurst(0.01f, 400, 3);
  engine::Synth::LowPass(click, 3000);
  engine::Synth::Mix(s, click, 0.4f);
  SoundKit::Declick(s, 0.001f, 0.02f);
  return s;
}

Samples Snare() {
  Samples n = SoundKit::NoiseBurst(0.22f, 22, 11);
  engine::Synth::HighPass(n, 900);
  engine::Synth::LowPass(n, 7000);
  Samples tone = SoundKit::SineSweep(240, 170, 0.05f, 0.12f, 30);
  engine::Synth::Mix(n, tone, 0.5f);
  SoundKit::Declick(n, 0.001f, 0.02f);
  return n;
}

Samples Hat(float decay) {
  Samples n = SoundKit::NoiseBurst(0.08f, decay, 23);
  engine::Synth::HighPass(n, 6000);
  engine::Synth::HighPass(n, 6000);
  SoundKit::Declick(n, 0.0005f, 0.01f);
  return n;
}

Samples ShakerHit(float decay) {
  Samples n = SoundKit::NoiseBurst(0.06f, decay, 31);
  engine::Synth::HighPass(n, 3500);
  engine::Synth::LowPass(n, 9000);
  // A soft swell instead of a hit.
  for (size_t i = 0; i < n.size() && i < 600; ++i) n[i] *= static_cast<float>(i) / 600.0f;
  return n;
}

// [mixing]

struct Levels {
  float lead, pad, bass, drums, arp;
};

Samples Finish(Arranger& a, Levels levels, float leadEcho) {
  SoundKit::Echo(a.bus(Arranger::Lead), a.stepSeconds() * 3, 0.3f, leadEcho);
  SoundKit::Echo(a.bus(Arranger::Arp), a.stepSeconds() * 4, 0.25f, 0.3f);
  Samples mix(a.length(), 0.0f);
  const float gains[] = {levels.lead, levels.pad, levels.bass, levels.drums, levels.arp};
  for (int b = 0; b < Arranger::kBusCount; ++b) {
    Samples& bus = a.bus(static_cast<Arranger::Bus>(b));
    SoundKit::WrapTail(bus, a.length());  // notes ringing past the end sound again at the start
    for (size_t i = 0; i < bus.size(); ++i) mix[i] += bus[i] * gains[b];
  }
  engine::Synth::Normalize(mix, 0.95f);
  SoundKit::SoftClip(mix, 1.1f);  // rounds the rare peaks; the body stays clean
  engine::Synth::Normalize(mix, 0.8f);
  return mix;
}

constexpr float kMercuryBpm = 112, kQuietBpm = 92;
constexpr int kSongBars = 16;

Samples MercuryDrift() {
  Arranger a(kMercuryBpm, kSongBars);
  // | C | Am | F | G | C | Am | F | G | F | G | Em | Am | F | G | C | C |
  const Chord kChords[] = {
      MakeChord("C3", {"E4", "G4", "C5"}),  MakeChord("A2", {"E4", "A4", "C5"}),  MakeChord("F2", {"F4", "A4", "C5"}),
      MakeChord("G2", {"D4", "G4", "B4"}),  MakeChord("C3", {"E4", "G4", "C5"}),  MakeChord("A2", {"E4", "A4", "C5"}),
      MakeChord("F2", {"F4", "A4", "C5"}),  MakeChord("G2", {"D4", "G4", "B4"}),  MakeChord("F2", {"F4", "A4", "C5"}),
      MakeChord("G2", {"D4", "G4", "B4"}),  MakeChord("E2", {"E4", "G4", "B4"}),  MakeChord("A2", {"E4", "A4", "C5"}),
      MakeChord("F2", {"F4", "A4", "C5"}),  MakeChord("G2", {"D4", "G4", "B4"}),  MakeChord("C3", {"E4", "G4", "C5"}),
      MakeChord("C3", {"E4", "G4", "C5"}),
  };
  const char* kMelody =
      "E5 - - D5 C5 - G4 - | A4 - C5 - E5 - D5 C5 | D5 - - C5 A4 - F4 - | G4 - B4 - D5 - - . |"
      "E5 - G5 - E5 D5 C5 - | A5 - G5 - E5 - C5 - | F5 - E5 - D5 - C5 A4 | B4 - D5 - G5 - - . |"
      "A5 - - G5 F5 - C5 - | B4 - D5 - G5 - F5 - | E5 - - D5 E5 - G5 - | A5 - - - C6 - A5 - |"
      "F5 - A5 - C6 - A5 F5 | G5 - F5 - D5 - B4 - | C5 - E5 - G5 - E5 - | C5 - - - - - . . |";
  ReadMelody(kMelody, [&](int step, int midi, int steps) {
    a.Put(Arranger::Lead, a.Note(0, midi, static_cast<float>(steps), LeadSquare), static_cast<float>(step), 0.5f);
  });
  for (int bar = 0; bar < 16; ++bar) {
    const Chord& c = kChords[bar];
    const float s0 = bar * 16.0f;
    // Pad: the chord held for the bar.
    for (int t : c.tones) a.Put(Arranger::Pad, a.Note(1, t, 16, PadVoice), s0, 0.22f);
    // Bass: root, root, octave, fifth in a bouncing eighth pattern.
    static constexpr int kBassSteps[] = {0, 3, 6, 8, 10, 14};
    static constexpr int kBassNotes[] = {0, 0, 12, 7, 0, 12};
    for (int i = 0; i < 6; ++i)
      a.Put(Arranger::Bass, a.Note(2, c.root + kBassNotes[i], 2, BassVoice), s0 + kBassSteps[i], i == 0 ? 0.6f : 0.45f);
    // Arpeggio in the second half: the chord tones an octave up in sixteenths.
    if (bar >= 8 && bar < 15) {
      for (int i = 0; i < 16; ++i) {
        const int tone = c.tones[static_cast<size_t>(i % 3 == 0 ? 0 : (i % 3 == 1 ? 1 : 2))] + 12 * (i / 8 % 2);
        a.Put(Arranger::Arp, a.Note(3, tone, 1, ArpVoice), s0 + i, i % 4 == 0 ? 0.28f : 0.18f);
      }
    }
  }
  // Beat: the first four bars only kick and hats, then a full back beat.
  const Samples kick = Kick(), snare = Snare(), hatClosed = Hat(70), hatOpen = Hat(25);
  for (int bar = 0; bar < 16; ++bar) {
    const float s0 = bar * 16.0f;
    a.Put(Arranger::Drums, kick, s0, 0.9f);
    a.Put(Arranger::Drums, kick, s0 + 8, 0.85f);
    if (bar % 2 == 1) a.Put(Arranger::Drums, kick, s0 + 10, 0.6f);
    if (bar >= 4) {
      a.Put(Arranger::Drums, snare, s0 + 4, 0.55f);
      a.Put(Arranger::Drums, snare, s0 + 12, 0.55f);
      if (bar % 4 == 3) a.Put(Arranger::Drums, snare, s0 + 15, 0.3f);
    }
    for (int i = 0; i < 8; ++i)
      a.Put(Arranger::Drums, i % 2 == 1 && bar >= 8 ? hatOpen : hatClosed, s0 + i * 2, i % 2 == 0 ? 0.22f : 0.3f);
  }
  return Finish(a, {1.0f, 0.9f, 0.8f, 0.75f, 0.55f}, 0.28f);
}

Samples QuietOrbit() {
  Arranger a(kQuietBpm, kSongBars);
  // | Am | F | C | G | Am | F | E | E | Dm | Am | F | C | Dm | E | Am | Am |
  const Chord kChords[] = {
      MakeChord("A2", {"C4", "E4", "A4"}),  MakeChord("F2", {"C4", "F4", "A4"}),  MakeChord("C3", {"C4", "E4", "G4"}),
      MakeChord("G2", {"B3", "D4", "G4"}),  MakeChord("A2", {"C4", "E4", "A4"}),  MakeChord("F2", {"C4", "F4", "A4"}),
      MakeChord("E2", {"B3", "E4", "G#4"}), MakeChord("E2", {"B3", "E4", "G#4"}), MakeChord("D2", {"D4", "F4", "A4"}),
      MakeChord("A2", {"C4", "E4", "A4"}),  MakeChord("F2", {"C4", "F4", "A4"}),  MakeChord("C3", {"C4", "E4", "G4"}),
      MakeChord("D2", {"D4", "F4", "A4"}),  MakeChord("E2", {"B3", "E4", "G#4"}), MakeChord("A2", {"C4", "E4", "A4"}),
      MakeChord("A2", {"C4", "E4", "A4"}),
  };
  const char* kMelody =
      "A4 - C5 - E5 - - D5 | C5 - A4 - F4 - - . | G4 - C5 - E5 - G5 - | F5 - E5 - D5 - - . |"
      "E5 - A5 - G5 - E5 - | F5 - E5 - C5 - A4 - | G#4 - B4 - E5 - D5 - | B4 - - - G#4 - . . |"
      "D5 - F5 - A5 - - G5 | E5 - - - C5 - A4 - | F5 - - E5 F5 - A5 - | G5 - - - E5 - C5 - |"
      "D5 - F5 - E5 - D5 - | B4 - D5 - G#5 - E5 - | A5 - - - E5 - C5 - | A4 - - - - - . . |";
  ReadMelody(kMelody, [&](int step, int midi, int steps) {
    a.Put(Arranger::Lead, a.Note(0, midi, static_cast<float>(steps), LeadGlass), static_cast<float>(step), 0.55f);
  });
  for (int bar = 0; bar < 16; ++bar) {
    const Chord& c = kChords[bar];
    const float s0 = bar * 16.0f;
    for (int t : c.tones) a.Put(Arranger::Pad, a.Note(1, t, 16, PadVoice), s0, 0.25f);
    // Bass: a long root and a pickup on the fifth.
    a.Put(Arranger::Bass, a.Note(2, c.root, 10, BassVoice), s0, 0.6f);
    a.Put(Arranger::Bass, a.Note(2, c.root + 7, 2, BassVoice), s0 + 10, 0.4f);
    a.Put(Arranger::Bass, a.Note(2, c.root + 12, 4, BassVoice), s0 + 12, 0.45f);
    // A slow broken chord in eighths, up and back down.
    static constexpr int kOrder[] = {0, 1, 2, 1, 0, 1, 2, 1};
    for (int i = 0; i < 8; ++i)
      a.Put(Arranger::Arp, a.Note(3, c.tones[static_cast<size_t>(kOrder[i])] + 12, 2, ArpVoice), s0 + i * 2.0f,
            i == 0 ? 0.22f : 0.15f);
  }
  // Beat: a half-time groove, kick on one, snare on three, soft shakers on the eighths.
  const Samples kick = Kick(), snare = Snare(), shaker = ShakerHit(40);
  for (int bar = 0; bar < 16; ++bar) {
    const float s0 = bar * 16.0f;
    a.Put(Arranger::Drums, kick, s0, 0.85f);
    if (bar % 2 == 1) a.Put(Arranger::Drums, kick, s0 + 6, 0.5f);
    if (bar >= 2) a.Put(Arranger::Drums, snare, s0 + 8, 0.45f);
    for (int i = 0; i < 8; ++i) a.Put(Arranger::Drums, shaker, s0 + i * 2 + 1, i % 2 == 0 ? 0.2f : 0.28f);
  }
  return Finish(a, {1.0f, 0.9f, 0.8f, 0.7f, 0.5f}, 0.32f);
}

}  // namespace

engine::AudioClipPtr Songs::RenderMercuryDrift() { return engine::Synth::Clip("Mercury Drift", MercuryDrift()); }
engine::AudioClipPtr Songs::RenderQuietOrbit() { return engine::Synth::Clip("Quiet Orbit", QuietOrbit()); }

const std::vector<engine::AudioClipPtr>& Songs::Get() {
  // Their lengths are known at once; the samples are made on the music worker.
  auto samples = [](float bpm) { return static_cast<int>(Arranger(bpm, kSongBars).length()); };
  static const std::vector<engine::AudioClipPtr> songs = {
      engine::AudioClip::Deferred("Mercury Drift", samples(kMercuryBpm), MercuryDrift),
      engine::AudioClip::Deferred("Quiet Orbit", samples(kQuietBpm), QuietOrbit)};
  return songs;
}

}  // namespace content
