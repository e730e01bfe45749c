#pragma once
// Trigger volumes in the play plane (x, y): circles and boxes. No rigid-body dynamics;
// objects move themselves and the physics only tells who touches whom. After every
// fixed step the overlapping pairs are found (uniform-grid broad phase) and compared
// with the previous step's: new pairs get OnTriggerEnter, continuing ones OnTriggerStay,
// ended ones OnTriggerExit, on every component of both objects.
//
// A pair is only looked at when at least one side is `movable` (balls, the paddle,
// pickups): two still blocks touching never report anything. Colliders tell the physics
// when they change (moved, resized, switched on or off, made movable, destroyed), so a
// step looks only at the movers and at what changed: the still majority stays in a grid
// that is built again only when what it holds changes.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class GameObject;
class Collider;
class Physics;

// A collider's field that tells its collider when it is set to a new value, so the
// physics hears of every change of shape; it reads as the value it holds.
template <class T>
class ColliderField {
 public:
  ColliderField(Collider* owner, T value) : owner_(owner), value_(value) {}
  ColliderField(const ColliderField&) = delete;
  ColliderField& operator=(const T& value);
  ColliderField& operator=(const ColliderField& other) { return *this = other.value_; }
  operator const T&() const { return value_; }
  const T& get() const { return value_; }

 private:
  Collider* owner_;
  T value_;
};

class Collider : public Component {
 public:
  enum class Shape { Circle, Box };
  explicit Collider(Shape s) : shape(s) {}
  ~Collider() override;
  const Shape shape;
  ColliderField<Vec2> center{this, {}};       // local offset, scaled by the object's world scale
  ColliderField<bool> movable{this, false};  // set on things that move by themselves
  // World-space bounds from the object's transform (rotation is ignored for boxes).
  Rect WorldBounds() const { return Placed().bounds; }  // x,y = min corner (y up here), width/height
  Vec2 WorldCenter() const { return Placed().center; }

 protected:
  // Where the collider stands in the world, as last worked out. It is worked out again only
  // when the transform (or one above it) or the shape's own fields changed since: most
  // colliders stand still between steps, and a mover is asked several times a step.
  struct Placement {
    uint64_t version = 0;  // the transform's version it was worked out at; 0: never, or the shape changed since
    Vec2 center;                // world centre
    Vec2 reach;                 // x: a circle's world radius; a box's world half size
    Rect bounds;
    float axes[8] = {};         // the world matrix's first two columns the scale was worked out from
    Vec2 scale;                 // world scale along x and y
  };
  const Placement& Placed() const;
  // A field of the shape (or `movable`) changed.
  void FieldChanged();

 private:
  friend class Physics;
  template <class T>
  friend class ColliderField;
  mutable Placement placed_;
  // The physics this collider belongs to (its scene's), once its object holds it.
  Physics* physics_ = nullptr;
  // What the physics does with it now: nothing (off, destroyed), a mover, a still collider
  // that moved lately (tested against every mover), or one in the still grid; and its
  // place in that list.
  enum class Role : uint8_t { None, Mover, Drifting, Still };
  Role role_ = Role::None;
  uint32_t roleIndex_ = 0;
  // Changes heard since the last step (bits), and its place in the list of those.
  uint8_t changes_ = 0;
  uint32_t changeIndex_ = 0;
  uint64_t settledStep_ = 0;  // the step it was last looked at as a still collider
  bool countedStill_ = false;  // counted in its object's still colliders (it hears of their moves)
  // A mover's still colliders in the grid cells it covers, as found for those cells (or
  // for all of them) in that build of the still grid.
  uint64_t nearBuild_ = 0;
  int nearCells_[4] = {};
  bool nearAll_ = false;
  std::vector<uint32_t> nearStill_;
  // Still colliders that keep moving (carried by a mover) stay out of the still grid until
  // they have kept still for a while, so they never force it to be rebuilt every step.
  uint64_t seenVersion_ = 0;
  bool seen_ = false;
  uint8_t quietSteps_ = 0;
};

class CircleCollider final : public Collider {
 public:
  CircleCollider() : Collider(Shape::Circle) {}
  ColliderField<float> radius{this, 0.5f};  // local units, scaled by the larger of x and y world scale
  float WorldRadius() const { return Placed().reach.x; }
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  ColliderField<Vec2> size{this, {1, 1}};  // local units, scaled by the world scale
  Vec2 WorldHalfSize() const { return Placed().reach; }
};

