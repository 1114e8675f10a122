/*
 * Two folders are resolved here, each from an explicit setting, the environment or a fallback. The
 * player's folder prefers the value given to Set over the environment, whereas the assets folder
 * prefers its environment variable over the default given at start. Both settings share one mutex,
 * and nothing else is cached, so environment changes show on the next call.
 */
#include "persistence/data_folder.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>

namespace pinlock {
namespace {

std::mutex g_mutex;
std::optional<std::filesystem::path> g_dataFolder;
std::optional<std::filesystem::path> g_assetsDefault;

std::optional<std::filesystem::path> AbsoluteEnv(const char* name) {
  const char* value = std::getenv(name);
  // An empty variable counts as unset.
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path path(value);
  // A relative XDG path is to be ignored.
  if (!path.is_absolute()) return std::nullopt;
  return path;
}

std::filesystem::path HomeFolder() {
  if (auto home = AbsoluteEnv("HOME")) return *home;
  // The user database stands in when HOME is unset, empty or relative.
  if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir != nullptr && *entry->pw_dir)
    return entry->pw_dir;
  throw std::runtime_error("no data folder: HOME is not set; give one with --data-dir DIR");
}

}  // namespace

void DataFolder::Set(std::filesystem::path path) {
  std::lock_guard lock(g_mutex);
  g_dataFolder = std::move(path);
}

void DataFolder::Reset() {
  std::lock_guard lock(g_mutex);
  g_dataFolder.reset();
}

// Returns a copy, so a later Set cannot change a path already handed out. The lock covers just the
// stored value, not the environment lookup.
std::filesystem::path DataFolder::Path() {
  {
    std::lock_guard lock(g_mutex);
    if (g_dataFolder) return *g_dataFolder;
  }
  if (auto xdg = AbsoluteEnv("XDG_DATA_HOME")) return *xdg / "pinlock";
  return HomeFolder() / ".local" / "share" / "pinlock";
}

std::filesystem::path DataFolder::Ensure() {
  // Path takes the mutex itself, and std::mutex is not recursive, so this must not be called with
  // it held.
  std::filesystem::path path = Path();
  std::filesystem::create_directories(path);
  return path;
}

std::filesystem::path AssetsFolder() {
  // Taken as it stands: unlike the XDG path, it may be relative.
  if (const char* source = std::getenv("PINLOCK_DATA_SOURCE"); source != nullptr && *source != '\0') return source;
  std::lock_guard lock(g_mutex);
  if (g_assetsDefault) return *g_assetsDefault;
  throw std::runtime_error("no designer data folder: set PINLOCK_DATA_SOURCE to the game's data/ folder");
}

void SetAssetsFolderDefault(std::filesystem::path path) {
  std::lock_guard lock(g_mutex);
  g_assetsDefault = std::move(path);
}

}  // namespace pinlock
