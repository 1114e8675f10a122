/*
 * Checks the words for lines, pins, the end of a level and coins against the shipped design and
 * language files. Read wraps the given cells in a grid of one line and passes that line to a
 * BoardReading made from the design's pins. The current language belongs to the shared
 * Localization, so it is set back to English before and after each test.
 */
#include "interface/board_reading.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/grid.hpp"
#include "services/localization.hpp"
#include "services/text_keys.hpp"

namespace {

using pinlock::BoardReading;
using pinlock::Cell;
using pinlock::CellState;
using pinlock::Localization;

class BoardReadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Localization::Shared().Replace(Localization::LoadFolder(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang"));
    (void)Localization::Shared().SetCurrentLanguage("eng");
  }
  void TearDown() override { (void)Localization::Shared().SetCurrentLanguage("eng"); }

  static std::string Read(std::size_t index, std::vector<Cell> cells) {
    const pinlock::Grid grid({pinlock::Line{std::move(cells), pinlock::LineState::completed}},
                             pinlock::GridState::inProgress, 1);
    return Reading().Line(index, grid.lines()[0]);
  }

  static BoardReading Reading() { return BoardReading(pinlock::LoadDesignData(DesignFile()).pins); }
  static std::filesystem::path DesignFile() { return std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json"; }
};

TEST_F(BoardReadingTest, ALineReadsAsItsPinsAndTheirMarksInTheCellsOrder) {
  struct Case {
    std::string language;
    std::size_t index;
    std::vector<Cell> cells;
    std::string words;
  };
  const std::vector<Case> cases{
      {"eng",
       1,
       {{5, CellState::ok}, {2, CellState::notInPlace}, {3, CellState::ko}},
       "line 2: orange star, right place; sky blue square, elsewhere; yellow triangle, not in the code"},
      // A line being filled: placed pins have no mark yet, free cells say so.
      {"eng", 0, {{1, CellState::placed}, {0, CellState::empty}}, "line 1: vermillion circle; empty"},
      {"fra",
       2,
       {{6, CellState::ok}, {7, CellState::ko}},
       "ligne 3 : croix bleu, bien placé; cœur rose, absent du code"},
      {"deu", 0, {{10, CellState::notInPlace}}, "Zeile 1: Sechseck in Braun, anderswo"},
  };
  // The table mixes languages on purpose, as the order of symbol and colour differs between them:
  // "orange star" in English, "croix bleu" in French.
  for (const Case& c : cases) {
    ASSERT_TRUE(Localization::Shared().SetCurrentLanguage(c.language));
    EXPECT_EQ(Read(c.index, c.cells), c.words);
  }
}

TEST_F(BoardReadingTest, EveryPinKindHasAColourAndASymbolInEveryLanguage) {
  const Localization& l = Localization::Shared();
  // The terms are found by a prefix joined to the pin's name or symbol, so a new pin kind in the
  // design needs both terms in each language.
  for (const pinlock::PinKind& kind : pinlock::LoadDesignData(DesignFile()).pins) {
    for (const std::string& language : l.GetAllLanguages()) {
      EXPECT_TRUE(l.HasTerm(std::string(pinlock::text::A11Y_COLOUR_PREFIX) + kind.name, language))
          << language << " " << kind.name;
      EXPECT_TRUE(l.HasTerm(std::string(pinlock::text::A11Y_SYMBOL_PREFIX) + kind.symbol, language))
          << language << " " << kind.symbol;
    }
  }
  // An unknown id falls back to its number.
  EXPECT_EQ(Reading().PinName(99), "99") << "a pin the data does not know is still read";
}

TEST_F(BoardReadingTest, TheEndOfALevelAndCoinsAreSaidInWords) {
  EXPECT_EQ(BoardReading::Won(3, 8), "Lock opened! in 3 of 8 lines");
  const std::vector<std::int32_t> code{1, 2, 3};
  // The code is given as ids and read as pin names in the same order, with commas between them.
  EXPECT_EQ(Reading().Lost(code),
            "Out of lines. The hidden code was: vermillion circle, sky blue square, yellow triangle");
  EXPECT_EQ(BoardReading::CoinsGained(25), "25 coins gained");
}

}  // namespace
