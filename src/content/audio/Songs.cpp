#include "content/audio/Songs.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <mutex>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <tuple>

#include "content/audio/SongMixer.h"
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

// Renders notes once per (instrument, pitch, length) and puts copies on the buses of a
// SongMixer (which works the buses out a slice at a time, never whole).
class Arranger {
 public:
  enum Bus { Lead, Pad, Bass, Drums, Arp, kBusCount };

  Arranger(float bpm, int bars)
      : stepSeconds_(60.0f / bpm / 4.0f), bars_(bars),
        length_(static_cast<size_t>(std::lround(bars * 16 * stepSeconds_ * SoundKit::kRate))), mixer_(length_, kBusCount) {}
  float stepSeconds() const { return stepSeconds_; }
  size_t length() const { return length_; }
  int bars() const { return bars_; }

  // Mixes `sound` at a step (16 per bar), with a gain. The sound must outlive Finish: a
  // cached note, or the drum kit the song keeps.
  void Put(Bus bus, const Samples& sound, float step, float gain) {
    const size_t at = static_cast<size_t>(std::lround(step * stepSeconds_ * SoundKit::kRate));
    mixer_.Put(bus, sound, at, gain);
  }

  // A cached note of an instrument: `make(frequency, seconds)`.
  template <class Make>
  const Samples& Note(int instrument, int midi, float steps, Make&& make) {
    auto key = std::make_tuple(instrument, midi, static_cast<int>(steps * 4));
    auto it = cache_.find(key);
    if (it == cache_.end()) {
      // A quit while the song is being made stops it here soon (the song is dropped).
      if (engine::AudioClip::stopRequested()) return silence_;
      it = cache_.emplace(key, make(SoundKit::MidiToHz(static_cast<float>(midi)), steps * stepSeconds_)).first;
    }
    return it->second;
  }

  SongMixer& mixer() { return mixer_; }

 private:
  float stepSeconds_;
  int bars_;
  size_t length_;
  SongMixer mixer_;
  std::map<std::tuple<int, int, int>, Samples> cache_;
  Samples silence_;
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
  a.mixer().SetEcho(Arranger::Lead, a.stepSeconds() * 3, 0.3f, leadEcho);
  a.mixer().SetEcho(Arranger::Arp, a.stepSeconds() * 4, 0.25f, 0.3f);
  const float gains[] = {levels.lead, levels.pad, levels.bass, levels.drums, levels.arp};
  // Notes ringing past the end sound again at the start.
  Samples mix = a.mixer().Mix(gains);
  engine::Synth::Normalize(mix, 0.95f);
  SoundKit::SoftClip(mix, 1.1f);  // rounds the rare peaks; the body stays clean
  engine::Synth::Normalize(mix, 0.8f);
  return mix;
}

constexpr float kMercuryBpm = 112, kQuietBpm = 92;
constexpr int kSongBars = 16;

// [body songs]

// The mood of a body's song: tempo, key, scale, chords, which lead voice sings and how the
// beat goes. The melody is written from these by a seeded walk over the scale that lands
// on the chord's tones on the strong beats, so each body's song is its own and stays the
// same from run to run.
struct Mood {
  const char* name;
  float bpm;
  int tonic;                 // MIDI number of the key's root in the bass octave
  std::array<int, 7> scale;  // semitones above the tonic
  std::array<int, 8> chords; // scale degree (0..6) of each bar's chord; the song plays them twice
  int lead;                  // 0 square, 1 glass
  int beat;                  // 0 none, 1 sparse, 2 half time, 3 back beat, 4 driving
  float arp;                 // loudness of the arpeggio (0: none)
  float echo;                // the lead's echo
  uint32_t seed;
};

constexpr std::array<int, 7> kMajor{0, 2, 4, 5, 7, 9, 11}, kMinor{0, 2, 3, 5, 7, 8, 10},
    kDorian{0, 2, 3, 5, 7, 9, 10}, kLydian{0, 2, 4, 6, 7, 9, 11}, kPhrygian{0, 1, 3, 5, 7, 8, 10},
    kMixolydian{0, 2, 4, 5, 7, 9, 10};

