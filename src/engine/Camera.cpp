/*
 * Keeps a list of enabled cameras and converts between world space and screen pixels. OnEnable and
 * OnDisable maintain the list, and main() returns its first usable entry. Projection and ray
 * building both take the aspect from the current Screen size, so points and rays agree after a
 * resize.
 */
#include "engine/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {
namespace {
std::vector<Ref<Camera>>& Cameras() {
  static std::vector<Ref<Camera>> c;
  return c;
}
}  // namespace

bool Ray::IntersectPlaneZ(float planeZ, Vec3& hit) const {
  // A nearly parallel ray is refused before the division, which would otherwise give a huge or
  // infinite t.
  if (std::fabs(direction.z) < 1e-8f) return false;
  float t = (planeZ - origin.z) / direction.z;
  if (t < 0) return false;
  hit = GetPoint(t);
  return true;
}

Camera* Camera::main() {
  auto& cams = Cameras();
  // Invalid references are purged first, so the loop below can dereference each entry.
  std::erase_if(cams, [](const Ref<Camera>& r) { return !r.IsValid(); });
  for (auto& r : cams)
    if (r->isActiveAndEnabled()) return r.Get();
  return nullptr;
}

void Camera::OnEnable() { Cameras().push_back(Ref<Camera>(this)); }
void Camera::OnDisable() {
  std::erase_if(Cameras(), [this](const Ref<Camera>& r) { return r.Get() == this || !r.IsValid(); });
}

Mat4 Camera::ViewMatrix() const {
  // Camera space: x right, y up, z forward; ignore scale.
  const Transform& t = transform();
  Mat4 world = Mat4::TRS(t.position(), t.rotation(), Vec3::One());
  return world.Inverse();
}

Mat4 Camera::RestViewMatrix() const {
  const Transform& t = transform();
  return Mat4::TRS(shaking ? restPosition : t.position(), t.rotation(), Vec3::One()).Inverse();
}

Mat4 Camera::ProjectionMatrix() const {
  float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  return Mat4::Perspective(fieldOfView, aspect, nearClipPlane, farClipPlane);
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 view = ViewMatrix().MultiplyPoint3x4(world);
  Vec3 ndc = ProjectionMatrix().MultiplyPoint(view);
  return {(ndc.x * 0.5f + 0.5f) * Screen::width(), (ndc.y * 0.5f + 0.5f) * Screen::height(), view.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
  Ray r = ScreenPointToRay({s.x, s.y});
  // Distance along the view axis, not along the ray.
  Vec3 fwd = transform().rotation().Rotate({0, 0, 1});
  // Depth runs along the view axis, so the ray must go further off-centre: at 60 degrees the
  // cosine is 0.5, and a depth of 10 needs 20 units of ray.
  float cosA = Vec3::Dot(r.direction, fwd);
  if (cosA < 1e-6f) cosA = 1e-6f;
  return r.GetPoint(s.z / cosA);
}

Ray Camera::ScreenPointToRay(Vec2 s) const {
  float aspect = static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
  float nx = s.x / Screen::width() * 2 - 1;
  float ny = s.y / Screen::height() * 2 - 1;
  float tanHalf = std::tan(fieldOfView * kDeg2Rad * 0.5f);
  // With a 90 degree field of view and aspect 2, tanHalf is 1: the middle of the right edge (nx 1,
  // ny 0) gives (2, 0, 1) before rotation.
  Vec3 dirCam{nx * tanHalf * aspect, ny * tanHalf, 1};
  Quat rot = transform().rotation();
  return {transform().position(), rot.Rotate(dirCam).Normalized()};
}

}  // namespace engine
