#pragma once
// Helpers for drawing through SDL's software renderer, which fills triangles slowly (every
// pixel of a triangle's bounding box is tested, and colours and texels are found by 64-bit
// divisions) but copies rectangles of pixels fast. Most of what the game draws is upright
// rectangles (glyphs, panels, icons, glows, the backdrop): these find them among a draw
// list's triangles and make the pictures to copy, filtered as OpenGL filters them.
#include <cstdint>
#include <vector>

#include "engine/DrawList.h"

namespace engine::softquads {

// An upright rectangle in pixels, evenly coloured, showing the texture between uvLeft and
// uvRight across and uvTop and uvBottom down (either may run backwards: a mirrored piece).
struct Quad {
  float x0, y0, x1, y1;
  float uLeft, uRight, vTop, vBottom;
  Rgba8 color;
};

// The rectangle two triangles (indices idx[0..5] into v) make together, when they make one:
// four corners of an upright rectangle, one colour, the texture laid on it without turning.
bool MatchQuad(const DrawVertex* v, size_t vertexCount, const int* idx, Quad& out);

// The same for a square turned any way showing the whole texture, given as the upright
// square with the same centre and side: for a texture that looks the same turned (round).
bool MatchTurnedSquare(const DrawVertex* v, size_t vertexCount, const int* idx, Quad& out);

// Pixels (whole) a rectangle covers: those whose centres lie inside it, as OpenGL decides.
struct PixelRect {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int width() const { return x1 - x0; }
  int height() const { return y1 - y0; }
  bool empty() const { return x1 <= x0 || y1 <= y0; }
};
PixelRect Cover(const Quad& q);
PixelRect Intersect(const PixelRect& a, const PixelRect& b);

// The texture (w x h RGBA rows) drawn over a picture of `width` x `height` pixels, the
// quad's uv corners at the picture's outer edges: each pixel samples the texture at its
// centre, bilinearly (or the nearest texel), clamped at the texture's edges. Rows of
// `only` (a part of the picture; the whole when empty) are written to out, `pitch` pixels
// apart. Pictures of kThreadedResamplePixels or more are shared out over a few threads.
constexpr int64_t kThreadedResamplePixels = 256 * 1024;
void Resample(const Rgba8* texels, int w, int h, bool nearest, const Quad& q, int width, int height,
              const PixelRect& only, Rgba8* out, int pitch);

// Draws a w x h block of src (rows `srcPitch` pixels apart), each texel multiplied by `mod`,
// onto dst (0xXXRRGGBB words, rows `dstPitch` apart) the way SDL's renderer blends: Alpha
// over, Additive adds its colour times its cover, Opaque replaces.
void Blend(const Rgba8* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h, Rgba8 mod, BlendMode blend);
// The same for one colour over a w x h block.
void Fill(uint32_t* dst, int dstPitch, int w, int h, Rgba8 color, BlendMode blend);

// A triangle onto dst (the whole target; only pixels inside `clip` change): pixels whose
// centres lie inside, colours and texture coordinates interpolated across it, the nearest
// texel of `tex` (tw x th, or none) multiplied in, blended as Blend does. Triangles that
// share an edge share its pixels exactly: each goes to one of them.
// The triangle's pixel (x, y) lands on dst's (x + ox, y + oy); clip is in the triangle's pixels.
void FillTriangle(uint32_t* dst, int pitch, const PixelRect& clip, const DrawVertex& a, const DrawVertex& b,
                  const DrawVertex& c, const Rgba8* tex, int tw, int th, BlendMode blend, int ox = 0, int oy = 0);

// True when the picture looks the same turned any way (a round glow): square, clear beyond
// its inscribed circle, and close to itself turned by 30 and 45 degrees.
bool LooksRound(const Rgba8* texels, int w, int h);

}  // namespace engine::softquads