// Venus to Kuiper; Mercury has the hand-written "Mercury Drift".
const Mood kMoods[12] = {
    {"Venus Haze", 84, 41, kLydian, {0, 1, 0, 4, 5, 1, 3, 4}, 1, 2, 0.4f, 0.4f, 2},
    {"Blue Marble", 104, 43, kMajor, {0, 3, 5, 4, 0, 3, 1, 4}, 0, 3, 0.5f, 0.25f, 3},
    {"Red Dust", 124, 38, kMinor, {0, 5, 6, 0, 3, 5, 6, 4}, 0, 4, 0.6f, 0.2f, 4},
    {"Tumbling Rocks", 118, 40, kPhrygian, {0, 1, 0, 6, 5, 1, 6, 0}, 0, 4, 0.7f, 0.22f, 5},
    {"Giant's Storm", 96, 46, kMixolydian, {0, 6, 3, 0, 0, 6, 3, 4}, 0, 2, 0.45f, 0.3f, 6},
    {"Comet Tail", 132, 45, kMajor, {0, 4, 5, 3, 0, 4, 1, 4}, 1, 4, 0.75f, 0.3f, 7},
    {"Ring Dance", 100, 39, kMajor, {0, 5, 1, 4, 0, 2, 3, 4}, 1, 3, 0.5f, 0.35f, 8},
    {"Small World", 90, 37, kMinor, {0, 5, 2, 6, 0, 3, 4, 0}, 1, 1, 0.45f, 0.4f, 9},
    {"Tilted Ice", 110, 47, kDorian, {0, 3, 0, 6, 0, 3, 4, 3}, 0, 3, 0.55f, 0.3f, 10},
    {"Underworld", 80, 41, kMinor, {0, 5, 0, 4, 5, 3, 4, 0}, 1, 1, 0.35f, 0.45f, 11},
    {"Deep Blue", 100, 43, kMinor, {0, 3, 5, 4, 0, 3, 6, 4}, 1, 2, 0.5f, 0.38f, 12},
    {"Far Sun", 72, 40, kMinor, {0, 5, 3, 6, 0, 5, 4, 0}, 1, 1, 0.5f, 0.5f, 13},
};

// The MIDI number of scale step `step` (0 = tonic, 7 = an octave up, negatives below).
int ScaleNote(const Mood& m, int step) {
  const int octave = step >= 0 ? step / 7 : -((-step + 6) / 7);
  return m.tonic + 12 * octave + m.scale[static_cast<size_t>(step - 7 * octave)];
}

