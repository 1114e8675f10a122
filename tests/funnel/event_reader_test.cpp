/*
 * Feeds event lines and whole files to EventReader and checks which events reach its callback and
 * what its statistics say about the rest. Small helpers build JSON lines, collect the results of
 * reading them and write gzip files. The reader remembers the level each player last started,
 * because coin and video lines carry no level of their own; that makes the order of lines and
 * files matter. The last test checks that reading on several threads keeps that order.
 */
#include "funnel/event_reader.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_dir.hpp"

using namespace pinlock::funnel;

namespace {

// Wraps a fragment of JSON members, given without braces, in the fields the lines share. Session
// and time are the same in each line, so tests can tell events apart only by player and by the
// fragment.
std::string Line(const std::string& rest, const std::string& player = "p1") {
  return R"({"player":")" + player + R"(","session":"s1","time":1000,)" + rest + "}";
}

struct Read {
  std::vector<FunnelEvent> events;
  ReadStats stats;
};

// Reads the lines through one reader, so a start in an early line sets the level for later ones.
// Lines are numbered from 1 under the file name "f", which is why a complaint about the second
// line begins with "f:2: ".
Read ReadLines(const std::vector<std::string>& lines) {
  Read read;
  EventReader reader([&](const FunnelEvent& e) { read.events.push_back(e); });
  for (std::size_t i = 0; i < lines.size(); ++i) reader.ReadLine(lines[i], "f", static_cast<std::int64_t>(i + 1));
  read.stats = reader.stats();
  return read;
}

// The ASSERT macros return from the enclosing function, which must therefore be void; a failure
// here ends this helper but not the test that called it.
void WriteGzip(const std::filesystem::path& file, const std::string& text) {
  gzFile out = gzopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  // gzwrite returns the number of uncompressed bytes it took, or 0 on an error, so it is compared
  // with the size of the text.
  ASSERT_EQ(gzwrite(out, text.data(), static_cast<unsigned>(text.size())), static_cast<int>(text.size()));
  gzclose(out);
}

}  // namespace

TEST(EventReader, EachKindOfLineBecomesItsEventIsLeftOutOrCountsAsBad) {
  // This line goes before each case, so that p1 has a level when a coin or video line follows.
  // Without it those lines could not be placed and would give no event.
  const std::string start = Line(R"("call":"progression","status":1,"progression01":"level-3","attempt":2)");
  struct Case {
    std::string line;
    enum { event, skipped, bad } outcome;
    EventKind kind = EventKind::start;
  };
  // Skipped lines are understood but not used by the funnel, such as another currency or another
  // ad action, while bad ones break the format. Level numbers 0, 1000000 and "+3", attempt 0, and
  // coin amounts of 2.5 and -5 all count as bad. An empty player is accepted on an initialize
  // line, which is skipped anyway.
  const std::vector<Case> cases = {
      {Line(R"("call":"progression","status":2,"progression01":"level-3","attempt":2,"lines":5)"), Case::event,
       EventKind::complete},
      {Line(R"("call":"progression","status":3,"progression01":"level-3","attempt":2,"lines":8)"), Case::event,
       EventKind::fail},
      {Line(R"("call":"resource","flowType":1,"currency":"Coins","amount":25.0,"itemType":"x","itemId":"y")"),
       Case::event, EventKind::coinsEarned},
      {Line(R"("call":"resource","flowType":2,"currency":"Coins","amount":100.0,"itemType":"x","itemId":"y")"),
       Case::event, EventKind::coinsSpent},
      {Line(R"("call":"ad","adAction":4,"adType":2,"adSdkName":"n","adPlacement":"p")"), Case::event, EventKind::video},
      {Line(R"("call":"ad","adAction":2,"adType":2,"adSdkName":"n","adPlacement":"p")"), Case::skipped},
      {Line(R"("call":"resource","flowType":1,"currency":"hats","amount":1.0,"itemType":"x","itemId":"y")"),
       Case::skipped},
      {Line(R"("call":"initialize")"), Case::skipped},
      {"not json", Case::bad},
      {"[1,2]", Case::bad},
      {std::string(100, '[') + std::string(100, ']'), Case::bad},
      {R"({"call":"progression","status":1,"progression01":"level-3","attempt":1})", Case::bad},      // an old line
      {Line(R"("call":"progression","status":2,"progression01":"level-3","attempt":2)"), Case::bad},  // no lines
      {Line(R"("call":"progression","status":1,"progression01":"level-0","attempt":1)"), Case::bad},
      {Line(R"("call":"progression","status":1,"progression01":"level-1000000","attempt":1)"), Case::bad},
      {Line(R"("call":"progression","status":1,"progression01":"level-+3","attempt":1)"), Case::bad},
      {Line(R"("call":"progression","status":1,"progression01":"level-3","attempt":0)"), Case::bad},
      {Line(R"("call":"progression","status":0,"progression01":"level-3","attempt":1)"), Case::bad},
      {Line(R"("call":"resource","flowType":1,"currency":"Coins","amount":2.5,"itemType":"x","itemId":"y")"),
       Case::bad},
      {Line(R"("call":"resource","flowType":1,"currency":"Coins","amount":-5,"itemType":"x","itemId":"y")"), Case::bad},
      {Line(R"("call":"teleport")"), Case::bad},
      {R"({"player":"","session":"s1","time":1000,"call":"initialize"})", Case::skipped},
      {R"({"player":"","session":"s1","time":1000,"call":"ad","adAction":4})", Case::bad},
      {R"({"player":"p","session":"s1","time":-1,"call":"ad","adAction":4})", Case::bad},
  };
  for (const Case& c : cases) {
    const Read read = ReadLines({start, c.line});
    // Both lines count as read whatever became of the second one.
    EXPECT_EQ(read.stats.lines, 2) << c.line;
    switch (c.outcome) {
      case Case::event:
        ASSERT_EQ(read.events.size(), 2u) << c.line;
        EXPECT_EQ(read.events[1].kind, c.kind) << c.line;
        // For progression lines the 3 comes from the line itself; for coins and videos it comes
        // from the start read before.
        EXPECT_EQ(read.events[1].level, 3) << c.line;
        break;
      case Case::skipped:
        EXPECT_EQ(read.events.size(), 1u) << c.line;
        EXPECT_EQ(read.stats.skipped, 1) << c.line;
        break;
      case Case::bad:
        EXPECT_EQ(read.events.size(), 1u) << c.line;
        EXPECT_EQ(read.stats.bad, 1) << c.line;
        ASSERT_EQ(read.stats.badExamples.size(), 1u) << c.line;
        EXPECT_TRUE(read.stats.badExamples[0].starts_with("f:2: ")) << read.stats.badExamples[0];
        break;
    }
  }
}

