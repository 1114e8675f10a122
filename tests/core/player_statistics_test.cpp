#include "core/player_statistics.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <limits>

#include "core/level_reducer.hpp"
#include "core/pin_place_reducer.hpp"
#include "core/statistics_recorder.hpp"
#include "persistence/document_object.hpp"
#include "store_fixture.hpp"
#include "support/log_capture.hpp"

namespace {

using pinlock::MasterDux;
using pinlock::PlayerStatistics;
using pinlock::StatisticsRecorder;
using Pins = pinlock::PinPlaceReducer::ActionCreator;

// Wins are given by their lines, losses by 0.
PlayerStatistics After(std::initializer_list<std::int32_t> results) {
  PlayerStatistics s;
  for (const auto lines : results) lines > 0 ? s.RecordWin(lines) : s.RecordLoss();
  return s;
}

TEST(PlayerStatistics, FollowAKnownRunOfWinsAndLosses) {
  const auto s = After({3, 2, 0, 4, 4, 1, 0, 2});
  EXPECT_EQ(s.played, 8);
  EXPECT_EQ(s.won, 6);
  EXPECT_EQ(s.currentStreak, 1);
  EXPECT_EQ(s.bestStreak, 3);
  EXPECT_EQ(s.winsByLines, (std::vector<std::int32_t>{1, 2, 1, 2}));
  EXPECT_DOUBLE_EQ(s.WinRate(), 0.75);

  const PlayerStatistics empty;
  EXPECT_EQ(empty.WinRate(), 0.0);
  PlayerStatistics unchanged;
  EXPECT_THROW(unchanged.RecordWin(0), std::invalid_argument);
  EXPECT_EQ(unchanged, empty);
}

TEST(PlayerStatistics, ReadBackFromTheirTextWithMissingFieldsAtTheirDefaults) {
  const auto s = After({2, 0, 5});
  EXPECT_EQ(pinlock::ReadObject<PlayerStatistics>(pinlock::WriteObject(s)), s);
  const auto partial = pinlock::ReadObject<PlayerStatistics>(R"({"played":4,"won":3})");
  EXPECT_EQ(partial.played, 4);
  EXPECT_EQ(partial.bestStreak, 0);
  EXPECT_TRUE(partial.winsByLines.empty());
}

TEST(PlayerStatistics, CountsEditedUpToTheLargestNumberStayThere) {
  constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
  PlayerStatistics s{kMax, kMax, kMax, kMax, {kMax}};
  s.RecordWin(1);
  s.RecordLoss();
  s.RecordWin(1);
  EXPECT_EQ(s.played, kMax);
  EXPECT_EQ(s.won, kMax);
  EXPECT_EQ(s.bestStreak, kMax);
  EXPECT_EQ(s.currentStreak, 1);
  EXPECT_EQ(s.winsByLines.front(), kMax);
}

TEST(PlayerStatistics, DamagedFiguresAreMadeSound) {
  struct Case {
    PlayerStatistics stored;
    PlayerStatistics sound;
  };
  const Case cases[] = {
      {{-3, -1, -2, -5, {-1, 2}}, {0, 0, 0, 0, {0, 2}}},
      {{5, 9, 7, 2, {}}, {5, 5, 5, 5, {}}},  // more wins than boards, a best streak under the current one
      {{10, 6, 2, 4, {1, 5}}, {10, 6, 2, 4, {1, 5}}},
      {{10, 6, 2, 4, {1, 5}, 9}, {10, 6, 2, 4, {1, 5}, 6}},         // more hard-mode wins than wins
      {{10, 6, 2, 4, {1, 5}, -2, 7}, {10, 6, 2, 4, {1, 5}, 0, 6}},  // and with a hint
  };
  for (const Case& c : cases) EXPECT_EQ(c.stored.Sanitised(), c.sound);
}

// A game scene with the recorder: boards are played through the puzzle store as the level flow does.
class StatisticsRecorderTest : public core_test::StoreTest {
 protected:
  void OpenRecordingScene() {
    OpenScene();
    // The recorder sits on the object of the store's holder, and the step after it lets it start
    // before the first board is played.
    MasterDux::Instance()->gameObject().AddComponent<StatisticsRecorder>();
    Step();
  }

  // A new board of 3 cells and 3 lines with the code 1 2 3, played line by line.
  void Play(std::initializer_list<std::vector<std::int32_t>> lines) {
    // Restart comes first so that each board belongs to a level of a new version, even though code
    // and size are the same every time.
    MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
    MasterDux::Dispatch(Pins::SetCode(pinlock::PinList{1, 2, 3}));
    MasterDux::Dispatch(Pins::SetGuess(pinlock::PinList{1, 2, 3}));
    MasterDux::Dispatch(Pins::SetPinGrid(3, 3));
    // Publishes the empty board before any pin is placed, so the recorder sees the new board and
    // not only the finished one.
    Step();
    for (const auto& line : lines) {
      for (const auto id : line) {
        // A 0 stands for a cell that needs no pin because it was already right on the line before.
        if (id > 0) MasterDux::Dispatch(Pins::Place(id));
      }
      Step(3);
    }
    Step(3);
  }
  // Knows wins in 1, 2 or 3 lines only. For two lines, 3 2 1 against the code 1 2 3 has the 2 in
  // place, so the second line needs just 1 and 3. For three lines, the first two have no pin in
  // place and nothing carries over.
  void Win(int lines) {
    if (lines == 1) Play({{1, 2, 3}});
    if (lines == 2) Play({{3, 2, 1}, {1, 0, 3}});
    if (lines == 3) Play({{3, 1, 2}, {2, 3, 1}, {1, 2, 3}});
  }
  void Lose() { Play({{3, 1, 2}, {2, 3, 1}, {3, 1, 2}}); }

