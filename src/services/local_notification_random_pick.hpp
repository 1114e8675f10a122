#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/random.hpp"
#include "engine/scene_singleton.hpp"
#include "services/notification_kit.hpp"

namespace pinlock {

// Reschedules the reminder notifications every time the game starts: one set remains, one per
// entry of `m_delayMin`, all with the same body picked at random from the terms under `m_dicoPrefix`
// and translated into the current language. While today's daily lock is not played, the first of
// them says so instead, and the set is made again once it has been played.
class LocalNotificationRandomPick final : public engine::SceneSingleton<LocalNotificationRandomPick> {
 public:
  static constexpr std::int32_t c_debugyDelayMinutes = 1;
  static constexpr const char* SMALL_ICON = "ic_stat_notif_icon_small";

  // The body is drawn from `random`; without one, from a generator of its own seeded differently
  // on every start (the shared generator starts from the same seed in every process).
  explicit LocalNotificationRandomPick(std::shared_ptr<INotificationKit> kit,
                                       std::shared_ptr<engine::Random> random = nullptr);

  // Scene settings.
  bool m_debugMode = false;              // the first notification comes after one minute
  std::string m_title;                   // used verbatim
  std::string m_dicoPrefix;              // key prefix of the terms that may serve as bodies
  std::vector<std::int32_t> m_delayMin;  // minutes from scheduling, one per notification
  std::string m_dailyTerm;               // the body's term while today's daily waits; empty: no daily

  void AskForConsent();
  void ScheduleLocalNotification();
  // The matching term keys in a random order.
  [[nodiscard]] std::vector<std::string> GetLocalTerms() const;
  // Today's daily lock is there and not played yet.
  [[nodiscard]] bool DailyWaiting() const;

 protected:
  void Start() override;

 private:
  std::shared_ptr<INotificationKit> m_kit;
  std::shared_ptr<engine::Random> m_random;
};

}  // namespace pinlock
