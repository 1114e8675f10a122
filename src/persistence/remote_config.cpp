/*
 * Answers configuration lookups from a source, or with the caller's default. OnEnable settles on a
 * source and subscribes to its update event; the handler copies the source's readiness into
 * isReady, and InstanceGet asks the source only while that flag is set. The numeric lookups parse
 * what the text lookup returns.
 */
#include "persistence/remote_config.hpp"

#include "engine/rx/streams.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/number_format.hpp"
#include "persistence/remote_config_file.hpp"

namespace pinlock {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

void RemoteConfig::OnEnable() {
  // One handler, however often the component is enabled; none for a duplicate that is going away.
  if (m_updates.Active() || IsDuplicate()) return;
  std::shared_ptr<RemoteConfigFile> file;
  if (!m_source) {
    file = std::make_shared<RemoteConfigFile>(DataFolder::Path() / "remote-config.json");
    m_source = file;
  }
  m_updates =
      engine::ObserveOnMainThread(m_source->RemoteConfigsUpdatedEvent()).Subscribe([this](const RemoteConfigsUpdated&) {
        MyOnRemoteConfigsUpdateFunction();
      });
  // Fetch raises the update event inside the call, so the subscription above has to exist first or
  // the update could be missed and isReady stay false. A source given by SetSource is not fetched
  // here.
  if (file) file->Fetch();
}

void RemoteConfig::MyOnRemoteConfigsUpdateFunction() { isReady = m_source && m_source->AreRemoteConfigsReady(); }

std::string RemoteConfig::InstanceGet(std::string_view key, std::string_view def) const {
  if (!isReady || !m_source) return std::string(def);
  return m_source->GetRemoteConfigValue(TrimBlanks(key), def);
}

std::string RemoteConfig::Get(std::string_view key, std::string_view def) {
  const RemoteConfig* instance = Instance();
  return instance != nullptr ? instance->InstanceGet(key, def) : std::string(def);
}

std::int32_t RemoteConfig::Get(std::string_view key, std::int32_t def) {
  // The empty default marks a missing value, so an absent key and an empty remote text both give
  // def, as does unparsable text such as "12x".
  const std::string text = Get(key, std::string_view());
  if (text.empty()) return def;
  return NumberFormat::TryParseInt32(text).value_or(def);
}

float RemoteConfig::Get(std::string_view key, float def) {
  const std::string text = Get(key, std::string_view());
  if (text.empty()) return def;
  return NumberFormat::TryParseFloat(text).value_or(def);
}

}  // namespace pinlock
