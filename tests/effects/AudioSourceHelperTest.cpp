/*
 * Checks how a note given in semitone steps becomes a playback pitch, and how a clip played as a
 * note lives on a temporary object of its own. The NotePitch tests are plain arithmetic and need
 * no scene. The PlaySoundAsNote tests step the fixture's scene frame by frame, since a note ends
 * and its object goes only as time passes.
 */
#include "effects/AudioSourceHelper.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/SceneFrames.h"
#include "engine/AudioSource.h"

namespace {

using frames_test::FrameTest;

// The samples are one constant value, as only the length matters here: 0.5 s gives 22050 samples.
engine::AudioClipPtr Tone(float seconds) {
  return engine::AudioClip::Create("tone", std::vector<float>(static_cast<size_t>(seconds * 44100), 0.25f));
}

TEST(NotePitch, StepsFollowTheTableAcrossOctaves) {
  struct Case {
    int step;
    float pitch;
  };
  // Negative steps borrow from the octave below: -1 is step 11 halved, 1.888 / 2 = 0.944, and -13
  // halves that again.
  const Case cases[] = {{0, 1.0f}, {4, 1.26f}, {7, 1.498f}, {11, 1.888f}, {12, 2.0f},
                        {14, 2.244f}, {-1, 0.944f}, {-12, 0.5f}, {-13, 0.472f}, {24, 4.0f}};
  for (const Case& c : cases) EXPECT_NEAR(AudioSourceHelper::NotePitch(c.step), c.pitch, 1e-3f) << "step " << c.step;
  // Dividing by the exact pitch makes the tolerance relative, so it is equally strict at 1/8 (step
  // -36) and at 8 (step 36).
  for (int step = -36; step <= 36; ++step)
    EXPECT_NEAR(AudioSourceHelper::NotePitch(step) / std::exp2(step / 12.0f), 1.0f, 1e-3f) << "step " << step;
}

TEST(NotePitch, DetuneScalesThePitch) {
  // The detune multiplies and is not added: at step 12, 2 * (1 - 0.01) = 1.98, where adding would
  // give 1.99.
  EXPECT_NEAR(AudioSourceHelper::NotePitch(0, -0.01f), 0.99f, 1e-6f);
  EXPECT_NEAR(AudioSourceHelper::NotePitch(12, -0.01f), 1.98f, 1e-6f);
}

class PlaySoundAsNoteTest : public FrameTest {};

TEST_F(PlaySoundAsNoteTest, PlaysOnItsOwnObjectAndGoesWhenTheNoteEnds) {
  auto clip = Tone(0.5f);
  engine::Ref<engine::GameObject> note = AudioSourceHelper::PlaySoundAsNote(clip, 12, 0);
  ASSERT_TRUE(note);
  EXPECT_EQ(note->name, "Block One shot audio");
  auto* source = note->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FLOAT_EQ(source->pitch, 2.0f);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
  // An octave up, the half-second clip lasts 0.25 s; the object stays 0.1 s longer.
  Run(0.3f);
  // At 0.3 s the sound is over but the object, due to go at 0.35 s, still stands. The next run
  // passes that moment, after which source dangles and only the Ref may be asked.
  EXPECT_TRUE(note);
  EXPECT_FALSE(source->isPlaying());
  Run(0.1f);
  EXPECT_FALSE(note);
}

TEST_F(PlaySoundAsNoteTest, TwoNotesInOneFramePlayTogether) {
  auto clip = Tone(1.0f);
  auto a = AudioSourceHelper::PlaySoundAsNote(clip, 0, 0);
  auto b = AudioSourceHelper::PlaySoundAsNote(clip, 7, 0);
  Frame();
  ASSERT_TRUE(a && b);
  EXPECT_NE(a->id(), b->id());
  EXPECT_TRUE(a->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_TRUE(b->GetComponent<engine::AudioSource>()->isPlaying());
  EXPECT_FLOAT_EQ(b->GetComponent<engine::AudioSource>()->pitch, 1.498f);
}

TEST_F(PlaySoundAsNoteTest, NoClipPlaysNothing) {
  const size_t before = scene.objectCount();
  EXPECT_FALSE(AudioSourceHelper::PlaySoundAsNote(nullptr, 0, 0));
  EXPECT_EQ(scene.objectCount(), before);
}

}  // namespace
