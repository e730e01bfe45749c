/*
 * Stateless helpers; the vector functions take copies and return the result.
 */
#include "enemies/EnemyMath.h"

#include <cmath>

#include "engine/GameObject.h"

namespace enemies {

engine::Vec3 ReflectOff(engine::Vec3 d, float dx, float dy) {
  if (std::fabs(dx) >= std::fabs(dy)) {
    if (SignOf(-d.x) == SignOf(dx)) d.x = -d.x;
  } else {
    // Direction (0.6, -0.8) at offset (-0.2, 0.5) heads down into the piece, so y becomes 0.8 and
    // x stays.
    if (SignOf(-d.y) == SignOf(dy)) d.y = -d.y;
  }
  return d;
}

engine::Quat FromToRotation(engine::Vec3 from, engine::Vec3 to) {
  const engine::Vec3 a = from.Normalized(), b = to.Normalized();
  if (a.SqrLength() == 0 || b.SqrLength() == 0) return engine::Quat::Identity();
  const float d = engine::Vec3::Dot(a, b);
  // Here the cross product vanishes and 1 + d nears 0, so the general formula below would divide
  // by almost nothing.
  if (d < -0.99999f) {
    // Opposite: half a turn about any axis square to `from`.
    engine::Vec3 axis = engine::Vec3::Cross({1, 0, 0}, a);
    if (axis.SqrLength() < 1e-6f) axis = engine::Vec3::Cross({0, 1, 0}, a);
    return engine::Quat::AngleAxis(180.0f, axis.Normalized());
  }
  const engine::Vec3 c = engine::Vec3::Cross(a, b);
  // Normalising (a x b, 1 + a.b) gives the rotation without trigonometry: +X to +Y gives (0, 0, 1,
  // 1), which is 90 degrees about Z.
  engine::Quat q{c.x, c.y, c.z, 1.0f + d};
  const float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

engine::GameObject& ParentOrSelf(engine::GameObject& o) {
  engine::Transform* p = o.transform().parent();
  return p ? p->gameObject() : o;
}

}  // namespace enemies
