#include "engine/Scene.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Scenes alive now, oldest first; the newest is the current one. A list rather than a
// link to the previous scene, so scenes may end in any order without leaving a dangling one.
std::vector<Scene*>& LiveScenes() {
  static std::vector<Scene*> s;
  return s;
}

void MarkSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) MarkSubtree(c->gameObject(), out);
}
}  // namespace

Scene::Scene() {
  static uint64_t nextSerial = 1;
  serial_ = nextSerial++;
  LiveScenes().push_back(this);
}

Scene::~Scene() {
  Clear(false);
  std::erase(LiveScenes(), this);
}

Scene* Scene::Current() { return LiveScenes().empty() ? nullptr : LiveScenes().back(); }

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
  objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
  GameObject& o = *objects_.back();
  if (parent) o.transform().SetParent(parent, false);
  ++structureVersion_;
  return o;
}

GameObject& Scene::Instantiate(const Template& t, Vec3 position, Quat rotation, Transform* parent) {
  BeginBuild();
  GameObject& o = CreateGameObject(t.name, parent);
  if (t.build) t.build(o);
  o.transform().SetPosition(position);
  o.transform().SetRotation(rotation);
  EndBuild();
  return o;
}

void Scene::EndBuild() {
  assert(buildDepth_ > 0 && "EndBuild without BeginBuild");
  if (--buildDepth_ > 0) return;
  // Activation may add more components (and so more pending ones): loop until done.
  while (!pendingAwake_.empty()) {
    auto batch = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& r : batch)
      if (Component* c = r.Get()) ActivateComponent(*c);
  }
}

void Scene::Register(Component& c) {
  components_.push_back(&c);
  if (auto* col = dynamic_cast<Collider*>(&c)) colliders_.push_back(col);
  ++structureVersion_;
  ActivateComponent(c);
}

void Scene::ActivateComponent(Component& c) {
  if (buildDepth_ > 0) {
    pendingAwake_.push_back(Ref<Component>(&c));
    return;
  }
  if (c.IsDestroyPending() || !c.gameObject().activeInHierarchy()) return;
  if (!c.awoken_) {
    c.awoken_ = true;
    c.Awake();
    if (c.IsDestroyPending() || !c.gameObject().activeInHierarchy()) return;
  }
  if (c.enabled_ && !c.enabledCalled_) {
    c.enabledCalled_ = true;
    c.OnEnable();
    if (!c.started_) pendingStart_.push_back(Ref<Component>(&c));
  }
}

void Scene::DeactivateComponent(Component& c) {
  if (c.enabledCalled_) {
    c.enabledCalled_ = false;
    c.OnDisable();
  }
}

void Scene::OnHierarchyActiveChanged(GameObject& o) {
  ++structureVersion_;
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (o.activeInHierarchy()) ActivateComponent(c);
    else DeactivateComponent(c);
  }
}

void Scene::Destroy(GameObject& o, float delay) {
  if (delay > 0) {
    delayed_.push_back({o.id(), false, Time::time() + delay});
    return;
  }
  if (o.IsDestroyPending()) return;
  std::vector<GameObject*> tree;
  MarkSubtree(o, tree);
  for (GameObject* g : tree) {
    g->destroyPending_ = true;
    for (auto& c : g->components_) c->destroyPending_ = true;
  }
  destroyQueue_.push_back(o.id());
}

void Scene::Destroy(Component& c, float delay) {
  if (delay > 0) {
    delayed_.push_back({c.id(), true, Time::time() + delay});
    return;
  }
  if (c.IsDestroyPending()) return;
  c.destroyPending_ = true;
  destroyQueue_.push_back(c.id());
}

void Scene::DontDestroyOnLoad(GameObject& o) {
  assert(!o.transform().parent() && "only root objects can be kept across scene loads");
  o.keepOnLoad_ = true;
}

void Scene::FlushDelayedDestroys() {
  if (delayed_.empty()) return;
  float now = Time::time();
  std::vector<Delayed> due;
  auto it = std::stable_partition(delayed_.begin(), delayed_.end(), [now](const Delayed& d) { return d.at > now; });
  due.assign(it, delayed_.end());
  delayed_.erase(it, delayed_.end());
  for (const Delayed& d : due) {
    Object* obj = Object::Find(d.id);
    if (!obj) continue;
    if (d.isComponent) Destroy(*static_cast<Component*>(obj));
    else Destroy(*static_cast<GameObject*>(obj));
  }
}

void Scene::EndOfFrame() {
  FlushDelayedDestroys();
  ProcessDestroyQueue();
  SceneManager::ApplyPendingLoad(*this);
}

