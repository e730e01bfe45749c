#include "engine/platform/sdl/SoftQuads.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#endif

namespace engine::softquads {

namespace {

// Corners closer than this (pixels; uv units for texture coordinates) are the same: a
// projected rectangle's corners carry a little rounding.
constexpr float kPosSlack = 0.01f;
constexpr float kUvSlack = 1e-4f;

bool Near(float a, float b, float slack) { return std::fabs(a - b) <= slack; }

// The four distinct vertices the six indices use, and for each triangle which of them it
// leaves out; false unless there are exactly four and the triangles are proper.
bool FourCorners(const int* idx, size_t vertexCount, int corners[4], int left[2]) {
  int n = 0;
  for (int i = 0; i < 6; ++i) {
    if (idx[i] < 0 || static_cast<size_t>(idx[i]) >= vertexCount) return false;
    bool seen = false;
    for (int k = 0; k < n; ++k) seen = seen || corners[k] == idx[i];
    if (!seen) {
      if (n == 4) return false;
      corners[n++] = idx[i];
    }
  }
  if (n != 4) return false;
  for (int t = 0; t < 2; ++t) {
    const int* tri = idx + 3 * t;
    if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2]) return false;
    left[t] = -1;
    for (int k = 0; k < 4; ++k)
      if (tri[0] != corners[k] && tri[1] != corners[k] && tri[2] != corners[k]) left[t] = k;
  }
  return true;
}

// The first triangle alone, cheaply: in range and of one colour (a lit mesh's triangles fail
// here, before the corners are sorted out).
bool FirstTriangleFlat(const DrawVertex* v, size_t vertexCount, const int* idx) {
  for (int i = 0; i < 3; ++i)
    if (idx[i] < 0 || static_cast<size_t>(idx[i]) >= vertexCount) return false;
  return v[idx[0]].color == v[idx[1]].color && v[idx[1]].color == v[idx[2]].color;
}

bool SameColor(const DrawVertex* v, const int corners[4]) {
  for (int k = 1; k < 4; ++k)
    if (!(v[corners[k]].color == v[corners[0]].color)) return false;
  return true;
}

}  // namespace

