/*
 * Turns the callbacks of the ads SDK into streams and keeps the ad objects behind them. A show
 * call stores the placement, the SDK later reports the reward or the closing, and OnNextReward or
 * OnNextIntertital sends the result out with that placement. The ready subjects decide whether a
 * show or a reload goes ahead. Handlers may run on the SDK's thread, so ad pointers and placements
 * are touched under m_mutex, while calls that can wait for a running handler are made outside it.
 */
#include "ads/nb_ad.hpp"

#include "engine/rx/streams.hpp"
#include "log/nbl.hpp"

namespace pinlock {
namespace {
const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

std::string NbAd::AdStatus::ToString() const {
  return std::string("{success: ") + (success ? "true" : "false") + ", placementId: " + placementId + "}";
}

NbAd::NbAd(AdConfig config, std::shared_ptr<IAdSdk> sdk)
    : l(Nbl::Get("AdCore")), m_config(std::move(config)), m_sdk(std::move(sdk)), rewardBasedVideo(m_sdk->RewardedAd()) {
  // Captures the logger and not this, because the SDK may report after this object is gone.
  m_sdk->Initialize([&logger = l](const std::string& status) {
    if (logger.d()) logger._d("initStatus: " + status);
  });
  Debug("start InitReward");
  // The handlers go on before any rewarded video is requested, so its loaded event cannot be
  // missed.
  AttachRewardHandlers();
  RequestAndLoadInterstitialAd();
}

NbAd::~NbAd() {
  // The SDK outlives us in tests and may still be raising an event: wait it out and detach.
  rewardBasedVideo.SetHandlers({});
  // A closing interstitial's event may be making the next one while we wait for it: again until none.
  while (true) {
    std::shared_ptr<IInterstitialAd> last;
    {
      std::lock_guard lock(m_mutex);
      last = std::exchange(interstitialAd, nullptr);
    }
    if (!last) break;
    // Destroyed after the lock is released: this waits for a running event, and that event may
    // itself need m_mutex.
    last->Destroy();
  }
}

void NbAd::Debug(const std::string& message) const {
  if (l.d()) l._d(message);
}

engine::Observable<NbAd::AdStatus> NbAd::rewardObservable() const {
  return engine::ObserveOnMainThread(m_rewardSubject.AsObservable());
}
engine::Observable<bool> NbAd::rewardReadyObservable() const {
  return engine::ObserveOnMainThread(m_rewardReadySubject.AsObservable());
}
engine::Observable<NbAd::AdStatus> NbAd::interstitialObservable() const {
  return engine::ObserveOnMainThread(m_interstitialSubject.AsObservable());
}
engine::Observable<bool> NbAd::interstitialReadyObservable() const {
  return engine::ObserveOnMainThread(m_interstitialReadySubject.AsObservable());
}

void NbAd::AttachRewardHandlers() {
  RewardedAdHandlers h;
  h.loaded = [this] {
    m_rewardReadySubject.OnNext(true);
    Debug("HandleRewardBasedVideo event OnAdLoaded");
  };
  h.failedToLoad = [this](const std::string& message) {
    m_rewardReadySubject.OnNext(false);
    Debug("HandleRewardBasedVideo event OnAdFailedToLoad with message: " + message);
  };
  h.opening = [this] { Debug("HandleRewardBasedVideo event OnAdOpening"); };
  h.started = [this] { Debug("HandleRewardBasedVideo event OnAdStarted"); };
  // The stored placement goes out with the success and is cleared by it. For a placement "hint"
  // the stream is sent {true, "hint"} and then three statuses with false and an empty placement,
  // so one video pays once.
  h.rewarded = [this] {
    RequestAndLoadRewardedAd();
    OnNextReward(true);
    OnNextReward(false);
    Debug("HandleRewardBasedVideo event OnAdRewarded");
  };
  h.closed = [this] {
    // Marks the video as used up, so the next ReloadReward requests another.
    m_rewardReadySubject.OnNext(false);
    Debug("HandleRewardBasedVideo event OnAdClosed for ");
  };
  h.leavingApplication = [this] {
    m_rewardReadySubject.OnNext(false);
    Debug("HandleRewardBasedVideo OnAdLeavingApplication received");
  };
  rewardBasedVideo.SetHandlers(std::move(h));
}

InterstitialAdHandlers NbAd::InterstitialHandlers() {
  InterstitialAdHandlers h;
  h.loaded = [this] {
    m_interstitialReadySubject.OnNext(true);
    Debug("HandleRewardBasedVideo event OnAdLoaded");
  };
  h.failedToLoad = [this](const std::string& message) {
    m_interstitialReadySubject.OnNext(false);
    Debug("HandleRewardBasedVideo event OnAdFailedToLoad with message: " + message);
  };
  h.opening = [this] { Debug("HandleRewardBasedVideo event OnAdOpening"); };
  // An interstitial has no reward event, so its closing counts as success and lets the waiting
  // action run. Ready is set to false before the new request: done afterwards, it could wipe out
  // the true from an ad that loads quickly.
  h.closed = [this] {
    OnNextIntertital(true);
    OnNextIntertital(false);
    m_interstitialReadySubject.OnNext(false);
    RequestAndLoadInterstitialAd();
    Debug("HandleRewardBasedVideo event OnAdClosed for ");
  };
  h.leavingApplication = [this] {
    m_interstitialReadySubject.OnNext(false);
    Debug("HandleRewardBasedVideo OnAdLeavingApplication received");
  };
  return h;
}

void NbAd::RequestAndLoadRewardedAd() { rewardBasedVideo.Load(CreateAdRequest(), m_config.reward.android); }

void NbAd::RequestAndLoadInterstitialAd() {
  {
    std::lock_guard lock(m_mutex);
    // A loaded ad is kept, so repeated requests do not throw away one that is ready to show.
    if (interstitialAd && interstitialAd->IsLoaded()) return;
  }
  Debug("start InitIntertital");
  // Made and wired outside the lock: attaching waits for a running event of the ad, and a running
  // event takes the lock.
  std::shared_ptr<IInterstitialAd> next = m_sdk->CreateInterstitial(m_config.interstitial.android);
  next->SetHandlers(InterstitialHandlers());
  std::shared_ptr<IInterstitialAd> previous;
  {
    std::lock_guard lock(m_mutex);
    previous = std::exchange(interstitialAd, next);
  }
  // The old ad may be the one whose closing called us: its own event is not waited for.
  if (previous) previous->Destroy();
  // Loading comes last, so when the loaded event arrives the ad already has its handlers and is
  // the one ShowIntertital will find.
  next->Load(CreateAdRequest());
}

bool NbAd::ShowReward(const std::string& placementId) {
  {
    std::lock_guard lock(m_mutex);
    m_RewardPlacementId = placementId;
  }
  Debug(std::string("HandleRewardBasedVideo this.rewardBasedVideo.IsLoaded()") +
        TrueFalse(rewardBasedVideo.IsLoaded()));
  // The ready subject decides, not IsLoaded(), which is read just for the log. Closing the ad or
  // leaving the application therefore blocks a show until a new loaded event.
  if (!m_rewardReadySubject.Value()) return false;
  rewardBasedVideo.Show();
  return true;
}

bool NbAd::ShowIntertital(const std::string& placementId) {
  std::shared_ptr<IInterstitialAd> ad;
  {
    std::lock_guard lock(m_mutex);
    m_InterstitalPlacementId = placementId;
    // The copied pointer keeps the ad alive if another thread swaps it out meanwhile, and lets
    // Show() run without the lock, which the ad's events may need.
    ad = interstitialAd;
  }
  Debug(std::string("HandleRewardBasedVideo this.interstitialAd.IsLoaded()") + TrueFalse(ad && ad->IsLoaded()));
  if (!m_interstitialReadySubject.Value()) return false;
  // Ready can still be true after DestroyIntertial has taken the ad away; a new one is requested
  // and the caller is told that nothing was shown.
  if (!ad) {
    RequestAndLoadInterstitialAd();
    return false;
  }
  ad->Show();
  return true;
}

void NbAd::ReloadReward() {
  Debug("==HandleRewardBasedVideo==> ReloadAll");
  if (m_rewardReadySubject.Value()) return;
  Debug("==HandleRewardBasedVideo==> ReloadReward");
  RequestAndLoadRewardedAd();
}

void NbAd::ReloadInterstital() {
  if (m_interstitialReadySubject.Value()) return;
  Debug("==RequestAndLoadInterstitialAd==> RequestAndLoadInterstitialAd");
  RequestAndLoadInterstitialAd();
}

void NbAd::DestroyIntertial() {
  std::shared_ptr<IInterstitialAd> previous;
  {
    std::lock_guard lock(m_mutex);
    // Taking the pointer out under the lock means that two calls at once cannot both destroy the
    // same ad. With no ad held, nothing is requested either.
    previous = std::exchange(interstitialAd, nullptr);
  }
  if (!previous) return;
  previous->Destroy();
  RequestAndLoadInterstitialAd();
}

void NbAd::RunBannerAd() {
  std::shared_ptr<IBannerView> banner;
  {
    std::lock_guard lock(m_mutex);
    if (bannerView) return;
    // Created and stored under one lock, so two threads cannot both find it empty and put up two
    // banners.
    bannerView = m_sdk->CreateBanner(m_config.banner.android, BannerSize::standard, BannerPosition::bottom);
    banner = bannerView;
  }
  banner->Load(CreateAdRequest());
}

void NbAd::OnNextReward(bool success) {
  std::string placement;
  {
    std::lock_guard lock(m_mutex);
    // Taking the placement also empties it, so a later result cannot be credited to the same press
    // again.
    placement = std::exchange(m_RewardPlacementId, std::string());
  }
  m_rewardSubject.OnNext({success, placement});
  // A BehaviorSubject hands its last value to new subscribers. Ending on an empty status keeps a
  // widget enabled later from receiving an old success.
  m_rewardSubject.OnNext({false, {}});
}

void NbAd::OnNextIntertital(bool success) {
  std::string placement;
  {
    std::lock_guard lock(m_mutex);
    placement = std::exchange(m_InterstitalPlacementId, std::string());
  }
  m_interstitialSubject.OnNext({success, placement});
  // Ends on an empty status for the same reason as the reward stream: a button enabled later must
  // not run its action for an ad that closed before.
  m_interstitialSubject.OnNext({false, {}});
}

AdRequest NbAd::CreateAdRequest() const { return AdRequest{m_config.testDevices, false}; }

bool NbAd::hasBanner() const {
  std::lock_guard lock(m_mutex);
  return bannerView != nullptr;
}

bool NbAd::hasInterstitial() const {
  std::lock_guard lock(m_mutex);
  return interstitialAd != nullptr;
}

}  // namespace pinlock
