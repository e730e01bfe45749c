#include "engine/AudioMixer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

AudioClipPtr Constant(int samples, float value = 0.5f) {
  return AudioClip::Create("constant", std::vector<float>(static_cast<size_t>(samples), value));
}

// Sample i is i / 1000, so what the mixer read is easy to see.
AudioClipPtr Ramp(int samples) {
  std::vector<float> d(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) d[static_cast<size_t>(i)] = static_cast<float>(i) / 1000.0f;
  return AudioClip::Create("ramp", std::move(d));
}

std::vector<float> Render(AudioMixer& m, int frames) {
  std::vector<float> out(static_cast<size_t>(frames) * 2);
  m.Mix(out.data(), frames);
  return out;
}

// Moves the mixer on by `frames`, either by mixing or, as without a device, by advancing.
void Step(AudioMixer& m, int frames, bool render) {
  if (render) Render(m, frames);
  else m.Advance(frames);
}

struct PitchCase {
  float pitch;
  int clipSamples;
  int endFrame;  // output frames until the clip has played through
};

TEST(AudioMixer, PitchChangesHowManyFramesAClipLasts) {
  const PitchCase cases[] = {{1.0f, 1000, 1000}, {2.0f, 1000, 500}, {0.5f, 1000, 2000}, {4.0f, 1000, 250}};
  for (const PitchCase& c : cases) {
    for (bool render : {true, false}) {
      SCOPED_TRACE(testing::Message() << "pitch " << c.pitch << (render ? " mixed" : " advanced"));
      AudioMixer m;
      VoiceParams p;
      p.pitch = c.pitch;
      VoiceId id = m.Play(Constant(c.clipSamples), p);
      ASSERT_NE(id, 0u);
      Step(m, c.endFrame - 1, render);
      EXPECT_TRUE(m.IsAlive(id));
      Step(m, 1, render);
      EXPECT_FALSE(m.IsAlive(id));
    }
  }
}

TEST(AudioMixer, PitchResamplesWithLinearInterpolation) {
  AudioMixer m;
  VoiceParams p;
  p.pitch = 2;
  m.Play(Ramp(100), p);
  auto up = Render(m, 4);
  EXPECT_NEAR(up[0], 0.000f, 1e-6f);
  EXPECT_NEAR(up[2], 0.002f, 1e-6f);  // every second sample: an octave up
  EXPECT_NEAR(up[6], 0.006f, 1e-6f);

  AudioMixer slow;
  p.pitch = 0.5f;
  slow.Play(Ramp(100), p);
  auto down = Render(slow, 4);
  EXPECT_NEAR(down[2], 0.0005f, 1e-6f);  // half way between samples 0 and 1
  EXPECT_NEAR(down[6], 0.0015f, 1e-6f);
}

