#pragma once

#include <memory>
#include <string>
#include <vector>

#include "collection/animal_id.hpp"
#include "engine/scene_singleton.hpp"
#include "persistence/da_object_set.hpp"

namespace pinlock {

// The animal catalogue: the designers' entries in shop order, and the animals the player owns
// ("animalbuyed" in the user store, {none} on a first start). The static operations act on the
// scene's catalogue and throw std::logic_error when there is none.
class AnimalDB final : public engine::SceneSingleton<AnimalDB> {
 public:
  using Id = AnimalId;

  struct Entry {
    std::string thumbnail;  // the shop picture
    Id id = Id::none;
    std::string nameKey;  // term of the display name
  };

  static constexpr const char* KEY_BUYED = "animalbuyed";
  static constexpr Id DEFAULT_OWNED = Id::none;

  explicit AnimalDB(std::vector<Entry> entries = {});

  [[nodiscard]] static const std::vector<Entry>& GetAll();
  [[nodiscard]] static bool IsBuy(Id id);
  // Adds the animal to the owned set and stores the whole set at once.
  static void FlagBuy(Id id);
  // The same as part of a batch: owned from the batch's commit on.
  static void FlagBuy(Id id, DocumentBatch& batch);

  [[nodiscard]] const std::vector<Entry>& entries() const noexcept { return m_entry; }

 protected:
  void SingletonAwake() override;

 private:
  [[nodiscard]] static AnimalDB& RequireInstance();
  DAObjectSet<Id>& Buyed();

  std::vector<Entry> m_entry;
  std::unique_ptr<DAObjectSet<Id>> m_daoBuyed;
};

}  // namespace pinlock
