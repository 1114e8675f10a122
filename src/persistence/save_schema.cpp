/*
 * Gives a save its identity, keeps that identity present in each new write-ahead log, and checks
 * the shape of the Document table. CreateIdentity must have made the SaveIdentity table before the
 * hook set by StampEveryJournal can count in it; SaveIdentity reads the id back.
 * VerifyDocumentShape stands apart: it compares SQLite's own description of the table with
 * kDocumentColumns.
 */
#include "persistence/save_schema.hpp"

#include <sqlite3.h>

#include <array>
#include <string_view>
#include <utility>

#include "log/nbl.hpp"
#include "persistence/document_db.hpp"
#include "persistence/errors.hpp"

namespace pinlock {
namespace {

struct Column {
  std::string_view name;
  std::string_view type;
  int notNull;
  int keyPosition;
};

// As DocumentDB::SQL_CREATE_TABLE makes it.
constexpr std::array<Column, 7> kDocumentColumns{{{"key", "VARCHAR(140)", 1, 1},
                                                  {"data", "TEXT", 0, 0},
                                                  {"dkey", "VARCHAR(140)", 1, 0},
                                                  {"ddata", "TEXT", 0, 0},
                                                  {"groupId", "INTEGER", 1, 2},
                                                  {"type", "INTEGER", 1, 3},
                                                  {"hash", "INTEGER", 0, 0}}};

[[noreturn]] void Damaged(const SqlConnection& connection, const std::string& problem) {
  throw SqlError(SQLITE_CORRUPT, "database " + connection.name() + ": " + problem);
}

}  // namespace

void CreateIdentity(SqlConnection& connection) {
  connection.Execute(DocumentDB::SQL_CREATE_TABLE);
  // The insert is guarded by its own SELECT, so a second call keeps the id already there. Sixteen
  // random bytes in hex make an id of 32 characters.
  connection.Execute(
      "CREATE TABLE IF NOT EXISTS SaveIdentity (id TEXT NOT NULL, writes INTEGER NOT NULL DEFAULT 0);"
      "INSERT INTO SaveIdentity (id) SELECT lower(hex(randomblob(16))) WHERE NOT EXISTS (SELECT 1 FROM SaveIdentity);");
}

void StampEveryJournal(SqlConnection& connection) {
  if (connection.QueryText("SELECT name FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'SaveIdentityOn%'")) {
    // They wrote the identity's page again in every transaction: a second page per commit.
    SqlTransaction drop(connection);
    connection.Execute(
        "DROP TRIGGER IF EXISTS SaveIdentityOnInsert; DROP TRIGGER IF EXISTS SaveIdentityOnUpdate;"
        "DROP TRIGGER IF EXISTS SaveIdentityOnDelete;");
    drop.Commit();
  }
  struct Stamp {
    std::optional<SqlConnection::LogGeneration> stamped;
    bool warned = false;
  };
  // The lambda is stored in the connection it refers to, so the reference does not outlive it.
  // With generation A stamped, further commits in A return at the comparison, and the first one in
  // B updates the table once.
  connection.AfterEachLogCommit([&connection, stamp = Stamp{}]() mutable noexcept {
    const auto generation = connection.CurrentLogGeneration();
    if (!generation || generation == stamp.stamped) return;
    stamp.stamped = generation;  // first: the stamp's own commit comes back here
    try {
      connection.Execute("UPDATE SaveIdentity SET writes = writes + 1");
    } catch (const std::exception& error) {
      stamp.stamped.reset();  // tried again after the next commit
      Nbl& l = Nbl::Get("SQLDB");
      if (!std::exchange(stamp.warned, true) && l.w())
        l._w(std::string("the save's journal does not carry the save's id yet (") + error.what() + ")");
    }
  });
}

std::optional<std::string> SaveIdentity(SqlConnection& connection) noexcept {
  try {
    if (!connection.QueryText("SELECT name FROM sqlite_master WHERE type = 'table' AND name = 'SaveIdentity'"))
      return std::nullopt;
    return connection.QueryText("SELECT id FROM SaveIdentity LIMIT 1");
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void VerifyDocumentShape(SqlConnection& connection) {
  // SQLite matches table names without regard to case, so a table "document" would answer the
  // game's queries too. The search finds it and the exact comparison below refuses it.
  SqlStatement objects =
      connection.Prepare("SELECT type, name FROM sqlite_master WHERE name = 'Document' COLLATE NOCASE");
  bool found = false;
  while (objects.Step()) {
    if (found || objects.Text(0) != "table" || objects.Text(1) != "Document")
      Damaged(connection, "\"Document\" is not the game's table (" + std::string(objects.Text(0)) + " " +
                              std::string(objects.Text(1)) + ")");
    found = true;
  }
  if (!found) return;
  SqlStatement columns = connection.Prepare("PRAGMA table_info(\"Document\")");
  std::size_t count = 0;
  while (columns.Step()) {
    const std::size_t at = count++;
    if (at >= kDocumentColumns.size()) Damaged(connection, "table Document has more columns than the game's");
    const Column& expected = kDocumentColumns[at];
    // Fields 1, 2, 3 and 5 are name, type, not-null flag and key position; the default value in
    // field 4 is not compared. Column order counts: groupId must come fifth, with key position 2.
    if (columns.Text(1) != expected.name || columns.Text(2) != expected.type || columns.Int32(3) != expected.notNull ||
        columns.Int32(5) != expected.keyPosition)
      Damaged(connection, "table Document has another shape (column " + std::to_string(at + 1) + " is \"" +
                              std::string(columns.Text(1)) + " " + std::string(columns.Text(2)) +
                              "\", the game's is \"" + std::string(expected.name) + " " + std::string(expected.type) +
                              "\")");
  }
  if (count != kDocumentColumns.size()) Damaged(connection, "table Document has fewer columns than the game's");
}

}  // namespace pinlock