TEST(AudioMixer, VolumeAndPanScaleTheChannels) {
  struct Case {
    float volume, pan, left, right;
  };
  const Case cases[] = {{1, 0, 0.5f, 0.5f}, {0.5f, 0, 0.25f, 0.25f}, {0, 0, 0, 0},
                        {1, 1, 0, 0.5f},    {1, -1, 0.5f, 0},       {0.5f, 0.5f, 0.125f, 0.25f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pan " << c.pan);
    AudioMixer m;
    VoiceParams p;
    p.volume = c.volume;
    p.pan = c.pan;
    m.Play(Constant(1000), p);
    auto out = Render(m, 64);
    for (int i = 0; i < 64; ++i) {
      ASSERT_NEAR(out[2 * i], c.left, 1e-6f);
      ASSERT_NEAR(out[2 * i + 1], c.right, 1e-6f);
    }
  }
}

TEST(AudioMixer, VolumeChangeOnAPlayingVoiceIsRampedOverTheNextBlock) {
  AudioMixer m;
  VoiceId id = m.Play(Constant(10000), {});
  Render(m, 256);
  VoiceParams quiet;
  quiet.volume = 0.5f;
  m.Set(id, quiet);
  auto out = Render(m, 256);
  EXPECT_GT(out[0], 0.25f);  // no jump at the start of the block
  EXPECT_LT(out[0], 0.5f);
  EXPECT_NEAR(out[2 * 255], 0.25f, 1e-6f);
  for (int i = 1; i < 256; ++i) ASSERT_LE(out[2 * i], out[2 * (i - 1)] + 1e-7f);
}

TEST(AudioMixer, LoopWrapsAroundAndKeepsPlaying) {
  AudioMixer m;
  VoiceParams p;
  p.loop = true;
  VoiceId id = m.Play(Ramp(100), p);
  auto out = Render(m, 250);
  for (int i = 0; i < 250; ++i) ASSERT_NEAR(out[2 * i], (i % 100) / 1000.0f, 1e-6f) << "frame " << i;
  EXPECT_TRUE(m.IsAlive(id));
  EXPECT_NEAR(m.Time(id), 50.0f / 44100.0f, 1e-7f);

  // Advancing without a device wraps the same way.
  AudioMixer headless;
  id = headless.Play(Ramp(100), p);
  headless.Advance(250);
  EXPECT_TRUE(headless.IsAlive(id));
  EXPECT_NEAR(headless.Time(id), 50.0f / 44100.0f, 1e-7f);
}

TEST(AudioMixer, ListenerVolumeScalesAndMutesButTimeGoesOn) {
  AudioMixer m;
  m.SetMasterVolume(0.5f);
  VoiceId id = m.Play(Constant(10000), {});
  EXPECT_NEAR(Render(m, 16)[0], 0.25f, 1e-6f);

  AudioMixer muted;
  muted.SetMasterVolume(0);
  id = muted.Play(Constant(10000), {});
  auto out = Render(muted, 512);
  for (float s : out) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(muted.IsAlive(id));
  EXPECT_NEAR(muted.Time(id), 512.0f / 44100.0f, 1e-7f);

  muted.SetMasterVolume(-3);
  EXPECT_EQ(muted.masterVolume(), 0.0f);
  muted.SetMasterVolume(7);
  EXPECT_EQ(muted.masterVolume(), 1.0f);
}

TEST(AudioMixer, ListenerPauseHoldsEveryVoice) {
  for (bool render : {true, false}) {
    SCOPED_TRACE(render ? "mixed" : "advanced");
    AudioMixer m;
    VoiceId id = m.Play(Constant(1000), {});
    Step(m, 100, render);
    m.SetMasterPaused(true);
    Step(m, 5000, render);
    EXPECT_TRUE(m.IsAlive(id));
    EXPECT_NEAR(m.Time(id), 100.0f / 44100.0f, 1e-7f);
    if (render) {
      for (float s : Render(m, 64)) ASSERT_EQ(s, 0.0f);
    }
    m.SetMasterPaused(false);
    Step(m, 900, render);
    EXPECT_FALSE(m.IsAlive(id));
  }
}

TEST(AudioMixer, PausedVoiceIsSilentAndKeepsItsPlace) {
  AudioMixer m;
  VoiceId id = m.Play(Constant(1000), {});
  Render(m, 100);
  VoiceParams paused;
  paused.paused = true;
  m.Set(id, paused);
  for (float s : Render(m, 2000)) ASSERT_EQ(s, 0.0f);
  EXPECT_TRUE(m.IsAlive(id));
  EXPECT_NEAR(m.Time(id), 100.0f / 44100.0f, 1e-7f);
}

TEST(AudioMixer, StopEndsTheVoiceAtOnceWithAShortFade) {
  AudioMixer m;
  VoiceId id = m.Play(Constant(100000), {});
  Render(m, 64);
  m.Stop(id);
  EXPECT_FALSE(m.IsAlive(id));
  EXPECT_EQ(m.AliveCount(), 0);
  auto out = Render(m, 1024);
  EXPECT_GT(out[0], 0.0f);  // fades rather than cuts
  EXPECT_LT(out[0], 0.5f);
  for (int i = 128; i < 1024; ++i) ASSERT_EQ(out[2 * i], 0.0f) << "frame " << i;

  // With small device blocks the fade still ends at silence instead of cutting off.
  id = m.Play(Constant(100000), {});
  Render(m, 32);
  m.Stop(id);
  auto tail = Render(m, 32);
  EXPECT_NEAR(tail[2 * 31], 0.0f, 1e-6f);
  for (int i = 1; i < 32; ++i) ASSERT_LT(tail[2 * i], tail[2 * (i - 1)]);
}

TEST(AudioMixer, VoiceLimitStealsTheOneShotNearestItsEnd) {
  AudioMixer m;
  VoiceParams looping;
  looping.loop = true;
  // A looping hum, a long song (not looping), then short notes fill the table.
  VoiceId hum = m.Play(Constant(1000), looping);
  VoiceId song = m.Play(Constant(441000), {});
  std::vector<VoiceId> notes;
  for (int i = 2; i < AudioMixer::kMaxVoices; ++i) notes.push_back(m.Play(Constant(20000), {}));
  EXPECT_EQ(m.AliveCount(), AudioMixer::kMaxVoices);
  m.Advance(5000);  // the song is now the oldest one-shot, but far from its end

  VoiceId extra = m.Play(Constant(20000), {});
  EXPECT_TRUE(m.IsAlive(extra));
  EXPECT_EQ(m.AliveCount(), AudioMixer::kMaxVoices);
  EXPECT_TRUE(m.IsAlive(hum));
  EXPECT_TRUE(m.IsAlive(song));
  EXPECT_FALSE(m.IsAlive(notes[0])) << "equal time left: the oldest note goes";
  EXPECT_TRUE(m.IsAlive(notes[1]));

  // A note at twice the pitch ends sooner, so it goes first.
  VoiceParams high;
  high.pitch = 2;
  m.Set(notes[10], high);
  EXPECT_TRUE(m.IsAlive(m.Play(Constant(20000), {})));
  EXPECT_FALSE(m.IsAlive(notes[10]));
  EXPECT_TRUE(m.IsAlive(notes[1]));

  // Every voice looping: the oldest goes.
  AudioMixer loops;
  VoiceId first = loops.Play(Constant(1000), looping);
  for (int i = 1; i < AudioMixer::kMaxVoices; ++i) loops.Play(Constant(1000), looping);
  EXPECT_TRUE(loops.IsAlive(loops.Play(Constant(1000), looping)));
  EXPECT_FALSE(loops.IsAlive(first));
  EXPECT_EQ(loops.AliveCount(), AudioMixer::kMaxVoices);
}

TEST(AudioMixer, FinishedVoicesFreeTheirSlotsAndIdsAreNeverReused) {
  AudioMixer m;
  std::vector<VoiceId> seen;
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < AudioMixer::kMaxVoices; ++i) seen.push_back(m.Play(Constant(10), {}));
    m.Advance(10);
    EXPECT_EQ(m.AliveCount(), 0);
    m.CollectFinished();
  }
  m.Reset();
  seen.push_back(m.Play(Constant(10), {}));
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(m.Play(nullptr, {}), 0u);
  EXPECT_EQ(m.Play(Constant(0), {}), 0u);
}

