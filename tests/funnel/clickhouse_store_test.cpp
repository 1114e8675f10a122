/*
 * Checks the ClickHouse-backed funnel store against a server started for the test, expecting the
 * counts and the printed report that the SQLite store gives for the same events. The start script
 * prints the server's address, which is parsed and handed to each store. Report pours a folder's
 * event files into whichever store it is given, so the two outputs can be compared as whole texts.
 * The address and table name checks need no server, because bad input must be refused before one
 * is contacted.
 */
#include "funnel/clickhouse_store.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

#include "funnel/event_reader.hpp"
#include "funnel/funnel_events.hpp"
#include "funnel/funnel_report.hpp"
#include "funnel/population.hpp"
#include "funnel/sqlite_store.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock;
using namespace pinlock::funnel;

namespace {

const std::filesystem::path kData = PINLOCK_SOURCE_DATA_DIR;
const std::filesystem::path kServerScript = kData.parent_path() / "scripts" / "clickhouse-local";

// A ClickHouse server of the test's own, on a free loopback port, in a temporary folder.
class LocalServer {
 public:
  // Standard error is joined to the output, so when the script fails its message ends up in said_
  // and the test's assertion can show it.
  LocalServer() {
    const std::string command = kServerScript.string() + " start '" + dir_.path().string() + "' 2>&1";
    FILE* out = ::popen(command.c_str(), "r");
    char buffer[512];
    while (out != nullptr && std::fgets(buffer, sizeof buffer, out) != nullptr) said_ += buffer;
    // pclose waits for the script and returns its exit status, so a server counts as started only
    // if the script ran and ended with 0.
    started_ = out != nullptr && ::pclose(out) == 0;
    // The text left over is parsed as the address, so the closing newline has to go.
    if (!said_.empty() && said_.back() == '\n') said_.pop_back();
  }
  // The stop command runs even when the start failed. Members are destroyed after this body, so
  // dir_ still exists while the server shuts down.
  ~LocalServer() {
    const std::string command = kServerScript.string() + " stop '" + dir_.path().string() + "'";
    if (std::system(command.c_str()) != 0) ADD_FAILURE() << "the server did not stop";
  }
  [[nodiscard]] bool started() const { return started_; }
  [[nodiscard]] const std::string& said() const { return said_; }

 private:
  testing_support::TempDir dir_;
  std::string said_;
  bool started_ = false;
};

std::string Report(FunnelStore& store, const std::filesystem::path& folder) {
  EventReader reader([&](const FunnelEvent& e) { store.Add(e); });
  for (const auto& file : ListEventFiles({folder})) reader.ReadFile(file);
  std::ostringstream out;
  const auto rows = BuildFunnel(store.Count());
  WriteTable(out, rows, reader.stats());
  WriteCsv(out, rows);
  return out.str();
}

}  // namespace

TEST(ClickHouseStore, BothDatabasesCountAndReportTheSame) {
  const LocalServer server;
  ASSERT_TRUE(server.started()) << server.said();
  const HttpAddress address = HttpAddress::Parse(server.said());

  ClickHouseStore store(address, "two_players", true);
  for (const auto& e : funnel_testing::TwoPlayers()) store.Add(e);
  // No Flush comes between Add and Count, so Count must include events the store may still be
  // holding back.
  EXPECT_EQ(store.Count(), funnel_testing::TwoPlayersCounts());
  for (const auto& e : funnel_testing::TwoPlayers()) store.Add(e);
  // TwoPlayers starts level 1 three times, once for p1 and twice for p2, so adding the list twice
  // gives 6.
  EXPECT_EQ(store.Count()[0].starts, 6) << "a table is added to";
  EXPECT_EQ(ClickHouseStore(address, "two_players", true).Count().size(), 0u) << "and emptied when fresh";

  const testing_support::TempDir dir;
  PopulationOptions options;
  options.players = 300;
  options.days = 14;
  options.kind = analysis::PlayerKind::casual;  // the quickest to simulate
  SimulatePopulation(dir.path(), options, LoadDesignData(kData / "design.json"),
                     EconomyDesign::Load(kData / "economy.json"));
  ClickHouseStore clickhouse(address, "population", true);
  SqliteStore sqlite;
  EXPECT_EQ(Report(clickhouse, dir.path()), Report(sqlite, dir.path()));
}

TEST(ClickHouseStore, AddressesAndTableNamesFromOutsideAreCheckedBeforeUse) {
  const auto address = HttpAddress::Parse("http://127.0.0.1:8123/");
  EXPECT_EQ(address.host, "127.0.0.1");
  EXPECT_EQ(address.port, 8123);
  // Ports 0 and 70000 fall outside 1 to 65535; the other entries have a wrong or absent scheme,
  // host or port, or carry a path or a user.
  for (const char* bad : {"https://h:1", "http://h", "http://h:0", "http://h:70000", "http://h:1/db", "http://:1",
                          "h:1", "http://a@h:1"}) {
    EXPECT_THROW((void)HttpAddress::Parse(bad), std::invalid_argument) << bad;
  }
  for (const char* bad : {"", "1events", "events; DROP TABLE x", "a.b", "e`"}) {
    EXPECT_THROW(ClickHouseStore(address, bad, false), std::invalid_argument) << bad;
  }
  // Tabs and newlines separate fields and rows in TSV, so each must become a two-character escape,
  // and the backslash is doubled to keep those escapes unambiguous.
  EXPECT_EQ(TsvEscape("a\tb\\c\nd"), "a\\tb\\\\c\\nd");
}