TEST(EventReader, ProgressionCarriesItsFieldsAndResourcesCountAtTheLevelTheirPlayerLastStarted) {
  const Read read = ReadLines({
      Line(R"("call":"resource","flowType":1,"currency":"Coins","amount":5.0,"itemType":"x","itemId":"y")"),
      Line(R"("call":"progression","status":1,"progression01":"level-7","attempt":3)"),
      Line(R"("call":"progression","status":1,"progression01":"level-2","attempt":1)", "p2"),
      Line(R"("call":"progression","status":2,"progression01":"level-7","attempt":3,"lines":6)"),
      Line(R"("call":"resource","flowType":1,"currency":"Coins","amount":25.0,"itemType":"x","itemId":"y")"),
      Line(R"("call":"ad","adAction":4,"adType":2,"adSdkName":"n","adPlacement":"p")", "p2"),
  });
  // The unplaced line is counted but not passed to the callback, so six lines give five events and
  // the win is at index 2.
  EXPECT_EQ(read.stats.unplaced, 1) << "coins before any start have no level";
  ASSERT_EQ(read.events.size(), 5u);
  const FunnelEvent& win = read.events[2];
  EXPECT_EQ(win.player, "p1");
  EXPECT_EQ(win.session, "s1");
  EXPECT_EQ(win.time, 1000);
  EXPECT_EQ(win.kind, EventKind::complete);
  EXPECT_EQ(win.level, 7);
  EXPECT_EQ(win.attempt, 3);
  EXPECT_EQ(win.lines, 6);
  // The start of p2 at level 2 came between, yet the coins of p1 still go to level 7, since the
  // level is kept per player.
  EXPECT_EQ(read.events[3].level, 7);
  EXPECT_EQ(read.events[3].amount, 25);
  EXPECT_EQ(read.events[4].level, 2) << "the other player's level";
}

