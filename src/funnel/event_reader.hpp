#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "funnel/funnel_event.hpp"

namespace pinlock::funnel {

// What reading the event files came to.
struct ReadStats {
  std::int64_t files = 0;
  std::int64_t lines = 0;
  std::int64_t events = 0;    // lines that became funnel events
  std::int64_t skipped = 0;   // good lines the funnel does not use (initialisation, hats, ad requests...)
  std::int64_t unplaced = 0;  // resources and videos of a player before any level start
  std::int64_t bad = 0;
  std::vector<std::string> badExamples;  // "file:line: why", the first few
};

// The event files under `paths`: a file as it is, a folder's `.jsonl` and `.jsonl.gz` files at any
// depth, in name order. Throws std::runtime_error naming a path that does not exist.
[[nodiscard]] std::vector<std::filesystem::path> ListEventFiles(const std::vector<std::filesystem::path>& paths);

// One file's lines as events, read apart from every other file (on any thread). Resources and videos
// have level 0 here: they count at the level their player last started, known only in file order.
struct ParsedFile {
  std::vector<FunnelEvent> events;
  ReadStats stats;
};
// Throws std::runtime_error naming a file that cannot be opened.
[[nodiscard]] ParsedFile ParseFile(const std::filesystem::path& file);
// One line, numbered `number` in `file` (for the bad examples).
void ParseLine(std::string_view text, ParsedFile& into, std::string_view file, std::int64_t number);

// Reads analytics lines (docs/analytics-events.md) from plain or gzip-compressed files and hands each
// usable one to `sink` as a funnel event. A line that is not a well-formed event, and a compressed file
// cut short, count as bad and reading goes on; a file that cannot be opened throws std::runtime_error
// naming it. A player's resources and videos count at the level that player last started.
class EventReader {
 public:
  static constexpr std::size_t kMaxBadExamples = 5;

  explicit EventReader(std::function<void(const FunnelEvent&)> sink);

  void ReadFile(const std::filesystem::path& file);
  // The files in their order, parsed on `jobs` threads (0: one per core) with the same result.
  void ReadFiles(const std::vector<std::filesystem::path>& files, unsigned jobs = 0);
  // Line `number` of `file`, alone.
  void ReadLine(std::string_view line, std::string_view file, std::int64_t number);

  [[nodiscard]] const ReadStats& stats() const noexcept { return stats_; }

 private:
  void Apply(ParsedFile parsed);

  std::function<void(const FunnelEvent&)> sink_;
  std::unordered_map<std::string, std::int32_t> currentLevel_;  // by player
  ReadStats stats_;
};

}  // namespace pinlock::funnel
