#pragma once

#include <any>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/log.hpp"
#include "engine/rx/subject.hpp"
#include "engine/type_name.hpp"

namespace engine {

// Base of every action; a reducer takes the actions of its own action class.
struct ActionBase {
  virtual ~ActionBase() = default;
};

template <class S>
class IReducer {
 public:
  virtual ~IReducer() = default;
  [[nodiscard]] virtual bool Takes(const ActionBase& action) const = 0;
  // Returns the next state; usually the given one, changed.
  virtual std::shared_ptr<S> Reduce(std::shared_ptr<S> state, const ActionBase& action) = 0;
};

// A reducer for the action class A.
template <class S, class A>
class Reducer : public IReducer<S> {
 public:
  [[nodiscard]] bool Takes(const ActionBase& action) const final { return dynamic_cast<const A*>(&action) != nullptr; }
  std::shared_ptr<S> Reduce(std::shared_ptr<S> state, const ActionBase& action) final {
    return Reduce(std::move(state), static_cast<const A&>(action));
  }

 protected:
  virtual std::shared_ptr<S> Reduce(std::shared_ptr<S> state, const A& action) = 0;
};

// The store seen without its state type, for tools that inspect any store.
class IStoreObject {
 public:
  virtual ~IStoreObject() = default;
  [[nodiscard]] virtual std::type_index StateType() const = 0;
  [[nodiscard]] virtual std::any CurrentState() const = 0;
  [[nodiscard]] virtual Observable<std::any> PublishedStates() const = 0;
};

// Reducer store. Dispatch reduces at once; Publish, run once per frame by the holder,
// sends one copy (S::Clone) when anything changed since the last publication.
// Main thread only, like every reducer and view: values from other threads reach it through
// ObserveOnMainThread, so it holds no lock.
template <class S>
class Store final : public IStoreObject {
 public:
  using Published = std::shared_ptr<const S>;

  Store(std::shared_ptr<S> initial, std::vector<std::unique_ptr<IReducer<S>>> reducers)
      : state_(std::move(initial)), reducers_(std::move(reducers)) {}

  void Dispatch(const ActionBase& action) {
    bool taken = false;
    for (auto& reducer : reducers_) {
      if (!reducer->Takes(action)) continue;
      state_ = reducer->Reduce(state_, action);
      changed_ = true;
      taken = true;
    }
    if (!taken) Log::Warning("no reducer takes the action " + Demangle(typeid(action).name()));
  }

  // The live state, with every dispatch so far applied.
  [[nodiscard]] const std::shared_ptr<S>& State() const noexcept { return state_; }
  [[nodiscard]] bool Changed() const noexcept { return changed_; }
  [[nodiscard]] Observable<Published> Subject() const { return subject_.AsObservable(); }

  void Publish() {
    if (!changed_) return;
    // Cleared first, so that a dispatch made by an observer is published next frame.
    changed_ = false;
    subject_.OnNext(Published(state_->Clone()));
  }

  [[nodiscard]] std::type_index StateType() const override { return typeid(S); }
  [[nodiscard]] std::any CurrentState() const override { return Published(state_); }
  [[nodiscard]] Observable<std::any> PublishedStates() const override {
    return Subject().Select([](const Published& s) { return std::any(s); });
  }

 private:
  std::shared_ptr<S> state_;
  std::vector<std::unique_ptr<IReducer<S>>> reducers_;
  bool changed_ = false;
  engine::Subject<Published> subject_;
};

}  // namespace engine
