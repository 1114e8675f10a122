#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "services/notification_kit.hpp"

namespace pinlock {

// Stand-in for the phone's local notifications: the consent flag and the pending notifications
// live in a JSON file (notifications.json in the data folder), so that a later run, or a test, sees
// what an earlier one left. The file is read once and kept in memory. While an engine world runs, the
// changes made in one step are written together at the start of the next (a start-up reschedule is
// one write, not one per call); without a world they are written at once, and whatever is left is
// written when the store goes away.
//
// A file that is not readable JSON counts as empty (reported once as a warning) and is replaced
// at the next write; writes go through a temporary file so a crash never leaves half a file.
class NotificationStore final : public INotificationKit {
 public:
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  struct Pending {
    std::int64_t id = 0;
    LocalNotification notification;
    std::int32_t delayMinutes = 0;
    std::string due;  // UTC, "2026-01-31T08:00:00Z"
    bool repeats = false;
  };

  // `now` gives the wall-clock time the due times count from (the phone's clock).
  explicit NotificationStore(std::filesystem::path file, Clock now = std::chrono::system_clock::now);
  ~NotificationStore() override;
  NotificationStore(const NotificationStore&) = delete;
  NotificationStore& operator=(const NotificationStore&) = delete;

  void InitializeLocalNotifications() override;
  [[nodiscard]] bool IsConsentGranted() override;
  void GrantConsent() override;
  void CancelAllPending() override;
  void ScheduleOneTime(const LocalNotification& notification, std::chrono::minutes delay) override;

  [[nodiscard]] std::vector<Pending> PendingNotifications() const;
  [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }
  [[nodiscard]] bool initialized() const noexcept { return initialized_; }

  [[nodiscard]] static std::string FormatUtc(std::chrono::system_clock::time_point time);

  // Writes the changes not written yet.
  void Flush();

 private:
  struct Content {
    bool consent = false;
    std::int64_t nextId = 1;
    std::vector<Pending> pending;
  };
  [[nodiscard]] const Content& Read() const;
  [[nodiscard]] Content ReadFile() const;
  void Write(Content content);

  std::filesystem::path file_;
  Clock now_;
  bool initialized_ = false;
  mutable bool reportedBadFile_ = false;
  mutable std::optional<Content> content_;  // read once, then kept
  bool unwritten_ = false;
  // The world and step a write was last queued in: later changes in that step need no other.
  struct QueuedIn {
    const void* world = nullptr;
    std::int64_t frame = -1;
    bool operator==(const QueuedIn&) const = default;
  };
  QueuedIn queuedIn_;
  std::shared_ptr<const void> life_ = std::make_shared<int>(0);  // ends a pending write with the store
};

}  // namespace pinlock
