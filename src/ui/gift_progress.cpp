/*
 * Reads the stored gift bar and works out its next state. Advanced and Claimed return new values
 * and write nothing, so a caller has to store the result through Dao.
 */
#include "ui/gift_progress.hpp"

#include <algorithm>
#include <limits>

#include "ui/stored_value.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

DAObject<GiftProgressData>& GiftProgress::Dao() {
  static UserStoreAccessor<DAObject<GiftProgressData>> accessor;
  return accessor.Get("GiftProgress", [](IDocumentDA& db) {
    return std::make_unique<DAObject<GiftProgressData>>(db, KEY, GiftProgressData{});
  });
}

GiftProgressData GiftProgress::Stored() {
  GiftProgressData bar = ReadOrDefault(Dao(), "GiftProgress");
  bar.step = std::max(0, bar.step);
  bar.index = std::max(0, bar.index);
  if (!IsKnownAnimal(bar.gift)) bar.gift = AnimalId::none;
  return bar;
}

std::int32_t GiftProgress::StepsFor(const std::vector<std::int32_t>& steps, std::int32_t index) {
  return steps.empty() ? 1 : std::max(1, UIUtil::ArrayValByIndex(steps, std::max(0, index)));
}

GiftProgressData GiftProgress::Advanced(const GiftProgressData& bar, const std::vector<std::int32_t>& steps,
                                        AnimalId candidate) {
  if (bar.due() || candidate == AnimalId::none) return bar;
  const std::int32_t max = StepsFor(steps, bar.index);
  // The clamp handles a stored step beyond the current count. With max 3, step 1 becomes 2 and the
  // bar stays open, while step 7 is cut to 2, becomes 3 and fills it.
  const std::int32_t next = std::clamp(bar.step, 0, max - 1) + 1;
  if (next < max) return GiftProgressData{next, bar.index, AnimalId::none};
  return GiftProgressData{max, bar.index, candidate};
}

GiftProgressData GiftProgress::Claimed(const GiftProgressData& bar) {
  // The largest index stays as it is, because adding 1 would overflow.
  const std::int32_t earned = bar.index == std::numeric_limits<std::int32_t>::max() ? bar.index : bar.index + 1;
  return GiftProgressData{0, earned, AnimalId::none};
}

}  // namespace pinlock