TEST(AudioMixer, LimiterKeepsAFullVoiceTableFromClipping) {
  AudioMixer m;
  std::vector<float> sine(44100);
  for (size_t i = 0; i < sine.size(); ++i) sine[i] = std::sin(2 * 3.14159265f * 220.0f * i / 44100.0f);
  auto clip = AudioClip::Create("sine", sine);
  for (int i = 0; i < AudioMixer::kMaxVoices; ++i) m.Play(clip, {});
  float peak = 0;
  for (int block = 0; block < 20; ++block)
    for (float s : Render(m, 1024)) peak = std::max(peak, std::fabs(s));
  EXPECT_LT(peak, 1.0f);
  EXPECT_GT(peak, 0.6f) << "limited, not silenced";

  // A quiet mix passes untouched.
  AudioMixer quiet;
  VoiceParams p;
  p.volume = 0.7f;
  quiet.Play(clip, p);
  auto out = Render(quiet, 1024);
  for (int i = 0; i < 1024; ++i) ASSERT_NEAR(out[2 * i], 0.7f * sine[static_cast<size_t>(i)], 1e-5f);
}

TEST(AudioMixer, ClipAtAnotherSampleRateIsResampled) {
  AudioMixer m;
  // A 22050 Hz clip of 1000 samples lasts 2000 output frames at pitch 1.
  VoiceId id = m.Play(AudioClip::Create("low", std::vector<float>(1000, 0.1f), 22050), {});
  m.Advance(1999);
  EXPECT_TRUE(m.IsAlive(id));
  m.Advance(1);
  EXPECT_FALSE(m.IsAlive(id));
}

