/*
 * Writes the user store to a backup file and reads one back, both reporting through
 * ShowBackupStatus. A backup runs to its end inside the click. A restore is split: OnClick asks
 * for a file, the answer is posted to the main thread's queue, and Restore then checks the text,
 * replaces the rows and loads the startup scene. That load is reached only once the replacement
 * has succeeded; the other outcomes return before it and leave the running scene alone.
 */
#include "ui/panels/progress_backup_dispatchers.hpp"

#include <memory>

#include "engine/log.hpp"
#include "engine/main_thread.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "persistence/progress_backup.hpp"
#include "persistence/user_db.hpp"
#include "services/loading_controller.hpp"
#include "services/loading_scenes.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/translated_text_renderer.hpp"

namespace pinlock {
namespace {

// notABackup breaks out to share the final return, so a kind without a case of its own still gets
// a key.
std::string_view RefusalKey(SaveExportError::Kind kind) {
  switch (kind) {
    case SaveExportError::Kind::damaged:
      return text::BACKUP_REFUSED_DAMAGED;
    case SaveExportError::Kind::changed:
      return text::BACKUP_REFUSED_CHANGED;
    case SaveExportError::Kind::otherVersion:
      return text::BACKUP_REFUSED_VERSION;
    case SaveExportError::Kind::notABackup:
      break;
  }
  return text::BACKUP_REFUSED_NOT_A_BACKUP;
}

}  // namespace

// Key and suffix are set before Sync and the text is enabled after it, so a hidden line does not
// appear with its old words. An empty detail clears the suffix an earlier message left.
void ShowBackupStatus(TranslatedTextRenderer* status, std::string_view key, const std::string& detail) {
  if (status == nullptr) return;
  status->m_key = std::string(key);
  status->m_suffix = detail.empty() ? std::string() : "\n" + detail;
  status->Sync();
  if (status->m_text != nullptr) status->m_text->SetEnabled(true);
}

void BackUpProgressDispatcher::OnClick() {
  UserDB* users = UserDB::Instance();
  if (users == nullptr) return;
  BackupFiles::Kept kept;
  try {
    const ProgressBackup backup = WriteProgressBackup(users->db());
    kept = BackupFiles::Current().Keep(backup.text);
    if (kept.ok)
      engine::Log::Info("backup: " + std::to_string(backup.rows) + " rows to " +
                        (kept.where.empty() ? std::string("the browser's downloads") : kept.where));
    // Rows left out do not fail the backup: their count goes to the log, and the status line
    // depends on kept.ok alone.
    if (backup.untrusted + backup.damaged > 0)
      engine::Log::Warning("backup: left out " + std::to_string(backup.untrusted + backup.damaged) +
                           " rows changed or damaged outside the game");
  } catch (const std::exception& e) {
    kept.problem = e.what();
  }
  if (!kept.ok) {
    engine::Log::Warning("backup: not written: " + kept.problem);
    ShowBackupStatus(m_status.get(), text::BACKUP_FAILED);
    return;
  }
  // An empty `where` stands for the browser's downloads: there is no path to show, so the line
  // gets its own key and no suffix.
  ShowBackupStatus(m_status.get(), kept.where.empty() ? text::BACKUP_DOWNLOADED : text::BACKUP_SAVED, kept.where);
}

void RestoreProgressDispatcher::OnClick() {
  // A browser answers between frames; the restore runs inside a frame either way, if the button still lives.
  auto queue = engine::World::Current().mainThreadShared();
  // The callback may run after this button is destroyed, so it holds a watch instead of a bare
  // `this`, and the queue itself.
  BackupFiles::Current().Pick([queue, self = Watched<RestoreProgressDispatcher>(this)](BackupFiles::Picked picked) {
    queue->Post([self, picked = std::move(picked)] {
      if (RestoreProgressDispatcher* restore = self.get()) restore->Restore(picked);
    });
  });
}

void RestoreProgressDispatcher::Restore(const BackupFiles::Picked& picked) {
  switch (picked.status) {
    case BackupFiles::Picked::Status::missing:
      ShowBackupStatus(m_status.get(), text::BACKUP_NONE_FOUND, picked.where);
      return;
    case BackupFiles::Picked::Status::unreadable:
      engine::Log::Warning("restore: cannot read " + picked.where);
      ShowBackupStatus(m_status.get(), text::BACKUP_UNREADABLE, picked.where);
      return;
    case BackupFiles::Picked::Status::tooLarge:
      engine::Log::Warning("restore: " + picked.where + " is far larger than a backup");
      ShowBackupStatus(m_status.get(), text::BACKUP_REFUSED_NOT_A_BACKUP);
      return;
    case BackupFiles::Picked::Status::text:
      break;
  }
  UserDB* users = UserDB::Instance();
  if (users == nullptr) return;
  try {
    // A refusal thrown here skips ReplaceProgress, so the stored rows are not touched.
    const SaveExport backup = CheckProgressBackup(picked.text);
    ReplaceProgress(users->db(), backup);
    engine::Log::Info("restore: " + std::to_string(backup.rows.size()) + " rows; the game starts again on them");
  } catch (const SaveExportError& e) {
    engine::Log::Warning(std::string("restore: refused: ") + e.what());
    // The kind picks the player's line; the exception's own words go to the log only.
    ShowBackupStatus(m_status.get(), RefusalKey(e.kind()));
    return;
  } catch (const std::exception& e) {
    // The transaction is rolled back on the way out: the save is as it was.
    engine::Log::Warning(std::string("restore: not written: ") + e.what());
    ShowBackupStatus(m_status.get(), text::BACKUP_RESTORE_FAILED);
    return;
  }
  // Every store and view of the game scene read the old progress: the game starts over as at launch.
  (void)SceneLoading::LoadSceneAsync(LoadingController::kStartupScene, LoadSceneMode::Single);
}

}  // namespace pinlock
