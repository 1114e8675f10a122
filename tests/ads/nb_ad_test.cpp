/*
 * Drives an NbAd against a simulated ad network whose clock the tests move by hand, and checks
 * what subscribers receive and how many ads are requested. An event crosses two threads: advancing
 * the network raises it, the network's thread handles it, and the next frame passes the value to
 * subscribers. A test therefore advances, waits and steps, in that order, before it looks.
 * Building the NbAd already requests an interstitial, so the interstitial counts start from one,
 * while rewarded ads and the banner are asked for by the tests.
 */
#include "ads/nb_ad.hpp"

#include <gtest/gtest.h>

#include "ads_fixture.hpp"
#include "log/nbl.hpp"
#include "support/log_capture.hpp"

namespace ads_test {
namespace {

using pinlock::NbAd;
using Status = NbAd::AdStatus;

class NbAdTest : public AdsWorldTest {
 protected:
  explicit NbAdTest(double fillRate = 1.0) : AdsWorldTest(fillRate) {}

  // Network time passes; what it raised is handled on its thread and handed to this one.
  void Pass(double seconds) {
    // Without the wait, the frame could run before the network's thread has handled its events,
    // and results would depend on timing.
    network->Advance(seconds);
    network->WaitIdle();
    Step();
  }

  // The list is shared between the callback and the test, so it outlives either one. Its first
  // entry is the value the stream already held, which is why the lists expected below begin with
  // {false, ""}.
  std::shared_ptr<std::vector<Status>> Collect(const engine::Observable<Status>& stream) {
    auto out = std::make_shared<std::vector<Status>>();
    subs_.push_back(stream.Subscribe([out](const Status& s) { out->push_back(s); }));
    return out;
  }

