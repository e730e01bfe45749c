/*
 * Links components to their object and carries active changes down the transform tree, telling the
 * scene about each object whose effective state flips.
 */
#include "engine/GameObject.h"

#include "engine/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string n) : name(std::move(n)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->gameObject_ = this;
  c->ownerActive_ = &activeInHierarchy_;
  // Taken before the move below, which leaves c empty.
  Component& ref = *c;
  components_.push_back(std::move(c));
  scene_->Register(ref);
}

void GameObject::SetActive(bool active) {
  if (active == activeSelf_) return;
  activeSelf_ = active;
  Transform* p = transform_.parent();
  UpdateActiveInHierarchy(p ? p->gameObject().activeInHierarchy() : true);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  // Under an inactive parent this stays false whatever activeSelf_ says, so the scene is not told.
  bool now = parentActive && activeSelf_;
  if (now != activeInHierarchy_) {
    activeInHierarchy_ = now;
    scene_->OnHierarchyActiveChanged(*this);
  }
  for (Transform* ch : transform_.children()) ch->gameObject().UpdateActiveInHierarchy(now);
}

}  // namespace engine
