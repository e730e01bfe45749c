#include "engine/Texture.h"

#include <algorithm>

namespace engine {
namespace {
uint64_t NextUid() {
  static uint64_t next = 1;
  return next++;
}
}  // namespace

Texture::Texture(int w, int h, std::string n)
    : name(std::move(n)), width_(std::max(w, 1)), height_(std::max(h, 1)), uid_(NextUid()),
      pixels_(static_cast<size_t>(width_) * height_, Rgba8{0, 0, 0, 0}) {}

void Texture::Fill(Rgba8 c) {
  std::fill(pixels_.begin(), pixels_.end(), c);
  ++version_;
}

}  // namespace engine
