// The share button of the result cards and the toast that says its text was copied.
#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/copied_toast_renderer.hpp"
#include "ui/panels/share_board_dispatcher.hpp"

namespace pinlock::interface_parts {

using namespace ui_style;

void AddShareButton(Context& context, engine::GameObject& card, std::string_view target) {
  ButtonLook look = Look(palette::kBlue, palette::kBlueEdge);
  look.lip = 6.0f;
  look.shadow = 0.0f;
  ButtonParts share = AddLabelButton(card, "ShareButton", FromTopLeft({24.0f + 82.0f, 64.0f}, {164.0f, 88.0f}), look,
                                     text::SHARE, ButtonText(28.0f));
  share.object.AddComponent<ShareBoardDispatcher>();
  context.targets.Add(target, share.button);
}

void BuildCopiedToast(Context& context) {
  // At the top, above the result cards' badges, clear of every button; it takes no touches.
  engine::GameObject& pill = Node(context.canvas, "CopiedToast", FromTop({0.0f, 96.0f}, {320.0f, 84.0f}));
  AddShape(pill, palette::kHudPill.WithAlpha(0.9f), engine::Image::Shape::Rounded, 42.0f);
  pill.AddComponent<engine::CanvasGroup>();
  pill.AddComponent<CopiedToastRenderer>();
  TextStyle style;
  style.size = 34.0f;
  style.bold = true;
  style.color = palette::kWhite;
  (void)AddLabel(pill, "Text", Centered({0.0f, 0.0f}, {296.0f, 70.0f}), text::SHARE_COPIED, style);
}

}  // namespace pinlock::interface_parts
