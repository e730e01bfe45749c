#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Vec2 Collider::WorldCenter() const {
  const Mat4& m = transform().LocalToWorld();
  return m.MultiplyPoint3x4(Vec3(center, 0)).xy();
}

float CircleCollider::WorldRadius() const {
  Vec3 s = transform().LocalToWorld().GetScale();
  return radius * std::max(s.x, s.y);
}

Vec2 BoxCollider::WorldHalfSize() const {
  Vec3 s = transform().LocalToWorld().GetScale();
  return {size.x * s.x * 0.5f, size.y * s.y * 0.5f};
}

Rect Collider::WorldBounds() const {
  Vec2 c = WorldCenter();
  if (shape == Shape::Circle) {
    float r = static_cast<const CircleCollider*>(this)->WorldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
  }
  Vec2 h = static_cast<const BoxCollider*>(this)->WorldHalfSize();
  return {c.x - h.x, c.y - h.y, 2 * h.x, 2 * h.y};
}

namespace {
bool CircleBox(Vec2 c, float r, Vec2 bc, Vec2 h) {
  float dx = std::max(std::fabs(c.x - bc.x) - h.x, 0.0f);
  float dy = std::max(std::fabs(c.y - bc.y) - h.y, 0.0f);
  return dx * dx + dy * dy < r * r;
}
}  // namespace

bool Physics::Overlap(const Collider& a, const Collider& b) {
  Vec2 ca = a.WorldCenter(), cb = b.WorldCenter();
  if (a.shape == Collider::Shape::Circle && b.shape == Collider::Shape::Circle) {
    float r = static_cast<const CircleCollider&>(a).WorldRadius() + static_cast<const CircleCollider&>(b).WorldRadius();
    return (ca - cb).SqrLength() < r * r;
  }
  if (a.shape == Collider::Shape::Box && b.shape == Collider::Shape::Box) {
    Vec2 ha = static_cast<const BoxCollider&>(a).WorldHalfSize(), hb = static_cast<const BoxCollider&>(b).WorldHalfSize();
    return std::fabs(ca.x - cb.x) < ha.x + hb.x && std::fabs(ca.y - cb.y) < ha.y + hb.y;
  }
  if (a.shape == Collider::Shape::Circle)
    return CircleBox(ca, static_cast<const CircleCollider&>(a).WorldRadius(), cb, static_cast<const BoxCollider&>(b).WorldHalfSize());
  return CircleBox(cb, static_cast<const CircleCollider&>(b).WorldRadius(), ca, static_cast<const BoxCollider&>(a).WorldHalfSize());
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
  if (ignore) {
    ignoreMask_[a] |= 1u << b;
    ignoreMask_[b] |= 1u << a;
  } else {
    ignoreMask_[a] &= ~(1u << b);
    ignoreMask_[b] &= ~(1u << a);
  }
}

bool Physics::GetIgnoreLayerCollision(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  return (ignoreMask_[a] >> b) & 1u;
}

namespace {
int64_t CellKey(int cx, int cy) { return (static_cast<int64_t>(cx) << 32) ^ static_cast<uint32_t>(cy); }

uint64_t FloatBits(float f) {
  uint32_t u;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

uint64_t ShapeBits(const Collider& c) {
  uint64_t h = FloatBits(c.center.x) ^ (FloatBits(c.center.y) << 29);
  if (c.shape == Collider::Shape::Circle) return h ^ (FloatBits(static_cast<const CircleCollider&>(c).radius) << 13);
  const Vec2 sz = static_cast<const BoxCollider&>(c).size;
  return h ^ (FloatBits(sz.x) << 13) ^ (FloatBits(sz.y) << 37);
}

void Deliver(GameObject& self, Collider& other, int kind) {
  auto& comps = self.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
    if (kind == 0) c->OnTriggerEnter(other);
    else if (kind == 1) c->OnTriggerStay(other);
    else c->OnTriggerExit(other);
  }
}
}  // namespace

// Steps a moved still collider must keep still before it goes back into the still grid.
constexpr uint8_t kSettleSteps = 30;

