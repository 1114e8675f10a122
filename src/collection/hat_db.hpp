#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "collection/hat.hpp"
#include "engine/scene_singleton.hpp"
#include "persistence/da_object_set.hpp"

namespace pinlock {

// The hat catalogue: the designers' entries in shop order, and the hats the player owns
// ("hatbuyed" in the user store, {hat9} on a first start). "No hat" is always owned and is never
// for sale. The static operations act on the scene's catalogue and throw std::logic_error when
// there is none.
class HatDB final : public engine::SceneSingleton<HatDB> {
 public:
  struct Entry {
    Hat id = Hat::hat0None;
    glm::vec3 position{0.0f};                    // local position on the head
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  // applied as a world rotation
    glm::vec3 scale{1.0f};                       // local scale
    std::string mesh;
    std::string material;
    std::string thumnail;  // the shop picture
    std::string nameKey;   // term of the display name
  };

  static constexpr const char* KEY_BUYED = "hatbuyed";
  static constexpr Hat DEFAULT_OWNED = Hat::hat9;

  explicit HatDB(std::vector<Entry> entries = {});

  [[nodiscard]] static const std::vector<Entry>& GetAll();
  // The entries a shop or a random unlock may offer, in shop order: every hat but "no hat".
  [[nodiscard]] static std::vector<const Entry*> GetLockable();
  // std::out_of_range for a hat without an entry.
  [[nodiscard]] static const Entry& Get(Hat hat);
  // Always true for "no hat".
  [[nodiscard]] static bool IsBuy(Hat hat);
  // Adds the hat to the owned set and stores the whole set at once; "no hat" needs no buying.
  static void FlagBuy(Hat hat);
  // The same as part of a batch: owned from the batch's commit on.
  static void FlagBuy(Hat hat, DocumentBatch& batch);

  [[nodiscard]] const std::vector<Entry>& entries() const noexcept { return m_entries; }
  // The owned hats in order of first ownership.
  [[nodiscard]] const std::vector<Hat>& Owned();

 protected:
  void SingletonAwake() override;

 private:
  [[nodiscard]] static HatDB& RequireInstance();
  DAObjectSet<Hat>& Buyed();

  std::vector<Entry> m_entries;
  std::map<Hat, std::size_t> m_dicoEntries;  // index into m_entries
  std::unique_ptr<DAObjectSet<Hat>> m_daoBuyed;
};

}  // namespace pinlock
