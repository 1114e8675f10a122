/*
 * Changes levels in the puzzle store and reads what three components make of it: an event raised
 * by level number, a title text, and a view that offers to skip a level. A restart keeps the
 * number and raises the version, so the event stays silent on it while the skip view takes it as a
 * retry. Level changes reach the components with the publication in Step(), but the title also
 * reads the live level when it is enabled and is translated during a language change.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "panels_fixture.hpp"
#include "ui/panels/level_event.hpp"
#include "ui/panels/level_number_renderer.hpp"
#include "ui/panels/skip_level_renderer.hpp"
#include "ui/settings_reducer.hpp"

namespace {

class LevelViewsTest : public panels_test::PanelsTest {};

TEST_F(LevelViewsTest, ALevelEventCountsTheThresholdLevelAsReachedAndRaisesOncePerNumber) {
  std::vector<std::string> journal;
  engine::GameObject& object = Make("event");
  auto& event = object.AddComponent<pinlock::LevelEvent>(5);
  // The listener reads lastNumber() when it is called, so the journal also shows that the number
  // is updated before listeners run.
  event.m_onLevelNumberReach.AddListener([&] { journal.push_back("reach " + std::to_string(event.lastNumber())); });
  event.m_onLevelNumberNotReach.AddListener([&] { journal.push_back("not " + std::to_string(event.lastNumber())); });
  StartLevel(4);
  object.SetActive(true);
  Step();
  // Against the threshold 5, the first 5 is reached, the second 5 is the same number and stays
  // silent, 6 is reached again although no threshold was crossed, and 4 is not reached.
  for (const std::int32_t number : {5, 5, 6, 4}) {
    StartLevel(number);
    Step();
  }
  RestartLevel();  // level 4 again: the same number
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"not 4", "reach 5", "reach 6", "not 4"}));
}

class LevelNumberRendererTest : public panels_test::PanelsTest {
 protected:
  engine::Text& AddTitle(bool keepSync) {
    engine::GameObject& object = Make("title");
    auto& text = object.AddComponent<engine::Text>();
    // With null for the text, the renderer writes to the Text on its own object, which is the one
    // returned here.
    object.AddComponent<pinlock::LevelNumberRenderer>(nullptr, keepSync);
    object.SetActive(true);
    return text;
  }
};

TEST_F(LevelNumberRendererTest, ShowsTheLevelAtOnceAndFollowsEveryPublishedLevel) {
  StartLevel(3);
  engine::Text& title = AddTitle(true);
  EXPECT_EQ(title.text, "Level 3") << "the live state, before any publication";
  StartLevel(4);
  Step();
  EXPECT_EQ(title.text, "Level 4");
}

TEST_F(LevelNumberRendererTest, WithoutKeepSyncItShowsTheLevelOnlyWhenEnabled) {
  StartLevel(3);
  engine::Text& title = AddTitle(false);
  StartLevel(4);
  Step();
  EXPECT_EQ(title.text, "Level 3");
  // Switching the object off and on enables the renderer again, and that makes it read the current
  // level.
  title.gameObject().SetActive(false);
  title.gameObject().SetActive(true);
  EXPECT_EQ(title.text, "Level 4");
}

TEST_F(LevelNumberRendererTest, ALevelWonButNotYetLeftKeepsItsTitle) {
  StartLevel(3);
  engine::Text& title = AddTitle(true);
  // Saves the next level without starting it. The store publishes, but the level in play is still
  // 3.
  pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::SaveNextLevel());
  Step();
  EXPECT_EQ(title.text, "Level 3");
}

TEST_F(LevelNumberRendererTest, ALanguageChangeTranslatesTheTitleAtOnceAlsoWithoutKeepSync) {
  StartLevel(12);
  engine::Text& synced = AddTitle(true);
  engine::Text& fixed = AddTitle(false);
  // Goes from English to French. No Step() follows, so both titles have to be rewritten during the
  // dispatch, whatever keepSync says.
  pinlock::UIDux::Dispatch(pinlock::SettingsReducer::ActionCreator::toggle(pinlock::Settings::Type::lang));
  EXPECT_EQ(synced.text, "Niveau 12");
  EXPECT_EQ(fixed.text, "Niveau 12");
}

class SkipLevelRendererTest : public panels_test::PanelsTest {
 protected:
  engine::GameObject& AddSkip(std::int32_t activeFromLevel) {
    engine::GameObject& skip = Make("skip");
    // Starts out visible, so that a hidden skip in the tests is the renderer's doing and not the
    // initial state.
    skip.SetActive(true);
    // The renderer sits on an object of its own, because hiding the object it sits on would switch
    // the renderer off as well.
    engine::GameObject& view = Make("view");
    view.AddComponent<pinlock::SkipLevelRenderer>(&skip, activeFromLevel);
    view.SetActive(true);
    return skip;
  }
};

TEST_F(SkipLevelRendererTest, OffersSkippingOnlyOnARetriedLevelFromItsFirstLevel) {
  StartLevel(4);
  engine::GameObject& skip = AddSkip(5);
  Step();
  struct Case {
    const char* what;
    std::function<void()> start;
    bool shown;
  };
  // The rows build on each other: every start acts on the level the row before left, so their
  // order matters. Level 4 fails on the number even when retried, and level 6 has to lose the
  // offer that level 5 had gained.
  const std::vector<Case> cases = {
      {"level 4 retried, below the first level", [] { RestartLevel(); }, false},
      {"level 5, first attempt", [] { StartLevel(5); }, false},
      {"level 5 after a restart", [] { RestartLevel(); }, true},
      {"level 5 after a second restart", [] { RestartLevel(); }, true},
      {"level 6, first attempt", [] { StartLevel(6); }, false},
      {"level 6 after a restart", [] { RestartLevel(); }, true},
  };
  for (const Case& c : cases) {
    c.start();
    Step();
    EXPECT_EQ(skip.activeSelf(), c.shown) << c.what;
  }
}

TEST_F(SkipLevelRendererTest, TheWordsWithoutSkippingShowExactlyWhileSkippingIsNotOffered) {
  StartLevel(5);
  engine::GameObject& skip = Make("skip");
  engine::GameObject& withoutSkip = Make("without skip");
  engine::GameObject& view = Make("view");
  // Set before the view is activated, so that the first publication already finds both objects.
  view.AddComponent<pinlock::SkipLevelRenderer>(&skip, 1).m_withoutSkip = &withoutSkip;
  view.SetActive(true);
  for (const bool retried : {false, true, true}) {
    if (retried) RestartLevel();
    Step();
    EXPECT_EQ(skip.activeSelf(), retried);
    EXPECT_EQ(withoutSkip.activeSelf(), !retried);
  }
  StartLevel(6);
  Step();
  EXPECT_TRUE(withoutSkip.activeSelf()) << "a new level offers no skip";
}

TEST_F(SkipLevelRendererTest, TheFirstLevelSeenIsANewLevelEvenWhenItIsRetriedBeforeTheFirstFrame) {
  StartLevel(8);
  engine::GameObject& skip = AddSkip(1);
  Step();
  // Level 8 is above the first allowed level, 1, so the number cannot be what hides the skip. With
  // no earlier level to compare against, the view takes it as a first attempt.
  EXPECT_FALSE(skip.activeSelf());
}

TEST_F(SkipLevelRendererTest, PublicationsOfTheSameLevelVersionAreIgnored) {
  StartLevel(5);
  engine::GameObject& skip = AddSkip(1);
  Step();
  RestartLevel();
  Step();
  ASSERT_TRUE(skip.activeSelf());
  // A pin placed, a board scored: new puzzle states of the same level version.
  skip.SetActive(false);
  AddCoins(3);
  pinlock::MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::SaveNextLevel());
  Step();
  // The skip was switched off by hand above. A view that acted on these publications would have
  // switched it on again, since the level still counts as retried.
  EXPECT_FALSE(skip.activeSelf());
}

}  // namespace
