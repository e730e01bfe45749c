#pragma once
// Objects that can be destroyed, and the handles that reach them.
//
// Every Object gets a slot in one registry: {index, generation}. A Ref<T> stores that
// pair, never a pointer, so once the object is gone the handle answers "absent" instead
// of dangling. Index 0 is "none": a default Ref is null.
#include <cassert>
#include <cstdint>
#include <string>

namespace engine {

struct ObjectId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const ObjectId&) const = default;
  constexpr auto operator<=>(const ObjectId&) const = default;
  constexpr bool IsNone() const { return index == 0; }
};

class Object;
namespace detail {
// One slot of the object registry: the object in it and the generation handles must match.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return id_; }
  // Creation order, unique for the life of the process: unlike registry slots, which are
  // reused, it orders objects the same way in every run that creates them the same way.
  uint64_t serial() const { return serial_; }
  // True once Destroy was asked for; the object itself goes at the end of the frame.
  bool IsDestroyPending() const { return destroyPending_; }

  // Looks an id up: the object if it still exists, else null. Inline: every handle's Get
  // comes here, many times a frame.
  static Object* Find(ObjectId id) {
    if (id.index == 0 || id.index >= slotCount_) return nullptr;
    const Slot& s = slots_[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  // Number of live objects (tests and digests).
  static size_t LiveCount();

 private:
  friend class Scene;
  using Slot = detail::ObjectSlot;
  // The registry's slots as Find reads them (kept by the registry in Object.cpp; zero until
  // the first object exists, so nothing depends on the order statics are made in).
  static inline const Slot* slots_ = nullptr;
  static inline uint32_t slotCount_ = 0;
  ObjectId id_;
  uint64_t serial_ = 0;
  bool destroyPending_ = false;
};

// A handle to an object of type T (a GameObject or a Component) that knows when it is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : id_(p ? p->id() : ObjectId{}) {}
  Ref(T& p) : id_(p.id()) {}
  template <class U>
    requires std::is_base_of_v<T, U>
  Ref(const Ref<U>& o) : id_(o.id()) {}

  // The object, or null when it is gone (or the handle is empty).
  T* Get() const { return static_cast<T*>(Object::Find(id_)); }
  bool IsValid() const { return Get() != nullptr; }
  explicit operator bool() const { return IsValid(); }
  T* operator->() const {
    T* p = Get();
    assert(p && "Ref used after its object was destroyed");
    return p;
  }
  T& operator*() const { return *operator->(); }
  ObjectId id() const { return id_; }
  void Reset() { id_ = {}; }

  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(std::nullptr_t) const { return !IsValid(); }
  bool operator==(const T* p) const { return Get() == p; }

 private:
  ObjectId id_;
};

}  // namespace engine
