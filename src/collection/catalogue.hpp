#pragma once

#include <filesystem>
#include <vector>

#include "collection/animal_db.hpp"
#include "collection/hat_db.hpp"
#include "persistence/data_file.hpp"

namespace pinlock {

// The designers' hat and animal entries (data/catalogue.json), in shop order.
struct Catalogue {
  static constexpr DataLimit kMaxFileBytes{1024 * 1024, "Catalogue::kMaxFileBytes"};
  static constexpr DataLimit kMaxEntries{64, "Catalogue::kMaxEntries"};

  std::vector<HatDB::Entry> hats;
  std::vector<AnimalDB::Entry> animals;

  // DataFileError when the file is missing, not JSON, or has a bad or repeated entry.
  [[nodiscard]] static Catalogue Load(const std::filesystem::path& file);
  // catalogue.json in the designer data folder.
  [[nodiscard]] static Catalogue LoadGameData();
};

}  // namespace pinlock
