#include "content/art/Icons.h"

#include "achievements/Achievement.h"
#include "content/art/MenuIcons.h"

#include <gtest/gtest.h>

#include <set>

using content::Icons;
using engine::Rgba8;
using engine::Texture;

namespace {

uint64_t Hash(const Texture& t) {
  uint64_t h = 1469598103934665603ull;
  for (const Rgba8& p : t.pixels())
    for (uint8_t b : {p.r, p.g, p.b, p.a}) h = (h ^ b) * 1099511628211ull;
  return h;
}

// Share of pixels that are at least half opaque.
float Solid(const Texture& t) {
  size_t n = 0;
  for (const Rgba8& p : t.pixels()) n += p.a >= 128;
  return static_cast<float>(n) / static_cast<float>(t.pixels().size());
}

TEST(IconsTest, EveryItemHasItsOwnPictureOnAClearGround) {
  std::set<uint64_t> seen;
  for (int id = 0; id <= 20; ++id) {
    SCOPED_TRACE(id);
    auto t = Icons::Item(id, 64);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 64);
    EXPECT_EQ(t->height(), 64);
    // The corners stay see-through, so an icon sits on any panel.
    EXPECT_EQ(t->GetPixel(0, 0).a, 0);
    EXPECT_EQ(t->GetPixel(63, 63).a, 0);
    // Something a player can see: the empty slot is a faint ring, the rest are solid.
    EXPECT_GT(Solid(*t), id == 0 ? 0.01f : 0.2f);
    EXPECT_TRUE(seen.insert(Hash(*t)).second) << "item " << id << " looks like another item";
  }
  EXPECT_EQ(Icons::Item(-1, 64), Icons::Item(0, 64));
  EXPECT_EQ(Icons::Item(21, 64), Icons::Item(0, 64));
  EXPECT_EQ(Icons::Powerup(4, 64), Icons::Item(13, 64));
}

TEST(IconsTest, PicturesAreMadeOnceForEachSize) {
  auto a = Icons::Star(true, 100);
  EXPECT_EQ(a, Icons::Star(true, 110));  // same bucket: 112
  EXPECT_EQ(a->width(), 112);
  auto big = Icons::Star(true, 400);
  EXPECT_NE(a, big);
  EXPECT_EQ(big->width(), 400);
  // The same shape at both sizes: about the same share of the picture is covered.
  EXPECT_NEAR(Solid(*a), Solid(*big), 0.02f);
}

TEST(IconsTest, StarsLitAndDimAndCountsDiffer) {
  std::set<uint64_t> seen;
  for (bool lit : {true, false})
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(seen.insert(Hash(*Icons::Stars(n, lit, 48))).second) << n << lit;
  EXPECT_TRUE(seen.insert(Hash(*Icons::Lock(48))).second);
  EXPECT_TRUE(seen.insert(Hash(*Icons::SilverCoin(48))).second);
  // A lit star is warm gold at its centre.
  auto star = Icons::Star(true, 48);
  Rgba8 c = star->GetPixel(24, 26);
  EXPECT_GT(c.r, 200);
  EXPECT_LT(c.b, 150);
}

TEST(IconsTest, BucketSizes) {
  const std::pair<int, int> cases[] = {{-5, 16}, {1, 16}, {16, 16}, {17, 32}, {90, 96}, {512, 512}, {4000, 512}};
  for (auto [in, out] : cases) EXPECT_EQ(Icons::Bucket(in), out) << in;
}

// The menus' badge list is drawn when a badge is first shown (never in a headless run):
// each badge, once drawn, is the picture of its own achievement, under its icon name.
TEST(IconsTest, AchievementBadgesAreTheirOwnPicturesUnderTheirIconNames) {
  const auto& icons = content::MenuIcons::AchievementIcons();
  ASSERT_GE(icons.size(), static_cast<size_t>(Achievement::Count - 1));
  for (int id : {1, 5, 46, 60, Achievement::Count - 1}) {
    SCOPED_TRACE(id);
    const auto& badge = icons[static_cast<size_t>(id - 1)];
    const Achievement* a = Achievement::GetAchievement(id);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(badge->name, a->iconName);
    EXPECT_EQ(Hash(*badge), Hash(*content::MenuIcons::RenderAchievementBadge(id, 96)));
    EXPECT_EQ(badge->width(), 96);
  }
  // The item icons after the badges are copies of the item pictures, under the items' names.
  const auto& items = content::MenuIcons::ItemIcons();
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(Hash(*items.front()), Hash(*Icons::Item(0)));
}

}  // namespace
