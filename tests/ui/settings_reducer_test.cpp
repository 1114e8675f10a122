/*
 * Switches settings through the UI store and compares three views of the result: the record in the
 * current state, the record in the save, and the record a new run builds from that save.
 * Dispatches take effect at once, so no test here steps the world. The state is made on first
 * access, which lets a test put a record in the save, call Restart() and see it read. The
 * translations and the device's motion preference live outside the world, so a restart does not
 * reset them.
 */
#include "ui/settings_reducer.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/master_dux.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/motion_preference.hpp"
#include "game_store_fixture.hpp"
#include "services/translation_helper.hpp"
#include "support/log_capture.hpp"
#include "ui/ui_dux.hpp"

using namespace pinlock;
using Type = Settings::Type;

namespace {

class SettingsReducerTest : public ui_test::GameStoreTest {
 protected:
  static void Toggle(Type t) { UIDux::Dispatch(SettingsReducer::ActionCreator::toggle(t)); }
  // Hands out the shared record itself, so comparing two results as pointers tells a new record
  // from an untouched one.
  static SettingsPtr Current() { return UIDux::State()->settings; }
  // What the user store holds now, read by a new accessor.
  static Settings Stored() {
    // The fallback has the language "none", which no test stores, so comparing whole records shows
    // up a missing one.
    return DAObject<Settings>(UserDB::Instance()->db(), "settings", Settings(false, false, false, "none")).Value();
  }
  static void UseLanguages(std::vector<Localization::Language> languages) {
    std::map<std::string, Localization::Terms> terms;
    // Filled before the list is moved away below; each language gets just this one term.
    for (const auto& l : languages) terms[l.name] = {{"level", l.displayName}};
    Localization::Shared().Replace(Localization(std::move(languages), std::move(terms)));
  }
};

// The same, with a puzzle store whose board the test plays.
class HardModeSettingTest : public SettingsReducerTest {
 protected:
  // Runs in each Restart(), so every run has a puzzle store for hard mode to consult.
  void AddToScene(engine::GameObject& stores) override { stores.AddComponent<MasterDux>(); }
  // Two lines of two cells against the code 1 2, which a line of 2 2 does not solve.
  static void NewBoard() {
    MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetCode(PinList{1, 2}));
    MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetGuess(PinList{1, 2}));
    MasterDux::Dispatch(PinPlaceReducer::ActionCreator::SetPinGrid(2, 2));
  }
  static void Place(std::int32_t pin) { MasterDux::Dispatch(PinPlaceReducer::ActionCreator::Place(pin)); }
};

}  // namespace

TEST_F(HardModeSettingTest, ChangesOnlyBetweenLevels) {
  const testing_support::LogCapture log;
  NewBoard();
  Toggle(Type::hard);
  EXPECT_TRUE(Current()->hardOn) << "a fresh board has no move yet";
  // Its first pin, then a scored line with the next line still bare: underway both times.
  for (int move = 0; move < 2; ++move) {
    // Move 0 leaves the first line half filled. Move 1 completes it as 2 2, which is wrong, so the
    // game goes on with a bare second line.
    Place(2);
    const SettingsPtr before = Current();
    Toggle(Type::hard);
    // The same pointer, not an equal copy: a refused toggle makes no new record.
    EXPECT_EQ(Current(), before) << "move " << move;
    EXPECT_TRUE(Stored().hardOn);
  }
  Place(2);
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "hard mode changes only between levels"));
  // Lost: the level is over, and the mode may change for the next one.
  ASSERT_EQ(MasterDux::State()->grid->state(), GridState::notFind);
  Toggle(Type::hard);
  EXPECT_FALSE(Current()->hardOn);
  EXPECT_FALSE(Stored().hardOn);
}

TEST_F(SettingsReducerTest, ASavedRecordFromBeforeHardModeReadsAsHardModeOff) {
  // Lacks reducedMotion, hardOn and highContrast. The stored order is taptic, music, fx while the
  // constructor takes music, fx, taptic, so tapticOn false is the third argument below.
  UserDB::Instance()->db().Set("settings", R"({"tapticOn":false,"musicOn":true,"fxOn":true,"lang":"eng"})",
                               DataType::Dictionary);
  Restart();
  EXPECT_EQ(*Current(), Settings(true, true, false, "eng"));
  EXPECT_FALSE(Current()->hardOn);
}

TEST_F(SettingsReducerTest, AFirstStartHasEverythingOnAndEnglish) {
  EXPECT_EQ(*Current(), Settings(true, true, true, "eng"));
  EXPECT_EQ(SettingsReducer::StorageSettings(), Settings(true, true, true, "eng"));
  EXPECT_FALSE(UserDB::Instance()->db().HasKey("settings"));  // nothing written before a toggle
}

