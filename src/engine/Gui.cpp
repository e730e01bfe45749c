// The immediate-mode GUI.
//
// Index of this file:
// [SECTION] State
// [SECTION] Frame
// [SECTION] Keyboard focus
// [SECTION] Transform and clip
// [SECTION] Drawing primitives
// [SECTION] Text and content
// [SECTION] Touch ownership
// [SECTION] Widgets
// [SECTION] Groups and scroll views
// [SECTION] Push and pop
#include "engine/Gui.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/Font.h"
#include "engine/FontLibrary.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"

namespace engine {

Mat4 Gui::matrix;
Color Gui::color = Color::White();
int Gui::depth = 0;
std::shared_ptr<GuiSkin> Gui::skin;
std::shared_ptr<GuiSkin> Gui::defaultSkin;

// [SECTION] State

namespace {

struct DepthLayer {
  int depth = 0;
  DrawList list;
};

struct Finger {
  int id = 0;
  TouchPhase phase = TouchPhase::Began;
  Vec2 pos;          // pixels, top-left origin
  Vec2 prevPos;      // last frame's position
  Vec2 beganPos;
  uint32_t owner = 0;  // control the touch began on (0: none)
  int ownerDepth = 0;
  uint32_t scroller = 0;  // scroll view dragged by this touch
  bool dragged = false;   // moved far enough inside a scroll view to stop being a tap
  bool down() const { return phase != TouchPhase::Ended && phase != TouchPhase::Canceled; }
};

struct GroupFrame {
  Vec2 offset;
  bool clipped;
  Rect clip;
  bool scrollView;
};

struct IdCounter {
  int depth;
  uint32_t count;
};

// A control the keyboard focus can reach, as the last pass drew it.
struct NavItem {
  Rect pixels;   // the whole control, pixels
  Rect visible;  // the part inside its clip (empty when scrolled out)
  int depth;
  uint32_t kind;
};

struct Navigation {
  std::vector<NavItem> last, current;
  int focus = -1;      // index among this pass's controls (the same order as the last pass)
  NavMove pending = NavMove::None;
  bool pendingActivate = false;
  bool activate = false;   // this pass
  int sliderStep = 0;      // this pass: -1 or +1 for a focused slider
  bool visible = false;
  bool fed = false;        // a screen drives the focus this frame
  bool active = false;     // this pass
};

struct GuiState {
  Navigation nav;
  std::vector<DepthLayer> layers;
  std::vector<int> order;
  int currentLayer = -1;
  std::vector<Finger> fingers;
  std::vector<GroupFrame> groups;
  Vec2 offset;            // group offset, GUI units
  bool clipped = false;
  Rect clip;              // pixels, when clipped
  std::vector<Color> colorStack;
  std::vector<Mat4> matrixStack;
  std::vector<std::shared_ptr<Texture>> keepAlive;
  std::vector<IdCounter> ids;
  Mat4 cachedMatrix;
  Mat4 cachedInverse;
  bool inverseValid = false;
  bool drawing = true;  // this pass builds pictures
  bool warnedNoFont = false;
  bool warnedUnbalanced = false;
};

GuiState& S() {
  static GuiState s;
  return s;
}

void KeepAlive(const std::shared_ptr<Texture>& t) {
  if (!S().drawing) return;
  auto& k = S().keepAlive;
  if (t && (k.empty() || k.back() != t)) k.push_back(t);
}

uint32_t Mix(uint32_t h, uint32_t v) {
  h ^= v + 0x9e3779b9u + (h << 6) + (h >> 2);
  return h;
}

uint32_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// Controls are known across frames by kind, depth, their order among the controls of
// that depth and their rectangle; a control that moves or changes place in the order
// loses its press, which is what a list that scrolls under a finger wants.
uint32_t NextId(uint32_t kind, Rect r) {
  GuiState& s = S();
  IdCounter* c = nullptr;
  for (IdCounter& ic : s.ids)
    if (ic.depth == Gui::depth) c = &ic;
  if (!c) {
    s.ids.push_back({Gui::depth, 0});
    c = &s.ids.back();
  }
  uint32_t h = Mix(kind, static_cast<uint32_t>(Gui::depth));
  h = Mix(h, ++c->count);
  h = Mix(h, FloatBits(std::round(r.x)));
  h = Mix(h, FloatBits(std::round(r.y)));
  h = Mix(h, FloatBits(std::round(r.width)));
  h = Mix(h, FloatBits(std::round(r.height)));
  return h ? h : 1;
}

enum : uint32_t { kButton = 1, kToggle = 2, kSlider = 3, kScroll = 4 };

// [SECTION] Keyboard focus

Vec2 Centre(Rect r) { return {r.x + r.width * 0.5f, r.y + r.height * 0.5f}; }

// The nearest control beyond `from` in the direction of the move, among those at `depth`:
// distance along the move plus twice the sideways offset, so a step stays in its row or
// column when it can.
int NearestToward(const std::vector<NavItem>& items, int from, NavMove move, int depth) {
  Vec2 a = Centre(items[static_cast<size_t>(from)].pixels);
  int best = -1;
  float bestScore = 1e30f;
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const NavItem& it = items[static_cast<size_t>(i)];
    if (i == from || it.depth != depth) continue;
    Vec2 b = Centre(it.pixels);
    float along = 0, side = 0;
    switch (move) {
      case NavMove::Up: along = a.y - b.y, side = b.x - a.x; break;
      case NavMove::Down: along = b.y - a.y, side = b.x - a.x; break;
      case NavMove::Left: along = a.x - b.x, side = b.y - a.y; break;
      case NavMove::Right: along = b.x - a.x, side = b.y - a.y; break;
      case NavMove::None: return from;
    }
    if (along < 1.0f) continue;
    float score = along + 2.0f * std::fabs(side);
    if (score < bestScore) bestScore = score, best = i;
  }
  return best < 0 ? from : best;
}

void BeginNavigation() {
  Navigation& n = S().nav;
  n.last.swap(n.current);
  n.current.clear();
  n.active = n.fed;
  n.fed = false;
  n.activate = false;
  n.sliderStep = 0;
  NavMove move = n.pending;
  bool activate = n.pendingActivate;
  n.pending = NavMove::None;
  n.pendingActivate = false;
  for (const Touch& t : Input::touches())
    if (t.phase == TouchPhase::Began) n.visible = false;  // the pointer is back: hide the focus
  if (!n.active || n.last.empty()) {
    if (!n.active) n.focus = -1;
    return;
  }
  // Only the topmost layer's controls take the focus (a panel over a screen keeps it).
  int top = n.last.front().depth;
  for (const NavItem& it : n.last) top = std::min(top, it.depth);
  if (n.focus >= static_cast<int>(n.last.size()) || (n.focus >= 0 && n.last[static_cast<size_t>(n.focus)].depth != top))
    n.focus = -1;
  if (move == NavMove::None && !activate) return;
  n.visible = true;
  if (n.focus < 0) {
    // The first key shows the focus on the topmost layer's first control (screens draw
    // their content before their frame); it does not act yet.
    for (int i = 0; i < static_cast<int>(n.last.size()) && n.focus < 0; ++i) {
      const NavItem& it = n.last[static_cast<size_t>(i)];
      if (it.depth == top && it.visible.width > 0 && it.visible.height > 0) n.focus = i;
    }
    return;
  }
  const NavItem& f = n.last[static_cast<size_t>(n.focus)];
  if (f.kind == kSlider && (move == NavMove::Left || move == NavMove::Right)) {
    n.sliderStep = move == NavMove::Left ? -1 : 1;
  } else if (move != NavMove::None) {
    n.focus = NearestToward(n.last, n.focus, move, top);
  }
  n.activate = activate;
}
// Owner of a touch that must not act on any control.
constexpr uint32_t kNobody = 0xFFFFFFFFu;

}  // namespace

