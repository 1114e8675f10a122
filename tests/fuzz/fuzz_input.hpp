#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Every harness here defines this one entry point; libFuzzer drives it under `make fuzz`, and the replay
// program of the ordinary build feeds it the checked-in inputs.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz
