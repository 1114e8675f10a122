/*
 * Turns files of JSON lines into funnel events and hands them to a sink in file order. ParseFile
 * and ParseLine keep everything in the ParsedFile they fill, so files can be parsed on several
 * threads at once. Apply then runs on the caller's thread, one file at a time: it adds up the
 * counts and gives coins and videos the level their player last started. That level carries over
 * from one file to the next, so the files must be applied in order, which ReadFiles ensures
 * however the parsing ends.
 */
#include "funnel/event_reader.hpp"

#include <fmt/format.h>
#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <condition_variable>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <thread>

#include "funnel/funnel_store.hpp"
#include "persistence/json_depth.hpp"

namespace pinlock::funnel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Bytes in a line, its newline not counted.
constexpr std::size_t kMaxLine = 64 * 1024;
constexpr std::size_t kMaxId = 64;
constexpr std::int64_t kMaxAmount = 1'000'000'000;

// The SDK's numbers (analytics/analytics_sdk.hpp).
constexpr int kStart = 1, kComplete = 2, kFail = 3;
constexpr int kSource = 1, kSink = 2;
constexpr int kRewardReceived = 4;

bool IsEventFile(const fs::path& path) {
  const std::string name = path.filename().string();
  const auto endsWith = [&](std::string_view end) {
    return name.size() >= end.size() && name.compare(name.size() - end.size(), end.size(), end) == 0;
  };
  return endsWith(".jsonl") || endsWith(".jsonl.gz");
}

// A whole number within [min, max], or nothing. The SDK writes amounts as floats ("25.0").
std::optional<std::int64_t> Whole(const json& line, const char* key, std::int64_t min, std::int64_t max) {
  const auto it = line.find(key);
  if (it == line.end() || !it->is_number()) return std::nullopt;
  if (it->is_number_float()) {
    const double v = it->get<double>();
    // Written as a negated test so that NaN fails it too. The range is checked before the cast
    // because casting a double that does not fit is undefined. 25.0 gives 25, 25.5 gives nothing.
    if (!(v >= static_cast<double>(min) && v <= static_cast<double>(max)) ||
        v != static_cast<double>(static_cast<std::int64_t>(v))) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(v);
  }
  // Compared as unsigned first: 18446744073709551615 read as a signed number would be -1.
  if (it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(max)) return std::nullopt;
  const auto v = it->get<std::int64_t>();
  if (v < min || v > max) return std::nullopt;
  return v;
}

std::optional<std::string> Id(const json& line, const char* key) {
  const auto it = line.find(key);
  if (it == line.end() || !it->is_string()) return std::nullopt;
  auto text = it->get<std::string>();
  if (text.empty() || text.size() > kMaxId) return std::nullopt;
  return text;
}

// "level-12" to 12.
std::optional<std::int32_t> LevelNumber(const json& line) {
  const auto it = line.find("progression01");
  if (it == line.end() || !it->is_string()) return std::nullopt;
  const auto& name = it->get_ref<const std::string&>();
  constexpr std::string_view prefix = "level-";
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  std::int32_t number = 0;
  const char* first = name.data() + prefix.size();
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, number);
  // The whole rest of the name must be the number, so "level-12b" is refused. from_chars does take
  // a minus sign, and "level--5" then fails the test against 1.
  if (error != std::errc() || end != last || *first == '+' || number < 1 || number > kMaxLevel) return std::nullopt;
  return number;
}

// Counts every bad line but keeps only the first few as examples, so a badly damaged input does
// not fill memory with messages.
void Bad(ReadStats& stats, const std::string& where, const std::string& why) {
  ++stats.bad;
  if (stats.badExamples.size() < EventReader::kMaxBadExamples) stats.badExamples.push_back(where + ": " + why);
}

}  // namespace

std::vector<fs::path> ListEventFiles(const std::vector<fs::path>& paths) {
  std::vector<fs::path> files;
  for (const fs::path& path : paths) {
    if (fs::is_directory(path)) {
      std::vector<fs::path> found;
      for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file() && IsEventFile(entry.path())) found.push_back(entry.path());
      }
      // A directory is walked in no fixed order, and the order of files decides the level that
      // coins and videos get. Sorting is per folder; the order of `paths` itself is kept.
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else if (fs::exists(path)) {
      // A file named directly is taken whatever its ending.
      files.push_back(path);
    } else {
      throw std::runtime_error(path.string() + ": no such file or folder");
    }
  }
  return files;
}

EventReader::EventReader(std::function<void(const FunnelEvent&)> sink) : sink_(std::move(sink)) {}

