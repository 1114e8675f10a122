#pragma once

#include "engine/component.hpp"
#include "persistence/progress_durability.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

class TranslatedTextRenderer;

// The settings' line on whether the device keeps the progress for good: shown once the device has said,
// in the current language.
class ProgressDurabilityRenderer final : public engine::Component {
 public:
  explicit ProgressDurabilityRenderer(TranslatedTextRenderer& text) : m_text(&text) {}

 protected:
  void Start() override;
  void Update() override;

 private:
  void Sync(ProgressDurability durability);

  Watched<TranslatedTextRenderer> m_text;
  ProgressDurability m_shown = ProgressDurability::unknown;
};

}  // namespace pinlock
