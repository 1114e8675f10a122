/*
 * Turns a store's rows into a backup text and puts the rows of such a text back. Keys and data
 * stay cipher texts throughout; they are decrypted only to prove that they can be. ReplaceProgress
 * does not check what it is given, so its argument should come from CheckProgressBackup, which
 * reads with the same cipher key and group id that WriteProgressBackup uses.
 */
#include "persistence/progress_backup.hpp"

#include <set>
#include <utility>

#include "persistence/nb_aes_string_crypto.hpp"
#include "persistence/persistence_settings.hpp"
#include "persistence/sql.hpp"

namespace pinlock {
namespace {

// Absent data counts as readable, so a row with a NULL value passes on its key alone.
bool Decrypts(NbAESStringCrypto& crypto, const std::string& key, const std::optional<std::string>& data) {
  try {
    (void)crypto.Decrypt(key);
    if (data) (void)crypto.Decrypt(*data);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// What the file's own check cannot see: rows made under another cipher key could never be read here.
SaveExport CheckRows(SaveExport backup) {
  NbAESStringCrypto crypto(PersistenceSettings::Current().userCipherKey);
  for (std::size_t i = 0; i < backup.rows.size(); ++i) {
    const SaveExport::Row& row = backup.rows[i];
    const std::string where = "row " + std::to_string(i + 1);
    // Measured on the cipher text, up to 699076 characters, and done before decrypting; the
    // message gives the plain text limit, 262144.
    if (row.data && row.data->size() > UserDB::Engine::kMaxCipherBytes)
      throw SaveExportError(SaveExportError::Kind::notABackup, where + " holds a value larger than the save keeps (" +
                                                                   std::to_string(UserDB::Engine::kMaxValueBytes) +
                                                                   " bytes)");
    if (!Decrypts(crypto, row.key, row.data))
      throw SaveExportError(SaveExportError::Kind::notABackup, where + " does not decrypt here");
  }
  return backup;
}

}  // namespace

ProgressBackup WriteProgressBackup(UserDB::Engine& users) {
  // Rows whose hash fails were changed outside the game; re-hashed on restore they would pass.
  std::set<std::pair<std::string, std::int32_t>> trusted;
  // ExportRows selects no hash, so the hashes are checked here first; key and type identify a row
  // within one group.
  for (const auto& row : users.AllRows()) {
    if (users.HashOk(row)) trusted.emplace(row.key, row.type);
  }
  SaveExport file;
  file.groupId = UserDB::Engine::GROUP_ID_CONFIG_DB;
  ProgressBackup backup;
  for (const auto& row : users.ExportRows()) {
    if (!trusted.contains({row.key, row.type})) {
      ++backup.untrusted;
      continue;
    }
    // The type must be within 0 to 6 before the cast to DataType below.
    if (row.type < 0 || row.type > 6 || !Decrypts(users.crypto(), row.key, row.data)) {
      ++backup.damaged;
      continue;
    }
    file.rows.push_back(SaveExport::Row{row.key, row.data, row.dkey, row.ddata, static_cast<DataType>(row.type)});
  }
  backup.rows = file.rows.size();
  backup.text = file.Write(PersistenceSettings::Current().userCipherKey);
  return backup;
}

SaveExport CheckProgressBackup(std::string_view text) {
  return CheckRows(
      SaveExport::Read(text, PersistenceSettings::Current().userCipherKey, UserDB::Engine::GROUP_ID_CONFIG_DB));
}

SaveExport CheckProgressBackup(std::istream& in) {
  return CheckRows(
      SaveExport::Read(in, PersistenceSettings::Current().userCipherKey, UserDB::Engine::GROUP_ID_CONFIG_DB));
}

void ReplaceProgress(UserDB::Engine& users, const SaveExport& backup) {
  SqlTransaction transaction(users.dbManager());
  // SetImport only inserts or updates, so without this, rows missing from the backup would remain.
  users.RemoveAll();
  for (const auto& row : backup.rows) users.SetImport(row.key, row.data, row.dkey, row.ddata, row.type);
  transaction.Commit();
}

}  // namespace pinlock
