#include "collection_views/gift_progression_controller.hpp"

#include <cmath>
#include <string>

#include "engine/game_object.hpp"
#include "engine/tween.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "persistence/user_db.hpp"
#include "services/vibration_service.hpp"
#include "ui/stored_value.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

void GiftProgressionController::Awake() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) throw std::logic_error("GiftProgressionController is used without a UserDB in the scene");
  m_dao = std::make_unique<DAObject<Data>>(users->db(), KEY, Data{});
  bar_ = Watched<engine::Image>(m_frontProgress);
  text_ = Watched<engine::Text>(m_text);
}

GiftProgressionController::Data GiftProgressionController::Stored() const {
  return m_dao ? ReadOrDefault(*m_dao, "GiftProgressionController") : Data{};
}

bool GiftProgressionController::Activate() {
  gameObject().SetActive(true);
  if (!m_dao) Awake();
  Data progress = Stored();
  progress.index = std::max(0, progress.index);
  // A count below 1 would divide by nothing: such a gift takes one step.
  const std::int32_t max = m_progress.empty() ? 1 : std::max(1, UIUtil::ArrayValByIndex(m_progress, progress.index));
  const std::int32_t step = std::clamp(progress.step, 0, max - 1);
  const std::int32_t next = step + 1;
  Data stored{next, progress.index};
  const bool full = next >= max;
  if (full) {
    m_onProgressDone.Invoke();
    stored = Data{0, progress.index + 1};
  }
  RunProgressAnimation(step, next, max, false);
  m_dao->Set(stored);
  return full;
}

void GiftProgressionController::RunProgressAnimation(std::int32_t start, std::int32_t end, std::int32_t max,
                                                     bool /*isFull*/) {
  const float from = static_cast<float>(start) / static_cast<float>(max);
  const float to = static_cast<float>(end) / static_cast<float>(max);
  engine::FloatTween(from, to, ANIMATION_DURATION)
      .SetEase(engine::Ease::CubicIn)
      .OnStep([this](const float& value) { Sync(value); })
      .SetOwner(*this)
      .Start();
}

void GiftProgressionController::Sync(float value) {
  if (engine::Image* bar = bar_.get()) bar->fillAmount = value;
  // nearbyint rounds halves to even under the default rounding mode.
  if (engine::Text* text = text_.get())
    text->text = std::to_string(static_cast<int>(std::nearbyint(value * 100.0f))) + "%";
  VibrationService::Nope();
}

}  // namespace pinlock
