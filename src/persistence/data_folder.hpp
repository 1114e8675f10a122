#pragma once

#include <filesystem>

namespace pinlock {

// The player's data folder: the save, analytics and notification files, screenshots.
// `--data-dir DIR` on the command line (the app calls Set), else $XDG_DATA_HOME/pinlock,
// else ~/.local/share/pinlock.
class DataFolder {
 public:
  static void Set(std::filesystem::path path);
  // Back to the default resolution.
  static void Reset();
  // The resolved folder; it may not exist yet. Throws std::runtime_error when no home folder is known.
  [[nodiscard]] static std::filesystem::path Path();
  // Path(), created with its parents when missing. Throws std::filesystem::filesystem_error.
  static std::filesystem::path Ensure();
};

// The designer data folder (level tables, catalogues, translations, settings.json):
// $PINLOCK_DATA_SOURCE when set, else the default the app gives at start. The game's sources do not
// see the build's path of `data/`, so the executable (and test set-up) call SetAssetsFolderDefault
// with its PINLOCK_SOURCE_DATA_DIR. Throws std::runtime_error when neither is known.
[[nodiscard]] std::filesystem::path AssetsFolder();
void SetAssetsFolderDefault(std::filesystem::path path);

}  // namespace pinlock
