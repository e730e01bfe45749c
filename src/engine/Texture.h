#pragma once
// A texture made from generated pixels (RGBA, 8 bits each, rows top to bottom). The
// backend uploads it on first use and again only when `version` changes.
//
// A "later" texture is made when first needed: by the first call that asks for its size or
// its pixels (the backend's upload when it is first drawn, or a layout that measures it),
// or ahead of that in the main loop's idle time (MakePending). A run that never draws nor
// measures it (headless) never makes it. Textures are made on the main thread only.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TextureFilter { Linear, Nearest };

class Texture {
 public:
  using Maker = std::function<std::shared_ptr<Texture>()>;

  Texture(int width, int height, std::string name = {});
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {}) {
    return std::make_shared<Texture>(width, height, std::move(name));
  }
  // A texture that takes size, pixels, filter and name from what `make` returns, when first
  // needed (see above).
  static std::shared_ptr<Texture> Later(Maker make);
  // Makes queued later textures, oldest first, until `seconds` have gone by (at least one
  // when any waits and seconds > 0). Returns how many it made.
  static int MakePending(double seconds);

  std::string name;
  TextureFilter filter = TextureFilter::Linear;

  int width() const {
    if (maker_) Make();
    return width_;
  }
  int height() const {
    if (maker_) Make();
    return height_;
  }
  // Process-unique id; the backend keys its uploaded copy by it.
  uint64_t uid() const { return uid_; }
  uint64_t version() const { return version_; }
  // False while a later texture waits to be made.
  bool made() const { return !maker_; }

  Rgba8 GetPixel(int x, int y) const { return pixels()[static_cast<size_t>(y) * width_ + x]; }
  void SetPixel(int x, int y, Rgba8 c) { pixels()[static_cast<size_t>(y) * width_ + x] = c; }
  void SetPixel(int x, int y, Color c) { SetPixel(x, y, Rgba8::From(c)); }
  void Fill(Rgba8 c);
  std::vector<Rgba8>& pixels() {
    if (maker_) Make();
    return pixels_;
  }
  const std::vector<Rgba8>& pixels() const {
    if (maker_) Make();
    return pixels_;
  }
  // Marks the pixels changed, so the backend uploads them again.
  void Apply() { ++version_; }

 private:
  void Make() const;
  mutable int width_, height_;
  uint64_t uid_;
  uint64_t version_ = 1;
  mutable std::vector<Rgba8> pixels_;
  mutable Maker maker_;
};

}  // namespace engine
