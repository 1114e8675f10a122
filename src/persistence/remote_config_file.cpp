#include "persistence/remote_config_file.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "log/nbl.hpp"
#include "persistence/json_depth.hpp"

namespace pinlock {

bool RemoteConfigFile::Fetch() {
  std::ifstream in(file_, std::ios::binary);
  if (!in) return ready_.load();  // no remote configuration on this machine
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  const auto json = JsonNestingWithin(content) ? nlohmann::json::parse(content, nullptr, /*allow_exceptions=*/false)
                                               : nlohmann::json();
  if (!json.is_object()) {
    Nbl& l = Nbl::Get("RemoteConfig");
    if (l.e()) l._e("remote configuration " + file_.string() + " is not a JSON object of texts; it is not used");
    return ready_.load();
  }
  std::unordered_map<std::string, std::string> values;
  for (const auto& [key, value] : json.items()) {
    // Texts as they are; a number or other value as its JSON text, as a remote service would send it.
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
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
