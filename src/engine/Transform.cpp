/*
 * Keeps a tree of local positions, rotations and scales and works out world matrices only when
 * read. A setter that changes something calls MarkDirty, which flags the whole subtree;
 * LocalToWorld then rebuilds the matrix from the parent's and keeps it. SetPosition and
 * SetRotation turn their value into the parent's space and go through the local setters.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <cstring>

#include "engine/GameObject.h"
#include "engine/Scene.h"

namespace engine {
namespace {
uint64_t& VersionCounter() {
  static uint64_t v = 1;
  return v;
}
}  // namespace

void Transform::MarkDirty() {
  dirty_ = true;
  // One counter serves all transforms, so each change gets a number not used before. It is raised
  // even when already dirty, as a reader may hold the last version.
  version_ = ++VersionCounter();
  // Still colliders are kept where they stood until they hear they moved.
  if (owner_->stillColliders_) owner_->scene().physics().Moved(*owner_);
  for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(Vec3 p) {
  if (p == localPosition_) return;
  localPosition_ = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quat r) {
  if (r == localRotation_) return;
  localRotation_ = r;
  MarkDirty();
}
void Transform::SetLocalScale(Vec3 s) {
  if (s == localScale_) return;
  localScale_ = s;
  MarkDirty();
}

const Mat4& Transform::LocalToWorld() const {
  if (dirty_) {
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_ = parent_ ? parent_->LocalToWorld() * local : local;
    dirty_ = false;
  }
  return world_;
}

void Transform::SetPosition(Vec3 p) {
  SetLocalPosition(parent_ ? parent_->LocalToWorld().Inverse().MultiplyPoint3x4(p) : p);
}

Quat Transform::rotation() const {
  Quat r = localRotation_;
  for (Transform* t = parent_; t; t = t->parent_) r = t->localRotation_ * r;
  return r;
}

void Transform::SetRotation(Quat r) {
  if (parent_) {
    Quat pr = parent_->rotation();
    // For a unit quaternion the conjugate is the inverse; it takes the parent's turn off the world
    // rotation.
    Quat inv{-pr.x, -pr.y, -pr.z, pr.w};
    SetLocalRotation(inv * r);
  } else {
    SetLocalRotation(r);
  }
}

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_ || parent == this) return;
  for (Transform* p = parent; p; p = p->parent_) assert(p != this && "a transform cannot be its own ancestor");
  // Read before the links change, since world values depend on the old parent.
  Vec3 worldPos = position();
  Quat worldRot = rotation();
  Vec3 worldScale = lossyScale();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (keepWorld) {
    MarkDirty();
    SetPosition(worldPos);
    SetRotation(worldRot);
    if (parent_) {
      Vec3 ps = parent_->lossyScale();
      auto div = [](float a, float b) { return b != 0 ? a / b : a; };
      // World scale 6 under a parent scale of 2 becomes 3 locally; on a zero parent axis the world
      // scale is used as it is.
      localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
    } else {
      localScale_ = worldScale;
    }
  }
  // localScale_ was written without its setter, and without keepWorld nothing is marked yet.
  MarkDirty();
  GameObject& go = *owner_;
  go.UpdateActiveInHierarchy(parent_ ? parent_->gameObject().activeInHierarchy() : true);
}

Transform* Transform::Find(const char* name) const {
  for (Transform* c : children_)
    if (std::strcmp(c->gameObject().name.c_str(), name) == 0) return c;
  return nullptr;
}

}  // namespace engine
