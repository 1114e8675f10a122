/*
 * Wraps SQLite's C interface in objects that own its handles and turn its result codes into
 * SqlError. Connections are held through a shared_ptr, and a prepared statement holds one too, so
 * the database stays open as long as a statement needs it. A statement is bound, stepped, read
 * column by column and reset for another round. SqlTransaction and SqlUnsyncedCommits change the
 * connection's state for a scope and end that change in their destructors.
 */
#include "persistence/sql.hpp"

#include <sqlite3.h>

#include <stdexcept>
#include <utility>

#include "persistence/errors.hpp"

namespace pinlock {
namespace {

// A path as the path of a "file:" URI: '%', '?' and '#' would otherwise end or change it.
std::string UriEscaped(const std::string& path) {
  std::string out;
  for (const char c : path) {
    // '#' is 0x23, so its high digit 2 and low digit 3 make "%23": "a#b.db" becomes "a%23b.db".
    if (c == '%' || c == '?' || c == '#') {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      out += '%';
      out += kDigits[static_cast<unsigned char>(c) >> 4];
      out += kDigits[static_cast<unsigned char>(c) & 0x0F];
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

std::shared_ptr<SqlConnection> SqlConnection::Open(const std::filesystem::path& file, Access access) {
  sqlite3* db = nullptr;
  const std::string name = file.string();
  // Only the file named is ever opened: a link planted in its place could lead to any other database.
  int flags = SQLITE_OPEN_NOFOLLOW |
              (access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY);
  std::string path = name;
  // immutable=1 makes SQLite skip locking and change detection, so nobody may write the file while
  // this connection is open. The option is passed in a URI, hence the escaped path.
  if (access == Access::Immutable) {
    flags |= SQLITE_OPEN_URI;
    path = "file:" + UriEscaped(name) + "?immutable=1";
  }
  const int code = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
  // A failed open may still hand back a handle, which has to be closed. The message is copied
  // first because it belongs to that handle.
  if (code != SQLITE_OK) {
    const std::string message = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close_v2(db);
    throw SqlError(code & 0xFF, "database " + name + ": cannot open: " + message);
  }
  // Wait a moment for the save tool or a second game, rather than failing at once on their lock.
  sqlite3_busy_timeout(db, 5000);
  return std::shared_ptr<SqlConnection>(new SqlConnection(db, name));
}

std::shared_ptr<SqlConnection> SqlConnection::OpenMemory() { return Open(":memory:"); }

SqlConnection::~SqlConnection() {
  sqlite3_close_v2(db_);
  std::error_code ignored;
  if (!removeWhenClosed_.empty()) std::filesystem::remove_all(removeWhenClosed_, ignored);
}

// The low byte of an extended result code is its primary code: 526 (SQLITE_CANTOPEN_ISDIR) is
// thrown as 14 (SQLITE_CANTOPEN).
void SqlConnection::Throw(int code, std::string_view what) const {
  throw SqlError(code & 0xFF, "database " + name_ + ": " + std::string(what) + ": " + sqlite3_errmsg(db_));
}

std::shared_ptr<SqlConnection> SqlConnection::CopyToMemory() {
  std::shared_ptr<SqlConnection> copy = OpenMemory();
  // An error in starting the backup is recorded in the destination, hence copy->Throw. The -1
  // copies all pages in one step, and finish is called before either code is looked at, so the
  // backup is released on failure too.
  sqlite3_backup* backup = sqlite3_backup_init(copy->db_, "main", db_, "main");
  if (backup == nullptr) copy->Throw(sqlite3_errcode(copy->db_), "cannot copy " + name_);
  const int stepped = sqlite3_backup_step(backup, -1);
  const int finished = sqlite3_backup_finish(backup);
  if (stepped != SQLITE_DONE) Throw(stepped, "cannot copy into memory");
  if (finished != SQLITE_OK) Throw(finished, "cannot copy into memory");
  return copy;
}

void SqlConnection::KeepLogOnClose(bool keep) noexcept {
  int flag = keep ? 1 : 0;
  sqlite3_file_control(db_, "main", SQLITE_FCNTL_PERSIST_WAL, &flag);
}

void SqlConnection::AfterEachLogCommit(std::function<void()> hook) {
  afterLogCommit_ = std::move(hook);
  sqlite3_wal_hook(db_, afterLogCommit_ ? &SqlConnection::OnLogCommit : nullptr, this);
}

// noexcept keeps an exception from unwinding through SQLite's C code; one leaving the hook would
// end the program. The hook may itself commit, which enters here again before the outer call
// reaches its checkpoint.
int SqlConnection::OnLogCommit(void* self, sqlite3* db, const char* schema, int pages) noexcept {
  // The hook takes the place of SQLite's automatic checkpoint, so it is made here as SQLite makes it.
  constexpr int kCheckpointPages = 1000;
  static_cast<SqlConnection*>(self)->afterLogCommit_();
  if (pages >= kCheckpointPages) sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  return SQLITE_OK;
}

std::optional<SqlConnection::LogGeneration> SqlConnection::CurrentLogGeneration() const noexcept {
  sqlite3_file* log = nullptr;
  if (sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log) != SQLITE_OK || log == nullptr ||
      log->pMethods == nullptr)
    return std::nullopt;
  // Header: magic, format, page size, checkpoint count, salt 1, salt 2, checksums.
  constexpr int kGenerationAt = 12;
  LogGeneration generation{};
  // The offset skips three four-byte fields, at 0, 4 and 8. SQLite changes the salts when it
  // starts the log over, so different bytes mean a new log. A log too short for the read gives an
  // error, and so no generation.
  if (log->pMethods->xRead(log, generation.data(), generation.size(), kGenerationAt) != SQLITE_OK) return std::nullopt;
  return generation;
}

bool SqlConnection::IsReadOnly() const noexcept { return sqlite3_db_readonly(db_, "main") == 1; }

bool SqlConnection::InTransaction() const noexcept { return sqlite3_get_autocommit(db_) == 0; }

void SqlConnection::Execute(std::string_view sql) {
  // sqlite3_exec needs a terminated string, which a view does not promise. The text may hold
  // several statements; when one fails, those before it stay done unless a transaction encloses
  // them.
  const std::string text(sql);
  const int code = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Throw(code, text);
}

SqlStatement SqlConnection::Prepare(std::string_view sql) {
  sqlite3_stmt* statement = nullptr;
  const int code =
      sqlite3_prepare_v3(db_, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
  if (code != SQLITE_OK) Throw(code, "cannot prepare " + std::string(sql));
  return SqlStatement(shared_from_this(), statement);
}

// Nothing means that there was no row; a NULL in the first column comes back as an empty text.
std::optional<std::string> SqlConnection::QueryText(std::string_view sql) {
  SqlStatement statement = Prepare(sql);
  if (!statement.Step()) return std::nullopt;
  return std::string(statement.Text(0));
}

SqlStatement::SqlStatement(std::shared_ptr<SqlConnection> connection, sqlite3_stmt* statement)
    : connection_(std::move(connection)), statement_(statement) {}

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : connection_(std::move(other.connection_)), statement_(std::exchange(other.statement_, nullptr)) {}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
  if (this != &other) {
    // The old statement is finalized while connection_ still holds its connection, since the next
    // line may drop the last reference to it.
    sqlite3_finalize(statement_);
    connection_ = std::move(other.connection_);
    statement_ = std::exchange(other.statement_, nullptr);
  }
  return *this;
}

SqlStatement::~SqlStatement() { sqlite3_finalize(statement_); }

void SqlStatement::Check(int code, std::string_view what) const {
  if (code != SQLITE_OK) connection_->Throw(code, std::string(what) + " in " + sqlite3_sql(statement_));
}

SqlStatement& SqlStatement::Bind(int position, std::int32_t value) {
  Check(sqlite3_bind_int(statement_, position, value), "cannot bind");
  return *this;
}

SqlStatement& SqlStatement::Bind(int position, std::int64_t value) {
  Check(sqlite3_bind_int64(statement_, position, value), "cannot bind");
  return *this;
}

// SQLITE_STATIC means that SQLite makes no copy: the caller's text must stay alive and unchanged
// until the statement has run and is reset or bound anew.
SqlStatement& SqlStatement::Bind(int position, std::string_view text) {
  // An empty view may have no data; SQLite takes a null pointer for NULL, so give it a real empty text.
  const char* data = text.data() != nullptr ? text.data() : "";
  Check(sqlite3_bind_text64(statement_, position, data, text.size(), SQLITE_STATIC, SQLITE_UTF8), "cannot bind");
  return *this;
}

SqlStatement& SqlStatement::Bind(int position, std::optional<std::string_view> text) {
  return text ? Bind(position, *text) : BindNull(position);
}

SqlStatement& SqlStatement::BindNull(int position) {
  Check(sqlite3_bind_null(statement_, position), "cannot bind");
  return *this;
}

bool SqlStatement::Step() {
  const int code = sqlite3_step(statement_);
  if (code == SQLITE_ROW) return true;
  if (code == SQLITE_DONE) return false;
  connection_->Throw(code, std::string("cannot run ") + sqlite3_sql(statement_));
}

void SqlStatement::Run() {
  while (Step()) {
  }
}

// A reset alone would keep the bound values, so they are cleared; a parameter not bound again runs
// as NULL. sqlite3_reset repeats the error of the last step, which Step has already thrown, so its
// result is ignored.
void SqlStatement::Reset() noexcept {
  sqlite3_reset(statement_);
  sqlite3_clear_bindings(statement_);
}

int SqlStatement::ColumnCount() const noexcept { return sqlite3_column_count(statement_); }

int SqlStatement::ColumnIndex(std::string_view name) const {
  const int count = ColumnCount();
  for (int i = 0; i < count; ++i) {
    if (name == sqlite3_column_name(statement_, i)) return i;
  }
  throw std::out_of_range("no column " + std::string(name) + " in " + sqlite3_sql(statement_));
}

bool SqlStatement::IsNull(int column) const noexcept { return sqlite3_column_type(statement_, column) == SQLITE_NULL; }

std::int64_t SqlStatement::Int64(int column) const noexcept { return sqlite3_column_int64(statement_, column); }

std::int32_t SqlStatement::Int32(int column) const noexcept { return sqlite3_column_int(statement_, column); }

// The view points into the statement's memory and ends with the next Step, Reset or destruction.
// The length is asked for after the text, as conversion to text can change it. NULL and an empty
// text both give an empty view; OptionalText tells them apart.
std::string_view SqlStatement::Text(int column) const noexcept {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
  if (text == nullptr) return {};
  return std::string_view(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, column)));
}

std::optional<std::string> SqlStatement::OptionalText(int column) const {
  if (IsNull(column)) return std::nullopt;
  return std::string(Text(column));
}

// IMMEDIATE takes the write lock at once, so waiting for another writer happens here and not
// halfway through the work. If it throws, the destructor does not run and there is nothing to roll
// back.
SqlTransaction::SqlTransaction(SqlConnection& connection) : connection_(connection) {
  connection_.Execute("BEGIN IMMEDIATE");
}

SqlTransaction::~SqlTransaction() {
  if (!open_) return;
  // A failed statement may have ended the transaction already; then there is nothing to roll back.
  sqlite3_exec(connection_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void SqlTransaction::Commit() {
  connection_.Execute("COMMIT");
  // Cleared after COMMIT has succeeded; when it throws, the destructor still rolls back.
  open_ = false;
}

SqlUnsyncedCommits::SqlUnsyncedCommits(SqlConnection& connection) {
  // SQLite does not change the synchronous setting inside a transaction. In WAL mode NORMAL leaves
  // out the sync at each commit, so a power cut may lose the latest commits without corrupting the
  // database. On this early return connection_ stays null and the destructor does nothing.
  if (connection.InTransaction() || connection.QueryText("PRAGMA journal_mode") != "wal") return;
  connection.Execute("PRAGMA synchronous=NORMAL");
  connection_ = connection.shared_from_this();
}

SqlUnsyncedCommits::~SqlUnsyncedCommits() {
  // The save is opened syncing every commit (OpenSaveDatabase); a pragma that changes a flag cannot fail.
  if (connection_) sqlite3_exec(connection_->db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr);
}

}  // namespace pinlock
