/*
 * Checks that the canvas scale is the smaller of width / 1770 and height / 1000, so that a 1770 x
 * 1000 area centred on the origin fits each screen shape tried.
 */
#include <gtest/gtest.h>

#include "engine/Screen.h"
#include "screens/GUIHelp.h"

TEST(GUIHelpTest, ScaleFactorKeepsTheDesignAreaVisible) {
  struct Case {
    int w, h;
    float scale;
  };
  // At 1024 x 768 the width decides: 1024 / 1770 = 0.5785 is less than 0.768.
  const Case cases[] = {
      {1920, 1080, 1.08f}, {1024, 768, 1.024f / 1.77f}, {2400, 1080, 1.08f}, {1280, 720, 0.72f},
      {800, 1280, 0.8f / 1.77f},  // portrait: width-bound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    engine::Screen::SetSize(c.w, c.h);
    EXPECT_NEAR(GUIHelp::GetUIScaleFactor(), c.scale, 1e-5f);
    EXPECT_NEAR(GUIHelp::GetUIScaleFactor(), std::min(c.w / 1770.0f, c.h / 1000.0f), 1e-5f);
  }
  engine::Screen::SetSize(1024, 768);
  EXPECT_NEAR(GUIHelp::GetUIScaleFactor(), 0.5785f, 1e-4f);
  // The screen size is global, so later tests inherit whatever is set last.
  engine::Screen::SetSize(1280, 720);
}

TEST(GUIHelpTest, SafeRectIsTheDesignArea) { EXPECT_EQ(GUIHelp::GetSafeRect(), engine::Rect(-885, -500, 1770, 1000)); }
