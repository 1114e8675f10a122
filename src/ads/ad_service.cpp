/*
 * Decides when an interstitial is due and keeps ads in stock through the NbAd made on waking. One
 * timer advances m_time and another asks for ads that are not ready. Widgets come in through the
 * static calls, which compare m_time with a pause, add credit to it, or show an ad and so set it
 * back to zero.
 */
#include "ads/ad_service.hpp"

#include "engine/world.hpp"
#include "log/nbl.hpp"

namespace pinlock {

AdService::AdService(AdConfig config, std::shared_ptr<IAdSdk> sdk)
    : m_config(std::move(config)), l(Nbl::Get("AdService")), m_sdk(std::move(sdk)) {}

void AdService::SingletonAwake() {
  if (l.v()) l._v("create instance of NbAd");
  m_ad = std::make_unique<NbAd>(m_config, m_sdk);
  engine::World::Current().Every(
      TICK_SECONDS, [this] { m_time += static_cast<float>(TICK_SECONDS); }, LifeToken());
}

void AdService::Start() {
  // A duplicate must not request ads or start a second reload timer.
  if (IsDuplicate()) return;
  if (l.v()) l._v("Request and load Reward Add");
  m_ad->RequestAndLoadRewardedAd();
  m_ad->RequestAndLoadInterstitialAd();
  if (l.v()) l._v("Setup interval check");
  engine::World::Current().Every(
      RELOAD_CHECK_SECONDS, [this] { IntervalUpdate(); }, LifeToken());
}

void AdService::IntervalUpdate() {
  if (l.v()) l._v("IntervalUpdate");
  m_ad->ReloadReward();
  m_ad->ReloadInterstital();
  // The pause holds back just the banner here; the full-screen ads go on loading, so they can be
  // ready when it ends.
  if (!m_pause) m_ad->RunBannerAd();
}

bool AdService::IsIntersitialOk(float pause) {
  const AdService* service = Instance();
  // The comparison is strict: with a pause of 60, a count of 60 is not enough and 61 is.
  return service != nullptr && service->m_interstitialActive && pause < service->m_time;
}

void AdService::IncTime() {
  if (AdService* service = Instance()) service->m_time += service->m_showTimeIncreseSec;
}

bool AdService::ShowReward(const std::string& placementId) {
  AdService* service = Instance();
  return service != nullptr && service->_ShowReward(placementId);
}

bool AdService::ShowIntertital(const std::string& placementId) {
  AdService* service = Instance();
  return service != nullptr && service->_ShowIntertital(placementId);
}

bool AdService::_ShowReward(const std::string& placementId) {
  if (!m_ad || !m_ad->ShowReward(placementId)) return false;
  // Both kinds of ad reset the same count, so a rewarded video also puts off the next
  // interstitial. A failed show leaves the count alone.
  m_time = 0.0f;
  return true;
}

bool AdService::_ShowIntertital(const std::string& placementId) {
  if (!m_ad || !m_ad->ShowIntertital(placementId)) return false;
  m_time = 0.0f;
  return true;
}

void AdService::DestroyIntertial() {
  if (m_ad) m_ad->DestroyIntertial();
}

}  // namespace pinlock
