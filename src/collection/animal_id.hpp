#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pinlock {

// The animals; `AnimalDB::Id` names the same type.
enum class AnimalId : std::int32_t {
  none = 0,
  owl = 1,
  pig = 2,
  snak = 3,
  reindeer = 4,
  parrot = 5,
  sheep = 6,
  rhino = 7,
  flamingo = 8,
  zebra = 9,
};

// Every animal, `none` left out.
inline constexpr std::array<AnimalId, 9> ALL_ANIMALS = {AnimalId::owl,      AnimalId::pig,      AnimalId::snak,
                                                        AnimalId::reindeer, AnimalId::parrot,   AnimalId::sheep,
                                                        AnimalId::rhino,    AnimalId::flamingo, AnimalId::zebra};

// "owl"; a value outside the enumeration gives its number.
[[nodiscard]] std::string MemberName(AnimalId id);
[[nodiscard]] std::optional<AnimalId> AnimalFromName(std::string_view name);
// `none` or one of ALL_ANIMALS.
[[nodiscard]] bool IsKnownAnimal(AnimalId id) noexcept;

}  // namespace pinlock
