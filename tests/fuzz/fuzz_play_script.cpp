// Play scripts: any text either parses into steps inside the script bounds or is a ScriptError.
#include <cstdlib>
#include <sstream>

#include "fuzz_input.hpp"
#include "platform/headless/play_script.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in{std::string(fuzz::Text(data, size))};
  try {
    const platform::PlayScript script = platform::ParsePlayScript(in, "fuzz");
    double previous = 0.0;
    for (const auto& step : script.steps) {
      if (!(step.time >= previous - 1e-9) || step.time > platform::kMaxScriptSeconds) std::abort();
      previous = step.time;
    }
  } catch (const platform::ScriptError&) {
  }
  return 0;
}