bool MatchQuad(const DrawVertex* v, size_t vertexCount, const int* idx, Quad& out) {
  if (!FirstTriangleFlat(v, vertexCount, idx)) return false;
  {
    // Half an upright rectangle has one side across and one down.
    const Vec2 p = v[idx[0]].pos, q = v[idx[1]].pos, r = v[idx[2]].pos;
    const bool across = Near(p.y, q.y, kPosSlack) || Near(q.y, r.y, kPosSlack) || Near(p.y, r.y, kPosSlack);
    const bool down = Near(p.x, q.x, kPosSlack) || Near(q.x, r.x, kPosSlack) || Near(p.x, r.x, kPosSlack);
    if (!across || !down) return false;
  }
  int corners[4], left[2];
  if (!FourCorners(idx, vertexCount, corners, left) || !SameColor(v, corners)) return false;
  float x0 = v[corners[0]].pos.x, x1 = x0, y0 = v[corners[0]].pos.y, y1 = y0;
  for (int k = 1; k < 4; ++k) {
    const Vec2 p = v[corners[k]].pos;
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (!(x1 - x0 > 2 * kPosSlack && y1 - y0 > 2 * kPosSlack)) return false;
  // Which corner each vertex is (bit 0: right, bit 1: bottom); all four must be there.
  int place[4], seen = 0;
  for (int k = 0; k < 4; ++k) {
    const Vec2 p = v[corners[k]].pos;
    const bool l = Near(p.x, x0, kPosSlack), r = Near(p.x, x1, kPosSlack);
    const bool t = Near(p.y, y0, kPosSlack), b = Near(p.y, y1, kPosSlack);
    if (!(l || r) || !(t || b)) return false;
    place[k] = (r ? 1 : 0) | (b ? 2 : 0);
    seen |= 1 << place[k];
  }
  if (seen != 15) return false;
  // The two triangles leave out opposite corners: they meet along a diagonal.
  if (left[0] < 0 || left[1] < 0 || (place[left[0]] ^ place[left[1]]) != 3) return false;
  // u goes with x only and v with y only: the texture is laid upright.
  float u[2] = {0, 0}, w[2] = {0, 0};
  for (int k = 0; k < 4; ++k) {
    u[place[k] & 1] = v[corners[k]].uv.x;
    w[place[k] >> 1] = v[corners[k]].uv.y;
  }
  for (int k = 0; k < 4; ++k)
    if (!Near(v[corners[k]].uv.x, u[place[k] & 1], kUvSlack) || !Near(v[corners[k]].uv.y, w[place[k] >> 1], kUvSlack))
      return false;
  out = {x0, y0, x1, y1, u[0], u[1], w[0], w[1], v[corners[0]].color};
  return true;
}

bool MatchTurnedSquare(const DrawVertex* v, size_t vertexCount, const int* idx, Quad& out) {
  if (!FirstTriangleFlat(v, vertexCount, idx)) return false;
  int corners[4], left[2];
  if (!FourCorners(idx, vertexCount, corners, left) || !SameColor(v, corners)) return false;
  // The vertex showing each corner of the texture: 0 (0,0), 1 (1,0), 2 (1,1), 3 (0,1).
  int at[4] = {-1, -1, -1, -1}, which[4];
  for (int k = 0; k < 4; ++k) {
    const Vec2 t = v[corners[k]].uv;
    const bool u1 = Near(t.x, 1, kUvSlack), v1 = Near(t.y, 1, kUvSlack);
    if (!(u1 || Near(t.x, 0, kUvSlack)) || !(v1 || Near(t.y, 0, kUvSlack))) return false;
    const int c = v1 ? (u1 ? 2 : 3) : (u1 ? 1 : 0);
    if (at[c] >= 0) return false;
    at[c] = corners[k];
    which[k] = c;
  }
  if (left[0] < 0 || left[1] < 0 || (which[left[0]] + 2) % 4 != which[left[1]]) return false;
  const Vec2 a = v[at[0]].pos, b = v[at[1]].pos, c = v[at[2]].pos, d = v[at[3]].pos;
  const Vec2 ab = b - a, ad = d - a;
  const float side = std::sqrt(ab.x * ab.x + ab.y * ab.y), side2 = std::sqrt(ad.x * ad.x + ad.y * ad.y);
  if (side < 1 || std::fabs(side - side2) > 0.01f * side) return false;
  if (std::fabs(ab.x * ad.x + ab.y * ad.y) > 0.01f * side * side) return false;  // a right angle
  const Vec2 far = a + ab + ad;
  if (!Near(far.x, c.x, 0.5f) || !Near(far.y, c.y, 0.5f)) return false;
  const Vec2 mid{(a.x + c.x) * 0.5f, (a.y + c.y) * 0.5f};
  const float h = side * 0.5f;
  out = {mid.x - h, mid.y - h, mid.x + h, mid.y + h, 0, 1, 0, 1, v[at[0]].color};
  return true;
}

PixelRect Cover(const Quad& q) {
  auto edge = [](float f) { return static_cast<int>(std::clamp(std::ceil(f - 0.5f), -1e8f, 1e8f)); };
  return {edge(q.x0), edge(q.y0), edge(q.x1), edge(q.y1)};
}

PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

void Resample(const Rgba8* texels, int w, int h, bool nearest, const Quad& q, int width, int height,
              const PixelRect& only, Rgba8* out, int pitch) {
  const PixelRect part = only.empty() ? PixelRect{0, 0, width, height} : only;
  if (w <= 0 || h <= 0 || part.empty()) return;
  // Per column and per row: the two texels between which the pixel's centre falls and the
  // weight of the second (0..256).
  struct Tap {
    int a, b, f;
  };
  auto taps = [nearest](float from, float to, int pixels, int size, int first, int last) {
    std::vector<Tap> t(static_cast<size_t>(last - first));
    for (int i = first; i < last; ++i) {
      const float s = (from + (to - from) * (static_cast<float>(i) + 0.5f) / static_cast<float>(pixels)) * size;
      Tap& k = t[static_cast<size_t>(i - first)];
      if (nearest) {
        k.a = k.b = std::clamp(static_cast<int>(std::floor(s)), 0, size - 1);
        k.f = 0;
      } else {
        const float c = s - 0.5f, base = std::floor(c);
        const int i0 = static_cast<int>(base);
        k.a = std::clamp(i0, 0, size - 1);
        k.b = std::clamp(i0 + 1, 0, size - 1);
        k.f = static_cast<int>((c - base) * 256.0f + 0.5f);
      }
    }
    return t;
  };
  const std::vector<Tap> cols = taps(q.uLeft, q.uRight, width, w, part.x0, part.x1);
  const std::vector<Tap> rows = taps(q.vTop, q.vBottom, height, h, part.y0, part.y1);
  auto band = [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      const Tap& ry = rows[static_cast<size_t>(y - part.y0)];
      const Rgba8* top = texels + static_cast<size_t>(ry.a) * w;
      const Rgba8* bottom = texels + static_cast<size_t>(ry.b) * w;
      const int fy = ry.f;
      Rgba8* o = out + static_cast<size_t>(y - part.y0) * pitch;
      size_t x = 0;
#if defined(__SSE2__)
      // Two pixels at a time in 16-bit lanes, the same integers as below: across, a texel
      // times at most 256 fits 16 bits; down, the products are widened to 32.
      const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(256), round = _mm_set1_epi32(32768);
      const __m128i wy1 = _mm_set1_epi16(static_cast<int16_t>(fy)), wy0 = _mm_sub_epi16(full, wy1);
      auto two = [zero](const Rgba8* row, int i, int j) {
        uint32_t one, other;
        std::memcpy(&one, row + i, 4);
        std::memcpy(&other, row + j, 4);
        return _mm_unpacklo_epi8(
            _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(one)), _mm_cvtsi32_si128(static_cast<int>(other))), zero);
      };
      for (; x + 2 <= cols.size(); x += 2) {
        const Tap& c0 = cols[x];
        const Tap& c1 = cols[x + 1];
        const __m128i wx1 = _mm_setr_epi16(static_cast<int16_t>(c0.f), static_cast<int16_t>(c0.f), static_cast<int16_t>(c0.f),
                                           static_cast<int16_t>(c0.f), static_cast<int16_t>(c1.f), static_cast<int16_t>(c1.f),
                                           static_cast<int16_t>(c1.f), static_cast<int16_t>(c1.f));
        const __m128i wx0 = _mm_sub_epi16(full, wx1);
        const __m128i upper = _mm_add_epi16(_mm_mullo_epi16(two(top, c0.a, c1.a), wx0), _mm_mullo_epi16(two(top, c0.b, c1.b), wx1));
        const __m128i lower =
            _mm_add_epi16(_mm_mullo_epi16(two(bottom, c0.a, c1.a), wx0), _mm_mullo_epi16(two(bottom, c0.b, c1.b), wx1));
        const __m128i ul = _mm_mullo_epi16(upper, wy0), uh = _mm_mulhi_epu16(upper, wy0);
        const __m128i ll = _mm_mullo_epi16(lower, wy1), lh = _mm_mulhi_epu16(lower, wy1);
        const __m128i first = _mm_srli_epi32(
            _mm_add_epi32(_mm_add_epi32(_mm_unpacklo_epi16(ul, uh), _mm_unpacklo_epi16(ll, lh)), round), 16);
        const __m128i second = _mm_srli_epi32(
            _mm_add_epi32(_mm_add_epi32(_mm_unpackhi_epi16(ul, uh), _mm_unpackhi_epi16(ll, lh)), round), 16);
        const __m128i words = _mm_packs_epi32(first, second);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(o + x), _mm_packus_epi16(words, words));
      }
