/*
 * Builds the play scene's effects from layers: additive notes, swept tones and filtered noise. A
 * recipe renders its main layer, mixes others in at a gain and a start time in seconds, and passes
 * the sum through Finish, which sets the clip's loudness. GameSounds::Render only pairs names with
 * recipes, so a recipe must stand alone and give the same samples whenever it is run; the noise
 * seeds are fixed for that. Get keeps one set for the whole program, and All flattens a set into a
 * list.
 */
#include "content/audio/GameSounds.h"

#include <cmath>
#include <string>

#include "content/audio/EffectLengths.h"
#include "content/audio/SoundKit.h"
#include "engine/Synth.h"

namespace content {
namespace {

using Samples = std::vector<float>;
using engine::Synth;

constexpr float kC4 = 261.63f;
constexpr float kC5 = 523.25f;

// Equal temperament: 12 steps double the frequency and negative steps go down, so Semis(1046.5,
// -1) is about 987.8 Hz.
float Semis(float f, float steps) { return f * std::exp2(steps / 12.0f); }

Samples Click(float seconds, float cutoff, uint32_t seed) {
  // The decay is tied to the length so that their product stays 6: a 0.006 s click decays at 1000,
  // a 0.012 s click at 500, and both fade in the same proportion.
  Samples n = SoundKit::NoiseBurst(seconds, 6.0f / seconds, seed);
  Synth::LowPass(n, cutoff);
  return n;
}

// The edges are smoothed before the peak is set, so the peak is measured on the samples that will
// be heard. The peaks given by the callers balance the effects against each other.
Samples Finish(Samples s, float peak) {
  SoundKit::Declick(s, 0.001f, 0.02f);
  Synth::Normalize(s, peak);
  return s;
}

// A struck bar: partials at `ratios` with their own fades; bright at the strike.
Samples Mallet(float f, float seconds, std::vector<float> amps, std::vector<float> ratios, float fade, float brightDecay) {
  SoundKit::Additive v;
  v.harmonics = std::move(amps);
  v.ratios = std::move(ratios);
  // The envelope has a quick attack and then stays at full level, so the dying away of the note
  // comes from fade and brightDecay.
  v.envelope = {0.0015f, 0, 1, 0.04f};
  v.fade = fade;
  v.brightDecay = brightDecay;
  return SoundKit::Render(v, f, seconds);
}

Samples BlockNote() {
  // Marimba-like (the fourth partial) with a glass-bell colour, and a soft mallet tap.
  Samples s = Mallet(kC5, 0.85f, {1.0f, 0.22f, 0.3f, 0.07f, 0.04f}, {1.0f, 2.756f, 4.0f, 5.404f, 9.9f}, 5.5f, 4.0f);
  Synth::Mix(s, Click(0.006f, 5000, 5), 0.25f);
  return Finish(std::move(s), 0.7f);
}

// Partials at 2.4, 3.9 and 5.6 fall between the whole multiples and give the metal ring; the fade
// is slower than BlockNote's (4 against 5.5).
Samples HeavyBlockNote() {
  Samples s = Mallet(kC5, 1.0f, {1.0f, 0.45f, 0.3f, 0.2f, 0.1f}, {1.0f, 2.0f, 2.4f, 3.9f, 5.6f}, 4.0f, 2.5f);
  Synth::Mix(s, Mallet(kC5 * 0.5f, 0.5f, {0.7f, 0.2f}, {}, 9.0f, 6.0f));  // weight: the octave below
  Synth::Mix(s, Click(0.012f, 2500, 9), 0.5f);
  // The clip comes before Finish because it changes the level; Finish then brings the result to
  // its peak.
  SoundKit::SoftClip(s, 0.8f);
  return Finish(std::move(s), 0.75f);
}

Samples WallNote() {
  // A wood block: a few inharmonic partials that die fast.
  Samples s = Mallet(kC5, 0.22f, {1.0f, 0.35f, 0.15f}, {1.0f, 2.92f, 5.1f}, 24.0f, 20.0f);
  Synth::Mix(s, Click(0.004f, 6000, 13), 0.3f);
  return Finish(std::move(s), 0.6f);
}

// A harmonic note on C4 with a short thump falling from 180 to 90 Hz under it for weight.
Samples PaddleNote() {
  SoundKit::Additive v;
  v.harmonics = {1.0f, 0.5f, 0.28f, 0.14f, 0.07f, 0.04f};
  v.envelope = {0.002f, 0, 1, 0.05f};
  v.fade = 7.0f;
  v.brightDecay = 9.0f;
  Samples s = SoundKit::Render(v, kC4, 0.4f);
  Samples thump = SoundKit::SineSweep(180, 90, 0.05f, 0.12f, 30);
  Synth::Mix(s, thump, 0.35f);
  return Finish(std::move(s), 0.7f);
}

Samples BallLost() {
  // Two voices a minor third apart, sliding down two octaves, with a dull thud at the end.
  engine::Tone a{engine::Waveform::Triangle, 520, 130, true, 0.6f, 0.5f, 0.5f, {0.01f, 0.1f, 0.8f, 0.3f}, 1};
  engine::Tone b = a;
  // 520 / 437 is 1.19, three semitones, and both voices end at a quarter of their start, so the
  // interval holds all the way down.
  b.frequency = 437;
  b.endFrequency = 109;
  Samples s = Synth::Render(a);
  Synth::Mix(s, Synth::Render(b), 0.7f);
  // The filter runs before the thud is added, so it dulls only the two voices.
  Synth::LowPass(s, 2200);
  Samples thud = SoundKit::SineSweep(110, 45, 0.2f, 0.4f, 9);
  // The thud enters at 0.45 s, as the slide nears its end.
  Synth::Mix(s, thud, 0.5f, 0.45f);
  return Finish(std::move(s), 0.7f);
}

Samples PraiseChime() {
  Samples s = Mallet(kC5, 1.5f, {1.0f, 0.5f, 0.25f, 0.15f, 0.06f}, {1.0f, 2.0f, 3.0f, 4.2f, 5.4f}, 2.8f, 1.5f);
  // The octave above, struck a moment later, and a fine sparkle of noise.
  Synth::Mix(s, Mallet(kC5 * 2, 1.0f, {1.0f, 0.3f}, {1.0f, 2.76f}, 4.0f, 3.0f), 0.35f, 0.05f);
  Samples sparkle = SoundKit::NoiseBurst(0.4f, 10, 17);
  Synth::HighPass(sparkle, 7000);
  Synth::Mix(s, sparkle, 0.12f);
  // The echo follows the mixing, so the bell, its octave and the sparkle all repeat, and Finish
  // counts the repeats in the peak.
  SoundKit::Echo(s, 0.12f, 0.25f, 0.25f);
  return Finish(std::move(s), 0.75f);
}

Samples Explosion() {
  Samples boom = SoundKit::NoiseBurst(1.3f, 3.2f, 21);
  // Two passes of the same filter cut the highs more steeply than one.
  Synth::LowPass(boom, 900);
  Synth::LowPass(boom, 900);
  // Filtering takes away much of the noise's level; setting the peak to 1 here gives the 0.8 below
  // a known meaning.
  Synth::Normalize(boom, 1.0f);
  Samples crackle = SoundKit::NoiseBurst(0.5f, 9, 29);
  Synth::HighPass(crackle, 2500);
  Samples thump = SoundKit::SineSweep(95, 32, 0.35f, 0.7f, 5.5f);
  Samples s = thump;
  Synth::Mix(s, boom, 0.8f);
  Synth::Mix(s, crackle, 0.25f);
  SoundKit::SoftClip(s, 1.5f);
  return Finish(std::move(s), 0.8f);
}

Samples Blip(float f, float seconds) { return Mallet(f, seconds, {1.0f, 0.25f, 0.12f}, {1.0f, 3.0f, 5.0f}, 9.0f, 6.0f); }

// Starts from an empty buffer that grows as each note is mixed in. Notes overlap when noteSeconds
// exceeds gap. Each note is 0.07 louder than the one before, so five notes run from 0.8 to 1.08;
// callers pass the result to Finish, which brings the peak back down.
Samples Arpeggio(const std::vector<float>& steps, float root, float gap, float noteSeconds) {
  Samples s;
  float at = 0;
  float gain = 0.8f;
  for (float st : steps) {
    Synth::Mix(s, Blip(Semis(root, st), noteSeconds), gain, at);
    at += gap;
    gain += 0.07f;
  }
  return s;
}

// A C major chord going up; the last note starts at 3 x 0.045 = 0.135 s.
Samples CapsuleCatch() { return Finish(Arpeggio({0, 4, 7, 12}, kC5, 0.045f, 0.25f), 0.65f); }

Samples Launch() {
  engine::Tone up{engine::Waveform::Triangle, 260, 880, true, 0.12f, 0.5f, 0.5f, {0.005f, 0.05f, 0.8f, 0.08f}, 1};
  Samples s = Synth::Render(up);
  Samples whoosh = SoundKit::NoiseBurst(0.22f, 14, 41);
  // The two filters leave a band of noise from about 1200 to 5000 Hz, the breath around the rising
  // tone.
  Synth::HighPass(whoosh, 1200);
  Synth::LowPass(whoosh, 5000);
  Synth::Mix(s, whoosh, 0.35f);
  return Finish(std::move(s), 0.55f);
}

Samples Coin() {
  // B then the E above it, on a C root: the classic pickup leap, in key.
  Samples s = Mallet(Semis(kC5 * 2, -1), 0.12f, {1.0f, 0.3f}, {1.0f, 2.0f}, 6.0f, 4.0f);
  // The second note enters at 0.08 s while the first, 0.12 s long, is still sounding, so the leap
  // has no gap.
  Synth::Mix(s, Mallet(Semis(kC5 * 2, 4), 0.5f, {1.0f, 0.3f, 0.1f}, {1.0f, 2.0f, 3.0f}, 5.0f, 4.0f), 1.0f, 0.08f);
  return Finish(std::move(s), 0.6f);
}

Samples Star() {
  // From C5 the steps give G5, C6, E6, G6 and C7.
  Samples s = Arpeggio({7, 12, 16, 19, 24}, kC5, 0.05f, 0.4f);
  SoundKit::Echo(s, 0.09f, 0.3f, 0.3f);
  return Finish(std::move(s), 0.6f);
}

Samples Laser() {
  engine::Tone zap{engine::Waveform::Square, 1500, 260, true, 0.14f, 0.5f, 0.3f, {0.002f, 0.05f, 0.7f, 0.05f}, 1};
  Samples s = Synth::Render(zap);
  Synth::LowPass(s, 4500);
  return Finish(std::move(s), 0.3f);  // a square is loud for its peak
}

Samples Charge() {
  engine::Tone buzz{engine::Waveform::Saw, 200, 820, true, 0.32f, 0.5f, 0.5f, {0.01f, 0.05f, 0.9f, 0.08f}, 1};
  Samples s = Synth::Render(buzz);
  // Softens the saw's upper harmonics before the tremolo. The tremolo's factor swings between 0.4
  // and 1, so the buzz pulses without falling silent.
  Synth::LowPass(s, 3000);
  for (size_t i = 0; i < s.size(); ++i)  // a tremolo at 24 Hz: the crackle of a charge
    s[i] *= 0.7f + 0.3f * SoundKit::Sin(24.0 * static_cast<double>(i) / SoundKit::kRate);
  return Finish(std::move(s), 0.5f);
}

Samples Stun() {
  engine::Tone buzz{engine::Waveform::Square, 110, 98, true, 0.4f, 0.5f, 0.35f, {0.005f, 0.1f, 0.8f, 0.1f}, 1};
  Samples s = Synth::Render(buzz);
  Synth::LowPass(s, 1500);
  // A slower and deeper wobble than Charge's: 9 Hz, with the factor between 0.2 and 1.
  for (size_t i = 0; i < s.size(); ++i)
    s[i] *= 0.6f + 0.4f * SoundKit::Sin(9.0 * static_cast<double>(i) / SoundKit::kRate);
  return Finish(std::move(s), 0.35f);
}

// Each sound is made when first heard (or by the sound worker before that), not at start.
engine::AudioClipPtr Clip(std::string name, engine::AudioClip::Maker make) { return Effect(std::move(name), std::move(make)); }

}  // namespace

// Hands over the recipes themselves, not their results, so building a set stays cheap.
GameSounds GameSounds::Render() {
  GameSounds g;
  g.blockNote = Clip("Block Note", BlockNote);
  g.heavyBlockNote = Clip("Heavy Block Note", HeavyBlockNote);
  g.wallNote = Clip("Wall Note", WallNote);
  g.paddleNote = Clip("Paddle Note", PaddleNote);
  g.ballLost = Clip("Ball Lost", BallLost);
  g.praiseChime = Clip("Praise Chime", PraiseChime);
  g.explosion = Clip("Explosion", Explosion);
  g.capsuleCatch = Clip("Capsule Catch", CapsuleCatch);
  g.launch = Clip("Launch", Launch);
  g.coin = Clip("Coin", Coin);
  g.star = Clip("Star", Star);
  g.laser = Clip("Laser", Laser);
  g.charge = Clip("Charge", Charge);
  g.stun = Clip("Stun", Stun);
  // One jingle per power-up kind: slow, wider, multiball, catch, laser, mega, forcefield, phantom.
  const std::vector<float> kJingles[] = {{12, 7, 4, 0},  {0, 7, 12, 19}, {0, 4, 7, 4, 7, 12}, {0, 5, 9, 12},
                                                   {12, 11, 12, 19}, {0, 12, 7, 19}, {0, 4, 9, 16},   {0, 7, 14, 21}};
  // The count must match the rows of kJingles, and a row's index is its place in powerups. Each
  // maker holds its own copy of the steps, because it may run after this function has returned and
  // the table is gone.
  for (int k = 0; k < 8; ++k)
    g.powerups.push_back(Clip("Powerup " + std::to_string(k), [steps = kJingles[k]] {
      return Finish(Arpeggio(steps, kC5, 0.05f, 0.25f), 0.65f);
    }));
  return g;
}

// The static local is built once, even when several threads call at the same time.
const GameSounds& GameSounds::Get() {
  static const GameSounds sounds = Render();
  return sounds;
}

// The list is written by hand: a new clip field must be added here too. It now holds 14 single
// clips and then the eight jingles.
std::vector<engine::AudioClipPtr> GameSounds::All() const {
  std::vector<engine::AudioClipPtr> all = {blockNote, heavyBlockNote, wallNote, paddleNote, ballLost,
                                           praiseChime, explosion, capsuleCatch, launch, coin,
                                           star, laser, charge, stun};
  all.insert(all.end(), powerups.begin(), powerups.end());
  return all;
}

}  // namespace content
