/*
 * Tests the encrypted key-value store on in-memory SQLite databases. A row belongs to a key, a
 * type and a group; its key and data are encrypted, and its hash covers all four, so a read of a
 * row whose hash fails gives the caller's default. The fixture holds both the connection and a
 * store on it, which lets a test write through the store and then change or count rows with plain
 * SQL. Further stores on the same connection share the table but differ in group or hash key.
 * Batches go through Commit, which stores them whole or not at all.
 */
#include "persistence/document_db.hpp"

#include <gtest/gtest.h>

#include <climits>

#include "persistence/document_batch.hpp"
#include "persistence/errors.hpp"
#include "persistence/number_format.hpp"
#include "store_fixture.hpp"

namespace {

using persistence_test::MemoryStore;
using pinlock::DataType;
using pinlock::Dictionary;
using pinlock::DocumentDB;
using pinlock::List;
using pinlock::SqlConnection;

class DocumentDBTest : public ::testing::Test {
 protected:
  // Declared before the store because members are initialised in this order and the store is built
  // on the connection. Each test gets a new fixture, and with it an empty database.
  std::shared_ptr<SqlConnection> connection = SqlConnection::OpenMemory();
  std::unique_ptr<DocumentDB> store = MemoryStore(connection);

  // Runs SQL against the table as something outside the game would.
  void Tamper(const std::string& sql) { connection->Execute(sql); }
  // The condition is pasted into the query as it stands. The default 1 holds for every row, so
  // this counts all groups and types, while the store's Count keeps to its own group.
  int Rows(const std::string& where = "1") {
    auto s = connection->Prepare("SELECT count(*) FROM Document WHERE " + where);
    s.Step();
    return s.Int32(0);
  }
};

TEST_F(DocumentDBTest, TheFirstStoreCreatesTheTableAndASecondOneFindsIt) {
  auto check = connection->Prepare(DocumentDB::SQL_CHECK_TABLE_EXISTE);
  EXPECT_TRUE(check.Step());
  auto sql = connection->QueryText("SELECT sql FROM sqlite_master WHERE name='Document'");
  ASSERT_TRUE(sql);
  // SQLite keeps the statement without its IF NOT EXISTS.
  std::string created(DocumentDB::SQL_CREATE_TABLE);
  // 14 is the length of the removed words with the space after them.
  created.replace(created.find("IF NOT EXISTS "), 14, "");
  // The text in sqlite_master lacks the closing semicolon, so it is put back before the
  // comparison.
  EXPECT_EQ(*sql + " ;", created);
  store->Set("levelNumber", 3);
  auto other = MemoryStore(connection, 1);
  // The second store is in group 1, so the row just written through the first one does not count
  // here.
  EXPECT_EQ(other->Count(), 0);
  EXPECT_EQ(store->GetInt("levelNumber", 1), 3);
}

TEST_F(DocumentDBTest, AnotherTypeIsAnotherRowOfTheSameKey) {
  const int before = store->Count();
  store->Set("levelNumber", 3);
  EXPECT_EQ(store->GetInt("levelNumber", 1), 3);
  // No conversion takes place between types: the key has an Integer row but no Long row yet, so
  // the default 7 comes back.
  EXPECT_EQ(store->GetLong("levelNumber", 7), 7);
  EXPECT_EQ(store->Count(), before + 1);
  // The int64_t argument selects the Long form of Set, which adds a second row beside the Integer
  // one.
  store->Set("levelNumber", std::int64_t{9});
  EXPECT_EQ(store->GetLong("levelNumber", 7), 9);
  EXPECT_EQ(store->GetInt("levelNumber", 1), 3);
  EXPECT_EQ(store->Count(), before + 2);
}

TEST_F(DocumentDBTest, EveryTypeReadsBackWhatWasWritten) {
  Dictionary dict;
  dict["name"] = "pin";
  dict["n"] = std::int64_t{-4};
  dict["x"] = 1.5;
  dict["on"] = true;
  dict["none"] = nullptr;
  dict["inner"] = Dictionary{{"a", std::int64_t{1}}};
  const List list{std::int64_t{1}, "two", 3.25, false};
  store->Set("s", "héllo 🎲");
  store->Set("i", INT32_MIN);
  store->Set("l", INT64_MAX);
  // 0.1 is not exact in binary, so the equality below asks that the stored text convert back to
  // the very same float.
  store->Set("f", 0.1f);
  store->Set("b", true);
  store->Set("d", dict);
  store->Set("list", list);
  EXPECT_EQ(store->GetString("s", ""), "héllo 🎲");
  EXPECT_EQ(store->GetInt("i", 0), INT32_MIN);
  EXPECT_EQ(store->GetLong("l", 0), INT64_MAX);
  EXPECT_EQ(store->GetFloat("f", 0), 0.1f);
  EXPECT_TRUE(store->GetBoolean("b", false));
  EXPECT_EQ(store->GetDictionary("d", std::nullopt), dict);
  // The members stand in the order they were added, not sorted, and so does the stored text.
  EXPECT_EQ(store->Get("d", DataType::Dictionary),
            R"({"name":"pin","n":-4,"x":1.5,"on":true,"none":null,"inner":{"a":1}})");
  EXPECT_EQ(store->GetList("list", std::nullopt), list);
  EXPECT_EQ(store->Get("b", DataType::Boolean), "1");
}

TEST_F(DocumentDBTest, EachTypeIsStoredInItsTextForm) {
  // The separator is shared by the whole process, so it is put back after the writes; otherwise
  // later tests would format their numbers with a comma. It affects the Float rows only: the 0.5
  // inside the list keeps its point.
  pinlock::NumberFormat::SetDecimalSeparator(',');
  store->Set("String", "x y");
  store->Set("Integer", -12);
  store->Set("Long", std::int64_t{-9000000000});
  store->Set("Float", 2.5f);
  // The text form has seven significant digits, so 123456789 becomes 1,234568E+08 and the last
  // digits are lost.
  store->Set("FloatBig", 123456789.0f);
  store->Set("True", true);
  store->Set("False", false);
  store->Set("Dictionary", Dictionary{{"b", "t"}, {"a", List{std::int64_t{1}, nullptr}}});
  store->Set("List", List{"x", 0.5, Dictionary{}});
  pinlock::NumberFormat::SetDecimalSeparator('.');
  const std::vector<std::tuple<std::string, DataType, std::string>> table = {
      {"String", DataType::String, "x y"},
      {"Integer", DataType::Integer, "-12"},
      {"Long", DataType::Long, "-9000000000"},
      {"Float", DataType::Float, "2,5"},
      {"FloatBig", DataType::Float, "1,234568E+08"},
      {"True", DataType::Boolean, "1"},
      {"False", DataType::Boolean, "0"},
      {"Dictionary", DataType::Dictionary, R"({"b":"t","a":[1,null]})"},
      {"List", DataType::List, R"(["x",0.5,{}])"},
  };
  for (const auto& [key, type, text] : table) {
    EXPECT_EQ(store->Get(key, type), text) << key;
    EXPECT_EQ(store->GetRawString(key), text) << key;
    // Each key was written under one type, so asking for it under the six others must find
    // nothing.
    for (const auto other : {DataType::String, DataType::Integer, DataType::Long, DataType::Float, DataType::Boolean,
                             DataType::Dictionary, DataType::List}) {
      if (other != type) {
        EXPECT_EQ(store->Get(key, other), std::nullopt) << key;
      }
    }
  }
}

TEST_F(DocumentDBTest, WritingTheSameKeyTwiceLeavesOneRowAndCountsTwoChanges) {
  const std::int32_t start = store->versionId();
  EXPECT_EQ(start, INT32_MIN);
  store->Set("coins", 10);
  store->Set("coins", 25);
  EXPECT_EQ(store->GetInt("coins", 0), 25);
  EXPECT_EQ(store->Count(), 1);
  // Each Set counts as one change even when it overwrites a row: from INT32_MIN the version goes
  // to INT32_MIN + 2.
  EXPECT_EQ(store->versionId(), start + 2);
  // The caller passes the version it last saw; there is a change when the store's own version
  // differs from it.
  EXPECT_TRUE(store->hasChange(start));
  EXPECT_FALSE(store->hasChange(store->versionId()));
}

TEST_F(DocumentDBTest, BooleanIsTrueOnlyForTheTextOne) {
  store->Set("b", false);
  EXPECT_EQ(store->Get("b", DataType::Boolean), "0");
  store->SetRawString("b", "true", DataType::Boolean);
  // The row exists and its hash is good, so the default true plays no part: the text is simply not
  // 1.
  EXPECT_FALSE(store->GetBoolean("b", true));
}

TEST_F(DocumentDBTest, ATamperedRowReadsAsDefaultIsStillCountedAndAWriteRepairsIt) {
  store->Set("coins", 25);
  const auto rows = store->AllRows();
  ASSERT_EQ(rows.size(), 1u);
  // Encrypted with the store's own cipher, the new value would decrypt without trouble; only the
  // hash, still that of 25, gives it away.
  const std::string other = store->crypto().Encrypte("9999");
  Tamper("UPDATE Document SET data = '" + other + "'");
  EXPECT_EQ(store->GetInt("coins", 0), 0);
  EXPECT_FALSE(store->HasKey("coins"));
  EXPECT_EQ(store->GetRawString("coins"), std::nullopt);
  // Count does not look at hashes, so a row that no read accepts still counts.
  EXPECT_EQ(store->Count(), 1);
  store->Set("coins", 30);
  EXPECT_EQ(store->GetInt("coins", 0), 30);
  EXPECT_TRUE(store->HasKey("coins"));
}

TEST_F(DocumentDBTest, ARowMovedToAnotherGroupOrTypeFailsItsHash) {
  store->Set("coins", 25);
  auto config = MemoryStore(connection, 1);
  // The row now lies where config looks for it, but its hash was made for group 2.
  Tamper("UPDATE Document SET groupId = 1");
  EXPECT_EQ(config->GetInt("coins", -1), -1);
  Tamper("UPDATE Document SET groupId = 2, type = 6");
  EXPECT_EQ(store->GetLong("coins", -1), -1);
  // Type and group are right again here, so the missing hash alone makes the read fail.
  Tamper("UPDATE Document SET type = 1, hash = NULL");
  EXPECT_EQ(store->GetInt("coins", -1), -1);
}

TEST_F(DocumentDBTest, AnotherDevicesHashKeyReadsNothing) {
  store->Set("levelNumber", 12);
  store->Set("settings", "x");
  // Same connection, group and cipher, but a hash key one higher, as on another device: the rows
  // are found and their hashes do not match.
  auto elsewhere = MemoryStore(connection, 2, persistence_test::kHashKey + 1);
  EXPECT_EQ(elsewhere->GetInt("levelNumber", 1), 1);
  EXPECT_EQ(elsewhere->GetString("settings", "default"), "default");
  EXPECT_FALSE(elsewhere->HasKey("levelNumber"));
  EXPECT_EQ(elsewhere->Count(), 2);
}

TEST_F(DocumentDBTest, GroupsKeepTheirOwnRowsAndRemoveAllEmptiesOnlyItsGroup) {
  auto config = MemoryStore(connection, 1, persistence_test::kHashKey, persistence_test::kKeyA);
  store->Set("k", 2);
  config->Set("k", 1);
  EXPECT_EQ(store->GetInt("k", 0), 2);
  EXPECT_EQ(config->GetInt("k", 0), 1);
  const auto version = store->versionId();
  store->RemoveAll();
  // Removing the whole group raises the version by one.
  EXPECT_EQ(store->versionId(), version + 1);
  EXPECT_EQ(store->Count(), 0);
  EXPECT_EQ(store->GetInt("k", 0), 0);
  EXPECT_EQ(config->GetInt("k", 0), 1);
}

TEST_F(DocumentDBTest, EmptyTextIsNotNoValue) {
  // An empty text is stored as empty data and reads back as a value. No value is stored as NULL,
  // for which a read gives the default.
  store->Set("empty", "");
  EXPECT_EQ(store->GetString("empty", "x"), "");
  EXPECT_EQ(Rows("data = ''"), 1);
  store->Set("none", std::nullopt, DataType::String);
  EXPECT_EQ(store->GetString("none", "x"), "x");
  EXPECT_EQ(Rows("data IS NULL"), 1);
  store->Set("", "empty key");
  EXPECT_EQ(store->GetString("", "x"), "empty key");
  EXPECT_EQ(Rows("key = ''"), 1);
}

TEST_F(DocumentDBTest, SetImportOfAnotherStoresRowsIsReadableHereAndNotCountedAsAChange) {
  auto source = SqlConnection::OpenMemory();
  auto other = MemoryStore(source, 2, persistence_test::kHashKey + 99);
  other->Set("coins", 40);
  other->Set("hatbuyed", "list");
  const auto version = store->versionId();
  for (const auto& row : other->ExportRows()) {
    // The key and data go over still encrypted, which works because both stores use the same
    // cipher key. The hash is made anew with this store's key, or the reads below would give their
    // defaults.
    store->SetImport(row.key, row.data, row.dkey, row.ddata, static_cast<DataType>(row.type));
  }
  EXPECT_EQ(store->versionId(), version);
  EXPECT_EQ(store->GetInt("coins", 0), 40);
  EXPECT_EQ(store->GetString("hatbuyed", ""), "list");
  // Encrypting coins again gives the same cipher text, so this import meets the existing row
  // instead of adding one.
  store->SetImport(store->crypto().Encrypte("coins"), store->crypto().Encrypte("41"), "dk", "dd", DataType::Integer);
  EXPECT_EQ(store->GetInt("coins", 0), 41);
  // An ordinary write clears ddata again; dkey stays as the import left it.
  store->Set("coins", 42);
  // Both rows count. The import of 41 passed dk, but onto an existing row, which keeps its empty
  // dkey; the next test shows that a new row takes it.
  EXPECT_EQ(Rows("dkey = '' AND ddata = ''"), 2);
}

TEST_F(DocumentDBTest, ImportedNewRowsKeepTheirDkeyAndDdata) {
  store->SetImport(store->crypto().Encrypte("gift"), store->crypto().Encrypte("3"), "dk", "dd", DataType::Integer);
  EXPECT_EQ(Rows("dkey = 'dk' AND ddata = 'dd'"), 1);
  store->Set("gift", 4);
  EXPECT_EQ(Rows("dkey = 'dk' AND ddata = ''"), 1);
}

TEST_F(DocumentDBTest, TextsThatDoNotParseFailOrGiveNoCollection) {
  // The three writes to n make three rows, one for each type, so each getter below meets its own
  // text. 9999999999 is too large for 32 bits but fits a Long.
  store->SetRawString("n", "12a", DataType::Integer);
  store->SetRawString("n", "9999999999", DataType::Long);
  store->SetRawString("n", "x", DataType::Float);
  store->SetRawString("d", "[1,2]", DataType::Dictionary);
  store->SetRawString("d", "{\"a\":1}", DataType::List);
  EXPECT_THROW((void)store->GetInt("n", 0), pinlock::FormatError);
  EXPECT_EQ(store->GetLong("n", 0), 9999999999);
  EXPECT_THROW((void)store->GetFloat("n", 0), pinlock::FormatError);
  // The text is valid JSON of the wrong kind. The result is then no collection at all, not the
  // default, which is kept for a missing key.
  EXPECT_EQ(store->GetDictionary("d", Dictionary{{"def", 1}}), std::nullopt);
  EXPECT_EQ(store->GetList("d", List{1}), std::nullopt);
  EXPECT_EQ(store->GetDictionary("missing", Dictionary{{"def", 1}}), (Dictionary{{"def", 1}}));
}

// A stored value costs several times its size to read: one written elsewhere to fill the memory is refused.
TEST_F(DocumentDBTest, AValueLargerThanTheLimitIsRefusedWrittenAndRead) {
  const std::string largest(DocumentDB::kMaxValueBytes, 'x');
  store->Set("big", largest);
  EXPECT_EQ(store->GetString("big", ""), largest);
  EXPECT_THROW(store->Set("big", largest + "x"), pinlock::FormatError);
  EXPECT_EQ(store->GetString("big", ""), largest) << "the refused write changed nothing";
  pinlock::DocumentBatch batch;
  batch.Set("coins", 3);
  batch.Set("big", largest + "x");
  // The value of coins is fine by itself; the oversized one beside it must keep it out as well.
  EXPECT_THROW(store->Commit(batch), pinlock::FormatError);
  EXPECT_EQ(store->GetInt("coins", 0), 0) << "a batch is stored whole or not at all";
  const std::string tooLong(DocumentDB::kMaxCipherBytes + 4, 'A');
  EXPECT_THROW(store->SetImport(store->crypto().Encrypte("imported"), tooLong, "", "", DataType::String),
               pinlock::FormatError);
  // Written by something else, with a hash that passes.
  DocumentDB::Document row = store->AllRows().front();
  row.data = *row.data + *row.data;
  auto update = connection->Prepare("UPDATE Document SET data = ?, hash = ?");
  // The hash is calculated after the data was doubled, so it matches, and only the size limit is
  // left to stop the read.
  update.Bind(1, std::string_view(*row.data)).Bind(2, store->CalculateHash(row)).Run();
  try {
    (void)store->GetString("big", "");
    ADD_FAILURE() << "a value beyond the limit was read";
  } catch (const pinlock::FormatError& e) {
    EXPECT_NE(std::string(e.what()).find("\"big\""), std::string::npos) << e.what();
  }
}

TEST_F(DocumentDBTest, GetRawStringAndHasKeyFindARowOfAnyType) {
  store->Set("hatactive", std::int64_t{9});
  EXPECT_TRUE(store->HasKey("hatactive"));
  EXPECT_EQ(store->GetRawString("hatactive"), "9");
  EXPECT_FALSE(store->HasKey("other"));
  EXPECT_EQ(store->GetRawString("other"), std::nullopt);
}

TEST_F(DocumentDBTest, KeysAndValuesAreStoredEncryptedAndHashed) {
  store->Set("coins", 25);
  const auto rows = store->AllRows();
  ASSERT_EQ(rows.size(), 1u);
  // This comparison needs a cipher that gives the same text for the same input each time.
  EXPECT_EQ(rows[0].key, store->crypto().Encrypte("coins"));
  EXPECT_EQ(rows[0].data, store->crypto().Encrypte("25"));
  EXPECT_EQ(rows[0].type, 1);
  EXPECT_EQ(rows[0].groupId, 2);
  EXPECT_TRUE(store->HashOk(rows[0]));
  // The hash over key, data, type and group, as its definition has it.
  const auto k = static_cast<std::uint64_t>(persistence_test::kHashKey);
  std::uint64_t h = k;
  // The 12 is type 1 followed by group 2. Starting from k, each byte is added and the sum
  // multiplied by k, wrapping at 64 bits; the cast keeps bytes above 127 from being added as
  // negative numbers.
  for (const char c : rows[0].key + *rows[0].data + "12") h = (h + static_cast<unsigned char>(c)) * k;
  EXPECT_EQ(*rows[0].hash, static_cast<std::int64_t>(h));
}

TEST_F(DocumentDBTest, AWriteThatFailsReachesTheCaller) {
  store->Set("a", 1);
  // SQLite now refuses writes on this connection but still reads, so the two calls fail once on an
  // existing row and once on a new one.
  connection->Execute("PRAGMA query_only = 1");
  EXPECT_THROW(store->Set("a", 2), pinlock::SqlError);
  EXPECT_THROW(store->Set("b", 2), pinlock::SqlError);
  connection->Execute("PRAGMA query_only = 0");
  EXPECT_EQ(store->GetInt("a", 0), 1);
  store->Set("b", 2);
  EXPECT_EQ(store->GetInt("b", 0), 2);
}

}  // namespace

