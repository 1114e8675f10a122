// The save's reads and durable writes against raw SQLite on the same table: same shape, same row count,
// same journal and sync settings, prepared statements, but plain text and no cipher or hash.
// Goals: reads at least 80 % of the raw rate, durable writes at least 90 % of the raw durable rate.
// The files go to $PINLOCK_BENCH_DIR, else the system's temporary folder (it should be a real disk:
// on a memory file system the sync costs nothing and the writes measure only the cipher).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "persistence/document_db.hpp"
#include "persistence/number_format.hpp"
#include "persistence/save_database.hpp"

namespace {

// Both tables get this many rows, and Keys() walks the same count, so each lookup finds an
// existing row.
constexpr int kRows = 1000;
constexpr std::int32_t kGroup = 2;
constexpr const char* kCipherKey = "b3nchm4rkc1ph3rk3y0123456789abcd";

// Both database files are opened below this one folder, so the two sides sync to the same disk.
// The process id in the default name keeps concurrent runs apart, and because it stays constant,
// each later call returns the same path.
std::filesystem::path BenchFolder() {
  const char* given = std::getenv("PINLOCK_BENCH_DIR");
  std::filesystem::path folder =
      given != nullptr && *given != '\0'
          ? std::filesystem::path(given)
          : std::filesystem::temp_directory_path() / ("pinlock-bench-persistence-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  return folder;
}

std::string Key(int i) { return "key" + std::to_string(i); }

// The game's store over its own file, filled with kRows integer rows.
class Store {
 public:
  // Each Store starts from a newly created file. The fill runs in one transaction, so the rows
  // share a single commit instead of paying for one durable write each.
  Store() {
    const auto file = BenchFolder() / "document.db";
    std::filesystem::remove(file);
    db_ = std::make_unique<pinlock::DocumentDB>(pinlock::OpenSaveDatabase(file), kGroup, 0x2545F4914F6CDD1DLL,
                                                std::make_unique<pinlock::NbAESStringCrypto>(kCipherKey));
    pinlock::SqlTransaction fill(db_->dbManager());
    for (int i = 0; i < kRows; ++i) db_->Set(Key(i), i);
    fill.Commit();
  }
  pinlock::DocumentDB& db() { return *db_; }

 private:
  std::unique_ptr<pinlock::DocumentDB> db_;
};

// sqlite3_step reports success as ROW or DONE rather than OK, so all three pass. sqlite3_errmsg
// describes the connection's latest call, so check a result before making another call on it.
void Check(sqlite3* db, int code, const char* what) {
  if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE)
    throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Raw SQLite: the same table and settings, plain text, one prepared statement per operation.
class Baseline {
 public:
  Baseline() {
    const auto file = BenchFolder() / "baseline.db";
    std::filesystem::remove(file);
    Check(db_, sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr), "open");
    sqlite3_busy_timeout(db_, 5000);
    // The journal and sync modes have to be set before BEGIN, since SQLite does not change them
    // inside a transaction. In WAL mode, FULL syncs the log at each commit, which is what makes
    // Write() durable.
    Check(db_, sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr), "wal");
    Check(db_, sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr), "sync");
    const std::string create(pinlock::DocumentDB::SQL_CREATE_TABLE);
    Check(db_, sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr), "create");
    // The literal type 1 and the bound kGroup must match what Read() and Write() bind in their
    // WHERE clauses, or no row is found. The table has to exist already, because preparing a
    // statement resolves its names.
    Prepare("INSERT INTO Document (key, data, dkey, ddata, groupId, type, hash) VALUES (?, ?, '', '', ?, 1, 0)",
            &insert_);
    Prepare("SELECT * FROM Document WHERE key = ? AND type = ? AND groupId = ?", &select_);
    Prepare("UPDATE Document SET data = ? WHERE key = ? AND type = ? AND groupId = ?", &update_);
    Check(db_, sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr), "begin");
    for (int i = 0; i < kRows; ++i) {
      const std::string key = Key(i);
      const std::string data = std::to_string(i);
      // SQLITE_STATIC means SQLite keeps the pointer without copying, so key and data must live
      // until the step is done. The next iteration binds new strings before stepping again.
      sqlite3_bind_text(insert_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
      sqlite3_bind_text(insert_, 2, data.c_str(), static_cast<int>(data.size()), SQLITE_STATIC);
      sqlite3_bind_int(insert_, 3, kGroup);
      Check(db_, sqlite3_step(insert_), "insert");
      sqlite3_reset(insert_);
    }
    Check(db_, sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr), "commit");
  }
  // Statements are finalized before their connection is closed.
  ~Baseline() {
    sqlite3_finalize(insert_);
    sqlite3_finalize(select_);
    sqlite3_finalize(update_);
    sqlite3_close_v2(db_);
  }

  std::int32_t Read(const std::string& key) {
    sqlite3_bind_text(select_, 1, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(select_, 2, 1);
    sqlite3_bind_int(select_, 3, kGroup);
    // Returned when no row matches; the filled values run from 0 to 999, so it cannot be confused
    // with one of them.
    std::int32_t value = -1;
    if (sqlite3_step(select_) == SQLITE_ROW) {
      // Result columns count from 0 while bind parameters count from 1. With SELECT *, index 1
      // depends on the column order in SQL_CREATE_TABLE.
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 1));
      value = pinlock::NumberFormat::ParseInt32(text != nullptr ? text : "");
    }
    // The text pointer is valid only until the reset, so the number is parsed first. The reset
    // also ends the read and lets the next call bind again.
    sqlite3_reset(select_);
    return value;
  }

  void Write(const std::string& key, std::int32_t value) {
    const std::string data = std::to_string(value);
    sqlite3_bind_text(update_, 1, data.c_str(), static_cast<int>(data.size()), SQLITE_STATIC);
    sqlite3_bind_text(update_, 2, key.c_str(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(update_, 3, 1);
    sqlite3_bind_int(update_, 4, kGroup);
    // No BEGIN is open here, so each UPDATE is its own transaction and the step includes the
    // commit and its sync. An UPDATE that matches no row still reports DONE.
    Check(db_, sqlite3_step(update_), "update");
    sqlite3_reset(update_);
  }

 private:
  void Prepare(const char* sql, sqlite3_stmt** statement) {
    Check(db_, sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr), sql);
  }
  sqlite3* db_ = nullptr;
  sqlite3_stmt* insert_ = nullptr;
  sqlite3_stmt* select_ = nullptr;
  sqlite3_stmt* update_ = nullptr;
};

