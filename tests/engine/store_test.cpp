/*
 * Drives a Store over a small tally state: actions go through reducers into one live state object,
 * changes gather there, and Publish hands observers a copy if something has changed since the last
 * one. The fixture subscribes a recorder before each test body runs, so its list shows what was
 * published and in which order, while a second list holds the address of each state the tally
 * reducer was given. The closing test puts a store in a scene singleton and steps a world, so that
 * publishing follows the frame loop.
 */
#include "engine/store.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/scene.hpp"
#include "engine/scene_singleton.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::LogCapture;

namespace {

// A small state record in the game's style: fields hold shared records, replaced, never edited.
struct Tally {
  // The vector is const behind its pointer because Clone copies the pointer alone: a published
  // copy and the live state may share one vector, so a reducer has to swap in a new one.
  std::shared_ptr<const std::vector<int>> items = std::make_shared<const std::vector<int>>();
  int total = 0;
  std::string label = "start";

  // Member-wise copy: total and label are duplicated, items is shared with the source.
  [[nodiscard]] std::shared_ptr<Tally> Clone() const { return std::make_shared<Tally>(*this); }
};

struct TallyReducer {
  enum class ActionType { add, relabel };
  // One struct serves both kinds of action. The reducer reads value for add and label for relabel;
  // the other field keeps its default.
  struct Action : engine::ActionBase {
    explicit Action(ActionType t) : actionType(t) {}
    ActionType actionType;
    int value = 0;
    std::string label;
  };
  struct ActionCreator {
    static Action Add(int value) {
      Action a(ActionType::add);
      a.value = value;
      return a;
    }
    static Action Relabel(std::string label) {
      Action a(ActionType::relabel);
      a.label = std::move(label);
      return a;
    }
  };
  class Reducer : public engine::Reducer<Tally, Action> {
   public:
    // Null turns recording off. Otherwise the vector has to outlive every dispatch, as the reducer
    // keeps just its address.
    std::vector<const Tally*>* given = nullptr;  // the state objects handed in

   protected:
    // Edits the state it was given and returns the same pointer, so the store's state object keeps
    // its identity across these actions.
    std::shared_ptr<Tally> Reduce(std::shared_ptr<Tally> state, const Action& action) override {
      if (given != nullptr) given->push_back(state.get());
      switch (action.actionType) {
        case ActionType::add: {
          // Copy, append, then replace. With [1] already published, adding 2 builds a new [1, 2]
          // and leaves the published [1] as it was.
          auto items = std::make_shared<std::vector<int>>(*state->items);
          items->push_back(action.value);
          state->items = std::move(items);
          state->total += action.value;
          break;
        }
        case ActionType::relabel:
          state->label = action.label;
          break;
      }
      return state;
    }
  };
};

// A second family: its reset returns a fresh record instead of the given one.
struct ResetReducer {
  struct Action : engine::ActionBase {};
  class Reducer : public engine::Reducer<Tally, Action> {
   protected:
    // Ignores the state passed in, so total falls back to 0 and items to an empty vector whatever
    // came before.
    std::shared_ptr<Tally> Reduce(std::shared_ptr<Tally>, const Action&) override {
      auto fresh = std::make_shared<Tally>();
      fresh->label = "reset";
      return fresh;
    }
  };
};

// An action of a class that no reducer of the store takes.
struct StrayAction : engine::ActionBase {};

using TallyStore = engine::Store<Tally>;

// The recorder is set while the concrete reducer type is still at hand; after the move the vector
// knows it only as an IReducer. Both reducers work on the same Tally but take different Action
// classes.
std::unique_ptr<TallyStore> MakeStore(std::vector<const Tally*>* given = nullptr) {
  std::vector<std::unique_ptr<engine::IReducer<Tally>>> reducers;
  auto tally = std::make_unique<TallyReducer::Reducer>();
  tally->given = given;
  reducers.push_back(std::move(tally));
  reducers.push_back(std::make_unique<ResetReducer::Reducer>());
  return std::make_unique<TallyStore>(std::make_shared<Tally>(), std::move(reducers));
}

// Member order matters. The reducer inside store holds the address of given, and sub's callback
// writes to published, so each target is declared before its user and destroyed after it.
struct StoreTest : testing::Test {
  std::vector<const Tally*> given;
  std::unique_ptr<TallyStore> store = MakeStore(&given);
  std::vector<TallyStore::Published> published;
  engine::Subscription sub =
      store->Subject().Subscribe([this](const TallyStore::Published& s) { published.push_back(s); });
};

}  // namespace

