/*
 * Checks how values travel from a Subject through optional operators to observers, and when a
 * subscription ends. Subscribe returns a handle that owns the subscription: it ends when the
 * handle dies, is reassigned or is unsubscribed, unless it is tied to a component's life. OnNext
 * calls the observers synchronously, so the tests can compare the collected values straight after
 * it. The last tests run a component in a world, where disabling and destroying end the
 * subscriptions.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/fault.hpp"
#include "engine/game_object.hpp"
#include "engine/rx/subject.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::LogCapture;

TEST(Subject, DeliversToObserversInSubscriptionOrder) {
  engine::Subject<int> subject;
  std::vector<std::string> seen;
  // The handle is kept in a variable because discarding it would end the subscription at once.
  auto a = subject.Subscribe([&](const int& v) { seen.push_back("a" + std::to_string(v)); });
  auto b = subject.Subscribe([&](const int& v) { seen.push_back("b" + std::to_string(v)); });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_THAT(seen, ElementsAre("a1", "b1", "a2", "b2"));
}

TEST(Subject, SubscriptionEndsWhenItsHandleDiesOrIsReleased) {
  engine::Subject<int> subject;
  std::vector<int> seen;
  {
    auto sub = subject.Subscribe([&](const int& v) { seen.push_back(v); });
    subject.OnNext(1);
    EXPECT_EQ(subject.ObserverCount(), 1u);
  }
  // Nobody is subscribed now, so the value is lost: a plain Subject does not replay it to the
  // observer added next.
  subject.OnNext(2);
  auto sub = subject.Subscribe([&](const int& v) { seen.push_back(v * 10); });
  subject.OnNext(3);
  sub.Unsubscribe();
  EXPECT_FALSE(sub.Active());
  subject.OnNext(4);
  EXPECT_THAT(seen, ElementsAre(1, 30));
  EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST(Subject, MovedSubscriptionKeepsItsObserverAndReassignmentEndsTheOld) {
  engine::Subject<int> subject;
  std::vector<std::string> seen;
  engine::Subscription held;
  {
    auto sub = subject.Subscribe([&](const int& v) { seen.push_back("a" + std::to_string(v)); });
    // The subscription now belongs to held and outlives this block, so the value 1 still arrives.
    held = std::move(sub);
    EXPECT_FALSE(sub.Active());  // NOLINT(bugprone-use-after-move): the moved-from handle is empty
  }
  subject.OnNext(1);
  // The new observer is subscribed first, then the assignment ends the old one; the value 2
  // reaches only b.
  held = subject.Subscribe([&](const int& v) { seen.push_back("b" + std::to_string(v)); });
  subject.OnNext(2);
  EXPECT_THAT(seen, ElementsAre("a1", "b2"));
}

TEST(Subject, ObserverEndedDuringAnEmissionIsNotCalledAgain) {
  engine::Subject<int> subject;
  std::vector<std::string> seen;
  // Declared before the first observer, whose lambda refers to it, and filled in only afterwards.
  engine::Subscription second;
  auto first = subject.Subscribe([&](const int&) {
    seen.push_back("first");
    // Ends the second observer while OnNext is still going through them. It was subscribed when
    // the emission began, yet it must not be called.
    second.Unsubscribe();
  });
  second = subject.Subscribe([&](const int&) { seen.push_back("second"); });
  subject.OnNext(1);
  EXPECT_THAT(seen, ElementsAre("first"));
}

TEST(Subject, ObserverAddedDuringAnEmissionWaitsForTheNextValue) {
  engine::Subject<int> subject;
  std::vector<int> seen;
  engine::Subscription late;
  auto first = subject.Subscribe([&](const int&) {
    // The guard subscribes once only; without it, the second value would replace the handle. The
    // new observer misses the 1 that is being delivered and gets the 2.
    if (!late.Active()) late = subject.Subscribe([&](const int& v) { seen.push_back(v); });
  });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_THAT(seen, ElementsAre(2));
}

TEST(Subject, HandlerThatThrowsIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  engine::Subject<int> subject;
  std::vector<int> seen;
  auto a = subject.Subscribe([&](const int& v) { seen.push_back(v); });
  // Placed between two good observers, so the results show that both the earlier and the later one
  // still get each value.
  auto bad = subject.Subscribe([](const int&) { throw std::runtime_error("handler broke"); });
  auto c = subject.Subscribe([&](const int& v) { seen.push_back(v * 10); });
  subject.OnNext(1);
  subject.OnNext(2);
  EXPECT_THAT(seen, ElementsAre(1, 10, 2, 20));
  // Checked before the flush, which logs an error of its own for the held-back repeat. Two values
  // make two faults: one logged, one counted.
  EXPECT_EQ(log.Count(engine::Severity::Error), 1u) << "the same fault again is counted, not logged";
  engine::FlushRepeatedFaults();
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "repeated 1 more times"));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "handler broke"));
}

TEST(Subject, ObservableOutlivingItsSubjectSubscribesToNothing) {
  // Optional, so that it can be declared outside the block and still hold the stream after the
  // subject has died.
  std::optional<engine::Observable<int>> stream;
  engine::Subscription sub;
  {
    engine::Subject<int> subject;
    stream = subject.AsObservable();
    sub = stream->Subscribe([](const int&) {});
  }
  // Subscribing to a dead subject gives an inactive handle and never calls the observer.
  auto late = stream->Subscribe([](const int&) { FAIL(); });
  EXPECT_FALSE(late.Active());
  sub.Unsubscribe();  // its subject is gone: ending it is harmless
}

TEST(BehaviorSubject, ReplaysItsCurrentValueToEachNewObserver) {
  engine::BehaviorSubject<std::string> subject("initial");
  std::vector<std::string> early, late;
  auto a = subject.Subscribe([&](const std::string& v) { early.push_back(v); });
  subject.OnNext("one");
  subject.OnNext("two");
  // Subscribing through the observable replays too: the late observer starts with "two", the value
  // current at that moment, and never sees the earlier ones.
  auto b = subject.AsObservable().Subscribe([&](const std::string& v) { late.push_back(v); });
  subject.OnNext("three");
  EXPECT_THAT(early, ElementsAre("initial", "one", "two", "three"));
  EXPECT_THAT(late, ElementsAre("two", "three"));
  EXPECT_EQ(subject.Value(), "three");
}

TEST(BehaviorSubject, ThrowingOnTheReplayedValueKeepsTheSubscription) {
  LogCapture log;
  engine::BehaviorSubject<int> subject(0);
  std::vector<int> seen;
  auto sub = subject.Subscribe([&](const int& v) {
    // This throws while Subscribe is still running. The fault is logged, Subscribe returns a live
    // handle, and the next value arrives as usual.
    if (v == 0) throw std::runtime_error("first value broke");
    seen.push_back(v);
  });
  subject.OnNext(1);
  EXPECT_THAT(seen, ElementsAre(1));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "first value broke"));
}

TEST(Operators, SelectMapsAndFilterDropsValues) {
  engine::Subject<int> subject;
  std::vector<std::string> seen;
  // The filter comes first, so odd numbers are dropped before they are turned into text.
  auto sub = subject.AsObservable()
                 .Filter([](const int& v) { return v % 2 == 0; })
                 .Select([](const int& v) { return "#" + std::to_string(v); })
                 .Subscribe([&](const std::string& v) { seen.push_back(v); });
  for (int v : {1, 2, 3, 4, 5, 6}) subject.OnNext(v);
  EXPECT_THAT(seen, ElementsAre("#2", "#4", "#6"));
}

TEST(Operators, StartWithIsEvaluatedWhenEachObserverSubscribes) {
  engine::Subject<int> subject;
  int live = 1;
  // The function is called at each Subscribe, not when the stream is built: the first observer
  // starts with 1, the second with 5 after live has changed.
  auto stream = subject.AsObservable().StartWith([&] { return live; });
  std::vector<int> a, b;
  auto subA = stream.Subscribe([&](const int& v) { a.push_back(v); });
  live = 5;
  subject.OnNext(2);
  auto subB = stream.Subscribe([&](const int& v) { b.push_back(v); });
  subject.OnNext(3);
  EXPECT_THAT(a, ElementsAre(1, 2, 3));
  EXPECT_THAT(b, ElementsAre(5, 3));
}

TEST(Operators, StartWithSelectFilterComposeInOrder) {
  engine::Subject<int> subject;
  std::vector<int> seen;
  // The start value passes through the operators after it: 10 becomes 20 and is kept. Then 1
  // becomes 2 and is dropped, and 3 becomes 6.
  auto sub = subject.AsObservable()
                 .StartWithValue(10)
                 .Select([](const int& v) { return v * 2; })
                 .Filter([](const int& v) { return v > 4; })
                 .Subscribe([&](const int& v) { seen.push_back(v); });
  subject.OnNext(1);
  subject.OnNext(3);
  EXPECT_THAT(seen, ElementsAre(20, 6));
}

TEST(Operators, StartWithThatThrowsIsLoggedAndTheSubscriptionStillFollows) {
  LogCapture log;
  engine::Subject<int> subject;
  std::vector<int> seen;
  auto sub = subject.AsObservable().StartWithValue(0).Subscribe([&](const int& v) {
    if (v == 0) throw std::runtime_error("start value broke");
    seen.push_back(v);
  });
  subject.OnNext(7);
  EXPECT_THAT(seen, ElementsAre(7));
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "start value broke"));
}

TEST(Operators, DistinctUntilChangedSkipsRepeats) {
  engine::Subject<int> subject;
  std::vector<int> seen;
  // Compares with the previous value only, so the 1 that returns after the 2s is delivered again.
  auto sub = subject.AsObservable().DistinctUntilChanged().Subscribe([&](const int& v) { seen.push_back(v); });
  for (int v : {1, 1, 2, 2, 2, 1, 3, 3}) subject.OnNext(v);
  EXPECT_THAT(seen, ElementsAre(1, 2, 1, 3));
}

TEST(Operators, EndingADerivedSubscriptionEndsTheSourceSubscription) {
  engine::Subject<int> subject;
  auto sub = subject.AsObservable()
                 .Select([](const int& v) { return v; })
                 .Filter([](const int&) { return true; })
                 .Subscribe([](const int&) {});
  // However many operators are chained, the source sees one observer, and ending the outer handle
  // has to remove it.
  EXPECT_EQ(subject.ObserverCount(), 1u);
  sub.Unsubscribe();
  EXPECT_EQ(subject.ObserverCount(), 0u);
}

namespace {

// A view in the two styles the game uses: follows for its whole life, or while enabled.
class Follower : public engine::Component {
 public:
  explicit Follower(engine::Observable<int> source) : source_(std::move(source)) {}
  std::vector<int> whileAlive, whileEnabled;

 protected:
  void Awake() override {
    // AddTo hands the subscription to the component. Without it the temporary handle would die at
    // the end of this statement and nothing would be received.
    source_.Subscribe([this](const int& v) { whileAlive.push_back(v); }).AddTo(*this);
  }
  void OnEnable() override {
    // OnEnable runs at each enabling, so the subscription has to end on disabling; otherwise they
    // would pile up and values would arrive twice.
    source_.Subscribe([this](const int& v) { whileEnabled.push_back(v); }).AddToDisable(*this);
  }

 private:
  // Kept as a member because OnEnable subscribes to it anew each time.
  engine::Observable<int> source_;
};

struct SubscriptionLifeTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("s");
  // Declared last and so destroyed first: components still alive in the world then end their
  // subscriptions after the subject has gone.
  engine::Subject<int> subject;
};

}  // namespace

TEST_F(SubscriptionLifeTest, SubscriptionTiedToDisablingEndsOnDisableAndTheNextEnableSubscribesOnce) {
  auto& f = scene.CreateObject("f").AddComponent<Follower>(subject.AsObservable());
  subject.OnNext(1);
  f.SetEnabled(false);
  subject.OnNext(2);
  f.SetEnabled(true);
  subject.OnNext(3);
  // Switching the object off counts as disabling its component too, so 4 is missed just as 2 was.
  f.gameObject().SetActive(false);
  subject.OnNext(4);
  f.gameObject().SetActive(true);
  subject.OnNext(5);
  EXPECT_THAT(f.whileEnabled, ElementsAre(1, 3, 5));
  EXPECT_THAT(f.whileAlive, ElementsAre(1, 2, 3, 4, 5));
  // One for life and one while enabled, even after two rounds of disabling and enabling.
  EXPECT_EQ(subject.ObserverCount(), 2u);
}

TEST_F(SubscriptionLifeTest, SubscriptionTiedToDestructionEndsWhenTheDestructionTakesEffect) {
  auto& object = scene.CreateObject("f");
  auto& f = object.AddComponent<Follower>(subject.AsObservable());
  world.Destroy(object);
  subject.OnNext(1);  // still alive until the end of the frame
  EXPECT_THAT(f.whileAlive, ElementsAre(1));
  EXPECT_EQ(subject.ObserverCount(), 2u);
  // Destroy only marks the object; this step carries it out and ends both subscriptions.
  world.Step(testing_support::kFrame);
  EXPECT_EQ(subject.ObserverCount(), 0u);
}

TEST_F(SubscriptionLifeTest, DestroyingOnlyTheComponentEndsItsSubscriptions) {
  auto& object = scene.CreateObject("f");
  auto& f = object.AddComponent<Follower>(subject.AsObservable());
  world.Destroy(f);
  world.Step(testing_support::kFrame);
  EXPECT_EQ(subject.ObserverCount(), 0u);
  // Destroying the component leaves its object in the scene.
  EXPECT_EQ(scene.Find("f"), &object);
}
