#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/ad_sdk.hpp"

namespace pinlock {

class SettingsFile;

// The phone's ad network, played here: loads complete after a delay and fill at a set rate, and
// every SDK event is raised on a worker thread of the network's own, as a real SDK does. Time is
// the game's: the main thread moves the network on with Advance, so a run plays the same way
// every time for the same seed. A shown ad stays on screen for a countdown; a rewarded ad grants
// its reward only when the countdown has run out, an interstitial can only be closed then.
class SimulatedAdNetwork final : public IAdSdk {
 public:
  struct Settings {
    double loadDelaySeconds = 2.0;  // from a load request to its result
    double fillRate = 1.0;          // share of loads that get an ad, 0..1
    double adSeconds = 5.0;         // the countdown of a shown ad
    std::uint32_t seed = 1;         // of the fill decisions
    // Where the events are raised: on a worker thread of the network's own, as a phone's SDK does, or,
    // for a program without threads (the browser build), on the thread that calls WaitIdle.
    enum class Events { onWorker, onWaitIdle };
    Events events = Events::onWorker;

    // The "ads.network" section of the settings.
    [[nodiscard]] static Settings FromSettings(const SettingsFile& settings);
  };

  enum class Kind { rewarded, interstitial, banner };
  struct Showing {
    Kind kind = Kind::interstitial;
    double remaining = 0.0;  // seconds of countdown left
    [[nodiscard]] bool finished() const noexcept { return remaining <= 0.0; }
  };

  explicit SimulatedAdNetwork(Settings settings);
  ~SimulatedAdNetwork() override;
  SimulatedAdNetwork(const SimulatedAdNetwork&) = delete;
  SimulatedAdNetwork& operator=(const SimulatedAdNetwork&) = delete;

  void Initialize(std::function<void(const std::string& status)> done) override;
  [[nodiscard]] IRewardedAd& RewardedAd() override;
  [[nodiscard]] std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  [[nodiscard]] std::shared_ptr<IBannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                                          BannerPosition position) override;

  // Main thread, once per frame: due loads complete and the ad on screen counts down.
  void Advance(double seconds);
  // The ad on screen, if any.
  [[nodiscard]] std::optional<Showing> showing() const;
  // The player leaves the ad on screen. An interstitial leaves only once its countdown is over; a
  // rewarded ad may be left before, and then grants nothing. False when nothing was closed.
  bool Close();
  // True once a banner has loaded; it stays.
  [[nodiscard]] bool bannerShown() const;

  // One ad unit the game has asked for, as the test screen lists it.
  enum class UnitState { notRequested, loading, loaded, failed };
  struct Unit {
    std::string id;
    Kind kind = Kind::interstitial;
    UnitState state = UnitState::notRequested;
  };
  // Every live unit, in the order the game first asked for them.
  [[nodiscard]] std::vector<Unit> units() const;

  // The test screen that lists the units; main thread only.
  void OpenTestScreen() noexcept { testScreenOpen_ = true; }
  void CloseTestScreen() noexcept { testScreenOpen_ = false; }
  [[nodiscard]] bool testScreenOpen() const noexcept { return testScreenOpen_; }

  // Blocks until every event raised so far has been handled by its handler (tests and tools). With
  // Events::onWaitIdle it raises them itself, in order, and those they raise in turn.
  void WaitIdle() const;
  // Load requests of each kind so far.
  [[nodiscard]] std::int32_t loadsRequested(Kind kind) const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  std::unique_ptr<IRewardedAd> rewarded_;
  bool testScreenOpen_ = false;
};

[[nodiscard]] std::string_view KindName(SimulatedAdNetwork::Kind kind) noexcept;
[[nodiscard]] std::string_view UnitStateName(SimulatedAdNetwork::UnitState state) noexcept;

}  // namespace pinlock
