#include "persistence/remote_config_file.hpp"

#include "log/nbl.hpp"
#include "persistence/data_file.hpp"

namespace pinlock {

bool RemoteConfigFile::Fetch() {
  std::error_code error;
  if (!std::filesystem::exists(file_, error)) return ready_.load();  // no remote configuration on this machine
  std::unordered_map<std::string, std::string> values;
  try {
    const DataFile file = DataFile::Read(file_, kMaxFileBytes);
    for (const auto& [key, value] : file.root().Members(kMaxKeys)) {
      // Texts as they are; a number or other value as its JSON text, as a remote service would send it.
      values[key] = value.json().is_string() ? value.Text() : value.json().dump();
    }
  } catch (const DataFileError& e) {
    Nbl& l = Nbl::Get("RemoteConfig");
    if (l.e()) l._e(std::string(e.what()) + "; the remote configuration is not used");
    return ready_.load();
  }
  {
    std::lock_guard lock(mutex_);
    values_ = std::move(values);
  }
  ready_.store(true);
  updated_.OnNext(RemoteConfigsUpdated{});
  return true;
}

std::string RemoteConfigFile::GetRemoteConfigValue(std::string_view key, std::string_view def) const {
  std::lock_guard lock(mutex_);
  const auto found = values_.find(std::string(key));
  return found == values_.end() ? std::string(def) : found->second;
}

}  // namespace pinlock
