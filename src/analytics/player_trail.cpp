/*
 * Stamps analytics lines with who played, in which run and when, and numbers the attempts at the
 * level being played. Kept builds the trail: it reads the saved id, level and attempt, and falls
 * back to a new id when there is none to use. After that Attempt moves the counter, while Stamp
 * only reads. Kept and Attempt both save through Keep, which writes id, level and attempt
 * together, so the file describes one moment.
 */
#include "analytics/player_trail.hpp"

#include <openssl/rand.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

#include "engine/log.hpp"
#include "persistence/data_file.hpp"
#include "persistence/replace_file.hpp"

namespace pinlock {
namespace {

constexpr std::size_t kPlayerIdBytes = 16;
constexpr std::size_t kSessionIdBytes = 8;
constexpr std::size_t kMaxLevelName = 64;

bool IsHex(const std::string& text, std::size_t length) {
  return text.size() == length && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::int64_t SystemMilliseconds() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

}  // namespace

PlayerTrail::PlayerTrail(std::string player, std::string session, Clock clock)
    : player_(std::move(player)), session_(std::move(session)), clock_(std::move(clock)) {}

std::string PlayerTrail::RandomId(std::size_t bytes) {
  std::vector<unsigned char> random(bytes);
  if (RAND_bytes(random.data(), static_cast<int>(random.size())) != 1) {
    throw std::runtime_error("analytics: no random bytes for an id");
  }
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bytes * 2);
  // High half first: the byte 175 (0xaf) becomes "af", so 16 bytes give the 32 digits that Kept
  // demands of a saved player id.
  for (const unsigned char b : random) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

std::shared_ptr<PlayerTrail> PlayerTrail::Kept(std::filesystem::path file) {
  auto trail = std::make_shared<PlayerTrail>("", RandomId(kSessionIdBytes), SystemMilliseconds);
  trail->file_ = std::move(file);
  if (std::filesystem::exists(trail->file_)) {
    try {
      const DataFile kept = DataFile::Read(trail->file_, {4096, "the analytics player file's size"});
      const DataField root = kept.root();
      const std::string player = root["player"].Text();
      if (!IsHex(player, kPlayerIdBytes * 2)) root["player"].Fail("must be 32 lower-case hex digits");
      trail->level_ = root.Has("level") ? root["level"].Text() : "";
      if (trail->level_.size() > kMaxLevelName) root["level"].Fail("is too long");
      trail->attempt_ =
          root.Has("attempt")
              ? static_cast<std::int32_t>(root["attempt"].Int(0, std::numeric_limits<std::int32_t>::max()))
              : 0;
      // Set last: a throw anywhere above leaves the id empty, and that is what makes the code
      // below create and save a new one.
      trail->player_ = player;
    } catch (const std::exception& error) {
      // The level may already have been read when a later field threw, and the new player must not
      // inherit it.
      trail->level_.clear();
      trail->attempt_ = 0;
      engine::Log::Error("analytics: " + trail->file_.string() + " is damaged (" + error.what() +
                         "); a new player id is made");
    }
  }
  if (trail->player_.empty()) {
    trail->player_ = RandomId(kPlayerIdBytes);
    trail->Keep();
  }
  return trail;
}

void PlayerTrail::Stamp(nlohmann::ordered_json& line) const {
  line["player"] = player_;
  line["session"] = session_;
  line["time"] = clock_();
}

std::int32_t PlayerTrail::Attempt(bool start, std::string_view level) {
  if (level != level_) {
    level_ = std::string(level);
    // A start gets 0 here and is raised to 1 below; a fail or win at a level with no start on
    // record counts as attempt 1. Two starts at a new level followed by a fail return 1, 2 and 2.
    attempt_ = start ? 0 : 1;
  }
  if (start) {
    ++attempt_;
    Keep();
  }
  return attempt_;
}

void PlayerTrail::Keep() {
  if (file_.empty()) return;
  try {
    ReplaceFile(file_, nlohmann::json{{"player", player_}, {"level", level_}, {"attempt", attempt_}}.dump() + "\n");
  } catch (const std::exception& error) {
    // Once per run: a folder that cannot be written stays so, and the lines still carry the id.
    if (!reportedFailure_) engine::Log::Error(std::string("analytics: ") + error.what());
    reportedFailure_ = true;
  }
}

}  // namespace pinlock
