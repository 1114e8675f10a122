/*
 * Offers a rewarded video behind a button and pays out through OnAddShow. A click leads to
 * OnPress, which only starts the video; the payout comes later in OnResult, when the reward stream
 * reports success for this placement. A second stream drives OnReady, which switches the image
 * between its normal and its disabled look.
 */
#include "ads/ad_reward_widget.hpp"

#include "ads/ad_service.hpp"
#include "analytics/nb_analytics.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/image.hpp"
#include "log/nbl.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

AdRewardWidget::AdRewardWidget() : l(Nbl::Get("AdDisplayDispatcher")) {}

void AdRewardWidget::Awake() {
  if (m_image == nullptr) m_image = gameObject().GetComponent<engine::Image>();
  if (m_image == nullptr) return;
  // The look set in the scene is saved here, because OnReady overwrites the image and needs the
  // original to restore it.
  m_enableSprite = m_image->sprite;
  m_enableColor = m_image->color;
}

void AdRewardWidget::Start() {
  (void)UIUtil::GetClickObserver(gameObject(), [this, life = LifeToken()] {
    if (!life.expired()) OnPress();
  });
}

void AdRewardWidget::OnEnable() {
  AdService* service = AdService::Instance();
  if (service == nullptr || service->ad() == nullptr) return;
  KeepUntilDisable(service->ad()->rewardObservable().Subscribe([this](const NbAd::AdStatus& s) { OnResult(s); }));
  KeepUntilDisable(service->ad()->rewardReadyObservable().Subscribe([this](bool loaded) { OnReady(loaded); }));
}

void AdRewardWidget::OnReady(bool loaded) {
  if (!m_isDispatcherActive) return;
  if (l.d()) l._d(std::string("IsLoaded") + (loaded ? "True" : "False"));
  m_isLoaded = loaded;
  // Without an image the loaded flag is still kept; just the change of look is skipped.
  if (m_image == nullptr) return;
  m_image->sprite = loaded ? m_enableSprite : m_disableSprite;
  // The tint is applied to the saved colour, not the current one, so repeated "not loaded" values
  // do not darken the image further: a red of 0.8 with a tint of 0.5 stays at 0.4.
  m_image->color = loaded ? m_enableColor
                          : engine::Color{m_enableColor.r * m_disableTint.r, m_enableColor.g * m_disableTint.g,
                                          m_enableColor.b * m_disableTint.b, m_enableColor.a * m_disableTint.a};
}

void AdRewardWidget::OnPress() {
  if (!m_isDispatcherActive) return;
  if (l.d()) l._d("try to Show Reward ad with placement id" + m_placementId);
  NbAnalytics::Ad(AdAction::Request, m_placementId);
  if (AdService::ShowReward(m_placementId)) {
    if (l.d()) l._d("start to show Reward ad with placement id" + m_placementId);
    NbAnalytics::Ad(AdAction::Show, m_placementId);
    return;
  }
  if (l.d()) l._d("failed to show Reward ad with placement id" + m_placementId);
  // Unlike the interstitial widget, a failed show does not raise OnAddShow: no video, no reward.
  NbAnalytics::Ad(AdAction::FaileToShow, m_placementId);
}

void AdRewardWidget::OnResult(const NbAd::AdStatus& status) {
  if (!m_isDispatcherActive) return;
  if (l.d()) {
    l._d("ShowAd reward status: " + status.ToString());
    l._d("status placement id {0}, instance placement id {1}", status.placementId, m_placementId);
  }
  // The placement must match because every reward widget that is enabled hears the same stream.
  if (!status.success || status.placementId != m_placementId) return;
  if (l.d()) l._d("ShowAd reward invok callback");
  OnAddShow.Invoke();
  NbAnalytics::Ad(AdAction::RewardReceived, m_placementId);
}

}  // namespace pinlock
