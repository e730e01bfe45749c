#pragma once
// The live world: owns every GameObject, runs the components' hooks in frame order, and
// removes destroyed objects at the end of the frame.
//
// Frame order (driven by engine::Runner): fixed steps (FixedUpdate, then trigger contacts)
// -> Start for new components -> Update -> LateUpdate -> end of frame (destroys, scene
// change) -> render -> OnGUI -> present.
#include <functional>
#include <map>
#include <memory>
#include <string>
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

  // Lookups over live, active objects (inactive ones too when asked).
  GameObject* Find(const std::string& name) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
      for (auto& c : o->components())
        if (auto* t = ComponentCast<T>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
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
  void Register(Component& c);
  void ActivateComponent(Component& c);     // Awake/OnEnable as the object's state allows
  void DeactivateComponent(Component& c);   // OnDisable if it had OnEnable
  void OnHierarchyActiveChanged(GameObject& o);
  void DestroyNow(GameObject& o);
  void DestroyComponentNow(Component& c);
  void FlushDelayedDestroys();
  void ProcessDestroyQueue();

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;
  std::vector<Collider*> colliders_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingAwake_;
  struct Delayed {
    ObjectId id;
    bool isComponent;
    float at;  // scaled time
  };
  std::vector<Delayed> delayed_;
  std::vector<ObjectId> destroyQueue_;
  int buildDepth_ = 0;
  bool anyDestroyed_ = false;
  uint64_t structureVersion_ = 1;
  uint64_t serial_;
  Physics physics_;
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
