// What the game asks the mixer to play while a level is played through the real input path, on the
// fixed clock, and that the mix of it stays under full scale.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/indicator_renderer.hpp"
#include "board/pin.hpp"
#include "board/touch_input.hpp"
#include "core/config.hpp"
#include "engine/audio.hpp"
#include "game/mastermind_controller.hpp"
#include "game/play_fixture.hpp"
#include "platform/headless/audio_render.hpp"
#include "platform/sdl/audio_mixer.hpp"
#include "services/game_sounds.hpp"

namespace play_test {
namespace {

using engine::PlayedEffect;
using pinlock::CellState;
using pinlock::GameSound;
using pinlock::GridState;
using pinlock::MasterDux;

constexpr double kFrame = 1.0 / 60.0;

engine::SoundId Id(GameSound sound) { return static_cast<engine::SoundId>(sound); }

engine::SoundId MarkOf(CellState state) {
  switch (state) {
    case CellState::ok:
      return Id(GameSound::MarkOk);
    case CellState::notInPlace:
      return Id(GameSound::MarkNotInPlace);
    default:
      return Id(GameSound::MarkKo);
  }
}

class PlaySound : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Audio::Reset();
    ASSERT_TRUE(game_.WaitForLevel());
    ASSERT_TRUE(TakesTouches());
    engine::Audio::Recorder().Clear();
  }
  void TearDown() override { engine::Audio::Reset(); }

  bool TakesTouches() {
    return game_.StepUntil([] { return !pinlock::TouchInput::IsPaused(); }, 600) && (game_.Step(30), true);
  }
  [[nodiscard]] double Now() const { return game_.world().time().time; }
  [[nodiscard]] int PlaceOf(std::int32_t id) const {
    const auto& row = *MasterDux::State()->guessline;
    return static_cast<int>(std::find(row.begin(), row.end(), id) - row.begin());
  }
  // Plays `pins` into the active line 0.3 s apart; returns the time each touch was taken.
  std::vector<double> PlayLine(const std::vector<std::int32_t>& pins) {
    std::vector<double> taken;
    for (std::int32_t id : pins) {
      game_.TouchPin(PlaceOf(id));
      game_.Step();
      taken.push_back(Now());
      if (finishedAt_ < 0.0 && MasterDux::State()->grid->state() != GridState::inProgress) finishedAt_ = Now();
      game_.Step(17);
    }
    return taken;
  }
  // Effects asked for at or after `from`, in order.
  static std::vector<PlayedEffect> Since(double from) {
    std::vector<PlayedEffect> since;
    for (const PlayedEffect& p : engine::Audio::Recorder().Timeline()) {
      if (p.time >= from - 1e-9) since.push_back(p);
    }
    return since;
  }
  static std::vector<engine::SoundId> Ids(const std::vector<PlayedEffect>& effects) {
    std::vector<engine::SoundId> ids;
    for (const PlayedEffect& p : effects) ids.push_back(p.id);
    return ids;
  }
  // The first effect `id` at or after `from`; its time, or -1.
  static double When(engine::SoundId id, double from) {
    for (const PlayedEffect& p : Since(from)) {
      if (p.id == id) return p.time;
    }
    return -1.0;
  }

  PlayFixture game_{PlayFixture::WithoutTutorial()};
  double finishedAt_ = -1.0;  // when the touch that finished the board was taken
};

TEST_F(PlaySound, EachLandingRisesAlongTheLineAndEachMarkSoundsAsItAppears) {
  const auto& code = *MasterDux::State()->code;
  // The code turned round: some marks of each kind, and no win.
  std::vector<std::int32_t> guess(code.rbegin(), code.rend());
  if (guess == code) std::rotate(guess.begin(), guess.begin() + 1, guess.end());
  const std::vector<double> taken = PlayLine(guess);
  const double scored = taken.back();
  game_.Step(240);

  for (std::size_t cell = 0; cell < taken.size(); ++cell) {
    const double landed = When(pinlock::PinLandingSound(static_cast<int>(cell)), taken[cell]);
    // The hop takes two half-second legs; the landing sounds on the frame it ends.
    EXPECT_NEAR(landed - taken[cell], 2.0 * pinlock::Pin::kLegSeconds, 2.0 * kFrame) << "cell " << cell;
  }
  const auto line = MasterDux::State()->grid->lines()[0];
  std::vector<engine::SoundId> expected;
  for (const auto& cell : line.cells) expected.push_back(MarkOf(cell.state));
  std::vector<PlayedEffect> marks;
  for (const PlayedEffect& p : Since(scored)) {
    if (p.id <= Id(GameSound::MarkKo)) marks.push_back(p);
  }
  EXPECT_EQ(Ids(marks), expected);
  for (std::size_t c = 0; c < marks.size(); ++c) {
    EXPECT_NEAR(marks[c].time - scored,
                pinlock::IndicatorRenderer::kShowDelay + pinlock::Config::animationSpeed * static_cast<double>(c),
                2.0 * kFrame)
        << "mark " << c;
  }
  // A line that does not win sounds neither the lock, the win nor the loss.
  for (GameSound end : {GameSound::LockOpen, GameSound::Win, GameSound::Lose})
    EXPECT_EQ(When(Id(end), 0.0), -1.0) << pinlock::GameSoundName(end);
}

