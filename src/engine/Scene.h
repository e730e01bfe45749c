#pragma once
// The live world: owns every GameObject, runs the components' hooks in frame order, and
// removes destroyed objects at the end of the frame.
//
// Frame order (driven by engine::Runner): fixed steps (FixedUpdate, then trigger contacts)
// -> Start for new components -> Update -> LateUpdate -> end of frame (destroys, scene
// change) -> render -> OnGUI -> present.
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Physics.h"

namespace engine {

// A named factory for an object tree (a "prefab"): build() adds components and sets fields.
struct Template {
  std::string name;
  std::function<void(GameObject&)> build;
  Quat rotation{};  // the root's own rotation, for copies made the way the template stands
  bool IsValid() const { return static_cast<bool>(build); }
};

class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // The scene the game runs in (the last one constructed and not yet destroyed).
  static Scene* Current();

  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // Builds a copy of the template at a world position and rotation.
  GameObject& Instantiate(const Template& t, Vec3 position = {}, Quat rotation = {}, Transform* parent = nullptr);
  // Removes the object (with its children) or the component at the end of this frame,
  // or once `delaySeconds` of scaled time have passed.
  void Destroy(GameObject& object, float delaySeconds = 0);
  void Destroy(Component& component, float delaySeconds = 0);
  // The object survives scene loads (it must be a root object).
  void DontDestroyOnLoad(GameObject& object);

  // Runs a batch of creations: Awake for the components added inside waits until the
  // outermost batch ends, so builders can set fields first.
  void BeginBuild() { ++buildDepth_; }
  void EndBuild();

  // Frame steps, in order; the Runner calls them.
  void FixedStep();
  void StartPending();
  void Update();
  void LateUpdate();
  // The GUI pass; `beforeEach` runs before every component's OnGUI (the GUI resets its
  // per-component state there: each component starts at depth 0, white, identity matrix).
  void OnGUI(void (*beforeEach)() = nullptr);
  void EndOfFrame();

  // Destroys everything except the kept objects (used by scene loads).
  void Clear(bool keepKept = true);

  Physics& physics() { return physics_; }

