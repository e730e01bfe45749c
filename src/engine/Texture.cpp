/*
 * Holds generated pixels in memory, either filled at once or put off until needed. Later puts a 1
 * x 1 placeholder with a maker in a shared list of weak references; the first call for its size or
 * pixels, a Fill, or MakePending then runs Make, which takes over what the maker returns. An empty
 * maker_ is what marks a texture as made.
 */
#include "engine/Texture.h"

#include <algorithm>
#include <chrono>

namespace engine {
namespace {
uint64_t NextUid() {
  static uint64_t next = 1;
  return next++;
}
// Later textures not made yet, oldest first.
std::vector<std::weak_ptr<Texture>>& Pending() {
  static std::vector<std::weak_ptr<Texture>> pending;
  return pending;
}
}  // namespace

// Sizes below 1 become 1, so 0 x 5 gives 1 x 5 and there is always a pixel.
Texture::Texture(int w, int h, std::string n)
    : name(std::move(n)), width_(std::max(w, 1)), height_(std::max(h, 1)), uid_(NextUid()),
      pixels_(static_cast<size_t>(width_) * height_, Rgba8{0, 0, 0, 0}) {}

std::shared_ptr<Texture> Texture::Later(Maker make) {
  auto t = std::make_shared<Texture>(1, 1);
  if (!make) return t;
  t->maker_ = std::move(make);
  auto& pending = Pending();
  if (pending.size() >= 256)  // headless runs never make them: drop the ones gone or made
    std::erase_if(pending, [](const std::weak_ptr<Texture>& w) {
      auto p = w.lock();
      return !p || p->made();
    });
  pending.push_back(t);
  return t;
}

void Texture::Make() const {
  // Taken out before it runs, so a maker that reads this texture sees the placeholder instead of
  // starting Make again.
  Maker make = std::move(maker_);
  maker_ = nullptr;
  std::shared_ptr<Texture> src = make ? make() : nullptr;
  auto& self = const_cast<Texture&>(*this);
  if (!src) return;  // stays the 1 x 1 clear texture
  width_ = src->width();
  height_ = src->height();
  pixels_ = std::move(src->pixels());
  self.filter = src->filter;
  if (self.name.empty()) self.name = src->name;
  pixels_.resize(static_cast<size_t>(width_) * height_, Rgba8{0, 0, 0, 0});
}

int Texture::MakePending(double seconds) {
  auto& pending = Pending();
  if (seconds <= 0 || pending.empty()) return 0;
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  int count = 0;
  size_t i = 0;
  while (i < pending.size()) {
    std::shared_ptr<Texture> t = pending[i++].lock();
    if (!t || t->made()) continue;
    t->Make();
    ++count;
    if (Clock::now() >= end) break;
  }
  pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(i));
  return count;
}

void Texture::Fill(Rgba8 c) {
  // Made first, or a later Make would overwrite the fill.
  if (maker_) Make();
  std::fill(pixels_.begin(), pixels_.end(), c);
  ++version_;
}

}  // namespace engine
