#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "design/design_data.hpp"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace pinlock {

class SceneBuilder;

struct InterfaceOptions {
  // The first level at which a retried level offers the skip button.
  std::int32_t skipFromLevel = 2;
  // The first level whose Next level press may bring an interstitial.
  std::int32_t interstitialsAfterLevel = 5;
  // Draw order of the interface canvas among the scene's canvases.
  int sortingOrder = 10;
  // The pin kinds the how-to-play examples are drawn with; empty: read from the design data.
  std::vector<PinKind> pins;
  // The design has a daily lock: the HUD's daily button and the daily panel.
  bool daily = false;
  // The board's hint button, when the design offers hints.
  std::optional<HintDesign> hints;
};

// Builds the game scene's interface canvas: the HUD (level title, coin counter, settings button), the
// success, fail and settings panels with the how-to-play pages, the switches' effects on music,
// sound effects and haptics, and a UI event system when the scene has none. Every text comes from
// the translations and follows the language setting.
//
// The scene must already hold the user store and both store holders (UserDB, MasterDux, UIDux):
// the views read them as they start. Returns the interface's root object, switched on.
engine::GameObject& BuildInterface(engine::Scene& scene, const InterfaceOptions& options = {});
// The same as a step of a scene being loaded: its roots are switched on with the scene's, after the
// roots of the earlier steps (the stores').
engine::GameObject& BuildInterface(SceneBuilder& builder, const InterfaceOptions& options = {});

}  // namespace pinlock
