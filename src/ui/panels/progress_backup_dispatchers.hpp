#pragma once

#include <string>
#include <string_view>

#include "persistence/backup_files.hpp"
#include "ui/panels/base_button_dispatcher.hpp"
#include "ui/widgets/watched.hpp"

namespace pinlock {

class TranslatedTextRenderer;

// "Back up progress": every row of the user store goes to a backup file (BackupFiles), and the settings'
// backup line says where, or that it could not be written.
class BackUpProgressDispatcher final : public BaseButtonDispatcher {
 public:
  explicit BackUpProgressDispatcher(TranslatedTextRenderer& status) : m_status(&status) {}
  void OnClick() override;

 private:
  Watched<TranslatedTextRenderer> m_status;
};

// "Restore progress": asks for a backup and checks all of it; only then does the save become its rows, in
// one transaction, and the game starts again from its loading screen on the restored progress. A file that
// is refused changes nothing, and the backup line says why.
class RestoreProgressDispatcher final : public BaseButtonDispatcher {
 public:
  explicit RestoreProgressDispatcher(TranslatedTextRenderer& status) : m_status(&status) {}
  void OnClick() override;

  // What OnClick does with the picked file, at the start of the next frame.
  void Restore(const BackupFiles::Picked& picked);

 private:
  Watched<TranslatedTextRenderer> m_status;
};

// Shows a line under the settings' rows: the translation of `key`, then `detail` untranslated (a file's path).
void ShowBackupStatus(TranslatedTextRenderer* status, std::string_view key, const std::string& detail = {});

}  // namespace pinlock
