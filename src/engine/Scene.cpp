#include "engine/Scene.h"

#include <algorithm>
#include <limits>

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

// The first entry of a list in creation order made at or after `serial`: everything before
// it is older than anything marked for destruction, so a sweep may start there.
template <class T>
size_t FirstFrom(const std::vector<T>& list, uint64_t serial) {
  auto it = std::partition_point(list.begin(), list.end(), [serial](const T& e) { return e->serial() < serial; });
  return static_cast<size_t>(it - list.begin());
}

template <class T, class Pred>
void EraseFrom(std::vector<T>& list, size_t first, Pred pred) {
  list.erase(std::remove_if(list.begin() + static_cast<std::ptrdiff_t>(first), list.end(), pred), list.end());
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
  auto made = std::make_unique<GameObject>(*this, std::move(name));
  if (!objects_.empty() && made->serial() < objects_.back()->serial()) objectsInOrder_ = false;
  objects_.push_back(std::move(made));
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
    std::vector<Ref<Component>> batch;
    batch.swap(pendingAwake_);
    for (auto& r : batch)
      if (Component* c = r.Get()) ActivateComponent(*c);
    // The list keeps its room for the next build when nothing new waits.
    batch.clear();
    if (pendingAwake_.empty()) pendingAwake_.swap(batch);
  }
}

void Scene::Register(Component& c) {
  if (!components_.empty() && c.serial() < components_.back()->serial()) componentsInOrder_ = false;
  components_.push_back(&c);
  const uint32_t type = c.typeIndex();
  if (type >= byType_.size()) byType_.resize(type + 1);
  byType_[type].push_back(&c);
  for (int slot = 0; slot < kHookSlots; ++slot)
    if (!c.LacksHook(static_cast<Component::FrameHook>(1u << slot))) hookLists_[slot].list.push_back(&c);
  if (auto* col = ComponentCast<Collider>(&c)) {
    colliders_.push_back(col);
    physics_.Join(*col);
  }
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
    if (auto* col = ComponentCast<Collider>(&c)) physics_.Changed(*col, Physics::kState);
    if (o.activeInHierarchy()) ActivateComponent(c);
    else DeactivateComponent(c);
  }
}

void Scene::Destroy(GameObject& o, float delay) {
  if (delay > 0) {
    delayed_.push_back({o.id(), false, Time::time() + delay});
    NoteDelayed(delayed_.back().at);
    return;
  }
  if (o.IsDestroyPending()) return;
  MarkPending(o);
  destroyQueue_.push_back({o.id(), false});
}

// Marks land in the scene the object lives in, which is the one whose lists hold it.
void Scene::MarkPending(GameObject& o) {
  o.destroyPending_ = true;
  Scene& home = o.scene();
  home.oldestPendingObject_ = std::min(home.oldestPendingObject_, o.serial());
  for (auto& c : o.components_) MarkPending(*c);
  for (Transform* child : o.transform().children()) MarkPending(child->gameObject());
}

void Scene::MarkPending(Component& c) {
  c.destroyPending_ = true;
  Scene& home = c.gameObject().scene();
  if (auto* col = ComponentCast<Collider>(&c)) home.physics_.Changed(*col, Physics::kState);
  home.oldestPendingComponent_ = std::min(home.oldestPendingComponent_, c.serial());
}

void Scene::Destroy(Component& c, float delay) {
  if (delay > 0) {
    delayed_.push_back({c.id(), true, Time::time() + delay});
    NoteDelayed(delayed_.back().at);
    return;
  }
  if (c.IsDestroyPending()) return;
  MarkPending(c);
  c.gameObject().scene().ownersOfDestroyed_.push_back(&c.gameObject());
  destroyQueue_.push_back({c.id(), true});
}

void Scene::DontDestroyOnLoad(GameObject& o) {
  assert(!o.transform().parent() && "only root objects can be kept across scene loads");
  o.keepOnLoad_ = true;
}

void Scene::FlushDelayedDestroys() {
  if (delayed_.empty()) return;
  float now = Time::time();
  // Most frames nothing is due yet: no partition (and no scratch buffer) then.
  if (earliestDelayed_ > now) return;
  std::vector<Delayed> due;
  auto it = std::stable_partition(delayed_.begin(), delayed_.end(), [now](const Delayed& d) { return d.at > now; });
  due.assign(it, delayed_.end());
  delayed_.erase(it, delayed_.end());
  earliestDelayed_ = std::numeric_limits<float>::infinity();
  for (const Delayed& d : delayed_) NoteDelayed(d.at);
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
    std::vector<Queued> queue;
    queue.swap(destroyQueue_);
    for (const Queued& q : queue) {
      Object* obj = Object::Find(q.id);
      if (!obj) continue;
      if (q.isComponent) DestroyComponentNow(*static_cast<Component*>(obj));
      else DestroyNow(*static_cast<GameObject*>(obj));
    }
    // The queue keeps its room for the next frame when nothing new was asked for.
    queue.clear();
    if (destroyQueue_.empty()) destroyQueue_.swap(queue);
  }
  if (!anyDestroyed_) return;
  anyDestroyed_ = false;
  ++structureVersion_;
  // Every list below is in creation order, so what was made before the oldest thing marked
  // for destruction stays as it is and the sweeps start after it: a frame that removes a
  // few new things does not walk the whole scene.
  const uint64_t oldestComponent = componentsInOrder_ ? oldestPendingComponent_ : 0;
  const uint64_t oldestObject = objectsInOrder_ ? oldestPendingObject_ : 0;
  oldestPendingComponent_ = oldestPendingObject_ = UINT64_MAX;
  auto pending = [](Component* c) { return c->IsDestroyPending(); };
  EraseFrom(components_, FirstFrom(components_, oldestComponent), pending);
  for (HookList& h : hookLists_) EraseFrom(h.list, FirstFrom(h.list, oldestComponent), pending);
  for (auto& list : byType_)
    if (!list.empty() && list.back()->serial() >= oldestComponent) EraseFrom(list, FirstFrom(list, oldestComponent), pending);
  EraseFrom(colliders_, FirstFrom(colliders_, oldestComponent), [](Collider* c) { return c->IsDestroyPending(); });
  // Components destroyed on their own (their object lives on), object by object in the
  // scene's order.
  std::vector<GameObject*> owners;
  owners.swap(ownersOfDestroyed_);
  std::sort(owners.begin(), owners.end(), [](const GameObject* a, const GameObject* b) { return a->serial() < b->serial(); });
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
  for (GameObject* o : owners)
    if (!o->IsDestroyPending())
      std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->IsDestroyPending(); });
  owners.clear();
  if (ownersOfDestroyed_.empty()) ownersOfDestroyed_.swap(owners);
  EraseFrom(objects_, FirstFrom(objects_, oldestObject), [](const std::unique_ptr<GameObject>& o) { return o->IsDestroyPending(); });
}

