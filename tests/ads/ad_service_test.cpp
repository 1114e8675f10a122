/*
 * Plays whole scenes against the ad service: buttons carrying ad widgets are pressed, game time is
 * stepped, and the tests look at the service's counter, the callbacks and the recorded ad events.
 * The service's time decides whether an interstitial is due; rewarded ads ignore that rule but
 * reset the same counter when shown. The service must exist before time is stepped, since the
 * overlay added with it moves the simulated network on. A derived fixture sets the fill rate to 0
 * to cover loads that fail.
 */
#include "ads/ad_service.hpp"

#include <gtest/gtest.h>

#include "ads/ad_intertial_widget.hpp"
#include "ads/ad_reward_widget.hpp"
#include "ads_fixture.hpp"
#include "engine/ui/image.hpp"
#include "persistence/remote_config.hpp"
#include "support/temp_dir.hpp"

namespace ads_test {
namespace {

using pinlock::AdIntertialWidget;
using pinlock::AdRewardWidget;
using pinlock::AdService;

class AdServiceTest : public AdsWorldTest {
 protected:
  explicit AdServiceTest(double fillRate = 1.0) : AdsWorldTest(fillRate) {}

  // The listener holds actions by reference, so the counter must outlive the last step of the
  // test. The placement is set before the step, which gives the new widget its first frame.
  AdIntertialWidget& AddInterstitialButton(const std::string& placement, int& actions) {
    engine::GameObject& button = AddButton("Button " + placement);
    auto& widget = button.AddComponent<AdIntertialWidget>();
    widget.m_placementId = placement;
    widget.OnAddShow.AddListener([&actions] { ++actions; });
    Step();
    return widget;
  }

  // The colours are chosen so that the green channel tells the state: 0.8 while a video is loaded,
  // and 0.8 * 0.5 = 0.4 once the disable tint is multiplied in.
  AdRewardWidget& AddRewardButton(const std::string& placement, int& rewards) {
    engine::GameObject& button = AddButton("Button " + placement);
    button.AddComponent<engine::Image>().color = {0.2f, 0.8f, 0.4f, 1.0f};
    auto& widget = button.AddComponent<AdRewardWidget>();
    widget.m_placementId = placement;
    widget.m_disableTint = {0.5f, 0.5f, 0.5f, 1.0f};
    widget.OnAddShow.AddListener([&rewards] { ++rewards; });
    Step();
    return widget;
  }

  // The button is used without a null check, so the widget must sit on an object made by
  // AddButton.
  static void Press(engine::Component& widget) { widget.gameObject().GetComponent<engine::Button>()->Click(); }