TEST(EventReader, FoldersPlainAndCompressedFilesAreReadAndDamageIsCountedNotFatal) {
  const testing_support::TempDir dir;
  const std::string start = Line(R"("call":"progression","status":1,"progression01":"level-1","attempt":1)");
  std::filesystem::create_directories(dir.path() / "b" / "deeper");
  // Three lines: a good one, one of 70 KiB that is over the limit, and a good one that ends with
  // the file instead of a newline. The reader has to recover after the long line to find the
  // third.
  std::ofstream(dir.path() / "a.jsonl") << start << "\n" << std::string(70 * 1024, 'x') << "\n" << start;
  WriteGzip(dir.path() / "b" / "deeper" / "c.jsonl.gz", start + "\n" + start + "\n");
  std::ofstream(dir.path() / "b" / "notes.txt") << "not events";
  {
    // Blank lines alone give no events and no bad lines, so whatever is unpacked before the cut
    // leaves the counts untouched and only the damage itself shows.
    WriteGzip(dir.path() / "whole.gz", std::string(5000, '\n'));
    std::ifstream in(dir.path() / "whole.gz", std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A gzip file ends with 8 bytes of checksum and length. Cutting 12 bytes removes those and the
    // last 4 bytes of compressed data as well.
    std::ofstream(dir.path() / "b" / "d.jsonl.gz", std::ios::binary) << bytes.substr(0, bytes.size() - 12);
    std::filesystem::remove(dir.path() / "whole.gz");
  }

  // The text file is left out. The file "d.jsonl.gz" sorts before the folder "deeper" because '.'
  // comes before 'e'.
  const auto files = ListEventFiles({dir.path()});
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0].filename(), "a.jsonl");
  EXPECT_EQ(files[1].filename(), "d.jsonl.gz") << "in the order of their paths";
  EXPECT_EQ(files[2].filename(), "c.jsonl.gz");

  std::int64_t events = 0;
  // The counter is a plain integer with no lock, so this relies on ReadFiles never running the
  // callback on two threads at once.
  EventReader reader([&](const FunnelEvent&) { ++events; });
  reader.ReadFiles(files, 3);
  EXPECT_EQ(reader.stats().files, 3);
  EXPECT_EQ(events, 4) << "two in the plain file (the last without its newline), two compressed";
  EXPECT_EQ(reader.stats().bad, 2) << "the line over 64 KiB and the cut file";
  // The long line must be the first example even with three threads, since a.jsonl is the first
  // file in the list.
  EXPECT_TRUE(reader.stats().badExamples[0].ends_with("a.jsonl:2: longer than 64 KiB"))
      << reader.stats().badExamples[0];

  // A file that cannot be opened is an error for the caller, unlike a damaged one, which is only
  // counted. The threaded call puts the missing file between two good ones, so the exception must
  // get from the reading of one file to the caller.
  EXPECT_THROW((void)ListEventFiles({dir.path() / "missing"}), std::runtime_error);
  EXPECT_THROW(reader.ReadFile(dir.path() / "missing.jsonl"), std::runtime_error);
  EXPECT_THROW(reader.ReadFiles({files[0], dir.path() / "missing.jsonl", files[1]}, 2), std::runtime_error);
}

TEST(EventReaderConcurrency, ReadingOnManyThreadsGivesWhatReadingOneFileAfterAnotherGives) {
  const testing_support::TempDir dir;
  std::vector<std::filesystem::path> files;
  for (int f = 0; f < 40; ++f) {
    // A player's resources in the file after their start: they still count at that level.
    files.push_back(dir.path() / ("f" + std::to_string(f) + ".jsonl"));
    std::ofstream out(files.back());
    // File f starts player f at level f + 1 and then holds a video of the player before, (f + 39)
    // % 40. File 1 thus has the video of p0, whose level is known only from file 0. File 0 has the
    // video of p39, whose start comes last of all.
    out << Line(R"("call":"progression","status":1,"progression01":"level-)" + std::to_string(f + 1) +
                    R"(","attempt":1)",
                "p" + std::to_string(f))
        << "\n"
        << Line(R"("call":"ad","adAction":4,"adType":2,"adSdkName":"n","adPlacement":"p")",
                "p" + std::to_string((f + 39) % 40))
        << "\n";
  }
  std::vector<FunnelEvent> one, many;
  EventReader oneByOne([&](const FunnelEvent& e) { one.push_back(e); });
  for (const auto& file : files) oneByOne.ReadFile(file);
  EventReader threads([&](const FunnelEvent& e) { many.push_back(e); });
  threads.ReadFiles(files, 4);
  // Vectors compare element by element, so the threaded reader must match in order as well as in
  // content.
  EXPECT_EQ(many, one);
  // 40 starts and 39 placed videos make 79.
  EXPECT_EQ(one.size(), 79u) << "the first file's video comes before its player's start";
  // Indexes 0 and 1 are the starts in the first two files, so index 2 is the first video that
  // could be placed.
  EXPECT_EQ(one[2].level, 1) << "the video of p0, in the second file";
}
