/*
 * Drives the music player through song changes, special music, fades, scene loads and muting. A
 * factory in the scene makes the player from a template, and each test then asks for music and
 * runs simulated time past the end of a clip or a fade. Most checks read the player's audio
 * source, whose clip, volume and time show which stage it has reached. A change of music goes
 * through a fade-out first, so the new clip is looked for only about two seconds after the
 * request.
 */
#include "effects/MusicManager.h"

#include <gtest/gtest.h>

#include "support/SceneFrames.h"
#include "effects/MusicManagerFactory.h"
#include "engine/AudioListener.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "persistence/Profile.h"
#include "support/TempDataFolder.h"

namespace {

// Short constant clips: only their lengths matter, so that a test can run past the end of one.
engine::AudioClipPtr Clip(const char* name, float seconds) {
  return engine::AudioClip::Create(name, std::vector<float>(static_cast<size_t>(seconds * 44100), 0.1f));
}

class MusicManagerTest : public frames_test::FrameTest {
 protected:
  // The base class is set up first, and the seed is fixed so that the choice of songs repeats from
  // run to run.
  void SetUp() override {
    FrameTest::SetUp();
    engine::Random::InitState(5);
    songA = Clip("A", 4);
    songB = Clip("B", 4);
    boss = Clip("Boss", 1.5f);
    // The lambda reads the clips through this fixture each time the template is used. Play on
    // awake is off, so any sound comes from the manager's own start.
    musicTemplate = {"Music", [this](engine::GameObject& o) {
                       o.AddComponent<engine::AudioSource>().playOnAwake = false;
                       o.AddComponent<MusicManager>().songs = {songA, songB};
                     }};
  }
  // The factory's fields are set between BeginBuild and EndBuild, so they are in place before it
  // acts. The mute setting is left out to keep the player's profile away from these tests.
  MusicManager& MakeFactoryScene() {
    scene.BeginBuild();
    auto& factory = scene.CreateGameObject("Factory").AddComponent<MusicManagerFactory>();
    factory.musicTemplate = musicTemplate;
    factory.applyMuteSetting = false;
    scene.EndBuild();
    MusicManager* m = MusicManager::Find();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  engine::AudioSource& Source(MusicManager& m) { return *m.audioSource; }

  engine::AudioClipPtr songA, songB, boss;
  engine::Template musicTemplate;
};

TEST_F(MusicManagerTest, OnePlayerPlaysSongsAndSurvivesSceneLoads) {
  MusicManager& m = MakeFactoryScene();
  engine::AudioSource& s = Source(m);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FALSE(s.loop);
  EXPECT_TRUE(s.clip == songA || s.clip == songB);
  // This scene has a factory of its own with the same template, so it would make a second player
  // if it did not respect the one already there.
  engine::SceneManager::Register("MusicTestEmpty", [this](engine::Scene& sc) {
    sc.BeginBuild();
    auto& factory = sc.CreateGameObject("Factory").AddComponent<MusicManagerFactory>();
    factory.musicTemplate = musicTemplate;
    factory.applyMuteSetting = false;
    sc.EndBuild();
  });
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, "MusicTestEmpty"));
  EXPECT_EQ(scene.FindObjectsOfType<MusicManager>(true).size(), 1u);
  EXPECT_EQ(MusicManager::Find(), &m);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(MusicManagerTest, ASongThatEndsIsFollowedByAnother) {
  MusicManager& m = MakeFactoryScene();
  Run(4.1f);
  EXPECT_TRUE(Source(m).isPlaying());
  // The first song ended at 4 s, so about 0.1 s of the next has played. The next may be the same
  // song again, hence the check on time and not on the clip.
  EXPECT_LT(Source(m).time(), 0.5f);
}

TEST_F(MusicManagerTest, SpecialMusicFadesInAfterTheSongFadesOutAndRepeats) {
  MusicManager& m = MakeFactoryScene();
  Frame();
  m.PlaySpecialMusic(boss);
  // 0.5 volume per second: from 1 to 0.05 takes 1.9 s.
  Run(1.8f);
  EXPECT_TRUE(m.isFadeOut);
  // 1 - 1.8 * 0.5 = 0.1, still above the 0.05 where the clip is changed.
  EXPECT_NEAR(Source(m).volume, 0.1f, 0.02f);
  EXPECT_NE(Source(m).clip, boss);
  // 1.95 s in all, just past the 1.9 s the fade takes. The new clip starts at full volume at once.
  Run(0.15f);
  EXPECT_FALSE(m.isFadeOut);
  EXPECT_EQ(Source(m).clip, boss);
  EXPECT_FLOAT_EQ(Source(m).volume, 1.0f);
  EXPECT_TRUE(Source(m).isPlaying());
  Run(1.6f);  // the boss clip ended and started again
  EXPECT_EQ(Source(m).clip, boss);
  EXPECT_TRUE(Source(m).isPlaying());
  // The boss clip began at about 1.9 s and lasts 1.5 s, so at 3.55 s it is some 0.15 s into its
  // second round.
  EXPECT_LT(Source(m).time(), 0.3f);
}

TEST_F(MusicManagerTest, SpecialMusicAskedDuringAFadeKeepsFadingThenPlaysTheNewClip) {
  MusicManager& m = MakeFactoryScene();
  auto other = Clip("Other", 2);
  m.PlaySpecialMusic(boss);
  Run(1.0f);
  const float volume = Source(m).volume;
  // The fade is about halfway, near 0.5. It goes on from there with only the waiting clip changed:
  // a fade begun again from full volume would need 1.9 s and not be over after the one second
  // below.
  m.PlaySpecialMusic(other);
  Frame();
  EXPECT_LT(Source(m).volume, volume);
  Run(1.0f);
  EXPECT_EQ(Source(m).clip, other);
  EXPECT_FLOAT_EQ(Source(m).volume, 1.0f);
}

TEST_F(MusicManagerTest, StopSpecialMusicReturnsToTheSongsOnlyWhenSpecialMusicPlays) {
  MusicManager& m = MakeFactoryScene();
  Frame();
  // With no special music playing, the stop must not fade out the ordinary song.
  m.StopSpecialMusic();
  EXPECT_FALSE(m.isFadeOut);
  EXPECT_FALSE(m.isPlayingSpecialMusic);
  m.PlaySpecialMusic(boss);
  Run(2.0f);
  ASSERT_EQ(Source(m).clip, boss);
  m.StopSpecialMusic();
  EXPECT_TRUE(m.isFadeOut);
  Run(2.0f);
  EXPECT_TRUE(Source(m).clip == songA || Source(m).clip == songB);
  EXPECT_TRUE(Source(m).isPlaying());
}

TEST_F(MusicManagerTest, APausedGameHoldsTheFade) {
  MusicManager& m = MakeFactoryScene();
  m.PlaySpecialMusic(boss);
  Run(0.5f);
  const float volume = Source(m).volume;
  // Three seconds would be more than enough to end the fade if it ran on unscaled time. The scale
  // is global, so it is set back to 1 at the end.
  engine::Time::SetTimeScale(0);
  Run(3.0f);
  EXPECT_FLOAT_EQ(Source(m).volume, volume);
  EXPECT_TRUE(m.isFadeOut);
  engine::Time::SetTimeScale(1);
}

TEST_F(MusicManagerTest, ChoosesEverySongUniformly) {
  MusicManager& m = MakeFactoryScene();
  int counts[2] = {0, 0};
  // Each song is expected about 1000 times. The usual spread is about 22, so a fair choice stays
  // well clear of 850.
  for (int i = 0; i < 2000; ++i) {
    const int k = m.ChooseRandomSong();
    ASSERT_GE(k, 0);
    ASSERT_LT(k, 2);
    ++counts[k];
  }
  EXPECT_GT(counts[0], 850);
  EXPECT_GT(counts[1], 850);
}

// Built by hand without the factory, so the list of songs stays empty and there is nothing to
// choose from.
TEST_F(MusicManagerTest, NoSongsStaysSilentWithoutFailing) {
  scene.BeginBuild();
  auto& o = scene.CreateGameObject("Music");
  o.AddComponent<engine::AudioSource>().playOnAwake = false;
  MusicManager& m = o.AddComponent<MusicManager>();
  scene.EndBuild();
  Run(0.5f);
  EXPECT_FALSE(Source(m).isPlaying());
}

}  // namespace

