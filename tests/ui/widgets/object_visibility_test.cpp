/*
 * Drives ObjectVisibility through SetVisible and compares the exact order and frame of what
 * follows: the callbacks, the content's switching and the published values. Make puts a Probe on
 * the content, hooks the callbacks and the observer, and lets them all write into one journal, so
 * a single ElementsAre checks order across the sources. Step then advances the world at 60 frames
 * a second, which turns a 0.3 s delay into 18 frames. Tests clear the journal after their setup,
 * so that only the entries under test remain.
 */
#include "ui/widgets/object_visibility.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "support/log_capture.hpp"
#include "widget_scene.hpp"

using pinlock::ObjectVisibility;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::LogCapture;
using widgets_tests::WidgetScene;

namespace {

// Records the content's switching, the callbacks and every published value, each with the
// content's state at that moment and the frame it happened in.
class Probe : public engine::Component {
 public:
  explicit Probe(std::vector<std::string>& journal) : journal_(&journal) {}

 protected:
  void OnEnable() override { Add("content on"); }
  void OnDisable() override { Add("content off"); }

 private:
  // Stamps the frame at the time of the call, for example "content on@3". It reads World::Current,
  // so it works during scene teardown only while the world is still current.
  void Add(const std::string& what) {
    journal_->push_back(what + "@" + std::to_string(engine::World::Current().time().frameCount));
  }
  // Not owned; the vector must outlive the component, because OnDisable can write during teardown.
  std::vector<std::string>* journal_;
};

struct ObjectVisibilityTest : testing::Test {
  std::vector<std::string> journal;  // outlives the scene, whose teardown still reports
  WidgetScene s;
  // Kept as a member so that it stays subscribed for the whole test and a test can end it early.
  engine::Subscription published;

  std::string Frame() const { return "@" + std::to_string(s.world.time().frameCount); }
  // Reads the content's own flag, not whether its parents are active. The callbacks call it, so
  // they must not run once the content is destroyed.
  std::string ContentState() const { return s.content.activeSelf() ? "(on)" : "(off)"; }

  // Leaves the component hidden, with an empty journal. The Probe goes on first, so creation
  // itself writes entries, which the first clear drops.
  ObjectVisibility& Make(ObjectVisibility::Settings settings = {}) {
    s.content.AddComponent<Probe>(journal);
    auto& visibility = s.AddVisibility(settings);
    journal.clear();
    visibility.SetOnOpen([this] { journal.push_back("open" + ContentState() + Frame()); });
    visibility.SetOnClose([this] { journal.push_back("close" + ContentState() + Frame()); });
    // Subscribing delivers the current value at once, which is why the journal is cleared a second
    // time below.
    published = visibility.observer().Subscribe(
        [this](const bool& v) { journal.push_back(std::string(v ? "true" : "false") + ContentState() + Frame()); });
    journal.clear();  // the replayed value
    return visibility;
  }
};

}  // namespace

// Sets up by hand instead of calling Make, which would clear the creation entries this test is
// about.
TEST_F(ObjectVisibilityTest, CreationSwitchesAContentThatStartsOnOffAtOnce) {
  std::vector<bool> seen;
  s.content.AddComponent<Probe>(journal);
  auto& visibility = s.AddVisibility();
  EXPECT_FALSE(s.content.activeSelf());
  EXPECT_FALSE(visibility.isVisible());
  auto sub = visibility.observer().Subscribe([&](const bool& v) { seen.push_back(v); });
  EXPECT_THAT(seen, ElementsAre(false));
  EXPECT_THAT(journal, ElementsAre("content on@0", "content off@0"));
}

// The content's own flag stays true under an inactive panel, so it shows that nothing has been
// switched yet. A close callback set after creation still catches the initial switch-off.
TEST_F(ObjectVisibilityTest, CreationOnAnInactiveObjectWaitsUntilItFirstBecomesActive) {
  s.panel.SetActive(false);
  int closed = 0;
  auto& visibility = s.AddVisibility();
  visibility.SetOnClose([&] { ++closed; });
  EXPECT_TRUE(s.content.activeSelf());
  s.panel.SetActive(true);
  EXPECT_FALSE(s.content.activeSelf());
  EXPECT_EQ(closed, 1);
}

// The suffixes prove the order: the callback still sees the content off, the subscriber already
// sees it on.
TEST_F(ObjectVisibilityTest, ShowingRunsOnOpenThenSwitchesOnThenPublishesTrue) {
  auto& visibility = Make();
  s.Step(3);
  visibility.SetVisible(true);
  EXPECT_THAT(journal, ElementsAre("open(off)@3", "content on@3", "true(on)@3"));
  EXPECT_TRUE(visibility.isVisible());
}

