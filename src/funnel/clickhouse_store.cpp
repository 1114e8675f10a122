/*
 * Collects funnel events as TabSeparated text, loads them into one ClickHouse table over HTTP and
 * has the server sum them by level. Add appends a row to rows_; once the text reaches kBatchBytes,
 * SendBatch hands it to a task on another thread and a new buffer starts. One batch at most is on
 * its way, because SendBatch first waits for the one before, and that wait is also where an
 * earlier failure comes out. Count flushes before it asks, so its queries see the rows added so
 * far.
 */
#include "funnel/clickhouse_store.hpp"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <map>
#include <stdexcept>
#include <utility>

namespace pinlock::funnel {
namespace {

constexpr std::size_t kBatchBytes = 32 * 1024 * 1024;
constexpr std::size_t kMaxTableName = 64;

// The table name is pasted unquoted into each query, so it has to be a bare identifier. The casts
// matter: the character tests are undefined for a negative char.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.size() > kMaxTableName || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  return true;
}

// The UTC day of a time, as the Date column takes it.
std::string Day(std::int64_t timeMs) {
  // floor rounds towards the past, so a time before 1970 still lands on its own day. 86,399,999 ms
  // gives 1970-01-01 and 86,400,000 ms gives 1970-01-02.
  const std::chrono::sys_days day{std::chrono::floor<std::chrono::days>(std::chrono::milliseconds(timeMs))};
  const std::chrono::year_month_day ymd(day);
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(ymd.year()), static_cast<unsigned>(ymd.month()),
                     static_cast<unsigned>(ymd.day()));
}

// Reads exactly `columns` numbers a row, so "1\t2\n" with 2 columns gives one row {1, 2}. An empty
// answer gives no rows.
std::vector<std::vector<std::int64_t>> Numbers(const std::string& tsv, std::size_t columns) {
  std::vector<std::vector<std::int64_t>> rows;
  std::size_t at = 0;
  while (at < tsv.size()) {
    std::vector<std::int64_t> row;
    for (std::size_t c = 0; c < columns; ++c) {
      std::int64_t value = 0;
      const auto [end, error] = std::from_chars(tsv.data() + at, tsv.data() + tsv.size(), value);
      const char expected = c + 1 == columns ? '\n' : '\t';
      // The end is tested before *end is read. A last row without its newline is therefore refused
      // too.
      if (error != std::errc() || end == tsv.data() + tsv.size() || *end != expected) {
        throw std::runtime_error("ClickHouse: an answer that is not a table of numbers");
      }
      row.push_back(value);
      at = static_cast<std::size_t>(end - tsv.data()) + 1;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::string TsvEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\0':
        out += "\\0";
        break;
      default:
        out += c;
    }
  }
  return out;
}

ClickHouseStore::ClickHouseStore(HttpAddress address, std::string table, bool fresh)
    : address_(std::move(address)), table_(std::move(table)) {
  if (!IsPlainName(table_)) {
    throw std::invalid_argument("--table " + table_ +
                                ": must be letters, digits and underscores, not starting with a digit");
  }
  if (fresh) Run("DROP TABLE IF EXISTS " + table_);
  // Without `fresh`, the rows of an earlier run stay and are counted with the new ones.
  Run("CREATE TABLE IF NOT EXISTS " + table_ +
      " (day Date, player String, session String, time UInt64, kind UInt8, level UInt32, attempt UInt32, "
      "lines UInt32, amount UInt64) ENGINE = MergeTree PARTITION BY toYYYYMM(day) ORDER BY (level, player)");
}

ClickHouseStore::~ClickHouseStore() {
  // wait, not get: get would rethrow the batch's failure, and an exception leaving a destructor
  // ends the program. Rows still in rows_ are not sent here.
  if (sending_.valid()) sending_.wait();
}

void ClickHouseStore::Add(const FunnelEvent& e) {
  // The fields must keep the column order of CREATE TABLE, as the insert names no columns.
  rows_ += fmt::format("{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\t{}\n", Day(e.time), TsvEscape(e.player), TsvEscape(e.session),
                       e.time, static_cast<int>(e.kind), e.level, e.attempt, e.lines, e.amount);
  if (rows_.size() >= kBatchBytes) SendBatch();
}

void ClickHouseStore::Flush() {
  SendBatch();
  WaitForSent();
}

void ClickHouseStore::SendBatch() {
  // Comes before the test for rows, so that a Flush with nothing new still waits for the last
  // batch. If it throws, rows_ is still untouched.
  WaitForSent();
  if (rows_.empty()) return;
  // The task owns the text it sends, and Add goes on with an empty rows_. Beyond that the task
  // reads only table_ and address_, which stay the same after construction.
  sending_ = std::async(std::launch::async, [this, rows = std::exchange(rows_, {})] {
    (void)Run("INSERT INTO " + table_ + " FORMAT TabSeparated", rows);
  });
}

void ClickHouseStore::WaitForSent() {
  // get leaves the future invalid, so a failure is thrown once and the next call returns at once.
  if (sending_.valid()) sending_.get();
}

std::vector<LevelCounts> ClickHouseStore::Count() {
  Flush();
  std::vector<LevelCounts> levels;
  std::map<std::int64_t, std::size_t> at;
  // The kind numbers are those of EventKind. The eleven columns are read by position below, so the
  // SELECT, the 11 and r[0] to r[10] must change together.
  for (const auto& r :
       Numbers(Run("SELECT level, uniqExactIf(player, kind = 1), countIf(kind IN (2, 3) AND attempt = 1), "
                   "countIf(kind = 2 AND attempt = 1), countIf(kind = 1), countIf(kind = 2), "
                   "sumIf(attempt, kind = 2), sumIf(lines, kind = 2), countIf(kind = 6), "
                   "sumIf(amount, kind = 4), sumIf(amount, kind = 5) FROM " +
                   table_ + " GROUP BY level ORDER BY level FORMAT TabSeparated"),
               11)) {
    at[r[0]] = levels.size();
    levels.push_back({static_cast<std::int32_t>(r[0]), r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8], r[9], r[10], 0});
  }
  // Packs time and level into one number, so max finds a player's last event together with its
  // level: with a span S, time 5 at level 3 is 5 * S + 3. The remainder gives back the level and
  // the division the time. A player counts when that time is at least kChurnWindowMs before the
  // newest event in the table.
  const std::string churn = fmt::format(
      "SELECT last % {0}, count() FROM (SELECT max(time * {0} + level) AS last FROM {2} GROUP BY player) "
      "WHERE intDiv(last, {0}) + {1} <= (SELECT max(time) FROM {2}) GROUP BY last % {0} FORMAT TabSeparated",
      kLevelSpan, kChurnWindowMs, table_);
  for (const auto& r : Numbers(Run(churn), 2)) {
    if (const auto it = at.find(r[0]); it != at.end()) levels[it->second].churned = r[1];
  }
  return levels;
}

std::string ClickHouseStore::Run(const std::string& query, std::string_view data) const {
  // An insert names its query in the address and sends the rows as the body; the rest send the query.
  const bool insert = !data.empty();
  const HttpResponse response =
      HttpPost(address_, insert ? "/?query=" + UrlEncode(query) : "/", insert ? data : std::string_view(query));
  if (response.status != 200) {
    throw std::runtime_error(fmt::format("ClickHouse at {}:{} refused a query (HTTP {}): {}", address_.host,
                                         address_.port, response.status, response.body.substr(0, 500)));
  }
  return response.body;
}

}  // namespace pinlock::funnel