TEST_F(SettingsReducerTest, EachSwitchTogglesAloneAndIsStoredAtOnce) {
  struct Case {
    Type type;
    Settings expected;
  };
  // Nothing is reset between the cases, so each expectation includes the switches turned off
  // before it and the order of the rows matters.
  const Case cases[] = {
      {Type::music, Settings(false, true, true, "eng")},
      {Type::fx, Settings(false, false, true, "eng")},
      {Type::taptic, Settings(false, false, false, "eng")},
  };
  for (const Case& c : cases) {
    const SettingsPtr before = Current();
    Toggle(c.type);
    EXPECT_NE(Current(), before) << "a new record";
    EXPECT_EQ(*Current(), c.expected);
    EXPECT_EQ(Stored(), c.expected) << "stored before any publication";
  }
  Restart();
  EXPECT_EQ(*UIDux::State()->settings, Settings(false, false, false, "eng"));
}

TEST_F(SettingsReducerTest, TogglingTwiceRestoresTheValueAndWritesBothTimes) {
  Toggle(Type::fx);
  EXPECT_FALSE(Stored().fxOn);
  Toggle(Type::fx);
  EXPECT_TRUE(Stored().fxOn);
  EXPECT_EQ(*Current(), Settings(true, true, true, "eng"));
  EXPECT_TRUE(UserDB::Instance()->db().HasKey("settings"));
}

TEST_F(SettingsReducerTest, TheStoredFormNamesTheFieldsInDeclarationOrder) {
  Toggle(Type::music);
  // Compares the exact text, so renaming, reordering or adding a field fails here, as each would
  // change the form in which saves are kept.
  EXPECT_EQ(
      SettingsReducer::DAO().Export(),
      R"({"tapticOn":true,"musicOn":false,"fxOn":true,"lang":"eng","reducedMotion":false,"hardOn":false,"highContrast":false})");
}

// High contrast is off on a first start and for a record from before it, and its switch moves it alone.
TEST_F(SettingsReducerTest, HighContrastStartsOffTogglesAloneAndIsStored) {
  EXPECT_FALSE(Current()->highContrast);
  // The state already exists from the check above, so this record is seen only after Restart().
  SettingsReducer::DAO().Import(R"({"tapticOn":true,"musicOn":true,"fxOn":true,"lang":"eng","reducedMotion":true})");
  Restart();
  EXPECT_FALSE(Current()->highContrast) << "a record from before the switch";
  Toggle(Type::highContrast);
  EXPECT_TRUE(Current()->IsToggleActive(Type::highContrast));
  EXPECT_TRUE(Stored().highContrast);
  EXPECT_TRUE(Current()->reducedMotion && Current()->musicOn) << "the other switches stay";
  Toggle(Type::reducedMotion);
  EXPECT_TRUE(Current()->highContrast) << "another switch keeps it";
  Restart();
  EXPECT_TRUE(UIDux::State()->settings->highContrast);
}

TEST_F(SettingsReducerTest, ReducedMotionTogglesAloneAndIsStored) {
  Toggle(Type::reducedMotion);
  EXPECT_TRUE(Current()->reducedMotion);
  EXPECT_TRUE(Current()->IsToggleActive(Type::reducedMotion));
  EXPECT_TRUE(Stored().reducedMotion);
  EXPECT_TRUE(Current()->musicOn && Current()->fxOn && Current()->tapticOn);
  // A toggle builds a whole new record, so each field has to be carried over when another one
  // flips.
  Toggle(Type::music);
  EXPECT_TRUE(Current()->reducedMotion) << "another switch keeps it";
  Restart();
  EXPECT_TRUE(UIDux::State()->settings->reducedMotion);
}

// The device's wish is the default: for a first start and for a record stored before the setting was.
TEST_F(SettingsReducerTest, ReducedMotionStartsFromTheDevicesPreference) {
  struct Case {
    const char* stored;  // nullptr: nothing stored
    bool devicePrefers;
    bool expected;
  };
  // The rows with nothing stored come first because Restart() keeps the save, so a record once
  // imported stays there. The last row shows that a stored false wins over a device that prefers
  // reduced motion.
  const Case cases[] = {
      {nullptr, false, false},
      {nullptr, true, true},
      {R"({"tapticOn":true,"musicOn":false,"fxOn":true,"lang":"eng"})", true, true},
      {R"({"tapticOn":true,"musicOn":false,"fxOn":true,"lang":"eng"})", false, false},
      {R"({"tapticOn":true,"musicOn":true,"fxOn":true,"lang":"eng","reducedMotion":false})", true, false},
  };
  for (const Case& c : cases) {
    engine::SetSystemPrefersReducedMotion(c.devicePrefers);
    if (c.stored != nullptr) {
      SettingsReducer::DAO().Import(c.stored);
    } else {
      ASSERT_FALSE(UserDB::Instance()->db().HasKey("settings")) << "the cases with nothing stored come first";
    }
    Restart();
    EXPECT_EQ(UIDux::State()->settings->reducedMotion, c.expected)
        << (c.stored != nullptr ? c.stored : "nothing stored") << ", device prefers " << c.devicePrefers;
  }
  // The preference outlives the world, so it is put back for the tests that follow.
  engine::SetSystemPrefersReducedMotion(false);
}

