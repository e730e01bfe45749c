#pragma once
// Small shared rules of the enemies: the bounce of a ball off a round piece, turning +X
// onto a direction (effects that spray along it), and what counts as the object a piece
// removes when it goes (its parent, the template's root).
#include "engine/Math.h"

namespace engine {
class GameObject;
}

namespace enemies {

// Zero counts as positive.
inline int SignOf(float v) { return v >= 0 ? 1 : -1; }

// Reflect-off: on the dominant axis of the offset (dx, dy) from the piece to the ball, the
// direction's component is negated when it heads into the piece; z is kept.
engine::Vec3 ReflectOff(engine::Vec3 direction, float dx, float dy);

// The rotation that turns `from` onto `to` (both need not be unit length).
engine::Quat FromToRotation(engine::Vec3 from, engine::Vec3 to);

// The object to remove with a piece: its parent when it has one, else itself.
engine::GameObject& ParentOrSelf(engine::GameObject& o);

}  // namespace enemies
