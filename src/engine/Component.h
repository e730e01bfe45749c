#pragma once
// The base of every behaviour attached to a GameObject. Override the hooks you need; the
// scene calls them in frame order (see Scene.h).
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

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
  bool isActiveAndEnabled() const { return enabled_ && *ownerActive_; }
  // A small number for the component's concrete type, the same for every component of it.
  uint32_t typeIndex() const { return typeIndex_ ? typeIndex_ : AssignTypeIndex(); }

  // Hooks. Awake: once, when the component exists and its object is first active (after a
  // template or scene builder has set its fields). Start: once, before its first Update.
  //
  // The frame's passes (Update, FixedUpdate, LateUpdate, OnGUI) skip the types that have no
  // such hook of their own: the first call of one of these defaults tells the scene so. An
  // override must therefore never call Component's own version of them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() { NoteNoHook(kUpdateHook); }
  virtual void FixedUpdate() { NoteNoHook(kFixedUpdateHook); }
  virtual void LateUpdate() { NoteNoHook(kLateUpdateHook); }
  virtual void OnGUI() { NoteNoHook(kOnGUIHook); }
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // The per-frame hooks a type may lack (bits).
  enum FrameHook : uint8_t { kUpdateHook = 1, kFixedUpdateHook = 2, kLateUpdateHook = 4, kOnGUIHook = 8 };
  // True once a component of this type was found to have no such hook of its own.
  bool LacksHook(FrameHook hook) const {
    const uint32_t type = typeIndex();
    return type < typesLackingHooks_.size() && (typesLackingHooks_[type] & hook);
  }
  // The typeIndex() every component of the concrete type T has.
  template <class T>
  static uint32_t TypeIndexOf() {
    static const uint32_t index = IndexOfType(typeid(T));
    return index;
  }
  // Moves whenever some type is found to lack a hook (the scene then redoes its lists).
  static uint64_t hooksLearned() { return hooksLearned_; }

 private:
  void NoteNoHook(FrameHook hook);
  static uint32_t IndexOfType(const std::type_info& type);
  static inline std::vector<uint8_t> typesLackingHooks_;  // by concrete type index
  static inline uint64_t hooksLearned_ = 0;

  friend class GameObject;
  friend class Scene;
  GameObject* gameObject_ = nullptr;  // the owner; a component never outlives it
  const bool* ownerActive_ = &kInactive;  // the owner's active-in-hierarchy flag
  uint32_t AssignTypeIndex() const;
  mutable uint32_t typeIndex_ = 0;  // 0: not looked up yet
  static constexpr bool kInactive = false;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet matched by OnDisable
  bool destroyCalled_ = false;  // OnDestroy delivered (it comes once, however often Destroy was asked)
};

// dynamic_cast<T*> for components without its name compares: whether each concrete type
// is a T is remembered the first time it is asked (main thread). Finding components by
// type is done every frame, so this matters.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_base_of_v<Component, T>) {
    if (!c) return nullptr;
    static std::vector<uint8_t> known;  // by concrete type's index: 0 not asked yet, 1 a T, 2 not
    const uint32_t type = c->typeIndex();
    if (type >= known.size()) known.resize(type + 1, 0);
    uint8_t& k = known[type];
    if (k == 0) k = dynamic_cast<T*>(c) ? 1 : 2;
    return k == 1 ? static_cast<T*>(c) : nullptr;
  } else {
    return dynamic_cast<T*>(c);
  }
}

}  // namespace engine
