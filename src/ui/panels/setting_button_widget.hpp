#pragma once

#include <string>

#include "engine/color.hpp"
#include "ui/panels/base_button_dispatcher.hpp"
#include "ui/settings.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Image;
}

namespace pinlock {

// A settings switch: a click toggles its setting, and its image shows whether the setting is on.
// Configured with fx, music or taptic; the language is no switch ("type not managed").
class SettingButtonWidget : public BaseButtonDispatcher {
 public:
  // How the image looks in one state: its colour, and a sprite when the designer has one.
  struct Picture {
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string sprite;
  };
  struct Settings {
    pinlock::Settings::Type type = pinlock::Settings::Type::fx;
    engine::Image* image = nullptr;
    Picture colorActive;
    Picture colorUnactive;
  };

  SettingButtonWidget() = default;
  explicit SettingButtonWidget(const Settings& settings)
      : m_type(settings.type),
        m_image(settings.image),
        m_colorActive(settings.colorActive),
        m_colorUnactive(settings.colorUnactive) {}

  pinlock::Settings::Type m_type = pinlock::Settings::Type::fx;
  engine::Image* m_image = nullptr;
  Picture m_colorActive;
  Picture m_colorUnactive;

  void OnClick() override;
  void Sync(const SettingsPtr& settings);

  [[nodiscard]] const SettingsPtr& last() const noexcept { return m_last; }

 protected:
  void OnEnable() override;

 private:
  SettingsPtr m_last;
  Watched<engine::Image> image_;
};

}  // namespace pinlock
