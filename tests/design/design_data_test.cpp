/*
 * Checks the shipped design file against what the game expects of it, then shows that a bad file
 * is refused with the right file name and field. Most broken files are made from the shipped one:
 * it is parsed as plain JSON, changed in a spot or two, written back to text and given to
 * ParseDesignData. The cases reach into it by index and lean on the values it has, so moving a
 * row, kind or mesh in the data can change which error a case meets.
 */
#include "design/design_data.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "support/bad_data_files.hpp"

namespace pinlock {
namespace {

using nlohmann::json;

const std::filesystem::path kShipped = std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "design.json";

// Reads the file without the loader, so the tests can change it freely before its rules are
// applied.
json ShippedJson() {
  std::ifstream in(kShipped);
  return json::parse(in);
}

TEST(DesignData, TheShippedFileLoadsWithEnoughPinsPerKindForTheLargestBoard) {
  const DesignData d = LoadDesignData(kShipped);
  EXPECT_GE(d.MaxPinId(), 8);
  EXPECT_GE(d.poolCopies, d.RequiredPoolCopies());
  EXPECT_EQ(d.levels.front().level, 1);
  EXPECT_EQ(d.pins.size(), 10u);
}

TEST(DesignData, TheShippedLevelCurveStartsSmallAndGrowsThroughTheFirstHundreds) {
  const DesignData d = LoadDesignData(kShipped);
  const LevelEntry& first = d.levels.front();
  // The upper ends of the cells and offered kinds and the lower end of the lines are checked, so
  // even the hardest draw of the first row stays small: at most 4 cells and 4 kinds, with at least
  // 7 lines.
  EXPECT_LE(first.cell.b, 4);
  EXPECT_LE(first.guess.b, 4);
  EXPECT_GE(first.line.a, 7);
  // Neither the code length nor the number of offered kinds ever drops from one row to the next.
  for (std::size_t i = 1; i < d.levels.size(); ++i) {
    // Equal lower ends are allowed here, but the level numbers below must rise strictly.
    EXPECT_GE(d.levels[i].cell.a, d.levels[i - 1].cell.a) << "row " << i;
    EXPECT_GE(d.levels[i].guess.a, d.levels[i - 1].guess.a) << "row " << i;
    EXPECT_GT(d.levels[i].level, d.levels[i - 1].level) << "row " << i;
  }
  std::size_t rowsInFirst500 = 0;
  for (const auto& e : d.levels) rowsInFirst500 += e.level <= 500 ? 1 : 0;
  EXPECT_GE(rowsInFirst500, 10u) << "the curve should keep moving through the first hundreds of levels";
}

TEST(DesignData, TheShippedTutorialGuidesTheFirstLevel) {
  const DesignData d = LoadDesignData(kShipped);
  EXPECT_EQ(d.tutorial.level, 1);
  EXPECT_EQ(d.tutorial.attempts, (std::vector<PinList>{{1, 3, 2}, {1, 3}}));
  // The first line is scored right place, wrong place and not in the code: every mark once.
  EXPECT_EQ(d.levels.front().fixCode, (PinList{1, 1, 3}));
}

TEST(DesignData, TheShippedHintsHaveAPriceAndALimitPerBoard) {
  const DesignData d = LoadDesignData(kShipped);
  ASSERT_TRUE(d.hints.has_value());
  EXPECT_EQ(d.hints->price, 40);
  EXPECT_EQ(d.hints->perBoard, 2);
}

TEST(DesignData, EveryPinKindHasItsOwnColourAndSymbol) {
  const DesignData d = LoadDesignData(kShipped);
  for (std::size_t i = 0; i < d.pins.size(); ++i) {
    // Starting past i compares a pair once and no kind with itself: 45 pairs for ten kinds.
    for (std::size_t j = i + 1; j < d.pins.size(); ++j) {
      EXPECT_NE(d.pins[i].symbol, d.pins[j].symbol);
      EXPECT_NE(d.pins[i].color, d.pins[j].color);
    }
  }
}

// One way to break the shipped file. The field has to match in full, so a case passes when its own
// fault is the one reported, not another that it happens to cause.
struct BrokenCase {
  std::string what;
  std::function<void(json&)> breakIt;
  std::string field;  // as the message names it
};

TEST(DesignData, ABadFileIsReportedWithItsFileAndField) {
  const std::vector<BrokenCase> cases{
      {"first row not at level 1", [](json& j) { j["levels"][0]["level"] = 3; }, "levels[0].level"},
      {"guess.b above the pin kinds", [](json& j) { j["levels"][2]["guess"]["b"] = 11; }, "levels[2].guess.b"},
      {"fixed code length differs from cell",
       [](json& j) {
         // Both pins are offered, so the length alone is wrong: two pins where the shipped code
         // has three.
         j["levels"][0]["fixCode"] = {1, 2};
         j["levels"][0]["fixGuess"] = {1, 2, 3};
       },
       "levels[0].fixCode"},
      {"fixed code with a pin that is not offered",
       [](json& j) {
         // The length of three is right; the 4 is missing from the offered row.
         j["levels"][0]["fixCode"] = {1, 2, 4};
         j["levels"][0]["fixGuess"] = {1, 2, 3};
       },
       "levels[0].fixCode"},
      {"a cell count without a line mesh", [](json& j) { j["lineMeshes"].erase(2); }, "levels[0].cell"},
      {"a cell count without a field of view", [](json& j) { j["camera"]["cells"].erase(3); }, "levels[3].cell"},
      {"an offered-row length without a tray mesh", [](json& j) { j["trayMeshes"].erase(3); }, "levels[2].guess"},
      {"an offered-row length without a field of view", [](json& j) { j["camera"]["guess"].erase(3); },
       "levels[2].guess"},
      {"a fixed offered row without a tray mesh",
       [](json& j) {
         // The offered row has two pins and loses its mesh. The code keeps three pins and uses
         // just 1 and 2, so its length and its pins give no cause for an error.
         j["trayMeshes"].erase(1);
         j["levels"][0]["fixCode"] = {1, 2, 1};
         j["levels"][0]["fixGuess"] = {1, 2};
       },
       "levels[0].fixGuess"},
      {"the forced ad row is checked too", [](json& j) { j["adForcedEntry"]["guess"]["b"] = 12; },
       "adForcedEntry.guess.b"},
      {"the daily row is checked too", [](json& j) { j["daily"]["guess"]["b"] = 12; }, "daily.guess.b"},
      {"a daily without its reward", [](json& j) { j["daily"].erase("reward"); }, "daily.reward"},
      {"a daily reward beyond its bound", [](json& j) { j["daily"]["reward"] = 1000000; }, "daily.reward"},
      {"a negative daily reward", [](json& j) { j["daily"]["reward"] = -5; }, "daily.reward"},
      {"a free hint", [](json& j) { j["hints"]["price"] = 0; }, "hints.price"},
      {"a hint price beyond its bound", [](json& j) { j["hints"]["price"] = 1000000; }, "hints.price"},
      {"more hints per board than a line has cells", [](json& j) { j["hints"]["perBoard"] = 13; }, "hints.perBoard"},
      {"hints without their number per board", [](json& j) { j["hints"].erase("perBoard"); }, "hints.perBoard"},
      {"rows out of order", [](json& j) { j["levels"][3]["level"] = 2; }, "levels[3].level"},
      {"a range upside down", [](json& j) { j["levels"][1]["line"]["b"] = 2; }, "levels[1].line.b"},
      {"a missing field", [](json& j) { j["board"].erase("cellSize"); }, "board.cellSize"},
      {"a text where a number belongs", [](json& j) { j["levels"][0]["seed"] = "zero"; }, "levels[0].seed"},
      {"pools too small for the largest board", [](json& j) { j["pins"]["copies"] = 60; }, "pins.copies"},
      {"two kinds with one symbol", [](json& j) { j["pins"]["kinds"][1]["symbol"] = "circle"; },
       "pins.kinds[1].symbol"},
      {"a symbol the renderer does not draw", [](json& j) { j["pins"]["kinds"][0]["symbol"] = "moon"; },
       "pins.kinds[0].symbol"},
      {"two kinds with one colour", [](json& j) { j["pins"]["kinds"][4]["color"] = "#d55e00"; }, "pins.kinds[4].color"},
      {"pin ids with a hole", [](json& j) { j["pins"]["kinds"][3]["id"] = 9; }, "pins.kinds[3].id"},
      {"a malformed colour", [](json& j) { j["camera"]["background"] = "blue"; }, "camera.background"},
      {"a tutorial on a level without a row of its own", [](json& j) { j["tutorial"]["level"] = 4; }, "tutorial.level"},
      {"a tutorial whose level draws its puzzle",
       [](json& j) {
         // Without a fixed code and row the level would draw its puzzle, and a script written in
         // advance couldn't be relied on to solve it.
         j["levels"][0]["fixCode"] = json::array();
         j["levels"][0]["fixGuess"] = json::array();
       },
       "tutorial.level"},
      {"a script pin that is not offered",
       [](json& j) {
         j["tutorial"]["attempts"][0] = {1, 3, 4};
       },
       "tutorial.attempts[0]"},
      {"a script line longer than its line",
       [](json& j) {
         // The shipped first line with a fourth pin, which has no cell to go to.
         j["tutorial"]["attempts"][0] = {1, 3, 2, 1};
       },
       "tutorial.attempts[0]"},
      {"a script line that leaves cells free", [](json& j) { j["tutorial"]["attempts"][1] = {1}; },
       "tutorial.attempts[1]"},
      {"a script that stops before the win", [](json& j) { j["tutorial"]["attempts"].erase(1); }, "tutorial.attempts"},
      {"a script line after the win",
       [](json& j) {
         // 1 1 3 is the code itself, so the first line wins and the second one, index 1, comes too
         // late.
         j["tutorial"]["attempts"] = {{1, 1, 3}, {1, 2}};
       },
       "tutorial.attempts[1]"},
      {"pools beyond their bound", [](json& j) { j["pins"]["copies"] = 100000000; }, "pins.copies"},
      {"lines beyond their bound",
       [](json& j) {
         // Both ends are raised together, since a lower end above the upper one would be a
         // different fault. The error names the lower end.
         j["levels"][0]["line"]["a"] = 50000;
         j["levels"][0]["line"]["b"] = 50000;
       },
       "levels[0].line.a"},
      {"cells beyond their bound", [](json& j) { j["levels"][0]["cell"]["b"] = 13; }, "levels[0].cell.b"},
      {"a number beyond a float", [](json& j) { j["board"]["cellSize"] = 1e300; }, "board.cellSize"},
      {"an ad threshold below the first level", [](json& j) { j["ads"]["interstitialsAfterLevel"] = -1; },
       "ads.interstitialsAfterLevel"},
      {"an ad threshold that is not a number", [](json& j) { j["ads"]["interstitialsAfterLevel"] = "five"; },
       "ads.interstitialsAfterLevel"},
  };
  // Parsed once and copied for each case, so no break carries over into the next.
  const json shipped = ShippedJson();
  for (const auto& c : cases) {
    json broken = shipped;
    c.breakIt(broken);
    try {
      (void)ParseDesignData("data/design.json", broken.dump());
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const DataFileError& e) {
      EXPECT_EQ(e.field(), c.field) << c.what << ": " << e.what();
      // rfind from position 0 finds a match at the start or not at all, so the message must begin
      // with the file and then the field, as in data/design.json: levels[0].level: and so on.
      EXPECT_EQ(std::string(e.what()).rfind("data/design.json: " + c.field + ": ", 0), 0u) << e.what();
    }
  }
}

TEST(DesignData, AFileThatIsNotJsonOrNotThereNamesTheFile) {
  try {
    (void)ParseDesignData("data/design.json", "{ \"pins\": ");
    ADD_FAILURE() << "accepted";
  } catch (const DataFileError& e) {
    // The text ends where the value of "pins" should begin.
    EXPECT_EQ(std::string(e.what()).rfind("data/design.json: pins: is not valid JSON", 0), 0u) << e.what();
  }
  EXPECT_THROW((void)LoadDesignData("/nonexistent/design.json"), DataFileError);
}

TEST(DesignData, UnreadableNumbersAndDeepNestingNameTheFileAndField) {
  std::string text = ShippedJson().dump();
  const std::string copies = "\"copies\":";
  // 1e999 is beyond a double, so a JSON value can't hold it and the number is spliced into the
  // text. It goes in front of the old one, and the next line cuts the old digits up to the comma
  // or brace: a value of 80 would become 1e99980 and then 1e999. The search relies on dump writing
  // no space after the colon.
  text.insert(text.find(copies) + copies.size(), "1e999");
  text.erase(text.find("1e999") + 5, text.find_first_of(",}", text.find("1e999")) - text.find("1e999") - 5);
  try {
    (void)ParseDesignData("data/design.json", text);
    ADD_FAILURE() << "accepted";
  } catch (const DataFileError& e) {
    EXPECT_EQ(e.field(), "pins.copies") << e.what();
    EXPECT_NE(std::string(e.what()).find("a number too large to read"), std::string::npos) << e.what();
  }
  // The brackets are balanced, 65000 deep, so the depth is what gets refused. A parser that calls
  // itself for each bracket could run out of stack on this.
  const std::string deep = "{\"pins\":" + std::string(65000, '[') + std::string(65000, ']') + "}";
  try {
    (void)ParseDesignData("data/design.json", deep);
    ADD_FAILURE() << "accepted";
  } catch (const DataFileError& e) {
    EXPECT_NE(std::string(e.what()).find("deeper than 64 levels"), std::string::npos) << e.what();
  }
}

TEST(DesignData, EveryBoundIsNamedInTheErrorThatEnforcesIt) {
  const auto with = [](const std::function<void(json&)>& breakIt) {
    json j = ShippedJson();
    breakIt(j);
    return j.dump();
  };
  struct Case {
    std::string text;
    std::string field;
    // The message after the file and field. For a bound it holds the value found, the limit and
    // the name of its constant, so changing a limit means changing its case here.
    std::string problem;
  };
  // The long lists repeat one item, so 10001 rows share one level number and 65 kinds share one
  // symbol, which are faults too. The count is still what gets reported, so it has to be checked
  // before the items.
  const std::vector<Case> cases{
      {testing_support::LargerThan(DesignLimits::kMaxFileBytes), "",
       "is larger than 4194304 bytes (DesignLimits::kMaxFileBytes)"},
      {with([](json& j) { j["pins"]["copies"] = 100000000; }), "pins.copies",
       "is 100000000; at most 1000 (DesignLimits::kMaxPoolCopies)"},
      {with([](json& j) { j["levels"][0]["cell"]["b"] = 13; }), "levels[0].cell.b",
       "is 13; at most 12 (DesignLimits::kMaxCellsPerLine)"},
      {with([](json& j) { j["levels"] = std::vector<json>(10001, j["levels"][0]); }), "levels",
       "has 10001 items; at most 10000 (DesignLimits::kMaxLevelRows)"},
      {with([](json& j) { j["pins"]["kinds"] = std::vector<json>(65, j["pins"]["kinds"][0]); }), "pins.kinds",
       "has 65 items; at most 64 (DesignLimits::kMaxListItems)"},
      {with([](json& j) { j["levels"][0]["seed"] = "zero"; }), "levels[0].seed", "must be a whole number, not a text"},
  };
  for (const Case& c : cases) {
    testing_support::ExpectRefused([&] { (void)ParseDesignData("data/design.json", c.text); }, "data/design.json",
                                   c.field, c.problem);
  }
}

}  // namespace
}  // namespace pinlock
