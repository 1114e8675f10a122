// The board's hint button in the HUD, under the shop's: its price, or why it is dimmed.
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
  ButtonParts button = AddButton(topBar, "HintButton", FromTopRight({-24.0f - 115.0f, 292.0f}, {230.0f, 76.0f}), pill);
  TextStyle style = ButtonText(28.0f);
  // The reasons are longer than the price: they may take two lines.
  style.wrap = true;
  engine::Text& label = AddText(Node(button.face, "Label", Centered({0.0f, 0.0f}, {214.0f, 68.0f})), style);
  auto* group = button.object.GetComponent<engine::CanvasGroup>();
  button.object.AddComponent<BuyHintDispatcher>(hints.price, hints.perBoard);
  button.object.AddComponent<HintButtonRenderer>(group, &label, hints.price, hints.perBoard);
  context.targets.Add(InterfaceButtonTargets::kHint, button.button);
}

}  // namespace pinlock::interface_parts
