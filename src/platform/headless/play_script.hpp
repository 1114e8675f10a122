#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input.hpp"

namespace platform {

// A timed script for a headless run, one step a line:
//
//   # comments and blank lines are skipped
//   1.5 touch 360 900        a touch at canvas pixels (x right, y down, within 720 x 1280)
//   2.0 touch-pin 3          a touch on a target the game registered (engine::ScriptTargets): kind "pin",
//   +0.5 touch-ui Play       argument "3"; "+t" is t seconds after the previous step; "ui" is built in:
//                            the centre of the top-most active UI element named "Play"
//   +0.2 key tab             a key press, named as engine::KeyNamed reads it ("1", "shift-tab", "enter")
//   3.0 screenshot out.png   the frame at that time as a PNG (the rest of the line is the path)
//   4.0 quit                 ends the run
//
// Times are seconds of game time on the fixed step, from the start of the run, never go back and never pass
// kMaxScriptSeconds. A touch or key at time t
// reaches the game in the first frame that ends at or after t; a screenshot or quit at t happens after that frame.
// The latest time a step may have: an hour of game time is far more than any test or capture needs,
// and a run is stepped frame by frame up to its last step.
inline constexpr double kMaxScriptSeconds = 3600.0;

struct ScriptStep {
  enum class Kind { Touch, TouchTarget, Key, Screenshot, Quit };
  Kind kind = Kind::Touch;
  double time = 0.0;
  glm::vec2 point{0.0f};                  // Touch
  std::string target;                     // TouchTarget: the kind of target ("pin")
  std::string argument;                   // TouchTarget: what the game's resolver gets ("3")
  engine::Key key = engine::Key::Escape;  // Key
  std::string path;                       // Screenshot
  int line = 0;
};

struct PlayScript {
  std::string name;  // for messages: the file it came from
  std::vector<ScriptStep> steps;
};

// A script that cannot be read; the message names the script and the line.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

[[nodiscard]] PlayScript ParsePlayScript(std::istream& in, const std::string& name);
[[nodiscard]] PlayScript LoadPlayScript(const std::filesystem::path& file);

}  // namespace platform
