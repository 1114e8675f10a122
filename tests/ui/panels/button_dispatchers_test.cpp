/*
 * Clicks buttons that carry a dispatcher component and reads the outcome from two stores:
 * MasterDux holds the level's number and version, UIDux the open panel. A level dispatcher acts on
 * the puzzle store first and then opens the hud, which is shown by removing one store and seeing
 * which half still happens. Both stores change during the click, but their subscribers are called
 * on the next frame. The remaining tests cover the click sound, when a dispatcher binds to its
 * button, and clicks after it is gone.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio.hpp"
#include "panels_fixture.hpp"
#include "services/game_sounds.hpp"
#include "support/log_capture.hpp"
#include "ui/panels/open_next_level_dispatcher.hpp"
#include "ui/panels/open_panel_dispatcher.hpp"
#include "ui/panels/restart_level_dispatcher.hpp"
#include "ui/panels/skip_level_dispatcher.hpp"

namespace {

using pinlock::Panel;
using testing::ElementsAre;

class ButtonDispatcherTest : public panels_test::PanelsTest {
 protected:
  // Activation comes last, so that the button and its dispatcher are both in place when the object
  // comes up. The arguments go to the dispatcher's constructor.
  template <class D, class... Args>
  engine::Button& AddButton(Args&&... args) {
    engine::GameObject& object = Make("button");
    auto& button = object.AddComponent<engine::Button>();
    object.AddComponent<D>(std::forward<Args>(args)...);
    object.SetActive(true);
    return button;
  }

  [[nodiscard]] static std::int32_t Number() { return pinlock::MasterDux::State()->level->number(); }
  // A restart keeps the number, so the version, one higher after it, is what tells a restart from
  // a click that did nothing.
  [[nodiscard]] static std::int32_t Version() { return pinlock::MasterDux::State()->level->version(); }
  [[nodiscard]] static Panel::Type OpenType() { return pinlock::UIDux::State()->panel->type(); }
};

TEST_F(ButtonDispatcherTest, LevelButtonsStartTheirLevelAndGoBackToTheHud) {
  struct Case {
    const char* name;
    // A function rather than a button, so that the button is made inside the loop, once the level
    // and panel of that round are set.
    std::function<engine::Button&()> make;
    std::int32_t number;  // after the click, from level 3 with 4 stored
    std::int32_t stored;
  };
  const std::vector<Case> cases = {
      {"next", [this]() -> engine::Button& { return AddButton<pinlock::OpenNextLevelDispatcher>(); }, 4, 4},
      {"restart", [this]() -> engine::Button& { return AddButton<pinlock::RestartLevelDispatcher>(); }, 3, 4},
      {"skip", [this]() -> engine::Button& { return AddButton<pinlock::SkipLevelDispatcher>(); }, 4, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every round sets up level 3 with 4 stored again, since the one before may have moved on.
    // From there next and skip both go to 4 and leave 4 stored, not 5, while restart stays on 3.
    StartLevel(3);
    pinlock::LevelReducer::StoreLevelNumber(4);  // level 3 was won
    // A panel other than the hud has to be open, or the back link checked below could not be told
    // from the starting panel.
    OpenPanel(Panel::Type::fail);
    Step();
    const std::int32_t version = Version();
    c.make().Click();
    EXPECT_EQ(Number(), c.number);
    EXPECT_EQ(Version(), version + 1);
    EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), c.stored);
    EXPECT_EQ(OpenType(), Panel::Type::hud);
    ASSERT_TRUE(pinlock::UIDux::State()->panel->back() != nullptr);
    EXPECT_EQ(pinlock::UIDux::State()->panel->back()->type(), Panel::Type::fail) << "opened with a back link";
  }
}

// No win is stored before the click here, unlike in the cases above: the skip itself has to take
// both the level and the stored number from 7 to 8.
TEST_F(ButtonDispatcherTest, SkipStoresTheNextLevelAlsoWhenTheLevelWasLost) {
  StartLevel(7);
  Step();
  AddButton<pinlock::SkipLevelDispatcher>().Click();
  EXPECT_EQ(Number(), 8);
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), 8);
}

TEST_F(ButtonDispatcherTest, NextLevelReachesBothStoresWhichPublishTogetherOnTheNextFrame) {
  engine::Button& button = AddButton<pinlock::OpenNextLevelDispatcher>();
  // Lets earlier changes be published before the subscriptions start, so that they do not land in
  // the list.
  Step();
  std::vector<std::string> seen;
  auto puzzle = pinlock::MasterDux::Subject().Subscribe(
      [&](const auto&) { seen.push_back("puzzle@" + std::to_string(world->time().frameCount)); });
  auto ui = pinlock::UIDux::Subject().Subscribe(
      [&](const auto&) { seen.push_back("ui@" + std::to_string(world->time().frameCount)); });
  const auto frame = std::to_string(world->time().frameCount + 1);
  button.Click();
  EXPECT_TRUE(seen.empty()) << "nothing is published before the publish step";
  // The second frame would reveal a late or repeated publication. If the click comes at frame 10,
  // both entries must read 11 and nothing may follow at 12. The order between the two stores is
  // left open.
  Step(2);
  EXPECT_THAT(seen, testing::UnorderedElementsAre("puzzle@" + frame, "ui@" + frame));
}

TEST_F(ButtonDispatcherTest, ThePuzzleStoreGetsItsActionBeforeTheUiStoreGetsTheHud) {
  engine::Button& button = AddButton<pinlock::RestartLevelDispatcher>();
  Step();
  const std::int32_t version = Version();
  // Without a UI store the second dispatch fails; the first has happened by then.
  world->Destroy(*scene->Find("Stores")->GetComponent<pinlock::UIDux>());
  Step();
  testing_support::LogCapture log;
  button.Click();
  EXPECT_EQ(Version(), version + 1);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "UIDux"));
}

TEST_F(ButtonDispatcherTest, WithoutAPuzzleStoreTheUiStoreGetsNothing) {
  engine::Button& button = AddButton<pinlock::OpenNextLevelDispatcher>();
  // The dispatcher would open the hud, so the test starts from another panel; from the hud, an
  // unwanted dispatch would go unnoticed.
  OpenPanel(Panel::Type::success);
  Step();
  world->Destroy(*scene->Find("Stores")->GetComponent<pinlock::MasterDux>());
  Step();
  testing_support::LogCapture log;
  button.Click();
  EXPECT_EQ(OpenType(), Panel::Type::success);
}

TEST_F(ButtonDispatcherTest, OpenPanelOpensItsTypeWithABackLinkToThePanelItReplaces) {
  AddButton<pinlock::OpenPanelDispatcher>(Panel::Type::settings).Click();
  EXPECT_EQ(OpenType(), Panel::Type::settings);
  EXPECT_EQ(pinlock::UIDux::State()->panel->back()->type(), Panel::Type::hud);
  EXPECT_EQ(pinlock::UIDux::State()->panel->lastPanelType(), Panel::Type::hud);
}

// The second click sounds too, although the settings panel is already open by then. ElementsAre
// checks the number of sounds as well as which they were.
TEST_F(ButtonDispatcherTest, EachClickPlaysTheButtonSound) {
  engine::Button& button = AddButton<pinlock::OpenPanelDispatcher>(Panel::Type::settings);
  button.Click();
  button.Click();
  EXPECT_THAT(engine::Audio::Recorder().Played(),
              ElementsAre(static_cast<engine::SoundId>(pinlock::GameSound::Button),
                          static_cast<engine::SoundId>(pinlock::GameSound::Button)));
}

TEST_F(ButtonDispatcherTest, WithoutAutoBindClicksDoNothingButOnClickStillActs) {
  engine::GameObject& object = Make("button");
  auto& button = object.AddComponent<engine::Button>();
  auto& dispatcher = object.AddComponent<pinlock::OpenPanelDispatcher>(Panel::Type::shop);
  // Has to be set before the object is activated, because that is when the dispatcher would bind
  // to its button.
  dispatcher.m_autoBind = false;
  object.SetActive(true);
  Step();
  button.Click();
  EXPECT_EQ(OpenType(), Panel::Type::hud);
  EXPECT_TRUE(engine::Audio::Recorder().Played().empty());
  // A direct call needs no binding, so it still opens the shop.
  dispatcher.OnClick();
  EXPECT_EQ(OpenType(), Panel::Type::shop);
}

TEST_F(ButtonDispatcherTest, ADispatcherAddedBeforeItsButtonBindsWhenItFirstBecomesActive) {
  engine::GameObject& object = scene->CreateObject("late button");
  auto& dispatcher = object.AddComponent<pinlock::OpenPanelDispatcher>(Panel::Type::shop);
  auto& button = object.AddComponent<engine::Button>();
  // Adding the button after the dispatcher does not bind the two by itself; that happens in the
  // first frame.
  EXPECT_FALSE(dispatcher.isBound());
  Step();
  EXPECT_TRUE(dispatcher.isBound());
  button.Click();
  EXPECT_EQ(OpenType(), Panel::Type::shop);
}

TEST_F(ButtonDispatcherTest, ClicksOnADestroyedDispatcherAreDropped) {
  engine::Button& button = AddButton<pinlock::OpenPanelDispatcher>(Panel::Type::shop);
  // Removes the dispatcher but leaves the button on its object, so the click below still has a
  // live button and finds nobody to act on it.
  world->Destroy(*button.gameObject().GetComponent<pinlock::OpenPanelDispatcher>());
  Step();
  button.Click();
  EXPECT_EQ(OpenType(), Panel::Type::hud);
}

}  // namespace
