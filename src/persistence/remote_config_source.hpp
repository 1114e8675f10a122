#pragma once

#include <string>
#include <string_view>

#include "engine/rx/observable.hpp"

namespace pinlock {

struct RemoteConfigsUpdated {
  friend bool operator==(RemoteConfigsUpdated, RemoteConfigsUpdated) { return true; }
};

// What RemoteConfig needs of the analytics SDK's remote configuration. The event may come on any thread.
class IRemoteConfigSource {
 public:
  virtual ~IRemoteConfigSource() = default;
  [[nodiscard]] virtual engine::Observable<RemoteConfigsUpdated> RemoteConfigsUpdatedEvent() const = 0;
  [[nodiscard]] virtual bool AreRemoteConfigsReady() const = 0;
  // The remote value of the key as text, `def` when there is none.
  [[nodiscard]] virtual std::string GetRemoteConfigValue(std::string_view key, std::string_view def) const = 0;
};

}  // namespace pinlock
