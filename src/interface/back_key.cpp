/*
 * Listens for key presses and, on Escape, clicks the first button of an ordered list that is on
 * screen, so a panel closes exactly as it does by its own button. The button registry is looked up
 * on this component's game object; without it the key does nothing.
 */
#include "interface/back_key.hpp"

#include <array>
#include <string_view>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/world.hpp"
#include "interface/interface_targets.hpp"

namespace pinlock {
namespace {

// Top-most first: a panel opened over another closes before it.
constexpr std::array<std::string_view, 5> kWaysOut{
    InterfaceButtonTargets::kRulesBack, InterfaceButtonTargets::kCloseStatistics, InterfaceButtonTargets::kCloseDaily,
    InterfaceButtonTargets::kShopBack, InterfaceButtonTargets::kCloseSettings};

}  // namespace

void BackKey::Start() {
  engine::World::Current()
      .input()
      .KeyPressed()
      .Subscribe([this](engine::Key key) {
        if (key != engine::Key::Escape) return;
        const auto* targets = gameObject().GetComponent<InterfaceButtonTargets>();
        if (targets == nullptr) return;
        for (const std::string_view name : kWaysOut) {
          engine::Button* button = targets->Find(name);
          if (button != nullptr && InterfaceButtonTargets::IsOnScreen(*button)) {
            button->Click();
            // One press takes one way out. Going on could also click the button of the panel
            // underneath.
            return;
          }
        }
      })
      .AddTo(*this);
}

}  // namespace pinlock
