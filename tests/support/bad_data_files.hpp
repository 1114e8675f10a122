#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "persistence/data_file.hpp"
#include "persistence/json_depth.hpp"

namespace testing_support {

// Texts that break the rules every data file is read with, for each reader's table of bad files.

// A JSON object one byte longer than `limit` allows.
inline std::string LargerThan(pinlock::DataLimit limit) {
  std::string text = "{}";
  text.resize(static_cast<std::size_t>(limit.value) + 1, ' ');
  return text;
}

// An object whose member `name` nests one level deeper than any data file may.
inline std::string NestedTooDeep(const std::string& name) {
  const std::size_t lists = pinlock::kMaxJsonDepth;  // under the top-level object
  return "{\"" + name + "\":" + std::string(lists, '[') + std::string(lists, ']') + "}";
}

// Runs `load`, which must fail with the DataFileError "<file>: <field>: <problem>" (no field: the whole file).
inline void ExpectRefused(const std::function<void()>& load, const std::filesystem::path& file,
                          const std::string& field, const std::string& problem) {
  try {
    load();
    ADD_FAILURE() << "accepted: " << problem;
  } catch (const pinlock::DataFileError& e) {
    EXPECT_EQ(e.field(), field) << e.what();
    EXPECT_EQ(std::string(e.what()), file.string() + ": " + (field.empty() ? "" : field + ": ") + problem);
  }
}

}  // namespace testing_support
