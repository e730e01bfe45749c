#pragma once
// Position, rotation and scale of a GameObject relative to its parent, and the world
// matrix they make. Every GameObject has exactly one, owned by it.
#include <vector>

#include "engine/Math.h"

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p);
  void SetLocalRotation(Quat r);
  void SetLocalScale(Vec3 s);
  void SetLocalEulerAngles(Vec3 degrees) { SetLocalRotation(Quat::Euler(degrees)); }
  Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }

  // World-space position and rotation.
  Vec3 position() const { return LocalToWorld().GetPosition(); }
  void SetPosition(Vec3 p);
  Quat rotation() const;
  void SetRotation(Quat r);
  Vec3 lossyScale() const { return LocalToWorld().GetScale(); }
  void Translate(Vec3 delta) { SetLocalPosition(localPosition_ + delta); }

  const Mat4& LocalToWorld() const;
  Mat4 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec3 TransformPoint(Vec3 p) const { return LocalToWorld().MultiplyPoint3x4(p); }

  Transform* parent() const { return parent_; }
  // Re-parents; with keepWorld the world position, rotation and scale stay as they were.
  void SetParent(Transform* parent, bool keepWorld = true);
  const std::vector<Transform*>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t i) const { return children_[i]; }
  // First direct child with that name, or null.
  Transform* Find(const char* name) const;

  // Bumped on every change of this transform or an ancestor: renderers compare it to
  // know whether a cached picture is still right.
  uint64_t version() const { return version_; }

 private:
  void MarkDirty();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_;
  Quat localRotation_;
  Vec3 localScale_ = Vec3::One();
  mutable Mat4 world_;
  mutable bool dirty_ = true;
  uint64_t version_ = 1;
};

}  // namespace engine