TEST_F(StoreTest, NewStoreHoldsItsInitialStateAndPublishesNothing) {
  EXPECT_FALSE(store->Changed());
  EXPECT_EQ(store->State()->label, "start");
  // Publishing with no dispatch behind it must stay silent; otherwise observers would get a copy
  // each frame for nothing.
  store->Publish();
  EXPECT_THAT(published, IsEmpty());
}

TEST_F(StoreTest, SeveralDispatchesGiveOnePublicationOfTheFinalState) {
  store->Dispatch(TallyReducer::ActionCreator::Add(1));
  store->Dispatch(TallyReducer::ActionCreator::Add(2));
  store->Dispatch(TallyReducer::ActionCreator::Relabel("three"));
  EXPECT_THAT(published, IsEmpty());
  store->Publish();
  // The second call finds no change since the first, so the count below stays at 1.
  store->Publish();
  ASSERT_EQ(published.size(), 1u);
  EXPECT_THAT(*published[0]->items, ElementsAre(1, 2));
  EXPECT_EQ(published[0]->total, 3);
  EXPECT_EQ(published[0]->label, "three");
}

TEST_F(StoreTest, StateReflectsEachDispatchAtOnce) {
  store->Dispatch(TallyReducer::ActionCreator::Add(4));
  EXPECT_EQ(store->State()->total, 4);
  EXPECT_TRUE(store->Changed());
  store->Dispatch(TallyReducer::ActionCreator::Relabel("x"));
  EXPECT_EQ(store->State()->label, "x");
}

// A Publish sits between the two dispatches to show that publishing copies the live object instead
// of handing it out and carrying on with another. Both reductions therefore see the same address.
TEST_F(StoreTest, ReducersGetTheLiveStateObjectItself) {
  const Tally* live = store->State().get();
  store->Dispatch(TallyReducer::ActionCreator::Add(1));
  store->Publish();
  store->Dispatch(TallyReducer::ActionCreator::Add(2));
  EXPECT_THAT(given, ElementsAre(live, live));
  EXPECT_EQ(store->State().get(), live);
}

TEST_F(StoreTest, PublishedCopyIsSeparateFromTheLiveState) {
  store->Dispatch(TallyReducer::ActionCreator::Add(1));
  store->Publish();
  ASSERT_EQ(published.size(), 1u);
  const auto copy = published[0];
  EXPECT_NE(copy.get(), store->State().get());
  // Shallow: the records are shared until a reducer replaces them.
  EXPECT_EQ(copy->items, store->State()->items);
  store->Dispatch(TallyReducer::ActionCreator::Add(2));
  // The second Add raised the live total to 3 and replaced its items. The copy still reads 1 and
  // [1], and the two items pointers now differ.
  EXPECT_EQ(copy->total, 1);
  EXPECT_THAT(*copy->items, ElementsAre(1));
  EXPECT_NE(copy->items, store->State()->items);
}

TEST_F(StoreTest, ReducerResultBecomesTheCurrentState) {
  store->Dispatch(TallyReducer::ActionCreator::Add(5));
  // Kept for its address alone, since the object may be gone after the reset. The addresses must
  // differ: Reduce still holds the old state in its parameter while it allocates the fresh one.
  const Tally* before = store->State().get();
  store->Dispatch(ResetReducer::Action{});
  EXPECT_NE(store->State().get(), before);
  EXPECT_EQ(store->State()->label, "reset");
  EXPECT_EQ(store->State()->total, 0);
}

