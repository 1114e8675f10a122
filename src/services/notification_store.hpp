#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "services/notification_kit.hpp"

namespace pinlock {

// Stand-in for the phone's local notifications: the consent flag and the pending notifications
// live in a JSON file (notifications.json in the data folder), read and rewritten at every call,
// so that a later run, or a test, sees what an earlier one left.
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

  void InitializeLocalNotifications() override;
  [[nodiscard]] bool IsConsentGranted() override;
  void GrantConsent() override;
  void CancelAllPending() override;
  void ScheduleOneTime(const LocalNotification& notification, std::chrono::minutes delay) override;

  [[nodiscard]] std::vector<Pending> PendingNotifications() const;
  [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }
  [[nodiscard]] bool initialized() const noexcept { return initialized_; }

  [[nodiscard]] static std::string FormatUtc(std::chrono::system_clock::time_point time);

 private:
  struct Content {
    bool consent = false;
    std::int64_t nextId = 1;
    std::vector<Pending> pending;
  };
  [[nodiscard]] Content Read() const;
  void Write(const Content& content) const;

  std::filesystem::path file_;
  Clock now_;
  bool initialized_ = false;
  mutable bool reportedBadFile_ = false;
};

}  // namespace pinlock
