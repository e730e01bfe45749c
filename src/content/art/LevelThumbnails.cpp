/*
 * Turns a level's layout text into a small picture and keeps it as a PNG between runs. Get tries
 * the cache folder first; on a miss Render builds the level in a LevelRack, paints sky, glows and
 * blocks into a float pixel buffer, and Get saves the result. The file name carries a hash of what
 * the drawing depends on, so a changed layout misses the cache instead of showing an old picture.
 * Later puts the same path behind a function given to the texture.
 */
#include "content/art/LevelThumbnails.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

#include "content/LevelRack.h"
#include "content/art/BodyLooks.h"
#include "engine/CacheFolder.h"
#include "engine/DataFolder.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/MeshRenderer.h"
#include "engine/Png.h"
#include "engine/Physics.h"
#include "levels/GameLevel.h"
#include "persistence/LevelDescription.h"
#include "pieces/BlockManager.h"

namespace content {
using engine::Color;
using engine::Vec3;

namespace {

// Raise when the drawing changes, so every cached picture is drawn again.
constexpr const char* kPictureVersion = "rack-picture-1";
// Tied to kWidth and kHeight: the 14 by 13.5 unit field comes to 112 by 108 pixels, so changing
// one without the others crops the field or leaves a margin.
constexpr float kPixelsPerUnit = 8.0f;  // four per half-unit cell

// Takes the running hash, so calls can be chained over several strings. The multiplication is
// meant to wrap at 64 bits.
uint64_t Fnv1a(uint64_t h, const std::string& bytes) {
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

// World x from -7 to 7 and y from 0 to 13.5 onto the picture (rows top down).
float PixelX(float x) { return (x + 7.0f) * kPixelsPerUnit; }
float PixelY(float y) { return (13.5f - y) * kPixelsPerUnit; }

// Edges round outward and are clipped to the picture, so a rectangle wholly outside draws nothing.
void FillRect(std::vector<Color>& px, float x0, float y0, float x1, float y1, Color c) {
  const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), ix1 = std::min(LevelThumbnails::kWidth, static_cast<int>(std::ceil(x1)));
  const int iy0 = std::max(0, static_cast<int>(std::floor(y0))), iy1 = std::min(LevelThumbnails::kHeight, static_cast<int>(std::ceil(y1)));
  for (int y = iy0; y < iy1; ++y)
    for (int x = ix0; x < ix1; ++x) {
      // A lit top edge and a shaded bottom edge read as a bevel at this size.
      float shade = 1.0f;
      // The first match wins: the top row is bright right into both corners, and the bottom left
      // corner is dark.
      if (y == iy0) shade = 1.35f;
      else if (y == iy1 - 1 || x == ix1 - 1) shade = 0.6f;
      else if (x == ix0) shade = 1.15f;
      Color& p = px[static_cast<size_t>(y) * LevelThumbnails::kWidth + x];
      p = Color::Lerp(p, c * shade, c.a);
    }
}

// Adds light with a soft falloff and no cut-off: at `radius` pixels from the centre about 37% of
// the colour is left. Overlapping glows add up.
void AddGlow(std::vector<Color>& px, float cx, float cy, float radius, Color c) {
  for (int y = 0; y < LevelThumbnails::kHeight; ++y)
    for (int x = 0; x < LevelThumbnails::kWidth; ++x) {
      const float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      const float k = std::exp(-(dx * dx + dy * dy) / (radius * radius));
      Color& p = px[static_cast<size_t>(y) * LevelThumbnails::kWidth + x];
      p = p + c * k;
    }
}

}  // namespace

// The slashes keep neighbouring numbers apart, so 1 and 12 hash differently from 11 and 2. A
// further level field that comes to affect the drawing must be added here, or old pictures stay in
// use.
std::string LevelThumbnails::Key(const LevelDescription& level, const std::string& layout) {
  uint64_t h = 14695981039346656037ull;
  h = Fnv1a(h, kPictureVersion);
  h = Fnv1a(h, std::to_string(level.difficultyTier) + "/" + std::to_string(level.bonusItemType) + "/" +
                   (level.isBossLevel ? "boss" : "level") + "/");
  h = Fnv1a(h, layout);
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

// Empty when there is no cache folder; callers must test for that before using the path.
std::string LevelThumbnails::CachePath(const LevelDescription& level, const std::string& layout) {
  const std::string folder = engine::CacheFolder::SubFolder("thumbnails");
  if (folder.empty()) return {};
  return (std::filesystem::path(folder) / (level.name + "-" + Key(level, layout) + ".png")).string();
}

std::shared_ptr<engine::Texture> LevelThumbnails::Render(const LevelDescription& level, const std::string& layout) {
  std::vector<Color> px(static_cast<size_t>(kWidth) * kHeight);
  // The body's sky: its backdrop's colours, darkened so the blocks stand out.
  const auto& sky = BodyLooks::Backdrop(level.difficultyTier);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      // The middle of the backdrop, where the field lies, a little wider than the field.
      const int sx = sky->width() * 3 / 10 + x * sky->width() * 4 / 10 / kWidth;
      const int sy = sky->height() / 10 + y * sky->height() * 8 / 10 / kHeight;
      const engine::Rgba8 s = sky->GetPixel(sx, sy);
      px[static_cast<size_t>(y) * kWidth + x] = Color(s.r / 255.0f, s.g / 255.0f, s.b / 255.0f, 1) * 0.7f;
    }
  LevelRack rack(level, layout);
  // Glows for what the layout placed besides blocks (bosses, hazards, movers' anchors).
  for (const auto& o : rack.scene().objects()) {
    // Only root objects get a glow, so one built from several parts glows once. Blocks are painted
    // in the next loop.
    if (o->transform().parent() || o->GetComponentInChildren<BlockManager>() || o->GetComponent<GameLevel>()) continue;
    if (o->name == "BlockTheme" || o->name == "GameManager") continue;
    if (!o->GetComponentInChildren<engine::MeshRenderer>()) continue;
    const Vec3 p = o->transform().position();
    AddGlow(px, PixelX(p.x), PixelY(p.y), level.isBossLevel ? 14.0f : 6.0f,
            level.isBossLevel ? Color(0.9f, 0.25f, 0.2f, 1) : Color(0.4f, 0.9f, 0.5f, 1) * 0.8f);
  }
  // Painted after the glows so that blocks lie on top of them.
  for (BlockManager* b : rack.scene().FindObjectsOfType<BlockManager>()) {
    const engine::GameObject& body = b->gameObject();
    // A block with a parent takes its place and turn from that parent, not from its own transform.
    const engine::Transform* pivot = body.transform().parent();
    const Vec3 p = (pivot ? *pivot : body.transform()).position();
    engine::Vec2 size{0.5f, 0.5f};
    if (const auto* box = body.GetComponent<engine::BoxCollider>()) size = box->size;
    // Turned a quarter: wide becomes tall.
    const Vec3 right = (pivot ? *pivot : body.transform()).rotation().Rotate(Vec3{1, 0, 0});
    // After a quarter turn the right vector points along y, so a 1 by 0.5 block is drawn 0.5 by 1.
    if (std::fabs(right.y) > std::fabs(right.x)) std::swap(size.x, size.y);
    Color c(0.8f, 0.8f, 0.8f, 1);
    if (const auto* r = body.GetComponent<engine::MeshRenderer>(); r && r->material) c = r->material->color;
    // Keeps nearly transparent blocks visible against the sky.
    c.a = std::max(c.a, 0.55f);
    const float hw = size.x * 0.5f * kPixelsPerUnit, hh = size.y * 0.5f * kPixelsPerUnit;
    // The half-pixel inset absorbs rounding errors: a 1 unit wide block at x 0 runs from 52.5 to
    // 59.5 and fills columns 52 to 59, where an edge at 60.001 would spill into a ninth column.
    FillRect(px, PixelX(p.x) - hw + 0.5f, PixelY(p.y) - hh + 0.5f, PixelX(p.x) + hw - 0.5f, PixelY(p.y) + hh - 0.5f, c);
  }
  auto tex = engine::Texture::Create(kWidth, kHeight, "Thumbnail" + level.name);
  for (size_t i = 0; i < px.size(); ++i) {
    Color c = px[i];
    // Blending and adding also changed alpha; the finished picture must be opaque.
    c.a = 1;
    tex->pixels()[i] = engine::Rgba8::From(c);
  }
  tex->Apply();
  return tex;
}

std::shared_ptr<engine::Texture> LevelThumbnails::Later(const LevelDescription& level, const std::string& layoutFolder) {
  // Captures copies, because the function may run after the caller's level and folder are gone.
  return engine::Texture::Later([level, layoutFolder]() -> std::shared_ptr<engine::Texture> {
    const auto layout =
        engine::DataFolder::ReadFileAt((std::filesystem::path(layoutFolder) / level.layout).string());
    // The plain picture for an unreadable layout bypasses Get, so it is never written to the
    // cache.
    if (!layout) {
      auto plain = engine::Texture::Create(kWidth, kHeight, "Thumbnail" + level.name);
      plain->Fill(engine::Rgba8{8, 10, 24, 255});
      return plain;
    }
    return Get(level, *layout);
  });
}

std::shared_ptr<engine::Texture> LevelThumbnails::FromCache(const LevelDescription& level, const std::string& layout) {
  const std::string path = CachePath(level, layout);
  std::error_code ec;
  if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::vector<engine::Rgba8> pixels;
  int w = 0, h = 0;
  // An unreadable file or one of another size counts as a miss, and Get then draws it again over
  // the same path.
  if (!engine::ReadPng(path, pixels, w, h) || w != kWidth || h != kHeight) return nullptr;
  auto tex = engine::Texture::Create(w, h, "Thumbnail" + level.name);
  tex->pixels() = std::move(pixels);
  tex->Apply();
  return tex;
}

std::shared_ptr<engine::Texture> LevelThumbnails::Get(const LevelDescription& level, const std::string& layout) {
  if (auto cached = FromCache(level, layout)) return cached;
  auto tex = Render(level, layout);
  const std::string path = CachePath(level, layout);
  if (path.empty()) return tex;  // no cache folder: drawn again next time
  // Older pictures of this level were drawn from another layout: they go.
  std::error_code ec;
  const std::string prefix = level.name + "-";
  const std::string keep = std::filesystem::path(path).filename().string();
  for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path(), ec)) {
    const std::string n = e.path().filename().string();
    // The exact length, 16 hash digits plus 4 for ".png", protects levels whose names start alike:
    // for "Moon" a match has 25 characters, while a picture of "Moon-2" has 27 and stays.
    if (n != keep && n.rfind(prefix, 0) == 0 && n.size() == prefix.size() + 16 + 4 && n.ends_with(".png"))
      std::filesystem::remove(e.path(), ec);
  }
  // A failed write costs only a redraw next time; the picture is still returned.
  if (!engine::WritePng(path, tex->pixels(), kWidth, kHeight))
    engine::Log::Warning("Cannot keep the level picture " + path);
  return tex;
}

}  // namespace content
