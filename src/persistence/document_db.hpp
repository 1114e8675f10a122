#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/document_access.hpp"
#include "persistence/document_batch.hpp"
#include "persistence/errors.hpp"
#include "persistence/nb_aes_string_crypto.hpp"
#include "persistence/sql.hpp"

namespace pinlock {

// A typed key/value store over one group of the save's "Document" table. Keys and values are stored
// encrypted; each row carries a hash keyed by this store's device key, so a row edited outside the
// game, moved to another group or copied from another device reads as absent. Main thread only.
class DocumentDB : public IDocumentDA {
 public:
  // A row as stored: key and data are cipher texts.
  struct Document {
    std::string key;
    std::optional<std::string> ddata;
    std::string dkey;
    std::optional<std::string> data;
    std::int32_t groupId = 0;
    std::int32_t type = 0;
    std::optional<std::int64_t> hash;
  };

  // A stored value's text is at most this long (the game's largest record is under a kilobyte): a longer
  // one is refused when written (FormatError), and a stored cipher text longer than the largest such
  // value gives (a row written by something else) fails its read with a FormatError before it is decrypted.
  static constexpr std::size_t kMaxValueBytes = 256 * 1024;
  static constexpr std::size_t kMaxCipherBytes = (kMaxValueBytes * 2 / 16 + 1) * 16 / 3 * 4 + 4;

  static constexpr std::string_view m_inputBuilder = "{0}{1}{2}{3}";
  static constexpr std::string_view SQL_BY_KEY_AND_TYPE =
      "SELECT * FROM Document WHERE key = ? AND type = ? AND groupId = ?";
  static constexpr std::string_view SQL_BY_KEY = "SELECT * FROM Document WHERE key = ? AND groupId = ?";
  static constexpr std::string_view HAS_KEY = "SELECT * FROM Document WHERE key = ? AND groupId = ? LIMIT 1";
  static constexpr std::string_view SQL_CHECK_TABLE_EXISTE =
      "SELECT name FROM sqlite_master WHERE type='table' AND name='Document'";
  static constexpr std::string_view SQL_COUNT = "SELECT count(*) FROM Document WHERE groupId = ?";
  static constexpr std::string_view SQL_EXPORT_FILTER_GROUP_ID =
      "SELECT key, data, dkey, ddata, groupId, type FROM Document WHERE groupId = ?";
  static constexpr std::string_view SQL_REMOVE_ALL_FOR_GROUP = "DELETE FROM Document WHERE groupId = ?";
  static constexpr std::string_view SQL_CREATE_TABLE =
      "CREATE TABLE IF NOT EXISTS \"Document\" (\"key\" VARCHAR(140) NOT NULL, \"data\" TEXT, \"dkey\" VARCHAR(140) "
      "NOT NULL, "
      "\"ddata\" TEXT, \"groupId\" INTEGER NOT NULL, \"type\" INTEGER NOT NULL, \"hash\" INTEGER, PRIMARY KEY (key, "
      "groupId, type)) ;";
  // One statement per write: a new row, or the row's data and hash replaced (its dkey stays).
  static constexpr std::string_view SQL_UPSERT =
      "INSERT INTO Document (key, data, dkey, ddata, groupId, type, hash) VALUES (?, ?, ?, ?, ?, ?, ?) "
      "ON CONFLICT (key, groupId, type) DO UPDATE SET data = excluded.data, ddata = excluded.ddata, "
      "hash = excluded.hash";
  // Every row of the group with its hash, for the save tool's dump.
  static constexpr std::string_view SQL_ALL_FOR_GROUP = "SELECT * FROM Document WHERE groupId = ?";

  // Makes sure the table exists and prepares the statements, once for the store's life.
  DocumentDB(std::shared_ptr<SqlConnection> connection, std::int32_t groupdId, std::int64_t key,
             std::unique_ptr<NbAESStringCrypto> crypto);
  ~DocumentDB() override;
  DocumentDB(const DocumentDB&) = delete;
  DocumentDB& operator=(const DocumentDB&) = delete;

  // The decrypted text stored for the key and type; nothing when there is no row, its hash fails or
  // its data is NULL. CipherError / FormatError when a row with a good hash does not decrypt.
  [[nodiscard]] std::optional<std::string> Get(std::string_view key, DataType type) override;
  // A row of the key, of any type, whose hash passes.
  [[nodiscard]] bool HasKey(std::string_view key) override;

