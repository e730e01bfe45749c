#include "engine/Physics.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

const Collider::Placement& Collider::Placed() const {
  Placement& p = placed_;
  const Transform& t = gameObject().transform();
  if (p.version == t.version()) return p;  // a change of shape clears the version
  p.version = t.version();
  const bool circle = shape == Shape::Circle;
  const Vec2 extent = circle ? Vec2{static_cast<const CircleCollider*>(this)->radius.get(), 0}
                             : static_cast<const BoxCollider*>(this)->size.get();
  const Vec2 offset = center.get();
  const Mat4& m = t.LocalToWorld();
  p.center = m.MultiplyPoint3x4(Vec3(offset, 0)).xy();
  // The world scale as Mat4::GetScale works it out, x and y only; again only when the
  // matrix's first two columns changed (most movers only move).
  if (std::memcmp(p.axes, m.m, sizeof p.axes) != 0) {
    std::memcpy(p.axes, m.m, sizeof p.axes);
    p.scale = {Vec3{m.m[0], m.m[1], m.m[2]}.Length(), Vec3{m.m[4], m.m[5], m.m[6]}.Length()};
  }
  const Vec2 s = p.scale;
  const Vec2 c = p.center;
  if (circle) {
    const float r = extent.x * std::max(s.x, s.y);
    p.reach = {r, r};
    p.bounds = {c.x - r, c.y - r, 2 * r, 2 * r};
  } else {
    const Vec2 h{extent.x * s.x * 0.5f, extent.y * s.y * 0.5f};
    p.reach = h;
    p.bounds = {c.x - h.x, c.y - h.y, 2 * h.x, 2 * h.y};
  }
  return p;
}

namespace {
bool CircleBox(Vec2 c, float r, Vec2 bc, Vec2 h) {
  float dx = std::max(std::fabs(c.x - bc.x) - h.x, 0.0f);
  float dy = std::max(std::fabs(c.y - bc.y) - h.y, 0.0f);
  return dx * dx + dy * dy < r * r;
}
}  // namespace

bool Physics::Overlap(const Collider& a, const Collider& b) { return Meet(a, a.Placed(), b, b.Placed()); }

