// Hints in the whole game: the button buys the leftmost unknown cell's pin for coins, once, shows it as
// a ghost in that cell of the active line, keeps it over a restart, stops at the designer's number
// per board, and a win with a hint is counted apart.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "ads/ad_reward_widget.hpp"
#include "board/grid_size.hpp"
#include "board/hint_ghost_renderer.hpp"
#include "board/pin.hpp"
#include "collection_views/hint_button_renderer.hpp"
#include "core/daily_puzzle.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "core/statistics_recorder.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "play_fixture.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace {

using pinlock::BuyHintDispatcher;
using pinlock::Hint;
using pinlock::HintGhostRenderer;
using pinlock::MasterDux;
using pinlock::UIDux;

class HintPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.WaitForLevel());
    game.Step(120);
    // The first level's row fixes its puzzle: code 1 1 3 from the row 1 2 3.
    ASSERT_EQ(*MasterDux::State()->code, (pinlock::PinList{1, 1, 3}));
    ASSERT_TRUE(game.design().hints.has_value());
    price = game.design().hints->price;
  }
  // A touch on the button's centre, dimmed or not: a dimmed button still takes the touch and says no.
  void PressHint() {
    auto* renderer = game.world().FindObjectOfType<pinlock::HintButtonRenderer>();
    ASSERT_NE(renderer, nullptr);
    const glm::vec4 r = renderer->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
    game.world().input().PushTouchStart({glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f), 0});
    game.Step(3);
  }
  void Touch(std::int32_t id) {
    const auto& row = *MasterDux::State()->guessline;
    game.TouchPin(static_cast<int>(std::ranges::find(row, id) - row.begin()));
    game.Step(18);
  }
  static std::int32_t Coins() { return UIDux::State()->coins()->amount(); }
  [[nodiscard]] BuyHintDispatcher::Offer Offer() const {
    auto* renderer = game.world().FindObjectOfType<pinlock::HintButtonRenderer>();
    EXPECT_NE(renderer, nullptr);
    return renderer->offer();
  }
  // The ghosts stand on the active line's cells of their hints, as pins of the code's kind.
  static void ExpectGhosts(const std::vector<Hint>& hints) {
    const HintGhostRenderer* ghosts = HintGhostRenderer::Instance();
    ASSERT_EQ(ghosts->ghostCount(), hints.size());
    for (std::size_t k = 0; k < hints.size(); ++k) {
      const pinlock::Pin* pin = ghosts->Ghost(k);
      ASSERT_NE(pin, nullptr);
      EXPECT_EQ(pin->m_id, hints[k].pin);
      EXPECT_TRUE(pin->isGhost());
      EXPECT_TRUE(pin->gameObject().activeInHierarchy());
      const glm::vec3 at = pinlock::GridSize::GetWorldPos(0, hints[k].cell, true);
      EXPECT_LT(glm::distance(pin->transform().position(), at), 1e-3f) << "hint " << k;
    }
  }

  play_test::PlayFixture game{play_test::PlayFixture::WithoutTutorial()};
  std::int32_t price = 0;
};

TEST_F(HintPlay, IsPaidOnceShownAsAGhostKeptOverARestartAndCountedWithTheWin) {
  EXPECT_EQ(Offer(), BuyHintDispatcher::Offer::notEnoughCoins);
  PressHint();
  EXPECT_TRUE(HintGhostRenderer::Current().empty()) << "nothing without the coins";

  UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(2 * price + 5, &pinlock::WalletReducer::UnpackCoins));
  game.Step();
  EXPECT_EQ(Offer(), BuyHintDispatcher::Offer::buy);
  PressHint();
  EXPECT_EQ(Coins(), price + 5);
  EXPECT_EQ(HintGhostRenderer::Current(), (std::vector<Hint>{{0, 1}}));
  ExpectGhosts({{0, 1}});
  // The second for a watched video: nothing charged.
  std::vector<pinlock::AdRewardWidget*> videos;
  game.world().FindObjectsOfType(videos);
  const auto video = std::ranges::find_if(videos, [](const auto* w) { return w->m_placementId == "hint-for-ad"; });
  ASSERT_NE(video, videos.end());
  (*video)->OnAddShow.Invoke();
  game.Step();
  EXPECT_EQ(Coins(), price + 5);
  EXPECT_EQ(HintGhostRenderer::Current(), (std::vector<Hint>{{0, 1}, {1, 1}}));
  ExpectGhosts({{0, 1}, {1, 1}});
  EXPECT_EQ(Offer(), BuyHintDispatcher::Offer::noneLeft) << "the designer's two a board";
  PressHint();
  (*video)->OnAddShow.Invoke();
  game.Step();
  EXPECT_EQ(Coins(), price + 5);
  EXPECT_EQ(HintGhostRenderer::Current().size(), 2u);

  // A placed pin covers its hint's ghost; the other stays.
  Touch(1);
  ExpectGhosts({{1, 1}});

  game.StartAgain();
  ASSERT_TRUE(game.WaitForLevel());
  game.Step(120);
  EXPECT_EQ(Coins(), price + 5) << "nothing charged again";
  EXPECT_EQ(HintGhostRenderer::Current(), (std::vector<Hint>{{0, 1}, {1, 1}}));
  ExpectGhosts({{1, 1}});  // the kept pin still covers the first

  Touch(1);
  Touch(3);
  ASSERT_TRUE(game.StepUntil([] { return MasterDux::State()->grid->state() == pinlock::GridState::find; }, 60));
  game.Step();
  EXPECT_EQ(HintGhostRenderer::Instance()->ghostCount(), 0u);
  const auto statistics = pinlock::StatisticsRecorder::Current().statistics;
  EXPECT_EQ(statistics.won, 1);
  EXPECT_EQ(statistics.hintWins, 1);
  EXPECT_EQ(statistics.hardWins, 0);

  // The spend is reported as a sink, once: the video's hint cost no coins.
  std::ifstream file(game.dataFolder() / "analytics.jsonl");
  std::stringstream lines;
  lines << file.rdbuf();
  std::size_t sinks = 0;
  for (std::size_t at = lines.str().find("Hint"); at != std::string::npos; at = lines.str().find("Hint", at + 1))
    ++sinks;
  EXPECT_EQ(sinks, 1u) << lines.str();
}

TEST_F(HintPlay, AreNotOfferedOnTheDaily) {
  UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(2 * price, &pinlock::WalletReducer::UnpackCoins));
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenDaily(pinlock::DailyNumber(pinlock::LocalToday())));
  ASSERT_TRUE(game.StepUntil([] { return MasterDux::State()->level->isDaily() && MasterDux::State()->grid; }, 120));
  game.Step(120);
  EXPECT_EQ(Offer(), BuyHintDispatcher::Offer::unavailable);
  PressHint();
  std::vector<pinlock::AdRewardWidget*> videos;
  game.world().FindObjectsOfType(videos);
  for (auto* video : videos) {
    if (video->m_placementId == "hint-for-ad") video->OnAddShow.Invoke();
  }
  game.Step();
  EXPECT_EQ(Coins(), 2 * price);
  EXPECT_TRUE(HintGhostRenderer::Current().empty());
}

}  // namespace
