// Each body of the solar system is a place of its own in the real "Playfield" scene: its
// backdrop, the colours of its plain blocks, the tint of the field's walls and its song.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "content/art/BodyLooks.h"
#include "content/audio/BodyMusic.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Scene.h"
#include "levels/GameLevel.h"
#include "pieces/BlockManager.h"
#include "play/GameManager.h"
#include "support/PlayHarness.h"

using testing_support::PlayHarness;

namespace {

float Distance(engine::Color a, engine::Color b) {
  return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
}

// The mean colour of a picture's pixels in a box of fractions of its size.
engine::Color Mean(const engine::Texture& t, float x0, float x1) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = static_cast<int>(x0 * t.width()); x < static_cast<int>(x1 * t.width()); ++x, ++n) {
      const engine::Rgba8 p = t.GetPixel(x, y);
      r += p.r, g += p.g, b += p.b;
    }
  return {static_cast<float>(r / n / 255), static_cast<float>(g / n / 255), static_cast<float>(b / n / 255), 1};
}

TEST(BodyLooks, EachBodyOfTheSystemPlaysInItsOwnPlace) {
  std::set<const engine::Texture*> backdrops;
  std::set<std::string> walls;
  for (int tier = 0; tier < content::BodyLooks::kBodies; ++tier) {
    const std::string level = std::to_string(tier + 1) + "-1";
    SCOPED_TRACE(level);
    PlayHarness::Options o;
    o.levelName = level;
    PlayHarness h(o);
    h.Step(2);
    GameManager& gm = h.controller();
    ASSERT_NE(gm.currentLevel.Get(), nullptr);
    ASSERT_EQ(gm.currentLevel->difficultyTier, tier);
    // The backdrop is the body's.
    const engine::MeshRenderer* bg = gm.background.Get();
    ASSERT_TRUE(bg && bg->material && bg->material->texture);
    EXPECT_EQ(bg->material->texture, content::BodyLooks::Backdrop(tier));
    backdrops.insert(bg->material->texture.get());
    // Every plain block wears one of the body's twelve colours.
    int plain = 0;
    for (BlockManager* b : h.scene().FindObjectsOfType<BlockManager>()) {
      const auto* r = b->gameObject().GetComponent<engine::MeshRenderer>();
      if (!r || !r->material || b->numHits != 1 || b->isImpervious || b->needsCharge) continue;
      const engine::Color c = r->material->color;
      bool bodyColour = false;
      for (int token = 0; token < 12; ++token)
        bodyColour = bodyColour || Distance(c, content::BodyLooks::BlockColor(tier, token)) < 0.01f;
      if (r->material->name.rfind("Block", 0) == 0) {
        EXPECT_TRUE(bodyColour) << r->material->name;
        ++plain;
      }
    }
    EXPECT_GT(plain, 0);
    if (engine::GameObject* wall = h.scene().Find("WallLeft"))
      if (const auto* r = wall->GetComponent<engine::MeshRenderer>()) walls.insert(r->material->name);
    // The body's song is asked for as soon as there is a music player.
    const auto music = h.scene().FindObjectsOfType<content::BodyMusic>();
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music[0]->body, tier);
  }
  EXPECT_EQ(backdrops.size(), 13u);
  EXPECT_EQ(walls.size(), 13u);
}

TEST(BodyLooks, PalettesAndSkiesOfTwoBodiesNeverLookAlike) {
  for (int a = 0; a < content::BodyLooks::kBodies; ++a)
    for (int b = a + 1; b < content::BodyLooks::kBodies; ++b) {
      SCOPED_TRACE(std::string(content::BodyLooks::Name(a)) + " / " + content::BodyLooks::Name(b));
      float palette = 0;
      for (int token = 0; token < 12; ++token)
        palette += Distance(content::BodyLooks::BlockColor(a, token), content::BodyLooks::BlockColor(b, token));
      EXPECT_GT(palette / 12, 0.08f);
      // The sides of the picture, where the body hangs (the field covers the middle).
      const auto& ta = *content::BodyLooks::Backdrop(a);
      const auto& tb = *content::BodyLooks::Backdrop(b);
      const float sides = Distance(Mean(ta, 0, 0.3f), Mean(tb, 0, 0.3f)) + Distance(Mean(ta, 0.7f, 1), Mean(tb, 0.7f, 1));
      EXPECT_GT(sides, 0.02f);
    }
  // Within a body the twelve plain colours stay apart.
  for (int t = 0; t < content::BodyLooks::kBodies; ++t)
    for (int i = 0; i < 12; ++i)
      for (int j = i + 1; j < 12; ++j)
        EXPECT_GT(Distance(content::BodyLooks::BlockColor(t, i), content::BodyLooks::BlockColor(t, j)), 0.06f)
            << content::BodyLooks::Name(t) << " " << i << " " << j;
}

TEST(BodyLooks, TheRainbowLevelKeepsTheRainbow) {
  PlayHarness::Options o;
  o.levelName = "InfiniteRainbowLevel";
  PlayHarness h(o);
  h.Step(2);
  EXPECT_TRUE(h.scene().FindObjectsOfType<content::BodyMusic>().empty());
  for (BlockManager* b : h.scene().FindObjectsOfType<BlockManager>()) {
    const auto* r = b->gameObject().GetComponent<engine::MeshRenderer>();
    if (!r || !r->material) continue;
    for (int t = 0; t < content::BodyLooks::kBodies; ++t)
      EXPECT_EQ(r->material->name.find(content::BodyLooks::Name(t)), std::string::npos) << r->material->name;
  }
}

}  // namespace
