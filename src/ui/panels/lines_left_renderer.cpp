/*
 * Counts the lines still to play on the published board and writes the count into a text. The
 * store feeds Sync while the component is enabled; Sync keeps the counts, and Show turns them into
 * words and colour. A language change calls Show alone, since the counts stay the same.
 */
#include "ui/panels/lines_left_renderer.hpp"

#include <algorithm>

#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/text.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "services/translation_helper.hpp"

namespace pinlock {
namespace {

void ReplaceAll(std::string& text, std::string_view field, const std::string& value) {
  // The search resumes after the inserted value, so that value is not itself searched for the
  // field.
  for (auto at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
    text.replace(at, field.size(), value);
}

}  // namespace

std::int32_t LinesLeftRenderer::LinesLeft(const Grid& grid) noexcept {
  return static_cast<std::int32_t>(std::count_if(grid.lines().begin(), grid.lines().end(), [](const LineView& line) {
    return line.state != LineState::completed;
  }));
}

std::string LinesLeftRenderer::Words(std::int32_t left, std::int32_t total) {
  if (left == 1) return TranslationHelper::T(text::HUD_LAST_LINE);
  std::string words = TranslationHelper::T(text::HUD_LINES_LEFT);
  ReplaceAll(words, "{left}", std::to_string(left));
  ReplaceAll(words, "{total}", std::to_string(total));
  return words;
}

void LinesLeftRenderer::Awake() {
  Localization::Shared().LanguageChanged().Subscribe([this](const std::string&) { Show(); }).AddTo(*this);
}

void LinesLeftRenderer::OnEnable() {
  MasterDux::Stream()
      .Select([](const MasterDux::Published& state) { return state->grid; })
      .Subscribe([this](const GridPtr& grid) { Sync(grid); })
      .AddToDisable(*this);
}

void LinesLeftRenderer::Sync(const GridPtr& grid) {
  if (!grid || grid->lines().empty()) return;
  const std::int32_t total = static_cast<std::int32_t>(grid->lines().size());
  // A finished board keeps the count it was finished with until the next board comes.
  const std::int32_t left = grid->state() == GridState::inProgress ? LinesLeft(*grid) : left_;
  // An unchanged count needs no rewrite. If the first board seen is already finished, left is
  // still -1 here and only total_ changes.
  if (left == left_ && total == total_) return;
  left_ = left;
  total_ = total;
  Show();
}

void LinesLeftRenderer::Show() {
  // Still -1 until a board in progress has been counted, so a language change has nothing to
  // write.
  if (left_ < 0) return;
  if (text_.target() != m_text) text_ = Watched<engine::Text>(m_text);
  engine::Text* text = text_.get();
  if (text == nullptr) return;
  text->text = Words(left_, total_);
  text->color = left_ == 1 ? m_last : m_normal;
}

}  // namespace pinlock
