#pragma once

#include <functional>
#include <string>

#include "persistence/backup_files.hpp"

namespace platform {

// Backups in a browser: a backup is a download of one file, and restoring opens the page's file picker,
// whose answer comes between frames. One pick is awaited at a time; a new one replaces it.
class BrowserBackup final : public pinlock::BackupFiles {
 public:
  Kept Keep(const std::string& text) override;
  void Pick(std::function<void(Picked)> picked) override;
};

}  // namespace platform
