// `pinlock simulate-players` and `pinlock funnel` end to end: a level made much harder than its
// neighbours shows in the funnel and fails its check.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/run_pinlock.hpp"
#include "support/temp_dir.hpp"

namespace {

using testing_support::RunPinlock;
using testing_support::Slurp;

// The game's design with level 8 alone on a board of three lines.
std::filesystem::path SpikeDesign(const std::filesystem::path& folder) {
  auto design = nlohmann::json::parse(Slurp(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json"));
  auto& levels = design["levels"];
  // Finds the row in force at both level 8 and level 9: it starts at 8 or below and the next row
  // starts past 9. With rows at 5 and 12, the row at 5 would be taken. The loop stops one short of
  // the end because each row is compared with its successor.
  for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
    if (levels[i]["level"] <= 8 && levels[i + 1]["level"] > 9) {
      auto spike = levels[i];
      spike["level"] = 8;
      // Pairs led by strings make nlohmann build an object, {"a":3,"b":3}, not an array of arrays.
      spike["line"] = {{"a", 3}, {"b", 3}};
      auto after = levels[i];
      after["level"] = 9;
      // Both rows go in at i + 1, level 9 first, so the spike then pushes it back and the order is
      // 8, 9. The level 9 row restores the old values, which keeps the spike to one level.
      levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(i) + 1, after);
      levels.insert(levels.begin() + static_cast<std::ptrdiff_t>(i) + 1, spike);
      break;
    }
  }
  const auto file = folder / "spike.json";
  // The temporary stream closes at the end of this statement, so the file is complete before
  // pinlock opens it.
  std::ofstream(file) << design.dump();
  return file;
}

}  // namespace

TEST(FunnelCli, ADesignedSpikeFailsTheCheckAndBadLinesAreCountedNotFatal) {
  const testing_support::TempDir dir;
  const auto players = dir.path() / "players";
  const auto made = RunPinlock("simulate-players --players 600 --days 8 --seed 5 --design '" +
                               SpikeDesign(dir.path()).string() + "' --out '" + players.string() + "'");
  ASSERT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(made.out.starts_with("600 players, ")) << made.out;

  // One more player's file, compressed, with a line that is not an event.
  const std::string extra =
      R"({"player":"x","session":"s","time":1767225600000,"call":"progression","status":1,"progression01":"level-1","attempt":1})"
      "\n{oops\n";
  gzFile out = gzopen((dir.path() / "extra.jsonl.gz").c_str(), "wb");
  ASSERT_NE(out, nullptr);
  gzwrite(out, extra.data(), static_cast<unsigned>(extra.size()));
  // Closing writes out what zlib still buffers and the gzip trailer; the file is not complete
  // before that.
  gzclose(out);

  const auto csv = dir.path() / "funnel.csv";
  const auto plot = dir.path() / "funnel.png";
  const auto run = RunPinlock("funnel '" + players.string() + "' '" + (dir.path() / "extra.jsonl.gz").string() +
                              "' --check --csv '" + csv.string() + "' --plot '" + plot.string() + "'");
  EXPECT_EQ(run.status, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("\ncheck: level 8: first-try win rate"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("checks failed: 1 levels"), std::string::npos) << run.out;
  // The 600 players' files and the compressed one.
  EXPECT_NE(run.out.find("read 601 files, "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(", 1 bad\n  bad line: "), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("extra.jsonl.gz:2: not a JSON object"), std::string::npos) << run.out;
  EXPECT_TRUE(Slurp(csv).starts_with("level,reached,first_tries,")) << Slurp(csv);
  // A PNG file starts with a byte that is not text, and its letters follow from offset 1.
  EXPECT_EQ(Slurp(plot).substr(1, 3), "PNG");

  // The same players pass once a larger drop is allowed, so it is the limit that decides between
  // status 1 and 0.
  const auto loose = RunPinlock("funnel '" + players.string() + "' --check --max-drop 0.9");
  EXPECT_EQ(loose.status, 0) << loose.out;
  EXPECT_NE(loose.out.find("checks passed"), std::string::npos) << loose.out;
}

TEST(FunnelCli, WhatCannotBeReadOrReachedEndsWithStatus2AndSaysWhy) {
  const testing_support::TempDir dir;
  struct Case {
    std::string arguments;
    std::string says;
  };
  // Status 2 means the command could not do its work, unlike the 1 of a failed check. The table
  // case uses the same unreachable address as the connection case but expects the complaint about
  // the name, so a bad name must be reported ahead of a failed connection.
  const std::vector<Case> cases = {
      {"funnel '" + (dir.path() / "missing").string() + "'", "no such file or folder"},
      {"funnel '" + dir.path().string() + "' --clickhouse http://127.0.0.1:1", "cannot connect"},
      {"funnel '" + dir.path().string() + "' --clickhouse ftp://host:1", "not an http:// address"},
      {"funnel '" + dir.path().string() + "' --clickhouse http://127.0.0.1:1 --table 'x;y'", "--table x;y"},
      {"funnel '" + dir.path().string() + "' --max-drop 2", "--max-drop must be"},
      {"simulate-players --players 1 --kind pro --out '" + dir.path().string() + "'", "--kind must be"},
  };
  for (const Case& c : cases) {
    const auto run = RunPinlock(c.arguments);
    EXPECT_EQ(run.status, 2) << c.arguments << "\n" << run.out << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << c.arguments << "\n" << run.err;
  }
}
