#pragma once

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/rx/subject.hpp"
#include "persistence/data_file.hpp"
#include "persistence/remote_config_source.hpp"

namespace pinlock {

// The remote configuration on this machine: "remote-config.json" in the data folder, a JSON object
// of texts. It becomes ready once it has been read; a missing or unreadable file means never ready.
class RemoteConfigFile final : public IRemoteConfigSource {
 public:
  static constexpr DataLimit kMaxFileBytes{256 * 1024, "RemoteConfigFile::kMaxFileBytes"};
  static constexpr DataLimit kMaxKeys{1024, "RemoteConfigFile::kMaxKeys"};

  explicit RemoteConfigFile(std::filesystem::path file) : file_(std::move(file)) {}

  // Reads the file; when it was read, marks the configuration ready and raises the update event.
  // Returns whether it is ready. A file that is not a JSON object within the limits is logged with its name.
  bool Fetch();

  [[nodiscard]] engine::Observable<RemoteConfigsUpdated> RemoteConfigsUpdatedEvent() const override {
    return updated_.AsObservable();
  }
  [[nodiscard]] bool AreRemoteConfigsReady() const override { return ready_.load(); }
  [[nodiscard]] std::string GetRemoteConfigValue(std::string_view key, std::string_view def) const override;

  [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }

 private:
  std::filesystem::path file_;
  std::atomic<bool> ready_{false};
  mutable std::mutex mutex_;
  std::unordered_map<std::string, std::string> values_;
  engine::Subject<RemoteConfigsUpdated> updated_;
};

}  // namespace pinlock