TEST_F(SettingsReducerTest, TheLanguageCyclesThroughTheListAndWrapsToTheFirst) {
  std::vector<std::string> seen;
  // From eng, four toggles go once round the list and end on eng; the fifth shows that the cycle
  // goes on.
  for (int i = 0; i < 5; ++i) {
    Toggle(Type::lang);
    seen.push_back(Current()->lang);
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"fra", "spa", "deu", "eng", "fra"}));
  EXPECT_EQ(Stored().lang, "fra");
  EXPECT_TRUE(Current()->musicOn && Current()->fxOn && Current()->tapticOn);
}

TEST_F(SettingsReducerTest, TheChosenLanguageIsAppliedAtOnceAndAtTheNextStart) {
  Toggle(Type::lang);
  EXPECT_EQ(Localization::Shared().CurrentLanguage(), "fra");
  EXPECT_EQ(TranslationHelper::GetLevelWithNumnber(3), "Niveau 3");
  (void)Localization::Shared().SetCurrentLanguage("eng");
  // The language was just set back to eng, so finding fra afterwards means the new run took it
  // from the save. The State() call below makes the state that applies it.
  Restart();
  (void)UIDux::State();
  EXPECT_EQ(Localization::Shared().CurrentLanguage(), "fra");
}

TEST_F(SettingsReducerTest, DisabledLanguagesAreSkipped) {
  // The third value disables a language: from eng the cycle passes over fra to spa, then wraps to
  // eng.
  UseLanguages({{"eng", "English", false}, {"fra", "Français", true}, {"spa", "Español", false}});
  Toggle(Type::lang);
  EXPECT_EQ(Current()->lang, "spa");
  Toggle(Type::lang);
  EXPECT_EQ(Current()->lang, "eng");
}

TEST_F(SettingsReducerTest, WithOneLanguageTheCycleStaysOnIt) {
  UseLanguages({{"eng", "English", false}});
  Toggle(Type::lang);
  EXPECT_EQ(Current()->lang, "eng");
}

TEST_F(SettingsReducerTest, AnUnknownLanguageIsLoggedAndTheCycleRestartsAtTheFirstLanguage) {
  // Reading the state here also makes it, while eng is still in the list.
  ASSERT_EQ(Current()->lang, "eng");
  UseLanguages({{"fra", "Français", false}, {"deu", "Deutsch", false}});  // "eng" removed during the run
  // Turns music off, away from its default, so a fallback that reset the whole record would show
  // below.
  Toggle(Type::music);
  const SettingsPtr before = Current();
  // An error logged while no LogCapture is alive fails the test, and the next toggle logs one.
  testing_support::LogCapture log;
  Toggle(Type::lang);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "cannot find lang eng"));
  EXPECT_EQ(Current()->lang, "fra");
  EXPECT_EQ(Current()->musicOn, before->musicOn) << "the other settings stay";
  EXPECT_EQ(Stored().lang, "fra");
  Toggle(Type::lang);
  EXPECT_EQ(Current()->lang, "deu") << "and it goes on from there";
  EXPECT_EQ(Localization::Shared().CurrentLanguage(), "deu");
}

TEST_F(SettingsReducerTest, AStoredLanguageNotInTheListStartsOnTheLanguageInUse) {
  // Written straight to the save, because a toggle would pick only from the listed languages.
  // Music is off to show that the rest of the record survives when the language is replaced.
  DAObject<Settings>(UserDB::Instance()->db(), "settings", Settings(true, true, true, "eng"))
      .Set(Settings(false, true, true, "klingon"));
  Restart();
  EXPECT_EQ(Current()->lang, Localization::Shared().CurrentLanguage());
  EXPECT_EQ(Current()->lang, "eng");
  EXPECT_FALSE(Current()->musicOn);
  Toggle(Type::lang);
  EXPECT_EQ(Current()->lang, "fra") << "the button moves on from the language shown";
}

TEST(Settings, IsToggleActiveAnswersTheThreeSwitchesAndRefusesLang) {
  const Settings s(true, false, true, "eng");  // music, fx, taptic
  EXPECT_TRUE(s.IsToggleActive(Type::music));
  EXPECT_FALSE(s.IsToggleActive(Type::fx));
  EXPECT_TRUE(s.IsToggleActive(Type::taptic));
  // Caught by hand rather than with EXPECT_THROW, because the message is checked too.
  try {
    (void)s.IsToggleActive(Type::lang);
    FAIL() << "lang is no switch";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "type not managed");
  }
}

// The first two arguments are compared: when they match, the value is flipped, so false gives
// true; when they differ, it is returned as it was, so true stays true.
TEST(Settings, ToggleTypeHelperIsExclusiveOr) {
  EXPECT_TRUE(SettingsReducer::toggleTypeHelper(Type::fx, Type::fx, false));
  EXPECT_FALSE(SettingsReducer::toggleTypeHelper(Type::fx, Type::fx, true));
  EXPECT_TRUE(SettingsReducer::toggleTypeHelper(Type::music, Type::fx, true));
  EXPECT_FALSE(SettingsReducer::toggleTypeHelper(Type::music, Type::fx, false));
}
