#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace pinlock {

class SqlStatement;

// One SQLite connection. Statements prepared on it keep it alive; errors are SqlError naming the file.
class SqlConnection : public std::enable_shared_from_this<SqlConnection> {
 public:
  // How a file is opened. A symbolic link in the file's place is never followed (SQLITE_CANTOPEN).
  enum class Access {
    ReadWrite,  // opened or created; read-only when the file or its folder cannot be written
    ReadOnly,   // an existing file, only read
    Immutable,  // an existing file on a medium nothing writes (a read-only folder): no locks, no journal
  };
  // Opens the database file; nothing is read yet. Throws SqlError.
  [[nodiscard]] static std::shared_ptr<SqlConnection> Open(const std::filesystem::path& file,
                                                           Access access = Access::ReadWrite);
  [[nodiscard]] static std::shared_ptr<SqlConnection> OpenMemory();
  ~SqlConnection();
  SqlConnection(const SqlConnection&) = delete;
  SqlConnection& operator=(const SqlConnection&) = delete;

  // Runs one or more statements without parameters.
  void Execute(std::string_view sql);
  [[nodiscard]] SqlStatement Prepare(std::string_view sql);
  // The first column of the first row as text (PRAGMA answers), or nothing when no row came back.
  [[nodiscard]] std::optional<std::string> QueryText(std::string_view sql);

  // The file's path, or ":memory:".
  [[nodiscard]] const std::string& name() const noexcept { return name_; }
  // SQLite opened the file read-only (the file or its folder cannot be written).
  [[nodiscard]] bool IsReadOnly() const noexcept;
  // A transaction is open (BEGIN without COMMIT or ROLLBACK yet).
  [[nodiscard]] bool InTransaction() const noexcept;

  // A new in-memory database holding everything this one holds now. Throws SqlError.
  [[nodiscard]] std::shared_ptr<SqlConnection> CopyToMemory();

  // Removes `folder`, which holds this connection's private copy of a database, once the connection closes.
  void RemoveWhenClosed(std::filesystem::path folder) { removeWhenClosed_ = std::move(folder); }

  // Keeps the write-ahead log file when the connection closes (SQLite deletes it by default), so a
  // file found damaged can be moved aside together with its log.
  void KeepLogOnClose(bool keep) noexcept;

  // Runs `hook` after every commit to the write-ahead log, on this connection; it may write again and
  // must not throw. SQLite's own checkpoint once the log holds 1000 pages is still made, after the hook.
  void AfterEachLogCommit(std::function<void()> hook);
  // The write-ahead log header's checkpoint count and salts, which change whenever SQLite starts the log
  // again from its beginning; nothing while there is no log.
  using LogGeneration = std::array<unsigned char, 12>;
  [[nodiscard]] std::optional<LogGeneration> CurrentLogGeneration() const noexcept;

  [[noreturn]] void Throw(int code, std::string_view what) const;

 private:
  SqlConnection(sqlite3* db, std::string name) : db_(db), name_(std::move(name)) {}
  static int OnLogCommit(void* self, sqlite3* db, const char* schema, int pages) noexcept;
  friend class SqlStatement;
  friend class SqlTransaction;
  friend class SqlUnsyncedCommits;

  sqlite3* db_;
  std::string name_;
  std::function<void()> afterLogCommit_;
  std::filesystem::path removeWhenClosed_;
};

// A prepared statement, made once and run many times. Positions of parameters and columns start
// at 1 and 0, as in SQLite. Not for use from two threads.
class SqlStatement {
 public:
  SqlStatement(SqlStatement&& other) noexcept;
  SqlStatement& operator=(SqlStatement&& other) noexcept;
  SqlStatement(const SqlStatement&) = delete;
  SqlStatement& operator=(const SqlStatement&) = delete;
  ~SqlStatement();

  SqlStatement& Bind(int position, std::int32_t value);
  SqlStatement& Bind(int position, std::int64_t value);
  // The text is copied by SQLite only when it must be: keep it alive until the statement is reset.
  SqlStatement& Bind(int position, std::string_view text);
  SqlStatement& Bind(int position, std::optional<std::string_view> text);
  SqlStatement& BindNull(int position);

  // Advances to the next result row; false when there is none. Throws SqlError.
  bool Step();
  // Steps to the end.
  void Run();
  // Ready to run again, parameters cleared. Never throws.
  void Reset() noexcept;

  [[nodiscard]] int ColumnCount() const noexcept;
  // The position of the result column of that name; std::out_of_range when there is none.
  [[nodiscard]] int ColumnIndex(std::string_view name) const;
  [[nodiscard]] bool IsNull(int column) const noexcept;
  [[nodiscard]] std::int64_t Int64(int column) const noexcept;
  [[nodiscard]] std::int32_t Int32(int column) const noexcept;
  // Valid until the next Step or Reset.
  [[nodiscard]] std::string_view Text(int column) const noexcept;
  [[nodiscard]] std::optional<std::string> OptionalText(int column) const;

  // Resets the statement when it ends, whatever happened while it ran.
  class Scope {
   public:
    explicit Scope(SqlStatement& statement) noexcept : statement_(statement) {}
    ~Scope() { statement_.Reset(); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    SqlStatement& statement_;
  };

 private:
  friend class SqlConnection;
  SqlStatement(std::shared_ptr<SqlConnection> connection, sqlite3_stmt* statement);
  void Check(int code, std::string_view what) const;

  std::shared_ptr<SqlConnection> connection_;
  sqlite3_stmt* statement_ = nullptr;
};

// BEGIN IMMEDIATE ... COMMIT; rolled back when it ends without Commit. The destructor never throws.
class SqlTransaction {
 public:
  explicit SqlTransaction(SqlConnection& connection);
  ~SqlTransaction();
  SqlTransaction(const SqlTransaction&) = delete;
  SqlTransaction& operator=(const SqlTransaction&) = delete;
  void Commit();

 private:
  SqlConnection& connection_;
  bool open_ = true;
};

// While it lives, commits on the connection are not synced to the disk (synchronous=NORMAL): in the write-ahead
// log they survive the process being killed at any moment, and a power loss takes back at most what was
// committed since the last synced commit or checkpoint. For records whose loss costs little and that are
// written often; every other commit stays synced (it ends restoring synchronous=FULL, as the save is opened). It does
// nothing when the connection is not in write-ahead-log mode (there an unsynced commit could damage the file on a power
// loss) or a transaction is open (its commit is not this record's alone).
class SqlUnsyncedCommits {
 public:
  explicit SqlUnsyncedCommits(SqlConnection& connection);
  ~SqlUnsyncedCommits();
  SqlUnsyncedCommits(const SqlUnsyncedCommits&) = delete;
  SqlUnsyncedCommits& operator=(const SqlUnsyncedCommits&) = delete;

 private:
  // Held, so a store that moves to another connection meanwhile cannot leave this one unsynced and gone.
  std::shared_ptr<SqlConnection> connection_;
};

}  // namespace pinlock
