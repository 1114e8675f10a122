/*
 * Keeps one group of key-value documents as encrypted rows of an SQL table, each with a keyed hash
 * of its stored cells. A write encrypts key and value, hashes the cipher texts with the type and
 * group, and upserts the row. A read encrypts the key the same way to find the row, so equal keys
 * must give equal cipher texts, then checks the hash before decrypting. The prepared statements
 * belong to the current connection; when a write fails and a fallback supplies another connection,
 * table and statements are set up again there and the write is repeated. Reads have no such
 * fallback.
 */
#include "persistence/document_db.hpp"

#include <charconv>
#include <climits>

#include "persistence/errors.hpp"
#include "persistence/utf16.hpp"

namespace pinlock {

struct DocumentDB::Statements {
  explicit Statements(SqlConnection& c)
      : byKeyAndType(c.Prepare(SQL_BY_KEY_AND_TYPE)),
        byKey(c.Prepare(SQL_BY_KEY)),
        hasKey(c.Prepare(HAS_KEY)),
        count(c.Prepare(SQL_COUNT)),
        exportRows(c.Prepare(SQL_EXPORT_FILTER_GROUP_ID)),
        allRows(c.Prepare(SQL_ALL_FOR_GROUP)),
        removeAll(c.Prepare(SQL_REMOVE_ALL_FOR_GROUP)),
        upsert(c.Prepare(SQL_UPSERT)),
        columns(byKeyAndType) {}

  // Members are initialised in declaration order: this one must stay ahead of `columns`, which
  // looks up its indexes in it.
  SqlStatement byKeyAndType;
  SqlStatement byKey;
  SqlStatement hasKey;
  SqlStatement count;
  SqlStatement exportRows;
  SqlStatement allRows;
  SqlStatement removeAll;
  SqlStatement upsert;

