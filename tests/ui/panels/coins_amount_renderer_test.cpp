/*
 * Checks how a coin amount becomes text and how a counter shows it. FormatN0 rounds to a whole
 * number, clamps it to the signed 64-bit range and groups its digits by language. The renderer
 * tests add coins to the store, step frames and read the text component. Animated counters are
 * also read in mid-count, so the number of frames stepped before a check matters there.
 */
#include "ui/panels/coins_amount_renderer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "panels_fixture.hpp"
#include "ui/panels/number_grouping.hpp"
#include "ui/settings_reducer.hpp"

namespace {

using pinlock::FormatN0;

struct GroupingCase {
  double value;
  const char* language;
  std::string expected;
};

TEST(FormatN0, GroupsDigitsTheWayEachLanguageDoes) {
  // French groups with the narrow no-break space, which does not compare equal to an ordinary
  // space.
  const std::string nnbsp = "\u202F";
  const std::vector<GroupingCase> cases = {
      {0, "eng", "0"},
      {999, "eng", "999"},
      {1234, "eng", "1,234"},
      {1234567, "eng", "1,234,567"},
      {100000, "eng", "100,000"},
      {1234, "fra", "1" + nnbsp + "234"},
      {1234567, "fra", "1" + nnbsp + "234" + nnbsp + "567"},
      {1234, "deu", "1.234"},
      {1234567, "deu", "1.234.567"},
      {1234, "spa", "1234"},  // Spanish leaves four-digit numbers whole
      {9999, "spa", "9999"},
      {12345, "spa", "12.345"},
      {1234567, "spa", "1.234.567"},
      {1234, "xyz", "1,234"},  // a language without its own rule groups as in English
      {-1234, "eng", "-1,234"},
      {-999, "deu", "-999"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatN0(c.value, c.language), c.expected) << c.value << " in " << c.language;
  }
}

// Rounding half to even would give 1,234 and -2 for the two halves here. Rounding also comes
// before grouping: 999.6 becomes 1000 first and so gets its separator.
TEST(FormatN0, RoundsToTheNearestWholeNumberWithHalvesAwayFromZero) {
  EXPECT_EQ(FormatN0(1234.5, "eng"), "1,235");
  EXPECT_EQ(FormatN0(1234.49, "eng"), "1,234");
  EXPECT_EQ(FormatN0(999.6, "eng"), "1,000");
  EXPECT_EQ(FormatN0(-2.5, "eng"), "-3");
  EXPECT_EQ(FormatN0(-0.4, "eng"), "0") << "no negative zero";
}

// Converting a double beyond the integer's range is undefined in C++, so the limits must be
// applied before the conversion. NaN compares false with both limits and needs a case of its own.
TEST(FormatN0, ValuesOutsideTheRangeAreClampedAndNanIsZero) {
  EXPECT_EQ(FormatN0(std::numeric_limits<double>::quiet_NaN(), "eng"), "0");
  EXPECT_EQ(FormatN0(1e30, "eng"), "9,223,372,036,854,775,807");
  EXPECT_EQ(FormatN0(-1e30, "eng"), "-9,223,372,036,854,775,808");
  EXPECT_EQ(FormatN0(std::numeric_limits<double>::infinity(), "deu"), "9.223.372.036.854.775.807");
}

class CoinsAmountRendererTest : public panels_test::PanelsTest {
 protected:
  engine::Text& AddCounter(bool animated) {
    engine::GameObject& object = Make("coins");
    auto& text = object.AddComponent<engine::Text>();
    // Kept beside the returned text so that a test can also ask for the remembered amount.
    counter = &object.AddComponent<pinlock::CoinsAmountRenderer>(&text, animated);
    object.SetActive(true);
    return text;
  }

  pinlock::CoinsAmountRenderer* counter = nullptr;
};

TEST_F(CoinsAmountRendererTest, WithoutAnimationItShowsEachNewAmount) {
  engine::Text& text = AddCounter(false);
  Step();
  EXPECT_EQ(text.text, "0");
  AddCoins(120);
  Step();
  EXPECT_EQ(text.text, "120");
  AddCoins(30);
  Step();
  EXPECT_EQ(text.text, "150");
  // 120 + 30 + 1084 = 1234, the first total here that needs a separator.
  AddCoins(1084);
  Step();
  EXPECT_EQ(text.text, "1,234");
  EXPECT_EQ(counter->lastAmount(), 1234);
}

TEST_F(CoinsAmountRendererTest, AnimatedItCountsUpFromZeroToTheStoredCoinsInOneSecond) {
  // The coins are in the store before the counter exists, so the whole 400 is counted up from
  // zero.
  AddCoins(400);
  Step();
  engine::Text& text = AddCounter(true);
  Step();  // starts at "0" and starts the count on its first frame
  EXPECT_EQ(counter->lastAmount(), 400) << "remembered at once, before the count ends";
  StepSeconds(0.5f);
  // Quadratic ease-in: a quarter of the way at half time.
  EXPECT_NEAR(std::stod(text.text), 100.0, 8.0);
  StepSeconds(0.5f);
  EXPECT_EQ(text.text, "400");
}

TEST_F(CoinsAmountRendererTest, ANewAmountDuringTheCountStartsASecondCountFromThePreviousTarget) {
  engine::Text& text = AddCounter(true);
  Step();
  AddCoins(100);
  Step();
  StepSeconds(0.5f);
  AddCoins(100);  // 200, while the first count is half-way
  Step();
  // The first count alone would show about a quarter of 100 here, so a reading of 100 or more
  // comes from the second.
  const double startOfSecond = std::stod(text.text);
  EXPECT_GE(startOfSecond, 100.0) << "the second count starts from 100 and writes after the first";
  EXPECT_LT(startOfSecond, 102.0);
  StepSeconds(0.5f);  // the first count has ended; the second goes on
  EXPECT_GT(std::stod(text.text), 100.0);
  EXPECT_LT(std::stod(text.text), 200.0);
  // Brings the second count to 1.05 seconds, just past its one-second length.
  StepSeconds(0.55f);
  EXPECT_EQ(text.text, "200");
}

TEST_F(CoinsAmountRendererTest, ALanguageChangeRegroupsTheAmountOnShow) {
  engine::Text& text = AddCounter(false);
  // Five digits, because Spanish would leave a four-digit amount without a separator.
  AddCoins(12345);
  Step(2);
  ASSERT_EQ(text.text, "12,345");
  const std::vector<std::string> expected = {"12\u202F345", "12.345", "12.345", "12,345"};  // fra, spa, deu, eng
  for (const std::string& shown : expected) {
    // Moves on to the next language; the fourth toggle is back at English. The text is read
    // without a Step(), so the regrouping has to happen during the dispatch.
    pinlock::UIDux::Dispatch(pinlock::SettingsReducer::ActionCreator::toggle(pinlock::Settings::Type::lang));
    EXPECT_EQ(text.text, shown) << pinlock::Localization::Shared().CurrentLanguage();
  }
}

}  // namespace
