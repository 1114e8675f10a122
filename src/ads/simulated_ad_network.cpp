/*
 * Plays an ad network in two halves that meet in a queue. Load, Show, Advance and Close change the
 * ads' state under Core::mutex and post events; the worker thread, or WaitIdle in a program
 * without threads, takes the events in order and calls the handlers with that mutex released. A
 * load waits in Core::loads until Advance moves the clock to its due time and draws whether it
 * fills. One ad at a time can be on screen; its Show leaves behind the callbacks that Advance uses
 * at the end of the countdown and Close on the way out.
 */
#include "ads/simulated_ad_network.hpp"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/fault.hpp"
#include "engine/random.hpp"
#include "persistence/settings.hpp"

namespace pinlock {

// A value outside its range is reported through Fail under the setting's own key. The place where
// events are raised is not read here, so the result keeps onWorker until the caller changes it.
SimulatedAdNetwork::Settings SimulatedAdNetwork::Settings::FromSettings(const SettingsFile& file) {
  Settings s;
  s.loadDelaySeconds = file.Number("ads.network.loadDelaySeconds");
  s.fillRate = file.Number("ads.network.fillRate");
  s.adSeconds = file.Number("ads.network.adSeconds");
  // Read as 64 bits so that the range check sees a negative or too large number before the cast to
  // 32 bits could wrap it.
  const std::int64_t seed = file.Int("ads.network.seed");
  if (s.loadDelaySeconds < 0.0 || s.loadDelaySeconds > 600.0)
    file.Fail("ads.network.loadDelaySeconds", "must be 0 to 600 seconds");
  if (s.fillRate < 0.0 || s.fillRate > 1.0) file.Fail("ads.network.fillRate", "must be 0 to 1");
  if (s.adSeconds < 0.5 || s.adSeconds > 120.0) file.Fail("ads.network.adSeconds", "must be 0.5 to 120 seconds");
  if (seed < 0 || seed > 0xFFFFFFFFLL) file.Fail("ads.network.seed", "must be 0 to 4294967295");
  s.seed = static_cast<std::uint32_t>(seed);
  return s;
}

namespace {

// One ad object of the network: its state, its handlers and the lock that keeps a running event
// and a detaching caller apart.
template <class Handlers>
class SimAd {
 public:
  // A rewarded ad goes from loaded straight back to idle when it is shown; an interstitial stays
  // in showing until it is closed.
  enum class State { idle, loading, loaded, showing };

  State state = State::idle;  // under the network's lock
  bool destroyed = false;     // under the network's lock
  // Goes up with each rewarded load that is started, so a completion can tell whether it belongs
  // to the current one.
  std::int32_t generation = 0;

  // Off the worker this waits for a running handler to end, so once it returns the old handlers
  // are no longer running. On the worker the calling handler already holds dispatch_ through
  // Raise, and locking a std::mutex twice on one thread would deadlock, so that lock is skipped. A
  // caller off the worker must not hold the network's lock, because the handler it waits for may
  // need it.
  void SetHandlers(Handlers handlers, bool onWorker) {
    std::unique_lock dispatch(dispatch_, std::defer_lock);
    if (!onWorker) dispatch.lock();
    std::lock_guard lock(mutex_);
    handlers_ = std::move(handlers);
  }
  // On the worker: runs one handler, unless the ad was detached meanwhile.
  template <class F>
  void Raise(F&& pick) {
    std::lock_guard dispatch(dispatch_);
    Handlers copy;
    {
      std::lock_guard lock(mutex_);
      // The copy lets a handler replace or clear the handlers while it runs, without destroying
      // the function being executed. It is taken at delivery, not at posting, so an event that
      // arrives after a detach finds empty handlers.
      copy = handlers_;
    }
    pick(copy);
  }

