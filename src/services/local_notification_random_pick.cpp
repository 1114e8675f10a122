/*
 * Keeps one set of local reminders pending, rebuilt at each start and again when the daily record
 * changes. Start initializes the kit, settles consent, then schedules; the kit and the scene
 * settings must be in place before it runs. Scheduling clears the pending set, takes the first of
 * the shuffled term keys, translates it and queues one notification per delay.
 */
#include "services/local_notification_random_pick.hpp"

#include <algorithm>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/daily_recorder.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "services/localization.hpp"

namespace pinlock {

namespace {

std::shared_ptr<engine::Random> SeededPerStart() {
  std::random_device device;
  return std::make_shared<engine::Random>(static_cast<std::int32_t>(device()));
}

}  // namespace

LocalNotificationRandomPick::LocalNotificationRandomPick(std::shared_ptr<INotificationKit> kit,
                                                         std::shared_ptr<engine::Random> random)
    : m_kit(std::move(kit)), m_random(random ? std::move(random) : SeededPerStart()) {}

void LocalNotificationRandomPick::Start() {
  if (!m_kit) {
    engine::Log::Error("notifications: no notification kit, nothing is scheduled");
    return;
  }
  m_kit->InitializeLocalNotifications();
  AskForConsent();
  ScheduleLocalNotification();
  if (m_dailyTerm.empty() || DailyRecorder::Instance() == nullptr) return;
  DailyRecorder::Stream()
      .Subscribe([this, first = true](const DailyRecord&) mutable {
        // The first value is the record this start scheduled with.
        if (!std::exchange(first, false)) ScheduleLocalNotification();
      })
      .AddTo(*this);
}

bool LocalNotificationRandomPick::DailyWaiting() const {
  if (m_dailyTerm.empty() || DailyRecorder::Instance() == nullptr) return false;
  try {
    return !DailyRecorder::Current().ResultOn(LocalToday()).has_value();
  } catch (const std::invalid_argument& error) {
    engine::Log::Warning(std::string("notifications: no date for the daily: ") + error.what());
    return false;
  }
}

// The player is not asked: the consent is granted on first start.
void LocalNotificationRandomPick::AskForConsent() {
  if (m_kit->IsConsentGranted()) {
    m_kit->CancelAllPending();
    return;
  }
  // On a first start this schedules a set that Start replaces right away, so the reminders are not
  // doubled.
  m_kit->GrantConsent();
  ScheduleLocalNotification();
}

void LocalNotificationRandomPick::ScheduleLocalNotification() {
  if (!m_kit->IsConsentGranted()) return;
  // Cancelling comes before the term check, so when no key matches the prefix the old reminders
  // are gone and none replace them.
  m_kit->CancelAllPending();
  const std::vector<std::string> terms = GetLocalTerms();
  if (terms.empty()) return;
  const std::string body = Localization::Shared().Translate(terms.front());
  const std::string first = DailyWaiting() ? Localization::Shared().Translate(m_dailyTerm) : body;
  for (std::size_t i = 0; i < m_delayMin.size(); ++i) {
    // Delays count from this call, not from each other: {60, 1440} gives one hour and one day, or
    // 1 and 1440 minutes in debug mode.
    const std::int32_t minutes = (i == 0 && m_debugMode) ? c_debugyDelayMinutes : m_delayMin[i];
    m_kit->ScheduleOneTime({m_title, i == 0 ? first : body, SMALL_ICON, ""}, std::chrono::minutes(minutes));
  }
}

std::vector<std::string> LocalNotificationRandomPick::GetLocalTerms() const {
  std::vector<std::pair<float, std::string>> keyed;
  for (const std::string& key : Localization::Shared().GetTermsList()) {
    if (key.starts_with(m_dicoPrefix)) keyed.emplace_back(m_random->value(), key);
  }
  // Sorting by the random draws shuffles the keys: draws 0.7, 0.2, 0.5 for a, b, c give b, c, a.
  // Comparing only the draws leaves equal ones in term list order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> keys;
  keys.reserve(keyed.size());
  for (auto& [draw, key] : keyed) keys.push_back(std::move(key));
  return keys;
}

}  // namespace pinlock
