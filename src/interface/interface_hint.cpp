// The board's hint buttons in the HUD, under the shop's: one for coins, showing its price or why it is
// dimmed, and one for a watched video under it.
#include "collection_views/buy_hint_dispatcher.hpp"
#include "collection_views/hint_button_renderer.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"

namespace pinlock::interface_parts {

using namespace ui_style;

void AddHintButton(Context& context, engine::GameObject& topBar) {
  if (!context.options.hints) return;
  const HintDesign& hints = *context.options.hints;
  ButtonLook pill = Look(palette::kBlue, palette::kBlueEdge);
  pill.radius = 30.0f;
  pill.lip = 6.0f;
  pill.shadow = 6.0f;
  ButtonParts button = AddButton(topBar, "HintButton", FromTopRight({-24.0f - 90.0f, 276.0f}, {180.0f, 72.0f}), pill);
  TextStyle style = ReadableOn(ButtonText(28.0f), palette::kBlue);
  // Narrow, to stay clear of the widest board's top line; the reasons may take two lines.
  style.wrap = true;
  engine::Text& label = AddText(Node(button.face, "Label", Centered({0.0f, 0.0f}, {168.0f, 66.0f})), style);
  auto* group = button.object.GetComponent<engine::CanvasGroup>();
  button.object.AddComponent<BuyHintDispatcher>(hints.price, hints.perBoard);
  button.object.AddComponent<HintButtonRenderer>(group, &label, hints.price, hints.perBoard);
  context.targets.Add(InterfaceButtonTargets::kHint, button.button);
  AddHintVideoButton(context, topBar, FromTopRight({-24.0f - 32.0f, 276.0f + 32.0f + 10.0f + 32.0f}, {64.0f, 64.0f}),
                     hints.perBoard);
}

}  // namespace pinlock::interface_parts
