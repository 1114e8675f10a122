#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Button;
class World;
}  // namespace engine

namespace pinlock {

// The interface's buttons by name, for play scripts ("touch-button next"), the demo player and tests.
// While this component lives, the script target kind "button" resolves a name to the centre of that
// button, when it is on screen and can be pressed.
class InterfaceButtonTargets : public engine::Component {
 public:
  // The names the interface gives its buttons.
  static constexpr std::string_view kSettings = "settings";
  static constexpr std::string_view kNext = "next";
  static constexpr std::string_view kRestart = "restart";
  static constexpr std::string_view kSkip = "skip";
  static constexpr std::string_view kMusic = "music";
  static constexpr std::string_view kSound = "sound";
  static constexpr std::string_view kHaptics = "haptics";
  static constexpr std::string_view kReducedMotion = "reduced motion";
  static constexpr std::string_view kHardMode = "hardMode";
  static constexpr std::string_view kHint = "hint";
  static constexpr std::string_view kHintVideo = "hintVideo";
  static constexpr std::string_view kHighContrast = "high contrast";
  static constexpr std::string_view kLanguage = "language";
  static constexpr std::string_view kHowToPlay = "howToPlay";
  static constexpr std::string_view kBackUpProgress = "backUpProgress";
  static constexpr std::string_view kRestoreProgress = "restoreProgress";
  static constexpr std::string_view kCloseSettings = "closeSettings";
  static constexpr std::string_view kRulesBack = "rulesBack";
  static constexpr std::string_view kRulesPrevious = "rulesPrevious";
  static constexpr std::string_view kRulesNext = "rulesNext";
  static constexpr std::string_view kStatistics = "statistics";
  static constexpr std::string_view kSuccessStatistics = "successStatistics";
  static constexpr std::string_view kCloseStatistics = "closeStatistics";
  static constexpr std::string_view kShareWin = "shareWin";
  static constexpr std::string_view kShareLoss = "shareLoss";
  // The HUD's daily button and the daily panel's.
  static constexpr std::string_view kDaily = "daily";
  static constexpr std::string_view kDailyPlay = "dailyPlay";
  static constexpr std::string_view kDailyBack = "dailyBack";
  static constexpr std::string_view kDailyShare = "dailyShare";
  static constexpr std::string_view kDailyEarlier = "dailyEarlier";
  static constexpr std::string_view kDailyLater = "dailyLater";
  static constexpr std::string_view kDailyPlayPast = "dailyPlayPast";
  static constexpr std::string_view kCloseDaily = "closeDaily";
  static constexpr std::string_view kShop = "shop";
  static constexpr std::string_view kShopBack = "shopBack";
  static constexpr std::string_view kShopHats = "shopHats";
  static constexpr std::string_view kShopAnimals = "shopAnimals";
  static constexpr std::string_view kRandomUnlock = "randomUnlock";
  static constexpr std::string_view kClaimGift = "claimGift";
  static constexpr std::string_view kGiftContinue = "giftContinue";
  // The success panel's rewarded videos and the test ad's buttons.
  static constexpr std::string_view kAdCoins = "adCoins";
  static constexpr std::string_view kAdGift = "adGift";
  static constexpr std::string_view kAdClose = "adClose";
  static constexpr std::string_view kAdSkip = "adSkip";
  static constexpr std::string_view kAdTestScreenClose = "adTestScreenClose";

  void Add(std::string_view name, engine::Button& button);
  // The button of that name, or nullptr (no such name, or destroyed).
  [[nodiscard]] engine::Button* Find(std::string_view name) const;
  // The name the button was added under, or "" for a button without one.
  [[nodiscard]] std::string_view NameOf(const engine::Button& button) const;
  // True when the button is active, pressable and visible enough to be seen (its opacity above half).
  [[nodiscard]] static bool IsOnScreen(const engine::Button& button);

  // The targets of the first live interface of the world.
  [[nodiscard]] static InterfaceButtonTargets* Of(const engine::World& world);

 protected:
  void Awake() override;

 private:
  std::map<std::string, Watched<engine::Button>, std::less<>> buttons_;
};

}  // namespace pinlock
