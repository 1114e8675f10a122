// The level in progress as the save holds it: any stored text loads as a record (the empty one when it is
// damaged), a loaded record is stored and loaded back as itself, and checking it against a puzzle answers.
#include <cstdlib>
#include <vector>

#include "core/level_in_progress.hpp"
#include "fuzz_input.hpp"
#include "fuzz_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzz::Plant("levelInProgress", fuzz::Text(data, size))) return 0;
  pinlock::DocumentDB& db = fuzz::Store();
  const pinlock::LevelInProgress loaded = pinlock::LoadLevelInProgress(db);
  const std::vector<std::int32_t> offered{0, 1, 2, 3, 4};
  const std::vector<std::int32_t> code{4, 0, 0, 2};
  (void)loaded.Mismatch(3, 4, 8, offered, code);
  pinlock::StoreLevelInProgress(db, loaded);
  if (!(pinlock::LoadLevelInProgress(db) == loaded)) std::abort();
  return 0;
}
