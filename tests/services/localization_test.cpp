/*
 * Checks the translation tables with the shipped folder and with small tables made for each test.
 * A folder holds languages.json, which lists the languages, and one term file per language named
 * after its code. Bad input must end in a DataFileError naming the file and, where there is one,
 * the field, while a term that some language lacks only logs a warning. The last test goes through
 * the shared instance, which the translation helper reads, and empties it when done.
 */
#include "services/localization.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "services/text_keys.hpp"
#include "services/translation_helper.hpp"
#include "support/bad_data_files.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using pinlock::DataFileError;
using pinlock::Localization;
namespace text = pinlock::text;

namespace {

const std::filesystem::path kLang = std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "lang";

// Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of the
// statement, so a loader can read the file straight away.
void WriteFile(const std::filesystem::path& file, const std::string& content) {
  std::ofstream(file, std::ios::binary) << content;
}

// Each language has its part: English comes first and is the fallback, French lacks "only.eng" so
// that the fallback is needed, and the third is disabled.
Localization Small() {
  return Localization({{"eng", "English", false}, {"fra", "Français", false}, {"xxx", "Hidden", true}},
                      {{"eng", {{"level", "Level"}, {"only.eng", "English only"}}},
                       {"fra", {{"level", "Niveau"}}},
                       {"xxx", {{"level", "Xx"}}}});
}

}  // namespace

TEST(LocalizationData, ShipsEnglishFirstThenFrenchSpanishGermanAllEnabled) {
  const Localization l = Localization::LoadFolder(kLang);
  EXPECT_EQ(l.GetAllLanguages(), (std::vector<std::string>{"eng", "fra", "spa", "deu"}));
  // Passing false also lists disabled languages, so equal lists mean that none is disabled.
  EXPECT_EQ(l.GetAllLanguages(false), l.GetAllLanguages());
  // Nothing has been chosen yet, so the first language in the list is the current one; the order
  // in the shipped file decides it.
  EXPECT_EQ(l.CurrentLanguage(), "eng");
  std::vector<std::string> names;
  for (const auto& language : l.languages()) names.push_back(language.displayName);
  EXPECT_EQ(names, (std::vector<std::string>{"English", "Français", "Español", "Deutsch"}));
}

TEST(LocalizationData, EveryLanguageHasEveryTermTheGameShowsAndNoOther) {
  const Localization l = Localization::LoadFolder(kLang);
  const auto& keys = l.GetTermsList();
  for (std::string_view key : text::ALL) {
    EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
  }
  std::size_t notifications = 0;
  for (const auto& key : keys) notifications += key.starts_with(text::NOTIFICATION_PREFIX) ? 1 : 0;
  EXPECT_GE(notifications, 3u);
  for (const auto& language : l.GetAllLanguages()) {
    std::set<std::string> texts;
    for (const auto& key : keys) {
      // HasTerm is asked first because Translate falls back to the first language and would hide a
      // gap. ASSERT stops at the first missing term.
      ASSERT_TRUE(l.HasTerm(key, language)) << language << " lacks " << key;
      const std::string t = l.Translate(key, language);
      EXPECT_FALSE(t.empty()) << language << " " << key;
      texts.insert(t);
    }
  }
  // Translated, not copied: the level title differs in French.
  EXPECT_EQ(l.Translate(text::LEVEL, "fra"), "Niveau");
  // A German entry that was missing or merely copied would give the English text here.
  EXPECT_NE(l.Translate(text::RULES_TEXT, "deu"), l.Translate(text::RULES_TEXT, "eng"));
}

TEST(Localization, AMissingTermFallsBackToTheFirstLanguageThenToTheKey) {
  Localization l = Small();
  ASSERT_TRUE(l.SetCurrentLanguage("fra"));
  EXPECT_EQ(l.Translate("level"), "Niveau");
  // French has no such term, so the first language answers. The next key is in no language and
  // comes back unchanged.
  EXPECT_EQ(l.Translate("only.eng"), "English only");
  EXPECT_EQ(l.Translate("nowhere"), "nowhere");
}