ParsedFile ParseFile(const fs::path& file) {
  // gzread reads a file that is not compressed as it is, so one path serves both.
  gzFile in = gzopen(file.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error(file.string() + ": cannot be opened");
  gzbuffer(in, 256 * 1024);
  ParsedFile parsed;
  parsed.stats.files = 1;
  const std::string name = file.string();
  // Room for the longest line, its newline and the NUL that gzgets adds, so a line of exactly
  // kMaxLine bytes arrives in one piece.
  std::string buffer(kMaxLine + 2, '\0');
  std::string line;
  std::int64_t number = 0;
  bool tooLong = false;
  while (gzgets(in, buffer.data(), static_cast<int>(buffer.size())) != nullptr) {
    const std::string_view piece(buffer.data());
    const bool ends = !piece.empty() && piece.back() == '\n';
    // Once a line is too long its further pieces are dropped, so memory stays bounded while the
    // loop looks for its end.
    if (!tooLong) line.append(piece.substr(0, ends ? piece.size() - 1 : piece.size()));
    if (line.size() > kMaxLine) {
      tooLong = true;
      line.clear();
    }
    // A piece without a newline is the start of a longer line, unless the file ends there: the
    // last line needs no newline.
    if (!ends && !gzeof(in)) continue;
    ++number;
    if (tooLong) {
      ++parsed.stats.lines;
      Bad(parsed.stats, name + ":" + std::to_string(number), "longer than 64 KiB");
    } else if (!line.empty()) {
      ParseLine(line, parsed, name, number);
    }
    line.clear();
    tooLong = false;
  }
  int error = Z_OK;
  // Read and copied before gzclose, which frees the message along with the file.
  const char* message = gzerror(in, &error);
  const std::string why = message != nullptr ? message : "";
  gzclose(in);
  // A damaged or cut compressed file: what was read counts, and the damage is one bad line.
  if (error != Z_OK && error != Z_STREAM_END) Bad(parsed.stats, name, why.empty() ? "damaged" : why);
  return parsed;
}

// Counts the line, which then ends in one of three ways: an event in `into`, one more skipped, or
// one more bad.
void ParseLine(std::string_view text, ParsedFile& into, std::string_view file, std::int64_t number) {
  ReadStats& stats = into.stats;
  ++stats.lines;
  const auto bad = [&](const char* why) { Bad(stats, fmt::format("{}:{}", file, number), why); };
  if (!JsonNestingWithin(text)) return bad("nested too deeply");
  // With false as the last argument a syntax error gives a discarded value instead of an
  // exception.
  const json line = json::parse(text, nullptr, false);
  if (line.is_discarded() || !line.is_object()) return bad("not a JSON object");
  const auto callIt = line.find("call");
  if (callIt == line.end() || !callIt->is_string()) return bad("no call");
  const auto& call = callIt->get_ref<const std::string&>();
  // Sorted out before the ids and the time are looked at, so these calls may lack them.
  if (call == "initialize" || call == "design" || call.starts_with("customDimension")) {
    ++stats.skipped;
    return;
  }
  FunnelEvent event;
  auto player = Id(line, "player");
  auto session = Id(line, "session");
  // The upper limit keeps time * kLevelSpan, which the churn query of the ClickHouse store
  // computes, within 64 signed bits.
  const auto time = Whole(line, "time", 0, std::numeric_limits<std::int64_t>::max() / kLevelSpan);
  if (!player || !session || !time) return bad("no player, session or time");
  event.player = std::move(*player);
  event.session = std::move(*session);
  event.time = *time;

  if (call == "progression") {
    const auto status = Whole(line, "status", 0, 3);
    const auto level = LevelNumber(line);
    const auto attempt = Whole(line, "attempt", 1, std::numeric_limits<std::int32_t>::max());
    if (!status || !level || !attempt) return bad("a progression without its status, level or attempt");
    // Required only of a win. A fail whose count is missing or out of range is kept with 0 lines.
    const auto lines = Whole(line, "lines", 1, 1000);
    if (*status == kComplete && !lines) return bad("a win without the lines used");
    if (*status == kStart) {
      event.kind = EventKind::start;
    } else if (*status == kComplete || *status == kFail) {
      event.kind = *status == kComplete ? EventKind::complete : EventKind::fail;
      event.lines = static_cast<std::int32_t>(lines.value_or(0));
    } else {
      return bad("a progression of undefined status");
    }
    event.level = *level;
    event.attempt = static_cast<std::int32_t>(*attempt);
  } else if (call == "resource") {
    const auto flow = Whole(line, "flowType", 0, 2);
    const auto amount = Whole(line, "amount", 0, kMaxAmount);
    const auto currency = line.find("currency");
    if (!flow || !amount || currency == line.end() || !currency->is_string() || (*flow != kSource && *flow != kSink)) {
      return bad("a resource without its flow, currency or amount");
    }
    // Comes after the checks above, so a malformed line in another currency is bad, not skipped.
    if (*currency != "Coins") {
      ++stats.skipped;
      return;
    }
    event.kind = *flow == kSource ? EventKind::coinsEarned : EventKind::coinsSpent;
    event.amount = *amount;
  } else if (call == "ad") {
    const auto action = Whole(line, "adAction", 0, 5);
    if (!action) return bad("an ad without its action");
    if (*action != kRewardReceived) {
      ++stats.skipped;
      return;
    }
    // The level stays 0, here as for coins, which tells Apply to fill it in.
    event.kind = EventKind::video;
  } else {
    return bad("an unknown call");
  }
  into.events.push_back(std::move(event));
}

void EventReader::ReadFile(const fs::path& file) { Apply(ParseFile(file)); }

void EventReader::ReadFiles(const std::vector<fs::path>& files, unsigned jobs) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // hardware_concurrency may return 0, hence at least one core, and there are never more threads
  // than files: 0 jobs on 8 cores with 3 files makes 3. The inner max keeps the upper limit at 1
  // for an empty list.
  jobs = std::clamp(jobs == 0 ? cores : jobs, 1u, static_cast<unsigned>(std::max<std::size_t>(files.size(), 1)));
  if (jobs == 1) {
    for (const auto& file : files) ReadFile(file);
    return;
  }
  // Files are parsed on the workers, at most `window` ahead, and applied here in their order, so the
  // result is the one reading them one by one gives.
  const std::size_t window = jobs * 8;
  // Both members empty means the file is not parsed yet; a finished one has either its result or
  // its error.
  struct Slot {
    std::optional<ParsedFile> parsed;
    std::exception_ptr error;
  };
  std::vector<Slot> slots(window);
  // Guards slots, next, applied and stop. The one condition variable serves the workers and the
  // caller alike, so every change wakes them all.
  std::mutex lock;
  std::condition_variable changed;
  std::size_t next = 0;
  std::size_t applied = 0;
  bool stop = false;
  const auto work = [&] {
    for (;;) {
      std::size_t index;
      {
        std::unique_lock guard(lock);
        // The limit keeps two files from sharing a slot. With 3 jobs the window is 24: file 30
        // uses slot 6, and it may start only when applied is 7, after file 6 has left that slot.
        changed.wait(guard, [&] { return stop || next >= files.size() || next < applied + window; });
        if (stop || next >= files.size()) return;
        index = next++;
      }
      // Parsing runs without the lock, or the workers would take turns. An exception is stored for
      // the caller, since one leaving a thread's function ends the program.
      Slot done;
      try {
        done.parsed = ParseFile(files[index]);
      } catch (...) {
        done.error = std::current_exception();
      }
      {
        const std::lock_guard guard(lock);
        slots[index % window] = std::move(done);
      }
      changed.notify_all();
    }
  };
  std::vector<std::jthread> workers;
  for (unsigned j = 0; j < jobs; ++j) workers.emplace_back(work);
  // The workers must see stop before they are joined: one waiting for room in the window would
  // otherwise never wake, and the join would hang.
  const auto finish = [&] {
    {
      const std::lock_guard guard(lock);
      stop = true;
    }
    changed.notify_all();
    workers.clear();  // joins
  };
  try {
    for (std::size_t i = 0; i < files.size(); ++i) {
      Slot slot;
      {
        std::unique_lock guard(lock);
        // Waits for file i itself, even when later files are done already.
        changed.wait(guard, [&] { return slots[i % window].parsed || slots[i % window].error; });
        slot = std::move(slots[i % window]);
        slots[i % window] = Slot{};
      }
      // Thrown in the file's turn, so the files before it have been applied, as when they are read
      // one by one.
      if (slot.error) std::rethrow_exception(slot.error);
      // Outside the lock, so a slow sink does not hold up the parsing. The sink is called on the
      // caller's thread only.
      Apply(std::move(*slot.parsed));
      {
        const std::lock_guard guard(lock);
        // Moves the window on by one file. As this follows Apply, a slow sink also limits how far
        // ahead the workers get.
        applied = i + 1;
      }
      changed.notify_all();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

// Leaves stats().files as it is, but shares the players' levels with the files read before.
void EventReader::ReadLine(std::string_view line, std::string_view file, std::int64_t number) {
  ParsedFile parsed;
  ParseLine(line, parsed, file, number);
  Apply(std::move(parsed));
}

void EventReader::Apply(ParsedFile parsed) {
  stats_.files += parsed.stats.files;
  stats_.lines += parsed.stats.lines;
  stats_.skipped += parsed.stats.skipped;
  stats_.bad += parsed.stats.bad;
  for (auto& example : parsed.stats.badExamples) {
    // Each file brings up to kMaxBadExamples of its own; the limit holds again for the total.
    if (stats_.badExamples.size() < kMaxBadExamples) stats_.badExamples.push_back(std::move(example));
  }
  for (FunnelEvent& event : parsed.events) {
    // Only a start sets the player's level. Wins and fails bring their own, at least 1, so level 0
    // here means coins or a video. After a start of level 7 a video counts at 7; before any start
    // it is unplaced and does not reach the sink.
    if (event.kind == EventKind::start) {
      currentLevel_[event.player] = event.level;
    } else if (event.level == 0) {
      const auto level = currentLevel_.find(event.player);
      if (level == currentLevel_.end()) {
        ++stats_.unplaced;
        continue;
      }
      event.level = level->second;
    }
    ++stats_.events;
    sink_(event);
  }
}

}  // namespace pinlock::funnel
