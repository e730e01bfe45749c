// Level thumbnails: a picture of the rack the game builds, kept in the cache until the
// layout changes, and on every cell of the real level map.
#include "content/art/LevelThumbnails.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "content/art/BodyLooks.h"
#include "content/scenes/MapThumbnails.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/LevelDescription.h"
#include "screens/ProgressionGUI.h"
#include "support/ScreenHarness.h"
#include "support/TempDataFolder.h"

namespace {

std::string Crlf(std::initializer_list<const char*> lines) {
  std::string s;
  for (const char* l : lines) s += std::string(l) + "\r\n";
  return s;
}

engine::Color At(const engine::Texture& t, int x, int y) {
  const engine::Rgba8 p = t.GetPixel(x, y);
  return {p.r / 255.0f, p.g / 255.0f, p.b / 255.0f, 1};
}

TEST(LevelThumbnails, APictureShowsTheBlocksWhereTheRackHasThemInTheirColours) {
  testing_support::TempDataFolder data;
  LevelDescription d;
  d.name = "Pic";
  d.difficultyTier = 3;  // Mars
  // A row of red blocks at the top, a gold block alone low on the left.
  const std::string layout = Crlf({"RRRRRRRRRRRRRRRRRRRRRRRRRRRR", "", "", "", "", "", "", "", "", "", "", "", "", "", "",
                                   "", "", "", "", "", "0"});
  auto pic = content::LevelThumbnails::Render(d, layout);
  ASSERT_EQ(pic->width(), content::LevelThumbnails::kWidth);
  ASSERT_EQ(pic->height(), content::LevelThumbnails::kHeight);
  const engine::Color red = content::BodyLooks::BlockColor(3, 7);
  const engine::Color top = At(*pic, 30, 2);  // inside the top row's blocks
  EXPECT_NEAR(top.r / (top.r + top.g + top.b), red.r / (red.r + red.g + red.b), 0.08f);
  EXPECT_GT(top.r + top.g + top.b, 0.8f);
  const engine::Color gold = At(*pic, 2, 20 * 4 + 2);
  EXPECT_GT(gold.r, gold.b + 0.3f) << "the gold block";
  const engine::Color empty = At(*pic, 60, 60);
  EXPECT_LT(empty.r + empty.g + empty.b, 0.6f) << "the sky stays dark where there is no block";
}

TEST(LevelThumbnails, TheCacheKeepsAPictureUntilItsLayoutChanges) {
  testing_support::TempDataFolder data;  // the cache lives in the test's own data folder
  LevelDescription d;
  d.name = "Cached";
  const std::string before = Crlf({"VVVV", "IIII"}), after = Crlf({"VVVV", "IIII", "BBBB"});
  const std::string pathBefore = content::LevelThumbnails::CachePath(d, before);
  ASSERT_EQ(pathBefore.rfind(data.path(), 0), 0u) << pathBefore;
  auto first = content::LevelThumbnails::Get(d, before);
  ASSERT_TRUE(std::filesystem::exists(pathBefore));
  auto again = content::LevelThumbnails::FromCache(d, before);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->pixels(), first->pixels());

  EXPECT_EQ(content::LevelThumbnails::FromCache(d, after), nullptr) << "a changed layout is not in the cache";
  auto changed = content::LevelThumbnails::Get(d, after);
  EXPECT_NE(changed->pixels(), first->pixels());
  EXPECT_TRUE(std::filesystem::exists(content::LevelThumbnails::CachePath(d, after)));
  EXPECT_FALSE(std::filesystem::exists(pathBefore)) << "the old picture goes";
  // A level of another name keeps its own picture.
  LevelDescription other = d;
  other.name = "Cached2";
  content::LevelThumbnails::Get(other, before);
  content::LevelThumbnails::Get(d, before);
  EXPECT_TRUE(std::filesystem::exists(content::LevelThumbnails::CachePath(other, before)));
}

TEST(LevelThumbnails, EveryCellOfTheRealMapGetsThePictureOfItsLevel) {
  testing_support::ScreenHarness h("Progression");
  auto fillers = h.scene().FindObjectsOfType<content::MapThumbnails>();
  ASSERT_EQ(fillers.size(), 1u);
  fillers[0]->drawHeadless = true;
  const LevelCatalogue* catalogue = LevelCatalogue::Shared();
  ASSERT_TRUE(catalogue);
  const int count = static_cast<int>(catalogue->levels.size());
  ASSERT_TRUE(h.RunUntil([&] { return fillers[0]->Filled() == count; }, 2000));
  ProgressionGUI* map = fillers[0]->map.Get();
  ASSERT_TRUE(map);
  ASSERT_EQ(static_cast<int>(map->thumbnails.size()), count);
  for (int k = 0; k < count; ++k) EXPECT_TRUE(map->thumbnails[static_cast<size_t>(k)]) << catalogue->levels[static_cast<size_t>(k)].name;
}

TEST(LevelThumbnails, DrawingAPictureLogsNothingForAGoodRack) {
  // The rack is built under a bare controller with no level of its own; that is no fault,
  // and the map draws a hundred of these on a first visit.
  testing_support::TempDataFolder data;
  LevelDescription d;
  d.name = "Quiet";
  d.difficultyTier = 0;
  engine::Log::SetCapture(true);
  engine::Log::ClearCaptured();
  content::LevelThumbnails::Render(d, Crlf({"RRRRRRRR", "", "GGGG"}));
  const std::vector<std::string> lines = engine::Log::Captured();
  engine::Log::SetCapture(false);
  engine::Log::ClearCaptured();
  for (const std::string& line : lines) EXPECT_EQ(line.rfind("warning: ", 0), std::string::npos) << line;
}

}  // namespace