  // Steps until the service has counted `seconds` since the last ad.
  void UntilTime(AdService& service, float seconds) {
    // Gives up after 36000 frames, which is 600 seconds. The exact comparison needs a target the
    // counter really lands on, such as a whole number of seconds. A failed ASSERT here leaves this
    // helper but not the calling test.
    for (int i = 0; i < 60 * 600 && service.time() < seconds; ++i) Step();
    ASSERT_EQ(service.time(), seconds);
  }
};

TEST_F(AdServiceTest, TheTimeSinceTheLastAdGrowsOneSecondEachSecond) {
  AdService& service = AddService();
  Seconds(3.0);
  EXPECT_FLOAT_EQ(service.time(), 3.0f);
}

// A press that shows no ad adds 15 to the counter, so the presses see 45, 60 and 75 against a
// pause of 60. Since 60 is not more than 60, the third press is the first that is due.
TEST_F(AdServiceTest, ThePacingRuleNeedsStrictlyMoreThanThePauseAndCreditsEveryPressWithoutAnAd) {
  AdService& service = AddService();
  int actions = 0;
  AdIntertialWidget& widget = AddInterstitialButton("next", actions);
  EXPECT_FLOAT_EQ(widget.pause(), 60.0f);
  UntilTime(service, 45.0f);
  Press(widget);  // 45: not due; the credit brings it to exactly the pause
  EXPECT_EQ(actions, 1);
  EXPECT_FLOAT_EQ(service.time(), 60.0f);
  Press(widget);  // exactly the pause: still not due
  EXPECT_EQ(actions, 2);
  EXPECT_FLOAT_EQ(service.time(), 75.0f);
  EXPECT_TRUE(adEvents.empty());
  Press(widget);  // due: the ad shows, and the action waits for it
  EXPECT_EQ(actions, 2);
  EXPECT_FLOAT_EQ(service.time(), 0.0f);
  EXPECT_EQ(adEvents, (std::vector<std::string>{"Request next", "Show next"}));
  ASSERT_TRUE(network->showing().has_value());
}

// Before the fourth press the counter is near 3 * 15 + 3 = 48, still below the pause. After it,
// four credits make 60 and the seconds stepped in between lift the sum above 60, so the fifth
// press is due.
TEST_F(AdServiceTest, FourQuickPressesAfterTheStartBringTheFifthToAnAd) {
  AdService& service = AddService();
  int actions = 0;
  AdIntertialWidget& widget = AddInterstitialButton("next", actions);
  for (int i = 0; i < 4; ++i) {
    Press(widget);
    Seconds(1.0);
  }
  EXPECT_GT(service.time(), 60.0f);
  Press(widget);
  EXPECT_EQ(actions, 4);
  EXPECT_EQ(adEvents, (std::vector<std::string>{"Request next", "Show next"}));
}

TEST_F(AdServiceTest, AClosedInterstitialRunsTheActionOnceOnlyForItsPlacement) {
  AdService& service = AddService();
  int next = 0;
  int restart = 0;
  AdIntertialWidget& nextWidget = AddInterstitialButton("next", next);
  (void)AddInterstitialButton("restart", restart);
  // One second past the pause of 60, so the very first press is due.
  UntilTime(service, 61.0f);
  Press(nextWidget);
  // Five seconds is the full length of an ad; an interstitial refuses to close any earlier.
  Seconds(5.0);
  EXPECT_EQ(next, 0) << "shown but not closed: the action waits";
  ASSERT_TRUE(network->Close());
  // Closing raises its event on the network's side, and the result reaches the widget in a later
  // frame.
  Step(2);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(restart, 0);
  // Further frames would reveal a result that is delivered twice.
  Seconds(3.0);
  EXPECT_EQ(next, 1);
  EXPECT_EQ(sdk->interstitials.load(), 4)
      << "the first, the one asked for on close, the one after the widget's destroy";
}

// Showing the rewarded ad sets the counter from 100 to 0. The five seconds of video and the five
// after closing make 10, so the press on the other button is not due and its credit gives 10 + 15
// = 25. Without the reset, 100 would have brought up an interstitial.
TEST_F(AdServiceTest, ARewardedAdShownJustBeforeAPressResetsTheCount) {
  AdService& service = AddService();
  int actions = 0;
  int rewards = 0;
  AdIntertialWidget& widget = AddInterstitialButton("next", actions);
  AdRewardWidget& reward = AddRewardButton("coins", rewards);
  UntilTime(service, 100.0f);
  Press(reward);
  Seconds(5.0);
  ASSERT_TRUE(network->Close());
  Seconds(5.0);
  EXPECT_EQ(rewards, 1);
  Press(widget);
  EXPECT_EQ(actions, 1);
  EXPECT_FLOAT_EQ(service.time(), 25.0f);
  EXPECT_EQ(adEvents, (std::vector<std::string>{"Request coins", "Show coins", "RewardReceived coins"}));
}

// SetPause(false) starts the banner and a later SetPause(true) stops interstitials without taking
// the banner down. The counter is well past the pause at 120, yet the press runs the action at
// once and is credited like one that was not due: 120 + 15 = 135.
TEST_F(AdServiceTest, AfterSetPauseInterstitialsNeverShowAndTheBannerStays) {
  AdService& service = AddService();
  int actions = 0;
  AdIntertialWidget& widget = AddInterstitialButton("next", actions);
  EXPECT_TRUE(service.interstitialActive()) << "interstitials are allowed from the start";
  Seconds(6.0);
  EXPECT_EQ(sdk->banners.load(), 0) << "no banner before the first unpause";
  service.SetPause(false);
  Seconds(5.0);
  EXPECT_EQ(sdk->banners.load(), 1);
  service.SetPause(true);
  UntilTime(service, 120.0f);
  Press(widget);
  EXPECT_EQ(actions, 1);
  EXPECT_FLOAT_EQ(service.time(), 135.0f);
  EXPECT_TRUE(adEvents.empty());
  Seconds(2.0);
  EXPECT_TRUE(network->bannerShown());
  EXPECT_EQ(sdk->banners.load(), 1);
}

TEST_F(AdServiceTest, ARemoteValueUnderTheWidgetsKeyReplacesThePause) {
  engine::GameObject& remoteObject = scene.CreateObject("Remote");
  // The object stays inactive until the source is set, so the component first becomes active with
  // its source in place.
  remoteObject.SetActive(false);
  auto& remote = remoteObject.AddComponent<pinlock::RemoteConfig>();
  struct Source final : pinlock::IRemoteConfigSource {
    bool AreRemoteConfigsReady() const override { return true; }
    // Other keys get the caller's default back, so this source changes a single value.
    std::string GetRemoteConfigValue(std::string_view key, std::string_view def) const override {
      return key == "adPauseNext" ? "120" : std::string(def);
    }
    engine::Observable<pinlock::RemoteConfigsUpdated> RemoteConfigsUpdatedEvent() const override {
      return subject.AsObservable();
    }
    engine::Subject<pinlock::RemoteConfigsUpdated> subject;
  };
  auto source = std::make_shared<Source>();
  remote.SetSource(source);
  remoteObject.SetActive(true);
  AdService& service = AddService();
  // Announces the remote values before the widget exists; the widget has to pick up its pause from
  // values already there.
  source->subject.OnNext({});
  Step(2);
  int actions = 0;
  engine::GameObject& button = AddButton("Button");
  auto& widget = button.AddComponent<AdIntertialWidget>();
  widget.m_placementId = "next";
  // The key has to be set before the first step, which is why this button is not built by the
  // helper.
  widget.m_remoteConfigKey = "adPauseNext";
  widget.OnAddShow.AddListener([&actions] { ++actions; });
  Step();
  EXPECT_FLOAT_EQ(widget.pause(), 120.0f);
  // 110 is above the usual pause of 60, so a widget that missed the remote value would show an ad
  // on the first press. With 120 it takes the credit: 110 + 15 = 125.
  UntilTime(service, 110.0f);
  Press(widget);  // 110: not due, 125 after
  EXPECT_TRUE(adEvents.empty());
  Press(widget);
  EXPECT_EQ(adEvents, (std::vector<std::string>{"Request next", "Show next"}));
}

TEST_F(AdServiceTest, AWidgetEnabledLateSeesTheCurrentReadinessAtOnce) {
  (void)AddService();
  // A load takes one second, so the video is ready before the widget is created and the widget
  // cannot rely on seeing the change.
  Seconds(2.0);
  int rewards = 0;
  AdRewardWidget& reward = AddRewardButton("coins", rewards);
  Step();
  EXPECT_TRUE(reward.isLoaded());
  EXPECT_FLOAT_EQ(reward.gameObject().GetComponent<engine::Image>()->color.g, 0.8f);
}

TEST_F(AdServiceTest, TwoButtonsOfOnePlacementBothReceiveTheRewardAndAnotherPlacementNone) {
  (void)AddService();
  Seconds(2.0);
  int first = 0;
  int second = 0;
  int other = 0;
  AdRewardWidget& a = AddRewardButton("coins", first);
  (void)AddRewardButton("coins", second);
  (void)AddRewardButton("gift", other);
  // One press on the first button is enough: the reward is matched by placement, not by the widget
  // that asked.
  Press(a);
  // The reward comes when the five seconds have been watched, without the ad being closed.
  Seconds(5.0);
  Step(2);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(other, 0);
}

TEST_F(AdServiceTest, ARewardedAdSkippedBeforeItsEndPaysNothing) {
  (void)AddService();
  Seconds(2.0);
  int rewards = 0;
  AdRewardWidget& reward = AddRewardButton("coins", rewards);
  Press(reward);
  // Two of the five seconds. Unlike an interstitial, a rewarded ad can be closed early, at the
  // price of the reward.
  Seconds(2.0);
  ASSERT_TRUE(network->Close());
  Seconds(5.0);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(adEvents, (std::vector<std::string>{"Request coins", "Show coins"}));
}

TEST_F(AdServiceTest, ADisabledRewardWidgetMissesTheReward) {
  (void)AddService();
  Seconds(2.0);
  int rewards = 0;
  AdRewardWidget& reward = AddRewardButton("coins", rewards);
  Press(reward);
  // Switched off after the ad has started, so the reward arrives while the widget is not
  // listening. Switching it on again does not bring the reward back, because the stream has moved
  // on to a neutral value by then.
  reward.SetEnabled(false);
  Seconds(6.0);
  reward.SetEnabled(true);
  Step(2);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdServiceTest, ASwitchedOffWidgetIgnoresPresses) {
  (void)AddService();
  int actions = 0;
  AdIntertialWidget& widget = AddInterstitialButton("next", actions);
  // The component stays enabled here; the flag alone makes the press run no action.
  widget.m_isDispatcherActive = false;
  Press(widget);
  EXPECT_EQ(actions, 0);
}

class AdServiceNoFillTest : public AdServiceTest {
 protected:
  // A fill rate of 0 makes the loads fail, so no ad is ever ready.
  AdServiceNoFillTest() : AdServiceTest(0.0) {}
};

TEST_F(AdServiceNoFillTest, ADueInterstitialThatIsNotLoadedRunsTheActionAtOnceAndKeepsTheCount) {
  AdService& service = AddService();
  int actions = 0;
  AdIntertialWidget& widget = AddInterstitialButton("next", actions);
  UntilTime(service, 61.0f);
  Press(widget);
  EXPECT_EQ(actions, 1);
  // The counter is neither reset to 0, as after a shown ad, nor credited to 76, as after a press
  // that was not due. The next press is therefore due again.
  EXPECT_FLOAT_EQ(service.time(), 61.0f);
  EXPECT_EQ(adEvents, (std::vector<std::string>{"Request next", "FaileToShow next"}));
}

TEST_F(AdServiceNoFillTest, ARewardPressWithoutAVideoOnlyReportsAndTheImageShowsIt) {
  (void)AddService();
  int rewards = 0;
  AdRewardWidget& reward = AddRewardButton("coins", rewards);
  Seconds(2.0);
  EXPECT_FALSE(reward.isLoaded());
  EXPECT_FLOAT_EQ(reward.gameObject().GetComponent<engine::Image>()->color.g, 0.4f);
  // The press is still reported as a request followed by a failure, though no reward can follow.
  Press(reward);
  EXPECT_EQ(adEvents, (std::vector<std::string>{"Request coins", "FaileToShow coins"}));
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdServiceNoFillTest, FailedLoadsAreRetriedByTheFiveSecondCheck) {
  (void)AddService();
  const auto rewarded = pinlock::SimulatedAdNetwork::Kind::rewarded;
  // The first load fails after one second and is left alone until the check at five seconds, so
  // 4.5 sees one load and 5.5 sees two.
  Seconds(4.5);
  EXPECT_EQ(network->loadsRequested(rewarded), 1);
  Seconds(1.0);
  EXPECT_EQ(network->loadsRequested(rewarded), 2);
  // At creation, at the first activation (the first was still loading) and at the check.
  EXPECT_EQ(sdk->interstitials.load(), 3);
}

}  // namespace
}  // namespace ads_test