TEST(Localization, DisabledAndUnknownLanguagesCannotBeChosenAndAreLeftOutOfTheList) {
  Localization l = Small();
  std::vector<std::string> changes;
  auto sub = l.LanguageChanged().Subscribe([&](const std::string& name) { changes.push_back(name); });
  EXPECT_EQ(l.GetAllLanguages(), (std::vector<std::string>{"eng", "fra"}));
  EXPECT_EQ(l.GetAllLanguages(false), (std::vector<std::string>{"eng", "fra", "xxx"}));
  // A disabled language is refused even though the full list names it.
  EXPECT_FALSE(l.SetCurrentLanguage("xxx"));
  // Codes are compared with their case, so "ENG" is not "eng".
  EXPECT_FALSE(l.SetCurrentLanguage("ENG"));
  EXPECT_TRUE(l.SetCurrentLanguage("eng"));  // already current: no change
  EXPECT_TRUE(l.SetCurrentLanguage("fra"));
  EXPECT_EQ(l.CurrentLanguage(), "fra");
  // Of the four calls only the last one changed anything; refused choices and the repeated "eng"
  // send no event.
  EXPECT_EQ(changes, std::vector<std::string>{"fra"});
}

TEST(Localization, ReplaceKeepsTheCurrentLanguageWhileTheNewDataStillOffersIt) {
  Localization l = Small();
  ASSERT_TRUE(l.SetCurrentLanguage("fra"));
  // The new table still offers French, so the choice survives instead of going back to English,
  // the first entry.
  l.Replace(Small());
  EXPECT_EQ(l.CurrentLanguage(), "fra");
  // French is gone from this table, so the current language becomes its first one.
  l.Replace(Localization({{"deu", "Deutsch", false}}, {{"deu", {{"level", "Level"}}}}));
  EXPECT_EQ(l.CurrentLanguage(), "deu");
}

TEST(Localization, BadFilesAreReportedWithTheirFileAndField) {
  // One bad folder: the text of languages.json, the text of eng.json and the part of the error
  // message that must appear.
  struct Case {
    std::string name;
    std::string languages;
    std::string eng;
    std::string expected;  // fragments of the message
  };
  // Only languages.json and eng.json are ever written, so the last case gets its missing file
  // simply by listing "fra".
  const std::vector<Case> cases = {
      {"list not JSON", "{", R"({})", "languages.json: is not valid JSON"},
      {"no list", R"({"langs":[]})", R"({})", "languages.json: languages:"},
      {"empty list", R"({"languages":[]})", R"({})", "languages.json: languages: must not be empty"},
      {"bad code", R"({"languages":[{"name":"english","displayName":"English"}]})", R"({})", "languages[0].name"},
      {"no display name", R"({"languages":[{"name":"eng"}]})", R"({})", "languages[0].displayName"},
      {"bad disabled", R"({"languages":[{"name":"eng","displayName":"E","disabled":"no"}]})", R"({})",
       "languages[0].disabled"},
      {"repeated", R"({"languages":[{"name":"eng","displayName":"E"},{"name":"eng","displayName":"E"}]})", R"({})",
       "languages[1].name: repeats eng"},
      {"term not text", R"({"languages":[{"name":"eng","displayName":"E"}]})", R"({"level":3})", "eng.json: level"},
      {"terms not object", R"({"languages":[{"name":"eng","displayName":"E"}]})", R"([])",
       "eng.json: must hold one JSON object, not a list"},
      {"missing term file", R"({"languages":[{"name":"eng","displayName":"E"},{"name":"fra","displayName":"F"}]})",
       R"({})", "fra.json: cannot be read"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so no file from an earlier one can be picked up.
    testing_support::TempDir dir;
    WriteFile(dir.path() / "languages.json", c.languages);
    WriteFile(dir.path() / "eng.json", c.eng);
    try {
      (void)Localization::LoadFolder(dir.path());
      // Reached only when the bad folder loads without an exception.
      ADD_FAILURE() << c.name << ": loaded";
    } catch (const DataFileError& e) {
      EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << c.name << ": " << e.what();
    }
  }
}

TEST(Localization, AFileBeyondItsBoundsNamesTheFieldAndTheBound) {
  const std::string english = R"({"languages":[{"name":"eng","displayName":"E"}]})";
  std::string many = R"({"languages":[{"name":"eng","displayName":"E"})";
  // One entry plus 32 more makes 33, one over the bound. All of them repeat "eng", yet the count
  // is the expected complaint, so the bound must be checked before repeats are.
  for (int i = 0; i < 32; ++i) many += R"(,{"name":"eng","displayName":"E"})";
  std::string terms = R"({"t0":"x")";
  // t0 and then t1 to t4096 make 4097 members, one more than allowed. The closing brace is added
  // in the table below.
  for (int i = 1; i < 4097; ++i) terms += ",\"t" + std::to_string(i) + "\":\"x\"";
  // An empty field means that the problem concerns the whole file.
  struct Case {
    std::string languages;
    std::string eng;
    std::string file;
    std::string field;
    std::string problem;
  };
  const std::vector<Case> cases = {
      {english, testing_support::LargerThan(Localization::kMaxFileBytes), "eng.json", "",
       "is larger than 1048576 bytes (Localization::kMaxFileBytes)"},
      {english, testing_support::NestedTooDeep("level"), "eng.json", "",
       "nests arrays and objects deeper than 64 levels"},
      {many + "]}", "{}", "languages.json", "languages", "has 33 items; at most 32 (Localization::kMaxLanguages)"},
      {english, terms + "}", "eng.json", "", "has 4097 members; at most 4096 (Localization::kMaxTerms)"},
      {R"({"languages":[{"name":"eng","displayName":3}]})", "{}", "languages.json", "languages[0].displayName",
       "must be a text, not a whole number"},
  };
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    WriteFile(dir.path() / "languages.json", c.languages);
    WriteFile(dir.path() / "eng.json", c.eng);
    // Compares the complete message, path included, so a change to the wording or to a bound must
    // be repeated in the table above.
    testing_support::ExpectRefused([&] { (void)Localization::LoadFolder(dir.path()); }, dir.path() / c.file, c.field,
                                   c.problem);
  }
}

