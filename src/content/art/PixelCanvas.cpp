/*
 * Rasterises shapes given as signed distance functions into a buffer of float colours. Fill, Glow
 * and Paint visit every pixel, sample at its centre in units of the picture's width, and hand the
 * colour to Blend, which does all the writing to the buffer. Calls therefore stack in the order
 * they are made, later ones on top. The shape functions keep no state and combine with min for a
 * union and max for an intersection. Exporting leaves the canvas as it is, so drawing can go on
 * afterwards.
 */
#include "content/art/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace content::art {

using engine::Color;

PixelCanvas::PixelCanvas(int width, int height) : w_(width), h_(height), px_(static_cast<size_t>(width) * height, Color(0, 0, 0, 0)) {}

void PixelCanvas::Blend(int x, int y, Color c) {
  // Points outside the picture and colours without alpha are dropped here, so callers need not
  // clip.
  if (x < 0 || y < 0 || x >= w_ || y >= h_ || c.a <= 0) return;
  Color& d = px_[static_cast<size_t>(y) * w_ + x];
  // Straight-alpha "over": the picture keeps transparent surroundings for the GUI to blend.
  float a = std::clamp(c.a, 0.0f, 1.0f);
  // Half-opaque white over half-opaque black gives outA = 0.5 + 0.5 * 0.5 = 0.75 and a channel of
  // 0.5 / 0.75 = 0.67. The division is needed because the stored colours are not multiplied by
  // their alpha.
  float outA = a + d.a * (1 - a);
  if (outA <= 0) return;
  float k = d.a * (1 - a);
  d.r = (c.r * a + d.r * k) / outA;
  d.g = (c.g * a + d.g * k) / outA;
  d.b = (c.b * a + d.b * k) / outA;
  d.a = outA;
}

void PixelCanvas::Fill(const std::function<float(float, float)>& sdf, const PixelCanvas::Painter& paint) {
  float unit = 1.0f / static_cast<float>(w_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      // Both axes are divided by the width, so shapes keep their proportions and v runs up to
      // height / width in a picture that is not square.
      float u = (x + 0.5f) * unit, v = (y + 0.5f) * unit;
      float d = sdf(u, v) / unit;  // in pixels
      // Coverage falls from 1 to 0 between half a pixel inside the edge and half a pixel outside.
      // At a width of 100, a distance of 0.002 is 0.2 pixels and gives 0.3.
      float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      if (cover <= 0) continue;
      Color c = paint(u, v);
      c.a *= cover;
      Blend(x, y, c);
    }
}

void PixelCanvas::Fill(const std::function<float(float, float)>& sdf, Color color) {
  Fill(sdf, [color](float, float) { return color; });
}

void PixelCanvas::Glow(const std::function<float(float, float)>& sdf, Color color, float radius) {
  float unit = 1.0f / static_cast<float>(w_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      float u = (x + 0.5f) * unit, v = (y + 0.5f) * unit;
      float d = sdf(u, v);
      if (d >= radius) continue;
      // The inside of the shape gets the full alpha, so a glow is drawn before the fill it
      // surrounds or it would tint that fill. Outside, the square makes it drop quickly: halfway
      // to the radius a quarter is left.
      float k = d <= 0 ? 1.0f : 1.0f - d / radius;
      Color c = color;
      c.a *= k * k;
      Blend(x, y, c);
    }
}

void PixelCanvas::Paint(const std::function<Color(float, float)>& paint) {
  float unit = 1.0f / static_cast<float>(w_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) Blend(x, y, paint((x + 0.5f) * unit, (y + 0.5f) * unit));
}

std::shared_ptr<engine::Texture> PixelCanvas::ToTexture(std::string name) const {
  auto tex = engine::Texture::Create(w_, h_, std::move(name));
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Color c = px_[static_cast<size_t>(y) * w_ + x];
      tex->SetPixel(x, y, c);
    }
  tex->Apply();
  return tex;
}

std::vector<engine::Rgba8> PixelCanvas::ToPixels() const {
  std::vector<engine::Rgba8> out;
  out.reserve(px_.size());
  for (const Color& c : px_) out.push_back(engine::Rgba8::From(c));
  return out;
}

float PixelCanvas::Circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

float PixelCanvas::Box(float x, float y, float cx, float cy, float hw, float hh, float round) {
  // The box is shrunk by the rounding here and grown back by it in the return, so its outer size
  // stays hw by hh whatever the rounding.
  float qx = std::fabs(x - cx) - hw + round, qy = std::fabs(y - cy) - hh + round;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.0f) - round;
}

float PixelCanvas::Segment(float x, float y, float ax, float ay, float bx, float by, float thickness) {
  float vx = bx - ax, vy = by - ay, wx = x - ax, wy = y - ay;
  float len2 = vx * vx + vy * vy;
  // Clamping t gives the line round ends. When both ends coincide, t is 0 and the shape is a dot
  // with the thickness as its diameter.
  float t = len2 > 0 ? std::clamp((wx * vx + wy * vy) / len2, 0.0f, 1.0f) : 0.0f;
  return std::hypot(wx - vx * t, wy - vy * t) - thickness * 0.5f;
}

float PixelCanvas::Ring(float x, float y, float cx, float cy, float r, float thickness) {
  return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness * 0.5f;
}

float PixelCanvas::Star(float x, float y, float cx, float cy, float outer, float inner, int points, float rotation) {
  std::vector<engine::Vec2> pts;
  float best = 1e9f;
  // A star is the union of n kites (centre, inner, outer, inner): each convex.
  for (int i = 0; i < points; ++i) {
    // The quarter turn taken off points the first tip upwards. The angle h is half the step
    // between tips, so neighbouring kites share their inner corners and leave no gap.
    float a = rotation + static_cast<float>(i) * 6.2831853f / static_cast<float>(points) - 1.5707963f;
    float h = 3.14159265f / static_cast<float>(points);
    pts = {{cx, cy},
           {cx + std::cos(a - h) * inner, cy + std::sin(a - h) * inner},
           {cx + std::cos(a) * outer, cy + std::sin(a) * outer},
           {cx + std::cos(a + h) * inner, cy + std::sin(a + h) * inner}};
    best = std::min(best, Polygon(x, y, pts));
  }
  return best;
}

float PixelCanvas::Polygon(float x, float y, const std::vector<engine::Vec2>& c) {
  // Exact distance to a simple polygon with a sign from the crossing count.
  float d = 1e9f;
  bool inside = false;
  // Starting j at the last corner closes the outline. With no corners the loop is skipped and the
  // result is a large positive distance, so nothing is filled.
  for (size_t i = 0, j = c.size() - 1; i < c.size(); j = i++) {
    float ex = c[j].x - c[i].x, ey = c[j].y - c[i].y, wx = x - c[i].x, wy = y - c[i].y;
    float len2 = ex * ex + ey * ey;
    float t = len2 > 0 ? std::clamp((wx * ex + wy * ey) / len2, 0.0f, 1.0f) : 0.0f;
    d = std::min(d, std::hypot(wx - ex * t, wy - ey * t));
    // Comparing with > on both ends counts a corner level with the point once and not twice. It
    // also rules out horizontal edges, so the division has no zero divisor.
    if (((c[i].y > y) != (c[j].y > y)) && (x < (c[j].x - c[i].x) * (y - c[i].y) / (c[j].y - c[i].y) + c[i].x))
      inside = !inside;
  }
  return inside ? -d : d;
}

}  // namespace content::art
