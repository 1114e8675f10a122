#pragma once

#include <chrono>
#include <string>

namespace pinlock {

// A one-time local notification as the game builds it.
struct LocalNotification {
  std::string title;
  std::string body;
  std::string smallIcon;
  std::string largeIcon;
};

// The mobile services kit's local notifications, as the game uses them.
class INotificationKit {
 public:
  virtual ~INotificationKit() = default;
  virtual void InitializeLocalNotifications() = 0;
  // The data-privacy consent for notifications.
  [[nodiscard]] virtual bool IsConsentGranted() = 0;
  virtual void GrantConsent() = 0;
  virtual void CancelAllPending() = 0;
  // Shown once, `delay` after now.
  virtual void ScheduleOneTime(const LocalNotification& notification, std::chrono::minutes delay) = 0;
};

// The mobile services kit's store-review request.
class IReviewKit {
 public:
  virtual ~IReviewKit() = default;
  virtual void RequestStoreReview() = 0;
};

}  // namespace pinlock
