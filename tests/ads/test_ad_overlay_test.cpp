/*
 * Builds an ad overlay from bare scene objects, drives it with simulated ads in stepped world time
 * and reads back which parts are switched on. Requests go through an NbAd to the simulated
 * network, and the overlay picks up the result on a later step, so a check comes after Step or
 * Seconds and not straight after the call. One test leaves the scene out and follows the network's
 * own list of units. The last test covers the component that fades canvases out for an ad and back
 * in.
 */
#include "ads/test_ad_overlay.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ads/prepare_view_for_ad.hpp"
#include "ads_fixture.hpp"
#include "engine/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/text.hpp"

namespace ads_test {
namespace {

// The overlay's parts as plain objects: what it switches on and off is what the player sees.
class TestAdOverlayTest : public AdsWorldTest {
 protected:
  // The root stays inactive until the parts and the camera are assigned, so the overlay is not
  // activated with null fields. The closing Step gives it one frame to bring the parts into their
  // idle state.
  TestAdOverlayTest() {
    engine::GameObject& root = scene.CreateObject("Overlay");
    root.SetActive(false);
    overlay = &root.AddComponent<pinlock::TestAdOverlay>(network);
    auto part = [&root](const char* name) {
      engine::GameObject& o = root.CreateChild(name);
      o.AddComponent<engine::RectTransform>();
      return &o;
    };
    overlay->m_fullScreen = part("Screen");
    overlay->m_rewardedNote = part("Rewarded");
    overlay->m_interstitialNote = part("Interstitial");
    overlay->m_countdown = part("Countdown");
    overlay->m_countdownText = &overlay->m_countdown->AddComponent<engine::Text>();
    overlay->m_closeButton = part("Close");
    overlay->m_closeButton->AddComponent<engine::Button>();
    overlay->m_skipButton = part("Skip");
    overlay->m_skipButton->AddComponent<engine::Button>();
    overlay->m_banner = part("Banner");
    // The banner is the one part switched off by hand. The tests also expect the full screen and
    // the test screen to be off at the start, and that is left to the overlay.
    overlay->m_banner->SetActive(false);
    overlay->m_testScreen = part("TestScreen");
    overlay->m_testScreenUnits = &overlay->m_testScreen->AddComponent<engine::Text>();
    overlay->m_testScreenClose = part("TestScreenClose");
    overlay->m_testScreenClose->AddComponent<engine::Button>();
    engine::GameObject& cameraObject = scene.CreateObject("Camera");
    camera = &cameraObject.AddComponent<engine::Camera>();
    overlay->m_camera = camera;
    // The same RectTransform is kept in liftedRect, so a test can read the position that the
    // overlay changes through m_lift.
    overlay->m_lift.push_back(part("Character")->GetComponent<engine::RectTransform>());
    liftedRect = overlay->m_lift.back();
    root.SetActive(true);
    Step();
  }

