#pragma once
// A perspective camera. The game's camera looks along +z at the play plane z = 0.
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

struct Ray {
  Vec3 origin;
  Vec3 direction;  // unit length
  Vec3 GetPoint(float t) const { return origin + direction * t; }
  // Where the ray meets the plane z = planeZ; false when parallel or behind.
  bool IntersectPlaneZ(float planeZ, Vec3& hit) const;
};

class Camera final : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::Black();
  // While the camera shakes, where it rests (world); whoever shakes it keeps these up to
  // date. A renderer may draw still things from the rest and shift their picture on screen
  // instead of drawing them again every frame.
  bool shaking = false;
  Vec3 restPosition;

  // The first enabled camera (the one the renderer uses), or null.
  static Camera* main();

  Mat4 ViewMatrix() const;                 // world -> camera
  Mat4 RestViewMatrix() const;             // the same from where the camera rests (no shake)
  Mat4 ProjectionMatrix() const;           // camera -> clip, for the current screen aspect
  Mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }
  // World point -> screen pixels (origin bottom-left, as touches are) and depth in world units.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // Screen pixels (origin bottom-left) -> world ray.
  Ray ScreenPointToRay(Vec2 screen) const;
  // Screen pixels (origin bottom-left) at a given distance from the camera -> world point.
  Vec3 ScreenToWorldPoint(Vec3 screenAndDepth) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
