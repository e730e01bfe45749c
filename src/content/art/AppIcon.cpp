#include "content/art/AppIcon.h"

#include <algorithm>
#include <cmath>

#include "content/art/PixelCanvas.h"

namespace content {

using art::PixelCanvas;
using engine::Color;

std::vector<engine::Rgba8> AppIcon::Draw(int pixels) {
  PixelCanvas c(pixels, pixels);
  const bool tiny = pixels <= 24;  // small sizes keep only the big shapes
  auto tile = [](float x, float y) { return PixelCanvas::Box(x, y, 0.5f, 0.5f, 0.46f, 0.46f, 0.16f); };

  // Deep space: navy at the top, violet below, a faint nebula glow behind the rack.
  c.Fill(tile, [](float x, float y) {
    float t = std::clamp(y, 0.0f, 1.0f);
    float neb = std::exp(-((x - 0.62f) * (x - 0.62f) + (y - 0.34f) * (y - 0.34f)) * 9.0f);
    return Color(0.03f + 0.10f * t + 0.20f * neb, 0.04f + 0.02f * t + 0.06f * neb, 0.13f + 0.14f * t + 0.22f * neb, 1);
  });
  if (!tiny) {
    // A few fixed stars.
    const float stars[][3] = {{0.20f, 0.16f, 0.010f}, {0.82f, 0.12f, 0.008f}, {0.14f, 0.56f, 0.007f},
                              {0.88f, 0.58f, 0.009f}, {0.70f, 0.72f, 0.006f}, {0.28f, 0.78f, 0.007f}};
    for (const auto& s : stars) {
      float sx = s[0], sy = s[1], r = std::max(s[2], 0.6f / pixels);
      c.Fill([=](float x, float y) { return PixelCanvas::Circle(x, y, sx, sy, r); }, Color(0.9f, 0.92f, 1, 0.9f));
    }
  }

  // The rack: two rows of bevelled blocks in the play field's colours.
  const Color rows[2][3] = {{Color(0.93f, 0.30f, 0.86f), Color(0.20f, 0.86f, 0.72f), Color(0.98f, 0.78f, 0.20f)},
                            {Color(0.25f, 0.80f, 0.95f), Color(0.93f, 0.30f, 0.86f), Color(0.20f, 0.86f, 0.72f)}};
  const float bw = 0.118f, bh = 0.052f;
  for (int r = 0; r < 2; ++r)
    for (int k = 0; k < 3; ++k) {
      if (r == 1 && k == 2) continue;  // one block already broken
      float cx = 0.25f + k * 0.25f, cy = 0.22f + r * 0.13f;
      Color base = rows[r][k];
      auto block = [=](float x, float y) { return PixelCanvas::Box(x, y, cx, cy, bw, bh, 0.018f); };
      c.Glow(block, Color(base.r, base.g, base.b, 0.35f), 0.05f);
      c.Fill(block, [=](float, float y) {
        float t = (y - (cy - bh)) / (2 * bh);  // lit from above: light top edge, darker bottom
        float k2 = t < 0.22f ? 1.35f : (t > 0.78f ? 0.62f : 1.0f - 0.15f * t);
        return Color(std::min(base.r * k2, 1.0f), std::min(base.g * k2, 1.0f), std::min(base.b * k2, 1.0f), 1);
      });
    }

  // The ball rising from the paddle, its trail behind it.
  const float bx = 0.60f, by = 0.54f, br = 0.062f;
  for (int i = 5; i >= 1; --i) {
    float t = i / 5.0f;
    float tx = bx - 0.10f * t, ty = by + 0.20f * t, tr = br * (1 - 0.55f * t);
    c.Fill([=](float x, float y) { return PixelCanvas::Circle(x, y, tx, ty, tr); },
           Color(0.55f, 0.85f, 1, 0.28f * (1 - t) + 0.06f));
  }
  auto ball = [=](float x, float y) { return PixelCanvas::Circle(x, y, bx, by, br); };
  c.Glow(ball, Color(0.6f, 0.9f, 1, 0.55f), 0.09f);
  c.Fill(ball, [=](float x, float y) {
    float d = std::hypot(x - (bx - br * 0.35f), y - (by - br * 0.35f)) / (br * 1.6f);
    float k = std::clamp(1.0f - d * d * 0.55f, 0.55f, 1.0f);
    return Color(k, k, std::min(1.0f, k + 0.05f), 1);
  });

  // The paddle near the bottom, with its neon underglow.
  auto paddle = [](float x, float y) { return PixelCanvas::Box(x, y, 0.46f, 0.82f, 0.20f, 0.040f, 0.035f); };
  c.Glow(paddle, Color(0.35f, 0.65f, 1, 0.6f), 0.08f);
  c.Fill(paddle, [](float, float y) {
    float t = (y - 0.78f) / 0.08f;
    float k = t < 0.3f ? 1.0f : 0.78f;
    return Color(0.80f * k, 0.90f * k, 1.0f * k, 1);
  });

  // A thin bright rim keeps the tile readable on dark and light panels alike.
  c.Fill([&](float x, float y) { return std::fabs(tile(x, y) + 0.006f) - 0.006f; }, Color(0.45f, 0.55f, 1, 0.85f));
  return c.ToPixels();
}

}  // namespace content
