#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/hard_mode_rule.hpp"
#include "engine/scene_singleton.hpp"
#include "ui/widgets/flash_fade.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Text;
}  // namespace engine

namespace pinlock {

// The one line that says why hard mode refused a pin (or cannot be switched now), faded in over the board, held for
// m_showSeconds and faded out; a new refusal while it shows replaces the line and holds from then on.
class HardModeNoticeRenderer final : public engine::SceneSingleton<HardModeNoticeRenderer> {
 public:
  HardModeNoticeRenderer() = default;
  // `pinNames`: each pin id's kind name, which names the pin in the line.
  HardModeNoticeRenderer(engine::Text* text, std::map<std::int32_t, std::string> pinNames)
      : m_text(text), m_pinNames(std::move(pinNames)) {}

  engine::Text* m_text = nullptr;
  std::map<std::int32_t, std::string> m_pinNames;
  float m_showSeconds = 2.2f;
  float m_fadeSeconds = 0.2f;

  // Shows the scene's notice for `refusal`; nothing without one.
  static void Show(const HardModeRefusal& refusal);
  // Shows `line` in it: why the mode cannot change now.
  static void ShowLine(std::string line);
  // The line shown last, in the language it was shown in.
  [[nodiscard]] const std::string& line() const noexcept { return line_; }

 protected:
  void SingletonAwake() override;

 private:
  void ShowNow(std::string line);

  Watched<engine::Text> text_;
  std::string line_;
  FlashFade flash_;
};

}  // namespace pinlock