  // Lookups over live, active objects (inactive ones too when asked), in the order the
  // objects were made.
  //
  // Components of a type are looked up every frame (the bot watching for shots, a piece
  // waiting for the music player), while the set of objects changes in few frames. So the
  // last answer per type is kept, as handles, until structureVersion() moves: nothing else
  // can add a component to an answer, and what is marked for destruction meanwhile is
  // left out when the kept answer is read.
  GameObject* Find(const std::string& name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
      const uint32_t type = Component::TypeIndexOf<T>();
      if (type >= byType_.size()) return nullptr;
      T* first = nullptr;
      for (Component* c : byType_[type]) {
        if (PendingOrOwnerPending(*c) || (!includeInactive && !c->gameObject().activeInHierarchy())) continue;
        T* t = static_cast<T*>(c);
        if (!first || InObjectOrderBefore(t, first)) first = t;
      }
      return first;
    } else if constexpr (std::is_base_of_v<Component, T>) {
      struct Kept {
        uint64_t scene = 0, version = 0;
        Ref<T> found;
      };
      static Kept kept[2];  // per includeInactive; main thread only, as component lookups are
      Kept& k = kept[includeInactive ? 1 : 0];
      if (k.scene == serial_ && k.version == structureVersion_) {
        T* t = k.found.Get();
        if (!t || !PendingOrOwnerPending(*t)) return t;
      }
      T* t = FindFirstOfType<T>(includeInactive);
      k = {serial_, structureVersion_, Ref<T>(t)};
      return t;
    } else {
      return FindFirstOfType<T>(includeInactive);
    }
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<Component, T> && std::is_final_v<T>) {
      // A final type is one concrete type: its own list, in the objects' order.
      const uint32_t type = Component::TypeIndexOf<T>();
      if (type >= byType_.size()) return out;
      out.reserve(byType_[type].size());
      for (Component* c : byType_[type])
        if ((includeInactive || c->gameObject().activeInHierarchy()) && !PendingOrOwnerPending(*c))
          out.push_back(static_cast<T*>(c));
      InObjectOrder(out);
    } else if constexpr (std::is_base_of_v<Component, T>) {
      struct Kept {
        uint64_t scene = 0, version = 0;
        std::vector<Ref<T>> found;
      };
      static Kept kept[2];
      Kept& k = kept[includeInactive ? 1 : 0];
      if (k.scene == serial_ && k.version == structureVersion_) {
        for (const Ref<T>& r : k.found)
          if (T* t = r.Get(); t && !PendingOrOwnerPending(*t)) out.push_back(t);
        return out;
      }
      CollectOfType(out, includeInactive);
      k.scene = serial_;
      k.version = structureVersion_;
      k.found.assign(out.begin(), out.end());
    } else {
      CollectOfType(out, includeInactive);
    }
    return out;
  }

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  size_t objectCount() const { return objects_.size(); }
  // Components in creation order; the renderer and physics walk these by kind.
  const std::vector<Component*>& components() const { return components_; }
  const std::vector<Collider*>& colliders() const { return colliders_; }

  // Bumped whenever the set of objects or their active state changes.
  uint64_t structureVersion() const { return structureVersion_; }
  // Unique for every scene the process makes (a new scene may reuse an old one's address).
  uint64_t serial() const { return serial_; }

 private:
  friend class GameObject;
  friend class Component;
  // Objects are kept in the order they were made, and each one's components too.
  static bool InObjectOrderBefore(const Component* a, const Component* b) {
    const uint64_t oa = a->gameObject().serial(), ob = b->gameObject().serial();
    return oa < ob || (oa == ob && a->serial() < b->serial());
  }
  template <class T>
  static void InObjectOrder(std::vector<T*>& list) {
    auto before = [](const T* a, const T* b) { return InObjectOrderBefore(a, b); };
    if (!std::is_sorted(list.begin(), list.end(), before)) std::sort(list.begin(), list.end(), before);
  }
  static bool PendingOrOwnerPending(const Component& c) {
    return c.IsDestroyPending() || c.gameObject().IsDestroyPending();
  }
  template <class T>
  T* FindFirstOfType(bool includeInactive) const {
    for (auto& o : objects_) {
      if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  void CollectOfType(std::vector<T*>& out, bool includeInactive) const {
    for (auto& o : objects_) {
      if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto& c : o->components())
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
    }
  }
  // The components that may have a frame hook (all but the types known to lack it), in
  // creation order; kept as components come and go, and thinned when a type is found to
  // lack the hook.
  enum : int { kUpdateSlot = 0, kFixedUpdateSlot = 1, kLateUpdateSlot = 2, kOnGUISlot = 3, kHookSlots = 4 };
  std::vector<Component*>& WithHook(int slot);
  void Register(Component& c);
  void ActivateComponent(Component& c);     // Awake/OnEnable as the object's state allows
  void DeactivateComponent(Component& c);   // OnDisable if it had OnEnable
  void OnHierarchyActiveChanged(GameObject& o);
  void MarkPending(GameObject& o);  // the object, its components and its children
  void MarkPending(Component& c);
  void DestroyNow(GameObject& o);
  void DestroyComponentNow(Component& c);
  void FlushDelayedDestroys();
  void ProcessDestroyQueue();

  // First, so it outlives every object: a collider leaves the physics as it goes.
  Physics physics_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Collider*> colliders_;
  struct HookList {
    uint64_t learned = 0;
    std::vector<Component*> list;
  };
  HookList hookLists_[kHookSlots];  // by slot: Update, FixedUpdate, LateUpdate, OnGUI
  // Live components by concrete type (Component::typeIndex), in creation order.
  std::vector<std::vector<Component*>> byType_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingAwake_;
  size_t idleStartCount_ = 0;      // pendingStart_ as the last pass that started nothing left it
  uint64_t idleStartVersion_ = 0;
  struct Delayed {
    ObjectId id;
    bool isComponent;
    float at;  // scaled time
  };
  std::vector<Delayed> delayed_;
  // No delayed destroy is due before this (a time that is not a number counts as due now).
  float earliestDelayed_ = std::numeric_limits<float>::infinity();
  void NoteDelayed(float at) {
    if (at != at || at < earliestDelayed_) earliestDelayed_ = at;
  }
  struct Queued {
    ObjectId id;
    bool isComponent;  // else a GameObject: told apart without a cast
  };
  std::vector<Queued> destroyQueue_;
  // The oldest serials marked for destruction since the last sweep (UINT64_MAX: none), and
  // whether the lists they are looked for in are still in creation order.
  uint64_t oldestPendingComponent_ = UINT64_MAX;
  uint64_t oldestPendingObject_ = UINT64_MAX;
  bool componentsInOrder_ = true;
  bool objectsInOrder_ = true;
  std::vector<GameObject*> ownersOfDestroyed_;  // of components destroyed on their own
  std::vector<GameObject*> subtrees_;           // trees being destroyed, nested destroys on top
  int buildDepth_ = 0;
  bool anyDestroyed_ = false;
  uint64_t structureVersion_ = 1;
  uint64_t serial_;
};

// Scenes by name: each name has a builder that fills a freshly cleared scene.
class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  // Loads at the end of this frame: everything but the kept objects goes, then the builder runs.
  static void LoadScene(const std::string& name);
  // Loads right away (start-up, tests). False if the name is unknown.
  static bool LoadSceneNow(Scene& scene, const std::string& name);
  static const std::string& ActiveSceneName();
  // Called by Scene::EndOfFrame.
  static void ApplyPendingLoad(Scene& scene);
  static std::vector<std::string> Names();
};

}  // namespace engine