  std::vector<engine::Subscription> subs_;
  // Built after the base class, whose sdk it needs, and destroyed before subs_, being declared
  // after it.
  NbAd ad{TestConfig(), sdk};
};

TEST_F(NbAdTest, BeforeAnyLoadCompletesNoAdIsShown) {
  ad.RequestAndLoadRewardedAd();
  EXPECT_FALSE(ad.ShowReward("coins"));
  EXPECT_FALSE(ad.ShowIntertital("next"));
  // Half a second is too short for a load, so the refused shows must have left the screen empty.
  Pass(0.5);
  EXPECT_FALSE(network->showing().has_value());
}

TEST_F(NbAdTest, TheRewardGoesToTheLatestPlacementOnTheMainThreadAndLeavesANeutralValue) {
  auto seen = Collect(ad.rewardObservable());
  ad.RequestAndLoadRewardedAd();
  Pass(1.0);
  ASSERT_TRUE(ad.ShowReward("a"));
  // The second call succeeds without a second ad and only replaces the placement, so the reward
  // below is paid to "b".
  EXPECT_TRUE(ad.ShowReward("b"));  // still on screen: the SDK shows one at a time
  Pass(1.0);
  EXPECT_EQ(seen->size(), 1u) << "nothing before the reward";
  // Pass is taken apart here to look between the wait and the frame. The ad has now run 1 + 4 = 5
  // seconds and has earned its reward, yet the list must not grow until Step.
  network->Advance(4.0);
  network->WaitIdle();
  EXPECT_EQ(seen->size(), 1u) << "values reach subscribers at a later frame, not on the network's thread";
  Step();
  const std::vector<Status> expected{{false, ""}, {true, "b"}, {false, ""}, {false, ""}, {false, ""}};
  EXPECT_EQ(*seen, expected);

  // Someone who subscribes after the reward gets the neutral value alone, so an old reward cannot
  // be paid twice.
  auto late = Collect(ad.rewardObservable());
  Step();
  EXPECT_EQ(*late, (std::vector<Status>{{false, ""}}));
}

TEST_F(NbAdTest, ARewardedAdClosedBeforeItsEndGrantsNothing) {
  auto seen = Collect(ad.rewardObservable());
  std::vector<bool> ready;
  subs_.push_back(ad.rewardReadyObservable().Subscribe([&ready](bool r) { ready.push_back(r); }));
  ad.RequestAndLoadRewardedAd();
  Pass(1.0);
  ASSERT_TRUE(ad.ShowReward("coins"));
  // The reward comes at 5 seconds. Closing at 4.9 and then passing 0.1 reaches that moment with
  // the ad gone.
  Pass(4.9);
  ASSERT_TRUE(network->Close());
  Pass(0.1);
  EXPECT_EQ(*seen, (std::vector<Status>{{false, ""}}));
  EXPECT_EQ(ready, (std::vector<bool>{false, true, false}));
}

TEST_F(NbAdTest, AClosedInterstitialIsASuccessForItsPlacementAndTheNextOneIsRequested) {
  auto seen = Collect(ad.interstitialObservable());
  Pass(1.0);
  ASSERT_TRUE(ad.ShowIntertital("next"));
  Pass(5.0);
  ASSERT_TRUE(network->Close());
  // No time passes, but the close still has to be handled by the network's thread and delivered by
  // a frame.
  Pass(0.0);
  EXPECT_EQ(*seen, (std::vector<Status>{{false, ""}, {true, "next"}, {false, ""}, {false, ""}, {false, ""}}));
  // One from creation and one requested by the close.
  EXPECT_EQ(sdk->interstitials.load(), 2);
  Pass(1.0);
  EXPECT_TRUE(ad.ShowIntertital("restart")) << "the next one loaded";
}

TEST_F(NbAdTest, AnInterstitialCannotBeClosedBeforeItsCountdownEnds) {
  Pass(1.0);
  ASSERT_TRUE(ad.ShowIntertital("next"));
  Pass(4.0);
  EXPECT_FALSE(network->Close());
  Pass(1.0);
  EXPECT_TRUE(network->Close());
}

TEST_F(NbAdTest, ARequestWhileLoadedDoesNothingAndWhileLoadingStartsAfresh) {
  EXPECT_EQ(sdk->interstitials.load(), 1) << "the first one at creation";
  Pass(0.5);
  ad.RequestAndLoadInterstitialAd();  // still loading: dropped for a new one
  EXPECT_EQ(sdk->interstitials.load(), 2);
  std::vector<bool> ready;
  subs_.push_back(ad.interstitialReadyObservable().Subscribe([&ready](bool r) { ready.push_back(r); }));
  // At 1.1 seconds the dropped request would have finished, while its replacement is only 0.6 old.
  // Another 0.5 makes the replacement 1.1 old, and readiness turns true once.
  Pass(0.6);
  EXPECT_EQ(ready, (std::vector<bool>{false})) << "the dropped one raises nothing";
  Pass(0.5);
  EXPECT_EQ(ready, (std::vector<bool>{false, true}));
  ad.RequestAndLoadInterstitialAd();
  EXPECT_EQ(sdk->interstitials.load(), 2) << "loaded: kept";
}

TEST_F(NbAdTest, TheBannerIsCreatedOnce) {
  ad.RunBannerAd();
  ad.RunBannerAd();
  EXPECT_EQ(sdk->banners.load(), 1);
  EXPECT_TRUE(ad.hasBanner());
  Pass(1.0);
  EXPECT_TRUE(network->bannerShown());
}

TEST_F(NbAdTest, DestroyingTheInterstitialLeavesANewOneLoadingAndWithoutOneDoesNothing) {
  ad.DestroyIntertial();
  // The replacement is requested within the call itself, before any time passes.
  EXPECT_EQ(sdk->interstitials.load(), 2);
  EXPECT_TRUE(ad.hasInterstitial());
  Pass(1.0);
  EXPECT_TRUE(ad.ShowIntertital("next"));
}

TEST_F(NbAdTest, TheRequestNamesTheTwoTestDevicesAndIsNotChildDirected) {
  const pinlock::AdRequest request = ad.CreateAdRequest();
  EXPECT_EQ(request.testDevices, TestConfig().testDevices);
  EXPECT_FALSE(request.tagForChildDirectedTreatment);
}

// A fill rate of 0 makes each load fail, where the base fixture's default of 1 fills them.
class NbAdNoFillTest : public NbAdTest {
 protected:
  NbAdNoFillTest() : NbAdTest(0.0) {}
};

TEST_F(NbAdNoFillTest, AFailedLoadClearsReadinessAndWritesTheNetworksMessage) {
  testing_support::LogCapture log;
  pinlock::Nbl::SetLevel("AdCore", pinlock::Nbl::Level::debug);
  ad.RequestAndLoadRewardedAd();
  Pass(1.0);
  // The level is set through a static call and would carry over to later tests, so it is put back
  // as soon as the message has been logged.
  pinlock::Nbl::SetLevel("AdCore", pinlock::Nbl::Level::error);
  EXPECT_TRUE(
      log.Contains(engine::Severity::Info, "HandleRewardBasedVideo event OnAdFailedToLoad with message: No fill"));
  EXPECT_FALSE(ad.ShowReward("coins"));
  ad.ReloadReward();
  ad.ReloadInterstital();
  // The failed first request plus the reload; the interstitial count below adds up the same way,
  // from creation and reload.
  EXPECT_EQ(network->loadsRequested(pinlock::SimulatedAdNetwork::Kind::rewarded), 2) << "not ready: reloaded";
  EXPECT_EQ(sdk->interstitials.load(), 2);
}

}  // namespace
}  // namespace ads_test
