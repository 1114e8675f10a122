/*
 * Shows the current code as a centred row of pins, subscribing to the puzzle store at the start.
 * When a published state carries another code than the one last shown, the slots are switched on
 * or off, repainted and spaced anew.
 */
#include "interface/code_reveal_renderer.hpp"

#include <algorithm>

#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/board_templates.hpp"

namespace pinlock {

CodeRevealRenderer::CodeRevealRenderer(std::vector<Slot> slots, std::vector<PinKind> kinds, float width, float maxStep)
    : slots_(std::move(slots)), kinds_(std::move(kinds)), width_(width), maxStep_(maxStep) {}

void CodeRevealRenderer::Start() {
  MasterDux::Stream()
      .Subscribe([this](const MasterDux::Published& state) {
        if (state->code != shown_) Sync(state->code);
      })
      .AddTo(*this);
}

void CodeRevealRenderer::Sync(const PinListPtr& code) {
  shown_ = code;
  const std::size_t count = code ? std::min(code->size(), slots_.size()) : 0;
  // With a width of 600 and a maximum step of 130, five pins get 120 each and four get 130. Zero
  // pins must not reach the division.
  const float step = count == 0 ? maxStep_ : std::min(maxStep_, width_ / static_cast<float>(count));
  constexpr float kGap = 6.0f;
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    engine::GameObject& slot = slots_[i].rect->gameObject();
    slot.SetActive(i < count);
    if (i >= count) continue;
    const std::int32_t id = (*code)[i];
    const auto kind = std::ranges::find(kinds_, id, &PinKind::id);
    if (kind != kinds_.end()) PaintPin(*slots_[i].pin, *kind);
    // Four pins 100 apart land at -150, -50, 50 and 150.
    slots_[i].rect->anchoredPosition.x = (static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f) * step;
    slots_[i].rect->sizeDelta = glm::vec2(step - kGap);
  }
}

}  // namespace pinlock
