/*
 * Runs the audio system on a real SDL device object, with the driver picked through the
 * environment. A working dummy driver must pull sound from its own thread, while a driver that
 * does not exist must leave the mixer running on frame updates alone. The log is captured around
 * each test, because what gets reported, and how often, is part of what is checked. The driver has
 * to be chosen before the device is opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioSource.h"
#include "engine/Log.h"
#include "engine/platform/sdl/SdlAudioDevice.h"

namespace engine {
namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriverScope {
 public:
  explicit AudioDriverScope(const char* driver) {
    // Copied into a string because the later setenv may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("SDL_AUDIODRIVER")) old_ = old, hadOld_ = true;
    setenv("SDL_AUDIODRIVER", driver, 1);
  }
  ~AudioDriverScope() {
    if (hadOld_) setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
    else unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::string old_;
  // Tells a variable that was unset from one set to an empty string, so the destructor restores
  // the right state.
  bool hadOld_ = false;
};

std::vector<std::string> LinesContaining(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& l : Log::Captured())
    if (l.find(text) != std::string::npos) out.push_back(l);
  return out;
}

class AudioDeviceTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::SetCapture(true);
    // Starts from an empty log, since the tests count lines exactly.
    Log::ClearCaptured();
  }
  void TearDown() override {
    // Runs even when a test stops at a failed ASSERT, so a device does not stay open into the next
    // test.
    Audio::Shutdown();
    Log::SetCapture(false);
    Log::ClearCaptured();
    Log::SetEcho(true);
  }
};

TEST_F(AudioDeviceTest, DummyDriverOpensAndPullsTheMix) {
  AudioDriverScope driver("dummy");
  Audio::StartupWith(CreateSdlAudioDevice());
  ASSERT_TRUE(Audio::hasDevice());
  EXPECT_EQ(LinesContaining("Audio: dummy").size(), 1u);
  EXPECT_TRUE(LinesContaining("running silent").empty());

  // The device's thread moves the voice on; Update does not (it would count frames twice).
  VoiceParams looping;
  looping.loop = true;
  // One second of sound, looped so the voice cannot end while the test waits for the device.
  VoiceId id = Audio::mixer().Play(AudioClip::Create("hum", std::vector<float>(44100, 0.1f)), looping);
  Audio::Update(10.0f);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Polls in short sleeps, so a working device finishes quickly and a dead one fails at the
  // deadline instead of hanging.
  while (Audio::mixer().Time(id) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_GT(Audio::mixer().Time(id), 0.0f) << "the dummy device never asked for sound";
  EXPECT_LT(Audio::mixer().Time(id), 1.0f);
  Audio::Shutdown();
  EXPECT_FALSE(Audio::hasDevice());
  EXPECT_FALSE(Audio::mixer().IsAlive(id));
}

TEST_F(AudioDeviceTest, MissingDriverRunsSilentWithOneLogLine) {
  AudioDriverScope driver("nonexistent");
  Audio::StartupWith(CreateSdlAudioDevice());
  EXPECT_FALSE(Audio::hasDevice());
  auto lines = LinesContaining("No audio device (");
  // Must stop here on failure, as the next line reads lines[0].
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("): running silent"), std::string::npos) << lines[0];
  EXPECT_EQ(LinesContaining("running silent").size(), 1u);
  EXPECT_EQ(Log::Captured().size(), 1u);

  // Silent, the game goes on as headless: voices advance with the frames and end.
  auto clip = AudioClip::Create("blip", std::vector<float>(4410, 0.5f));
  AudioSource::PlayClipAtPoint(clip, {}, 1);
  // 0.05 s at 44100 Hz is 2205 frames, half of the 4410 in the clip, so the voice is alive after
  // this update and ends with the next.
  Audio::Update(0.05f);
  EXPECT_EQ(Audio::mixer().AliveCount(), 1);
  Audio::Update(0.05f);
  EXPECT_EQ(Audio::mixer().AliveCount(), 0);
  EXPECT_EQ(Log::Captured().size(), 1u) << "said once, not every frame";
}

TEST_F(AudioDeviceTest, SdlDeviceReportsWhyItCannotOpen) {
  AudioDriverScope driver("nonexistent");
  SdlAudioDevice device;
  std::string error;
  bool called = false;
  EXPECT_FALSE(device.Open(44100, [&](float*, int) { called = true; }, error));
  EXPECT_FALSE(error.empty());
  device.Close();  // closing a device that never opened is harmless
  // A failed open must not have asked for sound either.
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace engine
