// The level picture tool: one level a frame, its picture under the data folder, and no
// further load once the last level is saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/art/LevelThumbnails.h"
#include "effects/Screenshotter.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Png.h"
#include "engine/Scene.h"
#include "persistence/LevelCatalogue.h"
#include "persistence/Profile.h"
#include "support/ScreenHarness.h"

namespace {

// A trailing "(Clone)" is cut and other names pass unchanged: "3-2(Clone)" gives "3-2", and the
// picture path for "3-2" ends in "3-2.png".
TEST(Screenshotter, APictureIsNamedAfterTheLevelWithoutACopysClone) {
  const std::pair<const char*, const char*> cases[] = {
      {"3-2(Clone)", "3-2"}, {"1-1", "1-1"}, {"13-10(Clone)", "13-10"}, {"InfiniteRainbowLevel", "InfiniteRainbowLevel"}};
  for (auto [object, name] : cases) EXPECT_EQ(Screenshotter::PictureName(object), name);
  EXPECT_EQ(std::filesystem::path(Screenshotter::PicturePath("3-2")).filename(), "3-2.png");
}

TEST(Screenshotter, TheToolSavesEveryLevelsPictureAndStopsAfterTheLast) {
  // The flag is static and so outlives any one tool. It is set before the harness opens the scene,
  // so that an earlier run in this process cannot affect this one.
  Screenshotter::first() = true;
  testing_support::ScreenHarness h("ScreenShotter");
  const LevelCatalogue* catalogue = LevelCatalogue::Shared();
  ASSERT_TRUE(catalogue);
  // Looked up afresh on each call, because a scene load replaces the tool and a kept pointer would
  // dangle.
  const auto tool = [&h] { return h.scene().FindObjectOfType<Screenshotter>(); };
  // The null check comes first, for a moment when the scene holds no tool. The limit of 400 makes
  // a run that never finishes fail here instead of hanging.
  ASSERT_TRUE(h.RunUntil([&] { return tool() && tool()->done; }, 400));
  EXPECT_EQ(Profile::Current().currentLevelName(), catalogue->levels.back().name);

  const std::filesystem::path folder = std::filesystem::path(engine::DataFolder::Path()) / "Textures" / "Thumbnails";
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder)) (void)e, ++files;
  // Equal counts also show that no two levels share a file name, since one picture would then
  // overwrite the other.
  EXPECT_EQ(files, static_cast<int>(catalogue->levels.size()));
  for (const LevelDescription& level : {catalogue->levels.front(), catalogue->levels.back()}) {
    std::vector<engine::Rgba8> pixels;
    int w = 0, hgt = 0;
    ASSERT_TRUE(engine::ReadPng((folder / (level.name + ".png")).string(), pixels, w, hgt)) << level.name;
    EXPECT_EQ(w, content::LevelThumbnails::kWidth);
    EXPECT_EQ(hgt, content::LevelThumbnails::kHeight);
  }

  // Done: the scene is not loaded again (the same tool stays) and nothing more is written.
  const engine::Ref<Screenshotter> last(tool());
  h.Step(10);
  EXPECT_TRUE(last.Get()) << "a load would have replaced it";
  EXPECT_EQ(testing_support::ScreenHarness::Active(), "ScreenShotter");
}

}  // namespace