namespace {

// The profile and the listener's volume are global, so TearDown resets both. The folder is a
// member, so it exists before SetUp and is removed only after TearDown has dropped the profile.
class MusicMuteTest : public frames_test::FrameTest {
 protected:
  void TearDown() override {
    Profile::DiscardCurrentForTests();
    engine::AudioListener::SetVolume(1);
    FrameTest::TearDown();
  }
  void MakeFactory() {
    scene.BeginBuild();
    scene.CreateGameObject("Factory").AddComponent<MusicManagerFactory>();  // no template: no music
    scene.EndBuild();
  }
  testing_support::TempDataFolder folder;
};

TEST_F(MusicMuteTest, TheSettingsMuteOrUnmuteTheGame) {
  Profile::Current().SetIsMuted(true);
  MakeFactory();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 0.0f);
  // The mute setting is applied even though no player is made.
  EXPECT_EQ(MusicManager::Find(), nullptr);
  Profile::Current().SetIsMuted(false);
  MakeFactory();
  EXPECT_FLOAT_EQ(engine::AudioListener::volume(), 1.0f);
}

TEST_F(MusicManagerTest, AnotherListOfSongsFadesOutASongNotInItButNotTheSpecialMusic) {
  MusicManager& m = MakeFactoryScene();
  Frame();
  m.PlaySongs({songA, songB});  // the song playing is in the new list: it plays on
  EXPECT_FALSE(m.isFadeOut);
  auto body = Clip("Body", 6);
  // A list of one makes the next clip certain; the song now playing is not in it, so it fades out.
  m.PlaySongs({body});
  EXPECT_TRUE(m.isFadeOut);
  Run(2.0f);
  EXPECT_EQ(Source(m).clip, body);
  EXPECT_TRUE(Source(m).isPlaying());
  EXPECT_FLOAT_EQ(Source(m).volume, 1.0f);

  m.PlaySpecialMusic(boss);
  Run(2.0f);
  ASSERT_EQ(Source(m).clip, boss);
  m.PlaySongs({songA});  // the boss music plays on; its end brings the new list's song
  EXPECT_FALSE(m.isFadeOut);
  EXPECT_EQ(Source(m).clip, boss);
  m.StopSpecialMusic();
  Run(2.0f);
  // The list given during the boss music was kept, and its only song follows once the special
  // music has faded.
  EXPECT_EQ(Source(m).clip, songA);
}

}  // namespace
