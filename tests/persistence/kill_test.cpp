#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <random>

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "persistence/da.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "store_fixture.hpp"

namespace {

constexpr std::int64_t kKeys = 13;

struct Ack {
  std::int64_t n;
};

std::string KeyOf(std::int64_t n) { return "key" + std::to_string(n % kKeys); }
std::string TextOf(std::int64_t n) { return "value " + std::to_string(n) + std::string(n % 50, '*'); }

// The child: writes through the game's user store for ever, and reports each write once Set has
// returned. Odd numbers go to integer rows, even ones to text rows of the same keys.
[[noreturn]] void Writer(int ackFd, std::int64_t first) {
  try {
    engine::World world;
    auto& object = world.CreateScene("game").CreateObject("stores");
    object.AddComponent<pinlock::SQLDB>().m_memoryWhenUnavailable = false;
    auto& db = object.AddComponent<pinlock::UserDB>().db();
    for (std::int64_t n = first;; ++n) {
      if (n % 2 != 0) {
        pinlock::DAInt(db, KeyOf(n), 0).Set(static_cast<std::int32_t>(n));
      } else {
        pinlock::DAString(db, KeyOf(n), "").Set(TextOf(n));
      }
      const Ack ack{n};
      if (::write(ackFd, &ack, sizeof ack) != sizeof ack) ::_exit(3);
    }
  } catch (...) {
    ::_exit(2);
  }
}

class SaveKillTest : public persistence_test::DataFolderTest {};

TEST_F(SaveKillTest, EveryAcknowledgedValueSurvivesAKillAtARandomPoint) {
  std::mt19937 random(20240611);
  std::map<std::string, std::int64_t> lastInt;
  std::map<std::string, std::int64_t> lastText;
  std::int64_t next = 1;
  for (int round = 0; round < 6; ++round) {
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(fds[0]);
      Writer(fds[1], next);
    }
    ::close(fds[1]);
    const int killAfter = std::uniform_int_distribution<int>(1, 120)(random);
    int acknowledged = 0;
    bool killed = false;
    Ack ack{};
    while (::read(fds[0], &ack, sizeof ack) == sizeof ack) {
      (ack.n % 2 != 0 ? lastInt : lastText)[KeyOf(ack.n)] = ack.n;
      next = ack.n + 1;
      if (++acknowledged == killAfter && !killed) {
        ::kill(child, SIGKILL);  // wherever it is: most likely in the middle of the next write
        killed = true;
      }
    }
    ::close(fds[0]);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself with status " << WEXITSTATUS(status);
    // The write in flight may have landed too; numbers go up, so skip past it.
    next += 2 * kKeys;

    engine::World world;
    auto& object = world.CreateScene("game").CreateObject("stores");
    object.AddComponent<pinlock::SQLDB>().m_memoryWhenUnavailable = false;
    auto& db = object.AddComponent<pinlock::UserDB>().db();
    for (const auto& [key, n] : lastInt) {
      const std::int32_t stored = pinlock::DAInt(db, key, 0).Value();
      // Either the last acknowledged value, or one written after it whose acknowledgement was cut off.
      EXPECT_TRUE(stored == n || stored == n + 2 * kKeys)
          << "round " << round << " " << key << ": acknowledged " << n << ", read " << stored;
    }
    for (const auto& [key, n] : lastText) {
      const std::string stored = pinlock::DAString(db, key, "").Value();
      EXPECT_TRUE(stored == TextOf(n) || stored == TextOf(n + 2 * kKeys))
          << "round " << round << " " << key << ": acknowledged " << n << ", read " << stored;
    }
    // One row per key and type: every acknowledged one, and perhaps the one in flight.
    const auto rows = static_cast<std::size_t>(db.Count());
    EXPECT_GE(rows, lastInt.size() + lastText.size());
    EXPECT_LE(rows, lastInt.size() + lastText.size() + 1);
  }
}

}  // namespace
