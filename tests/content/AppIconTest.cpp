#include "content/art/AppIcon.h"

#include <gtest/gtest.h>

namespace {

// The program's icon at the sizes the desktop asks for: a rounded tile that leaves its
// corners clear, solid inside, and not a blank square at the smallest size either.
TEST(AppIconTest, ARoundedSolidTileAtEverySize) {
  for (int n : {16, 24, 48, 256}) {
    SCOPED_TRACE(n);
    const auto px = content::AppIcon::Draw(n);
    ASSERT_EQ(px.size(), static_cast<size_t>(n) * n);
    auto at = [&](int x, int y) { return px[static_cast<size_t>(y) * n + x]; };
    EXPECT_EQ(at(0, 0).a, 0);
    EXPECT_EQ(at(n - 1, n - 1).a, 0);
    EXPECT_EQ(at(n / 2, n / 2).a, 255);
    // The paddle and the blocks stand out from the dark ground: some pixels are bright.
    int bright = 0;
    for (const auto& p : px) bright += p.r + p.g + p.b > 450;
    EXPECT_GT(bright, n * n / 50);
  }
}

}  // namespace
