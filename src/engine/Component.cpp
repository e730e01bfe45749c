#include "engine/Component.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && gameObject_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Scene& s = gameObject_->scene();
  if (on) s.ActivateComponent(*this);
  else s.DeactivateComponent(*this);
}

}  // namespace engine
