#include "funnel/event_reader.hpp"

#include <zlib.h>

#include <algorithm>
#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

#include "persistence/json_depth.hpp"

namespace pinlock::funnel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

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
    if (!(v >= static_cast<double>(min) && v <= static_cast<double>(max)) ||
        v != static_cast<double>(static_cast<std::int64_t>(v))) {
      return std::nullopt;
    }
    return static_cast<std::int64_t>(v);
  }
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
  if (error != std::errc() || end != last || *first == '+' || number < 1 || number > kMaxLevel) return std::nullopt;
  return number;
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
      std::sort(found.begin(), found.end());
      files.insert(files.end(), found.begin(), found.end());
    } else if (fs::exists(path)) {
      files.push_back(path);
    } else {
      throw std::runtime_error(path.string() + ": no such file or folder");
    }
  }
  return files;
}

EventReader::EventReader(std::function<void(const FunnelEvent&)> sink) : sink_(std::move(sink)) {}

void EventReader::ReadFile(const fs::path& file) {
  // gzread reads a file that is not compressed as it is, so one path serves both.
  gzFile in = gzopen(file.c_str(), "rb");
  if (in == nullptr) throw std::runtime_error(file.string() + ": cannot be opened");
  gzbuffer(in, 256 * 1024);
  ++stats_.files;
  std::string buffer(kMaxLine + 2, '\0');
  std::string line;
  std::int64_t number = 0;
  bool tooLong = false;
  while (gzgets(in, buffer.data(), static_cast<int>(buffer.size())) != nullptr) {
    const std::string_view piece(buffer.data());
    const bool ends = !piece.empty() && piece.back() == '\n';
    if (!tooLong) line.append(piece.substr(0, ends ? piece.size() - 1 : piece.size()));
    if (line.size() > kMaxLine) {
      tooLong = true;
      line.clear();
    }
    if (!ends && !gzeof(in)) continue;
    ++number;
    const std::string where = file.string() + ":" + std::to_string(number);
    if (tooLong) {
      ++stats_.lines;
      Bad(where, "longer than 64 KiB");
    } else if (!line.empty()) {
      ReadLine(line, where);
    }
    line.clear();
    tooLong = false;
  }
  int error = Z_OK;
  const char* message = gzerror(in, &error);
  const std::string why = message != nullptr ? message : "";
  gzclose(in);
  // A damaged or cut compressed file: what was read counts, and the damage is one bad line.
  if (error != Z_OK && error != Z_STREAM_END) Bad(file.string(), why.empty() ? "damaged" : why);
}

void EventReader::ReadLine(std::string_view text, const std::string& where) {
  ++stats_.lines;
  if (!JsonNestingWithin(text)) return Bad(where, "nested too deeply");
  const json line = json::parse(text, nullptr, false);
  if (line.is_discarded() || !line.is_object()) return Bad(where, "not a JSON object");
  const auto callIt = line.find("call");
  if (callIt == line.end() || !callIt->is_string()) return Bad(where, "no call");
  const auto& call = callIt->get_ref<const std::string&>();
  if (call == "initialize" || call == "design" || call.starts_with("customDimension")) {
    ++stats_.skipped;
    return;
  }
  FunnelEvent event;
  auto player = Id(line, "player");
  auto session = Id(line, "session");
  const auto time = Whole(line, "time", 0, std::numeric_limits<std::int64_t>::max() / 1'000'000);
  if (!player || !session || !time) return Bad(where, "no player, session or time");
  event.player = std::move(*player);
  event.session = std::move(*session);
  event.time = *time;

  if (call == "progression") {
    const auto status = Whole(line, "status", 0, 3);
    const auto level = LevelNumber(line);
    const auto attempt = Whole(line, "attempt", 1, std::numeric_limits<std::int32_t>::max());
    if (!status || !level || !attempt) return Bad(where, "a progression without its status, level or attempt");
    const auto lines = Whole(line, "lines", 1, 1000);
    if (*status == kComplete && !lines) return Bad(where, "a win without the lines used");
    if (*status == kStart) {
      event.kind = EventKind::start;
      currentLevel_[event.player] = *level;
    } else if (*status == kComplete || *status == kFail) {
      event.kind = *status == kComplete ? EventKind::complete : EventKind::fail;
      event.lines = static_cast<std::int32_t>(lines.value_or(0));
    } else {
      return Bad(where, "a progression of undefined status");
    }
    event.level = *level;
    event.attempt = static_cast<std::int32_t>(*attempt);
  } else if (call == "resource" || call == "ad") {
    if (call == "resource") {
      const auto flow = Whole(line, "flowType", 0, 2);
      const auto amount = Whole(line, "amount", 0, kMaxAmount);
      const auto currency = line.find("currency");
      if (!flow || !amount || currency == line.end() || !currency->is_string() ||
          (*flow != kSource && *flow != kSink)) {
        return Bad(where, "a resource without its flow, currency or amount");
      }
      if (*currency != "Coins") {
        ++stats_.skipped;
        return;
      }
      event.kind = *flow == kSource ? EventKind::coinsEarned : EventKind::coinsSpent;
      event.amount = *amount;
    } else {
      const auto action = Whole(line, "adAction", 0, 5);
      if (!action) return Bad(where, "an ad without its action");
      if (*action != kRewardReceived) {
        ++stats_.skipped;
        return;
      }
      event.kind = EventKind::video;
    }
    const auto level = currentLevel_.find(event.player);
    if (level == currentLevel_.end()) {
      ++stats_.unplaced;
      return;
    }
    event.level = level->second;
  } else {
    return Bad(where, "an unknown call");
  }
  ++stats_.events;
  sink_(event);
}

void EventReader::Bad(const std::string& where, const std::string& why) {
  ++stats_.bad;
  if (stats_.badExamples.size() < kMaxBadExamples) stats_.badExamples.push_back(where + ": " + why);
}

}  // namespace pinlock::funnel
