#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "core/level_generator.hpp"
#include "design/design_data.hpp"
#include "engine/random.hpp"

namespace pinlock {
namespace {

const std::filesystem::path kData(PINLOCK_SOURCE_DATA_DIR);

// Players are part-way through these levels: a change to the generator, the random numbers or the
// level table must not quietly hand them a different puzzle. When a change is meant, write the file
// again with `pinlock level 1 --to 200 --json > data/levels-1-200.jsonl` and say so in the release.
// The guided level's puzzle is fixed by its row for its script; the file marks it.
TEST(LevelTableStability, LevelsOneToTwoHundredAreThePuzzlesOnRecord) {
  const DesignData design = LoadDesignData(kData / "design.json");
  std::ifstream in(kData / "levels-1-200.jsonl");
  ASSERT_TRUE(in) << "data/levels-1-200.jsonl is missing";
  engine::Random random;
  std::string text;
  std::int32_t number = 0;
  while (std::getline(in, text)) {
    ++number;
    const auto recorded = nlohmann::json::parse(text);
    const LevelPuzzle p = GeneratePuzzle(EntryForLevel(design.levels, number), number, design.MaxPinId(), random);
    nlohmann::json now{{"level", p.level}, {"seed", p.seed},   {"cells", p.cells},
                       {"lines", p.lines}, {"guess", p.guess}, {"code", p.code}};
    if (number == design.tutorial.level) now["tutorial"] = true;
    ASSERT_EQ(now, recorded) << "level " << number << " is no longer the puzzle on record";
  }
  EXPECT_EQ(number, 200);
}

}  // namespace
}  // namespace pinlock
