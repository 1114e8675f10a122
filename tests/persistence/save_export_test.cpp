// The export file read as it streams: what Write makes reads back, and an edited or malformed file is
// refused with what is wrong.
#include "persistence/save_export.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using pinlock::DataType;
using pinlock::SaveExport;

constexpr const char* kKey = "k3y0f7h3u53r570r3f0r73575abcdef0";

// The rows mix absent and empty fields, quotes and a backslash, control characters and multi-byte
// text, so that a slip in escaping or in telling null from "" shows up when the file is read back.
SaveExport Sample() {
  SaveExport file;
  file.groupId = 2;
  file.rows = {{"a2V5", "ZGF0YQ==", "", "", DataType::Integer},
               {"b3Ro", std::nullopt, "dk \"quoted\"\\", std::nullopt, DataType::List},
               {"dGV4", "", "tab\there\nline \x01 é 🦊", "x", DataType::String}};
  return file;
}

bool Same(const SaveExport& a, const SaveExport& b) {
  if (a.groupId != b.groupId || a.rows.size() != b.rows.size()) return false;
  for (std::size_t i = 0; i < a.rows.size(); ++i) {
    const auto& x = a.rows[i];
    const auto& y = b.rows[i];
    // The optional fields compare as optionals, so a null that came back as an empty string counts
    // as a difference.
    if (x.key != y.key || x.data != y.data || x.dkey != y.dkey || x.ddata != y.ddata || x.type != y.type) return false;
  }
  return true;
}

TEST(SaveExportRead, WhatWriteMakesReadsBackFromATextOrAStream) {
  const std::string text = Sample().Write(kKey);
  EXPECT_TRUE(Same(SaveExport::Read(text, kKey, 2), Sample()));
  std::istringstream stream(text);
  EXPECT_TRUE(Same(SaveExport::Read(stream, kKey, 2), Sample()));
}

TEST(SaveExportRead, AnEditedOrMalformedFileIsRefusedWithItsProblem) {
  const std::string text = Sample().Write(kKey);
  // Changes the first match and leaves the file's check as it was. If the text is not found, the
  // expectation names it before replace throws on the bad position.
  const auto edited = [&](const std::string& from, const std::string& to) {
    std::string copy = text;
    const auto at = copy.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return copy.replace(at, from.size(), to);
  };
  // The expected texts also fix which problem wins. Type 2 is a valid type, so just the check can
  // catch it; type 7 breaks the check too, but is reported as a fault of row 1. Likewise 100
  // nested arrays at the top are "no JSON object", and inside an object they are "deeper than 64".
  const std::vector<std::pair<std::string, std::string>> cases = {
      {edited("\"type\": 1", "\"type\": 2"), "its check fails"},
      {edited("\"groupId\": 2,", "\"groupId\": 2, \"extra\": 1,"), "its check fails"},
      {edited("\"format\": \"pinlock-save\",", "\"format\": \"pinlock-save\", \"format\": \"pinlock-save\","),
       "its check fails"},
      {edited("\"type\": 1", "\"type\": 7"), "row 1: needs key, data, dkey, ddata and a type from 0 to 6"},
      {edited("\"key\": \"b3Ro\"", "\"key\": null"), "row 2: needs key"},
      {edited("\"version\": 1", "\"version\": 1.0"), "a fraction"},
      {edited("\"version\": 1", "\"version\": 2"), "export version is not 1"},
      {edited("\"groupId\": 2", "\"groupId\": 1"), "not an export of the user store"},
      {edited("\"pinlock-save\"", "\"other\""), "not a save export (format)"},
      {"[1, 2]", "no JSON object"},
      {"{\"format\": ", "not JSON"},
      {std::string(100, '[') + std::string(100, ']'), "no JSON object"},
      {"{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}", "deeper than 64"},
  };
  for (const auto& [file, problem] : cases) {
    try {
      (void)SaveExport::Read(file, kKey, 2);
      ADD_FAILURE() << "read: " << file.substr(0, 120);
    } catch (const pinlock::SaveExportError& e) {
      EXPECT_NE(std::string(e.what()).find(problem), std::string::npos) << e.what() << " / wanted " << problem;
    }
  }
  // The text is unedited here, so the failure shows that the check depends on the key as well as
  // on the content.
  try {
    (void)SaveExport::Read(text, "an0th3rk3y0000000000000000000000", 2);
    ADD_FAILURE() << "read under another key";
  } catch (const pinlock::SaveExportError& e) {
    EXPECT_NE(std::string(e.what()).find("its check fails"), std::string::npos) << e.what();
  }
}

}  // namespace
