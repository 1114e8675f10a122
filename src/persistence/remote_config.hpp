#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene_singleton.hpp"
#include "persistence/remote_config_source.hpp"

namespace pinlock {

// Lookups in the analytics SDK's remote configuration, the caller's default until it is ready.
// Lookups never wait. The SDK's update event is taken on the main thread, at the next frame.
class RemoteConfig : public engine::SceneSingleton<RemoteConfig> {
 public:
  // Scene setting: the SDK. Without one, the component reads "remote-config.json" in the data
  // folder when it is first enabled.
  void SetSource(std::shared_ptr<IRemoteConfigSource> source) { m_source = std::move(source); }
  [[nodiscard]] const std::shared_ptr<IRemoteConfigSource>& source() const noexcept { return m_source; }

  // The key is sent without white space at its ends; the value comes back as the SDK has it.
  [[nodiscard]] std::string InstanceGet(std::string_view key, std::string_view def) const;

  // Through the scene's instance (the default when there is none, with a warning).
  [[nodiscard]] static std::string Get(std::string_view key, std::string_view def);
  [[nodiscard]] static std::string Get(std::string_view key, const char* def) {
    return Get(key, std::string_view(def));
  }
  // The remote text as a decimal integer (white space and a sign allowed), else `def`.
  [[nodiscard]] static std::int32_t Get(std::string_view key, std::int32_t def);
  // The remote text as a float in the device's number format, else `def`.
  [[nodiscard]] static float Get(std::string_view key, float def);

  // The SDK's update handler: follows its answer whether the configuration is ready.
  void MyOnRemoteConfigsUpdateFunction();

  bool isReady = false;

 protected:
  void OnEnable() override;

 private:
  std::shared_ptr<IRemoteConfigSource> m_source;
  engine::Subscription m_updates;
};

}  // namespace pinlock
