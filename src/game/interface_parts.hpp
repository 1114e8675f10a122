#pragma once

#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "game/design_data.hpp"
#include "game/interface_builder.hpp"
#include "game/interface_style.hpp"
#include "ui/panel.hpp"

namespace engine {
class GameObject;
}

namespace pinlock {

class InterfaceButtonTargets;
class ObjectVisibility;

// The pieces BuildInterface puts together; each builds one part of the canvas.
namespace interface_parts {

struct Context {
  engine::GameObject& canvas;
  InterfaceButtonTargets& targets;
  const InterfaceOptions& options;
  std::vector<PinKind> pins;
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
void BuildSettingsPanel(Context& context);
// Shown for a few seconds, once, when the run can no longer be saved.
void BuildUnsavedNotice(Context& context);
void BuildStatisticsPanel(Context& context);
// A round button that opens the statistics panel, registered under `target`.
void AddStatisticsButton(Context& context, engine::GameObject& parent, const ui_style::Place& place,
                         const ui_style::ButtonLook& look, float glyphSize, engine::Color glyphColour,
                         std::string_view target);
// The how-to-play pages over the settings card; returns their visibility.
ObjectVisibility& BuildRulesPage(Context& context, engine::GameObject& parent);

}  // namespace interface_parts
}  // namespace pinlock