  using IDocumentDASet::Set;
  // Encrypts key and data and inserts or updates the row; durable when it returns.
  void Set(std::string_view key, std::optional<std::string_view> data, DataType type) override;
  // Deletes the group's rows; other groups keep theirs.
  void RemoveAll() override;
  // Stores every write of the batch in one SQLite transaction, all or none, each encrypted and hashed
  // as Set does; durable when it returns, and then the batch's AfterCommit steps run. An empty batch
  // writes nothing.
  void Commit(DocumentBatch& batch);

  // The first row of the key, whatever its type.
  [[nodiscard]] std::optional<std::string> GetRawString(std::string_view key) override;
  void SetRawString(std::string_view key, std::string_view rawVal, DataType type) override;

  // Writes a row whose key and data are cipher texts already, hashed with this store's key so it
  // passes here. Not counted as a change.
  void SetImport(std::string_view encrypteKey, std::optional<std::string_view> encrypteData, std::string_view dkey,
                 std::optional<std::string_view> ddata, DataType type);

  // Every row of the group, whether or not its hash passes.
  [[nodiscard]] std::int32_t Count();
  [[nodiscard]] std::int32_t versionId() const noexcept { return m_versionId; }
  [[nodiscard]] bool hasChange(std::int32_t id) const noexcept { return id != m_versionId; }

  [[nodiscard]] bool HashOk(const Document& d) const;
  [[nodiscard]] std::int64_t CalculateHash(const Document& doc) const;
  void CreateTableIfNeed();

  // The rows of the group as SQL_EXPORT_FILTER_GROUP_ID selects them (no hash).
  [[nodiscard]] std::vector<Document> ExportRows();
  // The rows of the group with their hashes.
  [[nodiscard]] std::vector<Document> AllRows();

  // Where the store goes on when its connection refuses a write (read-only file, full disk): the
  // connection to carry on with, or null to let the error through. Without one the error goes through.
  using WriteFallback = std::function<std::shared_ptr<SqlConnection>(const SqlError&)>;
  void SetWriteFallback(WriteFallback fallback) { writeFallback_ = std::move(fallback); }

  [[nodiscard]] SqlConnection& dbManager() const noexcept { return *connection_; }
  [[nodiscard]] std::int32_t groupId() const noexcept { return m_groupId; }
  [[nodiscard]] NbAESStringCrypto& crypto() noexcept { return *m_crypto; }

 private:
  struct Statements;
  [[nodiscard]] std::int64_t Hash(std::string_view key, std::optional<std::string_view> data, std::int32_t type,
                                  std::int32_t groupId) const;
  // Inserts or updates one row whose cipher texts are given, through Writing.
  void Write(std::string_view cipherKey, std::optional<std::string_view> cipherData, std::string_view dkey,
             std::optional<std::string_view> ddata, DataType type);
  void WriteRow(std::string_view cipherKey, std::optional<std::string_view> cipherData, std::string_view dkey,
                std::optional<std::string_view> ddata, DataType type);
  void BumpVersion() noexcept;
  // Runs a write; when it fails and the fallback offers another connection, moves there and runs it again.
  void Writing(const std::function<void()>& write);
  void MoveTo(std::shared_ptr<SqlConnection> connection);
  // FormatError when a value to be written is longer than kMaxValueBytes.
  static void RefuseOversized(std::string_view key, std::optional<std::string_view> data);
  // The plain text of a stored value of `key`; FormatError when it is longer than kMaxCipherBytes.
  [[nodiscard]] std::string DecryptStored(std::string_view key, std::string_view data) const;
  // The current row of a reading statement has a hash that passes (a text that is not UTF-8 fails).
  // `data` is the row's data column, read once by the caller.
  [[nodiscard]] bool StoredHashOk(const SqlStatement& s, std::optional<std::string_view> data) const;

  std::shared_ptr<SqlConnection> connection_;
  bool _isTableCreated = false;
  std::int32_t m_groupId;
  std::int64_t m_key;
  std::unique_ptr<NbAESStringCrypto> m_crypto;
  std::int32_t m_versionId = INT32_MIN;
  std::unique_ptr<Statements> statements_;
  WriteFallback writeFallback_;
};

}  // namespace pinlock