  pinlock::TestAdOverlay* overlay = nullptr;
  engine::Camera* camera = nullptr;
  engine::RectTransform* liftedRect = nullptr;
};

TEST_F(TestAdOverlayTest, ARewardedAdCountsDownOffersOnlyTheSkipAndThenTheClose) {
  pinlock::NbAd ad(TestConfig(), sdk);
  ad.RequestAndLoadRewardedAd();
  // A load is finished after 1.1 seconds, while the banner test below finds half a second too
  // short. A finished load alone must not open the screen.
  Seconds(1.1);
  EXPECT_FALSE(overlay->m_fullScreen->activeSelf());
  ASSERT_TRUE(ad.ShowReward("coins"));
  Step();
  EXPECT_TRUE(overlay->m_fullScreen->activeSelf());
  EXPECT_TRUE(overlay->m_rewardedNote->activeSelf());
  EXPECT_FALSE(overlay->m_interstitialNote->activeSelf());
  EXPECT_EQ(overlay->m_countdownText->text, "5");
  EXPECT_TRUE(overlay->m_skipButton->activeSelf());
  EXPECT_FALSE(overlay->m_closeButton->activeSelf());
  // The countdown starts at 5, so 3 seconds leave 2. Another 2.1 bring the total to 5.1, just past
  // the end, which keeps the check away from the exact moment of the change.
  Seconds(3.0);
  EXPECT_EQ(overlay->m_countdownText->text, "2");
  Seconds(2.1);
  EXPECT_FALSE(overlay->m_countdown->activeSelf());
  EXPECT_FALSE(overlay->m_skipButton->activeSelf());
  EXPECT_TRUE(overlay->m_closeButton->activeSelf());
  overlay->m_closeButton->GetComponent<engine::Button>()->Click();
  Step();
  EXPECT_FALSE(overlay->m_fullScreen->activeSelf());
}

TEST_F(TestAdOverlayTest, AnInterstitialOffersNoSkip) {
  pinlock::NbAd ad(TestConfig(), sdk);
  // No request is made here: creating the NbAd already starts the interstitial load, which the
  // test screen below shows as "loading" after one step.
  Seconds(1.1);
  ASSERT_TRUE(ad.ShowIntertital("next"));
  Step();
  EXPECT_TRUE(overlay->m_interstitialNote->activeSelf());
  EXPECT_FALSE(overlay->m_skipButton->activeSelf());
  EXPECT_FALSE(overlay->m_closeButton->activeSelf());
}

TEST_F(TestAdOverlayTest, TheTestScreenListsEveryUnitWithItsStateWhileOpenAndClosesOnItsButton) {
  pinlock::NbAd ad(TestConfig(), sdk);
  Step();
  EXPECT_FALSE(overlay->m_testScreen->activeSelf());
  network->OpenTestScreen();
  Step();
  ASSERT_TRUE(overlay->m_testScreen->activeSelf());
  EXPECT_EQ(overlay->m_testScreenUnits->text, "android-interstitial\ninterstitial: loading");
  // The rewarded unit joins the list once it is requested, after the interstitial and separated
  // from it by a blank line.
  ad.RequestAndLoadRewardedAd();
  Step();
  EXPECT_EQ(overlay->m_testScreenUnits->text,
            "android-interstitial\ninterstitial: loading\n\nandroid-reward\nrewarded: loading");
  Seconds(1.1);
  EXPECT_EQ(overlay->m_testScreenUnits->text,
            "android-interstitial\ninterstitial: loaded\n\nandroid-reward\nrewarded: loaded")
      << "the list follows the loads while the screen is open";
  overlay->m_testScreenClose->GetComponent<engine::Button>()->Click();
  Step();
  EXPECT_FALSE(network->testScreenOpen());
  EXPECT_FALSE(overlay->m_testScreen->activeSelf());
}

// The states as the network keeps them, through a load that gets no ad and an ad that is shown.
TEST(SimulatedAdNetworkUnits, EachUnitGoesFromNotRequestedThroughLoadingToLoadedOrFailedAndLeavesWhenDestroyed) {
  // With 0.0 the loads below end without an ad; the network made with 1.0 further down always has
  // one.
  pinlock::SimulatedAdNetwork empty(NetworkSettings(0.0));
  using State = pinlock::SimulatedAdNetwork::UnitState;
  using Kind = pinlock::SimulatedAdNetwork::Kind;
  auto interstitial = empty.CreateInterstitial("i");
  auto banner = empty.CreateBanner("b", pinlock::BannerSize::standard, pinlock::BannerPosition::bottom);
  // Copies id and state out of units() at each call, so every comparison sees the list as it is
  // then. The order is part of what is checked: units stay in the order they were added.
  auto states = [&empty] {
    std::vector<std::pair<std::string, State>> out;
    for (const auto& unit : empty.units()) out.emplace_back(unit.id, unit.state);
    return out;
  };
  using Row = std::vector<std::pair<std::string, State>>;
  EXPECT_EQ(states(), (Row{{"i", State::notRequested}, {"b", State::notRequested}}));
  EXPECT_EQ(empty.units()[1].kind, Kind::banner);
  interstitial->Load({});
  banner->Load({});
  // The rewarded unit has no create call and enters the list with its first load, which is why it
  // comes last.
  empty.RewardedAd().Load({}, "r");
  EXPECT_EQ(states(), (Row{{"i", State::loading}, {"b", State::loading}, {"r", State::loading}}));
  empty.Advance(1.0);
  empty.WaitIdle();
  EXPECT_EQ(states(), (Row{{"i", State::failed}, {"b", State::loading}, {"r", State::failed}}))
      << "a banner without an ad asks again by itself";
  // A unit can leave in two ways: by Destroy while its handle still exists, as here, or by
  // releasing the handle, as with the banner below.
  interstitial->Destroy();
  EXPECT_EQ(states(), (Row{{"b", State::loading}, {"r", State::failed}}));
  banner.reset();
  EXPECT_EQ(states(), (Row{{"r", State::failed}}));

  pinlock::SimulatedAdNetwork full(NetworkSettings(1.0));
  full.RewardedAd().Load({}, "r");
  full.Advance(1.0);
  EXPECT_EQ(full.units()[0].state, State::loaded);
  full.RewardedAd().Show();
  EXPECT_EQ(full.units()[0].state, State::notRequested) << "a shown video is used up";
  full.WaitIdle();
}

TEST_F(TestAdOverlayTest, TheBannerKeepsItsStripClearOfTheBoardAndLiftsTheBottomElements) {
  pinlock::NbAd ad(TestConfig(), sdk);
  overlay->m_bannerHeight = 128.0f;
  overlay->m_canvasHeight = 1280.0f;
  // The position is read before the banner is requested, because the shift is checked relative to
  // it.
  const float before = liftedRect->anchoredPosition.y;
  ad.RunBannerAd();
  Seconds(0.5);
  EXPECT_FALSE(overlay->m_banner->activeSelf()) << "not before it has loaded";
  EXPECT_FLOAT_EQ(camera->bottomInset, 0.0f);
  Seconds(0.6);
  EXPECT_TRUE(overlay->m_banner->activeSelf());
  // The inset is the strip's share of the canvas height: 128 / 1280 = 0.1.
  EXPECT_FLOAT_EQ(camera->bottomInset, 0.1f);
  EXPECT_FLOAT_EQ(liftedRect->anchoredPosition.y, before - 128.0f);
  // Ten more seconds of frames must leave the position alone. A shift applied per frame, and not
  // once per banner, would show up here.
  Seconds(10.0);
  EXPECT_FLOAT_EQ(liftedRect->anchoredPosition.y, before - 128.0f) << "lifted once";
}

class PrepareViewForAdTest : public AdsWorldTest {};

TEST_F(PrepareViewForAdTest, AfterTwoSecondsEveryCanvasFadesWhileHidingAndComesBackWhenCleared) {
  engine::GameObject& first = scene.CreateObject("First");
  first.AddComponent<engine::Canvas>();
  engine::GameObject& second = scene.CreateObject("Second");
  second.AddComponent<engine::Canvas>();
  // The second canvas brings its own group and the first has none, so both the reuse of a group
  // and the adding of one are covered.
  auto& ownGroup = second.AddComponent<engine::CanvasGroup>();
  auto& hider = scene.CreateObject("Hider").AddComponent<pinlock::PrepareViewForAd>();
  // 1.9 and then 2.1 seconds bracket the two-second delay: no groups are collected before it, one
  // per existing canvas after it.
  Seconds(1.9);
  EXPECT_EQ(hider.groupCount(), 0u);
  Seconds(0.2);
  ASSERT_EQ(hider.groupCount(), 2u);
  EXPECT_FLOAT_EQ(first.GetComponent<engine::CanvasGroup>()->alpha, 0.0f);
  EXPECT_FLOAT_EQ(ownGroup.alpha, 0.0f) << "a canvas's own group is the one used";
  engine::GameObject& late = scene.CreateObject("Late");
  late.AddComponent<engine::Canvas>();
  hider.m_hideUI = false;
  Seconds(1.0);
  EXPECT_FLOAT_EQ(first.GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
  EXPECT_EQ(late.GetComponent<engine::CanvasGroup>(), nullptr) << "made after the start: left alone";
  // The hider still lists the group of this canvas. It has to drop the entry by itself, taking the
  // count from 2 to 1, and the reference "first" must not be used after this call.
  engine::World::Current().Destroy(first);
  Seconds(1.1);
  EXPECT_EQ(hider.groupCount(), 1u);
}

}  // namespace
}  // namespace ads_test
