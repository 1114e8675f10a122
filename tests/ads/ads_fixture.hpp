/*
 * Sets up a game world with a simulated ad network for the ad tests. Requests pass through
 * CountingSdk, which counts the interstitials and banners asked for; the rewarded-ad handlers it
 * wraps note their thread before calling the real one. The analytics calls are parsed as they
 * come, and the ad ones are kept as text in adEvents. The order of the fixture's members matters,
 * because later ones are built from earlier ones.
 */
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "ads/ad_config.hpp"
#include "ads/ad_service.hpp"
#include "ads/simulated_ad_network.hpp"
#include "ads/test_ad_overlay.hpp"
#include "analytics/analytics_sdk.hpp"
#include "analytics/nb_analytics.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/temp_dir.hpp"

namespace ads_test {

// The simulated network behind a counter of the objects the wrapper asks for and of the threads
// the handlers run on.
class CountingSdk final : public pinlock::IAdSdk {
 public:
  // Reads network_, not the parameter, which has been moved from by then; this needs network_ to
  // be declared before rewarded_.
  explicit CountingSdk(std::shared_ptr<pinlock::SimulatedAdNetwork> network)
      : network_(std::move(network)), rewarded_(network_->RewardedAd(), *this) {}

  void Initialize(std::function<void(const std::string&)> done) override { network_->Initialize(std::move(done)); }
  pinlock::IRewardedAd& RewardedAd() override { return rewarded_; }
  std::shared_ptr<pinlock::IInterstitialAd> CreateInterstitial(const std::string& id) override {
    // Counted before forwarding, so the request counts whatever the network returns.
    ++interstitials;
    return network_->CreateInterstitial(id);
  }
  std::shared_ptr<pinlock::IBannerView> CreateBanner(const std::string& id, pinlock::BannerSize size,
                                                     pinlock::BannerPosition position) override {
    ++banners;
    return network_->CreateBanner(id, size, position);
  }

  std::atomic<int> interstitials{0};
  std::atomic<int> banners{0};

  // Returns a copy made under the lock, so a test can look through it while events still arrive.
  [[nodiscard]] std::set<std::thread::id> handlerThreads() const {
    std::lock_guard lock(mutex_);
    return handlerThreads_;
  }

 private:
  // Notes the thread of every rewarded-ad event.
  class RecordingRewardedAd final : public pinlock::IRewardedAd {
   public:
    RecordingRewardedAd(pinlock::IRewardedAd& inner, CountingSdk& owner) : inner_(inner), owner_(owner) {}
    void SetHandlers(pinlock::RewardedAdHandlers h) override {
      auto wrap = [this](std::function<void()> f) -> std::function<void()> {
        // An empty handler stays empty instead of becoming a callable that would fail when it
        // calls f.
        if (!f) return f;
        // The handler holds a pointer to this object, which must therefore outlive the events of
        // the inner ad. Note has released the lock before f runs, so f may itself read
        // handlerThreads.
        return [this, f] {
          owner_.Note();
          f();
        };
      };
      h.loaded = wrap(h.loaded);
      h.rewarded = wrap(h.rewarded);
      h.closed = wrap(h.closed);
      inner_.SetHandlers(std::move(h));
    }
    void Load(const pinlock::AdRequest& r, const std::string& id) override { inner_.Load(r, id); }
    bool IsLoaded() const override { return inner_.IsLoaded(); }
    void Show() override { inner_.Show(); }

   private:
    pinlock::IRewardedAd& inner_;
    CountingSdk& owner_;
  };

  void Note() {
    std::lock_guard lock(mutex_);
    handlerThreads_.insert(std::this_thread::get_id());
  }