TEST(Localization, ATermMissingInOneLanguageIsWarnedAtLoad) {
  testing_support::TempDir dir;
  WriteFile(dir.path() / "languages.json",
            R"({"languages":[{"name":"eng","displayName":"E"},{"name":"fra","displayName":"F"}]})");
  // "b" is only in English and "c" only in French, so the comparison must work in both directions.
  // The list keeps b before a as written here, then adds c, which only the second file brings.
  WriteFile(dir.path() / "eng.json", R"({"b":"B","a":"A"})");
  WriteFile(dir.path() / "fra.json", R"({"a":"Fa","c":"Fc"})");
  // Starts before the load, because the warnings are logged while the files are read.
  testing_support::LogCapture log;
  const Localization l = Localization::LoadFolder(dir.path());
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "fra has no term b"));
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "eng has no term c"));
  // The term list keeps the first language's file order.
  EXPECT_EQ(l.GetTermsList(), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(TranslationHelper, LevelTitleIsTheLevelTermASpaceAndTheNumber) {
  Localization& shared = Localization::Shared();
  shared.Replace(Localization::LoadFolder(kLang));
  // Set explicitly because Replace keeps an earlier choice that the new table still offers, so
  // another test's language could remain.
  ASSERT_TRUE(shared.SetCurrentLanguage("eng"));
  // Compares with the helper's own term first; the fixed texts below then pin the real wording in
  // two languages.
  EXPECT_EQ(pinlock::TranslationHelper::GetLevelWithNumnber(3), pinlock::TranslationHelper::T("level") + " 3");
  EXPECT_EQ(pinlock::TranslationHelper::GetLevelWithNumnber(12), "Level 12");
  ASSERT_TRUE(shared.SetCurrentLanguage("fra"));
  EXPECT_EQ(pinlock::TranslationHelper::GetLevelWithNumnber(12), "Niveau 12");
  EXPECT_EQ(pinlock::TranslationHelper::T(text::FAIL_RESTART), "Recommencer");
  // Leaves the shared instance empty for whichever test runs next.
  shared.Replace(Localization());
}
