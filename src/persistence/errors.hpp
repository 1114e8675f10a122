#pragma once

#include <stdexcept>
#include <string>

namespace pinlock {

// A stored or given text that does not have the form asked for (a number, Base64, JSON of a record).
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The cipher refused its key, or a cipher text does not decrypt under it (wrong key, damaged text).
class CipherError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// SQLite failed; the message names the database file and SQLite's own words.
class SqlError : public std::runtime_error {
 public:
  SqlError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
  // SQLite's primary result code (SQLITE_FULL, SQLITE_READONLY, ...).
  [[nodiscard]] int code() const noexcept { return code_; }

 private:
  int code_;
};

}  // namespace pinlock