#endif
      for (; x < cols.size(); ++x) {
        const Tap& cx = cols[x];
        const Rgba8 p = top[cx.a], r = top[cx.b], s = bottom[cx.a], t = bottom[cx.b];
        const int fx = cx.f;
        auto mix = [fx, fy](int a, int b, int c, int d) {
          const int upper = a * (256 - fx) + b * fx, lower = c * (256 - fx) + d * fx;
          return static_cast<uint8_t>((upper * (256 - fy) + lower * fy + 32768) >> 16);
        };
        o[x] = {mix(p.r, r.r, s.r, t.r), mix(p.g, r.g, s.g, t.g), mix(p.b, r.b, s.b, t.b), mix(p.a, r.a, s.a, t.a)};
      }
    }
  };
  // A picture the size of the window (the backdrop on the first frame, a screen-wide flash)
  // is shared out in bands of rows over a few threads: each pixel is worked out alone, so
  // the picture is the same.
  const int64_t pixels = static_cast<int64_t>(part.width()) * part.height();
  const unsigned cores = std::thread::hardware_concurrency();
  const int bands = pixels < kThreadedResamplePixels || cores < 2 ? 1 : static_cast<int>(std::min(4u, cores));
  if (bands == 1) {
    band(part.y0, part.y1);
    return;
  }
  std::vector<std::thread> helpers;
  const int rowsEach = (part.height() + bands - 1) / bands;
  for (int b = 1; b < bands; ++b) {
    const int from = part.y0 + b * rowsEach, to = std::min(part.y1, from + rowsEach);
    if (from >= to) break;
    try {
      helpers.emplace_back(band, from, to);
    } catch (const std::system_error&) {
      band(from, to);  // no thread to be had: this one does it
    }
  }
  band(part.y0, std::min(part.y1, part.y0 + rowsEach));
  for (std::thread& t : helpers) t.join();
}

namespace {
// x / 255 rounded down, exact for 0..65535.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }
}  // namespace

