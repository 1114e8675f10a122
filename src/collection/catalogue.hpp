#pragma once

#include <filesystem>
#include <stdexcept>
#include <vector>

#include "collection/animal_db.hpp"
#include "collection/hat_db.hpp"

namespace pinlock {

// A catalogue file with a bad value; the message names the file and the field.
class CatalogueError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The designers' hat and animal entries (data/catalogue.json), in shop order.
struct Catalogue {
  std::vector<HatDB::Entry> hats;
  std::vector<AnimalDB::Entry> animals;

  // CatalogueError when the file is missing, not JSON, or has a bad or repeated entry.
  [[nodiscard]] static Catalogue Load(const std::filesystem::path& file);
  // catalogue.json in the designer data folder.
  [[nodiscard]] static Catalogue LoadGameData();
};

}  // namespace pinlock
