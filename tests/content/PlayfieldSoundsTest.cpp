// The play scene's sounds are made when first heard, not while the scene is built: a
// headless play, which hears nothing, makes none of them, nor a song.
#include <gtest/gtest.h>

#include <vector>

#include "content/audio/GameSounds.h"
#include "content/audio/Songs.h"
#include "content/bosses/BossKit.h"
#include "content/enemies/EnemySounds.h"
#include "engine/Audio.h"
#include "pieces/PlayerBarManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

namespace {

using testing_support::PlayHarness;

TEST(PlayfieldSounds, AHeadlessPlayMakesNoSoundAndNoSong) {
  // A fresh set costs nothing until played.
  for (const auto& c : content::GameSounds::Render().All()) EXPECT_FALSE(c->ready()) << c->name() << " made at once";
  const content::EnemySounds enemies = content::EnemySounds::Render();
  for (const auto& c : {enemies.gasPuff, enemies.rockBreak, enemies.saucerBurst}) EXPECT_FALSE(c->ready()) << c->name();
  const content::GameSounds& sfx = content::GameSounds::Get();
  const content::bosses::BossSounds& boss = content::bosses::Sounds();
  std::vector<engine::AudioClipPtr> never = sfx.All();
  never.insert(never.end(), {boss.klaxon, boss.heartbeat, boss.brainHit, boss.gunShot, boss.gravityFire, boss.hum});
  for (const auto& song : content::Songs::Get()) never.push_back(song);
  // What an earlier test in this process made stays made: only the rest can tell.
  std::vector<engine::AudioClipPtr> notMadeYet;
  for (const auto& c : never)
    if (!c->ready()) notMadeYet.push_back(c);

  PlayHarness::Options o;
  o.levelName = "1-1";
  o.autoplay = true;
  PlayHarness h(o);
  h.Step(2);
  // The scene plays the shared sounds.
  EXPECT_EQ(h.paddle().hitSound, sfx.paddleNote);
  EXPECT_EQ(h.controller().powerupSounds, sfx.powerups);

  // The bot plays until sounds ring; their voices play on (for as long as each sound lasts)
  // while none of them is made.
  ASSERT_TRUE(h.RunUntil([] { return engine::Audio::mixer().AliveCount() >= 2; }, 60 * 120)) << "nothing was heard";
  h.Step(600);
  for (const auto& c : notMadeYet) EXPECT_FALSE(c->ready()) << c->name() << " was made in a headless play";
}

}  // namespace
