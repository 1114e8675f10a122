/*
 * Keeps consent and pending notifications in memory and mirrors them to a JSON file. Each change
 * copies the cached content, edits the copy and hands it to Write, which replaces the cache and
 * either flushes at once or queues one flush for the current step. Reads are served from the
 * cache, so they see changes that are not on disk yet.
 */
#include "services/notification_store.hpp"

#include <fmt/format.h>

#include <ctime>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

#include "engine/log.hpp"
#include "engine/world.hpp"
#include "persistence/json_depth.hpp"
#include "persistence/replace_file.hpp"

namespace pinlock {
namespace {

using nlohmann::json;

json ToJson(const NotificationStore::Pending& p) {
  return {{"id", p.id},
          {"title", p.notification.title},
          {"body", p.notification.body},
          {"smallIcon", p.notification.smallIcon},
          {"largeIcon", p.notification.largeIcon},
          {"delayMinutes", p.delayMinutes},
          {"due", p.due},
          {"repeats", p.repeats}};
}

// Every field but "repeats" is required: at() throws when one is missing, and ReadFile then
// discards the whole file, not just this entry.
NotificationStore::Pending FromJson(const json& j) {
  NotificationStore::Pending p;
  p.id = j.at("id").get<std::int64_t>();
  p.notification.title = j.at("title").get<std::string>();
  p.notification.body = j.at("body").get<std::string>();
  p.notification.smallIcon = j.at("smallIcon").get<std::string>();
  p.notification.largeIcon = j.at("largeIcon").get<std::string>();
  p.delayMinutes = j.at("delayMinutes").get<std::int32_t>();
  p.due = j.at("due").get<std::string>();
  p.repeats = j.value("repeats", false);
  return p;
}

}  // namespace

NotificationStore::NotificationStore(std::filesystem::path file, Clock now)
    : file_(std::move(file)), now_(std::move(now)) {}

NotificationStore::~NotificationStore() { Flush(); }

void NotificationStore::InitializeLocalNotifications() { initialized_ = true; }

bool NotificationStore::IsConsentGranted() { return Read().consent; }

void NotificationStore::GrantConsent() {
  Content c = Read();
  c.consent = true;
  Write(std::move(c));
}

// Consent and the id counter survive, so ids of cancelled notifications are not handed out again.
void NotificationStore::CancelAllPending() {
  Content c = Read();
  c.pending.clear();
  Write(std::move(c));
}

void NotificationStore::ScheduleOneTime(const LocalNotification& notification, std::chrono::minutes delay) {
  Content c = Read();
  Pending p;
  // The first notification gets id 1 and leaves 2 stored for the next.
  p.id = c.nextId++;
  p.notification = notification;
  p.delayMinutes = static_cast<std::int32_t>(delay.count());
  // Scheduled at 08:00:00Z with a delay of 90 minutes, the due time is 09:30:00Z.
  p.due = FormatUtc(now_() + delay);
  c.pending.push_back(std::move(p));
  Write(std::move(c));
}

std::vector<NotificationStore::Pending> NotificationStore::PendingNotifications() const { return Read().pending; }

std::string NotificationStore::FormatUtc(std::chrono::system_clock::time_point time) {
  const std::time_t t = std::chrono::system_clock::to_time_t(time);
  std::tm tm{};
  gmtime_r(&t, &tm);
  // The C calendar counts years from 1900 and months from 0: 126 and 0 print as 2026-01.
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                     tm.tm_min, tm.tm_sec);
}

// A missing file is cached too, as default content, so the disk is not consulted again.
const NotificationStore::Content& NotificationStore::Read() const {
  if (!content_) content_ = ReadFile();
  return *content_;
}

NotificationStore::Content NotificationStore::ReadFile() const {
  Content c;
  std::ifstream in(file_, std::ios::binary);
  if (!in) return c;  // nothing stored yet
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  try {
    // Thrown inside the try so that excessive nesting is handled like any other damage.
    if (!JsonNestingWithin(content)) throw std::runtime_error(JsonTooDeepProblem());
    const json j = json::parse(content);
    c.consent = j.value("consent", false);
    c.nextId = j.value("nextId", std::int64_t{1});
    for (const auto& p : j.value("pending", json::array())) c.pending.push_back(FromJson(p));
  } catch (const std::exception& e) {
    if (!reportedBadFile_) {
      reportedBadFile_ = true;
      engine::Log::Warning("notifications: " + file_.string() + " is damaged and counts as empty (" + e.what() + ")");
    }
    // A fresh object, because `c` may already hold the consent and some entries read before the
    // failure.
    return Content{};
  }
  return c;
}

void NotificationStore::Write(Content content) {
  content_ = std::move(content);
  unwritten_ = true;
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) {
    Flush();
    return;
  }
  // One write for everything changed in this step; the timer dies with the store (which writes then).
  const QueuedIn here{world, world->time().frameCount};
  // A cancel and three schedules in frame 120 queue one flush, which writes the content as it
  // stands when it runs. The world is compared as well, since another world can reach the same
  // frame number.
  if (queuedIn_ == here) return;
  queuedIn_ = here;
  world->After(
      0.0, [this] { Flush(); }, life_);
}

void NotificationStore::Flush() {
  // The flag is cleared as it is tested, so a queued flush after an explicit one, or the
  // destructor's, writes nothing unless something changed in between.
  if (!std::exchange(unwritten_, false) || !content_) return;
  const Content& content = *content_;
  json pending = json::array();
  for (const auto& p : content.pending) pending.push_back(ToJson(p));
  const json j = {{"consent", content.consent}, {"nextId", content.nextId}, {"pending", pending}};
  std::error_code ec;
  // A bare file name has no parent to create. The error code keeps a failure here from throwing,
  // and the write is still tried.
  if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
  try {
    ReplaceFile(file_, j.dump(2) + '\n');
  } catch (const std::system_error& e) {
    engine::Log::Error("notifications: " + std::string(e.what()));
  }
}

}  // namespace pinlock
