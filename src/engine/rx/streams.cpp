/*
 * Turns world timers into streams: each subscription starts its own timer on the world current at
 * that moment, and ending the subscription cancels that timer.
 */
#include "engine/rx/streams.hpp"

namespace engine {

Observable<std::int64_t> TimerStream(double seconds) {
  return Observable<std::int64_t>([seconds](std::function<void(const std::int64_t&)> handler) {
    World& world = World::Current();
    const TimerId id = world.After(seconds, [handler = std::move(handler)] { handler(0); });
    // The life token is checked before the world reference is used, since a subscription may
    // outlive the world.
    return Subscription([&world, life = world.LifeToken(), id] {
      if (!life.expired()) world.CancelTimer(id);
    });
  });
}

Observable<std::int64_t> IntervalStream(double seconds) {
  return Observable<std::int64_t>([seconds](std::function<void(const std::int64_t&)> handler) {
    World& world = World::Current();
    auto count = std::make_shared<std::int64_t>(0);
    const TimerId id = world.Every(seconds, [handler = std::move(handler), count] { handler((*count)++); });
    return Subscription([&world, life = world.LifeToken(), id] {
      if (!life.expired()) world.CancelTimer(id);
    });
  });
}

}  // namespace engine