namespace {
// One pixel of colour (r, g, b) with cover a onto the word at d.
inline void BlendPixel(uint32_t& d, uint32_t r, uint32_t g, uint32_t b, uint32_t a, BlendMode blend) {
  if (blend == BlendMode::Opaque || (a == 255 && blend == BlendMode::Alpha)) {
    d = 0xff000000u | r << 16 | g << 8 | b;
    return;
  }
  if (a == 0) return;
  if (a < 255) r = Div255(r * a), g = Div255(g * a), b = Div255(b * a);
  const uint32_t o = d;
  uint32_t dr = o >> 16 & 0xff, dg = o >> 8 & 0xff, db = o & 0xff;
  if (blend == BlendMode::Additive) {
    dr = std::min(255u, dr + r), dg = std::min(255u, dg + g), db = std::min(255u, db + b);
  } else {
    const uint32_t k = 255 - a;
    dr = r + Div255(dr * k), dg = g + Div255(dg * k), db = b + Div255(db * k);
  }
  d = 0xff000000u | dr << 16 | dg << 8 | db;
}
}  // namespace

namespace {
// One row of Blend / Fill, pixel by pixel.
void BlendRowPlain(const Rgba8* s, uint32_t* d, int w, uint32_t mr, uint32_t mg, uint32_t mb, uint32_t ma,
                   BlendMode blend) {
  for (int x = 0; x < w; ++x) {
    const Rgba8 p = s[x];
    const uint32_t a = Div255(p.a * ma);
    if (a == 0 && blend != BlendMode::Opaque) continue;
    BlendPixel(d[x], Div255(p.r * mr), Div255(p.g * mg), Div255(p.b * mb), a, blend);
  }
}

#if defined(__SSE2__)
// The same arithmetic four pixels at a time, in 16-bit lanes: x / 255 rounded down as
// (x + 1 + (x >> 8)) >> 8, exact for every product of two bytes, so the pixels equal those
// of BlendPixel (a clear texel over Alpha leaves the colour as it was; an opaque one replaces it).
inline __m128i Div255x8(__m128i x) {
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Two source pixels (r, g, b, a lanes) as the window's (b, g, r, a), times the colour.
inline __m128i SourceLanes(__m128i rgba, bool modulate, __m128i mod) {
  constexpr int kSwap = _MM_SHUFFLE(3, 0, 1, 2);
  __m128i s = _mm_shufflehi_epi16(_mm_shufflelo_epi16(rgba, kSwap), kSwap);
  return modulate ? Div255x8(_mm_mullo_epi16(s, mod)) : s;
}
inline __m128i Over(__m128i s, __m128i d, BlendMode blend) {
  constexpr int kAlpha = _MM_SHUFFLE(3, 3, 3, 3);
  if (blend == BlendMode::Opaque) return s;
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, kAlpha), kAlpha);
  const __m128i c = Div255x8(_mm_mullo_epi16(s, a));
  if (blend == BlendMode::Additive) return _mm_min_epi16(_mm_add_epi16(d, c), _mm_set1_epi16(255));
  return _mm_add_epi16(c, Div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}
// Texels (r, g, b, a bytes) as the window's words (b, g, r, a bytes).
inline __m128i SwapRedBlue(__m128i t) {
  const __m128i ga = _mm_set1_epi32(static_cast<int>(0xff00ff00u)), low = _mm_set1_epi32(0xff);
  return _mm_or_si128(_mm_and_si128(t, ga),
                      _mm_or_si128(_mm_and_si128(_mm_srli_epi32(t, 16), low), _mm_slli_epi32(_mm_and_si128(t, low), 16)));
}
void BlendRowSse2(const Rgba8* s, uint32_t* d, int w, Rgba8 m, BlendMode blend) {
  const bool modulate = !(m == Rgba8{255, 255, 255, 255});
  // Untinted opaque texels drawn over replace what is under them.
  const bool replaces = !modulate && blend != BlendMode::Additive;
  const __m128i mod = _mm_setr_epi16(m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a);
  const __m128i zero = _mm_setzero_si128(), alphas = _mm_set1_epi32(static_cast<int>(0xff000000u));
  int x = 0;
  for (; x + 4 <= w; x += 4) {
    const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
    __m128i* at = reinterpret_cast<__m128i*>(d + x);
    const __m128i cover = _mm_and_si128(texels, alphas);
    if (blend != BlendMode::Opaque && _mm_movemask_epi8(_mm_cmpeq_epi32(cover, zero)) == 0xffff)
      continue;  // four clear texels change nothing
    if (replaces && _mm_movemask_epi8(_mm_cmpeq_epi32(cover, alphas)) == 0xffff) {
      _mm_storeu_si128(at, _mm_or_si128(SwapRedBlue(texels), alphas));
      continue;
    }
    const __m128i dst = _mm_loadu_si128(at);
    const __m128i lo = Over(SourceLanes(_mm_unpacklo_epi8(texels, zero), modulate, mod), _mm_unpacklo_epi8(dst, zero), blend);
    const __m128i hi = Over(SourceLanes(_mm_unpackhi_epi8(texels, zero), modulate, mod), _mm_unpackhi_epi8(dst, zero), blend);
    _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(lo, hi), alphas));
  }
  BlendRowPlain(s + x, d + x, w - x, m.r, m.g, m.b, m.a, blend);
}