// isVisible answers with the request, not with the content's state: it is true at once, while the
// journal stays empty until frame 18.
TEST_F(ObjectVisibilityTest, AShowDelayHoldsEverythingBackToTheFrame) {
  auto& visibility = Make({.showDelay = 0.3f});
  visibility.SetVisible(true);
  EXPECT_TRUE(visibility.isVisible());
  s.Step(17);
  EXPECT_THAT(journal, IsEmpty());
  s.Step(1);
  EXPECT_THAT(journal, ElementsAre("open(off)@18", "content on@18", "true(on)@18"));
}

// The default hide delay is 30 frames here: a request at frame 10 switches off at frame 40.
// Subscribers hear false while the content is still on, the close callback runs once it is off.
TEST_F(ObjectVisibilityTest, HidingPublishesFalseFirstAndSwitchesOffAfterTheHideDelay) {
  auto& visibility = Make();
  visibility.SetVisible(true);
  s.Step(10);
  journal.clear();
  visibility.SetVisible(false);
  EXPECT_THAT(journal, ElementsAre("false(on)@10"));
  EXPECT_FALSE(visibility.isVisible());
  s.Step(29);
  EXPECT_TRUE(s.content.activeSelf());
  s.Step(1);
  EXPECT_THAT(journal, ElementsAre("false(on)@10", "content off@40", "close(off)@40"));
}

// The 60 further frames outlast the default delay and show that no second switch-off follows.
TEST_F(ObjectVisibilityTest, AForcedHideDoesEverythingAtOnce) {
  auto& visibility = Make();
  visibility.SetVisible(true);
  s.Step(2);
  journal.clear();
  visibility.SetVisible(false, true);
  EXPECT_THAT(journal, ElementsAre("false(on)@2", "content off@2", "close(off)@2"));
  s.Step(60);
  EXPECT_THAT(journal, ElementsAre("false(on)@2", "content off@2", "close(off)@2"));
}

// No "content off" is expected after the request: switching the canvas off already disabled the
// Probe, and that entry is cleared. Only the content's own flag changes here.
TEST_F(ObjectVisibilityTest, AHideOnAnObjectThatIsNotActiveInTheSceneHappensAtOnce) {
  auto& visibility = Make();
  visibility.SetVisible(true);
  s.canvas.SetActive(false);
  journal.clear();
  visibility.SetVisible(false);
  EXPECT_FALSE(s.content.activeSelf());
  EXPECT_THAT(journal, ElementsAre("false(on)@0", "close(off)@0"));
}

// The content's flag turns on under an inactive canvas, so the Probe is not enabled and writes no
// "content on".
TEST_F(ObjectVisibilityTest, AShowOnAnObjectThatIsNotActiveInTheSceneIgnoresTheShowDelay) {
  auto& visibility = Make({.showDelay = 0.3f});
  s.canvas.SetActive(false);
  visibility.SetVisible(true);
  EXPECT_TRUE(s.content.activeSelf());
  EXPECT_THAT(journal, ElementsAre("open(off)@0", "true(on)@0"));
}

// The hide asked for at frame 1 runs to its end at frame 31, and the show asked for at frame 11
// follows in that same frame, complete with its own callback and value.
TEST_F(ObjectVisibilityTest, AShowWhileADelayedHideIsPendingTakesEffectWhenTheHideEnds) {
  auto& visibility = Make();
  visibility.SetVisible(true);
  s.Step(1);
  journal.clear();
  visibility.SetVisible(false);
  s.Step(10);
  visibility.SetVisible(true);
  EXPECT_TRUE(visibility.isVisible());
  s.Step(30);
  EXPECT_TRUE(s.content.activeSelf()) << "the last request wins";
  EXPECT_THAT(journal, ElementsAre("false(on)@1", "content off@31", "close(off)@31", "open(off)@31", "content on@31",
                                   "true(on)@31"));
}

// The hide's delay counts from the end of the show, not from the request at frame 5: the show
// lands at 18, so the content goes off at 18 + 30 = 48.
TEST_F(ObjectVisibilityTest, AHideWhileADelayedShowIsPendingTakesEffectWhenTheShowEnds) {
  auto& visibility = Make({.showDelay = 0.3f});
  visibility.SetVisible(true);
  s.Step(5);
  visibility.SetVisible(false);
  EXPECT_FALSE(visibility.isVisible());
  s.Step(50);
  EXPECT_FALSE(s.content.activeSelf());
  EXPECT_THAT(journal, ElementsAre("open(off)@18", "content on@18", "true(on)@18", "false(on)@18", "content off@48",
                                   "close(off)@48"));
}

