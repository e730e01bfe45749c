#pragma once
// The note player: every pitched sound of the game goes through PlaySoundAsNote, which
// plays a clip transposed by a number of musical steps (semitones) on its own short-lived
// object, so notes overlap freely.
#include <array>

#include "engine/AudioClip.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

class AudioSourceHelper final {
 public:
  AudioSourceHelper() = delete;

  // Frequency ratios of the steps 0..12 of one octave, 2^(i/12) to three decimals.
  static const std::array<float, 13> freqStep;

  // The playback rate of a note `noteStep` semitones from the clip's own pitch, made
  // `detuneFactor` sharper (-0.01: 1% flat). Steps below 0 and above 11 change octave.
  static float NotePitch(int noteStep, float detuneFactor = 0);

  // Plays `sound` at that pitch on a new object named "Block One shot audio" in the
  // current scene, removed once the sound has ended. Fire-and-forget: the handle is for
  // tests. Without a clip or a scene nothing plays and the handle is empty.
  static engine::Ref<engine::GameObject> PlaySoundAsNote(engine::AudioClipPtr sound, int noteStep,
                                                         float detuneFactor = 0);
};
