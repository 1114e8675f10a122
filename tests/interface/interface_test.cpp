/*
 * Drives the interface over the real stores: a test builds it, opens panels by touch or by
 * dispatching, steps the clock and then reads texts, positions and state. Opening a panel changes
 * the store at once, while its content slides in over later frames, so the waits between opening
 * and pressing are part of what is tested. Press finds only buttons that can take a touch at that
 * moment. Where a test needs a touch that may be refused, it pushes one at a raw point instead.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "board/feedback_setup.hpp"
#include "collection_views/gift_progression_controller.hpp"
#include "design/design_data.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "interface_fixture.hpp"
#include "persistence/progress_durability.hpp"
#include "services/game_sounds.hpp"
#include "ui/panels/page_flipper.hpp"
#include "ui/panels/translated_text_renderer.hpp"
#include "ui/settings_reducer.hpp"
#include "ui/wallet_reducer.hpp"

namespace {

using interface_test::InterfaceTest;
using pinlock::InterfaceButtonTargets;
using pinlock::Panel;

// An object without a text component gives a marker instead of an empty string, so that a failed
// comparison shows which of the two it was.
std::string TextOf(const engine::GameObject& object) {
  const auto* text = object.GetComponent<engine::Text>();
  return text != nullptr ? text->text : std::string("<no text>");
}

TEST_F(InterfaceTest, TheHudShowsTheLevelTheCoinsAndTheSettingsButton) {
  Build(7);
  pinlock::UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(2500, &pinlock::WalletReducer::UnpackCoins));
  StepSeconds(1.5f);
  EXPECT_TRUE(Shown("HUD"));
  EXPECT_EQ(TextOf(Find("HUD/Content/TopBar/LevelTitle")), "Level 7");
  EXPECT_EQ(TextOf(Find("Coins/Amount")), "2,500");
  EXPECT_EQ(TextOf(Find("Coins/Icon")), " <sprite index=1>");
  EXPECT_TRUE(OnScreen(InterfaceButtonTargets::kSettings));
  EXPECT_FALSE(Shown("SuccessPanel"));
  EXPECT_FALSE(Shown("FailPanel"));
  EXPECT_FALSE(Shown("SettingsPanel"));
}

TEST_F(InterfaceTest, EveryButtonIsABigTouchTarget) {
  Build();
  for (const std::string_view name :
       {InterfaceButtonTargets::kSettings, InterfaceButtonTargets::kNext, InterfaceButtonTargets::kRestart,
        InterfaceButtonTargets::kSkip, InterfaceButtonTargets::kMusic, InterfaceButtonTargets::kSound,
        InterfaceButtonTargets::kHaptics, InterfaceButtonTargets::kLanguage, InterfaceButtonTargets::kHowToPlay,
        InterfaceButtonTargets::kCloseSettings, InterfaceButtonTargets::kRulesBack,
        InterfaceButtonTargets::kRulesPrevious, InterfaceButtonTargets::kRulesNext, InterfaceButtonTargets::kStatistics,
        InterfaceButtonTargets::kSuccessStatistics, InterfaceButtonTargets::kCloseStatistics,
        InterfaceButtonTargets::kShareWin, InterfaceButtonTargets::kShareLoss}) {
    // The rectangle's z and w are its width and height, and the shorter one counts: 300 by 80
    // fails although it is wide. The buttons are looked up by name, so those of closed panels are
    // measured too.
    const glm::vec4 r = ButtonNamed(name).gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_GE(std::min(r.z, r.w), 88.0f) << name;
  }
}

TEST_F(InterfaceTest, BuiltAsALoadingStepItStartsWithTheSceneAndATouchPressesAButtonOnce) {
  BuildLoaded();
  EXPECT_EQ(TextOf(Find("HUD/Content/TopBar/LevelTitle")), "Level 1");
  std::vector<engine::UiEventSystem*> systems;
  // A second event system would deliver the same touch again. The language press below would show
  // it: two steps from English lead past French to Spanish.
  world->FindObjectsOfType(systems);
  EXPECT_EQ(systems.size(), 1u) << "the scene's own event system serves the interface";
  ASSERT_TRUE(Press(InterfaceButtonTargets::kSettings));
  StepSeconds(0.6f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kLanguage));
  EXPECT_EQ(pinlock::Localization::Shared().CurrentLanguage(), "fra") << "one language on per touch";
}

TEST_F(InterfaceTest, TheSuccessPanelSlidesInAndItsButtonStartsTheNextLevel) {
  Build(3);
  // The next level is saved before the panel opens, so the store already holds 4 while the card
  // must still name level 3.
  pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::SaveNextLevel());
  OpenPanel(Panel::Type::success);
  Step();
  EXPECT_TRUE(Shown("SuccessPanel"));
  // After one step the content is active but still sliding, so shown and on screen are separate
  // questions.
  EXPECT_FALSE(OnScreen(InterfaceButtonTargets::kNext)) << "still below the screen";
  StepSeconds(0.6f);
  ASSERT_TRUE(OnScreen(InterfaceButtonTargets::kNext));
  EXPECT_EQ(TextOf(Find("SuccessPanel/Content/Card/Level")), "Level 3") << "the won level until the player goes on";
  // The version is compared as well as the number, to show that the press started exactly one new
  // level.
  const std::int32_t version = CurrentLevel().version();

  ASSERT_TRUE(Press(InterfaceButtonTargets::kNext));
  EXPECT_EQ(CurrentLevel().number(), 4);
  EXPECT_EQ(CurrentLevel().version(), version + 1);
  // The open type changes with the press itself; the panel's content is switched off only once it
  // has slid out, as the checks after the wait show.
  EXPECT_EQ(OpenType(), Panel::Type::hud);
  Step();
  EXPECT_FALSE(OnScreen(InterfaceButtonTargets::kNext)) << "no second press while the panel leaves";
  StepSeconds(0.5f);
  EXPECT_FALSE(Shown("SuccessPanel"));
  EXPECT_TRUE(Shown("HUD"));
}

TEST_F(InterfaceTest, TheFailPanelOffersTheSkipButtonOnlyOnceTheLevelIsRetried) {
  Build(5);
  OpenPanel(Panel::Type::fail);
  StepSeconds(0.8f);
  EXPECT_TRUE(OnScreen(InterfaceButtonTargets::kRestart));
  // Asks for the object's own active flag. OnScreen would also be false for a button that is
  // merely out of view.
  EXPECT_FALSE(Find("FailPanel/Content/Card/SkipButton").activeSelf()) << "first attempt";

  // The restart keeps the level number at 5, and that makes the next failure a repeated attempt,
  // for which skipping is offered.
  ASSERT_TRUE(Press(InterfaceButtonTargets::kRestart));
  EXPECT_EQ(CurrentLevel().number(), 5);
  StepSeconds(0.8f);
  OpenPanel(Panel::Type::fail);
  StepSeconds(0.8f);
  ASSERT_TRUE(OnScreen(InterfaceButtonTargets::kSkip)) << "the same level again";

  ASSERT_TRUE(Press(InterfaceButtonTargets::kSkip));
  // Were the second tap taken as well, the level would go on to 7 instead of 6.
  EXPECT_FALSE(Press(InterfaceButtonTargets::kSkip)) << "a second tap while the panel leaves finds nothing";
  EXPECT_EQ(CurrentLevel().number(), 6);
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 6);
}

TEST_F(InterfaceTest, SkippingIsOfferedFromTheConfiguredLevelOn) {
  pinlock::InterfaceOptions options;
  options.skipFromLevel = 4;
  Build(3, options);
  // The restart makes this a repeated attempt, so the level number, 3 against the configured 4, is
  // all that holds the skip button back.
  pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
  OpenPanel(Panel::Type::fail);
  StepSeconds(0.8f);
  EXPECT_FALSE(Find("FailPanel/Content/Card/SkipButton").activeSelf());
}

TEST_F(InterfaceTest, TheSwitchesDriveMusicSoundEffectsAndHaptics) {
  Build();
  EXPECT_TRUE(engine::Audio::MusicOn()) << "the stored settings switch the music on at the start";
  EXPECT_TRUE(engine::Audio::EffectsOn());
  EXPECT_TRUE(vibration->m_isOn);

  // The switches are on the settings panel, so it has to be open and at rest before they can be
  // pressed.
  ASSERT_TRUE(Press(InterfaceButtonTargets::kSettings));
  StepSeconds(0.6f);
  for (const std::string_view name :
       {InterfaceButtonTargets::kMusic, InterfaceButtonTargets::kSound, InterfaceButtonTargets::kHaptics}) {
    ASSERT_TRUE(Press(name)) << name;
  }
  // One more frame lets the changed settings reach the audio and the vibration service.
  Step();
  EXPECT_FALSE(engine::Audio::MusicOn());
  EXPECT_FALSE(engine::Audio::EffectsOn());
  EXPECT_FALSE(vibration->m_isOn);
  // Read from storage and not from the live state, since storage is what the next run starts from.
  const pinlock::Settings stored = pinlock::SettingsReducer::StorageSettings();
  EXPECT_FALSE(stored.musicOn || stored.fxOn || stored.tapticOn);

  // A new run reads them back: the music goes off on the first frame.
  engine::Audio::SetMusicOn(true);
  // Build restarts over the same save. The music was switched on by hand just before, so finding
  // it off shows that the new run applied the stored settings.
  Build();
  EXPECT_FALSE(engine::Audio::MusicOn());
  EXPECT_FALSE(vibration->m_isOn);
}

TEST_F(InterfaceTest, ButtonsClickWithTheButtonSoundWhileSoundEffectsAreOn) {
  Build();
  ASSERT_TRUE(Press(InterfaceButtonTargets::kSettings));
  StepSeconds(0.6f);
  // The click is requested before the switch takes effect, so the press that turns the sounds off
  // is itself heard.
  ASSERT_TRUE(Press(InterfaceButtonTargets::kSound));  // heard: effects were still on
  Step();
  ASSERT_TRUE(Press(InterfaceButtonTargets::kMusic));  // not heard
  // Three presses leave two sounds: the settings button and the sound switch. ElementsAre also
  // fails on an extra entry, so a click from the music switch would show.
  EXPECT_THAT(engine::Audio::Recorder().Played(),
              testing::ElementsAre(static_cast<engine::SoundId>(pinlock::GameSound::Button),
                                   static_cast<engine::SoundId>(pinlock::GameSound::Button)));
}

TEST_F(InterfaceTest, TheLanguageButtonCyclesTheLanguagesAndShowsTheCurrentOne) {
  Build();
  ASSERT_TRUE(Press(InterfaceButtonTargets::kSettings));
  StepSeconds(0.6f);
  const std::string value = "SettingsPanel/Content/Card/language/Face/Value";
  EXPECT_EQ(TextOf(Find(value)), "English");
  // The list ends with English again, so the fourth press checks that the cycle wraps round.
  for (const char* expected : {"Français", "Español", "Deutsch", "English"}) {
    ASSERT_TRUE(Press(InterfaceButtonTargets::kLanguage));
    EXPECT_EQ(TextOf(Find(value)), expected);
  }
}

// Every translated text of the interface, shown or not, with the key it shows.
std::vector<const pinlock::TranslatedTextRenderer*> TranslatedTexts(const engine::GameObject& root) {
  std::vector<pinlock::TranslatedTextRenderer*> found;
  // The second argument takes in inactive objects; without it the texts of closed panels would be
  // left out and the tests below would pass without looking at them.
  root.GetComponentsInChildren(found, true);
  return {found.begin(), found.end()};
}

TEST_F(InterfaceTest, EveryTextOfTheInterfaceIsTranslatedInEveryLanguage) {
  Build();
  const auto& localization = pinlock::Localization::Shared();
  // A set, because several texts may share a key and each key needs checking only once per
  // language.
  std::set<std::string> keys;
  for (const auto* text : TranslatedTexts(*root)) keys.insert(text->m_key);
  // Guards the loops below, which would pass without checking anything if no texts were found.
  EXPECT_GE(keys.size(), 30u);
  for (const std::string& language : localization.GetAllLanguages()) {
    for (const std::string& key : keys) EXPECT_TRUE(localization.HasTerm(key, language)) << key << " in " << language;
  }
}

TEST_F(InterfaceTest, ALanguageChangeChangesEveryTextAtOnceShownOrNot) {
  Build(12);
  // Visit every panel and page once, the skip button included, so that each text has been shown.
  OpenPanel(Panel::Type::success);
  StepSeconds(0.8f);
  OpenPanel(Panel::Type::fail);
  StepSeconds(0.8f);
  // The skip button appears only on a repeated attempt, so the level is failed, restarted and
  // failed again.
  ASSERT_TRUE(Press(InterfaceButtonTargets::kRestart));
  StepSeconds(0.6f);
  OpenPanel(Panel::Type::fail);
  StepSeconds(0.8f);
  ASSERT_TRUE(OnScreen(InterfaceButtonTargets::kSkip));
  OpenPanel(Panel::Type::statistics);
  StepSeconds(0.8f);
  OpenPanel(Panel::Type::settings);
  StepSeconds(0.8f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kHowToPlay));
  StepSeconds(0.6f);
  // Eight pages need seven presses to go from the first to the last.
  for (int page = 0; page < 7; ++page) ASSERT_TRUE(Press(InterfaceButtonTargets::kRulesNext));
  ASSERT_TRUE(Press(InterfaceButtonTargets::kRulesBack));
  StepSeconds(0.6f);
  // The shop with both tabs, and a success with a gift due and the gift panel.
  OpenPanel(Panel::Type::shop);
  StepSeconds(0.8f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kShopAnimals));
  // Writes the gift progress straight into the save, before the success panel opens, so that the
  // panel offers the gift button without any levels being played for it.
  pinlock::DAObject<pinlock::GiftProgressData>(pinlock::UserDB::Instance()->db(), "progression", {})
      .Set({3, 0, pinlock::AnimalId::owl});
  OpenPanel(Panel::Type::success);
  StepSeconds(0.8f);
  ASSERT_TRUE(OnScreen(InterfaceButtonTargets::kClaimGift));
  OpenPanel(Panel::Type::gift);
  StepSeconds(0.8f);
  OpenPanel(Panel::Type::settings);
  StepSeconds(0.8f);

  // No step follows before the comparison, so a text that refreshed only on a later frame or on
  // being shown again would still be in English and fail.
  ASSERT_TRUE(Press(InterfaceButtonTargets::kLanguage));  // English to French, within this frame
  const auto& localization = pinlock::Localization::Shared();
  ASSERT_EQ(localization.CurrentLanguage(), "fra");
  const auto texts = TranslatedTexts(*root);
  for (const auto* text : texts) {
    // The expected text is put together from the parts the renderer holds, so texts with something
    // before or after the translation are compared in full too.
    const std::string french = text->m_prefix + localization.Translate(text->m_key, "fra") + text->m_suffix;
    EXPECT_EQ(text->m_text->text, french) << text->m_key;
  }
  EXPECT_EQ(TextOf(Find("SuccessPanel/Content/Card/Level")), "Niveau 12");
  EXPECT_EQ(TextOf(Find("SettingsPanel/Content/Card/language/Face/Value")), "Français");
  OpenPanel(Panel::Type::hud);
  StepSeconds(0.6f);
  EXPECT_EQ(TextOf(Find("HUD/Content/TopBar/LevelTitle")), "Niveau 12");
}

TEST_F(InterfaceTest, TheHowToPlayPagesTurnAndOpenAtTheFirstPageEachTime) {
  Build();
  OpenPanel(Panel::Type::settings);
  StepSeconds(0.6f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kHowToPlay));
  StepSeconds(0.5f);
  // The flipper is kept for the whole test; its index tells the page directly, without reading the
  // page's texts.
  auto* book = Find("SettingsPanel/Content/RulesPage/Content/Sheet").GetComponent<pinlock::PageFlipper>();
  ASSERT_NE(book, nullptr);
  EXPECT_EQ(book->pageCount(), 8u);
  EXPECT_EQ(book->index(), 0u);
  EXPECT_FALSE(OnScreen(InterfaceButtonTargets::kRulesPrevious)) << "nothing before the first page";
  // Ends on index 7, the last of eight pages, so the one step back after it lands on 6.
  for (std::size_t page = 1; page < book->pageCount(); ++page) {
    ASSERT_TRUE(Press(InterfaceButtonTargets::kRulesNext));
    EXPECT_EQ(book->index(), page);
  }
  EXPECT_FALSE(OnScreen(InterfaceButtonTargets::kRulesNext)) << "nothing after the last page";
  ASSERT_TRUE(Press(InterfaceButtonTargets::kRulesPrevious));
  EXPECT_EQ(book->index(), 6u);

  // Back to the settings, and in again: the first page.
  ASSERT_TRUE(Press(InterfaceButtonTargets::kRulesBack));
  StepSeconds(0.5f);
  EXPECT_FALSE(Shown("SettingsPanel/Content/RulesPage"));
  ASSERT_TRUE(Press(InterfaceButtonTargets::kHowToPlay));
  // The pages were left at index 6, so 0 here can only come from opening them again.
  EXPECT_EQ(book->index(), 0u);
}

TEST_F(InterfaceTest, TheHowToPlayArrowsAndPageDotsStandClearOfTheBannerStrip) {
  Build();
  OpenPanel(Panel::Type::settings);
  StepSeconds(0.6f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kHowToPlay));
  StepSeconds(0.5f);
  // The simulated banner is 112 pixels high; a phone's is 50 dp, 100 pixels of this canvas.
  constexpr float kBannerTop = 1280.0f - 112.0f;
  engine::GameObject& sheet = Find("SettingsPanel/Content/RulesPage/Content/Sheet");
  int checked = 0;
  for (const engine::Transform* child : sheet.transform().children()) {
    const std::string& name = child->gameObject().name();
    // Only the arrows and the dots have to keep clear; the other children of the sheet are passed
    // over.
    if (name != "PreviousButton" && name != "NextButton" && name != "Dot") continue;
    const glm::vec4 r = child->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
    // y + w is the lower edge, as y grows downwards. It may reach 1280 - 112 = 1168 but not go
    // beyond.
    EXPECT_LE(r.y + r.w, kBannerTop) << name;
    ++checked;
  }
  // Makes sure that the names above matched something: a renamed button or dot would otherwise be
  // skipped in silence.
  EXPECT_EQ(checked, 2 + 8) << "both arrows and a dot per page";
}

TEST_F(InterfaceTest, ClosingTheSettingsAlsoClosesTheHowToPlayPages) {
  Build();
  OpenPanel(Panel::Type::settings);
  StepSeconds(0.6f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kHowToPlay));
  StepSeconds(0.5f);
  // Closes the settings from under the open pages, without the pages' own back button having been
  // pressed.
  OpenPanel(Panel::Type::hud);  // as the debug console or a back gesture could
  StepSeconds(0.6f);
  EXPECT_FALSE(Shown("SettingsPanel"));
  OpenPanel(Panel::Type::settings);
  StepSeconds(0.6f);
  EXPECT_FALSE(Shown("SettingsPanel/Content/RulesPage"));
  EXPECT_TRUE(OnScreen(InterfaceButtonTargets::kCloseSettings));
}

TEST_F(InterfaceTest, TheSettingsCloseWithTheCloseButtonOrATapBesideTheCard) {
  Build();
  for (const bool beside : {false, true}) {
    ASSERT_TRUE(Press(InterfaceButtonTargets::kSettings));
    StepSeconds(0.6f);
    ASSERT_EQ(OpenType(), Panel::Type::settings);
    if (beside) {
      // A point near the lower edge of the 1280 high canvas, below the card, where the backdrop
      // takes the touch.
      world->input().PushTouchStart({{360.0f, 1240.0f}, 0});
      Step();
    } else {
      ASSERT_TRUE(Press(InterfaceButtonTargets::kCloseSettings));
    }
    EXPECT_EQ(OpenType(), Panel::Type::hud) << (beside ? "beside" : "close button");
    // The second round presses the settings button again, so the HUD has to be back in place
    // first.
    StepSeconds(0.6f);
  }
}

// Where a button is on the canvas now, pressable or not.
glm::vec2 CentreOf(const engine::Button& button) {
  // x and y are a corner, z and w the size, so half the size is added to reach the centre.
  const glm::vec4 r = button.gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

TEST_F(InterfaceTest, ADoubleTapOnTheGearLeavesTheHudToComeBackWhenTheSettingsClose) {
  Build();
  // The point is taken once, before the first tap, because the HUD starts to leave after it and a
  // second tap of a finger lands where the first one did.
  const glm::vec2 gear = CentreOf(ButtonNamed(InterfaceButtonTargets::kSettings));
  for (int tap = 0; tap < 2; ++tap) {
    // Pushed as a raw touch, since Press would refuse a button that can no longer be pressed and
    // the second tap would never be sent.
    world->input().PushTouchStart({gear, 0});
    Step();
  }
  StepSeconds(0.6f);
  ASSERT_EQ(OpenType(), Panel::Type::settings) << "the second tap found the settings still coming in";
  ASSERT_TRUE(Press(InterfaceButtonTargets::kCloseSettings));
  StepSeconds(1.0f);
  EXPECT_TRUE(Shown("HUD"));
  EXPECT_TRUE(OnScreen(InterfaceButtonTargets::kSettings));
}

TEST_F(InterfaceTest, TheHudComesBackWhenItIsAskedForWhileItIsLeaving) {
  Build();
  ASSERT_TRUE(Press(InterfaceButtonTargets::kSettings));
  Step(3);  // the HUD's hide is pending
  OpenPanel(Panel::Type::hud);
  // Waits well past the time the HUD takes to leave, so that a hide still pending from the first
  // press would have struck by now.
  StepSeconds(1.5f);
  EXPECT_TRUE(Shown("HUD"));
  EXPECT_FALSE(Shown("SettingsPanel"));
  EXPECT_TRUE(OnScreen(InterfaceButtonTargets::kSettings));
  EXPECT_EQ(TextOf(Find("HUD/Content/TopBar/LevelTitle")), "Level 1");
}

TEST_F(InterfaceTest, PanelButtonsTakeTouchesOnlyOnceTheirPanelHasFinishedShowing) {
  Build(4);
  OpenPanel(Panel::Type::fail);
  Step();
  // The button stays the same object during the slide; only its rectangle moves.
  const engine::Button& restart = ButtonNamed(InterfaceButtonTargets::kRestart);
  const std::int32_t version = CurrentLevel().version();
  // Taps that meet the restart button on its way up, as taps aimed at the pins do.
  for (int frame = 0; frame < 24; ++frame) {
    // The centre is read anew for each frame, so that every tap really meets the moving button. A
    // fixed point would miss it on most frames and prove little.
    world->input().PushTouchStart({CentreOf(restart), 0});
    Step();
  }
  EXPECT_EQ(CurrentLevel().version(), version) << "no restart while the panel slides in";
  EXPECT_EQ(OpenType(), Panel::Type::fail);
  StepSeconds(0.5f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kRestart));
  // The same button works once the panel is at rest, which shows that the earlier taps were
  // refused because of the slide.
  EXPECT_EQ(CurrentLevel().version(), version + 1);
}

TEST_F(InterfaceTest, TheCardShieldsTheBackdropButton) {
  Build();
  ASSERT_TRUE(Press(InterfaceButtonTargets::kSettings));
  StepSeconds(0.6f);
  // If the card let this touch through, the backdrop behind it would take it and close the
  // settings.
  world->input().PushTouchStart({{360.0f, 330.0f}, 0});  // the card's title
  Step();
  EXPECT_EQ(OpenType(), Panel::Type::settings);
}

TEST_F(InterfaceTest, TheHowToPlayPinsAreTheBoardsPins) {
  Build();
  const auto design = pinlock::LoadDesignData(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json");
  const auto& page = Find("SettingsPanel/Content/RulesPage/Content/Sheet/Pages/Examples1");
  std::vector<std::string> symbols;
  for (const engine::Transform* child : page.transform().children()) {
    if (child->gameObject().name() != "Pin") continue;
    std::vector<engine::MeshRenderer*> bodies;
    // Inactive objects are included, because the page has not been opened in this test.
    child->gameObject().GetComponentsInChildren(bodies, true);
    ASSERT_EQ(bodies.size(), 1u);
    symbols.push_back(bodies.front()->symbol);
    // The first four pins make up the first code; the rest of the page belongs to other rows.
    if (symbols.size() == 4) break;
  }
  // The first code, 1 1 2 3, with the symbols those pin kinds have on the board.
  EXPECT_THAT(symbols, testing::ElementsAre(design.pins[0].symbol, design.pins[0].symbol, design.pins[1].symbol,
                                            design.pins[2].symbol));
}

// In the first example the code is 1 1 2 3 and the guess 1 2 1 1. The first 1 is right, the 2 is
// in the code but elsewhere, and the next 1 uses up the code's second 1. Nothing is left for the
// last 1, so it gets the mark of a pin that is not in the code.
TEST_F(InterfaceTest, TheHowToPlayExamplesAreScoredByTheGamesOwnRule) {
  Build();
  const auto& page = Find("SettingsPanel/Content/RulesPage/Content/Sheet/Pages/Examples1");
  // The board's own marks: a plain disc, the dot and the dash of the board's indicators.
  const pinlock::FeedbackDesign::Indicators board;
  std::vector<std::string> marks;
  for (const engine::Transform* child : page.transform().children()) {
    if (child->gameObject().name() != "Mark") continue;
    const auto* disc = child->GetChild(0)->gameObject().GetComponent<engine::MeshRenderer>();
    ASSERT_NE(disc, nullptr);
    const std::string symbol = disc->symbol;
    // A symbol that is none of the three is kept as it is, so that a failure prints what was drawn
    // instead of a wrong mark name.
    marks.push_back(symbol == board.ok.symbol           ? "ok"
                    : symbol == board.notInPlace.symbol ? "notInPlace"
                    : symbol == board.ko.symbol         ? "ko"
                                                        : symbol);
  }
  // 1 1 2 3 / 1 2 1 1, then 2 2 3 4 / 2 3 2 2: right, wrong place, wrong place, not counted, twice.
  EXPECT_THAT(marks,
              testing::ElementsAre("ok", "notInPlace", "notInPlace", "ko", "ok", "notInPlace", "notInPlace", "ko"));
}

// The back gesture and Escape arrive as the Escape key: the top-most panel with a way out closes,
// through that way out; on the board and the result panels nothing happens.
TEST_F(InterfaceTest, TheBackKeyClosesTheTopPanelAndOnTheBoardOrAResultDoesNothing) {
  Build();
  // Steps once after the key, so that the store can be checked right after each call.
  const auto back = [this] {
    world->input().PushKeyDown(engine::Key::Escape);
    Step();
  };
  back();
  EXPECT_EQ(OpenType(), Panel::Type::hud) << "on the board";

  ASSERT_TRUE(Press(InterfaceButtonTargets::kSettings));
  StepSeconds(0.6f);
  ASSERT_TRUE(Press(InterfaceButtonTargets::kHowToPlay));
  StepSeconds(0.6f);
  ASSERT_TRUE(OnScreen(InterfaceButtonTargets::kRulesBack));
  back();
  StepSeconds(0.6f);
  EXPECT_FALSE(OnScreen(InterfaceButtonTargets::kRulesBack)) << "the pages close first";
  EXPECT_EQ(OpenType(), Panel::Type::settings);
  // The second press of the same key closes the settings themselves, now that the pages above them
  // are gone.
  back();
  EXPECT_EQ(OpenType(), Panel::Type::hud);
  StepSeconds(0.6f);

  for (const auto [open, type] : {std::pair{InterfaceButtonTargets::kStatistics, Panel::Type::statistics},
                                  std::pair{InterfaceButtonTargets::kShop, Panel::Type::shop}}) {
    ASSERT_TRUE(Press(open)) << open;
    StepSeconds(0.6f);
    ASSERT_EQ(OpenType(), type);
    back();
    EXPECT_EQ(OpenType(), Panel::Type::hud) << open;
    // The next round presses a button on the HUD, so the HUD has to have come back.
    StepSeconds(0.6f);
  }

  for (const auto type : {Panel::Type::success, Panel::Type::fail}) {
    // Opened by dispatching, as no board is played here. The wait lets the panel finish showing,
    // so that the key meets a panel ready for input.
    OpenPanel(type);
    StepSeconds(0.6f);
    back();
    StepSeconds(0.6f);
    EXPECT_EQ(OpenType(), type) << "a result waits for its choice";
  }
}

// In a browser the settings say whether the progress is kept for good, once the page has been told;
// elsewhere they say nothing.
TEST_F(InterfaceTest, TheSettingsSayWhetherTheProgressIsKeptOnceTheDeviceHasSaid) {
  Build();
  ASSERT_TRUE(Press(InterfaceButtonTargets::kSettings));
  StepSeconds(0.6f);
  // The reference is kept across the steps, so the checks follow one and the same text object as
  // it is switched on, changed and switched off.
  const auto& line = *Find("SettingsPanel/Content/Card/ProgressDurability").GetComponent<engine::Text>();
  EXPECT_FALSE(line.enabled()) << "nothing said yet";
  for (const auto& [durability, words] :
       {std::pair{pinlock::ProgressDurability::mayBeCleared,
                  "This browser may clear your progress when it runs short of space"},
        std::pair{pinlock::ProgressDurability::kept, "Your progress is kept on this device"}}) {
    // The answer is set while the settings are open, and one frame later the line has to follow.
    // The second round also checks that a new answer replaces the words of the first.
    pinlock::SetProgressDurability(durability);
    Step();
    EXPECT_TRUE(line.enabled());
    EXPECT_EQ(line.text, words);
  }
  // Going back to unknown checks that the line disappears again, and it leaves the value as this
  // test found it.
  pinlock::SetProgressDurability(pinlock::ProgressDurability::unknown);
  Step();
  EXPECT_FALSE(line.enabled());
}

}  // namespace
