#pragma once
// The immediate-mode GUI. Components draw in OnGUI with static calls that return what
// happened this frame:
//
//   engine::Gui::matrix = centre * scale;          // GUI units -> screen pixels
//   engine::Gui::depth = 10;                       // lower depth: on top, gets taps first
//   engine::Gui::Label({-100, -50, 200, 40}, "Score", style);
//   if (engine::Gui::Button(rect, "Retry", skin.GetStyle("ButtonMain"))) Retry();
//
// GUI space: x right, y down, origin where `matrix` puts it (identity: screen pixels,
// top-left). Everything drawn in a frame is collected per depth and handed to the
// renderer by EndFrame, higher depth first, batched per texture, blend and clip.
//
// Taps: a touch belongs to the control it began on. When several controls cover that
// point, the one of the lowest depth takes it (even if drawn later in the frame); among
// equal depths the one drawn first keeps it. A button fires when its own touch ends on
// it, so a button under another never fires for the other's tap, and a held finger never
// fires anything.
#include <memory>
#include <string_view>

#include "engine/DrawList.h"
#include "engine/GuiSkin.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace engine {

// A step of the keyboard (or gamepad) focus.
enum class NavMove : uint8_t { None, Up, Down, Left, Right };

enum class ScaleMode : uint8_t {
  StretchToFill,  // fill the rectangle, ignoring the picture's aspect
  ScaleToFit,     // the whole picture, centred, letterboxed
  ScaleAndCrop    // fill the rectangle keeping the aspect, cutting what overflows
};

class Gui {
 public:
  // [state] — read and set freely during OnGUI; BeginFrame resets them.
  static Mat4 matrix;                  // GUI units -> screen pixels (top-left origin)
  static Color color;                  // tints everything drawn, alpha included
  static int depth;                    // lower is drawn on top and takes taps first
  static std::shared_ptr<GuiSkin> skin;  // null: GuiSkin::Default()
  // The skin every frame starts with (the app sets the game's skin here at start-up).
  static std::shared_ptr<GuiSkin> defaultSkin;

  // [frame] — called by the runner around the OnGUI pass of all components.
  // With draw false (nothing is shown: headless) the pass builds no pictures: controls
  // still take taps and the focus, sizes are still measured, but no text is laid out,
  // no texture is asked for its pixels and EndFrame hands over an empty list.
  static void BeginFrame(bool draw = true);
  // Fills `out` (cleared first) with everything drawn since BeginFrame, in screen pixels.
  static void EndFrame(DrawList& out);
  // Restores matrix (identity), colour (white), depth (0) and skin (defaultSkin).
  static void ResetState();

  // [widgets]
  static void Label(Rect r, std::string_view text, const GuiStyle& style);
  static void Label(Rect r, std::string_view text);  // skin style "label"
  static void Label(Rect r, const GuiContent& content, const GuiStyle& style);
  static void Label(Rect r, const std::shared_ptr<Texture>& image, const GuiStyle& style);
  // A panel with the style's background and optional text (skin style "box").
  static void Box(Rect r, std::string_view text, const GuiStyle& style);
  static void Box(Rect r, std::string_view text = {});
  // True in the frame a touch that began on the button ends on it.
  [[nodiscard]] static bool Button(Rect r, std::string_view text, const GuiStyle& style);
  [[nodiscard]] static bool Button(Rect r, std::string_view text);  // skin style "button"
  [[nodiscard]] static bool Button(Rect r, const GuiContent& content, const GuiStyle& style);
  [[nodiscard]] static bool Button(Rect r, const std::shared_ptr<Texture>& image, const GuiStyle& style);
  // A check box: returns the new value (flipped by a tap); on-states draw while true.
  [[nodiscard]] static bool Toggle(Rect r, bool value, std::string_view text, const GuiStyle& style);
  static void DrawTexture(Rect r, const std::shared_ptr<Texture>& texture, ScaleMode mode = ScaleMode::StretchToFill);
  // Draws part of a texture: texCoords in 0..1, origin top-left.
  static void DrawTextureWithTexCoords(Rect r, const std::shared_ptr<Texture>& texture, Rect texCoords);
  // A track with a thumb dragged by touch; returns the new value in [left, right].
  // Styles "horizontalslider" and "horizontalsliderthumb" of the skin.
  [[nodiscard]] static float HorizontalSlider(Rect r, float value, float leftValue, float rightValue);
  [[nodiscard]] static float HorizontalSlider(Rect r, float value, float leftValue, float rightValue,
                                              const GuiStyle& slider, const GuiStyle& thumb);

  // [groups] — coordinates inside are relative to the group's corner; drawing is clipped
  // to it. Every Begin needs its End in the same frame.
  static void BeginGroup(Rect r);
  static void EndGroup();
  // A clipped view of the content rectangle `viewRect`, scrolled by `scrollPosition`
  // (GUI units, clamped so the content stays in view). With touchDrag, a finger that
  // began inside drags the content (and no longer counts as a tap once it has moved).
  // Returns the scroll position to keep for the next frame.
  [[nodiscard]] static Vec2 BeginScrollView(Rect position, Vec2 scrollPosition, Rect viewRect, bool touchDrag = false);
  static void EndScrollView();

  // [push/pop] — each Pop restores the value of its Push; an unmatched Pop asserts.
  static void PushColor(Color c);
  static void PopColor();
  static void PushMatrix(const Mat4& m);
  static void PopMatrix();

  // [keyboard focus] — buttons, toggles and sliders can be driven without a pointer. A
  // screen that wants it calls Navigate once per frame before the GUI pass (its Update):
  // a move takes the focus to the nearest control that way among the topmost depth's
  // controls of the last pass (Left and Right change a focused slider instead); activate
  // fires the focused button or flips the focused toggle. The focused control is drawn
  // in its hover look with a gold ring while the focus is shown; a touch hides it.
  static void Navigate(NavMove move, bool activate);
  // True while the focus is shown (a navigation key was used since the last touch).
  static bool navigationVisible();
  // The focused control's rectangle in the current GUI units (of the current matrix and
  // group), as drawn in the last pass; false when nothing is focused.
  static bool FocusedRect(Rect& out);
  // Forgets the focus (a new screen).
  static void ResetNavigation();

  // [helpers]
  // A point in screen pixels (top-left origin) in GUI units of the current matrix and group.
  static Vec2 ScreenToGUIPoint(Vec2 screenPixels);
  static Vec2 GUIToScreenPoint(Vec2 guiPoint);
  // Size of content in a style at the current matrix scale (GUI units, padding included).
  static Vec2 CalcSize(const GuiStyle& style, const GuiContent& content);
  static Vec2 CalcSize(const GuiStyle& style, std::string_view text);
  static float CalcHeight(const GuiStyle& style, std::string_view text, float width);
  // False during a pass that builds no pictures (see BeginFrame): OnGUI code may skip
  // preparing what it would only draw.
  static bool drawing();
  // The current skin (the default one when none is set).
  static const GuiSkin& CurrentSkin();
};

}  // namespace engine
