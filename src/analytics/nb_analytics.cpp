/*
 * Routes events from static calls to the live facade instance and on to its providers. Until Start
 * has built and initialised those providers, events are stored as closures that own copies of
 * their data; afterwards they are sent during the call itself. The ready_ flag decides between the
 * two paths, and Start sets it before replaying the queue. Neither the queue nor the provider list
 * is locked, so calls are expected to come from one thread.
 */
#include "analytics/nb_analytics.hpp"

#include <atomic>

#include "analytics/analytics_sdk_wrapper.hpp"
#include "analytics/debug_wrapper.hpp"
#include "engine/fault.hpp"
#include "engine/log.hpp"
#include "engine/world.hpp"

namespace pinlock {
namespace {

// A name kept by value, so that an event waiting for the providers does not point at the
// caller's object.
class OwnedName final : public ICurrency, public IItemType, public IDesign, public IDim1, public IDim2, public IDim3 {
 public:
  explicit OwnedName(std::string text) : text_(std::move(text)) {}
  // One text answers for all the name interfaces at once, so a single copy can stand in for a
  // currency, an item type or a dimension; a design event reads the same text through Value.
  [[nodiscard]] const std::string& Name() const override { return text_; }
  [[nodiscard]] const std::string& Value() const override { return text_; }