// The first hide would be due at frame 31. The forced one acts at frame 6, a show follows at once,
// and the 40 steps run past frame 31.
TEST_F(ObjectVisibilityTest, AForcedRequestActsAtOnceAndDropsThePendingChange) {
  auto& visibility = Make();
  visibility.SetVisible(true);
  s.Step(1);
  visibility.SetVisible(false);
  s.Step(5);
  journal.clear();
  visibility.SetVisible(false, true);
  EXPECT_FALSE(s.content.activeSelf());
  visibility.SetVisible(true);
  s.Step(40);
  EXPECT_TRUE(s.content.activeSelf()) << "the dropped hide does not switch the content off later";
}

// Make leaves the content hidden, so even a forced hide has nothing to do and runs no close
// callback.
TEST_F(ObjectVisibilityTest, RepeatedRequestsForTheStateTheContentIsInDoNothing) {
  auto& visibility = Make();
  visibility.SetVisible(false);
  visibility.SetVisible(false, true);
  EXPECT_THAT(journal, IsEmpty());
  visibility.SetVisible(true);
  journal.clear();
  visibility.SetVisible(true);
  EXPECT_THAT(journal, IsEmpty());
}

// The repeat at frame 6 neither restarts the delay, which would move the entries to frame 24, nor
// adds a second set.
TEST_F(ObjectVisibilityTest, ASecondRequestOfTheSameKindWhileOneIsPendingJoinsIt) {
  auto& visibility = Make({.showDelay = 0.3f});
  visibility.SetVisible(true);
  s.Step(6);
  visibility.SetVisible(true);
  s.Step(30);
  EXPECT_THAT(journal, ElementsAre("open(off)@18", "content on@18", "true(on)@18"));
}

TEST_F(ObjectVisibilityTest, ALateSubscriberGetsTheLatestValueAtOnce) {
  auto& visibility = Make();
  visibility.SetVisible(true);
  std::vector<bool> seen;
  auto sub = visibility.observer().Subscribe([&](const bool& v) { seen.push_back(v); });
  EXPECT_THAT(seen, ElementsAre(true));
}

// Only the component goes; its panel and the content live on, so a leftover hide would show as a
// content switched off.
TEST_F(ObjectVisibilityTest, APendingHideDoesNothingOnceTheComponentIsDestroyed) {
  auto& visibility = Make();
  visibility.SetVisible(true);
  visibility.SetVisible(false);
  s.world.Destroy(visibility);
  journal.clear();
  s.Step(60);
  EXPECT_TRUE(s.content.activeSelf());
  EXPECT_THAT(journal, IsEmpty());
}

TEST_F(ObjectVisibilityTest, APendingHideDoesNothingOnceTheContentIsDestroyed) {
  auto& visibility = Make();
  visibility.SetVisible(true);
  visibility.SetVisible(false);
  s.world.Destroy(s.content);
  s.Step(60);
  EXPECT_THAT(journal, testing::Not(testing::Contains(testing::StartsWith("close"))));
  // Requests keep working without a content.
  visibility.SetOnOpen({});
  // This subscriber reads the content through ContentState, so it has to go before the next value
  // is published, like the open callback just above.
  published.Unsubscribe();
  visibility.SetVisible(true);
  EXPECT_TRUE(visibility.isVisible());
}

// The throwing callback replaces the journal's own, hence no "open" entry. The exception ends up
// in the log as an error and does not reach the caller.
TEST_F(ObjectVisibilityTest, AThrowingCallbackDoesNotStopTheContentFromSwitching) {
  auto& visibility = Make();
  LogCapture log;
  visibility.SetOnOpen([] { throw std::runtime_error("bad open"); });
  visibility.SetVisible(true);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "bad open"));
  EXPECT_TRUE(s.content.activeSelf());
  EXPECT_THAT(journal, ElementsAre("content on@0", "true(on)@0"));
}

// The content has none of its own and finds the panel's, the element finds its own first, and the
// canvas gets null because the search never goes down to children.
TEST_F(ObjectVisibilityTest, FindForReturnsTheNearestVisibilityOnTheObjectOrAboveIt) {
  auto& outer = s.AddVisibility();
  auto& inner = s.element.AddComponent<ObjectVisibility>();
  EXPECT_EQ(ObjectVisibility::FindFor(s.content), &outer);
  EXPECT_EQ(ObjectVisibility::FindFor(s.element), &inner);
  EXPECT_EQ(ObjectVisibility::FindFor(s.canvas), nullptr);
}
