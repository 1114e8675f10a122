/*
 * Runs the program through the shell, sends both output streams to files in a scratch folder and
 * reads them back after it ends.
 */
#include "support/run_pinlock.hpp"

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/temp_dir.hpp"

namespace testing_support {

// A file that cannot be opened gives an empty string.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

PinlockRun RunPinlock(const std::string& arguments, const std::string& environment) {
  const TempDir scratch;
  const auto out = scratch.path() / "out";
  const auto err = scratch.path() / "err";
  // Input comes from /dev/null, so a program that reads it gets end of file and does not wait.
  const std::string command = environment + " '" + PINLOCK_BINARY + "' " + arguments + " >'" + out.string() + "' 2>'" +
                              err.string() + "' </dev/null";
  const int raw = std::system(command.c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
}

}  // namespace testing_support