// [SECTION] Frame

void Gui::ResetState() {
  matrix = Mat4::Identity();
  color = Color::White();
  depth = 0;
  skin = defaultSkin;
}

void Gui::BeginFrame(bool draw) {
  GuiState& s = S();
  s.drawing = draw;
  for (DepthLayer& l : s.layers) l.list.Clear();
  s.currentLayer = -1;
  s.keepAlive.clear();
  s.ids.clear();
  s.groups.clear();
  s.offset = {};
  s.clipped = false;
  s.colorStack.clear();
  s.matrixStack.clear();
  ResetState();

  BeginNavigation();

  // Follow the touches: a new one starts unowned; one that is gone is forgotten.
  float h = static_cast<float>(Screen::height());
  const std::vector<Touch>& touches = Input::touches();
  std::erase_if(s.fingers, [&](const Finger& f) {
    return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == f.id; });
  });
  for (const Touch& t : touches) {
    Vec2 p{t.position.x, h - t.position.y};
    auto it = std::find_if(s.fingers.begin(), s.fingers.end(), [&](const Finger& f) { return f.id == t.fingerId; });
    if (it == s.fingers.end() || t.phase == TouchPhase::Began) {
      if (it == s.fingers.end()) {
        s.fingers.push_back({});
        it = s.fingers.end() - 1;
      }
      *it = Finger{};
      it->id = t.fingerId;
      it->pos = it->prevPos = it->beganPos = p;
      // A touch first seen after it began cannot be a tap on anything.
      if (t.phase != TouchPhase::Began) it->owner = kNobody;
    } else {
      it->prevPos = it->pos;
      it->pos = p;
    }
    it->phase = t.phase;
  }
}

void Gui::EndFrame(DrawList& out) {
  GuiState& s = S();
  bool unbalanced = !s.groups.empty() || !s.colorStack.empty() || !s.matrixStack.empty();
  if (unbalanced) {
    if (!s.warnedUnbalanced) {
      Log::Error("Gui: a BeginGroup, BeginScrollView or Push was not closed before the end of the frame");
      s.warnedUnbalanced = true;
    }
    assert(!unbalanced && "Gui: BeginGroup/BeginScrollView/Push without its End/Pop in the same frame");
    s.groups.clear();
    s.colorStack.clear();
    s.matrixStack.clear();
  }
  out.Clear();
  s.order.clear();
  for (int i = 0; i < static_cast<int>(s.layers.size()); ++i)
    if (!s.layers[static_cast<size_t>(i)].list.empty()) s.order.push_back(i);
  std::sort(s.order.begin(), s.order.end(), [&](int a, int b) {
    return s.layers[static_cast<size_t>(a)].depth > s.layers[static_cast<size_t>(b)].depth;
  });
  for (int i : s.order) out.Append(s.layers[static_cast<size_t>(i)].list);
  out.SetClip(nullptr);
  out.SetState(nullptr, BlendMode::Alpha);
  s.currentLayer = -1;
}

