/*
 * Reads the economy file into an EconomyDesign, field by field, and returns the filled struct.
 * Load gives each number its own range, so a value outside it is reported with its field instead
 * of reaching the game. Amount and Amounts do the plain bounded reads, while the gift order and
 * the coin flight have checks of their own.
 */
#include "design/economy_design.hpp"

#include <limits>
#include <set>
#include <string>

#include "persistence/data_folder.hpp"

namespace pinlock {
namespace {

constexpr std::int64_t kHighestInt = std::numeric_limits<std::int32_t>::max();

std::int32_t Amount(const DataField& field, std::int64_t lowest) {
  // The cast keeps the value, because Int is given the 32-bit maximum as its upper bound.
  return static_cast<std::int32_t>(field.Int(lowest, kHighestInt));
}

std::vector<std::int32_t> Amounts(const DataField& list, std::int64_t lowest) {
  std::vector<std::int32_t> out;
  for (const DataField& item : list.Items(EconomyDesign::kMaxListItems)) out.push_back(Amount(item, lowest));
  return out;
}

}  // namespace

EconomyDesign EconomyDesign::LoadGameData() { return Load(AssetsFolder() / "economy.json"); }

EconomyDesign EconomyDesign::Load(const std::filesystem::path& path) {
  const DataFile file = DataFile::Read(path, kMaxFileBytes);
  const DataField r = file.root();
  EconomyDesign e;
  e.levelCompleteCoins = Amount(r["levelCompleteCoins"], 0);
  e.coinsShownPerWin = Amount(r["coinsShownPerWin"], 0);
  // Optional: without the key the struct's default of 50 stays. A reward that is given must be at
  // least 1.
  if (r.Has("adRewardCoins")) e.adRewardCoins = Amount(r["adRewardCoins"], 1);
  // The bar divides by its step counts.
  e.giftSteps = Amounts(r["giftSteps"], 1);
  e.hatPrices = Amounts(r["hatPrices"], 0);
  std::set<AnimalId> seen;
  for (const DataField& item : r["giftOrder"].Items(kMaxListItems, true)) {
    const auto id = AnimalFromName(item.Text());
    // Fail must not return here, because the next line dereferences `id`.
    if (!id || *id == AnimalId::none) item.Fail("is not an animal (owl to zebra)");
    if (!seen.insert(*id).second) item.Fail(MemberName(*id) + " is listed twice");
    e.giftOrder.push_back(*id);
  }
  const DataField flight = r["coinFlight"];
  e.coinFlight.pool = static_cast<std::int32_t>(flight["pool"].Int(1, kMaxCoinFlightPool));
  e.coinFlight.radius = static_cast<float>(flight["radius"].Number(0.0, 1.0));
  e.coinFlight.randomStartDelay = static_cast<float>(flight["randomStartDelay"].Number(0.0, 5.0));
  return e;
}

}  // namespace pinlock
