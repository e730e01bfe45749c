/*
 * Drives scenes frame by frame and checks which component hooks run, in what order, and which
 * objects the lookups still find. A recording component writes its hooks to one shared list, which
 * the tests empty between steps and compare with the exact sequence expected. The fixture's frame
 * helper repeats the real order of a frame: time, starts, fixed steps, updates, then the end of
 * the frame, where destroys and scene loads take effect. Further tests compare the scene's kept
 * lookups with a plain walk over the objects, and run a small physics scene twice to see that a
 * seed decides the outcome.
 */
#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Every hook a component gets, written down in order as "name:Hook".
std::vector<std::string>& Calls() {
  // One list for the whole process, so it outlives a scene and can still be read after the
  // components that wrote to it are gone.
  static std::vector<std::string> calls;
  return calls;
}

// Writes its label when a hook runs, so the label has to be set before Awake if that entry is to
// be told apart.
class Recorder : public Component {
 public:
  std::string label = "r";
  int value = 0;
  // A copy of value taken at the moment of Awake. It tells whether the fields were filled in
  // before or after; -1 means Awake has not run.
  int valueAtAwake = -1;
  void Awake() override {
    valueAtAwake = value;
    Calls().push_back(label + ":Awake");
  }
  void OnEnable() override { Calls().push_back(label + ":OnEnable"); }
  void Start() override { Calls().push_back(label + ":Start"); }
  void Update() override { Calls().push_back(label + ":Update"); }
  void FixedUpdate() override { Calls().push_back(label + ":FixedUpdate"); }
  void LateUpdate() override { Calls().push_back(label + ":LateUpdate"); }
  void OnDisable() override { Calls().push_back(label + ":OnDisable"); }
  void OnDestroy() override { Calls().push_back(label + ":OnDestroy"); }
};

class SceneTest : public testing::Test {
 protected:
  // Time and the call list are not part of the scene, so they carry over from one test to the next
  // unless they are cleared here.
  void SetUp() override {
    Time::Reset();
    Calls().clear();
  }
  // One frame in the Runner's order, without fixed steps unless asked.
  void Frame(int fixedSteps = 0, float dt = 1.0f / 60.0f) {
    Time::BeginFrame(dt, Time::realtimeSinceStartup() + dt);
    scene.StartPending();
    for (int i = 0; i < fixedSteps; ++i) scene.FixedStep();
    scene.StartPending();
    scene.Update();
    scene.LateUpdate();
    scene.EndOfFrame();
  }
  // Made inside a build, so Awake sees the label.
  Recorder& Make(const std::string& label, Transform* parent = nullptr) {
    scene.BeginBuild();
    GameObject& o = scene.CreateGameObject(label, parent);
    Recorder& r = o.AddComponent<Recorder>();
    r.label = label;
    scene.EndBuild();
    return r;
  }
  // Returns the calls since the last take and empties the list, so each expectation covers one
  // step. Tests also call it just to throw away the noise of their setup.
  std::vector<std::string> TakeCalls() {
    auto c = Calls();
    Calls().clear();
    return c;
  }
  Scene scene;
};

using Strings = std::vector<std::string>;

// Instantiate runs the template's function as a build. Awake therefore sees the value 42 and not
// the default 0, and by the time Instantiate returns Awake and OnEnable have run, while Start
// waits for a frame.
TEST_F(SceneTest, AwakeWaitsForTheBuildToSetFieldsThenStartRunsBeforeTheFirstUpdate) {
  Template t{"thing", [](GameObject& o) {
               auto& r = o.AddComponent<Recorder>();
               r.label = "t";
               r.value = 42;
             }};
  GameObject& o = scene.Instantiate(t, {1, 2, 0});
  EXPECT_EQ(o.name, "thing");
  EXPECT_EQ(o.transform().position(), Vec3(1, 2, 0));
  auto* r = o.GetComponent<Recorder>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->valueAtAwake, 42);
  EXPECT_EQ(TakeCalls(), (Strings{"t:Awake", "t:OnEnable"}));
  Frame(1);
  EXPECT_EQ(TakeCalls(), (Strings{"t:Start", "t:FixedUpdate", "t:Update", "t:LateUpdate"}));
  Frame();
  EXPECT_EQ(TakeCalls(), (Strings{"t:Update", "t:LateUpdate"}));
}

