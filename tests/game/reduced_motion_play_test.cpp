// Reduced motion takes the movement out of a level and leaves its flow alone: the same touches on the
// same frames give the same boards, pauses, panels, marks' sounds and coin counts on the same frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "board/line_renderer.hpp"
#include "board/lock_animation_controller.hpp"
#include "board/pin.hpp"
#include "board/touch_input.hpp"
#include "board/win_confetti_renderer.hpp"
#include "core/master_dux.hpp"
#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/motion_preference.hpp"
#include "engine/render/animator.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/scene.hpp"
#include "engine/script_targets.hpp"
#include "engine/transform.hpp"
#include "engine/ui/text.hpp"
#include "game/play_fixture.hpp"
#include "services/game_sounds.hpp"
#include "ui/fx_coins_moves.hpp"
#include "ui/panels/coins_amount_renderer.hpp"
#include "ui/ui_dux.hpp"
#include "ui/widgets/ui_panel_tween.hpp"
#include "ui/widgets/ui_position.hpp"

namespace play_test {
namespace {

using pinlock::CellState;
using pinlock::GameSound;
using pinlock::MasterDux;

template <class T>
std::vector<T*> All(engine::World& world) {
  std::vector<T*> out;
  for (engine::Scene* scene : world.Scenes()) {
    for (engine::GameObject* root : scene->RootObjects()) root->GetComponentsInChildren(out, true);
  }
  return out;
}

// How far above the straight line from its first to its last point a way rises at most.
float Hop(const std::vector<glm::vec3>& way) {
  float most = 0.0f;
  if (way.size() < 3) return most;
  const glm::vec3 from = way.front();
  const glm::vec3 to = way.back();
  const glm::vec2 flat(to.x - from.x, to.z - from.z);
  const float length = glm::length(flat);
  for (const glm::vec3& p : way) {
    const float t =
        length > 1e-5f
            ? std::clamp(glm::dot(glm::vec2(p.x - from.x, p.z - from.z), flat) / (length * length), 0.0f, 1.0f)
            : 0.0f;
    most = std::max(most, p.y - (from.y + (to.y - from.y) * t));
  }
  return most;
}

struct Journal {
  std::vector<std::string> flow;  // "frame: what happened", in order
  float highestHop = 0.0f;        // the most any pin rose above the straight way from where it left to where it came
  bool lineBetweenHiddenAndPlace = false;
  bool confettiFell = false;
  bool coinFlew = false;
  bool lockShook = false;
  std::set<int> cardHeights;  // where the success panel's card stood on the canvas, in whole pixels
};

// Level 1: a first line of one wrong pin repeated, then the code in the free cells of the next line,
// touched every 18 frames once input is back; then the success panel, its coins and its next button.
Journal Play(bool reducedMotion) {
  engine::SetSystemPrefersReducedMotion(reducedMotion);
  PlayFixture game{PlayFixture::WithoutTutorial()};
  Journal run;
  EXPECT_TRUE(game.WaitForLevel());
  engine::SetSystemPrefersReducedMotion(false);
  EXPECT_EQ(pinlock::UIDux::State()->settings->reducedMotion, reducedMotion);
  engine::Audio::Recorder().Clear();

  auto note = [&](const std::string& what) { run.flow.push_back(std::to_string(game.Frame()) + ": " + what); };
  engine::Subscription boards = MasterDux::Subject().Subscribe([&](const MasterDux::Published& s) {
    std::string cells;
    for (const auto line : s->grid->lines()) {
      for (const pinlock::Cell& c : line.cells) cells += std::to_string(static_cast<int>(c.state));
      cells += ' ';
    }
    note("board " + cells);
  });
  engine::Subscription panels = pinlock::UIDux::Subject().Subscribe(
      [&](const auto& s) { note("panel " + std::to_string(static_cast<int>(s->panel->type()))); });

  bool paused = pinlock::TouchInput::IsPaused();
  bool nextPressable = false;
  std::vector<std::string> coins;                              // each counter's text
  std::map<const pinlock::Pin*, std::vector<glm::vec3>> ways;  // each pin's positions since it last stood still
  auto step = [&](int frames) {
    for (int i = 0; i < frames; ++i) {
      game.Step();
      if (pinlock::TouchInput::IsPaused() != paused) {
        paused = !paused;
        note(paused ? "input paused" : "input back");
      }
      const bool pressable = engine::ScriptTargets::Resolve(game.world(), "button", "next", kCanvas).point.has_value();
      if (pressable != nextPressable) {
        nextPressable = pressable;
        note(pressable ? "next pressable" : "next not pressable");
      }
      const auto counters = All<pinlock::CoinsAmountRenderer>(game.world());
      coins.resize(counters.size());
      for (std::size_t c = 0; c < counters.size(); ++c) {
        if (counters[c]->m_text != nullptr && counters[c]->m_text->text != coins[c]) {
          coins[c] = counters[c]->m_text->text;
          note("coins " + std::to_string(c) + " " + coins[c]);
        }
      }
      for (auto* pin : All<pinlock::Pin>(game.world())) {
        std::vector<glm::vec3>& way = ways[pin];
        const glm::vec3 at = pin->transform().position();
        if (!pin->gameObject().activeInHierarchy() || (!way.empty() && glm::length(at - way.back()) < 1e-5f)) {
          run.highestHop = std::max(run.highestHop, Hop(way));
          way.clear();
        }
        if (pin->gameObject().activeInHierarchy()) way.push_back(at);
      }
      for (auto* line : All<pinlock::LineRenderer>(game.world())) {
        const float y = line->transform().position().y;
        run.lineBetweenHiddenAndPlace |= y > pinlock::LineRenderer::kHiddenY + 1e-3f && y < -1e-3f;
      }
      for (auto* confetti : All<pinlock::WinConfettiRenderer>(game.world())) {
        run.confettiFell |= confetti->m_particleSystem != nullptr && confetti->m_particleSystem->playCount() > 0;
      }
      for (auto* lock : All<pinlock::LockAnimationController>(game.world())) {
        run.lockShook |= lock->m_animator != nullptr && lock->m_animator->IsPlaying() &&
                         lock->m_animator->currentClip() == pinlock::LockAnimationController::kShake;
      }
      for (auto* slide : All<pinlock::UIPanelTween>(game.world())) {
        const engine::Transform* panel = slide->transform().parent();
        while (panel != nullptr && panel->gameObject().name() != "SuccessPanel") panel = panel->parent();
        const float y = pinlock::WorldPosition(slide->gameObject()).y;
        // Off the canvas it is not seen: that is where a card waits for its first show.
        if (panel != nullptr && slide->gameObject().activeInHierarchy() && y >= 0.0f && y <= kCanvas.y) {
          run.cardHeights.insert(static_cast<int>(std::lround(y)));
        }
      }
      if (pinlock::FXCoinsMoves* fx = pinlock::FXCoinsMoves::Instance()) {
        for (std::size_t c = 0; c < fx->poolSize(); ++c) run.coinFlew |= fx->coin(c) && fx->coin(c)->activeSelf();
      }
    }
  };
  auto touch = [&](std::int32_t id) {
    const auto& offered = *MasterDux::State()->guessline;
    game.TouchPin(static_cast<int>(std::find(offered.begin(), offered.end(), id) - offered.begin()));
    step(18);
  };

  const pinlock::PinList code = *MasterDux::State()->code;
  const auto& offered = *MasterDux::State()->guessline;
  const std::int32_t wrong = *std::find_if(offered.begin(), offered.end(), [&](auto id) { return id != code[0]; });
  step(90);
  for (std::size_t i = 0; i < code.size(); ++i) touch(wrong);
  step(1);
  for (int f = 0; f < 600 && pinlock::TouchInput::IsPaused(); ++f) step(1);
  step(6);
  // The board is held: a line's cells live in its board, which the touches below replace.
  const auto board = MasterDux::State()->grid;
  const auto& active = board->lines()[1];
  for (std::size_t i = 0; i < code.size(); ++i) {
    if (active.cells[i].state == CellState::empty) touch(code[i]);
  }
  step(600);

  for (const engine::PlayedEffect& e : engine::Audio::Recorder().Timeline()) {
    // A pin's landing and a coin's ting come with the move that is left out.
    const auto sound = static_cast<GameSound>(e.id);
    if (e.id >= static_cast<engine::SoundId>(GameSound::PinLand) || sound == GameSound::CoinCount) continue;
    run.flow.push_back(std::to_string(static_cast<int>(e.time * 60.0 + 0.5)) + ": sound " +
                       std::string(pinlock::GameSoundName(sound)));
  }
  return run;
}

TEST(ReducedMotionPlay, TheFlowKeepsItsFramesWhileNothingFliesRisesOrFalls) {
  const Journal moving = Play(false);
  const Journal still = Play(true);
  ASSERT_FALSE(moving.flow.empty());
  EXPECT_EQ(still.flow, moving.flow);
  for (std::size_t i = 0; i < std::min(still.flow.size(), moving.flow.size()); ++i) {
    if (still.flow[i] != moving.flow[i]) {
      ADD_FAILURE() << "first difference: " << still.flow[i] << " / " << moving.flow[i];
      break;
    }
  }
  const auto has = [&](const std::string& what) {
    return std::any_of(moving.flow.begin(), moving.flow.end(),
                       [&](const std::string& e) { return e.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(has("input back") && has("panel 2") && has("next pressable") && has("sound win") && has("coins "))
      << "the run reaches the success panel, its coins and its button";

  EXPECT_GT(moving.highestHop, 1.5f) << "pins arc";
  EXPECT_LT(still.highestHop, 1e-3f) << "pins stand where they left, then where they come";
  EXPECT_TRUE(moving.lineBetweenHiddenAndPlace);
  EXPECT_FALSE(still.lineBetweenHiddenAndPlace) << "a line appears in its place without rising";
  EXPECT_TRUE(moving.confettiFell);
  EXPECT_FALSE(still.confettiFell);
  EXPECT_TRUE(moving.lockShook);
  EXPECT_FALSE(still.lockShook) << "the lock opens on a win and never shakes";
  EXPECT_GT(moving.cardHeights.size(), 10u) << "the success card slides in";
  EXPECT_EQ(still.cardHeights.size(), 1u) << "it fades in where it stands";
  EXPECT_TRUE(moving.coinFlew);
  EXPECT_FALSE(still.coinFlew) << "the counter's change is the whole of it";
}

}  // namespace
}  // namespace play_test
