/*
 * Takes a description file through its cycle: Load reads pairs of clean and cipher file names,
 * Stale lists the entries whose cipher file is absent or no longer fits the clean text, and Build
 * writes the cipher files. The description holds only a dotted path to the key, which is looked up
 * in the settings passed to Stale and Build.
 */
#include "persistence/asset_crypto_desc.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "persistence/nb_aes_string_crypto.hpp"
#include "support/temp_dir.hpp"

namespace {

const pinlock::SettingsFile kSettings(
    "settings.json", R"({"persistence": {"localConfigCipherKey": "cbcdefghijklmnopqrstuvwxyz012345"}})");

TEST(AssetCryptoDesc, BuildsEachCipherTextFromItsCleanText) {
  const testing_support::TempDir dir;
  // The temporary stream closes at the end of the statement, so the text is on disk before it is
  // read.
  std::ofstream(dir.path() / "config.json") << R"({"pause": 30})";
  std::ofstream(dir.path() / "desc.json")
      << R"({"key": "persistence.localConfigCipherKey", "customConversion": "", "entries": [{"clean": "config.json", "cipher": "config.txt"}]})";
  const auto desc = pinlock::AssetCryptoDesc::Load(dir.path() / "desc.json");
  ASSERT_EQ(desc.entries.size(), 1u);
  EXPECT_EQ(desc.Stale(kSettings).size(), 1u) << "no cipher file yet";
  desc.Build(kSettings);
  EXPECT_TRUE(desc.Stale(kSettings).empty());
  std::ifstream in(dir.path() / "config.txt");
  const std::string sealed((std::istreambuf_iterator<char>(in)), {});
  // Decrypting with the literal key shows that Build followed the dotted path into the settings.
  EXPECT_EQ(pinlock::NbAESStringCrypto("cbcdefghijklmnopqrstuvwxyz012345").Decrypt(sealed), R"({"pause": 30})");
  std::ofstream(dir.path() / "config.json") << R"({"pause": 31})";
  EXPECT_EQ(desc.Stale(kSettings).size(), 1u) << "the clean text changed";
}

TEST(AssetCryptoDesc, ABadDescriptionNamesItsField) {
  const testing_support::TempDir dir;
  // The only entry lacks its cipher name, so the error must give the path with a zero-based index.
  std::ofstream(dir.path() / "desc.json") << R"({"key": "k", "entries": [{"clean": "a"}]})";
  try {
    (void)pinlock::AssetCryptoDesc::Load(dir.path() / "desc.json");
    FAIL();
  } catch (const pinlock::DataFileError& error) {
    EXPECT_EQ(error.field(), "entries[0].cipher");
  }
}

}  // namespace
