#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "ads/ad_config.hpp"
#include "ads/ad_sdk.hpp"
#include "engine/rx/observable.hpp"
#include "engine/rx/subject.hpp"

namespace pinlock {

class Nbl;

// The only code that talks to the ads SDK: one rewarded video, one interstitial and one banner,
// loaded with a fixed request. The SDK's events become four streams that deliver on the main thread.
// The SDK's handlers may run on any thread: they set the subjects and request new ads there.
class NbAd {
 public:
  struct AdStatus {
    bool success = false;
    std::string placementId;  // the game's label of the button that asked; empty: none
    bool operator==(const AdStatus&) const = default;
    [[nodiscard]] std::string ToString() const;
  };

  // Starts the SDK, attaches the rewarded ad's handlers and requests the first interstitial.
  NbAd(AdConfig config, std::shared_ptr<IAdSdk> sdk);
  ~NbAd();
  NbAd(const NbAd&) = delete;
  NbAd& operator=(const NbAd&) = delete;

  // Subscribe on the main thread; values arrive there at a later frame, in emission order.
  [[nodiscard]] engine::Observable<AdStatus> rewardObservable() const;
  [[nodiscard]] engine::Observable<bool> rewardReadyObservable() const;
  [[nodiscard]] engine::Observable<AdStatus> interstitialObservable() const;
  [[nodiscard]] engine::Observable<bool> interstitialReadyObservable() const;

  void RequestAndLoadRewardedAd();
  // Nothing when an interstitial is loaded; otherwise drops the current one and loads a new one.
  void RequestAndLoadInterstitialAd();
  // False without an SDK call when no ad is ready. The placement is kept either way: the result of
  // the ad on screen goes to the latest placement asked for.
  bool ShowReward(const std::string& placementId);
  bool ShowIntertital(const std::string& placementId);
  void ReloadReward();
  void ReloadInterstital();
  void DestroyIntertial();
  // Creates and loads the banner once; it stays for the rest of the run.
  void RunBannerAd();

  void OnNextReward(bool success);
  void OnNextIntertital(bool success);

  [[nodiscard]] AdRequest CreateAdRequest() const;

  [[nodiscard]] const AdConfig& config() const noexcept { return m_config; }
  [[nodiscard]] bool hasBanner() const;
  [[nodiscard]] bool hasInterstitial() const;

 private:
  void AttachRewardHandlers();
  [[nodiscard]] InterstitialAdHandlers InterstitialHandlers();
  void Debug(const std::string& message) const;

  const Nbl& l;
  AdConfig m_config;
  std::shared_ptr<IAdSdk> m_sdk;
  IRewardedAd& rewardBasedVideo;

  // The ad objects and the placements are shared with the SDK's thread.
  mutable std::recursive_mutex m_mutex;
  std::shared_ptr<IInterstitialAd> interstitialAd;
  std::shared_ptr<IBannerView> bannerView;
  std::string m_RewardPlacementId;
  std::string m_InterstitalPlacementId;

  engine::BehaviorSubject<AdStatus> m_rewardSubject{AdStatus{}};
  engine::BehaviorSubject<bool> m_rewardReadySubject{false};
  engine::BehaviorSubject<AdStatus> m_interstitialSubject{AdStatus{}};
  engine::BehaviorSubject<bool> m_interstitialReadySubject{false};
};

}  // namespace pinlock