  // Rows are read by column name; "SELECT *" gives every reading statement the same columns.
  struct Columns {
    explicit Columns(const SqlStatement& s)
        : key(s.ColumnIndex("key")),
          data(s.ColumnIndex("data")),
          dkey(s.ColumnIndex("dkey")),
          ddata(s.ColumnIndex("ddata")),
          groupId(s.ColumnIndex("groupId")),
          type(s.ColumnIndex("type")),
          hash(s.ColumnIndex("hash")) {}
    int key, data, dkey, ddata, groupId, type, hash;
  } columns;
};

namespace {

// Keeps NULL apart from an empty text. The view is for use while the statement still stands on the
// row.
std::optional<std::string_view> OptionalView(const SqlStatement& s, int column) {
  if (s.IsNull(column)) return std::nullopt;
  return s.Text(column);
}

}  // namespace

DocumentDB::DocumentDB(std::shared_ptr<SqlConnection> connection, std::int32_t groupdId, std::int64_t key,
                       std::unique_ptr<NbAESStringCrypto> crypto)
    : connection_(std::move(connection)), m_groupId(groupdId), m_key(key), m_crypto(std::move(crypto)) {
  CreateTableIfNeed();
  // Prepared after the table exists, since the statements and their column lookup refer to it.
  statements_ = std::make_unique<Statements>(*connection_);
}

// Defined here because the unique_ptr can only delete Statements where that type is complete.
DocumentDB::~DocumentDB() = default;

void DocumentDB::CreateTableIfNeed() {
  if (_isTableCreated) return;
  // One statement: two games starting together on a fresh folder must not both try to create it.
  connection_->Execute(SQL_CREATE_TABLE);
  // Set only after the statement succeeded, so a failure leaves the creation to be tried again.
  _isTableCreated = true;
}

// Runs `write`, and on an SqlError asks the fallback for another connection. With none, or the
// same one, the error goes on to the caller; otherwise `write` runs a second time, and an error
// from that run is not caught. So `write` must be repeatable and must fetch its statements from
// `statements_` on each run, as MoveTo replaces them.
void DocumentDB::Writing(const std::function<void()>& write) {
  try {
    write();
  } catch (const SqlError& error) {
    std::shared_ptr<SqlConnection> next = writeFallback_ ? writeFallback_(error) : nullptr;
    if (!next || next == connection_) throw;
    MoveTo(std::move(next));
    write();
  }
}

void DocumentDB::MoveTo(std::shared_ptr<SqlConnection> connection) {
  // The statements go before the connection they were prepared on is let go.
  statements_.reset();
  connection_ = std::move(connection);
  // The flag speaks for the old connection; without clearing it the table would not be created on
  // the new one.
  _isTableCreated = false;
  CreateTableIfNeed();
  statements_ = std::make_unique<Statements>(*connection_);
}

void DocumentDB::BumpVersion() noexcept {
  // Steps through unsigned so that the counter wraps: after 2147483647 comes -2147483648, not an
  // undefined overflow.
  m_versionId = static_cast<std::int32_t>(static_cast<std::uint32_t>(m_versionId) + 1u);
}

std::int64_t DocumentDB::Hash(std::string_view key, std::optional<std::string_view> data, std::int32_t type,
                              std::int32_t groupId) const {
  // Unsigned arithmetic wraps modulo 2^64 where signed overflow would be undefined.
  const auto k = static_cast<std::uint64_t>(m_key);
  // Each UTF-16 unit c turns h into (h + c) * k, over the key, the data, then the decimal digits
  // of type and group. With k = 3, key "A" (65), no data, type 1 and group 2: 3, 204, 759, 2427.
  // Any change of order or form makes the hashes already stored fail.
  std::uint64_t h = k;
  const auto add = [&](char16_t c) { h = (h + static_cast<std::uint64_t>(c)) * k; };
  ForEachUtf16Unit(key, add);
  if (data) ForEachUtf16Unit(*data, add);
  // The longest 32-bit number, "-2147483648", takes 11 characters, so to_chars cannot run out of
  // room.
  char digits[16];
  for (const std::int32_t number : {type, groupId}) {
    const char* end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    for (const char* c = digits; c != end; ++c) add(static_cast<char16_t>(*c));
  }
  return static_cast<std::int64_t>(h);
}

std::int64_t DocumentDB::CalculateHash(const Document& doc) const {
  // The row's own group and type: a row moved to another group fails.
  return Hash(doc.key, doc.data ? std::optional<std::string_view>(*doc.data) : std::nullopt, doc.type, doc.groupId);
}

bool DocumentDB::HashOk(const Document& d) const {
  try {
    // A document without a hash fails, as does one whose cells differ from what was hashed.
    return d.hash && CalculateHash(d) == *d.hash;
  } catch (const FormatError&) {
    return false;  // a text that is not UTF-8 was never written by the game
  }
}

// The check of HashOk made on the row the statement stands on, without copying it into a Document.
// `data` must be that row's data cell.
bool DocumentDB::StoredHashOk(const SqlStatement& s, std::optional<std::string_view> data) const {
  const auto& c = statements_->columns;
  if (s.IsNull(c.hash)) return false;
  try {
    return Hash(s.Text(c.key), data, s.Int32(c.type), s.Int32(c.groupId)) == s.Int64(c.hash);
  } catch (const FormatError&) {
    return false;
  }
}

std::optional<std::string> DocumentDB::Get(std::string_view key, DataType type) {
  const std::string cipherKey = m_crypto->Encrypte(key);
  SqlStatement& s = statements_->byKeyAndType;
  const SqlStatement::Scope scope(s);
  s.Bind(1, std::string_view(cipherKey)).Bind(2, static_cast<std::int32_t>(type)).Bind(3, m_groupId);
  if (!s.Step()) return std::nullopt;
  const auto data = OptionalView(s, statements_->columns.data);
  // A row that fails its hash reads like a missing one, so the typed getters return their default.
  // So does a stored NULL.
  if (!StoredHashOk(s, data) || !data) return std::nullopt;
  return DecryptStored(key, *data);
}

// Measures the plain text before encryption. Exactly kMaxValueBytes is still accepted, and no data
// passes.
void DocumentDB::RefuseOversized(std::string_view key, std::optional<std::string_view> data) {
  if (data && data->size() > kMaxValueBytes)
    throw FormatError("the value of \"" + std::string(key) + "\" is " + std::to_string(data->size()) +
                      " bytes; a stored value is at most " + std::to_string(kMaxValueBytes));
}

// Throws for an oversized text, where a failed hash reads as absent; both callers check the hash
// first.
std::string DocumentDB::DecryptStored(std::string_view key, std::string_view data) const {
  // Decrypting takes several copies of the text: one made elsewhere to fill the memory is refused first.
  if (data.size() > kMaxCipherBytes)
    throw FormatError("the stored value of \"" + std::string(key) + "\" is " + std::to_string(data.size()) +
                      " bytes of cipher text, more than any value the game writes: damaged");
  return m_crypto->Decrypt(data);
}

bool DocumentDB::HasKey(std::string_view key) {
  const std::string cipherKey = m_crypto->Encrypte(key);
  SqlStatement& s = statements_->hasKey;
  const SqlStatement::Scope scope(s);
  s.Bind(1, std::string_view(cipherKey)).Bind(2, m_groupId);
  if (!s.Step()) return false;
  // A key stored with NULL counts as present here, although Get returns nothing for it.
  return StoredHashOk(s, OptionalView(s, statements_->columns.data));
}

// The lookup has no type. Should the key have rows of several types, only the first one returned
// is looked at, even if its hash fails.
std::optional<std::string> DocumentDB::GetRawString(std::string_view key) {
  const std::string cipherKey = m_crypto->Encrypte(key);
  SqlStatement& s = statements_->byKey;
  const SqlStatement::Scope scope(s);
  s.Bind(1, std::string_view(cipherKey)).Bind(2, m_groupId);
  if (!s.Step()) return std::nullopt;
  const auto data = OptionalView(s, statements_->columns.data);
  if (!StoredHashOk(s, data) || !data) return std::nullopt;
  return DecryptStored(key, *data);
}

void DocumentDB::Write(std::string_view cipherKey, std::optional<std::string_view> cipherData, std::string_view dkey,
                       std::optional<std::string_view> ddata, DataType type) {
  Writing([&] { WriteRow(cipherKey, cipherData, dkey, ddata, type); });
}

void DocumentDB::WriteRow(std::string_view cipherKey, std::optional<std::string_view> cipherData, std::string_view dkey,
                          std::optional<std::string_view> ddata, DataType type) {
  const auto typeNumber = static_cast<std::int32_t>(type);
  // Covers the cipher texts, type and group, but not dkey and ddata: those can differ without
  // failing the check.
  const std::int64_t hash = Hash(cipherKey, cipherData, typeNumber, m_groupId);
  SqlStatement& s = statements_->upsert;
  const SqlStatement::Scope scope(s);
  s.Bind(1, cipherKey).Bind(2, cipherData).Bind(3, dkey).Bind(4, ddata).Bind(5, m_groupId).Bind(6, typeNumber);
  s.Bind(7, hash);
  s.Run();
}

void DocumentDB::Set(std::string_view key, std::optional<std::string_view> data, DataType type) {
  // Checked first, so a refused value changes neither the version nor the table.
  RefuseOversized(key, data);
  BumpVersion();
  const std::string cipherKey = m_crypto->Encrypte(key);
  std::optional<std::string> cipherData;
  if (data) cipherData = m_crypto->Encrypte(*data);
  // One statement that inserts or updates: no other process can write between a check and the write.
  Write(cipherKey, cipherData ? std::optional<std::string_view>(*cipherData) : std::nullopt, "",
        std::optional<std::string_view>(""), type);
}

void DocumentDB::Commit(DocumentBatch& batch) {
  if (batch.empty()) return;
  // Every value is measured before anything changes: one oversized value refuses the whole batch.
  for (const DocumentBatch::Write& w : batch.writes())
    RefuseOversized(w.key, w.data ? std::optional<std::string_view>(*w.data) : std::nullopt);
  BumpVersion();
  struct Cipher {
    std::string key;
    std::optional<std::string> data;
    DataType type;
  };
  // Encrypted ahead of the transaction, so a repeated run stores the same cipher texts without
  // encrypting again.
  std::vector<Cipher> rows;
  rows.reserve(batch.writes().size());
  for (const DocumentBatch::Write& w : batch.writes()) {
    rows.push_back(
        Cipher{m_crypto->Encrypte(w.key), w.data ? std::optional(m_crypto->Encrypte(*w.data)) : std::nullopt, w.type});
  }
  // A transaction that fails rolls back whole; moved to another connection, it is made again whole.
  Writing([&] {
    // Local to the callback: when a write throws, the transaction is gone before Writing changes
    // the connection.
    SqlTransaction transaction(*connection_);
    for (const Cipher& row : rows) {
      // WriteRow and not Write, whose own fallback could change the connection in the middle of
      // the transaction.
      WriteRow(row.key, row.data ? std::optional<std::string_view>(*row.data) : std::nullopt, "",
               std::optional<std::string_view>(""), row.type);
    }
    transaction.Commit();
  });
  // Reached only when the transaction went through; after an error the batch still holds its
  // writes and callbacks.
  batch.Committed();
}

// `rawVal` is plain text, as GetRawString returns it; Set encrypts it.
void DocumentDB::SetRawString(std::string_view key, std::string_view rawVal, DataType type) {
  Set(key, std::optional(rawVal), type);
}

// Key and data arrive already encrypted and are stored as they are, so the limit is the one for
// cipher text. The hash is made anew with this object's key and group. Unlike Set, this does not
// step the version.
void DocumentDB::SetImport(std::string_view encrypteKey, std::optional<std::string_view> encrypteData,
                           std::string_view dkey, std::optional<std::string_view> ddata, DataType type) {
  if (encrypteData && encrypteData->size() > kMaxCipherBytes)
    throw FormatError("an imported value is " + std::to_string(encrypteData->size()) +
                      " bytes of cipher text; a stored value is at most " + std::to_string(kMaxCipherBytes));
  Write(encrypteKey, encrypteData, dkey, ddata, type);
}

void DocumentDB::RemoveAll() {
  BumpVersion();
  Writing([&] {
    SqlStatement& s = statements_->removeAll;
    const SqlStatement::Scope scope(s);
    s.Bind(1, m_groupId);
    s.Run();
  });
}

// Hashes are not checked, so a row that Get treats as absent can still be counted.
std::int32_t DocumentDB::Count() {
  SqlStatement& s = statements_->count;
  const SqlStatement::Scope scope(s);
  s.Bind(1, m_groupId);
  if (!s.Step()) return 0;
  return s.Int32(0);
}

// Returns the cells as stored, still encrypted. The hash is left out, so HashOk is false for these
// documents.
std::vector<DocumentDB::Document> DocumentDB::ExportRows() {
  SqlStatement& s = statements_->exportRows;
  const SqlStatement::Scope scope(s);
  s.Bind(1, m_groupId);
  const int key = s.ColumnIndex("key"), data = s.ColumnIndex("data"), dkey = s.ColumnIndex("dkey"),
            ddata = s.ColumnIndex("ddata"), group = s.ColumnIndex("groupId"), type = s.ColumnIndex("type");
  std::vector<Document> rows;
  while (s.Step()) {
    rows.push_back(Document{.key = std::string(s.Text(key)),
                            .ddata = s.OptionalText(ddata),
                            .dkey = std::string(s.Text(dkey)),
                            .data = s.OptionalText(data),
                            .groupId = s.Int32(group),
                            .type = s.Int32(type),
                            .hash = std::nullopt});
  }
  return rows;
}

// Rows come back unchecked and still encrypted, with their stored hash, so each can be passed to
// HashOk.
std::vector<DocumentDB::Document> DocumentDB::AllRows() {
  SqlStatement& s = statements_->allRows;
  const SqlStatement::Scope scope(s);
  s.Bind(1, m_groupId);
  const auto& c = statements_->columns;
  std::vector<Document> rows;
  while (s.Step()) {
    rows.push_back(Document{.key = std::string(s.Text(c.key)),
                            .ddata = s.OptionalText(c.ddata),
                            .dkey = std::string(s.Text(c.dkey)),
                            .data = s.OptionalText(c.data),
                            .groupId = s.Int32(c.groupId),
                            .type = s.Int32(c.type),
                            .hash = s.IsNull(c.hash) ? std::nullopt : std::optional(s.Int64(c.hash))});
  }
  return rows;
}

}  // namespace pinlock
