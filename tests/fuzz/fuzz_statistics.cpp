// The player's statistics as the save holds them: any stored text loads as a sane record (the empty one
// when it is damaged), which is stored and loaded back as itself.
#include <cstdlib>

#include "core/player_statistics.hpp"
#include "core/statistics_recorder.hpp"
#include "fuzz_input.hpp"
#include "fuzz_store.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!fuzz::Plant("statistics", fuzz::Text(data, size))) return 0;
  pinlock::DocumentDB& db = fuzz::Store();
  const pinlock::PlayerStatistics loaded = pinlock::LoadPlayerStatistics(db);
  const double rate = loaded.WinRate();
  if (!(rate >= 0.0 && rate <= 1.0) || loaded.won > loaded.played || !(loaded.Sanitised() == loaded)) std::abort();
  pinlock::StorePlayerStatistics(db, loaded);
  if (!(pinlock::LoadPlayerStatistics(db) == loaded)) std::abort();
  return 0;
}
