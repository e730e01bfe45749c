/*
 * Drives audio sources through a scene and checks which voices live, where they stand and what
 * they sound like, with no sound device open. Time moves in two ways: Audio::Update advances the
 * voices by a step in seconds, while Mix renders samples and advances them by the frames it asked
 * for. A source's changed fields reach its voices at the next Audio::Update, so tests call
 * Update(0) to push a change through without moving time. The fixture starts audio before a test
 * and shuts it down afterwards, and the voice counts rely on that fresh start.
 */
#include "engine/AudioSource.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Scene.h"

namespace engine {
namespace {

// 44100 / 60 = 735, so thirty steps use up a 0.5 s clip of 22050 frames with no remainder and the
// tests can name the very update that ends it.
constexpr float kFrame = 1.0f / 60.0f;  // 735 output frames exactly

// The added half rounds to the nearest frame, so a product that lands just under a whole number is
// not cut to one frame less. Since the samples are all equal, the output level shows the gain
// alone, whatever position the voice has reached.
AudioClipPtr Constant(float seconds, float value = 0.5f) {
  return AudioClip::Create("constant", std::vector<float>(static_cast<size_t>(seconds * 44100.0f + 0.5f), value));
}

// The buffer holds two floats a frame, so index 0 is the first channel of the first frame.
// Rendering moves the playing voices on, and some tests call this only to get past a volume ramp
// and drop the result.
std::vector<float> Mix(int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  Audio::MixForTest(out.data(), frames);
  return out;
}

// Every test runs silent, as a headless run does: no device, voices moved on by Update.
class AudioSourceTest : public testing::Test {
 protected:
  void SetUp() override { Audio::StartupWith(nullptr); }
  // Runs before the fixture's members are destroyed, so the sources in the scene are torn down
  // after audio has already shut down and have to cope with that.
  void TearDown() override { Audio::Shutdown(); }

  // The fields are set between BeginBuild and EndBuild so that a source that plays on awake finds
  // its clip. Set after EndBuild, they would come too late for it. The scene owns the source; the
  // reference is good until its object is destroyed.
  AudioSource& MakeSource(AudioClipPtr clip, bool playOnAwake = false) {
    scene.BeginBuild();
    GameObject& o = scene.CreateGameObject("speaker");
    AudioSource& s = o.AddComponent<AudioSource>();
    s.clip = std::move(clip);
    s.playOnAwake = playOnAwake;
    scene.EndBuild();
    return s;
  }

