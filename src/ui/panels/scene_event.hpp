#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace pinlock {

// A list of actions wired in the scene; raising it runs them in the order they were added.
// An action that throws is logged and the next one still runs.
class SceneEvent {
 public:
  using Action = std::function<void()>;

  void AddListener(Action action) { actions_.push_back(std::move(action)); }
  void RemoveAllListeners() noexcept { actions_.clear(); }
  void Invoke() const;

  [[nodiscard]] std::size_t ListenerCount() const noexcept { return actions_.size(); }

 private:
  std::vector<Action> actions_;
};

}  // namespace pinlock
