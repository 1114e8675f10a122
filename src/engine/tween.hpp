#pragma once

#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/color.hpp"
#include "engine/easing.hpp"

namespace engine {

class Component;

// Running tweens, advanced once per frame after the components' Update.
class Tweens {
 public:
  struct Record;
  void Add(std::shared_ptr<Record> record);
  void Tick(float deltaTime);
  [[nodiscard]] std::size_t Count() const noexcept { return running_.size(); }
  void StopAll() noexcept { running_.clear(); }

 private:
  std::vector<std::shared_ptr<Record>> running_;
  std::vector<std::shared_ptr<Record>> added_;
  bool ticking_ = false;
};

struct Tweens::Record {
  float duration = 0.0f;
  float delay = 0.0f;
  double elapsed = 0.0;  // summed like the world's clock, so tweens end on the frame timers fire
  Ease ease = Ease::Linear;
  std::function<void(float)> apply;  // eased progress to value, then the step callback
  std::function<void()> complete;
  std::weak_ptr<const void> owner;
  bool owned = false;
  bool done = false;

  void Finish(bool callComplete);
};

// Handle to a started tween; it does not own the tween.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tweens::Record> record) : record_(std::move(record)) {}
  [[nodiscard]] bool IsRunning() const noexcept;
  // Stops the tween; with `complete` it first jumps to the end value and runs the completion callback.
  void Stop(bool complete = false);

 private:
  std::weak_ptr<Tweens::Record> record_;
};

// Builder: Tween<float>(0, 1, 0.5f).SetEase(Ease::QuadIn).SetDelay(0.2f).OnStep(f).OnComplete(g).Start().
// The start value is applied at once, also while the tween waits out its delay.
template <class V>
class Tween {
 public:
  Tween(V from, V to, float duration) : from_(from), to_(to), duration_(duration) {}

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  Tween& OnStep(std::function<void(const V&)> step) {
    step_ = std::move(step);
    return *this;
  }
  Tween& OnComplete(std::function<void()> complete) {
    complete_ = std::move(complete);
    return *this;
  }
  // The tween stops, without completing, when the component is destroyed.
  Tween& SetOwner(const Component& owner);

  TweenHandle Start();

 private:
  static V Mix(const V& a, const V& b, float t) {
    if constexpr (std::is_same_v<V, Color>) {
      return Lerp(a, b, t);
    } else {
      return a + (b - a) * t;
    }
  }

  V from_, to_;
  float duration_;
  float delay_ = 0.0f;
  Ease ease_ = Ease::Linear;
  std::function<void(const V&)> step_;
  std::function<void()> complete_;
  std::weak_ptr<const void> owner_;
  bool owned_ = false;
};

// The world whose tweens a new tween joins.
Tweens& CurrentTweens();
std::weak_ptr<const void> OwnerToken(const Component& owner);

template <class V>
Tween<V>& Tween<V>::SetOwner(const Component& owner) {
  owner_ = OwnerToken(owner);
  owned_ = true;
  return *this;
}

template <class V>
TweenHandle Tween<V>::Start() {
  auto record = std::make_shared<Tweens::Record>();
  record->duration = duration_;
  record->delay = delay_;
  record->ease = ease_;
  record->apply = [from = from_, to = to_, step = std::move(step_)](float t) {
    if (step) step(Mix(from, to, t));
  };
  record->complete = std::move(complete_);
  record->owner = owner_;
  record->owned = owned_;
  record->apply(0.0f);
  TweenHandle handle(record);
  CurrentTweens().Add(std::move(record));
  return handle;
}

using FloatTween = Tween<float>;
using Vector3Tween = Tween<glm::vec3>;
using ColorTween = Tween<Color>;

}  // namespace engine