#if defined(__GNUC__) && defined(__x86_64__)
#define VB_HAVE_AVX2_ROWS 1
// The same eight pixels at a time, for processors with AVX2 (asked at run time); the rest
// of a row goes the SSE2 way.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  return _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(x, _mm256_set1_epi16(1)), _mm256_srli_epi16(x, 8)), 8);
}
__attribute__((target("avx2"))) inline __m256i SourceWide(__m256i rgba, bool modulate, __m256i mod) {
  constexpr int kSwap = _MM_SHUFFLE(3, 0, 1, 2);
  const __m256i t = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(rgba, kSwap), kSwap);
  return modulate ? Div255x16(_mm256_mullo_epi16(t, mod)) : t;
}
__attribute__((target("avx2"))) inline __m256i OverWide(__m256i s, __m256i d, BlendMode blend) {
  constexpr int kAlpha = _MM_SHUFFLE(3, 3, 3, 3);
  if (blend == BlendMode::Opaque) return s;
  const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, kAlpha), kAlpha);
  const __m256i c = Div255x16(_mm256_mullo_epi16(s, a));
  if (blend == BlendMode::Additive) return _mm256_min_epi16(_mm256_add_epi16(d, c), _mm256_set1_epi16(255));
  return _mm256_add_epi16(c, Div255x16(_mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a))));
}
__attribute__((target("avx2"))) void BlendRowAvx2(const Rgba8* s, uint32_t* d, int w, Rgba8 m, BlendMode blend) {
  const bool modulate = !(m == Rgba8{255, 255, 255, 255});
  const bool replaces = !modulate && blend != BlendMode::Additive;
  const __m256i mod = _mm256_setr_epi16(m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a, m.b, m.g, m.r, m.a);
  const __m256i zero = _mm256_setzero_si256(), alphas = _mm256_set1_epi32(static_cast<int>(0xff000000u));
  const __m256i ga = _mm256_set1_epi32(static_cast<int>(0xff00ff00u)), low = _mm256_set1_epi32(0xff);
  int x = 0;
  for (; x + 8 <= w; x += 8) {
    const __m256i texels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + x));
    __m256i* at = reinterpret_cast<__m256i*>(d + x);
    const __m256i cover = _mm256_and_si256(texels, alphas);
    if (blend != BlendMode::Opaque && _mm256_movemask_epi8(_mm256_cmpeq_epi32(cover, zero)) == -1) continue;
    if (replaces && _mm256_movemask_epi8(_mm256_cmpeq_epi32(cover, alphas)) == -1) {
      const __m256i swapped = _mm256_or_si256(
          _mm256_and_si256(texels, ga),
          _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi32(texels, 16), low), _mm256_slli_epi32(_mm256_and_si256(texels, low), 16)));
      _mm256_storeu_si256(at, _mm256_or_si256(swapped, alphas));
      continue;
    }
    const __m256i dst = _mm256_loadu_si256(at);
    // Within each half: pixels 0-1 and 4-5 in lo, 2-3 and 6-7 in hi; packing puts them back.
    const __m256i lo = OverWide(SourceWide(_mm256_unpacklo_epi8(texels, zero), modulate, mod), _mm256_unpacklo_epi8(dst, zero), blend);
    const __m256i hi = OverWide(SourceWide(_mm256_unpackhi_epi8(texels, zero), modulate, mod), _mm256_unpackhi_epi8(dst, zero), blend);
    _mm256_storeu_si256(at, _mm256_or_si256(_mm256_packus_epi16(lo, hi), alphas));
  }
  // The upper halves cleared before SSE2 code runs again (mixed, every SSE2 instruction
  // after waits on them).
  _mm256_zeroupper();
  BlendRowSse2(s + x, d + x, w - x, m, blend);
}
#endif

using RowBlender = void (*)(const Rgba8*, uint32_t*, int, Rgba8, BlendMode);
RowBlender PickRowBlender() {
#if defined(VB_HAVE_AVX2_ROWS)
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx2")) return BlendRowAvx2;
#endif
  return BlendRowSse2;
}
const RowBlender kBlendRow = PickRowBlender();
void BlendRow(const Rgba8* s, uint32_t* d, int w, Rgba8 m, BlendMode blend) { kBlendRow(s, d, w, m, blend); }
#else
void BlendRow(const Rgba8* s, uint32_t* d, int w, Rgba8 m, BlendMode blend) {
  BlendRowPlain(s, d, w, m.r, m.g, m.b, m.a, blend);
}
constexpr auto kBlendRow = BlendRow;  // without SSE2 (the browser build) the plain rows only
#endif
}  // namespace

