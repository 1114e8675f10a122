#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "persistence/data_folder.hpp"
#include "persistence/document_db.hpp"
#include "persistence/sql.hpp"
#include "support/temp_dir.hpp"

namespace persistence_test {

inline constexpr const char* kKeyA = "k3y0f7h3u53r570r3f0r73575abcdef0";
inline constexpr const char* kKeyB = "an07h3rk3yf0r7h3c0nf1g570r3xyz12";
inline constexpr std::int64_t kHashKey = 0x5DEECE66DLL * 7919;

// A store over a database in memory, for tests where the file does not matter.
inline std::unique_ptr<pinlock::DocumentDB> MemoryStore(std::shared_ptr<pinlock::SqlConnection> connection,
                                                        std::int32_t group = 2, std::int64_t hashKey = kHashKey,
                                                        const char* cipherKey = kKeyA) {
  return std::make_unique<pinlock::DocumentDB>(std::move(connection), group, hashKey,
                                               std::make_unique<pinlock::NbAESStringCrypto>(cipherKey));
}

// Points the game at the repository's designer data and a fresh data folder, with a fixed device id.
class DataFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pinlock::SetAssetsFolderDefault(PINLOCK_SOURCE_DATA_DIR);
    pinlock::DataFolder::Set(dir_.path());
    ::setenv("PINLOCK_DEVICE_ID", "test-device-0001", 1);
  }
  void TearDown() override {
    pinlock::DataFolder::Reset();
    ::unsetenv("PINLOCK_DEVICE_ID");
  }
  [[nodiscard]] const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  testing_support::TempDir dir_;
};

}  // namespace persistence_test
