#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/store.hpp"
#include "ui/panel.hpp"
#include "ui/ui_state.hpp"

namespace pinlock {

// Which panel is open. Every open records the replaced panel as its back link; a close returns to it.
struct PanelReducer {
  // Back links kept below the open panel. No screen nests this deep; without a bound the chain
  // would grow by a record for every panel opened in a session.
  static constexpr std::size_t kKeptBackLinks = 32;

  enum class ActionType : std::int32_t { openPanel = 1, closePanel = 2 };

  struct Action : engine::ActionBase {
    ActionType actionType = ActionType::openPanel;
    Panel::Type panelType = Panel::Type::None;
    bool storeBack = true;
    std::shared_ptr<const IPanelPayload> payload;
  };

  struct ActionCreator {
    // The back link is always recorded: every caller relies on it, whatever it passes.
    [[nodiscard]] static Action OpenPanel(Panel::Type type, bool storeBack);
    [[nodiscard]] static Action closePanel();
  };

  class Reducer final : public engine::Reducer<UIState, Action> {
   public:
    using engine::Reducer<UIState, Action>::Reduce;
    std::shared_ptr<UIState> Reduce(std::shared_ptr<UIState> state, const Action& action) override;
  };
};

}  // namespace pinlock
