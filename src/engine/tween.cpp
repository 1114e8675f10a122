#include "engine/tween.hpp"

#include <algorithm>

#include "engine/component.hpp"
#include "engine/fault.hpp"
#include "engine/world.hpp"

namespace engine {

void Tweens::Record::Finish(bool callComplete) {
  if (done) return;
  done = true;
  if (!callComplete) return;
  Guarded("tween step", [&] { apply(1.0f); });
  if (complete) Guarded("tween completion", complete);
}

void Tweens::Add(std::shared_ptr<Record> record) { (ticking_ ? added_ : running_).push_back(std::move(record)); }

void Tweens::Tick(float deltaTime) {
  ticking_ = true;
  for (const auto& r : running_) {
    if (r->done) continue;
    if (r->owned && r->owner.expired()) {
      r->done = true;
      continue;
    }
    r->elapsed += deltaTime;
    if (r->elapsed < r->delay) continue;
    const float t = r->duration > 0.0f ? std::min(1.0f, (r->elapsed - r->delay) / r->duration) : 1.0f;
    if (t >= 1.0f) {
      r->Finish(true);
    } else {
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