void Blend(const Rgba8* src, int srcPitch, uint32_t* dst, int dstPitch, int w, int h, Rgba8 mod, BlendMode blend) {
  for (int y = 0; y < h; ++y)
    kBlendRow(src + static_cast<size_t>(y) * srcPitch, dst + static_cast<size_t>(y) * dstPitch, w, mod, blend);
}

void Fill(uint32_t* dst, int dstPitch, int w, int h, Rgba8 c, BlendMode blend) {
  if (w <= 0) return;
  // One colour is a texel repeated, modulated by nothing.
  std::vector<Rgba8> row(static_cast<size_t>(std::min(w, 256)), c);
  for (int y = 0; y < h; ++y) {
    uint32_t* d = dst + static_cast<size_t>(y) * dstPitch;
    for (int x = 0; x < w; x += 256) BlendRow(row.data(), d + x, std::min(256, w - x), Rgba8{255, 255, 255, 255}, blend);
  }
}

namespace {
// std::ceil of a float inside int's range, rounded the same way without a library call.
inline int CeilToInt(float f) {
  const int i = static_cast<int>(f);
  return i + (static_cast<float>(i) < f ? 1 : 0);
}

// The first pixel whose centre lies at or past f (a row, or a column).
inline int FirstCentreFrom(float f) { return CeilToInt(std::clamp(f - 0.5f, -1e8f, 1e8f)); }

// The texel at texture coordinate f (in texels), clamped to the texture: as the wide loop
// below finds it (truncated: the two differ only below 0, which becomes 0 either way).
inline int TexelAt(float f, int size) {
  if (!(f > 0.0f)) return 0;
  return static_cast<int>(std::min(f, static_cast<float>(size - 1)));
}

struct Span {
  // The x where an edge crosses a row, worked out from its upper end with the slope of the
  // whole edge, so two triangles sharing the edge find the same x.
  float x, y, slope;
  Span(Vec2 top, Vec2 bottom)
      : x(top.x), y(top.y), slope(bottom.y == top.y ? 0.0f : (bottom.x - top.x) / (bottom.y - top.y)) {}
  float At(float row) const { return x + (row - y) * slope; }
};
}  // namespace

