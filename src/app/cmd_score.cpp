// `pinlock score --code 1,1,2,3 --guess 1,2,1,1`: scores one full line with the game's own rule,
// so level designers can check a puzzle by hand.
#include <iostream>
#include <stdexcept>
#include <string>

#include "app/command_registry.hpp"
#include "core/pin_list.hpp"
#include "core/score_guess.hpp"

namespace pinlock::app {
namespace {

// Parses the code and the guess into pin lists, checks that they are equally long and prints the
// cell states ScoreGuess gives. The text of both options is kept as typed until RunScore, so
// malformed lists are reported there with status 2.
constexpr int kBadInput = 2;

struct ScoreOptions {
  std::string code;
  std::string guess;
};

int RunScore(const ScoreOptions& options) {
  std::vector<std::int32_t> code;
  std::vector<std::int32_t> guess;
  try {
    // Each list has its own try block so that the message can name the option at fault.
    code = ParsePinList(options.code);
  } catch (const PinListError& error) {
    std::cerr << "pinlock score: --code: " << error.what() << "\n";
    return kBadInput;
  }
  try {
    guess = ParsePinList(options.guess);
  } catch (const PinListError& error) {
    std::cerr << "pinlock score: --guess: " << error.what() << "\n";
    return kBadInput;
  }
  // Checked before scoring, so ScoreGuess gets lists of equal length: a code 1,1,2,3 with a guess
  // 1,2,1 stops here with 4 against 3.
  if (code.size() != guess.size()) {
    std::cerr << "pinlock score: the code has " << code.size() << " pins but the guess has " << guess.size()
              << "; a guess fills a whole line, as long as the code\n";
    return kBadInput;
  }
  std::cout << FormatCellStates(ScoreGuess(code, guess)) << "\n";
  return 0;
}

const CommandRegistration kScore{[](CLI::App& app) {
  auto options = std::make_shared<ScoreOptions>();
  CLI::App* command = app.add_subcommand("score", "Score one full guess line against a code, as the game does");
  command->add_option("--code", options->code, "The hidden code: pin ids separated by commas, e.g. 1,1,2,3")
      ->required();
  command->add_option("--guess", options->guess, "The guess line, as long as the code, e.g. 1,2,1,1")->required();
  return std::pair<CLI::App*, CommandRun>{command, [options] { return RunScore(*options); }};
}};

}  // namespace
}  // namespace pinlock::app
