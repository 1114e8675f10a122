// The notices over the board: this run's progress can no longer be saved; hard mode refused a pin.
#include <map>
#include <string>

#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/hard_mode_notice_renderer.hpp"
#include "ui/panels/unsaved_notice_renderer.hpp"

namespace pinlock::interface_parts {

void BuildUnsavedNotice(Context& context) {
  using namespace ui_style;
  // Below the HUD's top row, over the board; it takes no touches.
  engine::GameObject& pill = Node(context.canvas, "UnsavedNotice", FromTop({0.0f, 262.0f}, {660.0f, 132.0f}));
  AddShape(pill, palette::kHudPill.WithAlpha(0.85f), engine::Image::Shape::Rounded, 32.0f);
  pill.AddComponent<engine::CanvasGroup>();
  pill.AddComponent<UnsavedNoticeRenderer>(6.0f);
  TextStyle style;
  style.size = 30.0f;
  style.color = palette::kWhite;
  style.wrap = true;
  (void)AddLabel(pill, "Text", Centered({0.0f, 0.0f}, {612.0f, 116.0f}), text::NOTICE_UNSAVED, style);
}

void BuildHardModeNotice(Context& context) {
  using namespace ui_style;
  // Over the board, clear of the HUD's top row and of the unsaved notice under it; it takes no touches.
  engine::GameObject& pill = Node(context.canvas, "HardModeNotice", FromTop({0.0f, 410.0f}, {660.0f, 118.0f}));
  AddShape(pill, palette::kHudPill.WithAlpha(0.9f), engine::Image::Shape::Rounded, 32.0f);
  pill.AddComponent<engine::CanvasGroup>();
  TextStyle style;
  style.size = 32.0f;
  style.bold = true;
  style.color = palette::kWhite;
  style.wrap = true;
  engine::Text& line = AddText(Node(pill, "Text", Centered({0.0f, 0.0f}, {620.0f, 104.0f})), style, "");
  std::map<std::int32_t, std::string> names;
  for (const PinKind& kind : context.pins) names.emplace(kind.id, kind.name);
  pill.AddComponent<HardModeNoticeRenderer>(&line, std::move(names));
}

}  // namespace pinlock::interface_parts
