/*
 * Checks the sentence that explains a hard mode refusal, using the language files from the source
 * tree. Each case gives a language, a refusal and a colour name for the pin, and the whole
 * sentence must match, so word order, gender and case endings are covered too.
 */
#include "services/hard_mode_text.hpp"

#include <gtest/gtest.h>

#include "services/localization.hpp"

namespace pinlock {
namespace {

using Reason = HardModeRefusal::Reason;

TEST(HardModeText, NamesThePinAndTheCellAsEachLanguageSaysThem) {
  Localization l = Localization::LoadFolder(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang");
  struct Case {
    const char* language;
    // The last number is the cell, counted from 0: 2 reads as "third" and 11 as "twelfth". The
    // notInCode sentences name no cell, so their 0 does not appear.
    HardModeRefusal refusal;
    const char* pinName;
    const char* expected;
  };
  const Case cases[] = {
      {"eng", {Reason::notInCode, 2, 0}, "sky", "a blue square is not in the code"},
      {"eng", {Reason::cellIs, 1, 2}, "vermillion", "the third cell is a red circle"},
      {"eng", {Reason::notInCell, 5, 0}, "orange", "an orange star is not in the first cell"},
      {"eng",
       {Reason::notWithLine, 4, 11},
       "green",
       "a green diamond cannot go in the twelfth cell with this line's other pins"},
      {"fra", {Reason::notInCode, 2, 0}, "sky", "un carré bleu n'est pas dans le code"},
      {"fra", {Reason::cellIs, 1, 2}, "vermillion", "la troisième case est un cercle rouge"},
      {"spa", {Reason::notInCell, 5, 1}, "orange", "una estrella naranja no está en la segunda casilla"},
      // German takes the dative after "in": the same cell reads differently in two sentences.
      {"deu", {Reason::cellIs, 1, 2}, "vermillion", "die dritte Zelle ist ein roter Kreis"},
      {"deu", {Reason::notInCell, 2, 2}, "sky", "ein blaues Quadrat ist nicht in der dritten Zelle"},
  };
  for (const Case& c : cases) {
    // Stops at a language that cannot be selected, since the text would then not be in the
    // language expected.
    ASSERT_TRUE(l.SetCurrentLanguage(c.language));
    EXPECT_EQ(HardModeReasonText(l, c.refusal, c.pinName), c.expected) << c.language;
  }
}

}  // namespace
}  // namespace pinlock