Samples RenderMood(const Mood& m) {
  Arranger a(m.bpm, kSongBars);
  uint32_t rng = m.seed * 2654435761u + 7u;
  auto next = [&rng](int n) {
    rng = rng * 1664525u + 1013904223u;
    return static_cast<int>((rng >> 8) % static_cast<uint32_t>(n));
  };
  // Two rhythms of eighths per bar (1: a note starts, 0: the one before holds), the first
  // half of the song sings the first, the second half answers with the other.
  static constexpr int kRhythms[6][8] = {{1, 0, 1, 1, 1, 0, 1, 0}, {1, 0, 0, 1, 1, 0, 1, 1}, {1, 1, 1, 0, 1, 0, 0, 0},
                                         {1, 0, 1, 0, 1, 1, 1, 0}, {1, 0, 0, 0, 1, 0, 1, 0}, {1, 1, 0, 1, 1, 0, 1, 0}};
  const int rhythmA = next(6), rhythmB = (rhythmA + 1 + next(5)) % 6;
  const auto lead = m.lead == 0 ? LeadSquare : LeadGlass;
  int melodyStep = 9;  // a third above the tonic, an octave up
  for (int bar = 0; bar < 16; ++bar) {
    const int degree = m.chords[static_cast<size_t>(bar % 8)];
    const float s0 = bar * 16.0f;
    const int root = ScaleNote(m, degree);
    const int third = ScaleNote(m, degree + 2), fifth = ScaleNote(m, degree + 4);
    // Pad: the chord an octave and a half up, held for the bar.
    for (int t : {third + 12, fifth + 12, root + 24}) a.Put(Arranger::Pad, a.Note(1, t, 16, PadVoice), s0, 0.2f);
    // Bass: the root on the beat, livelier when the beat drives.
    if (m.beat >= 3) {
      static constexpr int kSteps[] = {0, 4, 6, 8, 12, 14};
      for (int i = 0; i < 6; ++i) a.Put(Arranger::Bass, a.Note(2, root + (i == 3 ? 12 : 0), 2, BassVoice), s0 + kSteps[i], i == 0 ? 0.6f : 0.42f);
    } else {
      a.Put(Arranger::Bass, a.Note(2, root, 12, BassVoice), s0, 0.6f);
      a.Put(Arranger::Bass, a.Note(2, fifth - 12, 4, BassVoice), s0 + 12, 0.4f);
    }
    // Melody: a walk over the scale; strong beats move to the nearest chord tone.
    const int* rhythm = kRhythms[bar < 8 ? rhythmA : rhythmB];
    const bool lastBar = bar % 4 == 3;
    for (int e = 0; e < 8; ++e) {
      if (!rhythm[e] || (lastBar && e > 4)) continue;
      melodyStep += next(5) - 2;
      if (e % 4 == 0) {
        // The chord tones are degree, degree + 2 and degree + 4 of the scale.
        int best = melodyStep, bestDistance = 99;
        for (int c = -14; c <= 21; ++c) {
          const int rel = ((c - degree) % 7 + 7) % 7;
          if (rel != 0 && rel != 2 && rel != 4) continue;
          if (std::abs(c - melodyStep) < bestDistance) best = c, bestDistance = std::abs(c - melodyStep);
        }
        melodyStep = best;
      }
      melodyStep = std::clamp(melodyStep, 5, 15);
      int length = 1;
      while (e + length < 8 && !rhythm[e + length]) ++length;
      if (lastBar && e == 4) length = 4;
      const int midi = ScaleNote(m, melodyStep) + 12;
      a.Put(Arranger::Lead, a.Note(0, midi, 2.0f * length, lead), s0 + 2.0f * e, 0.5f);
    }
    // Arpeggio: the chord tones in sixteenths, up and down, from the second phrase on.
    if (m.arp > 0 && bar >= 4) {
      static constexpr int kOrder[] = {0, 1, 2, 3, 2, 1, 0, 1};
      const int tones[] = {root + 24, third + 24, fifth + 24, root + 36};
      const int every = m.beat >= 4 ? 1 : 2;
      for (int i = 0; i < 16; i += every)
        a.Put(Arranger::Arp, a.Note(3, tones[kOrder[(i / every) % 8]], 1, ArpVoice), s0 + i, (i % 4 == 0 ? 0.26f : 0.17f) * m.arp);
    }
  }
  const Samples kick = Kick(), snare = Snare(), hat = Hat(70), openHat = Hat(25), shaker = ShakerHit(40);
  for (int bar = 0; bar < 16; ++bar) {
    const float s0 = bar * 16.0f;
    switch (m.beat) {
      case 0:
        break;
      case 1:  // a heartbeat kick and soft shakers
        a.Put(Arranger::Drums, kick, s0, 0.7f);
        for (int i = 0; i < 4; ++i) a.Put(Arranger::Drums, shaker, s0 + i * 4 + 2, 0.2f);
        break;
      case 2:  // half time
        a.Put(Arranger::Drums, kick, s0, 0.85f);
        if (bar % 2 == 1) a.Put(Arranger::Drums, kick, s0 + 6, 0.5f);
        if (bar >= 2) a.Put(Arranger::Drums, snare, s0 + 8, 0.45f);
        for (int i = 0; i < 8; ++i) a.Put(Arranger::Drums, shaker, s0 + i * 2 + 1, i % 2 == 0 ? 0.18f : 0.26f);
        break;
      case 3:  // back beat
        a.Put(Arranger::Drums, kick, s0, 0.9f);
        a.Put(Arranger::Drums, kick, s0 + 8, 0.8f);
        if (bar >= 2) {
          a.Put(Arranger::Drums, snare, s0 + 4, 0.5f);
          a.Put(Arranger::Drums, snare, s0 + 12, 0.5f);
        }
        for (int i = 0; i < 8; ++i) a.Put(Arranger::Drums, hat, s0 + i * 2, i % 2 == 0 ? 0.2f : 0.28f);
        break;
      default:  // driving: four on the floor, off-beat open hats
        for (int q = 0; q < 4; ++q) {
          a.Put(Arranger::Drums, kick, s0 + q * 4, 0.85f);
          a.Put(Arranger::Drums, openHat, s0 + q * 4 + 2, 0.22f);
        }
        if (bar >= 2) {
          a.Put(Arranger::Drums, snare, s0 + 4, 0.45f);
          a.Put(Arranger::Drums, snare, s0 + 12, 0.45f);
        }
        for (int i = 0; i < 16; ++i) a.Put(Arranger::Drums, hat, s0 + i, i % 2 == 0 ? 0.12f : 0.18f);
        break;
    }
  }
  return Finish(a, {1.0f, 0.9f, 0.8f, 0.7f, 0.55f}, m.echo);
}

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

engine::AudioClipPtr Songs::RenderBody(int tier) {
  tier = std::clamp(tier, 0, kBodies - 1);
  if (tier == 0) return RenderMercuryDrift();
  const Mood& m = kMoods[tier - 1];
  return engine::Synth::Clip(m.name, RenderMood(m));
}

engine::AudioClipPtr Songs::ForBody(int tier) {
  tier = std::clamp(tier, 0, kBodies - 1);
  if (tier == 0) return Get().front();  // Mercury's song is the first of the player's own
  static std::mutex lock;
  static std::array<engine::AudioClipPtr, kBodies> made;
  std::lock_guard<std::mutex> hold(lock);
  auto& clip = made[static_cast<size_t>(tier)];
  if (!clip) {
    const Mood& m = kMoods[tier - 1];
    clip = engine::AudioClip::Deferred(m.name, static_cast<int>(Arranger(m.bpm, kSongBars).length()),
                                       [&m] { return RenderMood(m); });
  }
  return clip;
}

const std::vector<engine::AudioClipPtr>& Songs::Get() {
  // Their lengths are known at once; the samples are made on the music worker.
  auto samples = [](float bpm) { return static_cast<int>(Arranger(bpm, kSongBars).length()); };
  static const std::vector<engine::AudioClipPtr> songs = {
      engine::AudioClip::Deferred("Mercury Drift", samples(kMercuryBpm), MercuryDrift),
      engine::AudioClip::Deferred("Quiet Orbit", samples(kQuietBpm), QuietOrbit)};
  return songs;
}

}  // namespace content