  Scene scene;
};

TEST_F(AudioSourceTest, PlaysThroughItsClipAndStops) {
  AudioSource& s = MakeSource(Constant(0.5f));
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_TRUE(s.isPlaying());
  // 29 steps play 21315 of the 22050 frames, which leaves exactly one step of 735 for the update
  // that ends the clip.
  for (int i = 0; i < 29; ++i) Audio::Update(kFrame);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_NEAR(s.time(), 29 * kFrame, 1e-4f);
  Audio::Update(kFrame);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PlayOnAwakePlaysOnceTheBuildHasSetTheClip) {
  AudioSource& s = MakeSource(Constant(1), true);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(Audio::mixer().AliveCount(), 1);
  // Disabled and enabled again, it plays again from the start.
  s.SetEnabled(false);
  EXPECT_FALSE(s.isPlaying());
  s.SetEnabled(true);
  EXPECT_TRUE(s.isPlaying());
  // Still one voice: disabling let go of the first one, and enabling did not stack a second beside
  // it.
  EXPECT_EQ(Audio::mixer().AliveCount(), 1);
}

TEST_F(AudioSourceTest, StopPauseAndTime) {
  AudioSource& s = MakeSource(Constant(2));
  s.Play();
  for (int i = 0; i < 10; ++i) Audio::Update(kFrame);
  s.Pause();
  EXPECT_FALSE(s.isPlaying());
  // These ten steps pass while paused and must not count, so the time stays at 10 / 60 s and goes
  // on from there after UnPause.
  for (int i = 0; i < 10; ++i) Audio::Update(kFrame);
  EXPECT_NEAR(s.time(), 10 * kFrame, 1e-4f);
  s.UnPause();
  EXPECT_TRUE(s.isPlaying());
  Audio::Update(kFrame);
  EXPECT_NEAR(s.time(), 11 * kFrame, 1e-4f);

  s.SetTime(1.5f);
  EXPECT_NEAR(s.time(), 1.5f, 1e-4f);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(Audio::mixer().AliveCount(), 0);

  // A time set while stopped is where the next Play starts.
  s.SetTime(1.0f);
  s.Play();
  EXPECT_NEAR(s.time(), 1.0f, 1e-4f);
  // From 1 s into a 2 s clip 44100 frames are left, which is 60 steps of 735. Had Play started at
  // zero, the source would still be playing here.
  for (int i = 0; i < 60; ++i) Audio::Update(kFrame);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopingSourcePlaysOnUntilStopped) {
  AudioSource& s = MakeSource(Constant(0.1f));
  s.loop = true;
  s.Play();
  // 120 steps are 2 s, about twenty passes through the clip, so the time must have wrapped to stay
  // below 0.1 s.
  for (int i = 0; i < 120; ++i) Audio::Update(kFrame);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_LT(s.time(), 0.1f);
  // Turning the loop off lets the clip end.
  s.loop = false;
  // Ten steps are about 0.17 s, longer than the whole clip, so the pass under way ends wherever in
  // the clip the loop was turned off.
  for (int i = 0; i < 10; ++i) Audio::Update(kFrame);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, FieldChangesReachThePlayingSoundOnUpdate) {
  AudioSource& s = MakeSource(Constant(5));
  s.Play();
  EXPECT_NEAR(Mix(64)[0], 0.5f, 1e-6f);
  s.volume = 0.5f;
  Audio::Update(0);
  Mix(1024);  // the change ramps in over one block
  EXPECT_NEAR(Mix(64)[0], 0.25f, 1e-6f);
  s.mute = true;
  Audio::Update(0);
  Mix(1024);
  EXPECT_EQ(Mix(64)[0], 0.0f);
  EXPECT_TRUE(s.isPlaying()) << "muted sources keep playing";
  s.mute = false;
  s.pitch = 2;
  Audio::Update(0);
  float before = s.time();
  // 441 output frames are 0.01 s; at pitch 2 the clip moves on by twice that, 0.02 s. Here the
  // mixing is the clock, not Update.
  Mix(441);
  EXPECT_NEAR(s.time() - before, 0.02f, 1e-4f);
}

TEST_F(AudioSourceTest, ListenerVolumeMutesEverything) {
  AudioSource& s = MakeSource(Constant(5));
  s.Play();
  AudioSource::PlayClipAtPoint(Constant(5), {1, 2, 3}, 1);
  EXPECT_NEAR(Mix(64)[0], 1.0f * 0.8f, 0.2f);  // two voices at 0.5 sum to about full
  // No Update runs before the next Mix, so the listener's volume has to reach the mixer without
  // one, unlike the fields of a source. The first block is dropped because it may hold the fade;
  // after it the samples must be exactly zero.
  AudioListener::SetVolume(0);
  EXPECT_EQ(AudioListener::volume(), 0.0f);
  Mix(1024);
  for (float v : Mix(512)) ASSERT_EQ(v, 0.0f);
  EXPECT_TRUE(s.isPlaying());
  AudioListener::SetVolume(1);
  AudioListener::SetPause(true);
  float t = s.time();
  for (int i = 0; i < 30; ++i) Audio::Update(kFrame);
  EXPECT_EQ(s.time(), t);
  EXPECT_TRUE(s.isPlaying()) << "a listener pause is not a stop";
  // Volume and pause belong to the listener class and not to this scene, so both are put back
  // before the test ends.
  AudioListener::SetPause(false);
}

TEST_F(AudioSourceTest, DestroyedOrDeactivatedSourceStopsItsVoices) {
  AudioSource& a = MakeSource(Constant(5));
  a.Play();
  a.PlayOneShot(Constant(5), 0.5f);
  AudioSource& b = MakeSource(Constant(5));
  b.Play();
  EXPECT_EQ(Audio::mixer().AliveCount(), 3);

  // The count is taken after the frame has ended and audio has updated; by then both of a's
  // voices, its clip and its one-shot, must be gone and b's must be left. Deactivating b below is
  // stricter: its voice has to go at once, with no Update between.
  scene.Destroy(a.gameObject());
  scene.EndOfFrame();
  Audio::Update(kFrame);
  EXPECT_EQ(Audio::mixer().AliveCount(), 1);

  b.gameObject().SetActive(false);
  EXPECT_EQ(Audio::mixer().AliveCount(), 0);
  EXPECT_FALSE(b.isPlaying());
  b.Play();  // an inactive source cannot play
  EXPECT_EQ(Audio::mixer().AliveCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopWithTheSource) {
  AudioSource& s = MakeSource(Constant(1));
  s.PlayOneShot(Constant(1));
  s.PlayOneShot(Constant(1));
  EXPECT_EQ(Audio::mixer().AliveCount(), 2);
  EXPECT_FALSE(s.isPlaying()) << "isPlaying is about the source's own clip";
  // The source's own clip is a third voice beside the two one-shots, and Stop has to end all
  // three.
  s.Play();
  EXPECT_EQ(Audio::mixer().AliveCount(), 3);
  s.Stop();
  EXPECT_EQ(Audio::mixer().AliveCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsKeepThePitchTheyStartedWithAndFollowTheVolume) {
  // A one-shot brings its own clip, so a source without one can still play it.
  AudioSource& s = MakeSource(nullptr);
  s.pitch = 2;
  s.PlayOneShot(Constant(1));  // 0.5 s at pitch 2
  s.pitch = 1;
  s.PlayOneShot(Constant(1));  // 1 s
  // The two quarters make 0.5 s, which at pitch 2 uses up the 1 s clip; the last 0.01 s takes it
  // clearly past the end. The second one-shot has 0.49 s left. Had the first followed the pitch
  // back to 1, two voices would be alive.
  Audio::Update(0.25f);
  Audio::Update(0.25f);
  Audio::Update(0.01f);
  EXPECT_EQ(Audio::mixer().AliveCount(), 1) << "the high note ended on time";
  s.volume = 0.5f;
  Audio::Update(0);
  Mix(1024);
  EXPECT_NEAR(Mix(16)[0], 0.25f, 1e-6f);
}

TEST_F(AudioSourceTest, ClipAtPointEndsAfterItsLengthHeadless) {
  AudioSource::PlayClipAtPoint(Constant(0.5f), {}, 0.8f);
  // At 2x pitch a source's one-time clip lasts half as long.
  AudioSource& fast = MakeSource(Constant(0.5f));
  fast.pitch = 2;
  fast.Play();
  // Index 0 is the clip at a point and index 1 the fast source; -1 means not ended yet. The point
  // clip is the longer one, so the alive count reaching zero marks its end: 22050 / 735 = 30
  // updates, against 22050 / 1470 = 15 at pitch 2.
  int framesToEnd[2] = {-1, -1};
  for (int frame = 1; frame <= 40; ++frame) {
    Audio::Update(kFrame);
    if (framesToEnd[1] < 0 && !fast.isPlaying()) framesToEnd[1] = frame;
    if (framesToEnd[0] < 0 && Audio::mixer().AliveCount() == 0) framesToEnd[0] = frame;
  }
  EXPECT_EQ(framesToEnd[0], 30);
  EXPECT_EQ(framesToEnd[1], 15);
}

TEST_F(AudioSourceTest, HeadlessAdvanceCountsFramesExactly) {
  // A 0.07 s clip is 3087 frames: 441 frames per 0.01 s update end it on the 7th update,
  // though 0.01f is not exactly a hundredth.
  AudioSource::PlayClipAtPoint(Constant(0.07f), {});
  // Six updates make 2646 frames. Counting a step that falls just short of 441 as 440 would leave
  // the clip 7 frames from its end after the seventh.
  for (int i = 0; i < 6; ++i) Audio::Update(0.01f);
  EXPECT_EQ(Audio::mixer().AliveCount(), 1);
  Audio::Update(0.01f);
  EXPECT_EQ(Audio::mixer().AliveCount(), 0);

  // 1/144 s is 306.25 frames: the quarters carry over, so the clip ends on the 11th update.
  AudioSource::PlayClipAtPoint(Constant(0.07f), {});
  // Ten updates make 3062.5 frames, still short of 3087; the eleventh brings 3368.75.
  for (int i = 0; i < 10; ++i) Audio::Update(1.0f / 144.0f);
  EXPECT_EQ(Audio::mixer().AliveCount(), 1);
  Audio::Update(1.0f / 144.0f);
  EXPECT_EQ(Audio::mixer().AliveCount(), 0);

  // Negative or not-a-number steps move nothing.
  AudioSource::PlayClipAtPoint(Constant(0.01f), {});
  Audio::Update(-1);
  // Comparisons with NaN are false, so a plain test for a negative step would not catch it. The
  // clip is only 441 frames long, so even one ordinary 1/60 s step would have ended it.
  Audio::Update(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(Audio::mixer().AliveCount(), 1);
}

TEST_F(AudioSourceTest, StartupWithoutDeviceSaysSoOnce) {
  Log::SetCapture(true);
  Log::ClearCaptured();
  Audio::StartupSilent();
  Audio::Update(kFrame);
  Audio::Update(kFrame);
  // Capture ends before the checks, and the captured lines stay readable until they are cleared.
  // One line after two updates shows that the notice comes from the start and is not repeated by
  // Update.
  Log::SetCapture(false);
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_NE(Log::Captured()[0].find("running silent"), std::string::npos);
  EXPECT_FALSE(Audio::hasDevice());
  Log::ClearCaptured();
}

}  // namespace
}  // namespace engine
