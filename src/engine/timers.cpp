/*
 * Holds one-shot and repeating timers and fires those due when Tick is given the current time.
 * While Tick runs, new timers go to a second list, so adding one cannot move the timers being
 * fired, and Cancel only sets a flag. The end of the tick erases dead timers and then joins the
 * new ones on.
 */
#include "engine/timers.hpp"

#include <algorithm>

#include "engine/fault.hpp"

namespace engine {
namespace {
// Frame times are sums of float steps; this keeps 1.4 s at 60 Hz on frame 84, not 85.
constexpr double kDueTolerance = 1e-6;

bool OwnerGone(const std::weak_ptr<const void>& owner, bool owned) { return owned && owner.expired(); }
}  // namespace

TimerId Timers::After(double now, double delay, std::function<void()> action, std::weak_ptr<const void> owner) {
  return Add(now + delay, 0.0, std::move(action), std::move(owner));
}

TimerId Timers::Every(double now, double interval, std::function<void()> action, std::weak_ptr<const void> owner) {
  // The floor keeps a zero or negative interval above 0, because Tick reads 0 as one-shot.
  return Add(now + interval, std::max(interval, 1e-9), std::move(action), std::move(owner));
}

TimerId Timers::Add(double due, double interval, std::function<void()> action, std::weak_ptr<const void> owner) {
  const std::weak_ptr<const void> none;
  // An expired owner still differs from an empty weak_ptr in owner order, which tells an owner
  // that has died from no owner at all.
  const bool owned = owner.owner_before(none) || none.owner_before(owner);
  const TimerId id = nextId_++;
  (ticking_ ? added_ : timers_).push_back(Timer{id, due, interval, std::move(action), std::move(owner), owned});
  return id;
}

void Timers::Cancel(TimerId id) noexcept {
  for (auto* list : {&timers_, &added_}) {
    for (Timer& t : *list) {
      if (t.id == id) t.cancelled = true;
    }
  }
}

bool Timers::Pending(TimerId id) const noexcept {
  for (const auto* list : {&timers_, &added_}) {
    for (const Timer& t : *list) {
      if (t.id == id) return !t.cancelled && !OwnerGone(t.owner, t.owned);
    }
  }
  return false;
}

void Timers::Tick(double now) {
  ticking_ = true;
  // Fire in due order; ties keep creation order because ids grow.
  std::vector<std::size_t> due;
  for (std::size_t i = 0; i < timers_.size(); ++i) {
    if (timers_[i].due <= now + kDueTolerance) due.push_back(i);
  }
  std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
    return timers_[a].due != timers_[b].due ? timers_[a].due < timers_[b].due : timers_[a].id < timers_[b].id;
  });
  for (std::size_t i : due) {
    Timer& t = timers_[i];
    if (t.cancelled || OwnerGone(t.owner, t.owned)) {
      t.cancelled = true;
      continue;
    }
    if (t.interval > 0.0) {
      // Counted from the due time and not from now, so lateness does not add up: a timer due at
      // 1.0 every 0.5 and ticked at 1.2 is next due at 1.5.
      t.due += t.interval;
    } else {
      t.cancelled = true;
    }
    Guarded("timer", t.action);
  }
  ticking_ = false;
  std::erase_if(timers_, [](const Timer& t) { return t.cancelled || OwnerGone(t.owner, t.owned); });
  for (Timer& t : added_) timers_.push_back(std::move(t));
  added_.clear();
}

}  // namespace engine