TEST_F(PlaySound, AWinOpensTheLockAndSoundsTheWinAndTheMixNeverNeedsTheLimiter) {
  const auto& code = *MasterDux::State()->code;
  const std::vector<double> taken = PlayLine(std::vector<std::int32_t>(code.begin(), code.end()));
  ASSERT_EQ(MasterDux::State()->grid->state(), GridState::find);
  game_.Step(240);
  const double scored = taken.back();
  EXPECT_NEAR(When(Id(GameSound::Win), scored) - scored, pinlock::MastermindController::kSuccessDelaySeconds,
              2.0 * kFrame);
  EXPECT_NEAR(When(Id(GameSound::LockOpen), scored) - scored, 1.5, 2.0 * kFrame);
  EXPECT_EQ(When(Id(GameSound::Lose), 0.0), -1.0);
  // The level's coins fly to the counter from the success panel, each landing with a ting.
  game_.Step(240);
  EXPECT_GT(When(Id(GameSound::CoinCount), scored), When(Id(GameSound::Win), scored));

  const std::vector<PlayedEffect> timeline = engine::Audio::Recorder().Timeline();
  const std::vector<float> mix = platform::RenderTimeline(pinlock::GameSoundBank(), timeline, Now(), 16000);
  EXPECT_LT(engine::PeakLevel(mix), platform::AudioMixer::kLimiterCeiling);
  EXPECT_GT(engine::PeakLevel(mix), engine::DecibelsToGain(pinlock::EffectPeakDb(GameSound::Win)) * 0.9f);
}

TEST_F(PlaySound, ALossSoundsOnceTheLastLinesMarksHave) {
  const auto& code = *MasterDux::State()->code;
  const auto& row = *MasterDux::State()->guessline;
  // A pin other than the code's first in every cell: no line is ever all right.
  const std::int32_t wrong = row[0] != code[0] ? row[0] : row[1];
  for (int guard = 0; MasterDux::State()->grid->state() == GridState::inProgress && guard < 20; ++guard) {
    ASSERT_TRUE(TakesTouches());
    PlayLine(std::vector<std::int32_t>(code.size(), wrong));
  }
  ASSERT_EQ(MasterDux::State()->grid->state(), GridState::notFind);
  const double scored = finishedAt_;
  game_.Step(240);
  const double marksEnd = pinlock::IndicatorRenderer::kShowDelay +
                          pinlock::Config::animationSpeed * static_cast<double>(code.size()) +
                          pinlock::MastermindController::kLoseSoundGapSeconds;
  EXPECT_NEAR(When(Id(GameSound::Lose), scored) - scored, marksEnd, 2.0 * kFrame);
  EXPECT_EQ(When(Id(GameSound::Win), 0.0), -1.0);
  EXPECT_EQ(When(Id(GameSound::LockOpen), 0.0), -1.0);
}

TEST(SoundMix, TheWidestWinningLineWithTheLockTheWinALandingAndTheMusicStaysUnderFullScale) {
  // The worst the game plays at once: a 10-cell line's marks from 1 s on, the win at 1.4 s, the lock
  // at 1.5 s, a landing and a coin at the loudest moments, over the music.
  std::vector<PlayedEffect> timeline;
  for (int c = 0; c < 10; ++c) timeline.push_back({Id(GameSound::MarkOk), 1.0 + 0.15 * c});
  timeline.push_back({Id(GameSound::Win), 1.4});
  timeline.push_back({Id(GameSound::LockOpen), 1.5});
  timeline.push_back({pinlock::PinLandingSound(9), 1.5});
  timeline.push_back({Id(GameSound::CoinCount), 1.5});
  engine::SoundBank bank = pinlock::GameSoundBank();
  const std::vector<float> effects = platform::RenderTimeline(bank, timeline, 3.0, 16000);
  const std::vector<float> music = pinlock::SynthesizeMusicLoop(16000);
  float peak = 0.0f;
  for (std::size_t i = 0; i < effects.size(); ++i) peak = std::max(peak, std::abs(effects[i]) + std::abs(music[i]));
  EXPECT_LT(peak, platform::AudioMixer::kLimiterCeiling);
}

}  // namespace
}  // namespace play_test
