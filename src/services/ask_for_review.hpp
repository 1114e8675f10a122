#pragma once

#include <cstdint>
#include <memory>

#include "engine/component.hpp"
#include "services/notification_kit.hpp"

namespace pinlock {

// Asks for the store-review prompt the first time the puzzle store publishes the level `level`
// while this component lives (the platform decides whether it shows).
class AskForReview final : public engine::Component {
 public:
  explicit AskForReview(std::shared_ptr<IReviewKit> kit);

  std::int32_t level = 0;    // scene setting: the level number at which to ask
  std::int32_t m_last = -1;  // the last level number the prompt was requested for

  void Ask(std::int32_t number);

 protected:
  void Start() override;

 private:
  std::shared_ptr<IReviewKit> m_kit;
};

}  // namespace pinlock
