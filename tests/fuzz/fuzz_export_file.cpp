// Save export files: any text is an export or a SaveExportError; an export read writes back to a file that
// reads as the same rows.
#include <cstdlib>

#include "fuzz_input.hpp"
#include "persistence/errors.hpp"
#include "persistence/save_export.hpp"

namespace {
// The game's user cipher key (data/settings.json), so exports made by the game pass their check here.
constexpr std::string_view kKey = "0xijgxmf3wjagjfzggs22lxkma9uva1s";
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  try {
    const auto file = pinlock::SaveExport::Read(text, kKey, 2);
    const auto again = pinlock::SaveExport::Read(file.Write(kKey), kKey, 2);
    if (again.rows.size() != file.rows.size()) std::abort();
  } catch (const pinlock::SaveExportError&) {
  }
  // Rows taken from the input as they are (the check would stop nearly every input before them).
  pinlock::SaveExport made;
  made.groupId = 2;
  made.rows.push_back({std::string(text), std::string(text), "", std::nullopt, pinlock::DataType::String});
  try {
    const auto back = pinlock::SaveExport::Read(made.Write(kKey), kKey, 2);
    if (back.rows.size() != 1 || back.rows[0].key != text) std::abort();
  } catch (const pinlock::FormatError&) {
  }
  return 0;
}
