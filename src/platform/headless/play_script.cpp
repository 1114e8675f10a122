/*
 * Turns a text script of timed input into a list of steps, one per line that is not blank or a
 * comment. A line goes through fixed stages: cut the comment, read the time, check it against the
 * previous step, then let the command decide how the rest of the line is read. The first bad line
 * throws a ScriptError with the script's name and line number, so a caller gets a whole script or
 * none.
 */
#include "platform/headless/play_script.hpp"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <optional>
#include <sstream>

#include "platform/render_target.hpp"

namespace platform {
namespace {

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// The whole text must be a number, so "1.5s" fails; from_chars also reads "inf" and "nan", which
// isfinite turns away.
bool ParseNumber(const std::string& text, double& value) {
  if (text.empty()) return false;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(begin, end, value);
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace

PlayScript ParsePlayScript(std::istream& in, const std::string& name) {
  PlayScript script;
  script.name = name;
  std::string raw;
  int lineNumber = 0;
  double previous = 0.0;
  // Always throws, so the code after a failed check can rely on the value, as the read of *key
  // does.
  auto fail = [&](const std::string& message) {
    throw ScriptError(name + ":" + std::to_string(lineNumber) + ": " + message);
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    // A # cuts the line wherever it stands, so a screenshot path cannot contain one.
    const std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string timeText;
    std::string command;
    words >> timeText >> command;
    ScriptStep step;
    step.line = lineNumber;
    const bool relative = timeText.starts_with('+');
    double time = 0.0;
    if (!ParseNumber(relative ? timeText.substr(1) : timeText, time) || time < 0.0) {
      fail("\"" + timeText + "\" is not a time in seconds (like 1.5, or +0.5 for half a second after the step before)");
    }
    // After a step at 2 s, "+0.5" gives 2.5.
    step.time = relative ? previous + time : time;
    if (step.time > kMaxScriptSeconds) {
      fail(fmt::format("time {} is past the end of a script ({:g} s of game time at most)", timeText,
                       kMaxScriptSeconds));
    }
    // The margin absorbs rounding: steps of +0.1 and +0.2 add up to slightly more than 0.3, and a
    // plain 0.3 after them must still pass.
    if (step.time + 1e-9 < previous) {
      fail(fmt::format("time {} is before the step before it ({:g} s); times never go back", timeText, previous));
    }
    if (command.empty()) fail("a time needs a command after it: touch, touch-<target>, key, screenshot or quit");
    // Takes all that is left of the line, so a screenshot path may hold spaces.
    std::string rest;
    std::getline(words, rest);
    rest = Trim(rest);
    if (command == "touch") {
      std::istringstream coords(rest);
      std::string xs;
      std::string ys;
      std::string extra;
      coords >> xs >> ys >> extra;
      double x = 0.0;
      double y = 0.0;
      if (!ParseNumber(xs, x) || !ParseNumber(ys, y) || !extra.empty()) {
        fail("touch takes two numbers, canvas pixels x and y: \"touch 360 900\"");
      }
      // Points exactly on the right or bottom edge are accepted too.
      if (x < 0.0 || y < 0.0 || x > kCanvasSize.x || y > kCanvasSize.y) {
        fail(fmt::format("touch {} {} is off the canvas (x 0 to {}, y 0 to {})", xs, ys, kCanvasSize.x, kCanvasSize.y));
      }
      step.kind = ScriptStep::Kind::Touch;
      step.point = {static_cast<float>(x), static_cast<float>(y)};
    } else if (command.starts_with("touch-")) {
      step.kind = ScriptStep::Kind::TouchTarget;
      // "touch-pin 3" gives the target "pin" and the argument "3"; the argument is kept unchecked
      // and may be empty.
      step.target = command.substr(6);
      if (step.target.empty()) fail("touch- needs the kind of target: \"touch-pin 3\"");
      step.argument = rest;
    } else if (command == "key") {
      const std::optional<engine::Key> key = engine::KeyNamed(rest);
      if (!key) {
        fail(
            "key takes one key: 0 to 9, backspace, tab, shift-tab, up, down, left, right, enter, space, escape "
            "or backquote");
      }
      step.kind = ScriptStep::Kind::Key;
      step.key = *key;
    } else if (command == "screenshot") {
      if (rest.empty()) fail("screenshot needs the PNG file to write: \"screenshot out.png\"");
      step.kind = ScriptStep::Kind::Screenshot;
      step.path = rest;
    } else if (command == "quit") {
      if (!rest.empty()) fail("quit takes nothing after it");
      step.kind = ScriptStep::Kind::Quit;
    } else {
      fail("unknown command \"" + command + "\" (touch, touch-<target>, key, screenshot or quit)");
    }
    previous = step.time;
    script.steps.push_back(std::move(step));
  }
  return script;
}

PlayScript LoadPlayScript(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ScriptError("cannot read the script " + file.string());
  return ParsePlayScript(in, file.string());
}

}  // namespace platform
