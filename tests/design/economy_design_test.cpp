#include "design/economy_design.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "design/design_data.hpp"
#include "support/temp_dir.hpp"

namespace {

TEST(EconomyDesign, TheShippedFileGivesEveryGiftOnceAndStepsOfAtLeastOne) {
  const auto e = pinlock::EconomyDesign::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "economy.json");
  EXPECT_GT(e.levelCompleteCoins, 0);
  EXPECT_EQ(e.giftOrder.size(), pinlock::ALL_ANIMALS.size());
  for (const auto steps : e.giftSteps) EXPECT_GE(steps, 1);
  EXPECT_FALSE(e.hatPrices.empty());
}

TEST(EconomyDesign, ABadValueNamesItsField) {
  testing_support::TempDir dir;
  const std::string good = R"("levelCompleteCoins": 25, "coinsShownPerWin": 12, "hatPrices": [100],
      "coinFlight": {"pool": 10, "radius": 0.2, "randomStartDelay": 0.1})";
  struct Case {
    std::string body;
    std::string field;
  };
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
    std::ofstream(file) << c.body;
    try {
      (void)pinlock::EconomyDesign::Load(file);
      ADD_FAILURE() << c.body;
    } catch (const pinlock::DataFileError& e) {
      EXPECT_EQ(e.field(), c.field) << e.what();
    }
  }
}

}  // namespace