void Scene::DestroyNow(GameObject& root) {
  // The tree as it stands now, on a stack shared by nested destroys (read by index: a
  // callback below may destroy more and grow it).
  const size_t first = subtrees_.size();
  MarkSubtree(root, subtrees_);
  const size_t end = subtrees_.size();
  for (size_t t = first; t < end; ++t) {
    GameObject* g = subtrees_[t];
    g->destroyPending_ = true;  // also children added after Destroy was asked for
    g->scene().oldestPendingObject_ = std::min(g->scene().oldestPendingObject_, g->serial());
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component& c = *g->components_[i];
      MarkPending(c);
      DeactivateComponent(c);
      if (c.awoken_ && !c.destroyCalled_) {
        c.destroyCalled_ = true;
        c.OnDestroy();
      }
    }
  }
  subtrees_.resize(first);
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
  // What waits was all found inactive by the last pass and nothing has come or changed
  // since (every new component and every change of active state moves the version; an
  // enabled component comes back through ActivateComponent): pooled objects kept inactive
  // are not looked at again every frame.
  if (pendingStart_.size() == idleStartCount_ && structureVersion_ == idleStartVersion_) return;
  bool started = false;
  std::vector<Ref<Component>> batch;
  batch.swap(pendingStart_);
  for (auto& r : batch) {
    Component* c = r.Get();
    if (!c || c->started_ || c->IsDestroyPending()) continue;
    if (!c->isActiveAndEnabled()) {
      pendingStart_.push_back(r);  // starts when it is first active
      continue;
    }
    c->started_ = true;
    started = true;
    c->Start();
  }
  // What still waits moves into the larger list, so the list keeps its room.
  if (batch.capacity() > pendingStart_.capacity()) {
    batch.assign(pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(batch);
  }
  // With no Start run, all that is left is what waits for its object.
  if (!started) {
    idleStartCount_ = pendingStart_.size();
    idleStartVersion_ = structureVersion_;
  } else {
    idleStartCount_ = 0;
  }
}

std::vector<Component*>& Scene::WithHook(int slot) {
  HookList& h = hookLists_[slot];
  if (h.learned != Component::hooksLearned()) {
    h.learned = Component::hooksLearned();
    const auto hook = static_cast<Component::FrameHook>(1u << slot);
    std::erase_if(h.list, [hook](const Component* c) { return c->LacksHook(hook); });
  }
  return h.list;
}

// Each pass walks its list as it stood when the pass began (by index: components made
// during the pass are appended and wait for the next one, as they always did).
void Scene::FixedStep() {
  Time::BeginFixedStep();
  std::vector<Component*>& list = WithHook(kFixedUpdateSlot);
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) c->FixedUpdate();
  }
  physics_.Step(*this);
  Time::EndFixedStep();
}

void Scene::Update() {
  std::vector<Component*>& list = WithHook(kUpdateSlot);
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) c->Update();
  }
}

void Scene::LateUpdate() {
  std::vector<Component*>& list = WithHook(kLateUpdateSlot);
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) c->LateUpdate();
  }
}

void Scene::OnGUI(void (*beforeEach)()) {
  std::vector<Component*>& list = WithHook(kOnGUISlot);
  for (size_t i = 0, n = list.size(); i < n; ++i) {
    Component* c = list[i];
    if (c->started_ && !c->IsDestroyPending() && c->isActiveAndEnabled()) {
      if (beforeEach) beforeEach();
      c->OnGUI();
    }
  }
  // The GUI state is left as the pass over every component would leave it: reset when
  // the last component to take part has no OnGUI of its own.
  if (beforeEach) {
    for (size_t i = components_.size(); i-- > 0;) {
      Component* c = components_[i];
      if (!c->started_ || c->IsDestroyPending() || !c->isActiveAndEnabled()) continue;
      if (c->LacksHook(Component::kOnGUIHook)) beforeEach();
      break;
    }
  }
}

void Scene::Clear(bool keepKept) {
  for (auto& o : objects_) {
    if ((keepKept && o->keepOnLoad_) || o->transform().parent() || o->IsDestroyPending()) continue;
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
