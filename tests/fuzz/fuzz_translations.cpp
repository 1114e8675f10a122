// Translation files: any term file loads or fails with DataFileError, and every term it loads translates.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/log.hpp"
#include "fuzz_input.hpp"
#include "services/localization.hpp"

namespace {

// The static lambda runs once per process, so languages.json and fra.json stay fixed and only
// eng.json changes between inputs. The process id in the path keeps parallel runs out of each
// other's files.
std::filesystem::path Folder() {
  static const std::filesystem::path folder = [] {
    const auto path = std::filesystem::temp_directory_path() / ("pinlock-fuzz-lang-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::ofstream(path / "languages.json")
        << R"({"languages":[{"name":"eng","displayName":"English"},{"name":"fra","displayName":"Français"}]})";
    std::ofstream(path / "fra.json") << R"({"play":"Jouer"})";
    return path;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto folder = Folder();
  {
    // The inner block closes the stream, so the bytes are on file before LoadFolder reads them;
    // truncating drops the tail of a longer earlier input.
    std::ofstream out(folder / "eng.json", std::ios::binary | std::ios::trunc);
    out << fuzz::Text(data, size);
  }
  try {
    const pinlock::Localization loaded = pinlock::Localization::LoadFolder(folder);
    for (const auto& key : loaded.GetTermsList()) (void)loaded.Translate(key, "eng");
  } catch (const pinlock::DataFileError&) {
  }
  return 0;
}
