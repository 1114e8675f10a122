/*
 * Checks loggers that are looked up by tag: one tag gives one shared object, its level decides
 * what v, d, w and e answer, and the underscore writes put out a line without asking those tests.
 * A level stays with its tag, so each test uses tags of its own. The tests that look at output
 * create a LogCapture before the first write and then read its lines back.
 */
#include "log/nbl.hpp"

#include <gtest/gtest.h>

#include "support/log_capture.hpp"

using pinlock::Nbl;
using testing_support::LogCapture;

TEST(Nbl, SameTagGivesOneSharedLogger) {
  Nbl& a = Nbl::Get("Shared");
  Nbl& b = Nbl::Get("Shared");
  EXPECT_EQ(&a, &b);
  a.SetLevel(Nbl::Level::debug);
  EXPECT_TRUE(b.d());
  // Setting the level by tag must reach the object a and b refer to: it goes from debug to error,
  // so a.d() turns false.
  Nbl::SetLevel("Shared", Nbl::Level::error);
  EXPECT_FALSE(a.d());
}

TEST(Nbl, LevelTestsFollowTheLevel) {
  struct Case {
    Nbl::Level level;
    bool v, d, w, e;
  };
  // The cast value 9 must pass all four tests, just as verbose does.
  const Case cases[] = {
      {Nbl::Level::suppress, false, false, false, false}, {Nbl::Level::error, false, false, false, true},
      {Nbl::Level::warning, false, false, true, true},    {Nbl::Level::debug, false, true, true, true},
      {Nbl::Level::verbose, true, true, true, true},      {static_cast<Nbl::Level>(9), true, true, true, true},
  };
  Nbl& l = Nbl::Get("Levels");
  for (const Case& c : cases) {
    l.SetLevel(c.level);
    EXPECT_EQ(l.v(), c.v) << static_cast<int>(c.level);
    EXPECT_EQ(l.d(), c.d) << static_cast<int>(c.level);
    EXPECT_EQ(l.w(), c.w) << static_cast<int>(c.level);
    EXPECT_EQ(l.e(), c.e) << static_cast<int>(c.level);
  }
}

TEST(Nbl, FreshLoggerWantsOnlyErrors) {
  // This tag must stay unused elsewhere in the process, or a level set earlier would show here.
  Nbl& l = Nbl::Get("Fresh");
  EXPECT_TRUE(l.e());
  EXPECT_FALSE(l.w());
  EXPECT_FALSE(l.d());
  EXPECT_FALSE(l.v());
}

TEST(Nbl, WritesLinesWithLevelWordTagAndSeverity) {
  LogCapture log;
  Nbl& l = Nbl::Get("T");  // at `error`: the writes do not test the level
  l._v("a");
  l._d("b");
  l._w("m");
  l._e("c");
  l._d("a {0} b", 7);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].text, ">>->[verbose]_[T] :> a");
  EXPECT_EQ(lines[0].severity, engine::Severity::Info);
  EXPECT_EQ(lines[1].text, ">>->[debug]_[T] :> b");
  EXPECT_EQ(lines[1].severity, engine::Severity::Info);
  EXPECT_EQ(lines[2].text, ">>->[warrning]_[T] :> m");
  EXPECT_EQ(lines[2].severity, engine::Severity::Warning);
  EXPECT_EQ(lines[3].text, ">>->[error]_[T] :> c");
  EXPECT_EQ(lines[3].severity, engine::Severity::Error);
  EXPECT_EQ(lines[4].text, ">>->[debug]_[T] :> a 7 b");
}

TEST(Nbl, MessageWithBracesIsWrittenAsItIs) {
  LogCapture log;
  Nbl::Get("Braces")._d("json {\"a\":1}");
  // Only one argument is given, so {9} matches nothing and the text must come out unformatted.
  Nbl::Get("Braces")._d("bad {9}", 1);
  const auto lines = log.Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, ">>->[debug]_[Braces] :> json {\"a\":1}");
  EXPECT_EQ(lines[1].text, ">>->[debug]_[Braces] :> bad {9}");
}
