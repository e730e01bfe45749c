#pragma once
// A texture made from generated pixels (RGBA, 8 bits each, rows top to bottom). The
// backend uploads it on first use and again only when `version` changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };

class Texture {
 public:
  Texture(int width, int height, std::string name = {});
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {}) {
    return std::make_shared<Texture>(width, height, std::move(name));
  }

  std::string name;
  TextureFilter filter = TextureFilter::Linear;

  int width() const { return width_; }
  int height() const { return height_; }
  // Process-unique id; the backend keys its uploaded copy by it.
  uint64_t uid() const { return uid_; }
  uint64_t version() const { return version_; }

  Rgba8 GetPixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, Rgba8 c) { pixels_[static_cast<size_t>(y) * width_ + x] = c; }
  void SetPixel(int x, int y, Color c) { SetPixel(x, y, Rgba8::From(c)); }
  void Fill(Rgba8 c);
  std::vector<Rgba8>& pixels() { return pixels_; }
  const std::vector<Rgba8>& pixels() const { return pixels_; }
  // Marks the pixels changed, so the backend uploads them again.
  void Apply() { ++version_; }

 private:
  int width_, height_;
  uint64_t uid_;
  uint64_t version_ = 1;
  std::vector<Rgba8> pixels_;
};

}  // namespace engine
