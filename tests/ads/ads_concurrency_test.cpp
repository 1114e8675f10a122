#include <gtest/gtest.h>

#include <thread>

#include "ads/ad_reward_widget.hpp"
#include "ads/nb_ad.hpp"
#include "ads_fixture.hpp"

namespace ads_test {
namespace {

using Status = pinlock::NbAd::AdStatus;

class AdsConcurrency : public AdsWorldTest {};

TEST_F(AdsConcurrency, EventsAreRaisedOffTheMainThreadAndEverySubscriberRunsOnIt) {
  pinlock::NbAd ad(TestConfig(), sdk);
  const std::thread::id main = std::this_thread::get_id();
  std::set<std::thread::id> subscriberThreads;
  int rewards = 0;
  engine::Subscription results = ad.rewardObservable().Subscribe([&](const Status& s) {
    subscriberThreads.insert(std::this_thread::get_id());
    rewards += s.success ? 1 : 0;
  });
  engine::Subscription ready =
      ad.rewardReadyObservable().Subscribe([&](bool) { subscriberThreads.insert(std::this_thread::get_id()); });
  ad.RequestAndLoadRewardedAd();
  network->Advance(1.0);
  network->WaitIdle();
  ASSERT_TRUE(ad.ShowReward("coins"));
  network->Advance(5.0);
  network->WaitIdle();
  Step();
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(subscriberThreads, std::set<std::thread::id>{main});
  const auto handlers = sdk->handlerThreads();
  ASSERT_FALSE(handlers.empty());
  EXPECT_EQ(handlers.count(main), 0u);
}

// The main thread keeps asking while the network's thread answers: every watched video pays once,
// every closed interstitial reaches its widget once, whatever the interleaving.
TEST_F(AdsConcurrency, ShowsReloadsAndEventsInterleaveWithoutLossOrDuplicates) {
  pinlock::NbAd ad(TestConfig(), sdk);
  int rewards = 0;
  int interstitials = 0;
  engine::Subscription r = ad.rewardObservable().Subscribe([&](const Status& s) { rewards += s.success ? 1 : 0; });
  engine::Subscription i =
      ad.interstitialObservable().Subscribe([&](const Status& s) { interstitials += s.success ? 1 : 0; });
  ad.RequestAndLoadRewardedAd();
  int watched = 0;
  int closed = 0;
  for (int round = 0; round < 150; ++round) {
    network->Advance(0.5);  // events start on the network's thread
    ad.ReloadReward();      // ... while the main thread reads and requests
    ad.ReloadInterstital();
    ad.RunBannerAd();
    network->WaitIdle();  // what is shown depends on the answers, not on how fast they came
    const bool video = round % 2 == 0 ? ad.ShowReward("coins") : false;
    const bool inter = !video && ad.ShowIntertital("next");
    if (video || inter) {
      network->Advance(5.0);
      if (network->Close()) (video ? watched : closed) += 1;
    }
    Step();
  }
  network->WaitIdle();
  Step();
  EXPECT_GT(watched, 10);
  EXPECT_GT(closed, 10);
  EXPECT_EQ(rewards, watched);
  EXPECT_EQ(interstitials, closed);
}

TEST_F(AdsConcurrency, TheWrapperGoesAwayWhileTheNetworkIsRaisingEvents) {
  for (int round = 0; round < 50; ++round) {
    auto ad = std::make_unique<pinlock::NbAd>(TestConfig(), sdk);
    ad->RequestAndLoadRewardedAd();
    network->Advance(1.0);  // both loads complete: their events are on their way
    ad.reset();
  }
  network->WaitIdle();
  Step();
}

}  // namespace
}  // namespace ads_test
