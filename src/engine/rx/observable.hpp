#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/fault.hpp"
#include "engine/rx/subscription.hpp"

namespace engine {

// The subscribe side of a stream, with the few operators the game uses.
template <class T>
class Observable {
 public:
  using Handler = std::function<void(const T&)>;
  using SubscribeFn = std::function<Subscription(Handler)>;

  explicit Observable(SubscribeFn subscribe) : subscribe_(std::move(subscribe)) {}

  [[nodiscard]] Subscription Subscribe(Handler handler) const { return subscribe_(std::move(handler)); }

  template <class F, class U = std::decay_t<std::invoke_result_t<F, const T&>>>
  [[nodiscard]] Observable<U> Select(F map) const {
    auto source = subscribe_;
    return Observable<U>([source, map](std::function<void(const U&)> handler) {
      return source([map, handler = std::move(handler)](const T& value) { handler(map(value)); });
    });
  }

  template <class P>
  [[nodiscard]] Observable<T> Filter(P predicate) const {
    auto source = subscribe_;
    return Observable<T>([source, predicate](Handler handler) {
      return source([predicate, handler = std::move(handler)](const T& value) {
        if (predicate(value)) handler(value);
      });
    });
  }

  // Each new observer first gets `value()`, evaluated at subscription time, then the stream.
  // A throw on that first value is contained like any observer's, so the subscription still follows.
  template <class F>
  [[nodiscard]] Observable<T> StartWith(F value) const {
    auto source = subscribe_;
    return Observable<T>([source, value](Handler handler) {
      Guarded("stream observer", [&] { handler(value()); });
      return source(std::move(handler));
    });
  }

  [[nodiscard]] Observable<T> StartWithValue(T value) const {
    return StartWith([value] { return value; });
  }

  // Passes a value only when it differs from the previous one seen by this observer.
  [[nodiscard]] Observable<T> DistinctUntilChanged() const {
    auto source = subscribe_;
    return Observable<T>([source](Handler handler) {
      auto last = std::make_shared<std::optional<T>>();
      return source([last, handler = std::move(handler)](const T& value) {
        if (*last && **last == value) return;
        *last = value;
        handler(value);
      });
    });
  }

 private:
  SubscribeFn subscribe_;
};

}  // namespace engine