void FillTriangle(uint32_t* dst, int pitch, const PixelRect& clip, const DrawVertex& a, const DrawVertex& b,
                  const DrawVertex& c, const Rgba8* tex, int tw, int th, BlendMode blend, int ox, int oy) {
  // Nothing to do outside the clip (a redraw of a small part passes most triangles by).
  if (std::max({a.pos.x, b.pos.x, c.pos.x}) < clip.x0 - 1 || std::min({a.pos.x, b.pos.x, c.pos.x}) > clip.x1 + 1 ||
      std::max({a.pos.y, b.pos.y, c.pos.y}) < clip.y0 - 1 || std::min({a.pos.y, b.pos.y, c.pos.y}) > clip.y1 + 1)
    return;
  const float area = (b.pos.x - a.pos.x) * (c.pos.y - a.pos.y) - (c.pos.x - a.pos.x) * (b.pos.y - a.pos.y);
  if (!(std::fabs(area) > 1e-6f)) return;
  // Corners from the top.
  const DrawVertex* v0 = &a;
  const DrawVertex* v1 = &b;
  const DrawVertex* v2 = &c;
  auto above = [](const DrawVertex* p, const DrawVertex* q) {
    return p->pos.y < q->pos.y || (p->pos.y == q->pos.y && p->pos.x < q->pos.x);
  };
  if (above(v1, v0)) std::swap(v0, v1);
  if (above(v2, v1)) std::swap(v1, v2);
  if (above(v1, v0)) std::swap(v0, v1);
  const int y0 = std::max(FirstCentreFrom(v0->pos.y), clip.y0), y1 = std::min(FirstCentreFrom(v2->pos.y), clip.y1);
  if (y0 >= y1) return;
  // Attributes as planes over the screen: value at a, change per pixel across and down.
  struct Plane {
    float at = 0, dx = 0, dy = 0;
  };
  const float perArea = 1.0f / area;
  const float bx = b.pos.x - a.pos.x, by = b.pos.y - a.pos.y, cx = c.pos.x - a.pos.x, cy = c.pos.y - a.pos.y;
  auto plane = [&](float va, float vb, float vc) {
    const float e1 = vb - va, e2 = vc - va;
    const float dx = (e1 * cy - e2 * by) * perArea, dy = (e2 * bx - e1 * cx) * perArea;
    return Plane{va - dx * a.pos.x - dy * a.pos.y, dx, dy};
  };
  const bool shaded = !(a.color == b.color && b.color == c.color);
  // Opaque drawing keeps no cover: the alpha plane is left flat there.
  const bool covers = blend != BlendMode::Opaque;
  Plane pr, pg, pb, pa, pu, pv;
  pr.at = a.color.r, pg.at = a.color.g, pb.at = a.color.b, pa.at = covers ? a.color.a : 255;
  if (shaded) {
    pr = plane(a.color.r, b.color.r, c.color.r), pg = plane(a.color.g, b.color.g, c.color.g);
    pb = plane(a.color.b, b.color.b, c.color.b);
    if (covers) pa = plane(a.color.a, b.color.a, c.color.a);
  }
  if (tex) {
    pu = plane(a.uv.x * tw, b.uv.x * tw, c.uv.x * tw);
    pv = plane(a.uv.y * th, b.uv.y * th, c.uv.y * th);
  }
  const Span longEdge(v0->pos, v2->pos), upper(v0->pos, v1->pos), lower(v1->pos, v2->pos);
  const uint32_t fr = a.color.r, fg = a.color.g, fb = a.color.b, fa = covers ? a.color.a : 255;
  // One colour replacing what is under it: each span is that colour's word.
  const bool solid = !shaded && !tex && (blend == BlendMode::Opaque || (fa == 255 && blend == BlendMode::Alpha));
  const uint32_t solidWord = 0xff000000u | fr << 16 | fg << 8 | fb;
#if defined(__SSE2__)
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3), zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xff000000u));
  const __m128 half = _mm_set1_ps(0.5f), top = _mm_set1_ps(255.0f), none = _mm_setzero_ps();
  const __m128i flat = _mm_setr_epi16(static_cast<int16_t>(fb), static_cast<int16_t>(fg), static_cast<int16_t>(fr),
                                      static_cast<int16_t>(fa), static_cast<int16_t>(fb), static_cast<int16_t>(fg),
                                      static_cast<int16_t>(fr), static_cast<int16_t>(fa));
  const __m128 lastU = _mm_set1_ps(static_cast<float>(tw - 1)), lastV = _mm_set1_ps(static_cast<float>(th - 1));
  auto channel = [&](float at, float dx, const __m128& pxs) {
    const __m128 val = _mm_add_ps(_mm_add_ps(_mm_set1_ps(at), _mm_mul_ps(_mm_set1_ps(dx), pxs)), half);
    return _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(val, none), top));
  };
  auto texelIndex = [&](float at, float dx, const __m128& pxs, const __m128& last) {
    // As TexelAt: not past 0 (a clear NaN included) nor past the last texel.
    const __m128 val = _mm_add_ps(_mm_set1_ps(at), _mm_mul_ps(_mm_set1_ps(dx), pxs));
    const __m128 inside = _mm_cmpgt_ps(val, none);
    return _mm_cvttps_epi32(_mm_and_ps(inside, _mm_min_ps(val, last)));
  };
