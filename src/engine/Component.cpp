/*
 * Numbers concrete component types, records which frame hooks each type lacks, and passes enabled
 * changes on to physics and the scene.
 */
#include "engine/Component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {

Transform& Component::transform() const { return gameObject_->transform(); }

uint32_t Component::IndexOfType(const std::type_info& type) {
  static std::unordered_map<std::type_index, uint32_t> indices;
  // Numbering starts at 1 because typeIndex() treats 0 as not looked up; a known type keeps its
  // number.
  auto [it, added] = indices.try_emplace(std::type_index(type), static_cast<uint32_t>(indices.size() + 1));
  return it->second;
}

uint32_t Component::AssignTypeIndex() const {
  typeIndex_ = IndexOfType(typeid(*this));
  return typeIndex_;
}

void Component::NoteNoHook(FrameHook hook) {
  std::vector<uint8_t>& lacks = typesLackingHooks_;
  const uint32_t type = typeIndex();
  if (type >= lacks.size()) lacks.resize(type + 1, 0);
  // A repeat report leaves the counter alone, so hooksLearned() moves only for new knowledge.
  if (lacks[type] & hook) return;
  lacks[type] |= hook;
  ++hooksLearned_;
}

void Component::SetEnabled(bool on) {
  if (on == enabled_) return;
  enabled_ = on;
  Scene& s = gameObject_->scene();
  if (auto* col = ComponentCast<Collider>(this)) s.physics().Changed(*col, Physics::kState);
  if (on) s.ActivateComponent(*this);
  else s.DeactivateComponent(*this);
}

}  // namespace engine
