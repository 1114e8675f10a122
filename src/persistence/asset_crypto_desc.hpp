#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "persistence/settings.hpp"

namespace pinlock {

// Pairs clean text assets with their cipher-text counterparts (such as the local configuration that
// ConfigDB decrypts), so the cipher texts can be made again from the clean ones. The game itself
// never reads it. Stored as JSON:
//   {"key": "persistence.localConfigCipherKey", "customConversion": "",
//    "entries": [{"clean": "config.json", "cipher": "config.txt"}]}
// `key` names the settings field of the cipher key (the key itself is never written into assets);
// entry paths are relative to the description's folder.
struct AssetCryptoDesc {
  struct Entry {
    std::filesystem::path clean;
    std::filesystem::path cipher;
  };

  std::string key;
  std::string customConversion;
  std::vector<Entry> entries;

  // Throws DataFileError naming the file and field when it is not such a description.
  [[nodiscard]] static AssetCryptoDesc Load(const std::filesystem::path& file);

  // Writes each entry's cipher file from its clean file, under the key the settings give.
  void Build(const SettingsFile& settings) const;
  // The entries whose cipher file is missing or does not decrypt to the clean file's text.
  [[nodiscard]] std::vector<Entry> Stale(const SettingsFile& settings) const;
};

}  // namespace pinlock
