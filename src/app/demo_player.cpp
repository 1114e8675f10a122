#include "app/demo_player.hpp"

#include <fmt/format.h>

#include <algorithm>

#include "ads/ad_reward_widget.hpp"
#include "ads/simulated_ad_network.hpp"
#include "ads/test_ad_overlay.hpp"
#include "board/touch_input.hpp"
#include "board/tuto_controller.hpp"
#include "collection_views/shop_random_unlock_controller.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "engine/log.hpp"
#include "engine/script_targets.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/world.hpp"
#include "game/offered_pin_targets.hpp"
#include "interface/interface_targets.hpp"

namespace pinlock {
namespace {
// Paces the touches like a quick player: the trigger's own pause is 0.2 s.
constexpr double kTouchInterval = 0.3;
// Time to look at a new board, or at the result, before acting.
constexpr double kLookTime = 0.6;
// A level that takes longer than this has stopped responding to touches.
constexpr double kLevelTimeout = 600.0;
// How long the player waits on the success panel for the next video to load.
constexpr double kVideoLoadWait = 4.0;
// The success panel's video placements.
constexpr const char* kCoinsPlacement = "coins-for-ad";
constexpr const char* kGiftPlacement = "gift-for-ad";

double Now() { return engine::World::Current().time().time; }
}  // namespace

DemoPlayer::DemoPlayer(OnLevelEnd onLevelEnd, bool shop, bool ads, TouchSink touch)
    : onLevelEnd_(std::move(onLevelEnd)), shop_(shop), ads_(ads), touch_(std::move(touch)) {}

bool DemoPlayer::WatchAd() {
  const auto* overlay = engine::World::Current().FindObjectOfType<TestAdOverlay>();
  if (overlay == nullptr) return false;
  const auto showing = overlay->network().showing();
  if (!showing) return false;
  // Watched to the end, always: the close button comes with the end of the countdown.
  if (showing->finished() && Touch("button", std::string(InterfaceButtonTargets::kAdClose))) {
    if (showing->kind == SimulatedAdNetwork::Kind::interstitial) {
      ++interstitialsClosed_;
    } else {
      ++videosWatched_;
      if (watchingCoins_) ++coinVideosWatched_;
      videoLoadWaitUntil_ = Now() + kVideoLoadWait;
    }
    // The reward and the button's action arrive with the next frames; look before acting again.
    nextActionAt_ = Now() + kLookTime;
  }
  return true;
}

bool DemoPlayer::VideoLoaded(const std::string& placement) {
  engine::World::Current().FindObjectsOfType(videoButtons_);
  return std::any_of(videoButtons_.begin(), videoButtons_.end(), [&](const AdRewardWidget* w) {
    return w->m_placementId == placement && w->isActiveAndEnabled() && w->isLoaded();
  });
}

bool DemoPlayer::PressVideo() {
  if (!ads_) return false;
  const std::string coins(InterfaceButtonTargets::kAdCoins);
  const std::string gift(InterfaceButtonTargets::kAdGift);
  // Coins first: the gift's panel leads away from this one.
  if (!coinVideoPressed_ && CanTouch(coins)) {
    coinVideoPressed_ = true;
    if (VideoLoaded(kCoinsPlacement) && Touch("button", coins)) {
      watchingCoins_ = true;
      return true;
    }
  }
  if (!giftVideoPressed_ && CanTouch(gift)) {
    const bool loaded = VideoLoaded(kGiftPlacement);
    // The next video loads after the last one paid: a patient player gives it a moment.
    if (!loaded && Now() < videoLoadWaitUntil_) return true;
    giftVideoPressed_ = true;
    if (loaded && Touch("button", gift)) {
      watchingCoins_ = false;
      return true;
    }
  }
  return false;
}

bool DemoPlayer::CanTouch(const std::string& button) {
  return engine::ScriptTargets::Resolve(engine::World::Current(), "button", button, engine::kReferenceResolution)
      .point.has_value();
}

bool DemoPlayer::VisitShop() {
  const std::string shop(InterfaceButtonTargets::kShop);
  const std::string unlock(InterfaceButtonTargets::kRandomUnlock);
  const std::string back(InterfaceButtonTargets::kShopBack);
  const std::string hats(InterfaceButtonTargets::kShopHats);
  switch (visit_) {
    case ShopVisit::none:
      return false;
    case ShopVisit::open:
      // The success panel keeps the touches until it has faded out.
      if (Now() < nextActionAt_ + kLookTime) return true;
      if (Touch("button", shop)) {
        onHatTab_ = false;
        visit_ = ShopVisit::look;
        visitStep_ = Now();
      }
      return true;
    case ShopVisit::look:
      // The shop opens on the tab it was left on; hats are bought on the hat tab.
      if (Now() - visitStep_ < kLookTime) return true;
      if (!onHatTab_) {
        onHatTab_ = Touch("button", hats);
        return true;
      }
      if (CanTouch(unlock)) {
        (void)Touch("button", unlock);
        visit_ = ShopVisit::buying;
        visitStep_ = Now();
      } else if (Now() - visitStep_ > 2 * kLookTime) {
        // Not enough coins, or every hat owned.
        visit_ = ShopVisit::leave;
      }
      return true;
    case ShopVisit::buying: {
      const auto* unlocker = engine::World::Current().FindObjectOfType<ShopRandomUnlockController>();
      if (unlocker != nullptr && unlocker->running()) return true;
      if (Now() - visitStep_ < kLookTime) return true;
      visit_ = ShopVisit::leave;
      return true;
    }
    case ShopVisit::leave:
      if (Touch("button", back)) visit_ = ShopVisit::none;
      return true;
  }
  return false;
}

std::string DemoPlayer::Describe(const Result& result) {
  if (!result.won) return fmt::format("level {}: lost", result.level);
  return fmt::format("level {}: won in {} line{}", result.level, result.lines, result.lines == 1 ? "" : "s");
}

void DemoPlayer::Fail(std::string why) {
  failure_ = std::move(why);
  engine::Log::Error("demo player: " + failure_);
  finished_ = true;
}

bool DemoPlayer::Touch(const std::string& target, const std::string& argument) {
  const auto resolved =
      engine::ScriptTargets::Resolve(engine::World::Current(), target, argument, engine::kReferenceResolution);
  if (!resolved.point) return false;
  if (touch_) {
    touch_(*resolved.point);
  } else {
    engine::World::Current().input().PushTouchStart({*resolved.point, 0});
  }
  nextActionAt_ = Now() + kTouchInterval;
  return true;
}

void DemoPlayer::Update() {
  if (finished_ || Now() < nextActionAt_) return;
  if (WatchAd()) return;
  // Until the game scene has loaded there is no puzzle to look at.
  if (engine::World::Current().Registered(typeid(MasterDux)) == nullptr) return;
  const auto state = MasterDux::State();
  if (!state || !state->grid || !state->level || state->grid->lines().empty()) return;

  if (state->level->version() != levelVersion_ || state->grid->version() != boardVersion_) {
    // A new level (or the same one again): start afresh.
    levelVersion_ = state->level->version();
    boardVersion_ = state->grid->version();
    const auto& cells = state->grid->lines().front().cells;
    solver_.emplace(*state->guessline, cells.size(), state->level->number());
    guessLine_ = -1;
    learnedLines_ = 0;
    reported_ = false;
    coinVideoPressed_ = false;
    giftVideoPressed_ = false;
    levelStartedAt_ = Now();
    nextActionAt_ = Now() + kLookTime;
    return;
  }
  if (Now() - levelStartedAt_ > kLevelTimeout) {
    Fail(fmt::format("level {} did not end", state->level->number()));
    return;
  }

  const Grid& grid = *state->grid;
  if (grid.state() != GridState::inProgress) {
    // The panel's button appears after its delay; the level is over for us once it can be pressed. A
    // due gift is claimed first; its panel then leads on to the next level.
    const bool won = grid.state() == GridState::find;
    std::string button(won ? InterfaceButtonTargets::kNext : InterfaceButtonTargets::kRestart);
    if (won && !CanTouch(button)) {
      if (CanTouch(std::string(InterfaceButtonTargets::kGiftContinue))) {
        button = InterfaceButtonTargets::kGiftContinue;
      } else if (CanTouch(std::string(InterfaceButtonTargets::kClaimGift))) {
        (void)Touch("button", std::string(InterfaceButtonTargets::kClaimGift));
        return;
      }
    }
    if (!CanTouch(button)) return;
    if (won && PressVideo()) return;
    if (!reported_) {
      reported_ = true;
      if (!onLevelEnd_(Result{state->level->number(), won, grid.LastCompletedLine() + 1})) {
        finished_ = true;
        return;
      }
    }
    Touch("button", button);
    if (won && shop_) visit_ = ShopVisit::open;
    return;
  }
  if (VisitShop()) return;

  const auto& lines = grid.lines();
  const auto active =
      std::find_if(lines.begin(), lines.end(), [](const LineView& l) { return l.state == LineState::active; });
  if (active == lines.end() || TouchInput::IsPaused()) return;
  Play(*state, static_cast<std::int32_t>(active - lines.begin()));
}

void DemoPlayer::Play(const MasterState& state, std::int32_t activeLine) {
  const auto& lines = state.grid->lines();
  for (; learnedLines_ < activeLine; ++learnedLines_) solver_->AddScoredLine(lines[learnedLines_].ToLine().cells);
  if (guessLine_ != activeLine) {
    auto guess = solver_->NextGuess();
    if (!guess) {
      Fail(fmt::format("no code agrees with the lines of level {}", state.level->number()));
      return;
    }
    guess_ = std::move(*guess);
    guessLine_ = activeLine;
  }
  const auto& cells = lines[activeLine].cells;
  const auto free = std::find_if(cells.begin(), cells.end(), [](const Cell& c) { return c.state == CellState::empty; });
  if (free == cells.end()) return;
  // A guided level takes only the pin its finger shows.
  const auto* tuto = engine::World::Current().FindObjectOfType<TutoController>();
  const std::int32_t expected = tuto != nullptr ? tuto->ExpectedPin() : 0;
  const std::int32_t id = expected != 0 ? expected : guess_[static_cast<std::size_t>(free - cells.begin())];
  const auto& offered = *state.guessline;
  const auto place = std::find(offered.begin(), offered.end(), id);
  if (place == offered.end()) {
    Fail(fmt::format("pin {} is not offered in level {}", id, state.level->number()));
    return;
  }
  Touch(OfferedPinTargets::kTarget, std::to_string(place - offered.begin()));
}

}  // namespace pinlock
