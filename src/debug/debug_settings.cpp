/*
 * Turns the allowlist of a settings file into a DebugSettings, checking the form of each entry
 * before handing it out; a missing key gives an empty list.
 */
#include "debug/debug_settings.hpp"

#include <algorithm>

namespace pinlock {
namespace {

constexpr std::string_view kAllowlist = "debug.consoleAllowlist";

// Lower-case a to f is refused, not folded, and so is a text of 39 or 41 characters.
bool IsDigest(const std::string& text) {
  return text.size() == 40 &&
         std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

}  // namespace

DebugSettings DebugSettings::From(const SettingsFile& settings) {
  DebugSettings s;
  if (!settings.Has(kAllowlist)) return s;
  s.consoleAllowlist = settings.StringList(kAllowlist);
  for (std::size_t i = 0; i < s.consoleAllowlist.size(); ++i) {
    if (!IsDigest(s.consoleAllowlist[i])) {
      // The index counts from zero: a bad second entry is reported as element 1.
      settings.Fail(kAllowlist, "element " + std::to_string(i) +
                                    " must be 40 upper-case hexadecimal digits (the device's SHA-1 digest as "
                                    "the console logs it)");
    }
  }
  return s;
}

DebugSettings DebugSettings::Current() { return From(*SettingsFile::Current()); }

}  // namespace pinlock
