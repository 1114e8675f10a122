#include "design/economy_design.hpp"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "design/design_data.hpp"
#include "persistence/data_folder.hpp"

namespace pinlock {
namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(const std::filesystem::path& file) : file_(file) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw DesignDataError(file_, field, problem);
  }

  std::int32_t Int(const json& v, const std::string& field, std::int32_t lowest) const {
    if (!v.is_number_integer()) Fail(field, "should be a whole number");
    const auto n = v.get<std::int64_t>();
    if (n < lowest || n > std::numeric_limits<std::int32_t>::max()) {
      Fail(field, "should be at least " + std::to_string(lowest) + " and fit 32 bits");
    }
    return static_cast<std::int32_t>(n);
  }

  float Number(const json& v, const std::string& field, float lowest, float highest) const {
    if (!v.is_number()) Fail(field, "should be a number");
    const float x = v.get<float>();
    if (x < lowest || x > highest)
      Fail(field, "should be between " + std::to_string(lowest) + " and " + std::to_string(highest));
    return x;
  }

  std::vector<std::int32_t> Ints(const json& doc, const char* name, std::int32_t lowest) const {
    if (!doc.contains(name) || !doc[name].is_array() || doc[name].empty()) Fail(name, "should be a non-empty list");
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < doc[name].size(); ++i) {
      out.push_back(Int(doc[name][i], std::string(name) + "[" + std::to_string(i) + "]", lowest));
    }
    return out;
  }

  const json& Member(const json& doc, const char* name) const {
    if (!doc.contains(name)) Fail(name, "is missing");
    return doc[name];
  }

 private:
  std::filesystem::path file_;
};

}  // namespace

EconomyDesign EconomyDesign::LoadGameData() { return Load(AssetsFolder() / "economy.json"); }

EconomyDesign EconomyDesign::Load(const std::filesystem::path& file) {
  const Reader r(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) r.Fail("", "cannot be read");
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::parse_error& e) {
    r.Fail("", std::string("is not JSON (") + e.what() + ")");
  }
  if (!doc.is_object()) r.Fail("", "should be an object");

  EconomyDesign e;
  e.levelCompleteCoins = r.Int(r.Member(doc, "levelCompleteCoins"), "levelCompleteCoins", 0);
  e.coinsShownPerWin = r.Int(r.Member(doc, "coinsShownPerWin"), "coinsShownPerWin", 0);
  if (doc.contains("adRewardCoins")) e.adRewardCoins = r.Int(doc["adRewardCoins"], "adRewardCoins", 1);
  // The bar divides by its step counts.
  e.giftSteps = r.Ints(doc, "giftSteps", 1);
  e.hatPrices = r.Ints(doc, "hatPrices", 0);
  const json& order = r.Member(doc, "giftOrder");
  if (!order.is_array()) r.Fail("giftOrder", "should be a list of animals");
  std::set<AnimalId> seen;
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::string field = "giftOrder[" + std::to_string(i) + "]";
    const auto id = order[i].is_string() ? AnimalFromName(order[i].get<std::string>()) : std::nullopt;
    if (!id || *id == AnimalId::none) r.Fail(field, "is not an animal (owl to zebra)");
    if (!seen.insert(*id).second) r.Fail(field, MemberName(*id) + " is listed twice");
    e.giftOrder.push_back(*id);
  }
  const json& flight = r.Member(doc, "coinFlight");
  if (!flight.is_object()) r.Fail("coinFlight", "should be an object");
  e.coinFlight.pool = r.Int(r.Member(flight, "pool"), "coinFlight.pool", 1);
  e.coinFlight.radius = r.Number(r.Member(flight, "radius"), "coinFlight.radius", 0.0f, 1.0f);
  e.coinFlight.randomStartDelay =
      r.Number(r.Member(flight, "randomStartDelay"), "coinFlight.randomStartDelay", 0.0f, 5.0f);
  return e;
}

}  // namespace pinlock
