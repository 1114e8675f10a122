#pragma once

#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "collection/model_library.hpp"
#include "design/design_data.hpp"
#include "design/economy_design.hpp"
#include "interface/interface_builder.hpp"
#include "interface/interface_style.hpp"
#include "ui/panel.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

class BaseButtonDispatcher;
class InterfaceButtonTargets;
class ObjectVisibility;

// The pieces BuildInterface puts together; each builds one part of the canvas.
namespace interface_parts {

struct Context {
  engine::GameObject& canvas;
  InterfaceButtonTargets& targets;
  const InterfaceOptions& options;
  std::vector<PinKind> pins;
  std::shared_ptr<const ModelLibrary> models;
  // The pins' body as the board has it: the how-to-play pages draw their pins with it.
  MeshSpec pinMesh{engine::Mesh{engine::Mesh::Shape::Cylinder, {0.95f, 0.45f, 0.95f}}, {0.0f, 0.225f, 0.0f}};
  EconomyDesign economy;
  engine::GameObject* coinIcon = nullptr;  // where paid coins land
};

// A panel driven by the UI store: the root keeps the visibility and the panel view and stays
// active; the content is what is switched on and off. Its buttons take touches only while shown.
struct PanelParts {
  engine::GameObject& root;
  engine::GameObject& content;
  ObjectVisibility& visibility;
};
PanelParts MakePanel(engine::GameObject& parent, std::string name, Panel::Type type, float hideDelay);
// A full-screen dim that fades with its panel and keeps touches off the board.
engine::GameObject& AddBackdrop(engine::GameObject& content);
// A card that rises in from below and drops out when hidden, fading as it goes.
engine::GameObject& AddCard(engine::GameObject& content, glm::vec2 position, glm::vec2 size);

void BuildWallet(Context& context);
void BuildHud(Context& context);
void BuildSuccessPanel(Context& context);
void BuildFailPanel(Context& context);
// The "Share" pill in a card's top-left corner: the finished board as text.
void AddShareButton(Context& context, engine::GameObject& card, std::string_view target);
// The "Copied" toast, over every panel.
void BuildCopiedToast(Context& context);
// The hint button under the shop's, when the design offers hints.
void AddHintButton(Context& context, engine::GameObject& topBar);
void BuildSettingsPanel(Context& context);
// Shown for a few seconds, once, when the run can no longer be saved.
void BuildUnsavedNotice(Context& context);
// Why hard mode refused a pin, for a moment after the refusal.
void BuildHardModeNotice(Context& context);
void BuildStatisticsPanel(Context& context);
// The daily lock's panel (interface_daily.cpp), and the HUD's round button that opens it.
void BuildDailyPanel(Context& context);
void AddDailyButton(Context& context, engine::GameObject& topBar, const ui_style::ButtonLook& look);
// A round button that opens the statistics panel, registered under `target`.
void AddStatisticsButton(Context& context, engine::GameObject& parent, const ui_style::Place& place,
                         const ui_style::ButtonLook& look, float glyphSize, engine::Color glyphColour,
                         std::string_view target);
// The collection (interface_collection.cpp): the coin flight over every panel, the shop and gift
// panels, the HUD's shop button and character, and the success panel's rewards.
void BuildCoinFlight(Context& context);
void BuildShopPanel(Context& context);
void BuildGiftPanel(Context& context);
void AddShopButton(Context& context, engine::GameObject& topBar);
void AddBoardCharacter(Context& context, engine::GameObject& hud);
// Under the level line of the success card: the coins paid, the gift bar and the claim-gift button,
// with `next` as the continue button shown when no gift is due.
void AddSuccessRewards(Context& context, engine::GameObject& card, engine::GameObject& next);
// The ads (interface_ads.cpp): an interstitial in front of `action`'s button, which then no longer
// binds itself, from the end of level `afterLevel` on; the success panel's rewarded videos for coins
// and for the offered gift, under `next`.
void PutInterstitialInFront(engine::GameObject& button, BaseButtonDispatcher& action, std::string placement,
                            std::string remoteConfigKey, std::int32_t afterLevel);
void AddAdRewards(Context& context, engine::GameObject& card, engine::GameObject& next);
// The hint for a watched video, a small video button at `place` beside the hint button.
void AddHintVideoButton(Context& context, engine::GameObject& parent, const ui_style::Place& place,
                        std::int32_t perBoard);
// The how-to-play pages over the settings card; returns their visibility.
ObjectVisibility& BuildRulesPage(Context& context, engine::GameObject& parent);

}  // namespace interface_parts
}  // namespace pinlock
