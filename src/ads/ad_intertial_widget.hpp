#pragma once

#include <string>

#include "ads/nb_ad.hpp"
#include "engine/component.hpp"
#include "ui/panels/scene_event.hpp"

namespace pinlock {

class Nbl;

// Stands in front of a button's action: a press shows an interstitial when one is due (more than
// the pause since the last ad) and runs the action once it is closed; otherwise the action runs at
// once and the press brings the next ad closer. Until the player has finished level m_afterLevel the
// action runs at once and nothing is counted: a new player meets the game before any ad. The
// button's own dispatcher must not bind itself.
class AdIntertialWidget : public engine::Component {
 public:
  AdIntertialWidget();

  // Scene settings.
  float m_minPause = 60.0f;
  std::string m_remoteConfigKey;  // a remote number that replaces m_minPause; empty: none
  std::string m_placementId;
  std::int32_t m_afterLevel = 0;  // the first level whose end may bring one; 0: from the start
  SceneEvent OnAddShow;           // the button's real action
  bool m_isDispatcherActive = true;

  [[nodiscard]] bool isReady() const noexcept { return m_isReady; }
  // The pause in use, read when the widget first becomes active.
  [[nodiscard]] float pause() const noexcept { return m_pause; }

  void OnPress();
  void OnResult(const NbAd::AdStatus& status);

 protected:
  void Start() override;
  void OnEnable() override;

 private:
  const Nbl& l;
  bool m_isReady = false;
  float m_pause = 60.0f;
};

}  // namespace pinlock
