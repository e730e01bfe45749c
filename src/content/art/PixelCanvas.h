#pragma once
// A small drawing surface for the menus' generated pictures: shapes are signed distance
// functions filled with anti-aliased edges and composited over what is there, so icons
// stay smooth at any size they are made at. Coordinates are in units of the picture's
// width (0..1 across, y down), so one drawing serves every resolution.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Texture.h"

namespace content::art {

class PixelCanvas {
 public:
  PixelCanvas(int width, int height);

  int width() const { return w_; }
  int height() const { return h_; }

  // Paint of a point: the colour at (x, y) in picture units.
  using Painter = std::function<engine::Color(float x, float y)>;
  // Fills where sdf(x, y) < 0 (picture units), the edge smoothed over about one pixel.
  void Fill(const std::function<float(float x, float y)>& sdf, const Painter& paint);
  void Fill(const std::function<float(float x, float y)>& sdf, engine::Color color);
  // A soft glow around the shape: alpha falls off over `radius` picture units outside it.
  void Glow(const std::function<float(float x, float y)>& sdf, engine::Color color, float radius);
  // Draws over every pixel (backgrounds).
  void Paint(const std::function<engine::Color(float x, float y)>& paint);
  void Blend(int x, int y, engine::Color c);

  std::shared_ptr<engine::Texture> ToTexture(std::string name) const;
  // The picture as 8-bit RGBA rows, top to bottom (for PNG files).
  std::vector<engine::Rgba8> ToPixels() const;

  // Shapes (signed distances in picture units).
  static float Circle(float x, float y, float cx, float cy, float r);
  static float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0);
  static float Segment(float x, float y, float ax, float ay, float bx, float by, float thickness);
  static float Ring(float x, float y, float cx, float cy, float r, float thickness);
  // A regular star of n points.
  static float Star(float x, float y, float cx, float cy, float outer, float inner, int points, float rotation = 0);
  // A convex polygon given by its corners in order.
  static float Polygon(float x, float y, const std::vector<engine::Vec2>& corners);

 private:
  int w_, h_;
  std::vector<engine::Color> px_;  // straight alpha, rows top to bottom
};

}  // namespace content::art
