/*
 * Steps a world frame by frame and checks which component callbacks run, and in what order.
 * Recorder components write each callback into a shared journal, and taking the journal also
 * empties it, so each expectation covers just what happened since the last take. Many tests
 * therefore take once after set-up to drop the creation entries. Creation, activation and enabling
 * call back at once, while Start, Update and destruction wait for the world to step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "engine/fault.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "recorder.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

using engine_tests::Journal;
using engine_tests::Recorder;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::LogCapture;
using testing_support::StepFrames;

namespace {

struct LifecycleTest : testing::Test {
  Journal journal;  // outlives the world, whose end still records OnDestroy calls
  engine::World world;
  // Must stay below the world: members are initialised in the order they are declared, and this
  // one calls into it.
  engine::Scene& scene = world.CreateScene("test");

  void Step() { world.Step(testing_support::kFrame); }
};

}  // namespace

TEST_F(LifecycleTest, AwakeAndOnEnableAtCreationThenStartOnceBeforeTheFirstUpdate) {
  auto& object = scene.CreateObject("a");
  object.AddComponent<Recorder>(journal, "a");
  // Both callbacks ran inside AddComponent, before any step, so a hook set on the returned
  // component is too late for them.
  EXPECT_THAT(journal.Take(), ElementsAre("a.Awake", "a.OnEnable"));
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("a.Start", "a.Update"));
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("a.Update"));
}

TEST_F(LifecycleTest, EveryStartOfAFrameRunsBeforeAnyUpdate) {
  scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
  scene.CreateObject("b").AddComponent<Recorder>(journal, "b");
  journal.Take();
  Step();
  // Starts and updates are two separate passes over the components, so an Update can rely on what
  // another component set up in its Start.
  EXPECT_THAT(journal.Take(), ElementsAre("a.Start", "b.Start", "a.Update", "b.Update"));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
  auto& host = scene.CreateObject("host");
  auto& spawner = host.AddComponent<Recorder>(journal, "spawner");
  bool spawned = false;
  // The hook runs on every update, so the flag limits it to a single spawn.
  spawner.onUpdate = [&] {
    if (spawned) return;
    spawned = true;
    scene.CreateObject("late").AddComponent<Recorder>(journal, "late");
  };
  journal.Take();
  Step();
  // The new component wakes at once, in the middle of the spawner's Update, but the Start pass of
  // this frame is already over.
  EXPECT_THAT(journal.Take(), ElementsAre("spawner.Start", "spawner.Update", "late.Awake", "late.OnEnable"));
  Step();
  // late.Start comes ahead of spawner.Update although the spawner is older, because the Start pass
  // comes first.
  EXPECT_THAT(journal.Take(), ElementsAre("late.Start", "spawner.Update", "late.Update"));
}

TEST_F(LifecycleTest, ComponentUnderAnInactiveParentWaitsForActivation) {
  auto& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  auto& child = parent.CreateChild("child");
  child.AddComponent<Recorder>(journal, "c");
  // activeSelf is the object's own switch, untouched by its parent; activeInHierarchy also needs
  // every ancestor to be on.
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());
  StepFrames(world, 3);
  EXPECT_THAT(journal.Take(), IsEmpty());

  parent.SetActive(true);
  // Waking happens inside SetActive, not in the next step; only Start waits for that.
  EXPECT_THAT(journal.Take(), ElementsAre("c.Awake", "c.OnEnable"));
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("c.Start", "c.Update"));
}

TEST_F(LifecycleTest, InactiveChildStaysAsleepWhenItsParentActivates) {
  auto& parent = scene.CreateObject("parent");
  parent.SetActive(false);
  auto& child = parent.CreateChild("child");
  // The child now has its own switch off as well, so turning the parent on is not enough to wake
  // it.
  child.SetActive(false);
  child.AddComponent<Recorder>(journal, "c");
  parent.SetActive(true);
  Step();
  EXPECT_THAT(journal.Take(), IsEmpty());
  child.SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("c.Awake", "c.OnEnable"));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesTheSubtreeAndReactivatingEnablesItWithoutANewStart) {
  auto& parent = scene.CreateObject("parent");
  parent.AddComponent<Recorder>(journal, "p");
  auto& child = parent.CreateChild("child");
  child.AddComponent<Recorder>(journal, "c");
  Step();
  journal.Take();

  parent.SetActive(false);
  // The parent's components come before the child's, both here and when the subtree is enabled
  // again.
  EXPECT_THAT(journal.Take(), ElementsAre("p.OnDisable", "c.OnDisable"));
  StepFrames(world, 2);
  EXPECT_THAT(journal.Take(), IsEmpty());

  parent.SetActive(true);
  EXPECT_THAT(journal.Take(), ElementsAre("p.OnEnable", "c.OnEnable"));
  Step();
  // Start belongs to the first activation only, so the step after reactivation goes straight to
  // Update.
  EXPECT_THAT(journal.Take(), ElementsAre("p.Update", "c.Update"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
  auto& hidden = scene.CreateObject("hidden");
  hidden.SetActive(false);
  auto& object = scene.CreateObject("o");
  object.AddComponent<Recorder>(journal, "o");
  journal.Take();
  // The object's own switch stays on; the inactive new parent alone disables it, at once and
  // without a step.
  object.SetParent(&hidden);
  EXPECT_THAT(journal.Take(), ElementsAre("o.OnDisable"));
  // A null parent makes the object a root again, where nothing above it holds it inactive.
  object.SetParent(nullptr);
  EXPECT_THAT(journal.Take(), ElementsAre("o.OnEnable"));
}

TEST_F(LifecycleTest, DisablingAComponentStopsItsUpdatesAndEnablingResumesThem) {
  auto& r = scene.CreateObject("a").AddComponent<Recorder>(journal, "a");
  Step();
  journal.Take();
  r.SetEnabled(false);
  // Repeating the call changes no state, so it must not produce a second OnDisable.
  r.SetEnabled(false);
  EXPECT_THAT(journal.Take(), ElementsAre("a.OnDisable"));
  EXPECT_FALSE(r.isActiveAndEnabled());
  Step();
  EXPECT_THAT(journal.Take(), IsEmpty());
  r.SetEnabled(true);
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("a.OnEnable", "a.Update"));
}

TEST_F(LifecycleTest, ComponentDisabledBeforeItsFirstFrameStartsWhenFirstEnabled) {
  auto& object = scene.CreateObject("a");
  object.SetActive(false);
  auto& r = object.AddComponent<Recorder>(journal, "a");
  // Disabled while its object is still inactive, so the component has not even woken at this
  // point.
  r.SetEnabled(false);
  object.SetActive(true);
  Step();
  // Awake depends on the object being active, not on the component being enabled. OnEnable and
  // Start need both.
  EXPECT_THAT(journal.Take(), ElementsAre("a.Awake"));
  r.SetEnabled(true);
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("a.OnEnable", "a.Start", "a.Update"));
}

TEST_F(LifecycleTest, DestroyedObjectLivesUntilTheEndOfTheFrame) {
  auto& doomed = scene.CreateObject("doomed");
  auto& victim = doomed.AddComponent<Recorder>(journal, "victim");
  doomed.CreateChild("child").AddComponent<Recorder>(journal, "child");
  // Created last so that it updates last: victim and child have already had their Update when the
  // destruction is requested.
  auto& killer = scene.CreateObject("killer").AddComponent<Recorder>(journal, "killer");
  Step();
  journal.Take();

  bool done = false;
  killer.onUpdate = [&] {
    if (done) return;
    done = true;
    world.Destroy(doomed);
    // Still there until the frame ends, but no longer found.
    EXPECT_EQ(doomed.GetComponent<Recorder>(), &victim);
    // The flag and the failed lookup take effect at the request, while pointers and references to
    // the object stay usable until the frame ends.
    EXPECT_TRUE(doomed.IsDestroyed());
    EXPECT_EQ(scene.Find("doomed"), nullptr);
  };
  Step();
  // At the end of the frame each component is disabled and destroyed before the next one is
  // touched, the parent's ahead of the child's.
  EXPECT_THAT(journal.Take(), ElementsAre("victim.Update", "child.Update", "killer.Update", "victim.OnDisable",
                                          "victim.OnDestroy", "child.OnDisable", "child.OnDestroy"));
  EXPECT_EQ(scene.objects().size(), 1u);
  EXPECT_EQ(scene.objects().front()->name(), "killer");
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("killer.Update"));
}

TEST_F(LifecycleTest, DestroyingAComponentKeepsItsObject) {
  auto& object = scene.CreateObject("o");
  auto& r = object.AddComponent<Recorder>(journal, "r");
  object.AddComponent<Recorder>(journal, "other");
  Step();
  journal.Take();
  world.Destroy(r);
  // A second request for the same component is harmless: the callbacks below still come once.
  world.Destroy(r);
  EXPECT_TRUE(journal.Take().empty());
  Step();
  // A component that has already started still gets the Update of the frame it is destroyed in.
  EXPECT_THAT(journal.Take(), ElementsAre("r.Update", "other.Update", "r.OnDisable", "r.OnDestroy"));
  EXPECT_EQ(object.components().size(), 1u);
  EXPECT_EQ(scene.Find("o"), &object);
}

TEST_F(LifecycleTest, ComponentDestroyedBeforeItsFirstFrameNeverStarts) {
  auto& r = scene.CreateObject("o").AddComponent<Recorder>(journal, "r");
  world.Destroy(r);
  Step();
  // Having woken, it gets the matching OnDisable and OnDestroy, but neither Start nor Update,
  // although a whole frame ran after the request.
  EXPECT_THAT(journal.Take(), ElementsAre("r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"));
}

TEST_F(LifecycleTest, DisabledComponentIsDestroyedWithoutASecondDisable) {
  auto& object = scene.CreateObject("o");
  auto& r = object.AddComponent<Recorder>(journal, "r");
  // This already produces the OnDisable, so destruction has only OnDestroy left to call.
  r.SetEnabled(false);
  journal.Take();
  world.Destroy(object);
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("r.OnDestroy"));
}

TEST_F(LifecycleTest, ObjectThatNeverWokeIsDestroyedWithoutCallbacks) {
  auto& object = scene.CreateObject("o");
  object.SetActive(false);
  object.AddComponent<Recorder>(journal, "r");
  world.Destroy(object);
  Step();
  // OnDestroy is paired with Awake: a component that never woke has nothing to undo and hears
  // nothing.
  EXPECT_THAT(journal.Take(), IsEmpty());
  EXPECT_TRUE(scene.objects().empty());
}

TEST_F(LifecycleTest, DestructionRequestedInOnDestroyHappensInTheSameFrame) {
  auto& first = scene.CreateObject("first");
  auto& a = first.AddComponent<Recorder>(journal, "a");
  auto& second = scene.CreateObject("second");
  second.AddComponent<Recorder>(journal, "b");
  // The request arrives while the frame's destructions are being carried out, so they must go on
  // until no new ones are left, not just through those known at the start.
  a.onDestroy = [&] { world.Destroy(second); };
  journal.Take();
  world.Destroy(first);
  Step();
  // `first` was doomed before its first frame, so it never started.
  EXPECT_THAT(journal.Take(),
              ElementsAre("b.Start", "b.Update", "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy"));
  EXPECT_TRUE(scene.objects().empty());
}

TEST_F(LifecycleTest, UnloadingASceneDestroysItsObjectsAtTheEndOfTheFrame) {
  auto& other = world.CreateScene("other");
  other.CreateObject("o").AddComponent<Recorder>(journal, "o");
  Step();
  journal.Take();
  world.UnloadScene(other);
  // The scene can no longer be found by name straight away, but its objects still get this frame's
  // Update before they are destroyed.
  EXPECT_EQ(world.FindScene("other"), nullptr);
  Step();
  EXPECT_THAT(journal.Take(), ElementsAre("o.Update", "o.OnDisable", "o.OnDestroy"));
  EXPECT_EQ(world.Scenes().size(), 1u);
  EXPECT_EQ(world.Scenes().front(), &scene);
}

TEST(Lifecycle, EndOfTheWorldDestroysEveryComponentOnceIncludingPendingOnes) {
  Journal journal;
  {
    // The inner block ends the world before the journal is read; the journal sits outside it
    // because the world's end still writes to it.
    engine::World world;
    auto& scene = world.CreateScene("s");
    scene.CreateObject("kept").AddComponent<Recorder>(journal, "kept");
    auto& pending = scene.CreateObject("pending");
    pending.AddComponent<Recorder>(journal, "pending");
    pending.CreateChild("child").AddComponent<Recorder>(journal, "child");
    world.Step(testing_support::kFrame);
    journal.Take();
    // No step follows, so this object is still waiting to be destroyed when the world ends.
    world.Destroy(pending);
  }
  std::vector<std::string> entries = journal.Take();
  // Sorting leaves the order of teardown open. The exact list still proves that each of the three
  // components got one OnDisable and one OnDestroy.
  std::sort(entries.begin(), entries.end());
  EXPECT_THAT(entries, ElementsAre("child.OnDestroy", "child.OnDisable", "kept.OnDestroy", "kept.OnDisable",
                                   "pending.OnDestroy", "pending.OnDisable"));
}

TEST_F(LifecycleTest, UpdateThatThrowsIsLoggedAndTheOtherComponentsRunOn) {
  LogCapture log;
  auto& bad = scene.CreateObject("bad").AddComponent<Recorder>(journal, "bad");
  scene.CreateObject("good").AddComponent<Recorder>(journal, "good");
  // Thrown in both frames: the component is not switched off after a fault, so bad.Update shows up
  // twice.
  bad.onUpdate = [] { throw std::runtime_error("broken update"); };
  journal.Take();
  StepFrames(world, 2);
  EXPECT_THAT(journal.Take(),
              ElementsAre("bad.Start", "good.Start", "bad.Update", "good.Update", "bad.Update", "good.Update"));
  EXPECT_EQ(log.Count(engine::Severity::Error), 1u) << "the same fault in the next frame is counted, not logged";
  // Writes out the count held back so far: two throws make one logged fault and one repeat.
  engine::FlushRepeatedFaults();
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "repeated 1 more times"));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "broken update"));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "Update"));
}

// A part that cannot start leaves a game that cannot play: the run fails with a reason naming it, and the
// rest of the frame still runs, so what the loop draws or saves on the way out is whole.
TEST_F(LifecycleTest, StartThatThrowsFailsTheRunNamingThePartAndTheFrameGoesOn) {
  LogCapture log;
  auto& bad = scene.CreateObject("stores").AddComponent<Recorder>(journal, "bad");
  scene.CreateObject("good").AddComponent<Recorder>(journal, "good");
  bad.onStart = [] { throw std::runtime_error("no save"); };
  journal.Take();
  Step();
  // The component whose Start threw still gets its Update in the same frame, so an Update cannot
  // take a finished Start for granted.
  EXPECT_THAT(journal.Take(), ElementsAre("bad.Start", "good.Start", "bad.Update", "good.Update"));
  ASSERT_TRUE(world.failed());
  // The reason is made of the component's type, the name of its object and the text of the
  // exception.
  EXPECT_EQ(*world.failure(), "engine_tests::Recorder on \"stores\" could not start: no save");
  EXPECT_EQ(log.Count(engine::Severity::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, *world.failure()));
}

TEST_F(LifecycleTest, EveryLifecycleCallbackIsContained) {
  LogCapture log;
  struct Throwing : engine::Component {
    void Awake() override { throw std::runtime_error("awake"); }
    void OnEnable() override { throw std::runtime_error("enable"); }
    void Start() override { throw std::runtime_error("start"); }
    // An int is not a std::exception and carries no text, so the log is expected to say "unknown
    // exception" for this one.
    void OnDisable() override { throw 42; }
    void OnDestroy() override { throw std::runtime_error("destroy"); }
  };
  auto& object = scene.CreateObject("o");
  auto& t = object.AddComponent<Throwing>();
  Step();
  // Triggers the throwing OnDisable by itself; the destruction below then has only OnDestroy to
  // call.
  t.SetEnabled(false);
  world.Destroy(object);
  Step();
  for (const char* what : {"awake", "enable", "start", "unknown exception", "destroy"}) {
    EXPECT_TRUE(log.Contains(engine::Severity::Error, what)) << what;
  }
  EXPECT_TRUE(scene.objects().empty());
}

TEST_F(LifecycleTest, FrameRunsInputHandOffTimersRoutinesUpdatesTweensThenDestruction) {
  std::vector<std::string> order;
  auto& object = scene.CreateObject("o");
  auto& r = object.AddComponent<Recorder>(journal, "r");
  // Gets Start out of the way first, so that the measured frame holds one entry for each phase.
  Step();
  r.onUpdate = [&] { order.push_back("update"); };
  r.onDestroy = [&] { order.push_back("destroy"); };
  auto touches = world.input().TouchStarted().Subscribe([&](const engine::TouchStart&) { order.push_back("input"); });
  world.input().PushTouchStart({});
  world.mainThread().Post([&] { order.push_back("hand-off"); });
  // Even a delay of zero waits for the timer phase of the next step instead of running on the
  // spot.
  world.After(0.0, [&] { order.push_back("timer"); });
  // The list is passed as a parameter because parameters are copied into the coroutine's frame. A
  // capture would live in the lambda object, which is gone after this statement, before the
  // routine resumes.
  world.StartRoutine([](std::vector<std::string>* out) -> engine::Routine {
    co_await engine::NextFrame{};
    out->push_back("routine");
  }(&order));
  engine::FloatTween(0.0f, 1.0f, 1.0f)
      .OnStep([&](float v) {
        // Ignores any call made with the start value 0, so only progress made by the step is
        // recorded.
        if (v > 0.0f) order.push_back("tween");
      })
      .Start();
  // Requested before the step, yet carried out as its last phase, after the object's own Update.
  world.Destroy(object);
  Step();
  EXPECT_THAT(order, ElementsAre("input", "hand-off", "timer", "routine", "update", "tween", "destroy"));
}

TEST_F(LifecycleTest, TimeAdvancesByTheStepScaledByTimeScale) {
  Step();
  world.SetTimeScale(0.5f);
  world.Step(0.1f);
  const engine::Time& t = world.time();
  EXPECT_EQ(t.frameCount, 2);
  EXPECT_FLOAT_EQ(t.deltaTime, 0.05f);
  EXPECT_FLOAT_EQ(t.unscaledDeltaTime, 0.1f);
  // The first step ran at full scale and the second added 0.1 * 0.5 = 0.05; the unscaled clock
  // below adds the full 0.1.
  EXPECT_NEAR(t.time, testing_support::kFrame + 0.05, 1e-6);
  EXPECT_NEAR(t.unscaledTime, testing_support::kFrame + 0.1, 1e-6);
}

TEST_F(LifecycleTest, FindObjectOfTypeSkipsInactiveAndDestroyedComponents) {
  auto& hidden = scene.CreateObject("hidden");
  hidden.SetActive(false);
  auto& asleep = hidden.AddComponent<Recorder>(journal, "hidden");
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
  auto& doomed = scene.CreateObject("doomed").AddComponent<Recorder>(journal, "doomed");
  auto& live = scene.CreateObject("live").AddComponent<Recorder>(journal, "live");
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), &doomed);
  world.Destroy(doomed);
  // A destroyed component is skipped from the moment of the request, with no step in between.
  EXPECT_EQ(world.FindObjectOfType<Recorder>(), &live);
  // Filled with stale entries on purpose: the lookup must replace what the list holds, not add to
  // it.
  std::vector<Recorder*> found{&doomed, &doomed};
  world.FindObjectsOfType(found);
  EXPECT_THAT(found, ElementsAre(&live));
  // Components made and removed after a lookup are seen by the next.
  auto& late = scene.CreateObject("late").AddComponent<Recorder>(journal, "late");
  world.FindObjectsOfType(found);
  EXPECT_THAT(found, ElementsAre(&live, &late));
  Step();
  hidden.SetActive(true);
  world.FindObjectsOfType(found);
  // asleep was the last to wake but comes first, so the results follow the order of creation, not
  // of waking.
  EXPECT_THAT(found, ElementsAre(&asleep, &live, &late));
}

TEST_F(LifecycleTest, ActivityInTheHierarchyFollowsEveryParentHoweverTheTreeChanges) {
  auto& top = scene.CreateObject("top");
  auto& middle = top.CreateChild("middle");
  auto& leaf = middle.CreateChild("leaf");
  auto& other = scene.CreateObject("other");
  top.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  // Moves the leaf through its transform instead of the object, which must refresh its activity
  // just the same.
  leaf.transform().SetParent(&other.transform());
  EXPECT_TRUE(leaf.activeInHierarchy()) << "moved by its transform alone";
  leaf.transform().SetParent(&middle.transform());
  EXPECT_FALSE(leaf.activeInHierarchy());
  top.SetActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy());
  // Affects only what lies below: the leaf goes inactive while the top stays active.
  middle.SetActive(false);
  EXPECT_FALSE(leaf.activeInHierarchy());
  EXPECT_TRUE(top.activeInHierarchy());
  // Moved out while its own switch is off, so when it is switched on later only its new place as a
  // root may count, not the top it left.
  middle.SetParent(nullptr);
  top.SetActive(false);
  middle.SetActive(true);
  EXPECT_TRUE(leaf.activeInHierarchy()) << "no longer under the inactive top";
}

TEST_F(LifecycleTest, GetComponentInChildrenHonoursActivity) {
  auto& root = scene.CreateObject("root");
  auto& child = root.CreateChild("child");
  auto& r = child.AddComponent<Recorder>(journal, "r");
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), &r);
  child.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(), nullptr);
  // Passing true includes components on inactive objects, which the default leaves out.
  EXPECT_EQ(root.GetComponentInChildren<Recorder>(true), &r);
  std::vector<Recorder*> all;
  root.GetComponentsInChildren(all, true);
  EXPECT_THAT(all, ElementsAre(&r));
}
