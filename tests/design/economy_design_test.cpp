/*
 * Loads economy files through EconomyDesign::Load and checks both outcomes: the shipped file must
 * hold to the game's rules, and a damaged one must be refused with an error naming the field at
 * fault. The refusal tests are tables whose rows are written in turn to one path in a temporary
 * directory and then loaded. The last test also compares the wording of the problem, so a changed
 * bound or message has to be changed there too.
 */
#include "design/economy_design.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "support/bad_data_files.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(EconomyDesign, TheShippedFileGivesEveryGiftOnceAndStepsOfAtLeastOne) {
  const auto e = pinlock::EconomyDesign::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "economy.json");
  EXPECT_GT(e.levelCompleteCoins, 0);
  // Equal sizes alone would not show a repeated animal; they do here because Load refuses repeats,
  // as the owl, owl row below checks.
  EXPECT_EQ(e.giftOrder.size(), pinlock::ALL_ANIMALS.size());
  for (const auto steps : e.giftSteps) EXPECT_GE(steps, 1);
  EXPECT_FALSE(e.hatPrices.empty());
}

TEST(EconomyDesign, ABadValueNamesItsField) {
  testing_support::TempDir dir;
  // Fields shared by most rows, left without a closing brace so that each row adds its own. The
  // levelCompleteCoins row spells out its fields instead, since this text already holds that key.
  const std::string good = R"("levelCompleteCoins": 25, "coinsShownPerWin": 12, "hatPrices": [100],
      "coinFlight": {"pool": 10, "radius": 0.2, "randomStartDelay": 0.1})";
  struct Case {
    std::string body;
    std::string field;
  };
  // Indexes count from zero and point at the offending item: [3, 0] fails at giftSteps[1]. An
  // empty list has no item to blame, so the list itself is named.
  const std::vector<Case> cases = {
      {R"({"giftSteps": [3, 0], "giftOrder": ["owl"], )" + good + "}", "giftSteps[1]"},
      {R"({"giftSteps": [3], "giftOrder": ["owl", "cat"], )" + good + "}", "giftOrder[1]"},
      {R"({"giftSteps": [3], "giftOrder": ["owl", "owl"], )" + good + "}", "giftOrder[1]"},
      {R"({"giftSteps": [3], "giftOrder": ["owl"], "levelCompleteCoins": -1, "coinsShownPerWin": 1,
          "hatPrices": [1], "coinFlight": {"pool": 1, "radius": 0.2, "randomStartDelay": 0}})",
       "levelCompleteCoins"},
      {R"({"giftSteps": [], "giftOrder": [], )" + good + "}", "giftSteps"},
  };
  for (const Case& c : cases) {
    const auto file = dir.path() / "economy.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file.
    std::ofstream(file) << c.body;
    try {
      (void)pinlock::EconomyDesign::Load(file);
      ADD_FAILURE() << c.body;
    } catch (const pinlock::DataFileError& e) {
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
}

TEST(EconomyDesign, AFileBeyondItsBoundsNamesTheFieldAndTheBound) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "economy.json";
  const auto economy = [](const std::string& pool, const std::string& prices) {
    return R"({"levelCompleteCoins": 25, "coinsShownPerWin": 12, "giftSteps": [3], "giftOrder": ["owl"],
        "hatPrices": )" +
           prices + R"(, "coinFlight": {"pool": )" + pool + R"(, "radius": 0.2, "randomStartDelay": 0}})";
  };
  // One item here and 64 from the loop make 65, one over the bound; the row that uses it adds the
  // closing bracket.
  std::string prices = "[1";
  for (int i = 0; i < 64; ++i) prices += ", 1";
  struct Case {
    std::string text;
    std::string field;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {testing_support::LargerThan(pinlock::EconomyDesign::kMaxFileBytes), "",
       "is larger than 65536 bytes (EconomyDesign::kMaxFileBytes)"},
      {testing_support::NestedTooDeep("giftSteps"), "", "nests arrays and objects deeper than 64 levels"},
      {economy("100000", "[1]"), "coinFlight.pool", "is 100000; at most 256 (EconomyDesign::kMaxCoinFlightPool)"},
      {economy("10", prices + "]"), "hatPrices", "has 65 items; at most 64 (EconomyDesign::kMaxListItems)"},
      {economy("\"10\"", "[1]"), "coinFlight.pool", "must be a whole number, not a text"},
  };
  for (const Case& c : cases) {
    std::ofstream(file, std::ios::trunc) << c.text;
    testing_support::ExpectRefused([&] { (void)pinlock::EconomyDesign::Load(file); }, file, c.field, c.problem);
  }
}

}  // namespace
