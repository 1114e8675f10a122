/*
 * Holds a button's action back until an interstitial has closed. A click reaches OnPress, which
 * either runs OnAddShow at once or starts an ad under m_placementId; after a start, the action
 * waits for OnResult, fed by the stream that OnEnable subscribes to. While m_isDispatcherActive is
 * off, presses and results are ignored.
 */
#include "ads/ad_intertial_widget.hpp"

#include "ads/ad_service.hpp"
#include "analytics/nb_analytics.hpp"
#include "core/master_dux.hpp"
#include "log/nbl.hpp"
#include "persistence/remote_config.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

AdIntertialWidget::AdIntertialWidget() : l(Nbl::Get("AdDisplayDispatcher")) {}

void AdIntertialWidget::Start() {
  // Read once here, so a remote value that changes later does not reach this widget.
  m_pause = m_remoteConfigKey.empty() ? m_minPause : RemoteConfig::Get(m_remoteConfigKey, m_minPause);
  (void)UIUtil::GetClickObserver(gameObject(), [this, life = LifeToken()] {
    if (!life.expired()) OnPress();
  });
}

void AdIntertialWidget::OnEnable() {
  AdService* service = AdService::Instance();
  if (service == nullptr || service->ad() == nullptr) return;
  KeepUntilDisable(service->ad()->interstitialObservable().Subscribe([this](const NbAd::AdStatus& s) { OnResult(s); }));
  KeepUntilDisable(service->ad()->interstitialReadyObservable().Subscribe([this](bool ready) {
    if (!m_isDispatcherActive) return;
    if (l.d()) l._d(std::string("IsLoaded") + (ready ? "True" : "False"));
    m_isReady = ready;
  }));
}

void AdIntertialWidget::OnPress() {
  if (!m_isDispatcherActive) return;
  if (m_afterLevel > 0 && MasterDux::State()->level->number() < m_afterLevel) {
    OnAddShow.Invoke();
    return;
  }
  // With a pause of 60 and 50 s counted, this press runs the action and the default credit of 15
  // makes the count 65, so the next press tries an ad.
  if (!AdService::IsIntersitialOk(m_pause)) {
    AdService::IncTime();
    OnAddShow.Invoke();
    return;
  }
  if (l.d()) l._d("try to Show Reward ad with placement id" + m_placementId);
  NbAnalytics::Ad(AdAction::Request, m_placementId);
  if (AdService::ShowIntertital(m_placementId)) {
    if (l.d()) l._d("start to show Reward ad with placement id" + m_placementId);
    NbAnalytics::Ad(AdAction::Show, m_placementId);
    return;
  }
  if (l.d()) l._d("failed to show Reward ad with placement id" + m_placementId);
  NbAnalytics::Ad(AdAction::FaileToShow, m_placementId);
  // No result will come for an ad that did not start, so the action has to run here.
  OnAddShow.Invoke();
}

void AdIntertialWidget::OnResult(const NbAd::AdStatus& status) {
  if (!m_isDispatcherActive) return;
  if (l.d()) {
    l._d("ShowAd intertial status: " + status.ToString());
    l._d("status placement id {0}, instance placement id {1}", status.placementId, m_placementId);
  }
  // Skips the empty statuses that follow a result, and results for another button's placement.
  if (!status.success || status.placementId != m_placementId) return;
  if (l.d()) l._d("ShowAd intertial invok callback");
  OnAddShow.Invoke();
  if (AdService* service = AdService::Instance()) service->DestroyIntertial();
}

}  // namespace pinlock