void Physics::Step(Scene& scene) {
  // Still colliders rarely change: their grid is rebuilt only when one of them moved,
  // came, went, or was switched on or off.
  moving_.clear();
  movingBounds_.clear();
  drifting_.clear();
  driftingBounds_.clear();
  uint64_t sig = 1469598103934665603ull;
  size_t stillCount = 0;
  for (Collider* c : scene.colliders()) {
    if (c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
    if (c->movable) {
      moving_.push_back(c);
      movingBounds_.push_back(c->WorldBounds());
    } else {
      // A still collider that moved joins the drifting ones until it keeps still again.
      const uint64_t version = c->transform().version();
      if (!c->seen_) {
        c->seen_ = true;
        c->seenVersion_ = version;
        c->quietSteps_ = kSettleSteps;
      } else if (version != c->seenVersion_) {
        c->seenVersion_ = version;
        c->quietSteps_ = 0;
      } else if (c->quietSteps_ < kSettleSteps) {
        ++c->quietSteps_;
      }
      if (c->quietSteps_ < kSettleSteps) {
        drifting_.push_back(c);
        driftingBounds_.push_back(c->WorldBounds());
        continue;
      }
      ++stillCount;
      uint64_t v = (static_cast<uint64_t>(c->id().index) << 32) ^ c->id().generation ^ (c->transform().version() << 20);
      sig = (sig ^ v) * 1099511628211ull;
      // Its own shape counts too: a block resized in place must be found at its new size.
      sig = (sig ^ ShapeBits(*c)) * 1099511628211ull;
    }
  }
  sig ^= stillCount;
  const float inv = 1.0f / cellSize;
  // False when the rectangle spans too many cells to walk: such a collider (a long wall)
  // is tested against everything instead, so no part of it is ever missed.
  auto cellRange = [inv](const Rect& r, int& x0, int& y0, int& x1, int& y1) {
    auto q = [inv](float v) { return static_cast<int>(std::floor(std::clamp(v * inv, -4096.0f, 4096.0f))); };
    x0 = q(r.x);
    y0 = q(r.y);
    x1 = q(r.xMax());
    y1 = q(r.yMax());
    return x1 - x0 <= 64 && y1 - y0 <= 64;
  };
  if (sig != stillSignature_ || cellSize != gridCellSize_) {
    stillSignature_ = sig;
    gridCellSize_ = cellSize;
    ++stillGridBuilds_;
    still_.clear();
    stillBounds_.clear();
    for (Collider* c : scene.colliders()) {
      if (c->IsDestroyPending() || !c->isActiveAndEnabled() || c->movable || c->quietSteps_ < kSettleSteps) continue;
      still_.push_back(c);
      stillBounds_.push_back(c->WorldBounds());
    }
    for (auto& [k, v] : grid_) v.clear();
    bigStill_.clear();
    for (uint32_t i = 0; i < still_.size(); ++i) {
      int x0, y0, x1, y1;
      if (!cellRange(stillBounds_[i], x0, y0, x1, y1)) {
        bigStill_.push_back(i);
        continue;
      }
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) grid_[CellKey(x, y)].push_back(i);
    }
  }

  current_.clear();
  auto addPair = [this](Collider* a, Collider* b) {
    if (b->serial() < a->serial()) std::swap(a, b);
    current_.push_back({a->serial(), b->serial(), a->id(), b->id()});
  };
  auto layersMeet = [this](const Collider* a, const Collider* b) {
    return !GetIgnoreLayerCollision(a->gameObject().layer, b->gameObject().layer);
  };
  std::vector<uint32_t>& seen = seen_;
  for (size_t m = 0; m < moving_.size(); ++m) {
    Collider* mc = moving_[m];
    const Rect& mb = movingBounds_[m];
    auto testStill = [&](uint32_t si) {
      Collider* sc = still_[si];
      if (&sc->gameObject() == &mc->gameObject()) return;
      if (!mb.Overlaps(stillBounds_[si]) && !(mb.width == 0 && mb.height == 0)) return;
      if (layersMeet(mc, sc) && Overlap(*mc, *sc)) addPair(mc, sc);
    };
    int x0, y0, x1, y1;
    if (cellRange(mb, x0, y0, x1, y1)) {
      seen.clear();
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          auto it = grid_.find(CellKey(x, y));
          if (it == grid_.end()) continue;
          for (uint32_t si : it->second) {
            if (std::find(seen.begin(), seen.end(), si) != seen.end()) continue;
            seen.push_back(si);
            testStill(si);
          }
        }
      for (uint32_t si : bigStill_) testStill(si);
    } else {
      for (uint32_t si = 0; si < still_.size(); ++si) testStill(si);
    }
    for (size_t d = 0; d < drifting_.size(); ++d) {
      Collider* dc = drifting_[d];
      if (&dc->gameObject() == &mc->gameObject()) continue;
      if (!mb.Overlaps(driftingBounds_[d]) && !(mb.width == 0 && mb.height == 0)) continue;
      if (layersMeet(mc, dc) && Overlap(*mc, *dc)) addPair(mc, dc);
    }
    for (size_t n = m + 1; n < moving_.size(); ++n) {
      Collider* oc = moving_[n];
      if (&oc->gameObject() == &mc->gameObject()) continue;
      if (!mb.Overlaps(movingBounds_[n])) continue;
      if (layersMeet(mc, oc) && Overlap(*mc, *oc)) addPair(mc, oc);
    }
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

  // Enter / stay for this step's pairs, exit for last step's pairs that ended.
  for (const Pair& p : current_) {
    bool was = std::binary_search(previous_.begin(), previous_.end(), p);
    auto* a = static_cast<Collider*>(Object::Find(p.a));
    auto* b = static_cast<Collider*>(Object::Find(p.b));
    if (!a || !b) continue;
    int kind = was ? 1 : 0;
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled() && !a->IsDestroyPending() && !b->IsDestroyPending()) {
      Deliver(a->gameObject(), *b, kind);
    }
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled() && !a->IsDestroyPending() && !b->IsDestroyPending()) {
      Deliver(b->gameObject(), *a, kind);
    }
  }
  for (const Pair& p : previous_) {
    if (std::binary_search(current_.begin(), current_.end(), p)) continue;
    auto* a = static_cast<Collider*>(Object::Find(p.a));
    auto* b = static_cast<Collider*>(Object::Find(p.b));
    if (!a || !b || a->IsDestroyPending() || b->IsDestroyPending()) continue;
    Deliver(a->gameObject(), *b, 2);
    Deliver(b->gameObject(), *a, 2);
  }
  // This step's pairs become the last step's; current_ is refilled from scratch next step.
  std::swap(previous_, current_);
}

std::vector<Collider*> Physics::OverlapCircle(Scene& scene, Vec2 center, float radius) const {
  std::vector<Collider*> out;
  for (Collider* c : scene.colliders()) {
    if (c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
    Vec2 cc = c->WorldCenter();
    bool hit;
    if (c->shape == Collider::Shape::Circle) {
      float r = radius + static_cast<CircleCollider*>(c)->WorldRadius();
      hit = (cc - center).SqrLength() < r * r;
    } else {
      hit = CircleBox(center, radius, cc, static_cast<BoxCollider*>(c)->WorldHalfSize());
    }
    if (hit) out.push_back(c);
  }
  return out;
}

}  // namespace engine