 private:
  std::mutex dispatch_;
  std::mutex mutex_;
  Handlers handlers_;
};

using RewardedState = SimAd<RewardedAdHandlers>;
using InterstitialState = SimAd<InterstitialAdHandlers>;

// Handlers are optional, and calling an empty std::function would throw.
void Call(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

// The state shared by the network and its ads. The loads and callbacks stored in here reach it
// through plain pointers or references; a shared_ptr would form a cycle and keep it alive for
// good.
struct SimulatedAdNetwork::Core {
  explicit Core(Settings s) : settings(s), random(static_cast<std::int32_t>(s.seed)) {}

  // Const, so OnWorker and WaitIdle can read it without a lock.
  const Settings settings;

  // Guards the fields from random to units. Post takes queueMutex while this one is held, so code
  // holding queueMutex must not ask for this one.
  mutable std::mutex mutex;
  engine::Random random;
  double clock = 0.0;
  struct PendingLoad {
    // Measured on the network's clock, not in wall time.
    double due;
    std::function<void(bool filled)> complete;
  };
  std::vector<PendingLoad> loads;
  std::optional<Showing> showing;
  std::function<void()> onCountdownEnd;  // raises the reward
  std::function<void(bool watched)> onClose;
  bool bannerShown = false;
  std::int32_t rewardedLoads = 0;
  std::int32_t interstitialLoads = 0;
  std::int32_t bannerLoads = 0;
  std::vector<std::shared_ptr<Unit>> units;

  // Under `mutex`.
  std::shared_ptr<Unit> AddUnit(std::string id, Kind kind) {
    units.push_back(std::make_shared<Unit>(Unit{std::move(id), kind, UnitState::notRequested}));
    return units.back();
  }
  // Compares pointers, so of two units with the same id just the given one goes. Removing a unit
  // twice does nothing, which lets Destroy and the destructor both call this.
  void RemoveUnit(const std::shared_ptr<Unit>& unit) { std::erase(units, unit); }

  // The worker that raises the events.
  mutable std::mutex queueMutex;
  mutable std::condition_variable queueChanged;
  std::deque<std::function<void()>> queue;
  // Set while the worker runs an event it has already taken off the queue; without it WaitIdle
  // would mistake an empty queue for finished work.
  bool busy = false;
  bool stopping = false;
  std::thread worker;    // none when the events are raised by WaitIdle
  bool raising = false;  // WaitIdle is raising events (Events::onWaitIdle)

  // Tells SetHandlers that it may be running inside a handler: by thread id when there is a
  // worker, otherwise by the flag RaiseQueued keeps set during its loop.
  [[nodiscard]] bool OnWorker() const {
    return settings.events == Settings::Events::onWorker ? std::this_thread::get_id() == worker.get_id() : raising;
  }

  void Post(std::function<void()> event) {
    {
      std::lock_guard lock(queueMutex);
      // Ads that share the core can outlive the network and still post; nothing would take the
      // event then, so it is dropped.
      if (stopping) return;
      queue.push_back(std::move(event));
    }
    // The worker and the callers of WaitIdle wait on the same condition, so notify_one could wake
    // a WaitIdle caller and leave the event lying.
    queueChanged.notify_all();
  }

  // Events::onWaitIdle: the caller is the worker until the queue is empty. A handler that waits for
  // idle itself (it is already raising) returns at once.
  void RaiseQueued() {
    std::unique_lock lock(queueMutex);
    if (raising) return;
    raising = true;
    while (!stopping && !queue.empty()) {
      auto event = std::move(queue.front());
      queue.pop_front();
      // A handler may load or show an ad, which posts and so needs queueMutex. What it posts joins
      // the back of the queue and is raised by this same loop.
      lock.unlock();
      engine::Guarded("ad network event", event);
      lock.lock();
    }
    raising = false;
  }

  void Run() {
    std::unique_lock lock(queueMutex);
    while (true) {
      queueChanged.wait(lock, [this] { return stopping || !queue.empty(); });
      // The wait ends with an empty queue only when stopping is set, and this is how the worker
      // finishes.
      if (queue.empty()) return;
      auto event = std::move(queue.front());
      queue.pop_front();
      busy = true;
      lock.unlock();
      engine::Guarded("ad network event", event);
      lock.lock();
      busy = false;
      queueChanged.notify_all();
    }
  }

  // Under `mutex`.
  void Schedule(std::function<void(bool filled)> complete) {
    // With the clock at 3.0 and a delay of 2.0 the load is due at 5.0 and completes in the first
    // Advance that brings the clock there or past it.
    loads.push_back({clock + settings.loadDelaySeconds, std::move(complete)});
  }
};

namespace {

class SimRewardedAd final : public IRewardedAd {
 public:
  explicit SimRewardedAd(SimulatedAdNetwork::Core& core) : core_(core) {}

  void SetHandlers(RewardedAdHandlers handlers) override { state_->SetHandlers(std::move(handlers), core_.OnWorker()); }

  void Load(const AdRequest&, const std::string& adUnitId) override {
    std::lock_guard lock(core_.mutex);
    // Counted before the early returns, so requests that join a running load or find a video ready
    // count too.
    ++core_.rewardedLoads;
    if (!unit_) unit_ = core_.AddUnit(adUnitId, SimulatedAdNetwork::Kind::rewarded);
    unit_->id = adUnitId;
    // A request while one is under way joins it. The shared ad loads its next video while the last
    // one is still on screen.
    if (state_->state == RewardedState::State::loading) return;
    if (state_->state == RewardedState::State::loaded) {
      // The video in hand is the answer.
      auto state = state_;
      // Posted rather than called, so the handler does not run inside Load with the network's lock
      // held.
      core_.Post([state] { state->Raise([](const RewardedAdHandlers& h) { Call(h.loaded); }); });
      return;
    }
    state_->state = RewardedState::State::loading;
    unit_->state = SimulatedAdNetwork::UnitState::loading;
    const std::int32_t generation = ++state_->generation;
    core_.Schedule([this, generation](bool filled) {
      // Under the network's lock.
      if (state_->generation != generation || state_->state != RewardedState::State::loading) return;
      state_->state = filled ? RewardedState::State::loaded : RewardedState::State::idle;
      unit_->state = filled ? SimulatedAdNetwork::UnitState::loaded : SimulatedAdNetwork::UnitState::failed;
      // The event holds the shared state and not the ad, so it can still be delivered after the ad
      // object is gone.
      auto state = state_;
      core_.Post([state, filled] {
        state->Raise([filled](const RewardedAdHandlers& h) {
          if (filled) {
            Call(h.loaded);
          } else if (h.failedToLoad) {
            h.failedToLoad("No fill");
          }
        });
      });
    });
  }

  [[nodiscard]] bool IsLoaded() const override {
    std::lock_guard lock(core_.mutex);
    return state_->state == RewardedState::State::loaded;
  }

  void Show() override {
    std::lock_guard lock(core_.mutex);
    // With no video loaded, or another ad on screen, the call does nothing and no handler hears of
    // it.
    if (state_->state != RewardedState::State::loaded || core_.showing) return;
    // Idle at once and not at the close, so that Load can fetch the next video while this one
    // plays.
    state_->state = RewardedState::State::idle;
    unit_->state = SimulatedAdNetwork::UnitState::notRequested;  // the video is used up
    core_.showing = SimulatedAdNetwork::Showing{SimulatedAdNetwork::Kind::rewarded, core_.settings.adSeconds};
    auto state = state_;
    // Advance calls this when the countdown runs out. Leaving earlier makes Close drop it, so no
    // reward is posted.
    core_.onCountdownEnd = [this, state] {
      core_.Post([state] { state->Raise([](const RewardedAdHandlers& h) { Call(h.rewarded); }); });
    };
    core_.onClose = [this, state](bool) {
      core_.Post([state] { state->Raise([](const RewardedAdHandlers& h) { Call(h.closed); }); });
    };
    // One event for both, so opening and started go to the same set of handlers, in this order.
    core_.Post([state] {
      state->Raise([](const RewardedAdHandlers& h) {
        Call(h.opening);
        Call(h.started);
      });
    });
  }

 private:
  SimulatedAdNetwork::Core& core_;
  std::shared_ptr<RewardedState> state_ = std::make_shared<RewardedState>();
  std::shared_ptr<SimulatedAdNetwork::Unit> unit_;  // under the network's lock; made by the first load
};

class SimInterstitialAd final : public IInterstitialAd {
 public:
  // The unit is listed from creation on, as not requested, whereas the rewarded one appears with
  // its first load.
  SimInterstitialAd(std::shared_ptr<SimulatedAdNetwork::Core> core, const std::string& adUnitId)
      : core_(std::move(core)) {
    std::lock_guard lock(core_->mutex);
    unit_ = core_->AddUnit(adUnitId, SimulatedAdNetwork::Kind::interstitial);
  }
  ~SimInterstitialAd() override {
    std::lock_guard lock(core_->mutex);
    core_->RemoveUnit(unit_);
  }
  SimInterstitialAd(const SimInterstitialAd&) = delete;
  SimInterstitialAd& operator=(const SimInterstitialAd&) = delete;

  void SetHandlers(InterstitialAdHandlers handlers) override {
    state_->SetHandlers(std::move(handlers), core_->OnWorker());
  }

  void Load(const AdRequest&) override {
    std::lock_guard lock(core_->mutex);
    ++core_->interstitialLoads;
    // Unlike with the rewarded ad, a request while one is loaded raises no event; the caller has
    // to ask IsLoaded.
    if (state_->destroyed || state_->state != InterstitialState::State::idle) return;
    state_->state = InterstitialState::State::loading;
    unit_->state = SimulatedAdNetwork::UnitState::loading;
    auto state = state_;
    auto* core = core_.get();
    core_->Schedule([state, core, unit = unit_](bool filled) {
      // An ad destroyed while its load was pending is left alone, though the load has still used
      // up a fill draw.
      if (state->destroyed || state->state != InterstitialState::State::loading) return;
      state->state = filled ? InterstitialState::State::loaded : InterstitialState::State::idle;
      unit->state = filled ? SimulatedAdNetwork::UnitState::loaded : SimulatedAdNetwork::UnitState::failed;
      core->Post([state, filled] {
        state->Raise([filled](const InterstitialAdHandlers& h) {
          if (filled) {
            Call(h.loaded);
          } else if (h.failedToLoad) {
            h.failedToLoad("No fill");
          }
        });
      });
    });
  }

  [[nodiscard]] bool IsLoaded() const override {
    std::lock_guard lock(core_->mutex);
    return !state_->destroyed && state_->state == InterstitialState::State::loaded;
  }

  void Show() override {
    std::lock_guard lock(core_->mutex);
    if (state_->destroyed || state_->state != InterstitialState::State::loaded || core_->showing) return;
    state_->state = InterstitialState::State::showing;
    unit_->state = SimulatedAdNetwork::UnitState::notRequested;  // used up
    core_->showing = SimulatedAdNetwork::Showing{SimulatedAdNetwork::Kind::interstitial, core_->settings.adSeconds};
    auto state = state_;
    auto* core = core_.get();
    // An interstitial grants nothing when its countdown ends; Advance checks for the empty
    // function.
    core_->onCountdownEnd = nullptr;
    core_->onClose = [state, core](bool) {
      // Close calls this with the network's lock held, so the state can be changed directly, and
      // locking again here would deadlock.
      state->state = InterstitialState::State::idle;
      core->Post([state] { state->Raise([](const InterstitialAdHandlers& h) { Call(h.closed); }); });
    };
    core_->Post([state] { state->Raise([](const InterstitialAdHandlers& h) { Call(h.opening); }); });
  }

  void Destroy() override {
    {
      std::lock_guard lock(core_->mutex);
      state_->destroyed = true;
      core_->RemoveUnit(unit_);
    }
    // Kept outside the block above: off the worker this waits for a running handler, and that
    // handler may be waiting for the network's lock.
    state_->SetHandlers({}, core_->OnWorker());
  }

 private:
  std::shared_ptr<SimulatedAdNetwork::Core> core_;
  std::shared_ptr<InterstitialState> state_ = std::make_shared<InterstitialState>();
  std::shared_ptr<SimulatedAdNetwork::Unit> unit_;  // under the network's lock
};

class SimBannerView final : public IBannerView {
 public:
  SimBannerView(std::shared_ptr<SimulatedAdNetwork::Core> core, const std::string& adUnitId) : core_(std::move(core)) {
    std::lock_guard lock(core_->mutex);
    unit_ = core_->AddUnit(adUnitId, SimulatedAdNetwork::Kind::banner);
  }
  ~SimBannerView() override {
    std::lock_guard lock(core_->mutex);
    core_->RemoveUnit(unit_);
  }
  SimBannerView(const SimBannerView&) = delete;
  SimBannerView& operator=(const SimBannerView&) = delete;

  void Load(const AdRequest&) override {
    std::lock_guard lock(core_->mutex);
    ++core_->bannerLoads;
    Request(*core_, unit_);
  }

 private:
  // A banner that gets no ad asks again by itself, as the phone's banners refresh.
  static void Request(SimulatedAdNetwork::Core& core, const std::shared_ptr<SimulatedAdNetwork::Unit>& unit) {
    // Each try goes back to loading, so a banner's unit does not show failed. Retries are not
    // added to bannerLoads.
    unit->state = SimulatedAdNetwork::UnitState::loading;
    core.Schedule([&core, unit](bool filled) {
      if (filled) {
        core.bannerShown = true;
        unit->state = SimulatedAdNetwork::UnitState::loaded;
      } else {
        // Advance has set the due loads aside before this runs, so even with a delay of 0 the next
        // try waits for the next Advance.
        Request(core, unit);
      }
    });
  }

  std::shared_ptr<SimulatedAdNetwork::Core> core_;
  std::shared_ptr<SimulatedAdNetwork::Unit> unit_;  // under the network's lock
};

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Settings settings) : core_(std::make_shared<Core>(settings)) {
  // A plain pointer is enough for the thread, because the destructor joins it before the network
  // lets go of the core.
  if (settings.events == Settings::Events::onWorker) core_->worker = std::thread([core = core_.get()] { core->Run(); });
  rewarded_ = std::make_unique<SimRewardedAd>(*core_);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
  {
    std::lock_guard lock(core_->queueMutex);
    core_->stopping = true;
    // Events not yet taken are dropped; one that is being handled still finishes, as join waits
    // for it.
    core_->queue.clear();
  }
  core_->queueChanged.notify_all();
  // The network must be destroyed on a thread other than its worker, since a thread cannot join
  // itself.
  if (core_->worker.joinable()) core_->worker.join();
}

void SimulatedAdNetwork::Initialize(std::function<void(const std::string& status)> done) {
  // Posted, so done runs where the other events run, after those already queued.
  core_->Post([done = std::move(done)] {
    if (done) done("Ready");
  });
}

IRewardedAd& SimulatedAdNetwork::RewardedAd() { return *rewarded_; }

std::shared_ptr<IInterstitialAd> SimulatedAdNetwork::CreateInterstitial(const std::string& adUnitId) {
  return std::make_shared<SimInterstitialAd>(core_, adUnitId);
}

std::shared_ptr<IBannerView> SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, BannerSize, BannerPosition) {
  return std::make_shared<SimBannerView>(core_, adUnitId);
}

// The whole step runs under the network's lock. Load completions and the countdown callback must
// therefore not lock it again, and they leave the handlers to the queue.
void SimulatedAdNetwork::Advance(double seconds) {
  std::lock_guard lock(core_->mutex);
  core_->clock += seconds;
  // Completions may schedule new loads (a banner asking again): take the due ones first.
  std::vector<Core::PendingLoad> due;
  std::erase_if(core_->loads, [&](Core::PendingLoad& load) {
    if (load.due > core_->clock) return false;
    due.push_back(std::move(load));
    return true;
  });
  // One draw per due load, so the same seed and the same order of loads give the same results. At
  // a fill rate of 0.25 a draw of 0.1 fills and one of 0.6 does not.
  for (auto& load : due) load.complete(static_cast<double>(core_->random.value()) < core_->settings.fillRate);
  // Skipping a finished countdown keeps its end from being raised twice: 0.3 seconds left and a
  // step of 0.5 give -0.2 and one reward, and the next step passes it by.
  if (core_->showing && !core_->showing->finished()) {
    core_->showing->remaining -= seconds;
    if (core_->showing->finished() && core_->onCountdownEnd) core_->onCountdownEnd();
  }
}

std::optional<SimulatedAdNetwork::Showing> SimulatedAdNetwork::showing() const {
  std::lock_guard lock(core_->mutex);
  return core_->showing;
}

bool SimulatedAdNetwork::Close() {
  std::lock_guard lock(core_->mutex);
  if (!core_->showing) return false;
  if (core_->showing->kind == Kind::interstitial && !core_->showing->finished()) return false;
  const bool watched = core_->showing->finished();
  core_->showing.reset();
  core_->onCountdownEnd = nullptr;
  // A reward that was earned has been posted by an earlier Advance, so the handlers get rewarded
  // before closed.
  if (auto close = std::exchange(core_->onClose, nullptr)) close(watched);
  return true;
}

bool SimulatedAdNetwork::bannerShown() const {
  std::lock_guard lock(core_->mutex);
  return core_->bannerShown;
}

void SimulatedAdNetwork::WaitIdle() const {
  if (core_->settings.events == Settings::Events::onWaitIdle) {
    core_->RaiseQueued();
    return;
  }
  // Waits for events alone: a load that is not yet due stays pending, since Advance is what moves
  // the clock. Not for use from a handler on the worker, as busy stays set until that handler
  // returns.
  std::unique_lock lock(core_->queueMutex);
  core_->queueChanged.wait(lock, [this] { return core_->stopping || (core_->queue.empty() && !core_->busy); });
}

std::int32_t SimulatedAdNetwork::loadsRequested(Kind kind) const {
  std::lock_guard lock(core_->mutex);
  switch (kind) {
    case Kind::rewarded:
      return core_->rewardedLoads;
    case Kind::interstitial:
      return core_->interstitialLoads;
    case Kind::banner:
      return core_->bannerLoads;
  }
  return 0;
}

// Returns copies made under the lock, so the caller can read them while the units go on changing.
std::vector<SimulatedAdNetwork::Unit> SimulatedAdNetwork::units() const {
  std::lock_guard lock(core_->mutex);
  std::vector<Unit> out;
  out.reserve(core_->units.size());
  for (const auto& unit : core_->units) out.push_back(*unit);
  return out;
}

std::string_view KindName(SimulatedAdNetwork::Kind kind) noexcept {
  switch (kind) {
    case SimulatedAdNetwork::Kind::rewarded:
      return "rewarded";
    case SimulatedAdNetwork::Kind::interstitial:
      return "interstitial";
    case SimulatedAdNetwork::Kind::banner:
      return "banner";
  }
  // Reached just by a value outside the enum.
  return "?";
}

std::string_view UnitStateName(SimulatedAdNetwork::UnitState state) noexcept {
  switch (state) {
    case SimulatedAdNetwork::UnitState::notRequested:
      return "not requested";
    case SimulatedAdNetwork::UnitState::loading:
      return "loading";
    case SimulatedAdNetwork::UnitState::loaded:
      return "loaded";
    case SimulatedAdNetwork::UnitState::failed:
      return "failed";
  }
  return "?";
}

}  // namespace pinlock
