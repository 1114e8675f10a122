// The browser build has one thread: the network raises its events when the overlay waits for it,
// and the game must see them on the same frames as from a phone SDK's worker.
#include <gtest/gtest.h>

#include <thread>

#include "ads/ad_intertial_widget.hpp"
#include "ads/ad_reward_widget.hpp"
#include "ads_fixture.hpp"

namespace ads_test {
namespace {

// A coin video watched to the end, a due interstitial closed, and the banner, frame by frame.
class AdsRun final : public AdsWorldTest {
 public:
  explicit AdsRun(AdEvents events) : AdsWorldTest(1.0, events) {}
  void TestBody() override {}

  struct Seen {
    std::vector<std::int64_t> rewardFrames, actionFrames;
    std::int64_t bannerFrame = -1;
    std::vector<std::string> adEvents;
    std::set<std::thread::id> handlerThreads;
  };

  // As a tap does: inside a frame, before the overlay waits for the network.
  void InFrame(std::function<void()> action) {
    world.After(0.0, std::move(action));
    Step();
  }

  Seen Play() {
    Seen seen;
    pinlock::AdService& service = AddService();
    const auto frame = [this] { return world.time().frameCount; };
    engine::GameObject& coins = AddButton("Coins");
    auto& reward = coins.AddComponent<pinlock::AdRewardWidget>();
    reward.m_placementId = "coins";
    reward.OnAddShow.AddListener([&] { seen.rewardFrames.push_back(frame()); });
    engine::GameObject& next = AddButton("Next");
    auto& interstitial = next.AddComponent<pinlock::AdIntertialWidget>();
    interstitial.m_placementId = "next";
    interstitial.OnAddShow.AddListener([&] { seen.actionFrames.push_back(frame()); });
    service.SetPause(false);
    Seconds(2.0);
    InFrame([&] { coins.GetComponent<engine::Button>()->Click(); });
    for (int i = 0; i < 60 * 70 && service.time() <= 61.0f; ++i) {
      if (network->showing() && network->showing()->finished()) {
        InFrame([this] { (void)network->Close(); });
      } else {
        Step();
      }
      if (seen.bannerFrame < 0 && network->bannerShown()) seen.bannerFrame = frame();
    }
    InFrame([&] { next.GetComponent<engine::Button>()->Click(); });
    Seconds(6.0);
    InFrame([this] { (void)network->Close(); });
    Step(2);
    seen.adEvents = adEvents;
    seen.handlerThreads = sdk->handlerThreads();
    return seen;
  }
};

TEST(SingleThreadAds, EventsRaisedWhenTheOverlayWaitsReachTheGameOnTheFramesAWorkerGives) {
  const AdsRun::Seen worker = AdsRun(AdEvents::onWorker).Play();
  const AdsRun::Seen single = AdsRun(AdEvents::onWaitIdle).Play();
  ASSERT_EQ(single.rewardFrames.size(), 1u) << "the coin video pays once";
  ASSERT_EQ(single.actionFrames.size(), 1u) << "the button's action runs once, after the interstitial";
  EXPECT_GE(single.bannerFrame, 0) << "the banner comes";
  EXPECT_EQ(single.rewardFrames, worker.rewardFrames);
  EXPECT_EQ(single.actionFrames, worker.actionFrames);
  EXPECT_EQ(single.bannerFrame, worker.bannerFrame);
  EXPECT_EQ(single.adEvents, worker.adEvents);
  EXPECT_EQ(single.adEvents, (std::vector<std::string>{"Request coins", "Show coins", "RewardReceived coins",
                                                       "Request next", "Show next"}));
  EXPECT_EQ(single.handlerThreads, std::set<std::thread::id>{std::this_thread::get_id()});
  EXPECT_EQ(worker.handlerThreads.count(std::this_thread::get_id()), 0u);
}

}  // namespace
}  // namespace ads_test
