/*
 * Keeps the events in one SQLite table and derives the per-level counts from it with two queries.
 * Add opens a transaction when none is open and Flush commits it, so many inserts share one
 * commit. Count flushes first, then sums by level and adds the churned players, found from each
 * player's last event.
 */
#include "funnel/sqlite_store.hpp"

#include <map>

namespace pinlock::funnel {
namespace {

// Events per transaction; committing each row by itself would be far slower.
constexpr std::size_t kBatch = 100'000;

}  // namespace

// Unless `fresh` is set, new events are added to those already in the file, so loading the same
// events twice counts them twice. The insert is prepared last because its table must exist by
// then.
SqliteStore::SqliteStore(const std::optional<std::filesystem::path>& file, bool fresh)
    : db_(SqlConnection::Open(file ? *file : std::filesystem::path())) {
  // The database is a working copy of the event files: losing it to a crash loses nothing.
  db_->Execute("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
  if (fresh) db_->Execute("DROP TABLE IF EXISTS events");
  db_->Execute(
      "CREATE TABLE IF NOT EXISTS events (player TEXT NOT NULL, session TEXT NOT NULL, time INTEGER NOT NULL, "
      "kind INTEGER NOT NULL, level INTEGER NOT NULL, attempt INTEGER NOT NULL, lines INTEGER NOT NULL, "
      "amount INTEGER NOT NULL)");
  insert_.emplace(db_->Prepare("INSERT INTO events VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
}

SqliteStore::~SqliteStore() {
  insert_.reset();
  batch_.reset();  // rolls back what was never flushed
}

void SqliteStore::Add(const FunnelEvent& e) {
  if (!batch_) batch_ = std::make_unique<SqlTransaction>(*db_);
  SqlStatement::Scope scope(*insert_);
  insert_->Bind(1, std::string_view(e.player))
      .Bind(2, std::string_view(e.session))
      .Bind(3, e.time)
      .Bind(4, static_cast<std::int32_t>(e.kind))
      .Bind(5, e.level)
      .Bind(6, e.attempt)
      .Bind(7, e.lines)
      .Bind(8, e.amount)
      .Run();
  if (++inBatch_ == kBatch) Flush();
}

void SqliteStore::Flush() {
  // Commit has to come before the reset, since dropping an open transaction rolls it back. Without
  // a batch this does nothing.
  if (batch_) batch_->Commit();
  batch_.reset();
  inBatch_ = 0;
}

std::vector<LevelCounts> SqliteStore::Count() {
  Flush();
  std::vector<LevelCounts> levels;
  // A comparison is 0 or 1 in SQLite, so summing it counts the matching rows. Kind 1 is a start, 2
  // a win, 3 a fail, 4 coins earned, 5 coins spent and 6 a video. The CASE without ELSE yields
  // NULL for other kinds, which count(DISTINCT) leaves out. The columns are read below by
  // position.
  auto sums = db_->Prepare(
      "SELECT level, count(DISTINCT CASE WHEN kind = 1 THEN player END), "
      "sum(kind IN (2, 3) AND attempt = 1), sum(kind = 2 AND attempt = 1), sum(kind = 1), sum(kind = 2), "
      "sum(CASE WHEN kind = 2 THEN attempt ELSE 0 END), sum(CASE WHEN kind = 2 THEN lines ELSE 0 END), "
      "sum(kind = 6), sum(CASE WHEN kind = 4 THEN amount ELSE 0 END), sum(CASE WHEN kind = 5 THEN amount ELSE 0 END) "
      "FROM events GROUP BY level ORDER BY level");
  std::map<std::int32_t, std::size_t> at;
  while (sums.Step()) {
    LevelCounts c;
    c.level = sums.Int32(0);
    c.reached = sums.Int64(1);
    c.firstTries = sums.Int64(2);
    c.firstWins = sums.Int64(3);
    c.starts = sums.Int64(4);
    c.wins = sums.Int64(5);
    c.winAttempts = sums.Int64(6);
    c.winLines = sums.Int64(7);
    c.videos = sums.Int64(8);
    c.coinsEarned = sums.Int64(9);
    c.coinsSpent = sums.Int64(10);
    at[c.level] = levels.size();
    levels.push_back(c);
  }
  // Packs time and level into one number so that max picks the latest event. If the span were
  // 1000, time 5 at level 7 would be 5007: % gives back level 7 and / gives back time 5. This
  // needs levels below the span. Levels where nobody churned return no row and keep 0.
  auto churn = db_->Prepare(
      "SELECT last % ?1, count(*) FROM (SELECT max(time * ?1 + level) AS last FROM events GROUP BY player) "
      "WHERE last / ?1 <= (SELECT max(time) FROM events) - ?2 GROUP BY 1");
  churn.Bind(1, kLevelSpan).Bind(2, kChurnWindowMs);
  while (churn.Step()) {
    const auto it = at.find(churn.Int32(0));
    if (it != at.end()) levels[it->second].churned = churn.Int64(1);
  }
  return levels;
}

}  // namespace pinlock::funnel
