#pragma once

#include <string>

#include "ads/nb_ad.hpp"
#include "engine/color.hpp"
#include "engine/component.hpp"
#include "ui/panels/scene_event.hpp"

namespace engine {
class Image;
}

namespace pinlock {

class Nbl;

// A button that shows a rewarded video and raises OnAddShow when the reward is granted for its
// placement. Its image tells whether a video is loaded; the button can be pressed either way.
class AdRewardWidget : public engine::Component {
 public:
  AdRewardWidget();

  // Scene settings.
  std::string m_disableSprite;  // shown while no video is loaded
  // Multiplies the image's colour while no video is loaded, for buttons drawn without a sprite.
  engine::Color m_disableTint{1.0f, 1.0f, 1.0f, 1.0f};
  engine::Image* m_image = nullptr;  // default: the image on the widget's object
  std::string m_placementId;
  SceneEvent OnAddShow;  // the reward's effect
  bool m_isDispatcherActive = true;

  [[nodiscard]] bool isLoaded() const noexcept { return m_isLoaded; }

  void OnPress();
  void OnReady(bool loaded);
  void OnResult(const NbAd::AdStatus& status);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;

 private:
  const Nbl& l;
  std::string m_enableSprite;
  engine::Color m_enableColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool m_isLoaded = false;
};

}  // namespace pinlock
