#include "engine/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

uint32_t Component::AssignTypeIndex() const {
  static std::unordered_map<std::type_index, uint32_t> indices;
  auto [it, added] = indices.try_emplace(std::type_index(typeid(*this)), static_cast<uint32_t>(indices.size() + 1));
  typeIndex_ = it->second;
  return typeIndex_;
}

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Scene& s = gameObject_->scene();
  if (on) s.ActivateComponent(*this);
  else s.DeactivateComponent(*this);
}

}  // namespace engine
