#pragma once

#include <memory>
#include <string_view>

#include "persistence/data_type.hpp"
#include "persistence/document_db.hpp"
#include "persistence/errors.hpp"
#include "persistence/nb_aes_string_crypto.hpp"
#include "persistence/sql.hpp"

namespace fuzz {

// A user store in memory, made once for the whole run: the record harnesses store the input under a key
// as something outside the game would, then read it the game's way.
inline pinlock::DocumentDB& Store() {
  static pinlock::DocumentDB store(pinlock::SqlConnection::OpenMemory(), 2, 0x5DEECE66DLL,
                                   std::make_unique<pinlock::NbAESStringCrypto>("k3y0f7h3u53r570r3f0r73575abcdef0"));
  return store;
}

// Stores `text` under `key`; false when the store refuses it (not UTF-8, longer than a value may be).
inline bool Plant(std::string_view key, std::string_view text) {
  try {
    Store().SetRawString(key, text, pinlock::DataType::Dictionary);
    return true;
  } catch (const pinlock::FormatError&) {
    return false;
  }
}

}  // namespace fuzz