// Music made later: the length is there at once, the samples only when something needs
// them, and a voice started before they exist waits at its start instead of skipping ahead.
TEST(DeferredClipTest, LengthAtOnceSamplesOnDemandAndVoicesWaitForThem) {
  int made = 0;
  auto clip = AudioClip::Deferred("later", 300, [&made] {
    ++made;
    std::vector<float> d(250);  // shorter than promised: the rest is silence
    for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<float>(i) / 1000.0f;
    return d;
  });
  EXPECT_EQ(clip->samples(), 300);
  EXPECT_FALSE(clip->ready());

  AudioMixer m;
  VoiceId id = m.Play(clip, {});
  ASSERT_NE(id, 0u);
  m.Advance(100);  // no device: voices move on without the samples
  EXPECT_EQ(made, 0);
  EXPECT_NEAR(m.Time(id), 100.0f / 44100.0f, 1e-6f);

  VoiceId heard = m.Play(clip, {});
  auto silent = Render(m, 64);
  EXPECT_TRUE(std::all_of(silent.begin(), silent.end(), [](float s) { return s == 0.0f; }));
  EXPECT_EQ(m.Time(heard), 0.0f) << "a voice must wait for its samples, not skip ahead";

  clip->Prepare();
  EXPECT_EQ(made, 1);
  ASSERT_TRUE(clip->ready());
  auto out = Render(m, 260);
  // 16-bit samples: within half a step of 1/32767 of what was made.
  EXPECT_NEAR(out[2 * 200], 0.200f, 1e-4f);
  EXPECT_EQ(out[2 * 255], 0.0f);
  EXPECT_NEAR(clip->data()[249], 0.249f, 1e-4f);
  EXPECT_EQ(clip->data().size(), 300u);
  clip->Prepare();
  EXPECT_EQ(made, 1) << "made once";
}

TEST(DeferredClipTest, TheWorkerMakesQueuedClips) {
  auto clip = AudioClip::Deferred("worker", 10, [] { return std::vector<float>(10, 0.5f); });
  AudioClip::RenderQueuedInBackground();
  AudioClip::WaitForBackground();
  ASSERT_TRUE(clip->ready());
  ASSERT_NE(clip->compact(), nullptr);
  EXPECT_EQ(clip->compact()[9], 16384);  // 0.5 of full scale, rounded
}

// Sound effects made on first use: nothing is made until the clip's length or samples are
// wanted, and a voice started on it plays it whole from its first sample.
TEST(LaterClipTest, MadeOnceWhenFirstWantedAndPlayedWhole) {
  int made = 0;
  auto clip = AudioClip::Later("later", [&made] {
    ++made;
    std::vector<float> d(120);
    for (size_t i = 0; i < d.size(); ++i) d[i] = static_cast<float>(i) / 1000.0f;
    return d;
  });
  EXPECT_FALSE(clip->ready());
  EXPECT_EQ(made, 0) << "made at start";

  AudioMixer m;
  VoiceId id = m.Play(clip, {});
  ASSERT_NE(id, 0u);
  EXPECT_EQ(made, 1);
  EXPECT_EQ(clip->samples(), 120);
  EXPECT_NEAR(clip->length(), 120.0f / 44100.0f, 1e-9f);
  auto out = Render(m, 130);
  EXPECT_EQ(out[2 * 0], 0.0f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.100f) << "float samples, as a plain clip made by the same code";
  EXPECT_EQ(out[2 * 125], 0.0f) << "ended after its own length";
  EXPECT_FALSE(m.IsAlive(id));

  // Without a device a voice finishes after the clip's length, so headless runs keep the
  // same state: the length is made on demand there too.
  auto other = AudioClip::Later("headless", [] { return std::vector<float>(300, 0.25f); });
  AudioMixer silent;
  VoiceId v = silent.Play(other, {});
  silent.Advance(299);
  EXPECT_TRUE(silent.IsAlive(v));
  silent.Advance(1);
  EXPECT_FALSE(silent.IsAlive(v));
  (void)clip->data();
  EXPECT_EQ(made, 1) << "made once";
}

// A sound effect that knows its length beforehand is not made for a silent mix (headless),
// whose voices still last exactly that long; a heard mix makes it as a voice starts on it,
// so it sounds on time. Once made, its length is what was made.
TEST(LaterClipTest, OneOfKnownLengthIsMadeOnlyWhenHeard) {
  int made = 0;
  auto maker = [&made] {
    ++made;
    return std::vector<float>(300, 0.25f);
  };
  auto clip = AudioClip::Later("known", 300, maker);
  EXPECT_EQ(clip->samples(), 300);
  EXPECT_NEAR(clip->length(), 300.0f / 44100.0f, 1e-9f);
  AudioMixer silent;
  VoiceId v = silent.Play(clip, {});
  ASSERT_NE(v, 0u);
  silent.Advance(299);
  EXPECT_TRUE(silent.IsAlive(v));
  silent.Advance(1);
  EXPECT_FALSE(silent.IsAlive(v));
  EXPECT_EQ(made, 0) << "made for a mix nobody hears";

  AudioMixer heard;
  heard.SetHeard(true);
  VoiceId h = heard.Play(clip, {});
  EXPECT_EQ(made, 1) << "not made as a heard voice started on it";
  auto out = Render(heard, 310);
  EXPECT_FLOAT_EQ(out[2 * 0], 0.25f) << "it plays from its first sample";
  EXPECT_EQ(out[2 * 305], 0.0f);
  EXPECT_FALSE(heard.IsAlive(h));

  // A length told wrongly gives way to the real one once the sound is made.
  auto wrong = AudioClip::Later("wrong", 100, [] { return std::vector<float>(120, 0.1f); });
  EXPECT_EQ(wrong->samples(), 100);
  EXPECT_EQ(wrong->data().size(), 120u);
  EXPECT_EQ(wrong->samples(), 120);
  // Heard or not, music is left to the worker (a voice on it waits at its start).
  auto song = AudioClip::DeferredWhenPlayed("song", 50, [] { return std::vector<float>(50, 0.1f); });
  heard.Play(song, {});
  EXPECT_FALSE(song->ready());
}

