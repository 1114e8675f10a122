#pragma once

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/rx/observable.hpp"
#include "engine/world.hpp"

namespace engine {

// Emits 0 once, `seconds` after each subscription, on the current world's clock.
[[nodiscard]] Observable<std::int64_t> TimerStream(double seconds);
// Emits 0, 1, 2, ... every `seconds` after each subscription.
[[nodiscard]] Observable<std::int64_t> IntervalStream(double seconds);

// Re-delivers values emitted on any thread on the main thread, at the next frame, in emission order.
// Nothing more arrives once the subscription has ended.
template <class T>
[[nodiscard]] Observable<T> ObserveOnMainThread(Observable<T> source) {
  return Observable<T>([source](std::function<void(const T&)> handler) {
    auto queue = World::Current().mainThreadShared();
    auto alive = std::make_shared<std::atomic<bool>>(true);
    auto shared = std::make_shared<std::function<void(const T&)>>(std::move(handler));
    Subscription inner = source.Subscribe([queue, alive, shared](const T& value) {
      queue->Post([alive, shared, value] {
        if (alive->load()) (*shared)(value);
      });
    });
    auto innerShared = std::make_shared<Subscription>(std::move(inner));
    return Subscription([alive, innerShared] {
      alive->store(false);
      innerShared->Unsubscribe();
    });
  });
}

}  // namespace engine
