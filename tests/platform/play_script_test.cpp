/*
 * Checks how the text of a play script becomes timed steps and how a faulty line is reported.
 * Texts go through the parser from memory under a fixed file name, so the expected messages can
 * begin with that name and the line number; just the test for a missing file goes through the
 * loader. No step is played here.
 */
#include "platform/headless/play_script.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::ParsePlayScript;
using platform::ScriptError;
using platform::ScriptStep;

// The name serves only as the prefix of error messages; no such file is opened.
platform::PlayScript Parse(const std::string& text) {
  std::istringstream in(text);
  return ParsePlayScript(in, "play.txt");
}

TEST(PlayScript, ReadsEveryKindOfStepWithItsTimeAndLine) {
  const auto script = Parse(
      "# a level, won\n"
      "\n"
      "0.5 touch 360 900\n"
      "1 touch-pin 3   # the fourth offered pin\n"
      "+0.25 touch-button next level\n"
      "2.0 screenshot shots/board 1.png\n"
      "  3.5   quit\n"
      "+0.1 key shift-tab\n"
      "+0.1 key 0\n");
  ASSERT_EQ(script.steps.size(), 7u);
  const auto& s = script.steps;
  EXPECT_EQ(s[0].kind, ScriptStep::Kind::Touch);
  EXPECT_DOUBLE_EQ(s[0].time, 0.5);
  EXPECT_EQ(s[0].point, glm::vec2(360, 900));
  EXPECT_EQ(s[0].line, 3);
  EXPECT_EQ(s[1].kind, ScriptStep::Kind::TouchTarget);
  EXPECT_EQ(s[1].target, "pin");
  // The comment after the argument is cut off together with the spaces before it, leaving "3".
  EXPECT_EQ(s[1].argument, "3");
  EXPECT_EQ(s[2].target, "button");
  // An argument runs to the end of the line, so names and paths may hold spaces.
  EXPECT_EQ(s[2].argument, "next level");
  EXPECT_DOUBLE_EQ(s[2].time, 1.25);  // relative to the step before
  EXPECT_EQ(s[3].kind, ScriptStep::Kind::Screenshot);
  EXPECT_EQ(s[3].path, "shots/board 1.png");
  EXPECT_EQ(s[4].kind, ScriptStep::Kind::Quit);
  EXPECT_EQ(s[4].line, 7);
  EXPECT_EQ(s[5].kind, ScriptStep::Kind::Key);
  EXPECT_EQ(s[5].key, engine::Key::BackTab);
  // The steps written after quit are still read; quit does not end the parsing.
  EXPECT_EQ(s[6].key, engine::Key::Digit0);
  EXPECT_TRUE(Parse("# nothing\n\n").steps.empty());
}

TEST(PlayScript, AFaultyLineIsNamedWithWhatIsWrong) {
  struct Case {
    std::string text;
    // Looked for anywhere in the error text, so an entry may stop partway through the full
    // message.
    std::string message;
  };
  // Relative times are judged by their sum: 3000 and +601 make 3601 s, past the limit of 3600 s.
  // The time 1.0 after 2.0 fails because steps may not go back in time.
  const std::vector<Case> cases{
      {"1.0 touch 10 10\nsoon touch 1 2\n", "play.txt:2: \"soon\" is not a time"},
      {"-1 quit\n", "play.txt:1: \"-1\" is not a time"},
      {"2.0 quit\n1.0 touch 1 1\n", "play.txt:2: time 1.0 is before the step before it (2 s)"},
      {"1.0\n", "play.txt:1: a time needs a command"},
      {"1.0 tuch 3 4\n", "play.txt:1: unknown command \"tuch\""},
      {"1.0 touch 3\n", "play.txt:1: touch takes two numbers"},
      {"1.0 touch 3 4 5\n", "play.txt:1: touch takes two numbers"},
      {"1.0 touch x 4\n", "play.txt:1: touch takes two numbers"},
      {"1.0 touch 800 40\n", "play.txt:1: touch 800 40 is off the canvas"},
      {"1.0 touch- 3\n", "play.txt:1: touch- needs the kind of target"},
      {"\n\n1.0 screenshot\n", "play.txt:3: screenshot needs the PNG file"},
      {"1.0 quit now\n", "play.txt:1: quit takes nothing after it"},
      {"1.0 key\n", "play.txt:1: key takes one key"},
      {"1.0 key 12\n", "play.txt:1: key takes one key"},
      {"1.0 key Tab\n", "play.txt:1: key takes one key"},
      {"inf quit\n", "play.txt:1: \"inf\" is not a time"},
      {"1e300 quit\n", "play.txt:1: time 1e300 is past the end of a script (3600 s"},
      {"3000 touch 1 1\n+601 quit\n", "play.txt:2: time +601 is past the end"},
  };
  for (const auto& c : cases) {
    try {
      (void)Parse(c.text);
      // Reached when the parser accepts a faulty text; without it such a case would pass
      // unnoticed.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

TEST(PlayScript, AMissingFileIsAScriptError) {
  EXPECT_THROW((void)platform::LoadPlayScript("/no/such/folder/play.txt"), ScriptError);
}

}  // namespace