void Gui::Navigate(NavMove move, bool activate) {
  Navigation& n = S().nav;
  n.fed = true;
  if (move != NavMove::None) n.pending = move;
  if (activate) n.pendingActivate = true;
}

bool Gui::FocusedRect(Rect& out) {
  const Navigation& n = S().nav;
  if (!n.active || n.focus < 0 || n.focus >= static_cast<int>(n.last.size())) return false;
  Rect px = n.last[static_cast<size_t>(n.focus)].pixels;
  Vec2 a = ScreenToGUIPoint({px.x, px.y}), b = ScreenToGUIPoint({px.xMax(), px.yMax()});
  out = {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
  return true;
}

bool Gui::navigationVisible() { return S().nav.active && S().nav.visible && S().nav.focus >= 0; }

void Gui::ResetNavigation() {
  Navigation& n = S().nav;
  n.focus = -1;
  n.visible = false;
  n.last.clear();
  n.current.clear();
}

// [SECTION] Transform and clip

namespace {

const Mat4& Inverse() {
  GuiState& s = S();
  if (!s.inverseValid || std::memcmp(s.cachedMatrix.m, Gui::matrix.m, sizeof Gui::matrix.m) != 0) {
    s.cachedMatrix = Gui::matrix;
    s.cachedInverse = Gui::matrix.Inverse();
    s.inverseValid = true;
  }
  return s.cachedInverse;
}

Vec2 ToPixels(Vec2 gui) {
  Vec3 p = Gui::matrix.MultiplyPoint3x4({gui.x + S().offset.x, gui.y + S().offset.y, 0});
  return {p.x, p.y};
}

bool AxisAligned() {
  const float* m = Gui::matrix.m;
  return std::fabs(m[1]) < 1e-6f && std::fabs(m[4]) < 1e-6f && m[0] > 0 && m[5] > 0;
}

// Pixels per GUI unit along y, the scale at which text is baked.
float TextScale() {
  const float* m = Gui::matrix.m;
  return std::sqrt(m[4] * m[4] + m[5] * m[5]);
}

Rect PixelBounds(Rect r) {
  Vec2 a = ToPixels({r.x, r.y}), b = ToPixels({r.xMax(), r.y}), c = ToPixels({r.xMax(), r.yMax()}),
       d = ToPixels({r.x, r.yMax()});
  float x0 = std::min({a.x, b.x, c.x, d.x}), x1 = std::max({a.x, b.x, c.x, d.x});
  float y0 = std::min({a.y, b.y, c.y, d.y}), y1 = std::max({a.y, b.y, c.y, d.y});
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The visible area in pixels: the group clip, or the screen.
Rect VisibleArea() {
  Rect screen{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  return S().clipped ? Intersect(S().clip, screen) : screen;
}

bool Overlaps(Rect a, Rect b) { return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax(); }

// Is a pixel point inside the control rectangle and the visible area?
bool PointIn(Vec2 pixels, Rect r) {
  if (S().clipped && !S().clip.Contains(pixels)) return false;
  return r.Contains(Gui::ScreenToGUIPoint(pixels));
}

}  // namespace

Vec2 Gui::ScreenToGUIPoint(Vec2 px) {
  Vec3 p = Inverse().MultiplyPoint3x4({px.x, px.y, 0});
  return Vec2{p.x, p.y} - S().offset;
}

Vec2 Gui::GUIToScreenPoint(Vec2 g) { return ToPixels(g); }

// [SECTION] Drawing primitives

namespace {

DrawList& Layer() {
  GuiState& s = S();
  if (s.currentLayer < 0 || s.layers[static_cast<size_t>(s.currentLayer)].depth != Gui::depth) {
    s.currentLayer = -1;
    for (size_t i = 0; i < s.layers.size(); ++i)
      if (s.layers[i].depth == Gui::depth) s.currentLayer = static_cast<int>(i);
    if (s.currentLayer < 0) {
      s.layers.push_back({});
      s.layers.back().depth = Gui::depth;
      s.currentLayer = static_cast<int>(s.layers.size()) - 1;
    }
  }
  DrawList& l = s.layers[static_cast<size_t>(s.currentLayer)].list;
  l.SetClip(s.clipped ? &s.clip : nullptr);
  return l;
}

// A quad given in GUI units with uvs (u0,v0) top-left, (u1,v1) bottom-right. When
// cutTo is set (pixels) and the matrix keeps axes, the quad is cut to it on the CPU so
// clipped text still batches with everything else.
void Quad(Rect r, const Texture* tex, Rgba8 col, Vec2 uv0, Vec2 uv1, const Rect* cutTo = nullptr) {
  if (!S().drawing || col.a == 0 || r.width == 0 || r.height == 0) return;
  Rect visible = VisibleArea();
  if (AxisAligned()) {
    Vec2 a = ToPixels({r.x, r.y}), b = ToPixels({r.xMax(), r.yMax()});
    Rect p{a.x, a.y, b.x - a.x, b.y - a.y};
    if (p.width < 0) p.x += p.width, p.width = -p.width, std::swap(uv0.x, uv1.x);
    if (p.height < 0) p.y += p.height, p.height = -p.height, std::swap(uv0.y, uv1.y);
    if (!Overlaps(p, visible)) return;
    if (cutTo) {
      Rect c = Intersect(p, *cutTo);
      if (c.width <= 0 || c.height <= 0) return;
      if (!(c == p)) {
        float du = (uv1.x - uv0.x) / p.width, dv = (uv1.y - uv0.y) / p.height;
        Vec2 n0{uv0.x + (c.x - p.x) * du, uv0.y + (c.y - p.y) * dv};
        Vec2 n1{uv0.x + (c.xMax() - p.x) * du, uv0.y + (c.yMax() - p.y) * dv};
        uv0 = n0, uv1 = n1, p = c;
      }
    }
    DrawList& l = Layer();
    l.SetState(tex, BlendMode::Alpha);
    l.AddQuad(p, col, uv0, uv1);
    return;
  }
  Vec2 pts[4] = {ToPixels({r.x, r.y}), ToPixels({r.xMax(), r.y}), ToPixels({r.xMax(), r.yMax()}),
                 ToPixels({r.x, r.yMax()})};
  float x0 = std::min({pts[0].x, pts[1].x, pts[2].x, pts[3].x}), x1 = std::max({pts[0].x, pts[1].x, pts[2].x, pts[3].x});
  float y0 = std::min({pts[0].y, pts[1].y, pts[2].y, pts[3].y}), y1 = std::max({pts[0].y, pts[1].y, pts[2].y, pts[3].y});
  if (!Overlaps({x0, y0, x1 - x0, y1 - y0}, visible)) return;
  Vec2 uv[4] = {uv0, {uv1.x, uv0.y}, uv1, {uv0.x, uv1.y}};
  DrawList& l = Layer();
  l.SetState(tex, BlendMode::Alpha);
  l.AddQuad(pts, col, uv);
}

Rgba8 Tinted(Color c) { return Rgba8::From(c * Gui::color); }

// A 9-slice panel: the corners keep their size, edges and centre stretch. Borders larger
// than the rectangle shrink in proportion.
void NineSlice(Rect r, const std::shared_ptr<Texture>& tex, const RectOffset& border, Rgba8 col) {
  if (!S().drawing || !tex || r.width <= 0 || r.height <= 0) return;
  KeepAlive(tex);
  float tw = static_cast<float>(tex->width()), th = static_cast<float>(tex->height());
  RectOffset b = border;
  if (b.left + b.right <= 0 && b.top + b.bottom <= 0) {
    Quad(r, tex.get(), col, {0, 0}, {1, 1});
    return;
  }
  float fx = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1.0f;
  float fy = b.top + b.bottom > r.height ? r.height / (b.top + b.bottom) : 1.0f;
  float xs[4] = {r.x, r.x + b.left * fx, r.xMax() - b.right * fx, r.xMax()};
  float ys[4] = {r.y, r.y + b.top * fy, r.yMax() - b.bottom * fy, r.yMax()};
  float us[4] = {0, b.left / tw, 1 - b.right / tw, 1};
  float vs[4] = {0, b.top / th, 1 - b.bottom / th, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      Quad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, tex.get(), col, {us[i], vs[j]}, {us[i + 1], vs[j + 1]});
}

}  // namespace

// [SECTION] Text and content

namespace {

Font::Atlas* AtlasFor(const GuiStyle& style, float& pixelsPerUnit) {
  pixelsPerUnit = TextScale();
  if (pixelsPerUnit <= 0 || style.fontSize <= 0) return nullptr;
  Font* font = FontLibrary::Get(style.font);
  if (!font) {
    if (!S().warnedNoFont) {
      Log::Error("Gui: text cannot be drawn: " + FontLibrary::lastError());
      S().warnedNoFont = true;
    }
    return nullptr;
  }
  int px = std::max(1, static_cast<int>(std::lround(style.fontSize * pixelsPerUnit)));
  return &font->GetAtlas(px);
}

float HorizontalShift(TextAnchor a, float room) {
  switch (a) {
    case TextAnchor::UpperCenter: case TextAnchor::MiddleCenter: case TextAnchor::LowerCenter: return room * 0.5f;
    case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: return room;
    default: return 0;
  }
}

float VerticalShift(TextAnchor a, float room) {
  switch (a) {
    case TextAnchor::MiddleLeft: case TextAnchor::MiddleCenter: case TextAnchor::MiddleRight: return room * 0.5f;
    case TextAnchor::LowerLeft: case TextAnchor::LowerCenter: case TextAnchor::LowerRight: return room;
    default: return 0;
  }
}

// Size of text in GUI units (no padding).
Vec2 TextSize(const GuiStyle& style, std::string_view text, float wrapWidth) {
  if (text.empty()) return {};
  float s;
  Font::Atlas* atlas = AtlasFor(style, s);
  if (!atlas) return {};
  Vec2 px = atlas->Measure(text, style.wordWrap && wrapWidth > 0 ? wrapWidth * s : 0);
  return px / s;
}

// Draws text inside r (GUI units) with the style's alignment, wrap and clipping.
void DrawText(Rect r, std::string_view text, const GuiStyle& style, Color textColor, TextAnchor align) {
  if (!S().drawing || text.empty()) return;
  float s;
  Font::Atlas* atlas = AtlasFor(style, s);
  if (!atlas) return;
  Rgba8 col = Tinted(textColor);
  if (col.a == 0) return;
  float wrapPx = style.wordWrap && r.width > 0 ? r.width * s : 0;
  const LaidOutText& laid = atlas->LayOut(text, wrapPx);
  float unit = 1.0f / s;
  float lineH = atlas->lineHeight() * unit;
  float blockH = lineH * static_cast<float>(laid.lines.size());
  float top = r.y + VerticalShift(align, r.height - blockH);
  bool aligned = AxisAligned();
  Rect visible = VisibleArea();
  Rect cut;
  const Rect* cutTo = nullptr;
  if (style.clipping) {
    cut = Intersect(PixelBounds(r), visible);
    cutTo = &cut;
  }
  uint32_t lineAt = ~0u;
  float left = 0, baseline = 0;
  Vec2 origin;
  for (const LaidOutGlyph& lg : laid.glyphs) {
    if (lg.line != lineAt) {
      lineAt = lg.line;
      const TextLine& line = laid.lines[lineAt];
      left = r.x + HorizontalShift(align, r.width - line.width * unit);
      baseline = top + static_cast<float>(lineAt) * lineH + atlas->ascent() * unit;
      // On an axis-kept matrix glyphs land on whole pixels, so they stay crisp.
      origin = ToPixels({left, baseline});
      if (aligned) origin = {std::round(origin.x), std::round(origin.y)};
    }
    const Glyph& g = *lg.glyph;
    const float pen = lg.pen;
    const Texture* tex = atlas->page(g.page).get();
    if (aligned) {
      // Emitted in pixels directly: the matrix already placed the origin.
      Rect p{origin.x + std::round(pen) + static_cast<float>(g.x0), origin.y + static_cast<float>(g.y0),
             static_cast<float>(g.width), static_cast<float>(g.height)};
      Vec2 uv0 = g.uv0, uv1 = g.uv1;
      Rect c = cutTo ? Intersect(p, *cutTo) : p;
      if (c.width > 0 && c.height > 0 && Overlaps(c, visible)) {
        if (!(c == p)) {
          float du = (uv1.x - uv0.x) / p.width, dv = (uv1.y - uv0.y) / p.height;
          Vec2 n0{uv0.x + (c.x - p.x) * du, uv0.y + (c.y - p.y) * dv};
          Vec2 n1{uv0.x + (c.xMax() - p.x) * du, uv0.y + (c.yMax() - p.y) * dv};
          uv0 = n0, uv1 = n1;
        }
        DrawList& l = Layer();
        l.SetState(tex, BlendMode::Alpha);
        l.AddQuad(c, col, uv0, uv1);
      }
    } else {
      float gx = left + (pen + static_cast<float>(g.x0)) * unit;
      float gy = baseline + static_cast<float>(g.y0) * unit;
      Quad({gx, gy, g.width * unit, g.height * unit}, tex, col, g.uv0, g.uv1);
    }
  }
}

struct ContentLayout {
  Rect image;  // GUI units; zero size when there is no image
  Rect text;
};

// Places an image and its text inside the padded rectangle: the image as high as the
// content area (keeping its aspect), the text beside it, the pair aligned as one block.
ContentLayout LayoutContent(Rect r, const GuiStyle& style, std::string_view text, const Texture* image) {
  ContentLayout out;
  Rect c = style.padding.Remove(r);
  c.x += style.contentOffset.x;
  c.y += style.contentOffset.y;
  if (!image) {
    out.text = c;
    return out;
  }
  float aspect = static_cast<float>(image->width()) / static_cast<float>(image->height());
  float ih = std::max(0.0f, c.height), iw = ih * aspect;
  if (text.empty()) {
    if (iw > c.width && c.width > 0) iw = c.width, ih = iw / aspect;
    out.image = {c.x + HorizontalShift(style.alignment, c.width - iw), c.y + VerticalShift(style.alignment, c.height - ih),
                 iw, ih};
    return out;
  }
  float gap = style.imageSpacing;
  float textW = TextSize(style, text, std::max(0.0f, c.width - iw - gap)).x;
  float total = iw + gap + textW;
  float x = c.x + HorizontalShift(style.alignment, c.width - total);
  out.image = {x, c.y + (c.height - ih) * 0.5f, iw, ih};
  out.text = {x + iw + gap, c.y, textW, c.height};
  if (style.wordWrap) out.text.width = std::max(textW, c.width - iw - gap);
  return out;
}

// Draws background and content of a style in a state.
void DrawStyled(Rect r, const GuiStyle& style, const GuiStyleState& state, std::string_view text,
                const std::shared_ptr<Texture>& image) {
  if (!S().drawing) return;
  if (state.background) NineSlice(r, state.background, style.border, Tinted(Color::White()));
  if (text.empty() && !image) return;
  ContentLayout lay = LayoutContent(r, style, text, image.get());
  if (image) {
    KeepAlive(image);
    Quad(lay.image, image.get(), Tinted(Color::White()), {0, 0}, {1, 1});
  }
  if (!text.empty()) {
    // Beside an image the block is placed already: the text keeps only its vertical alignment.
    TextAnchor align = image ? static_cast<TextAnchor>((static_cast<int>(style.alignment) / 3) * 3) : style.alignment;
    DrawText(lay.text, text, style, state.textColor, align);
  }
}

}  // namespace

Vec2 Gui::CalcSize(const GuiStyle& style, const GuiContent& content) {
  Vec2 t = TextSize(style, content.text, 0);
  float w = t.x, h = t.y;
  if (content.image) {
    float ih = std::max(h, static_cast<float>(content.image->height()));
    float iw = ih * static_cast<float>(content.image->width()) / static_cast<float>(content.image->height());
    w += iw + (content.text.empty() ? 0 : style.imageSpacing);
    h = ih;
  }
  return {w + style.padding.left + style.padding.right, h + style.padding.top + style.padding.bottom};
}

Vec2 Gui::CalcSize(const GuiStyle& style, std::string_view text) {
  Vec2 t = TextSize(style, text, 0);
  return {t.x + style.padding.left + style.padding.right, t.y + style.padding.top + style.padding.bottom};
}

float Gui::CalcHeight(const GuiStyle& style, std::string_view text, float width) {
  float inner = width - style.padding.left - style.padding.right;
  return TextSize(style, text, inner).y + style.padding.top + style.padding.bottom;
}

bool Gui::drawing() { return S().drawing; }

const GuiSkin& Gui::CurrentSkin() { return skin ? *skin : *GuiSkin::Default(); }

// [SECTION] Touch ownership

namespace {

// Offers this frame's new touches inside r to control id: it takes a touch nobody has,
// or one held by a control of a higher depth (drawn earlier this frame).
void Claim(uint32_t id, Rect r) {
  for (Finger& f : S().fingers) {
    if (f.phase != TouchPhase::Began) continue;
    if (f.owner != 0 && !(f.ownerDepth > Gui::depth)) continue;
    if (f.owner == kNobody) continue;
    if (!PointIn(f.pos, r)) continue;
    f.owner = id;
    f.ownerDepth = Gui::depth;
  }
}

Finger* OwnedBy(uint32_t id) {
  for (Finger& f : S().fingers)
    if (f.owner == id && !f.dragged) return &f;
  return nullptr;
}

struct ButtonResult {
  bool fired = false;
  bool active = false;
  bool hover = false;
};

ButtonResult ButtonBehaviour(uint32_t id, Rect r) {
  Claim(id, r);
  ButtonResult res;
  if (Finger* f = OwnedBy(id)) {
    bool inside = PointIn(f->pos, r);
    if (f->down()) {
      res.active = inside;
    } else if (f->phase == TouchPhase::Ended && inside) {
      res.fired = true;
      f->owner = kNobody;  // one tap fires once, even if drawn twice
    }
  }
  if (!res.active) {
    for (const Finger& f : S().fingers)
      if (f.down() && (f.owner == 0 || f.owner == id) && PointIn(f.pos, r)) res.hover = true;
  }
  return res;
}

// Controls are skipped (no behaviour, no drawing) when wholly outside the visible area.
bool Culled(Rect r) { return !Overlaps(PixelBounds(r), VisibleArea()); }

}  // namespace

// [SECTION] Widgets

namespace {

// Notes a control the focus can reach; true when it holds the focus in this pass.
bool NavRegister(uint32_t kind, Rect r) {
  Navigation& n = S().nav;
  if (!n.active) return false;
  Rect px = PixelBounds(r);
  n.current.push_back({px, Intersect(px, VisibleArea()), Gui::depth, kind});
  return static_cast<int>(n.current.size()) - 1 == n.focus;
}

// True once: the focused control takes this pass's activation.
bool TakeActivation() {
  Navigation& n = S().nav;
  bool a = n.activate;
  n.activate = false;
  return a;
}

// A gold ring just outside the focused control, with a softer outer line.
void FocusRing(Rect r) {
  if (!Gui::navigationVisible()) return;
  float unit = 1.0f / std::max(1e-4f, TextScale());  // GUI units per pixel
  auto ring = [&](float grow, float thick, Rgba8 col) {
    Rect o{r.x - grow, r.y - grow, r.width + 2 * grow, r.height + 2 * grow};
    Quad({o.x, o.y, o.width, thick}, nullptr, col, {0, 0}, {1, 1});
    Quad({o.x, o.yMax() - thick, o.width, thick}, nullptr, col, {0, 0}, {1, 1});
    Quad({o.x, o.y + thick, thick, o.height - 2 * thick}, nullptr, col, {0, 0}, {1, 1});
    Quad({o.xMax() - thick, o.y + thick, thick, o.height - 2 * thick}, nullptr, col, {0, 0}, {1, 1});
  };
  ring(6 * unit, 3 * unit, Tinted(Color::Hex(0xFFCF5C, 0.35f)));
  ring(3 * unit, 3 * unit, Tinted(Color::Hex(0xFFE7A3)));
}

}  // namespace

// A label only draws: a pass that draws nothing skips it at once.
void Gui::Label(Rect r, std::string_view text, const GuiStyle& style) {
  if (!S().drawing || (style.clipping && Culled(r))) return;
  DrawStyled(r, style, style.normal, text, nullptr);
}

void Gui::Label(Rect r, std::string_view text) { Label(r, text, CurrentSkin().GetStyle("label")); }

void Gui::Label(Rect r, const GuiContent& content, const GuiStyle& style) {
  if (!S().drawing || (style.clipping && Culled(r))) return;
  DrawStyled(r, style, style.normal, content.text, content.image);
}

void Gui::Label(Rect r, const std::shared_ptr<Texture>& image, const GuiStyle& style) {
  if (!S().drawing || (style.clipping && Culled(r))) return;
  DrawStyled(r, style, style.normal, {}, image);
}

void Gui::Box(Rect r, std::string_view text, const GuiStyle& style) { Label(r, text, style); }
void Gui::Box(Rect r, std::string_view text) { Label(r, text, CurrentSkin().GetStyle("box")); }

namespace {

const std::shared_ptr<Texture> kNoImage;

bool ButtonImpl(Rect r, std::string_view text, const std::shared_ptr<Texture>& image, const GuiStyle& style) {
  uint32_t id = NextId(kButton, r);
  bool focused = NavRegister(kButton, r);
  if (Culled(r)) return false;
  ButtonResult b = ButtonBehaviour(id, r);
  if (focused) {
    b.hover = b.hover || Gui::navigationVisible();
    if (TakeActivation()) b.fired = true;
  }
  const GuiStyleState& st = b.active ? style.active : b.hover ? style.hover : style.normal;
  if (!st.background && style.normal.background) {
    // A state without its own panel shows the normal one, with its own text colour.
    NineSlice(r, style.normal.background, style.border, Tinted(Color::White()));
    GuiStyleState textOnly{nullptr, st.textColor};
    DrawStyled(r, style, textOnly, text, image);
  } else {
    DrawStyled(r, style, st, text, image);
  }
  if (focused) FocusRing(r);
  return b.fired;
}

}  // namespace

bool Gui::Button(Rect r, const GuiContent& content, const GuiStyle& style) {
  return ButtonImpl(r, content.text, content.image, style);
}
bool Gui::Button(Rect r, std::string_view text, const GuiStyle& style) { return ButtonImpl(r, text, kNoImage, style); }
bool Gui::Button(Rect r, std::string_view text) { return Button(r, text, CurrentSkin().GetStyle("button")); }
bool Gui::Button(Rect r, const std::shared_ptr<Texture>& image, const GuiStyle& style) {
  return ButtonImpl(r, {}, image, style);
}

bool Gui::Toggle(Rect r, bool value, std::string_view text, const GuiStyle& style) {
  uint32_t id = NextId(kToggle, r);
  bool focused = NavRegister(kToggle, r);
  if (Culled(r)) return value;
  ButtonResult b = ButtonBehaviour(id, r);
  if (focused && TakeActivation()) b.fired = true;
  if (b.fired) value = !value;
  const GuiStyleState& normal = value ? style.onNormal : style.normal;
  const GuiStyleState& active = value ? style.onActive : style.active;
  const GuiStyleState& st = b.active && active.background ? active : normal;
  DrawStyled(r, style, st, text, nullptr);
  if (focused) FocusRing(r);
  return value;
}

void Gui::DrawTexture(Rect r, const std::shared_ptr<Texture>& tex, ScaleMode mode) {
  if (!tex || !S().drawing) return;
  KeepAlive(tex);
  float aspect = static_cast<float>(tex->width()) / static_cast<float>(tex->height());
  float rAspect = r.height != 0 ? r.width / r.height : aspect;
  Vec2 uv0{0, 0}, uv1{1, 1};
  if (mode == ScaleMode::ScaleToFit) {
    if (rAspect > aspect) {
      float w = r.height * aspect;
      r = {r.x + (r.width - w) * 0.5f, r.y, w, r.height};
    } else {
      float h = r.width / aspect;
      r = {r.x, r.y + (r.height - h) * 0.5f, r.width, h};
    }
  } else if (mode == ScaleMode::ScaleAndCrop) {
    if (rAspect > aspect) {
      float v = aspect / rAspect;  // visible share of the height
      uv0.y = (1 - v) * 0.5f, uv1.y = 1 - uv0.y;
    } else {
      float u = rAspect / aspect;
      uv0.x = (1 - u) * 0.5f, uv1.x = 1 - uv0.x;
    }
  }
  Quad(r, tex.get(), Tinted(Color::White()), uv0, uv1);
}

void Gui::DrawTextureWithTexCoords(Rect r, const std::shared_ptr<Texture>& tex, Rect tc) {
  if (!tex || !S().drawing) return;
  KeepAlive(tex);
  Quad(r, tex.get(), Tinted(Color::White()), {tc.x, tc.y}, {tc.xMax(), tc.yMax()});
}

float Gui::HorizontalSlider(Rect r, float value, float left, float right) {
  const GuiSkin& sk = CurrentSkin();
  const GuiStyle* track = sk.Find("horizontalslider");
  const GuiStyle* thumb = sk.Find("horizontalsliderthumb");
  const GuiSkin& def = *GuiSkin::Default();
  if (!track) track = def.Find("horizontalslider");
  if (!thumb) thumb = def.Find("horizontalsliderthumb");
  assert(track && thumb && "the default skin has slider styles");
  return HorizontalSlider(r, value, left, right, *track, *thumb);
}

float Gui::HorizontalSlider(Rect r, float value, float left, float right, const GuiStyle& track, const GuiStyle& thumb) {
  uint32_t id = NextId(kSlider, r);
  bool focused = NavRegister(kSlider, r);
  if (Culled(r)) return value;
  if (focused && S().nav.sliderStep != 0) {
    // A key step is a twentieth of the range.
    value += static_cast<float>(S().nav.sliderStep) * (right - left) * 0.05f;
    S().nav.sliderStep = 0;
  }
  float thumbW = thumb.fixedWidth > 0 ? thumb.fixedWidth : r.height;
  thumbW = std::min(thumbW, r.width);
  Claim(id, r);
  bool active = false;
  if (Finger* f = OwnedBy(id)) {
    // The thumb's centre follows the finger; the ends of the track are the range's ends.
    float x = ScreenToGUIPoint(f->pos).x;
    float span = r.width - thumbW;
    float t = span > 0 ? Clamp01((x - r.x - thumbW * 0.5f) / span) : 0.0f;
    value = left + (right - left) * t;
    active = f->down();
  }
  float lo = std::min(left, right), hi = std::max(left, right);
  value = std::clamp(value, lo, hi);
  float t = right != left ? (value - left) / (right - left) : 0.0f;
  DrawStyled(r, track, track.normal, {}, nullptr);
  float th = thumb.fixedHeight > 0 ? thumb.fixedHeight : r.height;
  Rect tr{r.x + t * (r.width - thumbW), r.y + (r.height - th) * 0.5f, thumbW, th};
  const GuiStyleState& st = active && thumb.active.background ? thumb.active : thumb.normal;
  DrawStyled(tr, thumb, st, {}, nullptr);
  if (focused) FocusRing(r);
  return value;
}

// [SECTION] Groups and scroll views

void Gui::BeginGroup(Rect r) {
  GuiState& s = S();
  s.groups.push_back({s.offset, s.clipped, s.clip, false});
  Rect px = PixelBounds(r);
  s.clip = s.clipped ? Intersect(s.clip, px) : px;
  s.clipped = true;
  s.offset += Vec2{r.x, r.y};
}

void Gui::EndGroup() {
  GuiState& s = S();
  assert(!s.groups.empty() && !s.groups.back().scrollView && "Gui::EndGroup without its BeginGroup");
  if (s.groups.empty()) {
    Log::Error("Gui: EndGroup without BeginGroup");
    return;
  }
  const GroupFrame& g = s.groups.back();
  s.offset = g.offset;
  s.clipped = g.clipped;
  s.clip = g.clip;
  s.groups.pop_back();
}

Vec2 Gui::BeginScrollView(Rect position, Vec2 scroll, Rect viewRect, bool touchDrag) {
  GuiState& s = S();
  uint32_t id = NextId(kScroll, position);
  Vec2 maxScroll{std::max(0.0f, viewRect.width - position.width), std::max(0.0f, viewRect.height - position.height)};
  if (touchDrag && !Culled(position)) {
    for (Finger& f : s.fingers) {
      if (f.phase == TouchPhase::Began && f.scroller == 0 && PointIn(f.pos, position)) f.scroller = id;
      if (f.scroller != id || f.phase == TouchPhase::Began) continue;
      Vec2 a = ScreenToGUIPoint(f.prevPos), b = ScreenToGUIPoint(f.pos);
      scroll -= b - a;
      // A finger that has travelled is dragging the list, not tapping a row.
      if ((f.pos - f.beganPos).Length() >= 10.0f) f.dragged = true;
    }
  }
  scroll.x = std::clamp(scroll.x, 0.0f, maxScroll.x);
  scroll.y = std::clamp(scroll.y, 0.0f, maxScroll.y);
  s.groups.push_back({s.offset, s.clipped, s.clip, true});
  Rect px = PixelBounds(position);
  s.clip = s.clipped ? Intersect(s.clip, px) : px;
  s.clipped = true;
  s.offset += Vec2{position.x - viewRect.x - scroll.x, position.y - viewRect.y - scroll.y};
  return scroll;
}

void Gui::EndScrollView() {
  GuiState& s = S();
  assert(!s.groups.empty() && s.groups.back().scrollView && "Gui::EndScrollView without its BeginScrollView");
  if (s.groups.empty()) {
    Log::Error("Gui: EndScrollView without BeginScrollView");
    return;
  }
  const GroupFrame& g = s.groups.back();
  s.offset = g.offset;
  s.clipped = g.clipped;
  s.clip = g.clip;
  s.groups.pop_back();
}

// [SECTION] Push and pop

void Gui::PushColor(Color c) {
  S().colorStack.push_back(color);
  color = c;
}

void Gui::PopColor() {
  auto& st = S().colorStack;
  assert(!st.empty() && "Gui::PopColor without a PushColor");
  if (st.empty()) return;
  color = st.back();
  st.pop_back();
}

void Gui::PushMatrix(const Mat4& m) {
  S().matrixStack.push_back(matrix);
  matrix = m;
}

void Gui::PopMatrix() {
  auto& st = S().matrixStack;
  assert(!st.empty() && "Gui::PopMatrix without a PushMatrix");
  if (st.empty()) return;
  matrix = st.back();
  st.pop_back();
}

}  // namespace engine
