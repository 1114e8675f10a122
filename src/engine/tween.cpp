/*
 * Steps the running tweens and ends each one once, by time, by a handle or by its owner's expiry.
 * Handles hold weak pointers, so they go quiet once Tick has erased a record.
 */
#include "engine/tween.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/fault.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {
// Frame times are sums of float steps; without it a 1 s tween at 60 Hz would end on frame 61.
constexpr double kDueTolerance = 1e-6;
}  // namespace

void Tweens::Record::Finish(bool callComplete) {
  if (done) return;
  // Set before the callbacks, so a Stop from inside one returns at once.
  done = true;
  if (!callComplete) return;
  Guarded("tween step", [&] { apply(1.0f); });
  if (complete) Guarded("tween completion", complete);
}

// Callbacks may start tweens; growing running_ would break the loop in Tick.
void Tweens::Add(std::shared_ptr<Record> record) { (ticking_ ? added_ : running_).push_back(std::move(record)); }

void Tweens::Tick(float deltaTime) {
  ticking_ = true;
  for (const auto& r : running_) {
    if (r->done) continue;
    // An empty weak_ptr also counts as expired, hence the separate flag.
    if (r->owned && r->owner.expired()) {
      r->done = true;
      continue;
    }
    r->elapsed += deltaTime;
    if (r->elapsed + kDueTolerance < r->delay) continue;
    const double run = r->elapsed - r->delay;
    // A zero duration finishes here, before the division. Delay 0.2, duration 0.5 and elapsed 0.45
    // give t = 0.5.
    if (r->duration <= 0.0f || run + kDueTolerance >= r->duration) {
      r->Finish(true);
    } else {
      const float t = std::max(0.0f, static_cast<float>(run / r->duration));
      Guarded("tween step", [&] { r->apply(Evaluate(r->ease, t)); });
    }
  }
  ticking_ = false;
  std::erase_if(running_, [](const auto& r) { return r->done; });
  for (auto& r : added_) running_.push_back(std::move(r));
  added_.clear();
}

bool TweenHandle::IsRunning() const noexcept {
  auto r = record_.lock();
  return r && !r->done;
}

void TweenHandle::Stop(bool complete) {
  if (auto r = record_.lock()) r->Finish(complete);
}

Tweens& CurrentTweens() { return World::Current().tweens(); }

std::weak_ptr<const void> OwnerToken(const Component& owner) { return owner.LifeToken(); }

}  // namespace engine
