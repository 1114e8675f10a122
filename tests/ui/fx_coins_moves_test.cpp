/*
 * Flies coins from a pool across a canvas and checks how many show, where they land and what the
 * wallet holds meanwhile. Each test first calls Build(), then starts flights through the static
 * calls of FXCoinsMoves, steps the world frame by frame and looks at the pool. A flight only
 * pictures coins: the stored amount changes through the ledger, and a held amount keeps the
 * counter behind until a flight brings it.
 */
#include "ui/fx_coins_moves.hpp"

#include <gtest/gtest.h>

#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "game_store_fixture.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/panels/coins_amount_renderer.hpp"
#include "ui/wallet_reducer.hpp"

namespace {

using pinlock::FXCoinsMoves;

class FXCoinsMovesTest : public ui_test::GameStoreTest {
 protected:
  // The layer stays off while the fields are set, so the component first runs with its source,
  // pool size and target in place. The step after switching it on lets it start before a flight is
  // asked for.
  void Build(std::int32_t pool, float randomStartDelay = 0.2f) {
    engine::GameObject& canvas = scene->CreateObject("Canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    engine::GameObject& counter = canvas.CreateChild("Counter");
    counter.AddComponent<engine::RectTransform>().SetCentered({-260.0f, -500.0f}, {60.0f, 60.0f});
    engine::GameObject& layer = canvas.CreateChild("Flight");
    layer.SetActive(false);
    layer.AddComponent<engine::RectTransform>().Stretch();
    fx = &layer.AddComponent<FXCoinsMoves>();
    fx->m_source = [](engine::GameObject& parent) -> engine::GameObject& {
      engine::GameObject& coin = parent.CreateChild("Coin");
      coin.AddComponent<engine::RectTransform>();
      return coin;
    };
    fx->m_max = pool;
    fx->m_randomStartDelay = randomStartDelay;
    fx->m_uiTarget = &counter;
    fx->m_canvas = canvas.GetComponent<engine::Canvas>();
    layer.SetActive(true);
    Step();
  }

  [[nodiscard]] int Flying() const {
    int n = 0;
    for (std::size_t i = 0; i < fx->poolSize(); ++i) n += fx->coin(i)->activeSelf() ? 1 : 0;
    return n;
  }
  [[nodiscard]] static std::int32_t Coins() { return pinlock::UIDux::State()->coins()->amount(); }
  // Rounds to whole frames: 0.65 s is 39 frames and 0.05 s is 3.
  void StepSeconds(double s) { Step(static_cast<int>(s * 60.0 + 0.5)); }

  FXCoinsMoves* fx = nullptr;
};

TEST_F(FXCoinsMovesTest, APoolOfTenShowsTenOfThirtyCoinsAndNeverTouchesTheWallet) {
  Build(10);
  ASSERT_EQ(fx->poolSize(), 10u);
  EXPECT_EQ(Flying(), 0) << "the pool waits switched off";
  FXCoinsMoves::RunUI({360.0f, 900.0f, 0.0f}, 1.25f, 30, 0);
  EXPECT_EQ(Flying(), 10);
  StepSeconds(0.65);
  EXPECT_GT(Flying(), 0) << "coins still fly";
  EXPECT_EQ(Coins(), 0) << "a flight is a picture: the coins it shows are stored by whoever granted them";
  EXPECT_EQ(pinlock::WalletReducer::StoredCoins(), 0);
  // 39 and 90 frames make 2.15 s, past the 1.25 s flight even with the 0.2 s start delay added.
  StepSeconds(1.5);
  EXPECT_EQ(Flying(), 0) << "every coin switches itself off when it lands";
  // The first coin landed on the counter.
  EXPECT_NEAR(fx->coin(0)->transform().localPosition.x, FXCoinsMoves::CanvasPoint(*fx->m_uiTarget).x, 0.5f);
  EXPECT_NEAR(fx->coin(0)->transform().localPosition.y, FXCoinsMoves::CanvasPoint(*fx->m_uiTarget).y, 0.5f);
}

TEST_F(FXCoinsMovesTest, ACoinWithoutDurationIsOffAtItsFirstStepAfterItsDelay) {
  Build(10, 0.0f);
  FXCoinsMoves::RunUI({360.0f, 900.0f, 0.0f}, 1.0f, 3, 0);
  // With no start delay the three coins go on together. One frame later coin 1 has ended while
  // coin 0 still flies, so the coins of one flight do not share a duration.
  EXPECT_EQ(Flying(), 3) << "all start together";
  Step();
  EXPECT_FALSE(fx->coin(1)->activeSelf());
  EXPECT_TRUE(fx->coin(0)->activeSelf());
}

TEST_F(FXCoinsMovesTest, OverlappingFlightsShareThePoolInRotation) {
  Build(10);
  std::vector<engine::GameObject*> handed;
  // Twelve requests go round the pool of ten, so request 10 gets the first coin again and request
  // 11 the second.
  for (int i = 0; i < 12; ++i) handed.push_back(fx->GetFreeCoin());
  EXPECT_EQ(handed[10], handed[0]);
  EXPECT_EQ(handed[11], handed[1]);
  FXCoinsMoves::RunUI({360.0f, 900.0f, 0.0f}, 1.25f, 10, 0);
  Step();
  FXCoinsMoves::RunUI({360.0f, 900.0f, 0.0f}, 1.25f, 10, 0);
  EXPECT_LE(Flying(), 10);
}

TEST_F(FXCoinsMovesTest, HeldCoinsAreLetGoWhenTheirFlightIsHalfWayOrWhenNoFlightComes) {
  Build(10);
  std::vector<std::int32_t> held;
  // The first value, 0, arrives on subscribing; the two holds then add up to 25 and 25 + 50 = 75.
  auto sub = FXCoinsMoves::Held().Subscribe([&](const std::int32_t& h) { held.push_back(h); });
  FXCoinsMoves::HoldForFlight(25);
  FXCoinsMoves::HoldForFlight(50);
  FXCoinsMoves::RunUI({360.0f, 900.0f, 0.0f}, 1.25f, 10, 25);
  StepSeconds(0.6);
  EXPECT_EQ(held.back(), 75);
  // Half of 1.25 s is 0.625 s: frame 36 (0.6 s) lies before it and frame 39 (0.65 s) after, so the
  // 25 leave the 75 in this step.
  StepSeconds(0.05);
  EXPECT_EQ(held.back(), 50) << "the first flight's coins at 0.625 s";
  StepSeconds(FXCoinsMoves::kHoldSeconds);
  EXPECT_EQ(held, (std::vector<std::int32_t>{0, 25, 75, 50, 0})) << "the other grant's flight never came";
}

TEST_F(FXCoinsMovesTest, TheCounterCountsStoredCoinsWhenTheirFlightBringsThem) {
  Build(10);
  engine::GameObject& object = scene->CreateObject("Counter");
  auto& text = object.AddComponent<engine::Text>();
  object.AddComponent<pinlock::CoinsAmountRenderer>(&text, false);
  Step();
  pinlock::UIDux::Dispatch(pinlock::LedgerReducer::ActionCreator::Reward(50));
  // Held before the next frame publishes the reward, so the counter shows 50 stored less 50 held,
  // which is 0, until the flight is half way.
  FXCoinsMoves::HoldForFlight(50);
  FXCoinsMoves::RunUI({360.0f, 900.0f, 0.0f}, 1.25f, 10, 50);
  EXPECT_EQ(pinlock::WalletReducer::StoredCoins(), 50) << "stored before the flight";
  Step();
  EXPECT_EQ(text.text, "0");
  StepSeconds(0.65);
  EXPECT_EQ(text.text, "50");
}

TEST_F(FXCoinsMovesTest, AWorldFlightLeavesTheWalletAlone) {
  Build(10);
  FXCoinsMoves::RunWorld({0.0f, 0.0f, 0.0f}, 1.0f, 5);
  EXPECT_EQ(Flying(), 5);
  StepSeconds(1.0);
  EXPECT_EQ(Coins(), 0);
}

}  // namespace
