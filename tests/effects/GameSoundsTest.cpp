/*
 * Renders the game's sounds and songs and measures the samples, in place of listening to them. One
 * shared helper checks length, loudness and headroom for effects and songs alike. The separate
 * tests add what is special to each kind: the pitch of notes, the silence at an effect's ends, and
 * steady music and a smooth seam in a loop. Sets meant to be made once are checked by comparing
 * clip pointers.
 */
#include "content/audio/GameSounds.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include <cmath>
#include <numbers>

#include "content/audio/Songs.h"
#include "content/audio/SoundKit.h"

namespace {

using content::SoundKit;

// Strength of one frequency in a stretch of samples (Goertzel).
float Strength(const std::vector<float>& s, float hz, size_t from, size_t count) {
  // The angle the wave turns in one sample. The loop runs a resonator tuned to it that needs only
  // its last two values, so no full spectrum is worked out.
  const double w = 2 * std::numbers::pi * hz / SoundKit::kRate;
  double s1 = 0, s2 = 0;
  for (size_t i = from; i < from + count && i < s.size(); ++i) {
    const double s0 = s[i] + 2 * std::cos(w) * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  // The result grows with the number of samples, so compare strengths only over stretches of the
  // same length.
  return static_cast<float>(std::sqrt(s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2));
}

// An ASSERT that fails in here leaves only this helper; the calling test goes on. The finite check
// comes first because a NaN would make the peak and loudness figures meaningless.
void ExpectCleanAndAudible(const engine::AudioClip& c, float minSeconds, float maxSeconds) {
  SCOPED_TRACE(c.name());
  const auto& d = c.data();
  for (float v : d) ASSERT_TRUE(std::isfinite(v));
  EXPECT_GE(c.length(), minSeconds);
  EXPECT_LE(c.length(), maxSeconds);
  EXPECT_LE(SoundKit::Peak(d), 0.9f);   // headroom: never clipped, even when notes overlap a little
  EXPECT_GE(SoundKit::Peak(d), 0.25f);
  EXPECT_GT(SoundKit::Rms(d), 0.03f);
}

TEST(GameSounds, EverySoundIsAudibleUnclippedAndShort) {
  const content::GameSounds s = content::GameSounds::Render();
  const auto all = s.All();
  // The eight are the powerup sounds, the fourteen all the others.
  ASSERT_EQ(all.size(), 14u + 8u);
  for (const auto& c : all) {
    ASSERT_TRUE(c);
    ExpectCleanAndAudible(*c, 0.1f, 2.5f);
    // Starts and ends without a click.
    EXPECT_LT(std::abs(c->data().front()), 0.01f) << c->name();
    EXPECT_LT(std::abs(c->data().back()), 0.01f) << c->name();
  }
}

TEST(GameSounds, PitchedNotesSoundAC) {
  const content::GameSounds s = content::GameSounds::Render();
  struct Case {
    const engine::AudioClip* clip;
    float c;
  };
  // The paddle's note is the C an octave below the others, about half their frequency.
  const Case cases[] = {{s.blockNote.get(), 523.25f}, {s.heavyBlockNote.get(), 523.25f}, {s.wallNote.get(), 523.25f},
                        {s.praiseChime.get(), 523.25f}, {s.paddleNote.get(), 261.63f}};
  for (const Case& k : cases) {
    const std::vector<float>& d = k.clip->data();
    // A clip shorter than 4096 samples is measured over its whole length.
    const size_t n = std::min<size_t>(d.size(), 4096);
    // 1.0595 is one semitone, the twelfth root of 2. For 523.25 Hz the neighbours are about 554.4
    // and 493.9 Hz, and both are measured over the same n samples.
    const float onC = Strength(d, k.c, 0, n);
    // Well above the neighbouring semitones.
    EXPECT_GT(onC, 3 * Strength(d, k.c * 1.0595f, 0, n)) << k.clip->name();
    EXPECT_GT(onC, 3 * Strength(d, k.c / 1.0595f, 0, n)) << k.clip->name();
  }
}

TEST(GameSounds, TheSharedSetIsMadeOnce) {
  EXPECT_EQ(content::GameSounds::Get().blockNote, content::GameSounds::Get().blockNote);
  EXPECT_EQ(content::GameSounds::Get().powerups.size(), 8u);
}

TEST(Songs, TwoLoopableSongsOfSixteenBars) {
  const auto& songs = content::Songs::Get();
  ASSERT_EQ(songs.size(), 2u);
  const float bpm[] = {112, 92};
  for (size_t i = 0; i < 2; ++i) {
    const engine::AudioClip& c = *songs[i];
    ExpectCleanAndAudible(c, 30, 60);
    // Sixteen bars of four beats: 3840 / 112 is about 34.29 s and 3840 / 92 about 41.74 s. The
    // tempos are listed in the order of the songs.
    EXPECT_NEAR(c.length(), 16 * 4 * 60 / bpm[i], 0.01f) << c.name();
    // No silent stretch: every second has music in it.
    for (int sec = 0; sec + 1 < static_cast<int>(c.length()); ++sec) {
      // The loop bound keeps this span inside the data: for 34.29 s the last stretch starts at 32
      // s, and what follows 33 s is not measured.
      const std::span<const float> part(c.data().data() + sec * SoundKit::kRate, SoundKit::kRate);
      EXPECT_GT(SoundKit::Rms(part), 0.03f) << c.name() << " at " << sec << " s";
    }
    // The loop seam: the end runs into the start without a jump.
    EXPECT_LT(std::abs(c.data().back() - c.data().front()), 0.1f) << c.name();
  }
  EXPECT_NE(songs[0]->name(), songs[1]->name());
}

TEST(Songs, EveryBodyHasASongOfItsOwnMoodThatLoops) {
  std::set<std::string> names;
  for (int tier = 0; tier < content::Songs::kBodies; ++tier) {
    const engine::AudioClipPtr song = content::Songs::ForBody(tier);
    ASSERT_TRUE(song) << tier;
    const engine::AudioClip& c = *song;
    names.insert(c.name());
    // At four beats a bar that is about 29.1 s to 53.3 s, which fits the limits.
    ExpectCleanAndAudible(c, 25, 60);  // sixteen bars from 132 down to 72 beats a minute
    for (int sec = 0; sec + 1 < static_cast<int>(c.length()); ++sec) {
      const std::span<const float> part(c.data().data() + sec * SoundKit::kRate, SoundKit::kRate);
      EXPECT_GT(SoundKit::Rms(part), 0.02f) << c.name() << " at " << sec << " s";
    }
    EXPECT_LT(std::abs(c.data().back() - c.data().front()), 0.1f) << c.name();
  }
  // The set drops repeated names, so a song shared by two bodies would lower the count.
  EXPECT_EQ(names.size(), 13u);
  // Mercury's is the player's first song, the one the game starts with.
  EXPECT_EQ(content::Songs::ForBody(0), content::Songs::Get().front());
  EXPECT_EQ(content::Songs::ForBody(5), content::Songs::ForBody(5)) << "made once";
}

}  // namespace
