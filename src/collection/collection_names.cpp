/*
 * Converts hats and animals to and from their names with two tables in which a name's position is
 * the enumeration value. The range checks take their limit from the table sizes, so the tables and
 * the enumerations must change together, in the same order and without gaps.
 */
#include <algorithm>

#include "collection/animal_id.hpp"
#include "collection/hat.hpp"

namespace pinlock {
namespace {

// Position 3 holds "hat3Crown" because Hat::hat3Crown is 3. Inserting a name in the middle would
// shift the meaning of those after it.
constexpr std::array<std::string_view, 10> kHatNames = {
    "hat0None", "hat1Flower", "hat2Bunny", "hat3Crown", "hat4FlowerCrown", "hat5", "hat6", "hat7", "hat8", "hat9"};
constexpr std::array<std::string_view, 10> kAnimalNames = {"none",   "owl",   "pig",   "snak",     "reindeer",
                                                           "parrot", "sheep", "rhino", "flamingo", "zebra"};

}  // namespace

std::string MemberName(Hat hat) {
  const auto value = static_cast<std::int32_t>(hat);
  if (value >= 0 && value < static_cast<std::int32_t>(kHatNames.size())) return std::string(kHatNames[value]);
  // hatUndefined is 1000, far outside the table, so it needs its own case. Without it the result
  // would be "1000", just as 12 gives "12".
  if (hat == Hat::hatUndefined) return "hatUndefined";
  return std::to_string(value);
}

// The match is exact, including upper and lower case. The number text MemberName gives for an
// unknown value is not read back: "12" gives nullopt.
std::optional<Hat> HatFromName(std::string_view name) {
  for (std::size_t i = 0; i < kHatNames.size(); ++i) {
    if (kHatNames[i] == name) return static_cast<Hat>(i);
  }
  if (name == "hatUndefined") return Hat::hatUndefined;
  return std::nullopt;
}

bool IsOwnableHat(Hat hat) noexcept {
  const auto value = static_cast<std::int32_t>(hat);
  return value >= 0 && value < static_cast<std::int32_t>(kHatNames.size());
}

std::string MemberName(AnimalId id) {
  const auto value = static_cast<std::int32_t>(id);
  if (value >= 0 && value < static_cast<std::int32_t>(kAnimalNames.size())) return std::string(kAnimalNames[value]);
  return std::to_string(value);
}

// "none" yields AnimalId::none rather than nullopt, so a caller that needs a real animal must test
// for both.
std::optional<AnimalId> AnimalFromName(std::string_view name) {
  for (std::size_t i = 0; i < kAnimalNames.size(); ++i) {
    if (kAnimalNames[i] == name) return static_cast<AnimalId>(i);
  }
  return std::nullopt;
}

bool IsKnownAnimal(AnimalId id) noexcept {
  const auto value = static_cast<std::int32_t>(id);
  return value >= 0 && value < static_cast<std::int32_t>(kAnimalNames.size());
}

}  // namespace pinlock
