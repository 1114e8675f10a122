#pragma once

#include <memory>
#include <string>

#include "ads/ad_config.hpp"
#include "ads/ad_sdk.hpp"
#include "ads/nb_ad.hpp"
#include "engine/scene_singleton.hpp"

namespace pinlock {

class Nbl;

// When ads appear: counts the seconds since the last ad (plus a credit for every press that passed
// without one), keeps a rewarded video and an interstitial loaded, and runs the banner once unpaused.
// The static forms act on the scene's service; without one no ad is ever due or shown.
class AdService final : public engine::SceneSingleton<AdService> {
 public:
  AdService(AdConfig config, std::shared_ptr<IAdSdk> sdk);

  static constexpr double TICK_SECONDS = 1.0;
  static constexpr double RELOAD_CHECK_SECONDS = 5.0;

  // Scene settings.
  AdConfig m_config;
  float m_showTimeIncreseSec = 15.0f;

  // Pausing stops the banner from being created and interstitials from being offered; a banner
  // already up stays.
  void SetPause(bool pause) noexcept {
    m_pause = pause;
    m_interstitialActive = !pause;
  }
  [[nodiscard]] static bool IsIntersitialOk(float pause);
  static void IncTime();
  static bool ShowReward(const std::string& placementId);
  static bool ShowIntertital(const std::string& placementId);

  bool _ShowReward(const std::string& placementId);
  bool _ShowIntertital(const std::string& placementId);
  void DestroyIntertial();

  // The wrapper, for its streams; null before the service wakes.
  [[nodiscard]] NbAd* ad() const noexcept { return m_ad.get(); }
  [[nodiscard]] float time() const noexcept { return m_time; }
  [[nodiscard]] bool paused() const noexcept { return m_pause; }
  [[nodiscard]] bool interstitialActive() const noexcept { return m_interstitialActive; }

 protected:
  void SingletonAwake() override;
  void Start() override;

 private:
  void IntervalUpdate();

  const Nbl& l;
  std::shared_ptr<IAdSdk> m_sdk;
  std::unique_ptr<NbAd> m_ad;
  float m_time = 0.0f;
  bool m_pause = true;
  bool m_interstitialActive = true;
};

}  // namespace pinlock