namespace {

TEST_F(DocumentDBTest, ABatchCommitsItsTypedValuesTogetherEncryptedAndHashed) {
  pinlock::DocumentBatch batch;
  batch.Set("coins", std::int32_t{75});
  batch.Set("name", std::string_view("hat3Crown"));
  batch.Set("coins", std::int32_t{80});  // the later write of a key wins
  batch.Set("on", true);
  int done = 0;
  batch.AfterCommit([&] { ++done; });
  EXPECT_EQ(done, 0);
  const auto version = store->versionId();
  store->Commit(batch);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(store->versionId(), version + 1) << "one change";
  EXPECT_EQ(store->GetInt("coins", 0), 80);
  EXPECT_EQ(store->GetString("name", ""), "hat3Crown");
  EXPECT_TRUE(store->GetBoolean("on", false));
  // Four Sets make three rows, since the two for coins are one key and type.
  EXPECT_EQ(Rows(), 3);
  EXPECT_EQ(Rows("key = 'coins'"), 0) << "keys are stored encrypted";
  for (const auto& row : store->AllRows()) EXPECT_TRUE(store->HashOk(row));
  EXPECT_TRUE(batch.empty());
}

TEST_F(DocumentDBTest, ABatchThatFailsPartWayStoresNothingOfIt) {
  store->Set("coins", 10);
  // The third new row is refused, as a full disk would refuse it.
  Tamper(
      "CREATE TRIGGER full BEFORE INSERT ON Document WHEN (SELECT count(*) FROM Document) >= 2 "
      "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  pinlock::DocumentBatch batch;
  // With one row in the table coins passes the trigger, hat becomes the second row and worn is
  // refused. The commit thus fails after writes that had already gone through, and those have to
  // be undone.
  batch.Set("coins", std::int32_t{5});
  batch.Set("hat", std::int32_t{3});
  batch.Set("worn", std::int32_t{3});
  bool done = false;
  batch.AfterCommit([&] { done = true; });
  EXPECT_THROW(store->Commit(batch), pinlock::SqlError);
  EXPECT_FALSE(done);
  EXPECT_EQ(store->GetInt("coins", 0), 10);
  EXPECT_FALSE(store->HasKey("hat"));
  Tamper("DROP TRIGGER full");
  // Moved to another connection when this one refuses, the batch is made there whole.
  auto elsewhere = SqlConnection::OpenMemory();
  // The handler is given the error and returns the connection to use instead.
  store->SetWriteFallback([&](const pinlock::SqlError&) { return elsewhere; });
  connection->Execute("PRAGMA query_only = 1");
  // This is the same batch as before: the failed commit kept its values and its callback, so it
  // can be committed again.
  store->Commit(batch);
  EXPECT_TRUE(done);
  // The first connection still holds 10, so 5 shows that the store now reads from the new one.
  EXPECT_EQ(store->GetInt("coins", 0), 5);
  EXPECT_EQ(store->GetInt("worn", 0), 3);
}

}  // namespace