TEST_F(SceneTest, NestedBuildsAwakeOnlyWhenTheOutermostEnds) {
  scene.BeginBuild();
  scene.BeginBuild();
  // Make opens and closes a third level of its own. Its EndBuild and the next one must both leave
  // Awake waiting.
  Make("a");
  scene.EndBuild();
  EXPECT_TRUE(Calls().empty());
  scene.EndBuild();
  EXPECT_EQ(TakeCalls(), (Strings{"a:Awake", "a:OnEnable"}));
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  // Creates its object from inside an Update pass, so the scene's lists grow while they are being
  // walked. The flag limits it to one object.
  struct Spawner : Component {
    Scene* s = nullptr;
    bool done = false;
    void Update() override {
      if (done) return;
      done = true;
      s->BeginBuild();
      s->CreateGameObject("late").AddComponent<Recorder>().label = "late";
      s->EndBuild();
    }
  };
  auto& sp = scene.CreateGameObject("spawner").AddComponent<Spawner>();
  sp.s = &scene;
  Frame();
  // Awake and OnEnable run at once when the build closes, in the middle of the frame. The starts
  // for this frame have already been handled, so the new component gets neither Update nor
  // LateUpdate until it has started.
  EXPECT_EQ(TakeCalls(), (Strings{"late:Awake", "late:OnEnable"}));
  Frame();
  EXPECT_EQ(TakeCalls(), (Strings{"late:Start", "late:Update", "late:LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectAwakesWhenFirstActivated) {
  scene.BeginBuild();
  Recorder& r = Make("a");
  // Switched off while the outer build is still open, so the object is inactive when the waiting
  // Awakes are run and its own is held back. It then comes directly from SetActive(true), without
  // waiting for a frame.
  r.gameObject().SetActive(false);
  scene.EndBuild();
  Frame();
  EXPECT_TRUE(TakeCalls().empty());
  r.gameObject().SetActive(true);
  EXPECT_EQ(TakeCalls(), (Strings{"a:Awake", "a:OnEnable"}));
  Frame();
  EXPECT_EQ(TakeCalls(), (Strings{"a:Start", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneTest, EnableAndDisableFollowOwnAndParentActivity) {
  Recorder& parent = Make("p");
  Recorder& child = Make("c", &parent.transform());
  Frame();
  TakeCalls();

  // The child's own switch and its parent's activity are separate conditions, and OnEnable or
  // OnDisable is due only when the two together change. The child is already off here, so
  // switching the parent off gives it no second OnDisable.
  child.SetEnabled(false);
  EXPECT_EQ(TakeCalls(), (Strings{"c:OnDisable"}));
  EXPECT_FALSE(child.isActiveAndEnabled());
  parent.gameObject().SetActive(false);
  EXPECT_EQ(TakeCalls(), (Strings{"p:OnDisable"}));  // c was already off
  EXPECT_FALSE(child.gameObject().activeInHierarchy());
  EXPECT_TRUE(child.gameObject().activeSelf());
  child.SetEnabled(true);  // still inside an inactive parent: nothing yet
  EXPECT_TRUE(Calls().empty());
  Frame();
  EXPECT_TRUE(TakeCalls().empty());
  parent.gameObject().SetActive(true);
  // The child was enabled while its parent was inactive, so its OnEnable comes now, after the
  // parent's.
  EXPECT_EQ(TakeCalls(), (Strings{"p:OnEnable", "c:OnEnable"}));
}

TEST_F(SceneTest, ComponentDisabledBeforeStartStartsOnlyOnceEnabled) {
  Recorder& r = Make("a");
  r.SetEnabled(false);
  Frame();
  Frame();
  EXPECT_EQ(TakeCalls(), (Strings{"a:Awake", "a:OnEnable", "a:OnDisable"}));
  // Toggling before the first start must not queue the component more than once: the two frames
  // below show one Start and two Updates.
  r.SetEnabled(true);
  r.SetEnabled(false);
  r.SetEnabled(true);
  TakeCalls();
  Frame();
  Frame();
  EXPECT_EQ(TakeCalls(), (Strings{"a:Start", "a:Update", "a:LateUpdate", "a:Update", "a:LateUpdate"}));
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameAndHandlesThenMiss) {
  Recorder& parent = Make("p");
  Recorder& child = Make("c", &parent.transform());
  Frame();
  TakeCalls();
  // Handles that can tell when their target is gone. A plain reference could not be asked about
  // this after EndOfFrame.
  Ref<GameObject> parentRef(parent.gameObject());
  Ref<Recorder> childRef(child);
  const size_t objects = scene.objectCount();

  scene.Destroy(parent.gameObject());
  EXPECT_TRUE(parentRef.IsValid()) << "still there until the end of the frame";
  EXPECT_TRUE(parentRef->IsDestroyPending());
  EXPECT_TRUE(childRef->IsDestroyPending()) << "children go with their parent";
  // Marked objects disappear from the lookups at once, although their memory stays until the end
  // of the frame. That keeps references held during the frame usable, while new searches no longer
  // find them.
  EXPECT_EQ(scene.Find("p"), nullptr);
  EXPECT_TRUE(scene.FindObjectsOfType<Recorder>().empty());
  scene.Update();  // pending objects get no more hooks
  EXPECT_TRUE(Calls().empty());

  scene.EndOfFrame();
  EXPECT_FALSE(parentRef.IsValid());
  EXPECT_FALSE(childRef.IsValid());
  EXPECT_TRUE(parentRef == nullptr);
  EXPECT_EQ(scene.objectCount(), objects - 2);
  // The parent goes through OnDisable and OnDestroy before the child begins. The two objects
  // account for the drop of 2 in the count.
  EXPECT_EQ(TakeCalls(), (Strings{"p:OnDisable", "p:OnDestroy", "c:OnDisable", "c:OnDestroy"}));
}

TEST_F(SceneTest, DestroyingAChildUnhooksItFromTheSurvivingParent) {
  Recorder& parent = Make("p");
  Recorder& child = Make("c", &parent.transform());
  scene.Destroy(child.gameObject());
  scene.EndOfFrame();
  // The parent's list of children must not keep a pointer to the destroyed child.
  EXPECT_EQ(parent.transform().childCount(), 0u);
  EXPECT_TRUE(scene.Find("p"));
}

TEST_F(SceneTest, DestroyingAComponentKeepsItsObject) {
  Recorder& r = Make("a");
  GameObject& o = r.gameObject();
  Ref<Recorder> ref(r);
  // This overload takes the component alone. GetComponent misses it straight away, but the handle
  // stays good until EndOfFrame, and the object lives on with an empty component list.
  scene.Destroy(r);
  EXPECT_EQ(o.GetComponent<Recorder>(), nullptr);
  scene.EndOfFrame();
  EXPECT_FALSE(ref.IsValid());
  EXPECT_TRUE(o.components().empty());
  EXPECT_TRUE(scene.Find("a"));
}

TEST_F(SceneTest, ChildAddedUnderAnObjectAboutToBeDestroyedGoesWithIt) {
  Recorder& parent = Make("p");
  scene.Destroy(parent.gameObject());
  // Made later in the same frame, under the doomed parent.
  Recorder& late = Make("late", &parent.transform());
  Ref<GameObject> lateRef(late.gameObject());
  scene.EndOfFrame();
  EXPECT_FALSE(lateRef.IsValid());
  for (auto& o : scene.objects()) EXPECT_NE(o->name, "late");
}

// Whatever was made when, a frame's destroys leave exactly the survivors, in creation
// order, in every list the scene keeps: its objects, its components, its colliders, each
// object's components, the type lookups and the frame passes.
TEST_F(SceneTest, DestroysLeaveExactlyTheSurvivorsInEveryList) {
  std::vector<Recorder*> r;
  for (const char* label : {"a", "b", "c", "d", "e", "f"}) {
    r.push_back(&Make(label));
    r.back()->gameObject().AddComponent<BoxCollider>();
  }
  // Added last but sitting on the first object, so it comes late in the scene's component list and
  // early in a walk over the objects. Removing it shows that neither order is assumed.
  Recorder& lateOnA = r[0]->gameObject().AddComponent<Recorder>();  // newest, on the oldest object
  lateOnA.label = "a2";
  Recorder& child = Make("d/child", &r[3]->transform());
  Frame();
  TakeCalls();
  // Takes a snapshot of each list as labels, in order. The Update pass is run for its recorded
  // calls, so the call list must be empty before this is used.
  auto lists = [&] {
    Strings objects, components, types, colliders, own;
    for (auto& o : scene.objects()) objects.push_back(o->name);
    for (Component* c : scene.components())
      if (auto* rec = dynamic_cast<Recorder*>(c)) components.push_back(rec->label);
    for (Recorder* rec : scene.FindObjectsOfType<Recorder>()) types.push_back(rec->label);
    for (Collider* c : scene.colliders()) colliders.push_back(c->gameObject().name);
    for (auto& o : scene.objects()) own.push_back(o->name + ":" + std::to_string(o->components().size()));
    scene.Update();
    return std::vector<Strings>{objects, components, types, colliders, own, TakeCalls()};
  };
  // The newest component alone, and an object from the middle.
  scene.Destroy(lateOnA);
  scene.Destroy(r[4]->gameObject());
  scene.EndOfFrame();
  TakeCalls();
  // "e" and "a2" are gone and the rest keep their order. The count of 2 is a Recorder and a
  // BoxCollider; the child was given no collider.
  EXPECT_EQ(lists(), (std::vector<Strings>{{"a", "b", "c", "d", "f", "d/child"},
                                           {"a", "b", "c", "d", "f", "d/child"},
                                           {"a", "b", "c", "d", "f", "d/child"},
                                           {"a", "b", "c", "d", "f"},
                                           {"a:2", "b:2", "c:2", "d:2", "f:2", "d/child:1"},
                                           {"a:Update", "b:Update", "c:Update", "d:Update", "f:Update", "d/child:Update"}}));
  // The oldest collider alone, then a tree, then the newest object with the oldest one.
  scene.Destroy(*r[0]->gameObject().GetComponent<BoxCollider>());
  scene.EndOfFrame();
  const Ref<Recorder> childRef(child);  // taken while the child lives: the tree takes it along
  scene.Destroy(r[3]->gameObject());
  scene.EndOfFrame();
  EXPECT_FALSE(childRef.IsValid());
  // Both go in one frame, the newest asked for first, so the removal cannot rely on the order of
  // the requests. "a" lost its collider earlier and is left with one component, "c" still has two.
  scene.Destroy(r[5]->gameObject());
  scene.Destroy(r[1]->gameObject());
  scene.EndOfFrame();
  TakeCalls();
  EXPECT_EQ(lists(), (std::vector<Strings>{{"a", "c"}, {"a", "c"}, {"a", "c"}, {"c"}, {"a:1", "c:2"}, {"a:Update", "c:Update"}}));
}

TEST_F(SceneTest, ComponentAndItsObjectDestroyedInOneFrameHearOnDestroyOnce) {
  Recorder& r = Make("a");
  // The component is reached twice in one EndOfFrame, once on its own and once through its object,
  // but must be taken down once.
  scene.Destroy(r);
  scene.Destroy(r.gameObject());
  scene.EndOfFrame();
  EXPECT_EQ(TakeCalls(), (Strings{"a:Awake", "a:OnEnable", "a:OnDisable", "a:OnDestroy"}));
  EXPECT_EQ(scene.objectCount(), 0u);
}

TEST_F(SceneTest, OnGuiReachesStartedActiveComponentsEachAfterTheResetHook) {
  struct Gui : Component {
    std::string label;
    void OnGUI() override { Calls().push_back(label + ":OnGUI"); }
  };
  // Static so that the lambdas can reach it without a capture. It keeps its value between runs,
  // hence the reset on the next line.
  static int resets;
  resets = 0;
  scene.CreateGameObject("a").AddComponent<Gui>().label = "a";
  GameObject& hidden = scene.CreateGameObject("b");
  hidden.AddComponent<Gui>().label = "b";
  hidden.SetActive(false);
  // Neither object has started, so the hook must not run either: it belongs to a component that is
  // about to draw and not to the pass as a whole.
  scene.OnGUI([] { ++resets; });
  EXPECT_TRUE(Calls().empty()) << "not started yet";
  Frame();
  scene.OnGUI([] {
    ++resets;
    Calls().push_back("reset");
  });
  EXPECT_EQ(TakeCalls(), (Strings{"reset", "a:OnGUI"}));
  // One call, for "a". The inactive "b" gets neither OnGUI nor the hook, and the count would be 1
  // higher if the earlier pass had called it.
  EXPECT_EQ(resets, 1);
}

TEST(SceneCurrent, FollowsTheScenesThatAreStillAlive) {
  // A scene may already exist when the test begins, so the end is compared with this value instead
  // of null.
  Scene* before = Scene::Current();
  auto a = std::make_unique<Scene>();
  auto b = std::make_unique<Scene>();
  EXPECT_EQ(Scene::Current(), b.get());
  a.reset();  // not the newest one
  EXPECT_EQ(Scene::Current(), b.get());
  // The scene made before b is already gone, so falling back by one step would give a dead
  // pointer. The answer has to be the newest one still alive.
  b.reset();
  EXPECT_EQ(Scene::Current(), before) << "never a scene that is gone";
}

TEST_F(SceneTest, DelayedDestroyWaitsForScaledTime) {
  Recorder& r = Make("a");
  Ref<Recorder> ref(r);
  scene.Destroy(r.gameObject(), 0.5f);
  for (int i = 0; i < 5; ++i) Frame(0, 0.1f);  // 0.5 s: due, ends this frame
  // Time is a float sum of 0.1s; allow the frame the sum crosses 0.5.
  if (ref.IsValid()) Frame(0, 0.1f);
  EXPECT_FALSE(ref.IsValid());

  Recorder& paused = Make("b");
  Ref<Recorder> pausedRef(paused);
  scene.Destroy(paused, 0.2f);
  // Ten frames of 0.1 s pass at time scale 0, five times the delay in real time, yet none of it
  // counts. Time scale is global, so it is set back to 1 before going on.
  Time::SetTimeScale(0);
  for (int i = 0; i < 10; ++i) Frame(0, 0.1f);
  EXPECT_TRUE(pausedRef.IsValid()) << "a paused game does not count down";
  Time::SetTimeScale(1);
  for (int i = 0; i < 3; ++i) Frame(0, 0.1f);
  EXPECT_FALSE(pausedRef.IsValid());
}

// Delayed destroys asked for out of time order each go in the frame they fall due, the
// later ones waiting on after the earliest went.
TEST_F(SceneTest, DelayedDestroysGoEachInTheirOwnFrame) {
  // With frames of 0.1 s these fall due in frames 4, 2 and 3. Each delay lies halfway between two
  // frames, so rounding in the summed time cannot move one to another frame.
  const float delays[] = {0.35f, 0.15f, 0.25f};
  std::vector<Ref<Recorder>> refs;
  for (float d : delays) {
    Recorder& r = Make("d");
    refs.emplace_back(r);
    scene.Destroy(r.gameObject(), d);
  }
  auto alive = [&] {
    std::vector<bool> out;
    for (const auto& ref : refs) out.push_back(ref.IsValid());
    return out;
  };
  Frame(0, 0.1f);
  EXPECT_EQ(alive(), (std::vector<bool>{true, true, true}));
  Frame(0, 0.1f);  // 0.2 s
  EXPECT_EQ(alive(), (std::vector<bool>{true, false, true}));
  Frame(0, 0.1f);  // 0.3 s
  EXPECT_EQ(alive(), (std::vector<bool>{true, false, false}));
  Frame(0, 0.1f);  // 0.4 s
  EXPECT_EQ(alive(), (std::vector<bool>{false, false, false}));
}

TEST_F(SceneTest, DestroyFromOnDestroyAndDoubleDestroyAreSafe) {
  struct Chain : Component {
    Ref<GameObject> next;
    // Asks for another destroy while the scene is busy destroying. The second object must go in
    // the same EndOfFrame, which is why the count is expected to be 0 right after it. An empty
    // handle ends the chain.
    void OnDestroy() override {
      if (next) gameObject().scene().Destroy(*next);
    }
  };
  GameObject& a = scene.CreateGameObject("a");
  GameObject& b = scene.CreateGameObject("b");
  a.AddComponent<Chain>().next = Ref<GameObject>(b);
  scene.Destroy(a);
  scene.Destroy(a);
  scene.Destroy(a, 1.0f);
  scene.EndOfFrame();
  EXPECT_EQ(scene.objectCount(), 0u);
  // Two seconds pass, so the request with a delay of 1 falls due for an object that is long gone.
  // It must hold a handle and not a bare pointer.
  Frame(0, 2.0f);  // the delayed request finds nothing left
}

TEST_F(SceneTest, KeptObjectsSurviveSceneLoadsOthersGo) {
  SceneManager::Register("SceneTestA", [](Scene& s) {
    auto& r = s.CreateGameObject("fromA").AddComponent<Recorder>();
    r.label = "A";
  });
  SceneManager::Register("SceneTestB", [](Scene& s) { s.CreateGameObject("fromB"); });
  // Loads at once and reports success, unlike LoadScene below, which only notes the request for
  // the end of the frame.
  ASSERT_TRUE(SceneManager::LoadSceneNow(scene, "SceneTestA"));
  EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneTestA");
  Recorder& music = Make("music");
  // Marked after scene A was loaded, so the mark alone and not the time of creation is what lets
  // it survive.
  scene.DontDestroyOnLoad(music.gameObject());
  TakeCalls();

  // One second on the level's clock, so the return to 0 after the next load can be told from a
  // clock that never ran.
  Frame(0, 1.0f);
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 1.0f, 1e-6f);
  SceneManager::LoadScene("SceneTestB");
  EXPECT_TRUE(scene.Find("fromA")) << "the load waits for the end of the frame";
  Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneTestB");
  EXPECT_EQ(scene.Find("fromA"), nullptr);
  EXPECT_TRUE(scene.Find("fromB"));
  EXPECT_TRUE(scene.Find("music"));
  EXPECT_NEAR(Time::timeSinceLevelLoad(), 0.0f, 1e-6f);
  auto calls = TakeCalls();
  // The old scene's component must be told that it is going, and the kept one must not be.
  EXPECT_NE(std::find(calls.begin(), calls.end(), "A:OnDestroy"), calls.end());
  EXPECT_EQ(std::find(calls.begin(), calls.end(), "music:OnDestroy"), calls.end());

  Log::SetCapture(true);
  Log::SetEcho(false);
  Log::ClearCaptured();
  // An unknown name must leave the running scene alone. The two failed requests and the frame
  // after them may produce just one message together, and it has to contain the name.
  SceneManager::LoadScene("NoSuchScene");
  EXPECT_FALSE(SceneManager::LoadSceneNow(scene, "NoSuchScene"));
  Frame();
  EXPECT_EQ(SceneManager::ActiveSceneName(), "SceneTestB");
  ASSERT_EQ(Log::Captured().size(), 1u);
  EXPECT_NE(Log::Captured()[0].find("NoSuchScene"), std::string::npos);
  Log::SetCapture(false);
  Log::SetEcho(true);
}

TEST_F(SceneTest, FindsSkipInactiveUnlessAsked) {
  Recorder& r = Make("hidden");
  r.gameObject().SetActive(false);
  EXPECT_EQ(scene.Find("hidden"), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(scene.FindObjectOfType<Recorder>(true), &r);
  EXPECT_EQ(scene.FindObjectsOfType<Recorder>(true).size(), 1u);
  // The child is itself active but sits under an inactive parent, so it counts as inactive. The
  // search from the parent therefore finds neither its own component nor the child's; when
  // inactive ones are asked for, its own comes first.
  Recorder& child = Make("kid", &r.transform());
  EXPECT_EQ(r.gameObject().GetComponentInChildren<Recorder>(), nullptr);
  std::vector<Recorder*> all;
  r.gameObject().GetComponentsInChildren(all, true);
  EXPECT_EQ(all, (std::vector<Recorder*>{&r, &child}));
}

// Type lookups keep their last answer while the objects stay as they are. After every kind
// of change they must still answer what a fresh walk over the objects (in the order they
// were made, each object's components in the order they were added) answers.
struct Tracked final : Component {};
// A derived type, so a lookup of Recorder has to find it as well. Adding one must refresh the kept
// answers for both types.
struct Special : Recorder {};

// The reference answer, worked out anew each time with no memory. It skips marked objects and
// marked components, and the cast accepts derived types.
template <class T>
std::vector<T*> Walk(const Scene& s, bool includeInactive) {
  std::vector<T*> out;
  for (auto& o : s.objects()) {
    if (o->IsDestroyPending() || (!includeInactive && !o->activeInHierarchy())) continue;
    for (auto& c : o->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending()) out.push_back(t);
  }
  return out;
}

// Compares both forms of the lookup with and without inactive objects. The single lookup must give
// the first of the list, or null when the list is empty.
template <class T>
void ExpectLookupsMatchAWalk(const Scene& s) {
  for (bool inactive : {false, true}) {
    SCOPED_TRACE(inactive ? "inactive too" : "active only");
    const std::vector<T*> walked = Walk<T>(s, inactive);
    EXPECT_EQ(s.FindObjectsOfType<T>(inactive), walked);
    EXPECT_EQ(s.FindObjectOfType<T>(inactive), walked.empty() ? nullptr : walked.front());
  }
}

TEST_F(SceneTest, TypeLookupsFollowEveryChangeOfTheObjects) {
  GameObject& first = scene.CreateGameObject("first");
  first.AddComponent<Tracked>();
  GameObject& second = scene.CreateGameObject("second");
  second.AddComponent<Tracked>();
  second.AddComponent<Special>();
  GameObject* third = nullptr;
  Tracked* late = nullptr;
  Recorder* lateRecorder = nullptr;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // The steps depend on each other: the pointers above are filled in by early steps and used by
  // later ones. After the end of the frame two of them are dead, and after the clear the objects
  // are too, so the last step uses nothing but the scene.
  const Step steps[] = {
      {"as made", [] {}},
      {"a component added to the older object comes first",
       [&] { late = &first.AddComponent<Tracked>(), lateRecorder = &first.AddComponent<Recorder>(); }},
      {"a new object", [&] {
         third = &scene.CreateGameObject("third");
         third->AddComponent<Tracked>();
         third->AddComponent<Special>();
       }},
      {"an object switched off", [&] { first.SetActive(false); }},
      {"and on again", [&] { first.SetActive(true); }},
      {"a child under a switched-off parent", [&] {
         second.SetActive(false);
         scene.CreateGameObject("child", &second.transform()).AddComponent<Special>();
       }},
      {"the parent back on", [&] { second.SetActive(true); }},
      {"components marked for destruction", [&] {
         scene.Destroy(*late);
         scene.Destroy(*lateRecorder);
       }},
      {"an object marked for destruction", [&] { scene.Destroy(*third); }},
      {"the end of the frame", [&] { scene.EndOfFrame(); }},
      {"everything cleared", [&] { scene.Clear(false); }},
      {"made again after the clear", [&] { scene.CreateGameObject("again").AddComponent<Tracked>(); }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    // Asked twice: the second answer is the kept one.
    for (int ask = 0; ask < 2; ++ask) {
      ExpectLookupsMatchAWalk<Tracked>(scene);
      ExpectLookupsMatchAWalk<Recorder>(scene);
      ExpectLookupsMatchAWalk<Special>(scene);
    }
  }
}

TEST_F(SceneTest, KeptLookupsBelongToTheirScene) {
  scene.CreateGameObject("here").AddComponent<Tracked>();
  ASSERT_EQ(scene.FindObjectsOfType<Tracked>().size(), 1u);
  // An empty answer is kept as well, so it is asked for here on purpose. Both scenes live at the
  // same time below, and what is added to one must not show up in, or be hidden by, the other's
  // answers.
  ASSERT_EQ(scene.FindObjectsOfType<Recorder>().size(), 0u);
  Scene other;
  EXPECT_TRUE(other.FindObjectsOfType<Tracked>().empty());
  EXPECT_EQ(other.FindObjectOfType<Recorder>(), nullptr);
  other.CreateGameObject("there").AddComponent<Recorder>();
  EXPECT_EQ(other.FindObjectsOfType<Recorder>().size(), 1u);
  EXPECT_TRUE(scene.FindObjectsOfType<Recorder>().empty());
}

// The passes skip the types that have no hook of their own; a type that has one keeps it
// even when its base (or another type met first) has none, and the pass keeps the order
// the components were made in.
TEST_F(SceneTest, PassesReachEveryTypeWithItsOwnHookInCreationOrder) {
  // Has no hook of its own and is the first type the passes meet. If the decision to skip it were
  // also applied to types derived from it, Ticking would go silent.
  struct Plain : Component {
    std::string label;
  };
  struct Ticking : Plain {
    void Update() override { Calls().push_back(label + ":Update"); }
    void OnGUI() override { Calls().push_back(label + ":OnGUI"); }
  };
  scene.CreateGameObject("p").AddComponent<Plain>().label = "p";
  scene.CreateGameObject("t1").AddComponent<Ticking>().label = "t1";
  Make("r");
  scene.CreateGameObject("t2").AddComponent<Ticking>().label = "t2";
  Frame();
  TakeCalls();
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    Frame();
    scene.OnGUI();
    // The Recorder has no OnGUI and Ticking no LateUpdate, so each is absent from one pass while
    // present in another. Skipping has to be decided for each hook separately.
    EXPECT_EQ(TakeCalls(), (Strings{"t1:Update", "r:Update", "t2:Update", "r:LateUpdate", "t1:OnGUI", "t2:OnGUI"}));
  }
  // Made after the passes learnt which types to skip.
  scene.CreateGameObject("t3").AddComponent<Ticking>().label = "t3";
  scene.CreateGameObject("p2").AddComponent<Plain>().label = "p2";
  Frame();
  Frame();
  const Strings frame{"t1:Update", "r:Update", "t2:Update", "t3:Update", "r:LateUpdate"};
  // Two identical frames in a row, so the newcomers behave the same in their first frame and in
  // the next.
  Strings two = frame;
  two.insert(two.end(), frame.begin(), frame.end());
  EXPECT_EQ(TakeCalls(), two);
}

// A component switched off before its first frame (a pooled piece) waits for its Start,
// and starts before what was made after it once it is switched on again.
TEST_F(SceneTest, APooledComponentStartsInTurnWhenFirstSwitchedOn) {
  Recorder& pooled = Make("pooled");
  pooled.gameObject().SetActive(false);
  // Several frames go by while the component waits, so its place in the queue has to survive
  // passes in which it cannot start.
  for (int i = 0; i < 5; ++i) Frame();
  TakeCalls();
  Make("later");
  pooled.gameObject().SetActive(true);
  Frame();
  // "later" is enabled first, but Start follows the order of creation, so "pooled" starts before
  // it. Awake for "pooled" is absent because it ran when the object was made.
  EXPECT_EQ(TakeCalls(), (Strings{"later:Awake", "later:OnEnable", "pooled:OnEnable", "pooled:Start", "later:Start",
                                  "pooled:Update", "later:Update", "pooled:LateUpdate", "later:LateUpdate"}));
  // Switched off again long after: nothing waits, nothing starts twice.
  pooled.gameObject().SetActive(false);
  Frame();
  pooled.gameObject().SetActive(true);
  TakeCalls();
  Frame();
  EXPECT_EQ(TakeCalls(), (Strings{"pooled:Update", "later:Update", "pooled:LateUpdate", "later:LateUpdate"}));
}

// A small scene of movers that bounce off each other by trigger contacts, driven by the
// shared random generator: the same seed must give the same positions.
struct Mover : Component {
  Vec2 velocity;
  // Both numbers come from the shared generator, so the order of the Starts decides who gets which
  // velocity. The values in braces are evaluated left to right, which fixes x before y; function
  // arguments would not guarantee that.
  void Start() override { velocity = {Random::Range(-3.0f, 3.0f), Random::Range(-3.0f, 3.0f)}; }
  void FixedUpdate() override {
    Vec3 p = transform().localPosition() + Vec3(velocity * Time::deltaTime(), 0);
    // The velocity is turned for the next step, while the position of this step is kept even if it
    // lies beyond 5.
    if (std::fabs(p.x) > 5) velocity.x = -velocity.x;
    if (std::fabs(p.y) > 5) velocity.y = -velocity.y;
    transform().SetLocalPosition(p);
  }
  void OnTriggerEnter(Collider&) override { velocity = -velocity; }
};

std::vector<Vec3> RunMovers(int seed, int frames) {
  // Time and generator are global, so both are set before anything is created. Otherwise the
  // second run would begin where the first one stopped.
  Time::Reset();
  Random::InitState(seed);
  Scene s;
  for (int i = 0; i < 12; ++i) {
    GameObject& o = s.CreateGameObject("mover");
    // A grid of four columns at x = -3, -1, 1, 3 and three rows at y = -2, 0, 2; i = 6 gives (1,
    // 0). With a radius of 0.4 and a spacing of 2, no two movers touch at the start.
    o.transform().SetLocalPosition({static_cast<float>(i % 4) * 2 - 3, static_cast<float>(i / 4) * 2 - 2, 0});
    o.AddComponent<Mover>();
    auto& c = o.AddComponent<CircleCollider>();
    c.radius = 0.4f;
    c.movable = true;
  }
  s.CreateGameObject("wall").AddComponent<BoxCollider>().size = {10, 0.5f};
  for (int f = 0; f < frames; ++f) {
    // Frame length and clock are constants and the number of fixed steps is too, so the machine's
    // speed has no influence on the result.
    Time::BeginFrame(1.0f / 60, 0);
    s.StartPending();
    for (int k = 0; k < 4; ++k) s.FixedStep();
    s.Update();
    s.LateUpdate();
    s.EndOfFrame();
  }
  std::vector<Vec3> out;
  for (auto& o : s.objects()) out.push_back(o->transform().position());
  return out;
}

TEST(SceneDeterminism, SameSeedSamePositions) {
  auto a = RunMovers(7, 240);
  auto b = RunMovers(7, 240);
  // The positions are compared exactly. Even a small difference in the order of contacts or random
  // draws would grow over the 960 fixed steps and show here.
  EXPECT_EQ(a, b);
  EXPECT_NE(a, RunMovers(8, 240)) << "the seed must matter, or the check proves nothing";
}

}  // namespace
}  // namespace engine
