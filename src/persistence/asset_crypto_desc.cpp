/*
 * Loads a JSON description pairing clean files with cipher files, writes the cipher files anew and
 * reports the pairs that no longer match. Load only resolves the paths and opens none of the
 * listed files. Build and Stale then walk the same entries, each with a cipher made from the
 * settings field that key names.
 */
#include "persistence/asset_crypto_desc.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "persistence/nb_aes_string_crypto.hpp"

namespace pinlock {
namespace {

std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

AssetCryptoDesc AssetCryptoDesc::Load(const std::filesystem::path& file) {
  const SettingsFile desc(file);
  AssetCryptoDesc result;
  result.key = desc.String("key");
  result.customConversion = desc.Has("customConversion") ? desc.String("customConversion") : "";
  const std::filesystem::path folder = file.parent_path();
  // The flag true lets the list be empty; Build then writes no file and Stale returns nothing.
  for (const DataField& entry : desc.Field("entries").Items(SettingsFile::kMaxListItems, true)) {
    result.entries.push_back({folder / entry["clean"].Name(), folder / entry["cipher"].Name()});
  }
  return result;
}

void AssetCryptoDesc::Build(const SettingsFile& settings) const {
  NbAESStringCrypto crypto(settings.CipherKey(key));
  for (const Entry& entry : entries) {
    // Read and encrypted before the cipher file is opened, so an unreadable clean file throws
    // while the old cipher file is still whole. Entries before it stay written.
    const std::string sealed = crypto.Encrypte(ReadText(entry.clean));
    std::ofstream out(entry.cipher, std::ios::binary | std::ios::trunc);
    out << sealed;
    if (!out) throw std::runtime_error("cannot write " + entry.cipher.string());
  }
}

std::vector<AssetCryptoDesc::Entry> AssetCryptoDesc::Stale(const SettingsFile& settings) const {
  // Made outside the try, so a failure to get the key reaches the caller instead of marking every
  // entry stale.
  NbAESStringCrypto crypto(settings.CipherKey(key));
  std::vector<Entry> stale;
  for (const Entry& entry : entries) {
    try {
      // An unreadable clean file also ends in the catch, so its entry is listed although Build
      // would throw on it.
      if (crypto.Decrypt(ReadText(entry.cipher)) == ReadText(entry.clean)) continue;
    } catch (const std::exception&) {
      // missing, or made under another key: stale as well
    }
    stale.push_back(entry);
  }
  return stale;
}

}  // namespace pinlock
