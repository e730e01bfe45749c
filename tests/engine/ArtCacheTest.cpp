// Pictures made later and pictures kept between runs.
#include "engine/ArtCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Texture.h"

namespace engine {
namespace {

// Counts each run through calls, so a test can tell a picture that was made from one read back.
// Red is x * 9 and green y * 7, giving pixel (4, 2) red 36 and green 14. The values fit a byte
// only while x stays at 28 or below and y at 36 or below; larger sizes wrap.
std::shared_ptr<Texture> Checker(int w, int h, int* calls) {
  ++*calls;
  auto t = Texture::Create(w, h, "checker");
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) t->SetPixel(x, y, Rgba8{static_cast<uint8_t>(x * 9), static_cast<uint8_t>(y * 7), 200, 255});
  // Compared again after late making and after reading from disk, so the filter has to travel with
  // the pixels.
  t->filter = TextureFilter::Nearest;
  return t;
}

TEST(LaterTextureTest, MadeOnlyWhenMeasuredOrReadAndKeepsItsId) {
  int calls = 0;
  auto t = Texture::Later([&calls] { return Checker(5, 3, &calls); });
  // Taken before the picture exists and compared once it does: anything that remembered the id
  // early must still match.
  const uint64_t uid = t->uid();
  EXPECT_FALSE(t->made());
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(t->width(), 5);  // measuring makes it
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(t->height(), 3);
  EXPECT_EQ(t->filter, TextureFilter::Nearest);
  EXPECT_EQ(t->name, "checker");
  EXPECT_EQ(t->GetPixel(4, 2).r, 36);
  EXPECT_EQ(t->uid(), uid);
  EXPECT_EQ(t->pixels().size(), 15u);
  EXPECT_EQ(calls, 1);
}

TEST(LaterTextureTest, IdleTimeMakesWaitingOnesOldestFirst) {
  int a = 0, b = 0;
  auto first = Texture::Later([&a] { return Checker(2, 2, &a); });
  auto second = Texture::Later([&b] { return Checker(2, 2, &b); });
  // At least two, not exactly two, because the waiting list is shared and may hold textures from
  // elsewhere.
  EXPECT_GE(Texture::MakePending(1.0), 2);
  EXPECT_TRUE(first->made());
  EXPECT_TRUE(second->made());
  EXPECT_EQ(a + b, 2);
  EXPECT_EQ(Texture::MakePending(1.0), 0);
}

class ArtCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the real name over the X's in place, so it needs this writable string, which
    // afterwards holds the path.
    std::string tmpl = testing::TempDir() + "artcache-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl + "/art";  // made by the cache itself
    ArtCache::SetFolder(dir);
  }
  void TearDown() override {
    // The folder is static state. Clearing it before the delete keeps later code from using a
    // directory that is gone.
    ArtCache::SetFolder({});
    std::error_code ec;
    // dir is the art folder inside the temporary one, so its parent is removed to take everything,
    // including what a test puts beside art.
    std::filesystem::remove_all(std::filesystem::path(dir).parent_path(), ec);
  }
  std::string dir;
};

TEST_F(ArtCacheTest, ASecondRunReadsThePictureBackInsteadOfMakingIt) {
  int calls = 0;
  auto made = ArtCache::GetOrMake("checker 6x4", [&] { return Checker(6, 4, &calls); });
  ASSERT_TRUE(std::filesystem::exists(ArtCache::FileFor("checker 6x4")));
  auto read = ArtCache::GetOrMake("checker 6x4", [&] { return Checker(6, 4, &calls); });
  // Still one: the second maker never ran.
  EXPECT_EQ(calls, 1);
  ASSERT_EQ(read->width(), 6);
  ASSERT_EQ(read->height(), 4);
  EXPECT_EQ(read->filter, TextureFilter::Nearest);
  EXPECT_TRUE(read->pixels() == made->pixels());
  // Another key is another picture.
  ArtCache::GetOrMake("checker 3x3", [&] { return Checker(3, 3, &calls); });
  EXPECT_EQ(calls, 2);
}

TEST_F(ArtCacheTest, ADamagedFileIsMadeAgain) {
  int calls = 0;
  ArtCache::GetOrMake("k", [&] { return Checker(6, 4, &calls); });
  const std::string file = ArtCache::FileFor("k");
  // Only the end is cut off, so the start of the file still looks right and the loss has to be
  // noticed from what is missing.
  std::filesystem::resize_file(file, std::filesystem::file_size(file) - 5);
  auto again = ArtCache::GetOrMake("k", [&] { return Checker(6, 4, &calls); });
  EXPECT_EQ(calls, 2);
  // The last pixel the maker sets: 3 * 7 = 21.
  EXPECT_EQ(again->GetPixel(5, 3).g, 21);
  // And it was written whole again.
  ArtCache::GetOrMake("k", [&] { return Checker(6, 4, &calls); });
  EXPECT_EQ(calls, 2);
}

TEST_F(ArtCacheTest, TheFirstPictureWrittenClearsOlderBuildsButNotOnesInUse) {
  namespace fs = std::filesystem;
  fs::create_directories(dir + "/0123456789abcdef");
  fs::create_directories(dir + "/fedcba9876543210");
  { std::FILE* f = std::fopen((dir + "/0123456789abcdef/1.art").c_str(), "wb"); std::fclose(f); }
  { std::FILE* f = std::fopen((dir + "/00000000000000aa.art").c_str(), "wb"); std::fclose(f); }
  fs::create_directories(dir + "/notes");  // not a build's folder: never touched
  // As old as the build folder that gets deleted, so age alone cannot decide what goes.
  fs::last_write_time(dir + "/notes", fs::file_time_type::clock::now() - std::chrono::hours(96));
  fs::create_directories(dir + "/../outside");
  // Clearing that followed this link would empty a folder outside the cache.
  fs::create_directory_symlink(dir + "/../outside", dir + "/link");
  // One build last wrote four days ago, another an hour ago (a second copy in use).
  const auto now = fs::file_time_type::clock::now();
  // Times are set after the files are created, since adding 1.art would refresh its folder's time.
  fs::last_write_time(dir + "/0123456789abcdef", now - std::chrono::hours(96));
  fs::last_write_time(dir + "/fedcba9876543210", now - std::chrono::hours(1));
  int calls = 0;
  ArtCache::GetOrMake("k", [&] { return Checker(2, 2, &calls); });
  EXPECT_FALSE(fs::exists(dir + "/0123456789abcdef"));
  EXPECT_FALSE(fs::exists(dir + "/00000000000000aa.art"));
  EXPECT_TRUE(fs::exists(dir + "/fedcba9876543210"));
  EXPECT_TRUE(fs::exists(dir + "/notes"));
  EXPECT_TRUE(fs::is_symlink(dir + "/link"));
  EXPECT_TRUE(fs::exists(dir + "/../outside"));
  EXPECT_TRUE(fs::exists(ArtCache::FileFor("k")));
  // The picture sits one folder below dir, not directly in it.
  EXPECT_EQ(fs::path(ArtCache::FileFor("k")).parent_path().parent_path(), fs::path(dir));
}

TEST_F(ArtCacheTest, NoFolderMeansNoCache) {
  ArtCache::SetFolder({});
  int calls = 0;
  ArtCache::GetOrMake("k", [&] { return Checker(2, 2, &calls); });
  ArtCache::GetOrMake("k", [&] { return Checker(2, 2, &calls); });
  EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace engine
