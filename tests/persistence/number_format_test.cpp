/*
 * Pins down the text form of numbers: floats with at most seven significant digits and a decimal
 * separator that can be set, integers as plain decimal texts. The tests run formatting and parsing
 * against tables of values, then check what survives a round trip and what is refused. The
 * separator is reached through static calls and outlives a test, so the fixture notes it before
 * the body runs and puts it back afterwards.
 */
#include "persistence/number_format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "persistence/errors.hpp"

namespace {

using pinlock::NumberFormat;

class NumberFormatTest : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = NumberFormat::DecimalSeparator(); }
  void TearDown() override { NumberFormat::SetDecimalSeparator(previous_); }

 private:
  char previous_ = '.';
};

TEST_F(NumberFormatTest, FloatsAreWrittenWithAtMostSevenSignificantDigits) {
  NumberFormat::SetDecimalSeparator('.');
  // Both edges of the switch to exponent form are here. 1234567 has seven digits and stays plain,
  // while 12345678 has eight and is rounded to 1.234568E+07; 0.0001 stays plain, while 0.00001
  // becomes 1E-05.
  const std::vector<std::pair<float, std::string>> table = {
      {0.0f, "0"},
      {1.5f, "1.5"},
      {-2.25f, "-2.25"},
      {0.1f, "0.1"},
      {1.0f / 3.0f, "0.3333333"},
      {123456.7f, "123456.7"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {3.4028235e38f, "3.402823E+38"},
      {std::numeric_limits<float>::infinity(), "Infinity"},
      {-std::numeric_limits<float>::infinity(), "-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
  };
  for (const auto& [value, text] : table) EXPECT_EQ(NumberFormat::FormatFloat(value), text) << text;
}

TEST_F(NumberFormatTest, FloatsUseTheDevicesDecimalSeparator) {
  NumberFormat::SetDecimalSeparator(',');
  EXPECT_EQ(NumberFormat::FormatFloat(1.5f), "1,5");
  EXPECT_EQ(NumberFormat::FormatFloat(1.5e-7f), "1,5E-07");
  EXPECT_EQ(NumberFormat::ParseFloat("1,5"), 1.5f);
  EXPECT_EQ(NumberFormat::ParseFloat("1.5"), 1.5f) << "a save written under a point reads under a comma";
  // The other direction: a comma text must also read while the point is set.
  NumberFormat::SetDecimalSeparator('.');
  EXPECT_EQ(NumberFormat::ParseFloat("1,5"), 1.5f);
}

TEST_F(NumberFormatTest, FloatTextsReadBack) {
  NumberFormat::SetDecimalSeparator('.');
  for (const float value : {0.0f, 1.5f, -0.1f, 1e-5f, 12345678.0f, 3.4028235e38f, -1e-30f}) {
    const float back = NumberFormat::ParseFloat(NumberFormat::FormatFloat(value));
    // Seven digits do not identify each float exactly, so a relative error of one millionth is
    // allowed. 12345678 comes back as 12345680, off by 2 where about 12.3 is allowed. For 0 the
    // tolerance is 0 too, so zero must come back exact.
    EXPECT_NEAR(back, value, std::fabs(value) * 1e-6f) << value;
  }
  EXPECT_TRUE(std::isnan(NumberFormat::ParseFloat("NaN")));
  EXPECT_EQ(NumberFormat::ParseFloat("-Infinity"), -std::numeric_limits<float>::infinity());
  EXPECT_EQ(NumberFormat::ParseFloat("  +2.5e2 "), 250.0f);
  // A value too small for a float reads as zero, while one too large, 1e39 in the list below, is
  // an error.
  EXPECT_EQ(NumberFormat::ParseFloat("1e-50"), 0.0f);
  for (const char* bad : {"", " ", "abc", "1.5.5", "1e", "inf", "nan", "--1", "1e39", "0x10", "1 2", "."}) {
    EXPECT_THROW((void)NumberFormat::ParseFloat(bad), pinlock::FormatError) << bad;
    EXPECT_EQ(NumberFormat::TryParseFloat(bad), std::nullopt) << bad;
  }
}

TEST_F(NumberFormatTest, IntegersAreWholeDecimalTexts) {
  const std::vector<std::pair<std::string, std::int32_t>> good = {{"0", 0},
                                                                  {"-1", -1},
                                                                  {"+7", 7},
                                                                  {" 12 ", 12},
                                                                  {"\t42\n", 42},
                                                                  {"2147483647", INT32_MAX},
                                                                  {"-2147483648", INT32_MIN},
                                                                  {"007", 7}};
  for (const auto& [text, value] : good) EXPECT_EQ(NumberFormat::ParseInt32(text), value) << text;
  // The limits are tested one step apart: 2147483647 parses above and 2147483648 is refused here,
  // so an overflow is an error and not a wrapped value.
  for (const char* bad : {"", "-", "1.0", "1e3", "12a", "2147483648", "-2147483649", "1 2", "+-1", "0x1"}) {
    EXPECT_THROW((void)NumberFormat::ParseInt32(bad), pinlock::FormatError) << bad;
  }
  EXPECT_EQ(NumberFormat::ParseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(NumberFormat::ParseInt64("9223372036854775807"), INT64_MAX);
  EXPECT_THROW((void)NumberFormat::ParseInt64("9223372036854775808"), pinlock::FormatError);
  EXPECT_EQ(NumberFormat::FormatInt(INT64_MIN), "-9223372036854775808");
  EXPECT_EQ(NumberFormat::FormatInt(-5), "-5");
}

}  // namespace