void Scene::ProcessDestroyQueue() {
  // Callbacks below may destroy more; keep going until the queue is empty.
  while (!destroyQueue_.empty()) {
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (ObjectId id : queue) {
      Object* obj = Object::Find(id);
      if (!obj) continue;
      if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyNow(*go);
      else DestroyComponentNow(*static_cast<Component*>(obj));
    }
  }
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  ++structureVersion_;
  std::erase_if(components_, [](Component* c) { return c->IsDestroyPending(); });
  std::erase_if(colliders_, [](Collider* c) { return c->IsDestroyPending(); });
  // Components destroyed on their own (their object lives on).
  for (auto& o : objects_)
    if (!o->IsDestroyPending())
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->IsDestroyPending(); });
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyPending(); });
}

void Scene::DestroyNow(GameObject& root) {
  std::vector<GameObject*> tree;
  MarkSubtree(root, tree);
  for (GameObject* g : tree) {
    g->destroyPending_ = true;  // also children added after Destroy was asked for
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      c.destroyPending_ = true;
      DeactivateComponent(c);
      if (c.awoken_ && !c.destroyCalled_) {
        c.destroyCalled_ = true;
        c.OnDestroy();
      }
    }
  }
  // Unhook from a surviving parent; children go with the root.
  root.transform().SetParent(nullptr, false);
  anyDestroyed_ = true;
}

void Scene::DestroyComponentNow(Component& c) {
  DeactivateComponent(c);
  if (c.awoken_ && !c.destroyCalled_) {
    c.destroyCalled_ = true;
    c.OnDestroy();
  }
  anyDestroyed_ = true;
}

void Scene::StartPending() {
  if (pendingStart_.empty()) return;
  auto batch = std::move(pendingStart_);
  pendingStart_.clear();
  for (auto& r : batch) {
    Component* c = r.Get();
    if (!c || c->started_ || c->IsDestroyPending()) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStart_.push_back(r);  // starts when it is first active
      continue;
    }
    c->started_ = true;
    c->Start();
  }
}

void Scene::FixedStep() {
  Time::BeginFixedStep();
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) c->FixedUpdate();
  }
  physics_.Step(*this);
  Time::EndFixedStep();
}

void Scene::Update() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) c->Update();
  }
}

void Scene::LateUpdate() {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

void Scene::OnGUI(void (*beforeEach)()) {
  size_t n = components_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = components_[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) {
      if (beforeEach) beforeEach();
      c->OnGUI();
    }
  }
}

void Scene::Clear(bool keepKept) {
  for (auto& o : objects_) {
    if (o->transform().parent() || o->IsDestroyPending()) continue;
    if (keepKept && o->keepOnLoad_) continue;
    Destroy(*o);
  }
  delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const Delayed& d) {
                   Object* obj = Object::Find(d.id);
                   return !obj || obj->IsDestroyPending();
                 }),
                 delayed_.end());
  ProcessDestroyQueue();
  ++structureVersion_;
  physics_.Reset();
}

GameObject* Scene::Find(const std::string& name) const {
  for (auto& o : objects_)
    if (!o->IsDestroyPending() && o->activeInHierarchy() && o->name == name) return o.get();
  return nullptr;
}

// [SECTION] SceneManager

namespace {
struct SceneRegistry {
  std::map<std::string, SceneManager::Builder> builders;
  std::string pending;
  std::string active;
};
SceneRegistry& Reg() {
  static SceneRegistry r;
  return r;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder b) { Reg().builders[name] = std::move(b); }
bool SceneManager::Has(const std::string& name) { return Reg().builders.count(name) > 0; }

void SceneManager::LoadScene(const std::string& name) {
  if (!Has(name)) {
    Log::Error("No scene named \"" + name + "\"");
    return;
  }
  Reg().pending = name;
}

bool SceneManager::LoadSceneNow(Scene& scene, const std::string& name) {
  auto it = Reg().builders.find(name);
  if (it == Reg().builders.end()) return false;
  Reg().pending.clear();
  scene.Clear(true);
  Time::MarkSceneLoaded();
  Reg().active = name;
  scene.BeginBuild();
  it->second(scene);
  scene.EndBuild();
  return true;
}

const std::string& SceneManager::ActiveSceneName() { return Reg().active; }

void SceneManager::ApplyPendingLoad(Scene& scene) {
  if (Reg().pending.empty()) return;
  std::string name = Reg().pending;
  LoadSceneNow(scene, name);
}

std::vector<std::string> SceneManager::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Reg().builders) out.push_back(k);
  return out;
}

}  // namespace engine