 private:
  std::string text_;
};

std::atomic<bool> warnedNoFacade{false};

}  // namespace

// The exchange runs only when there is no instance. The first such call gets false back and logs;
// later ones get true and stay quiet. The flag is not reset, even if a facade appears and goes
// away again.
NbAnalytics* NbAnalytics::Target() {
  if (instance_ == nullptr && !warnedNoFacade.exchange(true)) {
    engine::Log::Warning("analytics: no NbAnalytics in the scene, events are dropped");
  }
  return instance_;
}

void NbAnalytics::Progress(const Progression& p) {
  if (auto* a = Target()) a->_Progress(p);
}

void NbAnalytics::ResourceSource(const ICurrency& currency, std::int32_t amount, const IItemType& itemType,
                                 std::string itemId) {
  // The event points at the caller's currency and item type, which need to live only for this
  // call: _Resource copies their names if it has to wait.
  if (auto* a = Target()) a->_Resource({true, &currency, amount, &itemType, std::move(itemId)});
}

void NbAnalytics::ResourceShink(const ICurrency& currency, std::int32_t amount, const IItemType& itemType,
                                std::string itemId) {
  if (auto* a = Target()) a->_Resource({false, &currency, amount, &itemType, std::move(itemId)});
}

void NbAnalytics::Ad(AdAction action, std::string placementId) {
  if (auto* a = Target()) a->_Ad({action, std::move(placementId)});
}

void NbAnalytics::Design(const IDesign& d) {
  if (auto* a = Target()) a->_Design(d);
}
void NbAnalytics::SetDim(const IDim1& dim) {
  if (auto* a = Target()) a->_SetDim(dim);
}
void NbAnalytics::SetDim(const IDim2& dim) {
  if (auto* a = Target()) a->_SetDim(dim);
}
void NbAnalytics::SetDim(const IDim3& dim) {
  if (auto* a = Target()) a->_SetDim(dim);
}

void NbAnalytics::_Progress(const Progression& p) {
  // The progression is captured by value because the closure may run long after the caller's
  // object is gone. The inner lambda can capture by reference, since ForEach finishes before the
  // closure returns.
  Deliver([this, p] { ForEach([&](IProviderWrapper& w) { w.Progression(p); }); });
}

void NbAnalytics::_Resource(const Resource& r) {
  if (ready_) {
    ForEach([&](IProviderWrapper& w) { w.Resource(r); });
    return;
  }
  // The copies live on the heap because kept holds raw pointers to them. Moving or copying the
  // closure then leaves the addresses unchanged, and the captured shared pointers keep both
  // objects alive until it is destroyed.
  auto currency = std::make_shared<OwnedName>(r.currency->Name());
  auto itemType = std::make_shared<OwnedName>(r.itemType->Name());
  Resource kept = r;
  kept.currency = currency.get();
  kept.itemType = itemType.get();
  Deliver([this, kept, currency, itemType] { ForEach([&](IProviderWrapper& w) { w.Resource(kept); }); });
}

void NbAnalytics::_Ad(const pinlock::Ad& a) {
  Deliver([this, a] { ForEach([&](IProviderWrapper& w) { w.Ad(a); }); });
}

void NbAnalytics::_Design(const IDesign& d) {
  // Once the providers exist, the caller's object can be passed straight on, which saves copying
  // the text.
  if (ready_) {
    ForEach([&](IProviderWrapper& w) { w.Design(d); });
    return;
  }
  Deliver([this, kept = OwnedName(d.Value())] { ForEach([&](IProviderWrapper& w) { w.Design(kept); }); });
}

void NbAnalytics::_SetDim(const IDim1& dim) {
  Deliver([this, kept = OwnedName(dim.Name())] {
    // OwnedName implements all three dimension interfaces, so without the cast the call to SetDim
    // would be ambiguous.
    ForEach([&](IProviderWrapper& w) { w.SetDim(static_cast<const IDim1&>(kept)); });
  });
}
void NbAnalytics::_SetDim(const IDim2& dim) {
  Deliver([this, kept = OwnedName(dim.Name())] {
    ForEach([&](IProviderWrapper& w) { w.SetDim(static_cast<const IDim2&>(kept)); });
  });
}
void NbAnalytics::_SetDim(const IDim3& dim) {
  Deliver([this, kept = OwnedName(dim.Name())] {
    ForEach([&](IProviderWrapper& w) { w.SetDim(static_cast<const IDim3&>(kept)); });
  });
}

void NbAnalytics::Deliver(std::function<void()> send) {
  if (ready_) {
    send();
    return;
  }
  // With 256 events waiting, the next one pushes out the oldest and the count stays at 256.
  if (pending_.size() >= MAX_PENDING) pending_.erase(pending_.begin());
  pending_.push_back(std::move(send));
}

// A provider's failure is not caught here: it stops this event, and the caller's guard logs it.
void NbAnalytics::ForEach(const std::function<void(IProviderWrapper&)>& call) {
  for (auto& provider : providers_) call(*provider);
}

void NbAnalytics::Awake() {
  if (instance_ != nullptr && instance_ != this) {
    engine::Log::Warning("error nb analytics already have instance");
    // Start checks this flag, so a duplicate builds no providers even if it is started before its
    // destruction takes effect.
    duplicate_ = true;
    engine::World::Current().Destroy(*this);
    return;
  }
  instance_ = this;
}

void NbAnalytics::Start() {
  // A second Start would otherwise add the same providers again and send events twice.
  if (duplicate_ || ready_) return;
  if (enableAnalyticsSdk) {
    if (sdk) {
      providers_.push_back(std::make_unique<AnalyticsSdkWrapper>(sdk, adNetworkName));
    } else {
      engine::Log::Error("analytics: the SDK provider is on but has no SDK; it is left out");
    }
  }
  if (enabledDebug) providers_.push_back(std::make_unique<DebugWrapper>());
  // Providers are initialised before ready_ is set and before the queue is replayed, so none
  // receives an event ahead of its Init. If an Init throws, ready_ stays false and events keep
  // queuing.
  for (auto& provider : providers_) provider->Init();
  ready_ = true;
  // The queue is moved out first, and ready_ is already true, so an event raised during the replay
  // goes directly to the providers instead of changing the vector being walked. Waiting events are
  // guarded one by one, so a failing one does not take the rest with it.
  auto waiting = std::exchange(pending_, {});
  for (auto& send : waiting) engine::Guarded("analytics event", send);
}

void NbAnalytics::OnDestroy() {
  // A destroyed duplicate must not clear the pointer to the facade that is still in use.
  if (instance_ == this) instance_ = nullptr;
}

}  // namespace pinlock
