/*
 * Runs the GUI helpers in real GUI frames and reads back the draw list to see what they drew.
 * Frame opens the input and GUI frames, sets the canvas transform, calls the test's drawing code
 * and lets EndFrame fill out, which FontQuads then searches for text. Touches are fed before the
 * frame that should see them. Canvas points have y running down from the centre, touch points have
 * y running up from the bottom, and TouchAt converts between them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "content/GameSkin.h"
#include "engine/FontLibrary.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Screen.h"
#include "screens/QFGUIUtility.h"

using namespace engine;

namespace {

// kS is pixels per canvas unit: 720 x 0.001 = 0.72.
constexpr float kW = 1280, kH = 720, kS = kH * 0.001f;

class QFGUIUtilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The screen must have the size that Frame and TouchAt assume, or touches and drawing would no
    // longer line up.
    Screen::SetSize(static_cast<int>(kW), static_cast<int>(kH));
    Input::Reset();
    // Without fonts no glyph quads could be drawn, so the test ends here and shows the library's
    // own error.
    ASSERT_TRUE(FontLibrary::Init()) << FontLibrary::lastError();
    style = GameSkin::Get()->GetStyle("LabelMediumCenter");
  }
  void TearDown() override { Input::Reset(); }

  // One frame under the centred canvas transform every screen uses.
  void Frame(const std::function<void()>& f) {
    Input::BeginFrame(1.0f / 60);
    Gui::BeginFrame();
    Gui::matrix = Mat4::TRS({kW / 2, kH / 2, 0}, Quat::Identity(), {kS, kS, 1});
    f();
    Gui::EndFrame(out);
  }
  // A canvas point as a touch position (pixels, origin bottom-left).
  static Vec2 TouchAt(Vec2 canvas) { return {kW / 2 + canvas.x * kS, kH - (kH / 2 + canvas.y * kS)}; }

  // Parallel lists with one entry per glyph, in drawing order.
  struct Glyphs {
    std::vector<Vec2> corners;
    std::vector<Rgba8> colors;
  };
  Glyphs FontQuads() const {
    Glyphs g;
    for (const DrawCommand& c : out.commands()) {
      // Text is recognised by its texture's name: rfind with position 0 matches only names that
      // start with "font:".
      if (!c.texture || c.texture->name.rfind("font:", 0) != 0) continue;
      // A glyph is a quad of two triangles, six indices, so stepping by six visits each glyph
      // once. The vertex at its first index stands for the whole quad.
      for (uint32_t i = c.firstIndex; i < c.firstIndex + c.indexCount; i += 6) {
        const DrawVertex& v = out.vertices()[static_cast<size_t>(out.indices()[i])];
        g.corners.push_back(v.pos);
        g.colors.push_back(v.color);
      }
    }
    return g;
  }

  DrawList out;
  GuiStyle style;
};

TEST_F(QFGUIUtilityTest, TapIsInRectCountsOnlyTouchesEndingThisFrame) {
  const Rect r{50, 150, 100, 100};  // lower half of the canvas
  std::vector<bool> seen;
  auto frame = [&] { Frame([&] { seen.push_back(QFGUIUtility::TapIsInRect(r)); }); };
  // Canvas (100, 200) becomes pixel (712, 216): 640 + 72 across and 720 - (360 + 144) up from the
  // bottom.
  Input::FeedPointer(0, TouchAt({100, 200}), true);
  frame();  // began
  frame();  // held
  Input::FeedPointer(0, TouchAt({100, 200}), false);
  frame();  // ended
  frame();  // gone
  EXPECT_EQ(seen, (std::vector<bool>{false, false, true, false}));

  // The mirror point in the upper half is not in the rectangle: y is turned the right way.
  seen.clear();
  Input::FeedPointer(0, TouchAt({100, -200}), true);
  // The mirror point lies at pixel (712, 504). If y were not turned over, it would land in the
  // rectangle and count as a tap.
  frame();
  Input::FeedPointer(0, TouchAt({100, -200}), false);
  frame();
  EXPECT_EQ(seen, (std::vector<bool>{false, false}));
}

TEST_F(QFGUIUtilityTest, TouchButtonDrawsItsTextureAndAnswersTheTap) {
  auto icon = Texture::Create(16, 16, "icon");
  bool pressed = false;
  Input::FeedPointer(0, TouchAt({10, 10}), true);
  Frame([&] { pressed |= QFGUIUtility::TouchButton({0, 0, 80, 80}, icon); });
  ASSERT_EQ(out.commands().size(), 1u);
  // The button is drawn while the finger is still down; the press is reported only after the
  // release.
  EXPECT_EQ(out.commands()[0].texture, icon.get());
  Input::FeedPointer(0, TouchAt({10, 10}), false);
  Frame([&] { pressed |= QFGUIUtility::TouchButton({0, 0, 80, 80}, icon); });
  EXPECT_TRUE(pressed);
}

TEST_F(QFGUIUtilityTest, ShadowIsOpaqueBlackAndOffsetWhileTheLabelFades) {
  const Color fade(1, 1, 1, 0.5f);
  Frame([&] {
    Gui::color = fade;
    QFGUIUtility::ShadowLabel({-200, -50, 400, 100}, "Multiball", style);
    // The helper changes the colour for the shadow and must put the caller's back, or whatever is
    // drawn next would turn black.
    EXPECT_EQ(Gui::color, fade);
  });
  Glyphs g = FontQuads();
  ASSERT_EQ(g.corners.size(), 18u);  // nine glyphs, shadow first
  for (size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(g.colors[i], (Rgba8{0, 0, 0, 255}));
    // The label keeps the fade, 0.5 x 255 rounded to 128, while its shadow above stays at 255.
    EXPECT_EQ(g.colors[i + 9].a, 128);
    // 3 canvas units = 2.16 pixels, on whole pixels.
    EXPECT_NEAR(g.corners[i].x - g.corners[i + 9].x, 3 * kS, 1.0f);
    // Glyphs sit on whole pixels, so an offset of 2.16 can come out as 2 or 3; hence the tolerance
    // of one pixel.
    EXPECT_NEAR(g.corners[i].y - g.corners[i + 9].y, 3 * kS, 1.0f);
  }
}

TEST_F(QFGUIUtilityTest, ContentShadowPutsTheTextWhereTheRealTextIsAndNoImage) {
  auto icon = Texture::Create(64, 64, "block-icon");
  icon->Fill(Rgba8{255, 200, 0, 255});
  GuiContent content("x 1,234", icon);
  const GuiStyle& plain = GameSkin::Get()->GetStyle("LabelLargeCenterPlain");
  Frame([&] { QFGUIUtility::ShadowLabel({-500, 415, 500, 75}, content, plain); });
  Glyphs g = FontQuads();
  ASSERT_FALSE(g.corners.empty());
  // The shadow's glyphs come first and the text's follow in the same order, so glyph i pairs with
  // glyph i + n.
  size_t n = g.corners.size() / 2;
  for (size_t i = 0; i < n; ++i) {
    // If the shadow left out the icon's space, its text would be laid out elsewhere and the offset
    // would no longer be 3 units.
    EXPECT_NEAR(g.corners[i].x - g.corners[i + n].x, 3 * kS, 1.0f);
    EXPECT_NEAR(g.corners[i].y - g.corners[i + n].y, 3 * kS, 1.0f);
  }
  // The shadow's image is the transparent blank texture; the icon is drawn once.
  EXPECT_EQ(QFGUIUtility::cachedShadowContent.image, QFGUIUtility::GetBlankTex());
  EXPECT_EQ(QFGUIUtility::cachedShadowContent.text, "x 1,234");
  int iconDraws = 0;
  // The comparison adds 1 for each draw command that uses the icon's texture.
  for (const DrawCommand& c : out.commands()) iconDraws += c.texture == icon.get();
  EXPECT_EQ(iconDraws, 1);
}

TEST_F(QFGUIUtilityTest, BlankTextureIsMadeOnceAndFullyTransparent) {
  const std::shared_ptr<Texture>& blank = QFGUIUtility::GetBlankTex();
  EXPECT_TRUE(QFGUIUtility::blankTexCreated);
  ASSERT_EQ(blank->width(), 256);
  ASSERT_EQ(blank->height(), 256);
  EXPECT_TRUE(std::all_of(blank->pixels().begin(), blank->pixels().end(),
                          [](Rgba8 p) { return p == Rgba8{0, 0, 0, 0}; }));
  // The same pointer on a second call shows that the texture is reused, not made again.
  EXPECT_EQ(QFGUIUtility::GetBlankTex().get(), blank.get());
  EXPECT_EQ(QFGUIUtility::shadowColor, Color(0, 0, 0, 1));
}

}  // namespace