// 7919 shares no factor with 1000, so every key appears exactly once in scattered order: i = 0, 1,
// 2 give key0, key919, key838.
std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (int i = 0; i < kRows; ++i) keys.push_back(Key((i * 7919) % kRows));
  return keys;
}

// The two stores take turns, one operation each, so both see the same disk and the same load from
// whatever else the machine runs; each side's time is measured on its own.
template <class Ours, class Raw>
void Alternate(benchmark::State& state, Ours ours, Raw raw) {
  using Clock = std::chrono::steady_clock;
  Clock::duration oursTime{};
  Clock::duration rawTime{};
  std::int32_t n = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    ours(n);
    // One reading ends our interval and starts the raw one, so no time falls between them.
    const auto t1 = Clock::now();
    raw(n);
    const auto t2 = Clock::now();
    oursTime += t1 - t0;
    rawTime += t2 - t1;
    ++n;
  }
  const double oursRate = n / std::chrono::duration<double>(oursTime).count();
  const double rawRate = n / std::chrono::duration<double>(rawTime).count();
  state.counters["DocumentDB/s"] = oursRate;
  state.counters["raw/s"] = rawRate;
  // Both sides ran n operations, so this equals raw time over our time: 0.04 s raw against 0.05 s
  // ours gives 0.8.
  state.counters["ratio"] = oursRate / rawRate;
}

void BM_Reads(benchmark::State& state) {
  Store store;
  Baseline baseline;
  const auto keys = Keys();
  Alternate(
      state,
      [&](std::int32_t n) {
        benchmark::DoNotOptimize(store.db().GetInt(keys[static_cast<std::size_t>(n) % keys.size()], -1));
      },
      [&](std::int32_t n) {
        benchmark::DoNotOptimize(baseline.Read(keys[static_cast<std::size_t>(n) % keys.size()]));
      });
}

void BM_DurableWrites(benchmark::State& state) {
  Store store;
  Baseline baseline;
  const auto keys = Keys();
  Alternate(
      state, [&](std::int32_t n) { store.db().Set(keys[static_cast<std::size_t>(n) % keys.size()], n); },
      [&](std::int32_t n) { baseline.Write(keys[static_cast<std::size_t>(n) % keys.size()], n); });
}

// Wall time decides when the minimum is reached, because waiting for a sync uses little processor
// time. It covers both stores' operations together.
BENCHMARK(BM_Reads)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_DurableWrites)->UseRealTime()->MinTime(4.0);

// Prints the usual table, then each pair's rates and their ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // Keyed by the bare function name, without the suffixes that MinTime and UseRealTime add to
    // the printed name, so PrintRatio() can look it up. A later report for the same function
    // replaces the earlier one.
    for (const Run& run : runs) results_[run.run_name.function_name] = run.counters;
    ConsoleReporter::ReportRuns(runs);
  }
  void PrintRatios() const {
    PrintRatio("reads", "BM_Reads", 0.8);
    PrintRatio("durable writes", "BM_DurableWrites", 0.9);
  }

 private:
  void PrintRatio(const char* what, const std::string& name, double goal) const {
    const auto found = results_.find(name);
    // A benchmark left out by a command-line filter has no entry and prints no line.
    if (found == results_.end()) return;
    const auto& c = found->second;
    const double ratio = c.at("ratio").value;
    // The verdict compares the unrounded ratio: 0.796 prints as 0.80 yet misses a goal of 0.80. It
    // does not affect the exit code.
    std::printf("%-15s DocumentDB %10.0f/s   raw SQLite %10.0f/s   ratio %.2f (goal %.2f: %s)\n", what,
                c.at("DocumentDB/s").value, c.at("raw/s").value, ratio, goal, ratio >= goal ? "met" : "MISSED");
  }
  std::map<std::string, benchmark::UserCounters> results_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // The ratios exist only after the run has filled the reporter.
  reporter.PrintRatios();
  benchmark::Shutdown();
  if (std::getenv("PINLOCK_BENCH_DIR") == nullptr) {
    // A cleanup failure is ignored, so it cannot turn a finished run into a failed one.
    std::error_code ignored;
    std::filesystem::remove_all(BenchFolder(), ignored);
  }
  return 0;
}