  [[nodiscard]] PlayerStatistics Saved() { return pinlock::LoadPlayerStatistics(UserStore()); }
};

TEST_F(StatisticsRecorderTest, CountsEachFinishedBoardOnceAndKeepsItAcrossARestart) {
  OpenRecordingScene();
  EXPECT_EQ(StatisticsRecorder::Current().statistics, PlayerStatistics{});
  Win(2);
  Step(30);  // the won board stays on screen for many publications,
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::Restart());
  Step();  // and is still there when the next level starts
  Win(1);
  Lose();
  Win(3);
  const auto expected = After({2, 1, 0, 3});
  EXPECT_EQ(StatisticsRecorder::Current().statistics, expected);
  EXPECT_EQ(StatisticsRecorder::Current().lastWinLines, 3);
  EXPECT_EQ(Saved(), expected);

  OpenRecordingScene();
  EXPECT_EQ(StatisticsRecorder::Current().statistics, expected);
  // The figures are read back from the save, but the lines of the last win belong to the running
  // scene and start at 0.
  EXPECT_EQ(StatisticsRecorder::Current().lastWinLines, 0);
  Lose();
  EXPECT_EQ(StatisticsRecorder::Current().lastWinLines, 0);
  EXPECT_EQ(Saved().currentStreak, 0);
  // The wins in 2 and 1 lines before the first loss made the best streak, which a later loss does
  // not lower.
  EXPECT_EQ(Saved().bestStreak, 2);
}

TEST_F(StatisticsRecorderTest, CountsWinsInHardModeAndWithAHintApart) {
  OpenRecordingScene();
  bool hard = true;
  bool hinted = false;
  StatisticsRecorder::Instance()->m_isHardMode = [&hard] { return hard; };
  StatisticsRecorder::Instance()->m_hadHint = [&hinted] { return hinted; };
  Win(2);
  EXPECT_TRUE(StatisticsRecorder::Current().lastBoardHard);
  hinted = true;
  Lose();  // a hard loss, with a hint, is a loss like any other
  Win(3);
  hard = false;
  Win(1);
  EXPECT_FALSE(StatisticsRecorder::Current().lastBoardHard);
  const PlayerStatistics s = StatisticsRecorder::Current().statistics;
  EXPECT_EQ(s.won, 3);
  EXPECT_EQ(s.hardWins, 2);
  EXPECT_EQ(s.hintWins, 2);
  EXPECT_EQ(Saved(), s);
}

// A daily's figures are its own record's; the levels' keep only the mode it ended in, for its shared text.
TEST_F(StatisticsRecorderTest, ADailyCountsNothingHereButKeepsTheModeItEndedIn) {
  OpenRecordingScene();
  bool hard = false;
  StatisticsRecorder::Instance()->m_isHardMode = [&hard] { return hard; };
  Win(2);
  const PlayerStatistics levels = StatisticsRecorder::Current().statistics;
  hard = true;
  MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenDaily(20820));
  MasterDux::Dispatch(Pins::SetCode(pinlock::PinList{1, 2, 3}));
  MasterDux::Dispatch(Pins::SetGuess(pinlock::PinList{1, 2, 3}));
  MasterDux::Dispatch(Pins::SetPinGrid(3, 3));
  Step();
  for (const auto id : {1, 2, 3}) MasterDux::Dispatch(Pins::Place(id));
  Step(6);
  hard = false;  // changed once the daily is over
  Step(3);
  EXPECT_TRUE(StatisticsRecorder::Current().lastBoardHard);
  EXPECT_EQ(StatisticsRecorder::Current().statistics, levels);
  EXPECT_EQ(StatisticsRecorder::Current().lastWinLines, 2);
  EXPECT_EQ(Saved(), levels);
}

TEST_F(StatisticsRecorderTest, ADamagedRecordStartsAfreshAndSaysSo) {
  // Well-formed text with a word where a number belongs, so it fails when the fields are read.
  pinlock::DAObject<PlayerStatistics>(UserStore(), "statistics", {}).Import(R"({"played":"many"})");
  // Capturing has to begin before the scene opens, because the recorder reads the record and
  // reports the damage there.
  testing_support::LogCapture log;
  OpenRecordingScene();
  EXPECT_EQ(StatisticsRecorder::Current().statistics, PlayerStatistics{});
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "unreadable statistics, starting afresh"));
  Win(1);
  EXPECT_EQ(Saved().won, 1);
}

// A run killed at once after its boards were won: every win it finished is in the save.
TEST_F(StatisticsRecorderTest, WinsSurviveAKillRightAfterThem) {
  world.reset();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OpenRecordingScene();
    Win(2);
    Win(1);
    ::kill(::getpid(), SIGKILL);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  OpenRecordingScene();
  EXPECT_EQ(StatisticsRecorder::Current().statistics, After({2, 1}));
}

}  // namespace
