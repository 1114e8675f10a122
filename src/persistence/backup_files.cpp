/*
 * Stores and fetches progress backups through one replaceable object, with a single file in the
 * data folder as the fallback. Current looks at the shared pointer in Installed on each call, so a
 * swap takes effect at the next call. Installation puts its object there and its destructor
 * returns the former one, which means nested installations have to end in reverse order.
 */
#include "persistence/backup_files.hpp"

#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>

#include "persistence/data_folder.hpp"
#include "persistence/replace_file.hpp"
#include "persistence/save_export.hpp"

namespace pinlock {
namespace {

class DataFolderBackups final : public BackupFiles {
 public:
  Kept Keep(const std::string& text) override {
    Kept kept;
    try {
      (void)DataFolder::Ensure();
      const std::filesystem::path file = DataFolderFile();
      // Set before the write, so a failed Keep still tells which file it was meant for.
      kept.where = file.string();
      // Through a fresh temporary file: a half-written backup is worse than none.
      ReplaceFile(file, text);
      kept.ok = true;
    } catch (const std::exception& e) {
      kept.problem = e.what();
    }
    return kept;
  }

  void Pick(std::function<void(Picked)> picked) override {
    Picked result;
    result.where = DataFolderFile().string();
    result.status = Read(DataFolderFile(), result.text);
    // Called before Pick returns, for failures too; the status tells whether text holds a backup.
    picked(std::move(result));
  }

 private:
  static Picked::Status Read(const std::filesystem::path& file, std::string& text) {
    std::error_code error;
    // exists gives false both for an absent file and for a failed check; only the error code tells
    // them apart.
    if (!std::filesystem::exists(file, error)) return error ? Picked::Status::unreadable : Picked::Status::missing;
    if (!std::filesystem::is_regular_file(file, error)) return Picked::Status::unreadable;
    const auto size = std::filesystem::file_size(file, error);
    if (error) return Picked::Status::unreadable;
    // Tested before anything is read, so an oversized file never fills memory and text stays
    // empty.
    if (size > SaveExport::kMaxFileBytes) return Picked::Status::tooLarge;
    std::ifstream in(file, std::ios::binary);
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return in.bad() || !in.is_open() ? Picked::Status::unreadable : Picked::Status::text;
  }
};

std::shared_ptr<BackupFiles>& Installed() {
  static std::shared_ptr<BackupFiles> files;
  return files;
}

}  // namespace

BackupFiles& BackupFiles::Current() {
  if (const auto& files = Installed()) return *files;
  static DataFolderBackups dataFolder;
  return dataFolder;
}

std::filesystem::path BackupFiles::DataFolderFile() { return DataFolder::Path() / kProgressBackupFileName; }

// Installing an empty pointer makes Current fall back to the data folder until the handle dies.
BackupFiles::Installation::Installation(std::shared_ptr<BackupFiles> files)
    : previous_(std::exchange(Installed(), std::move(files))) {}

BackupFiles::Installation::~Installation() { Installed() = std::move(previous_); }

}  // namespace pinlock