#endif
  for (int y = y0; y < y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float xl0 = longEdge.At(py), xs = py < v1->pos.y ? upper.At(py) : lower.At(py);
    const float left = std::min(xl0, xs), right = std::max(xl0, xs);
    const int x0 = std::max(FirstCentreFrom(left), clip.x0), x1 = std::min(FirstCentreFrom(right), clip.x1);
    if (x0 >= x1) continue;
    uint32_t* d = dst + static_cast<size_t>(y + oy) * pitch + ox;
    if (solid) {
      std::fill(d + x0, d + x1, solidWord);
      continue;
    }
    // Each pixel's values come from its own place alone (not stepped from the span's first
    // pixel), so a redraw of a part of the triangle gives the same pixels as the whole.
    const float r0 = pr.at + pr.dy * py, g0 = pg.at + pg.dy * py, b0 = pb.at + pb.dy * py, a0 = pa.at + pa.dy * py;
    const float u0 = pu.at + pu.dy * py, w0 = pv.at + pv.dy * py;
    int x = x0;
#if defined(__SSE2__)
    // Four pixels at a time, each worked out exactly as the loop below does it.
    for (; x + 4 <= x1; x += 4) {
      const __m128 pxs = _mm_add_ps(_mm_cvtepi32_ps(_mm_add_epi32(_mm_set1_epi32(x), lanes)), half);
      __m128i lo = flat, hi = flat;
      if (shaded) {
        const __m128i alpha = covers ? channel(a0, pa.dx, pxs) : _mm_set1_epi32(255);
        const __m128i bg = _mm_packs_epi32(channel(b0, pb.dx, pxs), channel(g0, pg.dx, pxs));
        const __m128i ra = _mm_packs_epi32(channel(r0, pr.dx, pxs), alpha);
        const __m128i br = _mm_unpacklo_epi16(bg, ra), ga = _mm_unpackhi_epi16(bg, ra);
        lo = _mm_unpacklo_epi16(br, ga);
        hi = _mm_unpackhi_epi16(br, ga);
      }
      if (tex) {
        alignas(16) int tx[4], ty[4];
        _mm_store_si128(reinterpret_cast<__m128i*>(tx), texelIndex(u0, pu.dx, pxs, lastU));
        _mm_store_si128(reinterpret_cast<__m128i*>(ty), texelIndex(w0, pv.dx, pxs, lastV));
        uint32_t t4[4];
        for (int k = 0; k < 4; ++k) std::memcpy(&t4[k], &tex[static_cast<size_t>(ty[k]) * tw + tx[k]], 4);
        const __m128i texels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t4));
        lo = Div255x8(_mm_mullo_epi16(SourceLanes(_mm_unpacklo_epi8(texels, zero), false, zero), lo));
        hi = Div255x8(_mm_mullo_epi16(SourceLanes(_mm_unpackhi_epi8(texels, zero), false, zero), hi));
      }
      __m128i* at = reinterpret_cast<__m128i*>(d + x);
      if (blend != BlendMode::Opaque) {
        const __m128i under = _mm_loadu_si128(at);
        lo = Over(lo, _mm_unpacklo_epi8(under, zero), blend);
        hi = Over(hi, _mm_unpackhi_epi8(under, zero), blend);
      }
      _mm_storeu_si128(at, _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
    }
#endif
    for (; x < x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      uint32_t cr = fr, cg = fg, cb = fb, ca = fa;
      if (shaded) {
        auto q = [](float f) { return static_cast<uint32_t>(std::clamp(f + 0.5f, 0.0f, 255.0f)); };
        cr = q(r0 + pr.dx * px), cg = q(g0 + pg.dx * px), cb = q(b0 + pb.dx * px);
        ca = covers ? q(a0 + pa.dx * px) : 255;
      }
      if (tex) {
        const Rgba8 t = tex[static_cast<size_t>(TexelAt(w0 + pv.dx * px, th)) * tw + TexelAt(u0 + pu.dx * px, tw)];
        cr = Div255(t.r * cr), cg = Div255(t.g * cg), cb = Div255(t.b * cb), ca = Div255(t.a * ca);
      }
      BlendPixel(d[x], cr, cg, cb, ca, blend);
    }
  }
}

bool LooksRound(const Rgba8* texels, int w, int h) {
  if (w != h || w < 4) return false;
  const float c = w * 0.5f;
  auto at = [&](float x, float y, int channel) {
    // Bilinear sample at texel coordinates (x, y) (centres at +0.5), clear outside.
    const float fx = x - 0.5f, fy = y - 0.5f;
    const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    const float ax = fx - x0, ay = fy - y0;
    float sum = 0;
    for (int dy = 0; dy < 2; ++dy)
      for (int dx = 0; dx < 2; ++dx) {
        const int tx = x0 + dx, ty = y0 + dy;
        if (tx < 0 || ty < 0 || tx >= w || ty >= h) continue;
        const Rgba8 p = texels[static_cast<size_t>(ty) * w + tx];
        // Colours count as much as they show: weighted by their cover.
        const float v = channel == 3 ? p.a : (channel == 0 ? p.r : channel == 1 ? p.g : p.b) * (p.a / 255.0f);
        sum += v * (dx ? ax : 1 - ax) * (dy ? ay : 1 - ay);
      }
    return sum;
  };
  double total = 0;
  int count = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float px = x + 0.5f - c, py = y + 0.5f - c;
      const Rgba8 p = texels[static_cast<size_t>(y) * w + x];
      if (std::sqrt(px * px + py * py) > c + 0.5f && p.a > 8) return false;  // a corner shows
      for (float deg : {30.0f, 45.0f}) {
        const float r = deg * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
        const float qx = c + px * cs - py * sn, qy = c + px * sn + py * cs;
        for (int ch = 0; ch < 4; ++ch) {
          const float mine = ch == 3 ? p.a : (ch == 0 ? p.r : ch == 1 ? p.g : p.b) * (p.a / 255.0f);
          const float d = std::fabs(mine - at(qx, qy, ch));
          if (d > 40) return false;
          total += d;
          ++count;
        }
      }
    }
  return total / count < 4;
}

}  // namespace engine::softquads
