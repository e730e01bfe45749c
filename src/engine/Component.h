#pragma once
// The base of every behaviour attached to a GameObject. Override the hooks you need; the
// scene calls them in frame order (see Scene.h).
#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
 public:
  ~Component() override = default;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  // Turns the component on or off; OnEnable / OnDisable follow when the object is active.
  void SetEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Hooks. Awake: once, when the component exists and its object is first active (after a
  // template or scene builder has set its fields). Start: once, before its first Update.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnGUI() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

 private:
  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;  // the owner; a component never outlives it
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyCalled_ = false;  // OnDestroy delivered (it comes once, however often Destroy was asked)
};

}  // namespace engine