// The worker makes the waiting sound effects before the music queued ahead of them: a song
// takes far longer and the effects are wanted at the first bounce.
TEST(LaterClipTest, TheWorkerMakesEffectsBeforeMusic) {
  std::vector<std::string> order;
  std::mutex orderMutex;
  auto note = [&](const char* what) {
    std::lock_guard l(orderMutex);
    order.push_back(what);
  };
  auto song = AudioClip::Deferred("song", 10, [&] {
    note("song");
    return std::vector<float>(10, 0.1f);
  });
  auto effect = AudioClip::Later("effect", [&] {
    note("effect");
    return std::vector<float>(5, 0.1f);
  });
  AudioClip::RenderQueuedInBackground();
  AudioClip::WaitForBackground();
  ASSERT_TRUE(song->ready());
  ASSERT_TRUE(effect->ready());
  EXPECT_EQ(order, (std::vector<std::string>{"effect", "song"}));
}

// Quitting while a song is being made: the worker drops it at once instead of finishing it,
// and the song is made whole when it is next wanted.
TEST(DeferredClipTest, StoppingTheWorkerDropsTheSongBeingMadeAndItIsMadeLater) {
  std::atomic<bool> started{false}, sawStop{false};
  std::atomic<int> runs{0};
  auto song = AudioClip::Deferred("long song", 100, [&] {
    if (++runs == 1) {
      started = true;
      // The first time: a maker that would take ten seconds, looking now and then whether to stop.
      for (int i = 0; i < 10000 && !sawStop; ++i) {
        if (AudioClip::stopRequested()) sawStop = true;
        else std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    }
    return std::vector<float>(100, 0.5f);
  });
  AudioClip::RenderQueuedInBackground();
  while (!started) std::this_thread::yield();
  AudioClip::StopBackground();
  EXPECT_TRUE(sawStop) << "the stop waited for the song instead of asking it to end";
  EXPECT_FALSE(song->ready()) << "a song cut short must not pass for made";
  EXPECT_FALSE(AudioClip::stopRequested());

  // Back on the queue: the next worker makes it whole.
  AudioClip::RenderQueuedInBackground();
  AudioClip::WaitForBackground();
  ASSERT_TRUE(song->ready());
  EXPECT_EQ(runs.load(), 2);
  EXPECT_EQ(song->compact()[99], 16384);
}

// Music only some plays need (the boss alert's) is never made until a voice starts on it;
// then it goes to the head of the worker's line, before music queued earlier.
TEST(DeferredClipTest, MusicMadeWhenPlayedWaitsForAVoiceThenGoesFirst) {
  std::vector<std::string> order;
  std::mutex orderMutex;
  auto maker = [&](const char* what) {
    return [&, what] {
      std::lock_guard l(orderMutex);
      order.push_back(what);
      return std::vector<float>(10, 0.25f);
    };
  };
  auto alert = AudioClip::DeferredWhenPlayed("alert", 10, maker("alert"));
  AudioClip::RenderQueuedInBackground();
  AudioClip::WaitForBackground();
  EXPECT_FALSE(alert->ready()) << "made though nothing played it";

  auto song = AudioClip::Deferred("song", 10, maker("song"));
  AudioMixer m;
  ASSERT_NE(m.Play(alert, {}), 0u);
  AudioClip::RenderQueuedInBackground();
  AudioClip::WaitForBackground();
  ASSERT_TRUE(alert->ready());
  ASSERT_TRUE(song->ready());
  EXPECT_EQ(order, (std::vector<std::string>{"alert", "song"}));
  auto out = Render(m, 4);
  EXPECT_NEAR(out[0], 0.25f, 1e-4f) << "the waiting voice plays once the samples are there";
}

}  // namespace
}  // namespace engine