class Physics {
 public:
  Physics() = default;
  Physics(const Physics&) = delete;
  Physics& operator=(const Physics&) = delete;
  // Finds contacts and delivers the callbacks. Called by the scene after each fixed step.
  void Step(Scene& scene);
  // Two colliders overlap now (same test as the step uses).
  static bool Overlap(const Collider& a, const Collider& b);
  // Layers that never touch each other.
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  bool GetIgnoreLayerCollision(int a, int b) const;
  // Broad-phase cell size in world units.
  float cellSize = 1.0f;
  // Colliders overlapping a circle now (a bomb blast, a query).
  std::vector<Collider*> OverlapCircle(Scene& scene, Vec2 center, float radius) const;
  // Contacts seen in the last step (for digests and tests).
  size_t contactCount() const { return previous_.size(); }
  // How many times the still colliders' grid was built (tests, benchmarks).
  uint64_t stillGridBuilds() const { return stillGridBuilds_; }
  // Still colliders in the grid now, and those that moved lately (tests).
  size_t stillCount() const { return stillCount_; }
  size_t driftingCount() const { return drifting_.size(); }
  void Reset() {
    current_.clear();
    previous_.clear();
    gridStale_ = true;
  }

  // What the scene and the colliders tell the physics. A collider joins when its object
  // holds it and leaves when it is destroyed; in between every change that may matter is
  // heard (and looked at in the next step).
  enum Change : uint8_t { kMoved = 1, kShape = 2, kState = 4 };
  void Join(Collider& c);
  void Leave(Collider& c);
  void Changed(Collider& c, uint8_t change);
  // The object's transform (or one above it) changed: its still colliders moved.
  void Moved(GameObject& o);

 private:
  // Pairs are ordered by creation serials, so contacts are delivered in the same order in
  // every run that builds the same scene, whichever registry slots the objects got.
  struct Pair {
    uint64_t sa, sb;  // sa < sb
    ObjectId a, b;
    bool operator==(const Pair& o) const { return sa == o.sa && sb == o.sb; }
    bool operator<(const Pair& o) const { return sa < o.sa || (sa == o.sa && sb < o.sb); }
  };
  std::vector<Pair> current_, previous_;
  uint32_t ignoreMask_[32] = {};
  // Bounds by their edges (min x, min y, max x, max y as x + width and y + height), with
  // the owner beside them: the tests of a step read these arrays, not the colliders.
  struct Span {
    float x0, y0, x1, y1;
    const GameObject* owner;
    bool point;  // no width and no height
    bool Overlaps(const Span& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  static Span SpanOf(const Collider& c);
  // The test of Overlap on placements already worked out: in a step every collider tested
  // was placed this step (movers, drifting ones) or heard of no change since the grid
  // placed it.
  static bool Meet(const Collider& a, const Collider::Placement& pa, const Collider& b, const Collider::Placement& pb);
  void SetRole(Collider& c, Collider::Role role);
  void LookAgain(Collider& c);  // after a change: which role it has now
  void Settle(Collider& c);     // a still collider's steps of keeping still
  void BuildGrid();
  // Every list below holds live colliders only: a collider leaves them all when it is
  // destroyed (a destroyed one in the still grid leaves an empty entry there).
  std::vector<Collider*> movers_;    // switched-on movers
  std::vector<Collider*> drifting_;  // still colliders that moved lately: tested against every mover
  std::vector<Collider*> changed_;   // heard of since the last step (null: left since)
  // The still grid's colliders (null: left the grid since it was built); those that came
  // since it was built are at the end, and the grid is built again before the next use.
  std::vector<Collider*> still_;
  size_t stillCount_ = 0;
  bool gridStale_ = true;
  uint64_t steps_ = 0;
  // Scratch kept across steps so a step allocates nothing once warm.
  std::vector<Span> stillSpans_, movingSpans_;
  std::vector<Span> driftingSpans_;
  std::vector<uint32_t> sweep_;  // movers by the left edge of their bounds
  bool moversChanged_ = false;   // a mover came or went: the sweep starts over
  std::vector<uint8_t> was_;     // per pair of this step: it was there last step
  std::vector<uint32_t> ended_;  // last step's pairs that ended
  // The still grid: cells [gridX0_, gridX0_ + gridW_) x [gridY0_, gridY0_ + gridH_); cell k's
  // still colliders are cellItems_[cellOffsets_[k] .. cellOffsets_[k + 1]).
  struct CellRange {
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  };
  int gridX0_ = 0, gridY0_ = 0, gridW_ = 0, gridH_ = 0;
  std::vector<uint32_t> cellOffsets_, cellItems_;
  std::vector<CellRange> stillRanges_;
  std::vector<uint32_t> stamps_;  // per still collider: the mover that last met it in the grid
  uint32_t stamp_ = 0;
  std::vector<uint32_t> bigStill_;  // still colliders too large for the grid: tested against every mover
  std::vector<uint32_t> seen_;
  uint64_t stillGridBuilds_ = 0;
  float gridCellSize_ = 0;
};

template <class T>
ColliderField<T>& ColliderField<T>::operator=(const T& value) {
  if (!(value == value_)) {
    value_ = value;
    owner_->FieldChanged();
  }
  return *this;
}

}  // namespace engine