TEST_F(StoreTest, EachActionReachesOnlyTheReducersOfItsClass) {
  // The tally reducer records every call, so an empty list proves the reset action passed it by,
  // although both reducers share the same state type.
  store->Dispatch(ResetReducer::Action{});
  EXPECT_THAT(given, IsEmpty());
  store->Dispatch(TallyReducer::ActionCreator::Add(1));
  EXPECT_EQ(given.size(), 1u);
}

TEST_F(StoreTest, ObserversReceiveThePublicationInSubscriptionOrder) {
  std::vector<std::string> order;
  // The fixture's own observer was subscribed earlier, but it writes to published and so does not
  // show up in order.
  auto a = store->Subject().Subscribe([&](const TallyStore::Published&) { order.push_back("a"); });
  auto b = store->Subject().Subscribe([&](const TallyStore::Published&) { order.push_back("b"); });
  store->Dispatch(TallyReducer::ActionCreator::Add(1));
  store->Publish();
  EXPECT_THAT(order, ElementsAre("a", "b"));
}

// First round: the total is 1, the reactor's dispatch lifts the live total to 11, and the later
// observer still gets 1. Second round: both get 11.
TEST_F(StoreTest, DispatchFromAnObserverIsPublishedByTheNextPublishStep) {
  bool dispatched = false;
  std::vector<int> seenTotals;
  auto reactor = store->Subject().Subscribe([&](const TallyStore::Published& s) {
    seenTotals.push_back(s->total);
    // Without this guard each publication would cause another dispatch and the store would never
    // settle.
    if (dispatched) return;
    dispatched = true;
    store->Dispatch(TallyReducer::ActionCreator::Add(10));
    EXPECT_TRUE(store->Changed());
  });
  // Negated so that the two observers can be told apart in one list.
  auto later = store->Subject().Subscribe([&](const TallyStore::Published& s) { seenTotals.push_back(-s->total); });
  store->Dispatch(TallyReducer::ActionCreator::Add(1));
  store->Publish();
  // The running publication carries on with its own copy.
  EXPECT_THAT(seenTotals, ElementsAre(1, -1));
  EXPECT_EQ(published.size(), 1u);
  // The change made during the publication has to remain marked when Publish returns, or the added
  // 10 would never reach an observer.
  EXPECT_TRUE(store->Changed());
  store->Publish();
  EXPECT_THAT(seenTotals, ElementsAre(1, -1, 11, -11));
  ASSERT_EQ(published.size(), 2u);
  EXPECT_EQ(published[1]->total, 11);
  EXPECT_FALSE(store->Changed());
}

// The starting value is the live object itself, delivered during Subscribe and before any Publish;
// later values are copies with other addresses.
TEST_F(StoreTest, ObserverStartingWithTheLiveStateSeesItFirstThenPublishedCopies) {
  store->Dispatch(TallyReducer::ActionCreator::Add(2));
  std::vector<const Tally*> seen;
  auto view = store->Subject()
                  .StartWith([this] { return TallyStore::Published(store->State()); })
                  .Subscribe([&](const TallyStore::Published& s) { seen.push_back(s.get()); });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], store->State().get());
  store->Publish();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_NE(seen[1], store->State().get());
  // The raw pointer is still good here because the fixture's published list holds on to the same
  // copy.
  EXPECT_EQ(seen[1]->total, 2);
}

TEST_F(StoreTest, ActionNoReducerTakesIsWarnedAboutAndChangesNothing) {
  LogCapture log;
  store->Dispatch(StrayAction{});
  EXPECT_EQ(log.Count(engine::Severity::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "StrayAction"));
  EXPECT_FALSE(store->Changed());
  store->Publish();
  EXPECT_THAT(published, IsEmpty());
}