  std::shared_ptr<pinlock::SimulatedAdNetwork> network_;
  RecordingRewardedAd rewarded_;
  mutable std::mutex mutex_;
  std::set<std::thread::id> handlerThreads_;
};

// Each unit id has its own text, so an id seen in a test tells both the ad format and the
// platform.
inline pinlock::AdConfig TestConfig() {
  pinlock::AdConfig config;
  config.reward = {"ios-reward", "android-reward"};
  config.interstitial = {"ios-interstitial", "android-interstitial"};
  config.banner = {"ios-banner", "android-banner"};
  config.testDevices = {"0123456789ABCDEF0123456789ABCDEF", "01234567-89AB-CDEF-0123-456789ABCDEF"};
  return config;
}

using AdEvents = pinlock::SimulatedAdNetwork::Settings::Events;

inline pinlock::SimulatedAdNetwork::Settings NetworkSettings(double fillRate = 1.0,
                                                             AdEvents events = AdEvents::onWorker) {
  // Filled by position: a load takes 1 second, an ad lasts 5 and the seed is fixed at 7. Tests
  // advance the network by these same times, so changing them here affects those tests.
  return {1.0, fillRate, 5.0, 7, events};
}

// A world with the ad network, the analytics facade (its ad events recorded as "Action placement")
// and, on request, the ad service with the overlay that moves the network on.
class AdsWorldTest : public ::testing::Test {
 protected:
  // The sdk is built from the network, so network must stay declared before it.
  explicit AdsWorldTest(double fillRate = 1.0, AdEvents events = AdEvents::onWorker)
      : network(std::make_shared<pinlock::SimulatedAdNetwork>(NetworkSettings(fillRate, events))),
        sdk(std::make_shared<CountingSdk>(network)) {
    auto& facade = scene.CreateObject("Analytics").AddComponent<pinlock::NbAnalytics>();
    facade.enableAnalyticsSdk = true;
    facade.enabledDebug = false;
    facade.sdk = analyticsSdk;
    facade.adNetworkName = "localads";
    calls_ = analyticsSdk->Calls().Subscribe([this](const std::string& line) {
      const auto call = nlohmann::json::parse(line);
      if (call["call"] != "ad") return;
      // Action 2 with the placement "coins" is recorded as "Show coins". A code not in the table
      // makes at() throw, so it cannot be missed without notice.
      static const std::map<int, std::string> names{
          {5, "Request"}, {3, "FaileToShow"}, {2, "Show"}, {4, "RewardReceived"}};
      adEvents.push_back(names.at(call["adAction"].get<int>()) + " " + call["adPlacement"].get<std::string>());
    });
  }

  pinlock::AdService& AddService() {
    engine::GameObject& object = scene.CreateObject("Ads");
    auto& service = object.AddComponent<pinlock::AdService>(TestConfig(), sdk);
    object.AddComponent<pinlock::TestAdOverlay>(network);
    Step();
    return service;
  }

  // A pressable button on a canvas, for a widget to sit on.
  engine::GameObject& AddButton(const std::string& name) {
    engine::GameObject& object = scene.CreateObject(name);
    object.AddComponent<engine::RectTransform>();
    object.AddComponent<engine::Button>();
    return object;
  }

  // Seconds converts at 60 frames per second and adds 0.5 so that the cast rounds: 0.33 seconds is
  // 19.8 frames and gives 20, not 19.
  void Step(int frames = 1) { testing_support::StepFrames(world, frames); }
  // Whole seconds of game time.
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 60.0 + 0.5)); }

  engine::World world;
  engine::Scene& scene = world.CreateScene("Game");
  testing_support::TempDir dir;
  // Its file lies in the temporary directory, so dir has to be declared first.
  std::shared_ptr<pinlock::AnalyticsSdk> analyticsSdk =
      std::make_shared<pinlock::AnalyticsSdk>(dir.path() / "analytics.jsonl");
  std::shared_ptr<pinlock::SimulatedAdNetwork> network;
  std::shared_ptr<CountingSdk> sdk;
  std::vector<std::string> adEvents;

 private:
  // Declared last and so destroyed first, before adEvents, which its callback fills.
  engine::Subscription calls_;
};

}  // namespace ads_test
