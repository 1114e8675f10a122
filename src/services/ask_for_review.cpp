/*
 * Watches the puzzle store's published level number and, when it equals the scene's `level`,
 * requests the review prompt through the kit it was given.
 */
#include "services/ask_for_review.hpp"

#include "core/master_dux.hpp"
#include "engine/log.hpp"

namespace pinlock {

AskForReview::AskForReview(std::shared_ptr<IReviewKit> kit) : m_kit(std::move(kit)) {}

void AskForReview::Start() {
  MasterDux::Subject()
      .Select([](const MasterDux::StoreType::Published& state) { return state->level->number(); })
      .Filter([this](std::int32_t number) { return number != m_last && number == level; })
      .Subscribe([this](std::int32_t number) { Ask(number); })
      .AddTo(*this);
}

void AskForReview::Ask(std::int32_t number) {
  // Recorded before the kit is checked, so the filter in Start drops later publications of the
  // same number even when there is no kit.
  m_last = number;
  if (m_kit) {
    m_kit->RequestStoreReview();
  } else {
    engine::Log::Error("review: no review kit, the prompt is not requested");
  }
}

}  // namespace pinlock
