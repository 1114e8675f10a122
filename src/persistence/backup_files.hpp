#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace pinlock {

inline constexpr std::string_view kProgressBackupFileName = "pinlock-backup.json";

// Where the player's progress backups go and come from. Until a platform installs its own, a backup is
// the file kProgressBackupFileName in the data folder, and restoring reads that file back; a browser
// installs the page's download and file picker.
class BackupFiles {
 public:
  struct Kept {
    bool ok = false;
    std::string where;    // the file written; empty when the browser's downloads took it
    std::string problem;  // when not ok, for the log
  };
  struct Picked {
    // tooLarge: far larger than any backup, so not read.
    enum class Status { text, missing, unreadable, tooLarge };
    Status status = Status::text;
    std::string text;
    std::string where;  // the file read, when the platform knows it
  };

  virtual ~BackupFiles() = default;
  // Hands a backup's text to the player, whole or not at all.
  virtual Kept Keep(const std::string& text) = 0;
  // Asks for a backup to restore: `picked` gets it now, or in a later frame once the player has chosen
  // (a browser's file picker), or never when the player chooses none.
  virtual void Pick(std::function<void(Picked)> picked) = 0;

  // The installed one, or the data folder's.
  [[nodiscard]] static BackupFiles& Current();
  // The data folder's backup file.
  [[nodiscard]] static std::filesystem::path DataFolderFile();

  // Installs `files` until the returned handle dies; the one before comes back then.
  class Installation {
   public:
    explicit Installation(std::shared_ptr<BackupFiles> files);
    ~Installation();
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

   private:
    std::shared_ptr<BackupFiles> previous_;
  };
};

}  // namespace pinlock
