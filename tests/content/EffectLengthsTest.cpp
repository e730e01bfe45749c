// Every sound effect the game plays knows its length before it is made, and that length is
// what its maker makes: a headless run, which never makes them, keeps the same voices, the
// same "playing" answers and so the same game as a run with sound.
#include "content/audio/EffectLengths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/audio/GameSounds.h"
#include "content/audio/MenuSounds.h"
#include "content/bosses/BossKit.h"
#include "content/enemies/EnemySounds.h"
#include "content/pickups/PickupContent.h"

namespace {

TEST(EffectLengths, EveryEffectIsAsLongAsTheTableSaysAndTellsItWithoutBeingMade) {
  const content::GameSounds game = content::GameSounds::Render();
  const content::MenuSounds menu = content::MenuSounds::Render();
  const content::EnemySounds enemies = content::EnemySounds::Render();
  std::vector<engine::AudioClipPtr> fresh = game.All();
  fresh.insert(fresh.end(), {menu.select, menu.achievement, menu.firework, enemies.gasPuff, enemies.rockBreak,
                             enemies.saucerBurst});
  // Shared sets an earlier test may have played already.
  const content::bosses::BossSounds& boss = content::bosses::Sounds();
  const content::PickupContent& pickups = content::PickupContent::Get();
  const std::vector<engine::AudioClipPtr> shared = {boss.klaxon,         boss.heartbeat,    boss.brainHit,
                                                    boss.gunShot,        boss.gravityFire,  boss.hum,
                                                    pickups.forcefieldHit, pickups.phantomHit, pickups.phantomFlash};
  for (const auto& c : fresh) {
    ASSERT_TRUE(c);
    EXPECT_GT(c->samples(), 0) << c->name() << " has no length in the table";
    EXPECT_FALSE(c->ready()) << c->name() << " was made to tell its length";
  }
  std::set<std::string> names;
  std::vector<engine::AudioClipPtr> all = fresh;
  all.insert(all.end(), shared.begin(), shared.end());
  for (const auto& c : all) {
    ASSERT_TRUE(c);
    EXPECT_TRUE(names.insert(c->name()).second) << "two effects named " << c->name();
    const int listed = content::EffectLength(c->name());
    EXPECT_EQ(c->samples(), listed) << c->name();
    EXPECT_EQ(static_cast<int>(c->data().size()), listed) << c->name() << " is made " << c->data().size()
                                                           << " samples long: its figure in the table is out of date";
  }
  EXPECT_EQ(content::EffectLength("No Such Sound"), 0);
}

}  // namespace
