#pragma once

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "engine/fault.hpp"
#include "engine/rx/observable.hpp"

namespace engine {

// A hot stream. Observers get each value synchronously, in the order they subscribed.
// Emitting and subscribing are safe from any thread; observers run on the emitting thread.
template <class T>
class Subject {
 public:
  Subject() : core_(std::make_shared<Core>()) {}

  void OnNext(const T& value) const {
    for (const auto& observer : core_->Snapshot()) {
      if (!observer->alive) continue;
      Guarded("stream observer", [&] { observer->handler(value); });
    }
  }

  Subscription Subscribe(std::function<void(const T&)> handler) const { return Core::Add(core_, std::move(handler)); }

  // The subscribe side alone, for handing out while the subject stays private.
  [[nodiscard]] Observable<T> AsObservable() const {
    std::weak_ptr<Core> weak = core_;
    return Observable<T>([weak](std::function<void(const T&)> handler) {
      if (auto core = weak.lock()) return Core::Add(core, std::move(handler));
      return Subscription();
    });
  }

  [[nodiscard]] std::size_t ObserverCount() const { return core_->Count(); }

 private:
  struct Observer {
    explicit Observer(std::function<void(const T&)> h) : handler(std::move(h)) {}
    std::function<void(const T&)> handler;
    // Ended on one thread while another may be emitting.
    std::atomic<bool> alive{true};
  };
  struct Core {
    std::mutex mutex;
    std::vector<std::shared_ptr<Observer>> observers;

    static Subscription Add(const std::shared_ptr<Core>& core, std::function<void(const T&)> handler) {
      auto observer = std::make_shared<Observer>(std::move(handler));
      {
        std::lock_guard lock(core->mutex);
        core->observers.push_back(observer);
      }
      std::weak_ptr<Core> weak = core;
      return Subscription([weak, observer] {
        observer->alive = false;
        if (auto c = weak.lock()) {
          std::lock_guard lock(c->mutex);
          std::erase(c->observers, observer);
        }
      });
    }
    std::vector<std::shared_ptr<Observer>> Snapshot() {
      std::lock_guard lock(mutex);
      return observers;
    }
    std::size_t Count() {
      std::lock_guard lock(mutex);
      return observers.size();
    }
  };
  std::shared_ptr<Core> core_;
};

// A subject that remembers its latest value and hands it to each new observer at once.
// Emissions and subscriptions are serialised, so observers run one value at a time.
template <class T>
class BehaviorSubject {
 public:
  explicit BehaviorSubject(T initial) : core_(std::make_shared<Core>(std::move(initial))) {}

  void OnNext(const T& value) const {
    std::lock_guard lock(core_->mutex);
    core_->value = value;
    core_->subject.OnNext(value);
  }

  [[nodiscard]] T Value() const {
    std::lock_guard lock(core_->mutex);
    return core_->value;
  }

  Subscription Subscribe(std::function<void(const T&)> handler) const {
    return AsObservable().Subscribe(std::move(handler));
  }

  [[nodiscard]] Observable<T> AsObservable() const {
    std::weak_ptr<Core> weak = core_;
    return Observable<T>([weak](std::function<void(const T&)> handler) {
      auto core = weak.lock();
      if (!core) return Subscription();
      // Replay and joining happen under the emitters' lock: a value emitted meanwhile on another
      // thread is neither lost nor delivered ahead of the replayed one.
      std::lock_guard lock(core->mutex);
      const T current = core->value;
      Guarded("stream observer", [&] { handler(current); });
      return core->subject.Subscribe(std::move(handler));
    });
  }

 private:
  struct Core {
    explicit Core(T initial) : value(std::move(initial)) {}
    // Held while observers run, so they may emit or subscribe again on the same thread.
    std::recursive_mutex mutex;
    T value;
    Subject<T> subject;
  };
  std::shared_ptr<Core> core_;
};

}  // namespace engine
