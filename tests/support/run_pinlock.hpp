#pragma once

#include <filesystem>
#include <string>

namespace testing_support {

struct PinlockRun {
  int status = -1;  // the exit status; -1 when the process did not exit normally
  std::string out;
  std::string err;
};

// Runs the built `pinlock` with the arguments (shell words, quote paths yourself) and the
// environment assignments ("NAME=value ..."), and collects its output.
[[nodiscard]] PinlockRun RunPinlock(const std::string& arguments, const std::string& environment = "");

[[nodiscard]] std::string Slurp(const std::filesystem::path& path);

}  // namespace testing_support
