/*
 * Drives the immediate-mode GUI through whole frames and checks the taps its controls report and
 * the draw list they leave behind. A fixture frame runs Input::BeginFrame, Gui::BeginFrame, the
 * controls under test and then Gui::EndFrame, which fills the shared list `out`. Pointer events
 * have to be fed before the frame that should see them. Tests count the bools that controls
 * return, or turn the vertices in `out` back into pixel rectangles. Gui, Input, Screen and Log
 * hold static state, so a test that changes something no frame resets has to put it back itself.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/FontLibrary.h"
#include "engine/Gui.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"

using namespace engine;

namespace {

// Screen size in pixels. kH also flips pointer positions, and the text test scales by kH / 1000 =
// 0.8, so other values would change the numbers expected there.
constexpr float kW = 1000, kH = 800;

// Glyph textures are known by the "font:" prefix of their name. Searching backwards from position
// 0 can only match at the start, and a null texture answers false.
bool IsFont(const Texture* t) { return t && t->name.rfind("font:", 0) == 0; }

// Pixel rectangles of the quads of the commands whose texture passes the test.
std::vector<Rect> Quads(const DrawList& l, const std::function<bool(const Texture*)>& want) {
  std::vector<Rect> out;
  for (const DrawCommand& c : l.commands()) {
    if (!want(c.texture)) continue;
    // A quad is six indices (two triangles), and the bound keeps a group of fewer than six from
    // being read. Taking the minimum and maximum makes the vertex order irrelevant, and gives a
    // rotated quad its enclosing box.
    for (uint32_t i = c.firstIndex; i + 6 <= c.firstIndex + c.indexCount; i += 6) {
      float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
      for (uint32_t k = 0; k < 6; ++k) {
        Vec2 p = l.vertices()[static_cast<size_t>(l.indices()[i + k])].pos;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
      }
      out.push_back({x0, y0, x1 - x0, y1 - y0});
    }
  }
  return out;
}

// Smallest rectangle around all of `rs`. An empty list leaves the starting values, so it gives x =
// 1e9 and a width of -2e9 rather than a zero rectangle.
Rect Bounds(const std::vector<Rect>& rs) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (const Rect& r : rs) x0 = std::min(x0, r.x), y0 = std::min(y0, r.y), x1 = std::max(x1, r.xMax()), y1 = std::max(y1, r.yMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Screen::SetSize(static_cast<int>(kW), static_cast<int>(kH));
    Input::Reset();
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its fonts.
    ASSERT_TRUE(FontLibrary::Init()) << FontLibrary::lastError();
    white = Texture::Create(4, 4, "white");
    white->Fill(Rgba8{255, 255, 255, 255});
    // With a background, a button leaves a quad in `out` even when its label is empty, as several
    // tests below rely on.
    buttonStyle.normal.background = white;
    buttonStyle.alignment = TextAnchor::MiddleCenter;
    text.font = FontFace::Regular;
    text.fontSize = 30;
    // One empty frame, so each test starts after a complete BeginFrame and EndFrame pair.
    Frame([] {});
  }
  void TearDown() override { Input::Reset(); }

  // Runs `f` as the GUI code of one frame of 1/60 second. `f` is called before Frame returns, so
  // lambdas may capture locals by reference.
  void Frame(const std::function<void()>& f) {
    Input::BeginFrame(1.0f / 60);
    Gui::BeginFrame();
    f();
    Gui::EndFrame(out);
  }
  // Pointer positions are given top-left (like GUI pixels) and fed bottom-left.
  static void Down(Vec2 p, int finger = 0) { Input::FeedPointer(finger, {p.x, kH - p.y}, true); }
  static void Up(Vec2 p, int finger = 0) { Input::FeedPointer(finger, {p.x, kH - p.y}, false); }

  // Runs a press at `from`, a hold moved to `to`, and a release at `to`; counts fires.
  int Tap(Vec2 from, Vec2 to, const std::function<bool()>& button) {
    // `fired` adds up the bools of four frames, so a button that fires twice shows as 2. Callers
    // that draw several buttons return false here and keep their own counters.
    int fired = 0;
    Down(from);
    Frame([&] { fired += button(); });
    Down(to);
    Frame([&] { fired += button(); });
    Up(to);
    Frame([&] { fired += button(); });
    // One more frame after the release catches a late or repeated fire.
    Frame([&] { fired += button(); });
    return fired;
  }

  // Result of the latest Frame; EndFrame replaces what the frame before left in it.
  DrawList out;
  std::shared_ptr<Texture> white;
  GuiStyle buttonStyle;
  GuiStyle text;
};

// [SECTION] Buttons and depth

TEST_F(GuiTest, ButtonFiresWhenATouchThatBeganOnItEndsOnIt) {
  // Covers x 100 to 300 and y 100 to 200. The far edges do not belong to it, which is why a tap at
  // x = 300 counts as outside.
  const Rect r{100, 100, 200, 100};
  struct Case {
    const char* what;
    Vec2 from, to;
    int fires;
  };
  const Case cases[] = {
      {"tap inside", {150, 150}, {150, 150}, 1},
      {"slide within", {110, 110}, {290, 190}, 1},
      {"began outside", {50, 150}, {150, 150}, 0},
      {"ended outside", {150, 150}, {350, 150}, 0},
      {"right edge is outside", {300, 150}, {300, 150}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Tap(c.from, c.to, [&] { return Gui::Button(r, "Go", buttonStyle); }), c.fires);
  }
}

TEST_F(GuiTest, AHeldTouchNeverFires) {
  const Rect r{100, 100, 200, 100};
  int fired = 0;
  Down({150, 150});
  // The pointer is fed once and stays down for all 30 frames; a held touch needs no further
  // events.
  for (int i = 0; i < 30; ++i) Frame([&] { fired += Gui::Button(r, "Go", buttonStyle); });
  EXPECT_EQ(fired, 0);
  Up({150, 150});
  Frame([&] { fired += Gui::Button(r, "Go", buttonStyle); });
  EXPECT_EQ(fired, 1);
}

TEST_F(GuiTest, TheLowerDepthTakesTheTapWhicheverIsDrawnFirst) {
  // The two overlap in x 200 to 400 and y 150 to 300, so (250, 200) lies on both and (120, 120) on
  // the back one alone.
  const Rect back{100, 100, 300, 200}, front{200, 150, 300, 200};
  for (bool frontFirst : {false, true}) {
    SCOPED_TRACE(frontFirst ? "front drawn first" : "back drawn first");
    int backFires = 0, frontFires = 0;
    // Depth is set before each button because a control takes the depth in force when it is
    // called. The same two calls run in either order, so only depth can decide who gets the tap.
    auto draw = [&] {
      auto drawBack = [&] {
        Gui::depth = 10;
        backFires += Gui::Button(back, "back", buttonStyle);
      };
      auto drawFront = [&] {
        Gui::depth = 1;
        frontFires += Gui::Button(front, "front", buttonStyle);
      };
      if (frontFirst) drawFront(), drawBack();
      else drawBack(), drawFront();
      return false;
    };
    Tap({250, 200}, {250, 200}, draw);  // both cover this point
    EXPECT_EQ(frontFires, 1);
    EXPECT_EQ(backFires, 0);
    Tap({120, 120}, {120, 120}, draw);  // only the back button is here
    // The counters run on from the first tap: the back button rises from 0 to 1 while the front
    // one stays at 1.
    EXPECT_EQ(backFires, 1);
    EXPECT_EQ(frontFires, 1);
  }
}

TEST_F(GuiTest, AmongEqualDepthsTheFirstDrawnKeepsItsTap) {
  // A small button drawn before a full-screen one keeps its own taps.
  int small = 0, whole = 0;
  // Depth is left at its default of 0 for both, so the order of the calls is the only difference
  // between them.
  auto draw = [&] {
    small += Gui::Button({100, 100, 100, 100}, "small", buttonStyle);
    whole += Gui::Button({0, 0, kW, kH}, "", buttonStyle);
    return false;
  };
  Tap({150, 150}, {150, 150}, draw);
  EXPECT_EQ(small, 1);
  EXPECT_EQ(whole, 0);
  // Away from the small button the full-screen one still gets its tap, so the first button takes
  // only what lies on it.
  Tap({500, 500}, {500, 500}, draw);
  EXPECT_EQ(whole, 1);
}

TEST_F(GuiTest, TwoFingersEachTapTheirOwnButton) {
  int a = 0, b = 0;
  auto draw = [&] {
    a += Gui::Button({0, 0, 100, 100}, "a", buttonStyle);
    b += Gui::Button({500, 0, 100, 100}, "b", buttonStyle);
  };
  Down({50, 50}, 0);
  Down({550, 50}, 1);
  Frame(draw);
  // Finger 0 lifts while finger 1 is still down, and finger 1 follows a frame later. Each count
  // must end at exactly 1, so neither release may fire the other button or fire twice.
  Up({50, 50}, 0);
  Frame(draw);
  Up({550, 50}, 1);
  Frame(draw);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 1);
}

// [SECTION] Groups, scroll views, slider

TEST_F(GuiTest, GroupsOffsetAndClipTheirContent) {
  int fired = 0;
  auto draw = [&] {
    Gui::BeginGroup({100, 100, 100, 100});
    // Local (50, 50) becomes (150, 150) on screen, so the button spans 150 to 250 while the group
    // ends at 200. Only 150 to 200 can be tapped.
    fired += Gui::Button({50, 50, 100, 100}, "", buttonStyle);  // sticks out of the group
    Gui::EndGroup();
    return false;
  };
  Tap({175, 175}, {175, 175}, draw);
  EXPECT_EQ(fired, 1);
  Tap({225, 225}, {225, 225}, draw);  // on the button, but outside the group
  EXPECT_EQ(fired, 1);
  Frame([&] { draw(); });
  ASSERT_EQ(out.commands().size(), 1u);
  const DrawCommand& c = out.commands()[0];
  EXPECT_TRUE(c.clipped);
  // The clip rectangle is in screen pixels. The quad keeps its full 100 x 100 size, so the cutting
  // is left to whoever draws the command.
  EXPECT_EQ(c.clip, Rect(100, 100, 100, 100));
  EXPECT_EQ(Quads(out, [](const Texture*) { return true; })[0], Rect(150, 150, 100, 100));

  // A control wholly outside its group is skipped: nothing drawn, no tap.
  Frame([&] {
    Gui::BeginGroup({100, 100, 100, 100});
    fired += Gui::Button({300, 300, 50, 50}, "", buttonStyle);
    Gui::EndGroup();
  });
  // Local (300, 300) is (400, 400) on screen, past the group's end at 200, so not even a clipped
  // command remains.
  EXPECT_TRUE(out.empty());
}

TEST_F(GuiTest, ScrollViewsShiftClampAndClip) {
  const Rect view{100, 100, 200, 200};
  const Rect content{0, 0, 200, 1000};
  Vec2 scroll{0, 150};
  int fired = 0;
  auto draw = [&] {
    // The returned scroll position has to be stored back, since it carries the clamping. The row's
    // screen position is 100 + 100 - 150 = 50.
    scroll = Gui::BeginScrollView(view, scroll, content);
    fired += Gui::Button({0, 100, 200, 100}, "row", buttonStyle);  // at y 50..150 on screen
    Gui::EndScrollView();
    return false;
  };
  Tap({150, 75}, {150, 75}, draw);  // the part scrolled above the view
  EXPECT_EQ(fired, 0);
  Tap({150, 125}, {150, 125}, draw);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(scroll, Vec2(0, 150));

  // The content is as wide as the view, so x has no room to move and -40 becomes 0; y is held to
  // its largest value.
  scroll = {-40, 5000};
  Frame([&] { draw(); });
  EXPECT_EQ(scroll, Vec2(0, 800));  // content height 1000 - view height 200
}

TEST_F(GuiTest, ADragInsideATouchScrollViewScrollsAndIsNotATap) {
  Vec2 scroll{0, 0};
  int fired = 0;
  auto draw = [&] {
    // The last argument turns on scrolling by touch; the test above leaves it out and its taps do
    // not move the view.
    scroll = Gui::BeginScrollView({100, 100, 200, 200}, scroll, {0, 0, 200, 1000}, true);
    fired += Gui::Button({0, 100, 200, 100}, "row", buttonStyle);
    Gui::EndScrollView();
  };
  // The row starts at y 200 to 300 on screen, so this press begins on the button.
  Down({150, 250});
  Frame(draw);
  Down({150, 200});
  Frame(draw);
  EXPECT_EQ(scroll, Vec2(0, 50));  // the content follows the finger up
  // After scrolling by 50 the row covers y 150 to 250, so the finger is still over it when lifted.
  // By position alone this would be a tap; the drag is what cancels it.
  Up({150, 200});
  Frame(draw);
  EXPECT_EQ(fired, 0);
}

TEST_F(GuiTest, SliderFollowsTheFingerWithinItsRange) {
  const Rect r{100, 100, 400, 40};  // thumb 40 wide: its centre runs from 120 to 480
  float value = 0.25f;
  // The slider keeps no value of its own: the caller passes the current one in and stores the
  // result. With this track, value = (x - 120) / 360 * 10, so x = 300 gives 5.
  auto draw = [&] { value = Gui::HorizontalSlider(r, value, 0.0f, 10.0f); };
  Frame(draw);
  EXPECT_FLOAT_EQ(value, 0.25f);  // untouched: the value passes through
  Down({300, 120});
  Frame(draw);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  Down({2000, 500});  // dragging far outside still moves the thumb, held to the end
  Frame(draw);
  EXPECT_FLOAT_EQ(value, 10.0f);
  Down({120, 500});
  Frame(draw);
  EXPECT_NEAR(value, 0.0f, 1e-4f);
  // The release position still counts: (210 - 120) / 360 * 10 = 2.5.
  Up({210, 500});
  Frame(draw);
  EXPECT_NEAR(value, 2.5f, 1e-4f);
  value = 7;
  Frame(draw);
  Frame(draw);
  EXPECT_FLOAT_EQ(value, 7.0f);  // released: no longer follows
  // A touch that began off the track does not grab it.
  Down({300, 300});
  Frame(draw);
  // Now the finger is on the track, where a grab would give (400 - 120) / 360 * 10, about 7.8. The
  // value stays 7 because the press began at y = 300, below the track.
  Down({400, 120});
  Frame(draw);
  EXPECT_FLOAT_EQ(value, 7.0f);
}

// [SECTION] Output order, batching, colour

TEST_F(GuiTest, EndFrameDrawsHigherDepthsFirstAndBatchesGlyphs) {
  auto panel = Texture::Create(8, 8, "panel");
  Frame([&] {
    // Depths are given in the order 0, 100, 50 and must come out as 100, 50, 0, so call order
    // cannot explain the result.
    Gui::depth = 0;
    for (int i = 0; i < 20; ++i) Gui::Label({10, 10.0f + i * 30, 400, 30}, "Score 12345", text);
    Gui::depth = 100;
    Gui::DrawTexture({0, 0, kW, kH}, panel);
    Gui::depth = 50;
    Gui::DrawTexture({0, 0, 10, 10}, white);
  });
  ASSERT_EQ(out.commands().size(), 3u);
  EXPECT_EQ(out.commands()[0].texture, panel.get());
  EXPECT_EQ(out.commands()[1].texture, white.get());
  EXPECT_TRUE(IsFont(out.commands()[2].texture));
  // All 20 labels in one command: 10 glyphs with ink each ("Score" + "12345").
  EXPECT_EQ(out.commands()[2].indexCount, 20u * 10u * 6u);

  // The next frame starts empty.
  Frame([] {});
  EXPECT_TRUE(out.empty());
}

TEST_F(GuiTest, ColourTintsEverythingIncludingAlpha) {
  Frame([&] {
    Gui::color = Color(1, 0.5f, 1, 0.5f);
    Gui::DrawTexture({0, 0, 10, 10}, white);
  });
  ASSERT_FALSE(out.vertices().empty());
  // Half of 255 is 127.5, which rounds up to 128.
  EXPECT_EQ(out.vertices()[0].color.a, 128);
  EXPECT_EQ(out.vertices()[0].color.g, 128);
  EXPECT_EQ(out.vertices()[0].color.r, 255);

  // A fully transparent colour draws nothing at all.
  Frame([&] {
    Gui::color = Color(1, 1, 1, 0);
    Gui::Label({0, 0, 300, 50}, "hidden", text);
  });
  EXPECT_TRUE(out.empty());
}

TEST_F(GuiTest, DrawTextureScaleModes) {
  auto wide = Texture::Create(200, 100, "wide");
  struct Case {
    ScaleMode mode;
    Rect quad;
    Vec2 uv0, uv1;
  };
  // The texture is twice as wide as high and the target is square. Fitting gives 100 x 50, centred
  // by (100 - 50) / 2 = 25. Cropping fills the square with the middle half of the width, u from
  // 0.25 to 0.75.
  const Case cases[] = {
      {ScaleMode::StretchToFill, {0, 0, 100, 100}, {0, 0}, {1, 1}},
      {ScaleMode::ScaleToFit, {0, 25, 100, 50}, {0, 0}, {1, 1}},
      {ScaleMode::ScaleAndCrop, {0, 0, 100, 100}, {0.25f, 0}, {0.75f, 1}},
  };
  for (const Case& c : cases) {
    Frame([&] { Gui::DrawTexture({0, 0, 100, 100}, wide, c.mode); });
    ASSERT_EQ(out.vertices().size(), 4u);
    EXPECT_EQ(Quads(out, [](const Texture*) { return true; })[0], c.quad);
    // Vertices 0 and 2 are opposite corners of the quad, so these two pairs fix the whole texture
    // range.
    EXPECT_EQ(out.vertices()[0].uv, c.uv0);
    EXPECT_EQ(out.vertices()[2].uv, c.uv1);
  }
}

// [SECTION] Text

TEST_F(GuiTest, TextIsBakedAtItsPixelSizeOnWholePixelsAndAligned) {
  // The canvas: 1000 units high, centred.
  const float s = kH * 0.001f;
  GuiStyle st = text;
  st.fontSize = 40;
  st.alignment = TextAnchor::MiddleCenter;
  Frame([&] {
    // The label's rectangle is centred on the local origin, which the matrix moves to the middle
    // of the screen and scales by 0.8.
    Gui::matrix = Mat4::TRS({kW / 2, kH / 2, 0}, Quat::Identity(), {s, s, 1});
    Gui::Label({-300, -50, 600, 100}, "Tap to Start", st);
  });
  ASSERT_EQ(out.commands().size(), 1u);
  EXPECT_NE(out.commands()[0].texture->name.find("@32#"), std::string::npos)  // 40 x 0.8
      << out.commands()[0].texture->name;
  std::vector<Rect> glyphs = Quads(out, IsFont);
  // "Tap", "to" and "Start" have 3 + 2 + 5 letters; spaces add no quads.
  ASSERT_EQ(glyphs.size(), 10u);
  // Glyphs baked at their final size stay sharp only if their pixels line up with the screen's.
  for (const Rect& g : glyphs) {
    EXPECT_EQ(g.x, std::round(g.x));
    EXPECT_EQ(g.y, std::round(g.y));
  }
  // Centred on the rectangle's centre, the screen centre.
  Rect b = Bounds(glyphs);
  EXPECT_NEAR(b.center().x, kW / 2, 3.0f);
  // The bounds cover ink, not the line box, so the vertical tolerance is wider than the horizontal
  // one.
  EXPECT_NEAR(b.center().y, kH / 2, 8.0f);

  // Right and left alignment put the text against the padded edges.
  st.alignment = TextAnchor::UpperRight;
  // The second value is the right padding: the rectangle ends at 500, so the text must end near
  // 480.
  st.padding = {0, 20, 0, 0};
  Frame([&] { Gui::Label({100, 100, 400, 100}, "Right", st); });
  EXPECT_NEAR(Bounds(Quads(out, IsFont)).xMax(), 480, 4.0f);
  st.alignment = TextAnchor::LowerLeft;
  Frame([&] { Gui::Label({100, 100, 400, 100}, "Left", st); });
  EXPECT_NEAR(Bounds(Quads(out, IsFont)).x, 100, 4.0f);
  EXPECT_LE(Bounds(Quads(out, IsFont)).yMax(), 200.5f);
}

TEST_F(GuiTest, WrapKeepsLinesInsideAndClippingCutsOverflow) {
  GuiStyle st = text;
  st.wordWrap = true;
  const char* words = "the quick brown fox jumps over the lazy dog again and again";
  Frame([&] { Gui::Label({100, 100, 200, 400}, words, st); });
  Rect b = Bounds(Quads(out, IsFont));
  EXPECT_GE(b.x, 100 - 2);
  EXPECT_LE(b.xMax(), 300 + 1);
  EXPECT_GT(b.height, 3 * 30);  // several lines
  // CalcHeight measures lines while the bounds cover only ink, hence the wide tolerance of 40.
  EXPECT_NEAR(Gui::CalcHeight(st, words, 200), b.height, 40);

  // Without wrap the line runs on; with clipping it is cut at the rectangle.
  st.wordWrap = false;
  Frame([&] { Gui::Label({100, 100, 200, 40}, words, st); });
  // The rectangle ends at 300, so reaching past 400 shows that the text neither wrapped nor was
  // cut.
  EXPECT_GT(Bounds(Quads(out, IsFont)).xMax(), 400);
  st.clipping = true;
  Frame([&] { Gui::Label({100, 100, 200, 40}, words, st); });
  Rect cut = Bounds(Quads(out, IsFont));
  EXPECT_LE(cut.xMax(), 300.01f);
  EXPECT_LE(cut.yMax(), 140.01f);
  EXPECT_EQ(out.commands().size(), 1u);  // cut on the CPU: still one batch, no clip command
  EXPECT_FALSE(out.commands()[0].clipped);
}

TEST_F(GuiTest, InvalidUtf8DrawsReplacementGlyphs) {
  // The length is given explicitly. 0xFF is never valid in UTF-8, and 0xC3 opens a two-byte
  // sequence that the end of the text cuts short, so each becomes one mark.
  Frame([&] { Gui::Label({0, 0, 500, 50}, std::string_view("A\xFF\xC3", 3), text); });
  EXPECT_EQ(Quads(out, IsFont).size(), 3u);  // 'A' and two replacement marks
}

TEST_F(GuiTest, TextWithAnImageSitsBesideIt) {
  auto icon = Texture::Create(64, 64, "icon");
  GuiStyle st = text;
  st.alignment = TextAnchor::MiddleLeft;
  st.imageSpacing = 10;
  Frame([&] { Gui::Label({100, 100, 400, 50}, GuiContent("x 120", icon), st); });
  std::vector<Rect> img = Quads(out, [&](const Texture* t) { return t == icon.get(); });
  ASSERT_EQ(img.size(), 1u);
  EXPECT_EQ(img[0], Rect(100, 100, 50, 50));  // as high as the content area
  Rect t = Bounds(Quads(out, IsFont));
  // The image ends at 150 and the spacing adds 10, so text starts at 160. The range leaves room
  // for the first glyph's own side gap.
  EXPECT_GE(t.x, 159);
  EXPECT_LT(t.x, 166);
}

TEST_F(GuiTest, RotatedMatrixStillDrawsEveryGlyph) {
  Frame([&] {
    Gui::matrix = Mat4::TRS({500, 400, 0}, Quat::Euler(0, 0, 5), {0.8f, 0.8f, 1});
    // A tilt of 5 degrees leaves no quad square to the screen, so only the number of glyphs is
    // compared.
    Gui::Label({-200, -20, 400, 40}, "Multiball", text);
  });
  EXPECT_EQ(Quads(out, IsFont).size(), 9u);
}

// [SECTION] Passes that draw nothing

// A headless frame builds no pictures, yet every control acts as in a shown one; the same
// calls in a shown frame lay out and draw.
TEST_F(GuiTest, APassThatDrawsNothingStillTakesTapsAndAShownOneDraws) {
  const Rect r{100, 100, 200, 100};
  bool made = false;
  // The maker runs only when the picture is first needed, and `made` records whether that
  // happened.
  auto icon = Texture::Later([&made] {
    made = true;
    return Texture::Create(8, 8, "icon");
  });
  int fired = 0;
  auto draw = [&] {
    Gui::Label({10, 10, 400, 40}, "Score 1,234", text);
    Gui::Box({10, 60, 80, 30}, "", buttonStyle);
    Gui::DrawTexture({500, 10, 64, 64}, icon, ScaleMode::ScaleToFit);
    Gui::Label({500, 100, 200, 64}, GuiContent{"Lives", icon}, text);
    fired += Gui::Button(r, "Go", buttonStyle);
  };
  // Same order of calls as the fixture's Frame, but with the drawing flag passed to
  // Gui::BeginFrame.
  auto frame = [&](bool drawn) {
    Input::BeginFrame(1.0f / 60);
    Gui::BeginFrame(drawn);
    EXPECT_EQ(Gui::drawing(), drawn);
    draw();
    Gui::EndFrame(out);
  };
  Down({150, 150});
  frame(false);
  Up({150, 150});
  frame(false);
  EXPECT_EQ(fired, 1);
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(out.vertices().size(), 0u);
  EXPECT_FALSE(made) << "a pass that draws nothing never makes a picture";
  // Sizes are still measured for layouts that depend on them.
  EXPECT_GT(Gui::CalcSize(text, "Score").x, 0);

  frame(true);
  EXPECT_TRUE(made);
  EXPECT_FALSE(Quads(out, IsFont).empty()) << "the shown frame draws its text";
  EXPECT_FALSE(Quads(out, [&](const Texture* t) { return t == white.get(); }).empty()) << "and its panels";
  EXPECT_FALSE(Quads(out, [&](const Texture* t) { return t == icon.get(); }).empty()) << "and its pictures";
  // A frame started the usual way draws.
  Frame([&] { Gui::Label({10, 10, 400, 40}, "Score", text); });
  EXPECT_FALSE(Quads(out, IsFont).empty());
}

// [SECTION] State balance and skins

TEST_F(GuiTest, PushAndPopRestoreColourAndMatrix) {
  Frame([&] {
    Gui::color = Color(1, 0, 0, 1);
    Gui::PushColor(Color(0, 1, 0, 1));
    Gui::PushMatrix(Mat4::Translate({10, 0, 0}));
    EXPECT_EQ(Gui::color, Color(0, 1, 0, 1));
    Gui::PopMatrix();
    Gui::PopColor();
    // The pop brings back the red assigned just before the push, not the white a frame starts
    // with.
    EXPECT_EQ(Gui::color, Color(1, 0, 0, 1));
    EXPECT_EQ(Gui::matrix.GetPosition(), Vec3(0, 0, 0));
  });
}

TEST_F(GuiTest, EveryFrameStartsFromTheDefaults) {
  auto game = std::make_shared<GuiSkin>("game");
  Gui::defaultSkin = game;
  Frame([&] {
    EXPECT_EQ(Gui::skin, game);
    EXPECT_EQ(&Gui::CurrentSkin(), game.get());
    // Without a current skin, CurrentSkin falls back to the built-in one, not to `defaultSkin`.
    Gui::skin = nullptr;
    Gui::depth = 7;
    Gui::color = Color(1, 0, 0, 0.5f);
    Gui::matrix = Mat4::Translate({5, 5, 0});
    EXPECT_EQ(&Gui::CurrentSkin(), GuiSkin::Default().get());
  });
  Frame([&] {
    EXPECT_EQ(Gui::skin, game);
    EXPECT_EQ(Gui::depth, 0);
    EXPECT_EQ(Gui::color, Color::White());
    EXPECT_EQ(Gui::matrix.GetPosition(), Vec3(0, 0, 0));
  });
  // The default skin outlives frames, so it is cleared here to keep later tests from inheriting
  // it.
  Gui::defaultSkin = nullptr;
}

#ifdef NDEBUG
// With NDEBUG defined the imbalance is logged rather than stopping the program, so the test reads
// the captured log.
TEST_F(GuiTest, AnUnclosedGroupIsReportedAndTheNextFrameStartsClean) {
  Log::SetCapture(true);
  Log::ClearCaptured();
  Frame([&] { Gui::BeginGroup({100, 100, 10, 10}); });
  bool reported = false;
  for (const std::string& line : Log::Captured()) reported |= line.find("not closed") != std::string::npos;
  EXPECT_TRUE(reported);
  Log::SetCapture(false);
  // This spot lies far outside the group's 10 x 10 rectangle. Had the group survived into this
  // frame, the quad would be skipped or clipped.
  Frame([&] { Gui::DrawTexture({500, 500, 10, 10}, white); });
  ASSERT_EQ(out.commands().size(), 1u);
  EXPECT_FALSE(out.commands()[0].clipped);
}
#else
TEST_F(GuiTest, UnbalancedPopsAndGroupsAssert) {
  // EXPECT_DEATH runs its statement in a child process and matches the message on its error
  // output, so the broken stacks never reach this process.
  EXPECT_DEATH(Frame([] { Gui::PopColor(); }), "PopColor without a PushColor");
  EXPECT_DEATH(Frame([] { Gui::EndGroup(); }), "EndGroup without its BeginGroup");
  EXPECT_DEATH(Frame([] { Gui::BeginGroup({0, 0, 1, 1}); }), "without its End/Pop");
}
#endif

TEST(GuiSkinTest, MissingStyleAnswersTheFallbackAndLogsOnce) {
  GuiSkin skin("test");
  skin.fallback.fontSize = 33;
  GuiStyle s;
  s.fontSize = 12;
  skin.Set("Known", s);
  Log::SetCapture(true);
  Log::ClearCaptured();
  EXPECT_EQ(skin.GetStyle("Known").fontSize, 12);
  // `s` was given no name, so Set must have stored it under its key.
  EXPECT_EQ(skin.GetStyle("Known").name, "Known");
  EXPECT_EQ(skin.GetStyle("Nope").fontSize, 33);
  // Both calls answer with the same object. Together with the line above, the missing style is
  // asked for three times but logged once.
  EXPECT_EQ(&skin.GetStyle("Nope"), &skin.GetStyle("Nope"));
  int mentions = 0;
  for (const std::string& line : Log::Captured()) mentions += line.find("'Nope'") != std::string::npos;
  EXPECT_EQ(mentions, 1);
  // Find has no fallback, and asking for a missing style did not add it.
  EXPECT_EQ(skin.Find("Nope"), nullptr);
  Log::SetCapture(false);
}

TEST(GuiSkinTest, PanelsAreRoundedWithAnOpaqueBorder) {
  GuiSkin::PanelLook look;
  look.size = 64;
  look.cornerRadius = 16;
  // The same half-transparent colour at top and bottom leaves no gradient, so the middle has alpha
  // 0.5, about 128. Pixel (0, 0) is some 22 pixels from the corner's centre, beyond the radius of
  // 16.
  look.top = Color(0.1f, 0.1f, 0.2f, 0.5f);
  look.bottom = look.top;
  auto tex = GuiSkin::MakePanel(look);
  EXPECT_EQ(tex->GetPixel(0, 0).a, 0);          // outside the rounded corner
  EXPECT_GT(tex->GetPixel(32, 1).a, 200);       // the border line
  EXPECT_NEAR(tex->GetPixel(32, 32).a, 128, 2);  // the see-through middle
}

}  // namespace
