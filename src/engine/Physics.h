#pragma once
// Trigger volumes in the play plane (x, y): circles and boxes. No rigid-body dynamics;
// objects move themselves and the physics only tells who touches whom. After every
// fixed step the overlapping pairs are found (uniform-grid broad phase) and compared
// with the previous step's: new pairs get OnTriggerEnter, continuing ones OnTriggerStay,
// ended ones OnTriggerExit, on every component of both objects.
//
// A pair is only looked at when at least one side is `movable` (balls, the paddle,
// pickups): two still blocks touching never report anything, and the still majority
// costs one grid insert per step.
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

class Scene;
class GameObject;

class Collider : public Component {
 public:
  enum class Shape { Circle, Box };
  explicit Collider(Shape s) : shape(s) {}
  const Shape shape;
  Vec2 center;           // local offset, scaled by the object's world scale
  bool movable = false;  // set on things that move by themselves
  // World-space bounds from the object's transform (rotation is ignored for boxes).
  Rect WorldBounds() const { return Placed().bounds; }  // x,y = min corner (y up here), width/height
  Vec2 WorldCenter() const { return Placed().center; }

 protected:
  // Where the collider stands in the world, as last worked out. It is worked out again only
  // when the transform (or one above it) or the shape's own fields changed since: most
  // colliders stand still between steps, and a mover is asked several times a step.
  struct Placement {
    uint64_t version = 0;       // the transform's version it was worked out at; 0: never
    uint32_t shapeBits[4] = {};  // center.x, center.y and radius (circle) or size (box), as bits
    Vec2 center;                // world centre
    Vec2 reach;                 // x: a circle's world radius; a box's world half size
    Rect bounds;
  };
  const Placement& Placed() const;

 private:
  friend class Physics;
  mutable Placement placed_;
  // A mover's still colliders within its bounds, as found for those bounds (bits) in that
  // build of the still grid.
  uint64_t nearBuild_ = 0;
  uint32_t nearKey_[4] = {};
  bool nearPoint_ = false;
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
  float radius = 0.5f;  // local units, scaled by the larger of x and y world scale
  float WorldRadius() const { return Placed().reach.x; }
};

class BoxCollider final : public Collider {
 public:
  BoxCollider() : Collider(Shape::Box) {}
  Vec2 size{1, 1};  // local units, scaled by the world scale
  Vec2 WorldHalfSize() const { return Placed().reach; }
};

class Physics {
 public:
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
  void Reset() {
    current_.clear();
    previous_.clear();
    stillSignature_ = 0;
  }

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
  // Scratch kept across steps so a step allocates nothing once warm.
  std::vector<Collider*> still_, moving_;
  std::vector<Span> stillSpans_, movingSpans_;
  std::vector<Collider*> drifting_;  // still colliders that moved lately: tested against every mover
  std::vector<Span> driftingSpans_;
  std::vector<uint32_t> sweep_;  // movers by the left edge of their bounds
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
  uint64_t stillSignature_ = 0;
  uint64_t stillGridBuilds_ = 0;
  float gridCellSize_ = 0;
};

}  // namespace engine