// The Add has already marked the store as changed, so the warning can't be decided from that mark.
// It has to depend on whether a reducer took this very action, both before and after a Publish.
TEST_F(StoreTest, StrayActionIsWarnedAboutEvenAfterAChangeInTheSameFrame) {
  store->Dispatch(TallyReducer::ActionCreator::Add(1));
  LogCapture log;
  store->Dispatch(StrayAction{});
  EXPECT_EQ(log.Count(engine::Severity::Warning), 1u);
  store->Publish();
  store->Dispatch(StrayAction{});
  EXPECT_EQ(log.Count(engine::Severity::Warning), 2u);
}

TEST_F(StoreTest, UntypedViewShowsTheStateTypeLiveStateAndPublications) {
  const engine::IStoreObject& object = *store;
  EXPECT_EQ(object.StateType(), typeid(Tally));
  store->Dispatch(TallyReducer::ActionCreator::Add(3));
  // any_cast by value throws unless the stored type matches exactly, so this also pins down that
  // the any holds a TallyStore::Published.
  auto current = std::any_cast<TallyStore::Published>(object.CurrentState());
  EXPECT_EQ(current.get(), store->State().get());
  std::vector<int> totals;
  auto untyped = object.PublishedStates().Subscribe(
      [&](const std::any& s) { totals.push_back(std::any_cast<TallyStore::Published>(s)->total); });
  store->Publish();
  EXPECT_THAT(totals, ElementsAre(3));
}

TEST_F(StoreTest, ObserverThatThrowsDoesNotStopTheOthers) {
  LogCapture log;
  // Subscribed between the fixture's recorder and the counter below, so an observer on each side
  // shows that the exception stays with its own callback.
  auto bad = store->Subject().Subscribe([](const TallyStore::Published&) { throw std::runtime_error("view broke"); });
  int after = 0;
  auto good = store->Subject().Subscribe([&](const TallyStore::Published&) { ++after; });
  store->Dispatch(TallyReducer::ActionCreator::Add(1));
  store->Publish();
  EXPECT_EQ(published.size(), 1u);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "view broke"));
}

namespace {

// A holder as the game writes them: a scene singleton creating its store on first use and
// publishing once per frame in its Update.
class TallyDux : public engine::SceneSingleton<TallyDux> {
 public:
  // A TallyDux component has to exist before the first call, since the result of Instance is used
  // at once. The store belongs to that component and goes away with it.
  static TallyStore& Store() {
    TallyDux* self = Instance();
    if (!self->store_) self->store_ = MakeStore();
    return *self->store_;
  }
  static void Dispatch(const engine::ActionBase& action) { Store().Dispatch(action); }

 protected:
  void Update() override {
    // Stays null until somebody calls Store, and a frame without a store has nothing to publish.
    if (store_) store_->Publish();
  }

 private:
  std::unique_ptr<TallyStore> store_;
};

}  // namespace

// Both Adds run before the first frame, so frame 1 publishes their sum, 3. The observer then adds
// 100, which goes out on frame 2 as 103. Frames 3 and 4 change nothing and stay silent. The test
// for 3 keeps the observer from dispatching again.
TEST(StoreHolder, PublishesOncePerFrameAndAnObserversDispatchOnTheFollowingFrame) {
  engine::World world;
  world.CreateScene("s").CreateObject("dux").AddComponent<TallyDux>();
  std::vector<std::pair<int, std::int64_t>> seen;  // total, frame
  auto sub = TallyDux::Store().Subject().Subscribe([&](const TallyStore::Published& s) {
    seen.emplace_back(s->total, world.time().frameCount);
    if (s->total == 3) TallyDux::Dispatch(TallyReducer::ActionCreator::Add(100));
  });
  TallyDux::Dispatch(TallyReducer::ActionCreator::Add(1));
  TallyDux::Dispatch(TallyReducer::ActionCreator::Add(2));
  testing_support::StepFrames(world, 4);
  using P = std::pair<int, std::int64_t>;
  EXPECT_THAT(seen, ElementsAre(P{3, 1}, P{103, 2}));
}