bool Physics::Meet(const Collider& a, const Collider::Placement& pa, const Collider& b, const Collider::Placement& pb) {
  const Vec2 ca = pa.center, cb = pb.center;
  if (a.shape == Collider::Shape::Circle && b.shape == Collider::Shape::Circle) {
    float r = pa.reach.x + pb.reach.x;
    return (ca - cb).SqrLength() < r * r;
  }
  if (a.shape == Collider::Shape::Box && b.shape == Collider::Shape::Box) {
    const Vec2 ha = pa.reach, hb = pb.reach;
    return std::fabs(ca.x - cb.x) < ha.x + hb.x && std::fabs(ca.y - cb.y) < ha.y + hb.y;
  }
  if (a.shape == Collider::Shape::Circle) return CircleBox(ca, pa.reach.x, cb, pb.reach);
  return CircleBox(cb, pb.reach.x, ca, pa.reach);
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

Physics::Span Physics::SpanOf(const Collider& c) {
  const Rect& r = c.Placed().bounds;
  return {r.x, r.y, r.xMax(), r.yMax(), &c.gameObject(), r.width == 0 && r.height == 0};
}

// Steps a moved still collider must keep still before it goes back into the still grid.
constexpr uint8_t kSettleSteps = 30;

Collider::~Collider() {
  if (physics_) physics_->Leave(*this);
}

void Collider::FieldChanged() {
  placed_.version = 0;  // worked out again when next asked
  if (!physics_) return;
  // Only a still collider hears of its object's moves: a mover is looked at every step.
  if (countedStill_ == movable.get()) {
    countedStill_ = !countedStill_;
    uint16_t& n = gameObject().stillColliders_;
    n = static_cast<uint16_t>(countedStill_ ? n + 1 : n - 1);
  }
  physics_->Changed(*this, Physics::kShape);
}

void Physics::Join(Collider& c) {
  c.physics_ = this;
  if (!c.movable) {
    c.countedStill_ = true;
    ++c.gameObject().stillColliders_;
  }
  Changed(c, kState);
}

void Physics::Leave(Collider& c) {
  SetRole(c, Collider::Role::None);
  if (c.changes_) changed_[c.changeIndex_] = nullptr;
  c.changes_ = 0;
  if (c.countedStill_) --c.gameObject().stillColliders_;
  c.countedStill_ = false;
  c.physics_ = nullptr;
}

void Physics::Changed(Collider& c, uint8_t change) {
  if (c.physics_ != this) return;
  if (!c.changes_) {
    c.changeIndex_ = static_cast<uint32_t>(changed_.size());
    changed_.push_back(&c);
  }
  c.changes_ |= change;
}

void Physics::Moved(GameObject& o) {
  for (const auto& comp : o.components())
    if (auto* c = ComponentCast<Collider>(comp.get()); c && c->countedStill_) Changed(*c, kMoved);
}

void Physics::SetRole(Collider& c, Collider::Role role) {
  using Role = Collider::Role;
  if (c.role_ == role) return;
  auto unlist = [&c](std::vector<Collider*>& list) {
    Collider* last = list.back();
    list[c.roleIndex_] = last;
    last->roleIndex_ = c.roleIndex_;
    list.pop_back();
  };
  if (c.role_ == Role::Mover || role == Role::Mover) moversChanged_ = true;
  switch (c.role_) {
    case Role::Mover: unlist(movers_); break;
    case Role::Drifting: unlist(drifting_); break;
    case Role::Still:  // its place in the grid stays empty until the grid is built again
      still_[c.roleIndex_] = nullptr;
      --stillCount_;
      break;
    case Role::None: break;
  }
  c.role_ = role;
  std::vector<Collider*>* list = nullptr;
  switch (role) {
    case Role::Mover: list = &movers_; break;
    case Role::Drifting: list = &drifting_; break;
    case Role::Still:
      list = &still_;
      ++stillCount_;
      gridStale_ = true;
      break;
    case Role::None: return;
  }
  c.roleIndex_ = static_cast<uint32_t>(list->size());
  list->push_back(&c);
}

// A still collider that moved joins the drifting ones until it keeps still again. Once a
// step, for every switched-on still collider that moved or has not kept still for long.
void Physics::Settle(Collider& c) {
  if (c.settledStep_ == steps_) return;
  c.settledStep_ = steps_;
  const uint64_t version = c.gameObject().transform().version();
  if (!c.seen_) {
    c.seen_ = true;
    c.seenVersion_ = version;
    c.quietSteps_ = kSettleSteps;
  } else if (version != c.seenVersion_) {
    c.seenVersion_ = version;
    c.quietSteps_ = 0;
  } else if (c.quietSteps_ < kSettleSteps) {
    ++c.quietSteps_;
  }
  SetRole(c, c.quietSteps_ < kSettleSteps ? Collider::Role::Drifting : Collider::Role::Still);
}

void Physics::LookAgain(Collider& c) {
  const uint8_t change = c.changes_;
  c.changes_ = 0;
  if (c.IsDestroyPending() || !c.isActiveAndEnabled()) {
    SetRole(c, Collider::Role::None);
  } else if (c.movable) {
    SetRole(c, Collider::Role::Mover);
  } else {
    // Resized in place, it is found at its new size once the grid is built again.
    if (c.role_ == Collider::Role::Still && (change & kShape)) gridStale_ = true;
    Settle(c);
  }
}

namespace {
// False when the rectangle spans too many cells to walk: such a collider (a long wall)
// is tested against everything instead, so no part of it is ever missed.
template <class SpanT>
[[gnu::always_inline]] inline bool CellRangeOf(const SpanT& r, float inv, int& x0, int& y0, int& x1, int& y1) {
  // floor() of the clamped value (the libm call costs more than the rest of the test).
  auto q = [inv](float v) {
    const float c = std::clamp(v * inv, -4096.0f, 4096.0f);
    const int i = static_cast<int>(c);
    return c < static_cast<float>(i) ? i - 1 : i;
  };
  x0 = q(r.x0);
  y0 = q(r.y0);
  x1 = q(r.x1);
  y1 = q(r.y1);
  return x1 - x0 <= 64 && y1 - y0 <= 64;
}
}  // namespace

void Physics::BuildGrid() {
  gridStale_ = false;
  gridCellSize_ = cellSize;
  ++stillGridBuilds_;
  const float inv = 1.0f / cellSize;
  // The places of those that left are dropped.
  size_t kept = 0;
  for (Collider* c : still_) {
    if (!c) continue;
    c->roleIndex_ = static_cast<uint32_t>(kept);
    still_[kept++] = c;
  }
  still_.resize(kept);
  stillSpans_.clear();
  for (Collider* c : still_) stillSpans_.push_back(SpanOf(*c));
  // A dense grid over the cells the still colliders cover, each cell's entries in one
  // array (offsets per cell). A rack spread too wide for it leaves every still collider
  // to be tested against every mover: the grid only ever narrows whom to test, and what
  // truly overlaps always shares a cell.
  bigStill_.clear();
  cellOffsets_.clear();
  cellItems_.clear();
  stillRanges_.clear();
  gridW_ = gridH_ = 0;
  int gx0 = 0, gy0 = 0, gx1 = -1, gy1 = -1;
  for (uint32_t i = 0; i < still_.size(); ++i) {
    CellRange r;
    if (!CellRangeOf(stillSpans_[i], inv, r.x0, r.y0, r.x1, r.y1)) {
      bigStill_.push_back(i);
      r.x1 = r.x0 - 1;  // no cells
    } else if (gx1 < gx0) {
      gx0 = r.x0, gy0 = r.y0, gx1 = r.x1, gy1 = r.y1;
    } else {
      gx0 = std::min(gx0, r.x0), gy0 = std::min(gy0, r.y0), gx1 = std::max(gx1, r.x1), gy1 = std::max(gy1, r.y1);
    }
    stillRanges_.push_back(r);
  }
  constexpr int64_t kMaxCells = 1 << 16;
  if (gx1 >= gx0 && static_cast<int64_t>(gx1 - gx0 + 1) * (gy1 - gy0 + 1) > kMaxCells) {
    bigStill_.clear();
    for (uint32_t i = 0; i < still_.size(); ++i) bigStill_.push_back(i);
  } else if (gx1 >= gx0) {
    gridX0_ = gx0, gridY0_ = gy0, gridW_ = gx1 - gx0 + 1, gridH_ = gy1 - gy0 + 1;
    cellOffsets_.assign(static_cast<size_t>(gridW_) * gridH_ + 1, 0);
    for (const CellRange& r : stillRanges_)
      for (int y = r.y0; y <= r.y1 && r.x1 >= r.x0; ++y)
        for (int x = r.x0; x <= r.x1; ++x) ++cellOffsets_[static_cast<size_t>(y - gy0) * gridW_ + (x - gx0) + 1];
    for (size_t k = 1; k < cellOffsets_.size(); ++k) cellOffsets_[k] += cellOffsets_[k - 1];
    cellItems_.resize(cellOffsets_.back());
    std::vector<uint32_t>& fill = seen_;  // scratch: next free slot per cell
    fill.assign(cellOffsets_.begin(), cellOffsets_.end() - 1);
    for (uint32_t i = 0; i < still_.size(); ++i) {
      const CellRange& r = stillRanges_[i];
      for (int y = r.y0; y <= r.y1 && r.x1 >= r.x0; ++y)
        for (int x = r.x0; x <= r.x1; ++x) cellItems_[fill[static_cast<size_t>(y - gy0) * gridW_ + (x - gx0)]++] = i;
    }
  }
  stamps_.assign(still_.size(), 0);
  stamp_ = 0;
}

void Physics::Step(Scene& /*scene*/) {
  ++steps_;
  // What changed since the last step finds its role again; what moved lately counts its
  // steps of keeping still. Nothing else is looked at.
  for (size_t i = 0; i < changed_.size(); ++i)
    if (Collider* c = changed_[i]) LookAgain(*c);
  changed_.clear();
  for (size_t i = 0; i < drifting_.size();) {
    Collider* c = drifting_[i];
    Settle(*c);
    if (i < drifting_.size() && drifting_[i] == c) ++i;
  }
  // The still grid is built again only when a still collider came or changed shape in it.
  if (gridStale_ || cellSize != gridCellSize_) BuildGrid();
  movingSpans_.resize(movers_.size());
  for (size_t i = 0; i < movers_.size(); ++i) movingSpans_[i] = SpanOf(*movers_[i]);
  driftingSpans_.resize(drifting_.size());
  for (size_t i = 0; i < drifting_.size(); ++i) driftingSpans_[i] = SpanOf(*drifting_[i]);
  const float inv = 1.0f / cellSize;
  auto cellRange = [inv](const Span& r, int& x0, int& y0, int& x1, int& y1) { return CellRangeOf(r, inv, x0, y0, x1, y1); };

  current_.clear();
  auto addPair = [this](Collider* a, Collider* b) {
    if (b->serial() < a->serial()) std::swap(a, b);
    current_.push_back({a->serial(), b->serial(), a->id(), b->id()});
  };
  auto layersMeet = [this](const Collider* a, const Collider* b) {
    return !GetIgnoreLayerCollision(a->gameObject().layer, b->gameObject().layer);
  };
  for (size_t m = 0; m < movers_.size(); ++m) {
    Collider* mc = movers_[m];
    const Span& mb = movingSpans_[m];
    const GameObject* owner = mb.owner;
    const bool point = mb.point;
    // The still colliders in the grid cells the mover covers are the same as last step's
    // while neither those cells nor the still grid changed: a mover rarely leaves its cells
    // from one step to the next. They are tested every step as they stand now.
    int cells[4];
    const bool inGrid = cellRange(mb, cells[0], cells[1], cells[2], cells[3]);
    if (inGrid) {
      cells[0] = std::max(cells[0], gridX0_), cells[1] = std::max(cells[1], gridY0_);
      cells[2] = std::min(cells[2], gridX0_ + gridW_ - 1), cells[3] = std::min(cells[3], gridY0_ + gridH_ - 1);
    } else {
      cells[0] = cells[1] = cells[2] = cells[3] = 0;
    }
    std::vector<uint32_t>& near = mc->nearStill_;
    if (mc->nearBuild_ != stillGridBuilds_ || mc->nearAll_ != !inGrid || std::memcmp(cells, mc->nearCells_, sizeof cells) != 0) {
      mc->nearBuild_ = stillGridBuilds_;
      mc->nearAll_ = !inGrid;
      std::memcpy(mc->nearCells_, cells, sizeof cells);
      near.clear();
      auto take = [&](uint32_t si) {
        if (still_[si] && stillSpans_[si].owner != owner) near.push_back(si);
      };
      if (inGrid) {
        if (++stamp_ == 0) {  // the stamps wrapped: start them over
          std::fill(stamps_.begin(), stamps_.end(), 0);
          stamp_ = 1;
        }
        for (int y = cells[1]; y <= cells[3]; ++y)
          for (int x = cells[0]; x <= cells[2]; ++x) {
            const size_t cell = static_cast<size_t>(y - gridY0_) * gridW_ + (x - gridX0_);
            for (uint32_t k = cellOffsets_[cell]; k < cellOffsets_[cell + 1]; ++k) {
              const uint32_t si = cellItems_[k];
              if (stamps_[si] == stamp_) continue;
              stamps_[si] = stamp_;
              take(si);
            }
          }
        for (uint32_t si : bigStill_) take(si);
      } else {
        for (uint32_t si = 0; si < still_.size(); ++si) take(si);
      }
    }
    for (uint32_t si : near) {
      Collider* sc = still_[si];
      if (!sc || !(point || mb.Overlaps(stillSpans_[si]))) continue;
      if (layersMeet(mc, sc) && Meet(*mc, mc->placed_, *sc, sc->placed_)) addPair(mc, sc);
    }
    for (size_t d = 0; d < drifting_.size(); ++d) {
      const Span& db = driftingSpans_[d];
      if (db.owner == owner || (!point && !mb.Overlaps(db))) continue;
      Collider* dc = drifting_[d];
      if (layersMeet(mc, dc) && Meet(*mc, mc->placed_, *dc, dc->placed_)) addPair(mc, dc);
    }
  }
  // Movers against each other, where their bounds overlap. A rack moved as a whole is all
  // movers, so they are swept along x: by left edge, each meets only those starting before
  // its right edge. (Bounds that are not numbers cannot be put in order: all pairs then.)
  auto meetMovers = [&](uint32_t m, uint32_t n) {
    const Span& mb = movingSpans_[m];
    const Span& ob = movingSpans_[n];
    if (!mb.Overlaps(ob) || ob.owner == mb.owner) return;
    Collider* a = movers_[m];
    Collider* b = movers_[n];
    if (layersMeet(a, b) && Meet(*a, a->placed_, *b, b->placed_)) addPair(a, b);
  };
  // The order is kept from step to step (movers move little in one): sorting it again by
  // insertion is then a pass over the list.
  bool ordered = true;
  for (const Span& b : movingSpans_) ordered = ordered && b.x0 == b.x0 && b.x1 == b.x1;
  if (moversChanged_ || sweep_.size() != movers_.size()) {
    moversChanged_ = false;
    sweep_.resize(movers_.size());
    for (uint32_t m = 0; m < movers_.size(); ++m) sweep_[m] = m;
  }
  if (ordered) {
    for (size_t i = 1; i < sweep_.size(); ++i) {
      const uint32_t m = sweep_[i];
      const float x0 = movingSpans_[m].x0;
      size_t j = i;
      for (; j > 0 && x0 < movingSpans_[sweep_[j - 1]].x0; --j) sweep_[j] = sweep_[j - 1];
      sweep_[j] = m;
    }
    for (size_t i = 0; i < sweep_.size(); ++i) {
      const float right = movingSpans_[sweep_[i]].x1;
      for (size_t j = i + 1; j < sweep_.size() && movingSpans_[sweep_[j]].x0 < right; ++j) meetMovers(sweep_[i], sweep_[j]);
    }
  } else {
    for (uint32_t m = 0; m < movers_.size(); ++m)
      for (uint32_t n = m + 1; n < movers_.size(); ++n) meetMovers(m, n);
  }
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());

  // Which of this step's pairs were there last step, and which of last step's ended: both
  // lists are in order, so one walk along them tells.
  was_.assign(current_.size(), 0);
  ended_.clear();
  for (size_t i = 0, j = 0; i < current_.size() || j < previous_.size();) {
    if (j == previous_.size() || (i < current_.size() && current_[i] < previous_[j])) {
      ++i;
    } else if (i == current_.size() || previous_[j] < current_[i]) {
      ended_.push_back(static_cast<uint32_t>(j++));
    } else {
      was_[i++] = 1;
      ++j;
    }
  }
  // Enter / stay for this step's pairs, exit for last step's pairs that ended.
  for (size_t i = 0; i < current_.size(); ++i) {
    const Pair& p = current_[i];
    auto* a = static_cast<Collider*>(Object::Find(p.a));
    auto* b = static_cast<Collider*>(Object::Find(p.b));
    if (!a || !b) continue;
    int kind = was_[i] ? 1 : 0;
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled() && !a->IsDestroyPending() && !b->IsDestroyPending()) {
      Deliver(a->gameObject(), *b, kind);
    }
    if (a->isActiveAndEnabled() && b->isActiveAndEnabled() && !a->IsDestroyPending() && !b->IsDestroyPending()) {
      Deliver(b->gameObject(), *a, kind);
    }
  }
  for (uint32_t j : ended_) {
    const Pair& p = previous_[j];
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
