#pragma once

#include <cstdint>
#include <tuple>
#include <vector>

#include "collection/animal_id.hpp"
#include "persistence/da.hpp"
#include "persistence/document_object.hpp"

namespace pinlock {

// The gift bar as stored under "progression". A full bar keeps its gift (`gift`, with `step` at the
// bar's count) until the gift is claimed: only the claim starts the next bar. Saves written before
// the gift was kept read with no gift due.
struct GiftProgressData {
  std::int32_t step = 0;           // steps done towards the current gift
  std::int32_t index = 0;          // gifts already earned
  AnimalId gift = AnimalId::none;  // the animal the full bar offers, until claimed

  bool operator==(const GiftProgressData&) const = default;
  static constexpr auto DocumentFields() {
    return std::tuple{DocumentField{"step", &GiftProgressData::step}, DocumentField{"index", &GiftProgressData::index},
                      DocumentField{"gift", &GiftProgressData::gift}};
  }
  [[nodiscard]] bool due() const noexcept { return gift != AnimalId::none; }
};

struct GiftProgress {
  static constexpr const char* KEY = "progression";

  // "progression" in the user store, default {0, 0, none}.
  [[nodiscard]] static DAObject<GiftProgressData>& Dao();
  // The stored bar, made sound (no negative figures, an unknown gift dropped); the start, with an
  // error logged, when it cannot be read.
  [[nodiscard]] static GiftProgressData Stored();
  // The steps of the gift after `index` earned ones: the last count holds for every later gift; a
  // count below 1 (or none) takes one step.
  [[nodiscard]] static std::int32_t StepsFor(const std::vector<std::int32_t>& steps, std::int32_t index);
  // The bar after one level completion: one step more towards `candidate`, full with it as the gift
  // on the last step. Unchanged while a gift is due, and when there is no candidate.
  [[nodiscard]] static GiftProgressData Advanced(const GiftProgressData& bar, const std::vector<std::int32_t>& steps,
                                                 AnimalId candidate);
  // The bar once its gift is claimed: the next gift's bar, empty.
  [[nodiscard]] static GiftProgressData Claimed(const GiftProgressData& bar);
};

}  // namespace pinlock
