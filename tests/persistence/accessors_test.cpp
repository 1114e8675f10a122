/*
 * Runs typed accessors against an in-memory document store. An accessor is bound to a store, a key
 * and a default, and its value is kept as text in a row found by key and data type. The tests
 * write through an accessor and compare the raw text from Get, or plant raw text with SetRawString
 * and read it through the accessor. Plain accessors read the row each time, while an object set
 * works on the list it loaded, so two sets on one key can drift apart.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>

#include "persistence/da.hpp"
#include "persistence/da_date_time.hpp"
#include "persistence/da_object_set.hpp"
#include "persistence/da_prefix.hpp"
#include "persistence/errors.hpp"
#include "store_fixture.hpp"

namespace {

using namespace std::chrono;
using persistence_test::MemoryStore;
using pinlock::DataType;

// Stored by number inside documents (hat9 is written as 9), but by member name when used as a
// prefix key.
enum class Hat : std::int32_t { none = 0, hat3 = 3, hat9 = 9 };

// Gives the key text of prefix entries: storing 2 under Hat::hat9 yields "hat9":"2". Entries
// already stored under a name would not be found after renaming it here.
std::string_view EnumMemberName(Hat hat) {
  switch (hat) {
    case Hat::none:
      return "none";
    case Hat::hat3:
      return "hat3";
    case Hat::hat9:
      return "hat9";
  }
  return "?";
}

struct TestSettings {
  bool tapticOn = false;
  bool musicOn = false;
  bool fxOn = false;
  std::string lang;
  friend bool operator==(const TestSettings&, const TestSettings&) = default;
  // The tuple order is the order of the fields in the stored JSON, and the strings are its keys.
  // Tests compare that text exactly, so reordering changes the expected result.
  static constexpr auto DocumentFields() {
    return std::tuple{pinlock::DocumentField{"tapticOn", &TestSettings::tapticOn},
                      pinlock::DocumentField{"musicOn", &TestSettings::musicOn},
                      pinlock::DocumentField{"fxOn", &TestSettings::fxOn},
                      pinlock::DocumentField{"lang", &TestSettings::lang}};
  }
};

// The member initializers matter: a field absent from the stored text keeps the value given here.
struct Progress {
  std::int32_t step = 0;
  std::int32_t index = 0;
  std::vector<Hat> seen;
  friend bool operator==(const Progress&, const Progress&) = default;
  static constexpr auto DocumentFields() {
    return std::tuple{pinlock::DocumentField{"step", &Progress::step},
                      pinlock::DocumentField{"index", &Progress::index},
                      pinlock::DocumentField{"seen", &Progress::seen}};
  }
};

// GoogleTest builds a new fixture for each test, so no rows carry over. The connection must be
// declared before the store, because members are initialized in declaration order and the store is
// built from it. Keeping the connection here also lets a test run SQL beneath the store.
class AccessorTest : public ::testing::Test {
 protected:
  std::shared_ptr<pinlock::SqlConnection> connection = pinlock::SqlConnection::OpenMemory();
  std::unique_ptr<pinlock::DocumentDB> store = MemoryStore(connection);
};

TEST_F(AccessorTest, AnIntegerAccessorReadsItsDefaultUntilSetThenTheValue) {
  pinlock::DAInt coins(*store, "coins", 0);
  EXPECT_EQ(coins.Value(), 0);
  coins.Set(25);
  EXPECT_EQ(coins.Value(), 25);
  EXPECT_EQ(store->Count(), 1);
  EXPECT_EQ(store->Get("coins", DataType::Integer), "25");
  // Every read goes to the document: a write through another accessor shows at once.
  pinlock::DAInt other(*store, "coins", 0);
  other.Set(26);
  EXPECT_EQ(coins.Value(), 26);
}

TEST_F(AccessorTest, ADamagedRowReadsAsTheDefault) {
  pinlock::DAInt level(*store, "levelNumber", 1);
  level.Set(7);
  // The stored hash no longer fits the text, so the row counts as damaged and reads as 1 instead
  // of 7.
  connection->Execute("UPDATE Document SET hash = hash + 1");
  EXPECT_EQ(level.Value(), 1);
  // Written through the store, this row passes the hash check, so the text itself gets parsed.
  // Text that is no number throws instead of giving the default.
  store->SetRawString("levelNumber", "seven", DataType::Integer);
  EXPECT_THROW((void)level.Value(), pinlock::FormatError);
}

TEST_F(AccessorTest, EachMemberStoresItsOwnType) {
  // Four accessors share the key "k" without overwriting each other, because the data type is part
  // of a row's address; hence the count of 4 at the end.
  pinlock::DABool flag(*store, "k", true);
  pinlock::DALong big(*store, "k", 5);
  pinlock::DAString text(*store, "k", "");
  pinlock::DAObject<Hat> hat(*store, "k", Hat::hat9);
  EXPECT_EQ(flag.type(), DataType::Boolean);
  EXPECT_EQ(big.type(), DataType::Long);
  EXPECT_EQ(text.type(), DataType::String);
  EXPECT_EQ(hat.type(), DataType::Dictionary);
  flag.Set(false);
  big.Set(INT64_MIN);
  text.Set("t");
  hat.Set(Hat::hat3);
  EXPECT_FALSE(flag.Value());
  EXPECT_EQ(big.Value(), INT64_MIN);
  EXPECT_EQ(text.Value(), "t");
  EXPECT_EQ(hat.Value(), Hat::hat3);
  EXPECT_EQ(store->Get("k", DataType::Dictionary), "3");
  EXPECT_EQ(store->Get("k", DataType::Boolean), "0");
  EXPECT_EQ(store->Count(), 4);
}

TEST_F(AccessorTest, DataTypeHelperRefusesValuesWithoutAPlainType) {
  EXPECT_EQ(pinlock::DataTypeHelper::Get(std::int32_t{1}), DataType::Integer);
  EXPECT_EQ(pinlock::DataTypeHelper::Get(std::string("x")), DataType::String);
  EXPECT_EQ(pinlock::DataTypeHelper::Get(pinlock::List{}), DataType::List);
  // A try block is used because the message is checked as well as the type. FAIL leaves the test
  // if nothing was thrown.
  try {
    (void)pinlock::DataTypeHelper::Get(Hat::hat9);
    FAIL() << "an enumeration has no plain type";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "Cannot find datatype");
  }
}

TEST_F(AccessorTest, ARecordIsStoredAsItsFieldsInDeclarationOrder) {
  const TestSettings def{true, true, true, "eng"};
  pinlock::DAObject<TestSettings> settings(*store, "settings", def);
  EXPECT_EQ(settings.Value(), def);
  const TestSettings s{false, true, false, "fra"};
  settings.Set(s);
  EXPECT_EQ(store->Get("settings", DataType::Dictionary),
            R"({"tapticOn":false,"musicOn":true,"fxOn":false,"lang":"fra"})");
  // A second accessor shows that the value comes from the store and not from the object that wrote
  // it.
  pinlock::DAObject<TestSettings> again(*store, "settings", def);
  EXPECT_EQ(again.Value(), s);
}

TEST_F(AccessorTest, FieldsMissingFromTheTextKeepTheirInitialValueAndWrongFieldsFail) {
  pinlock::DAObject<Progress> progress(*store, "progression", Progress{});
  store->SetRawString("progression", R"({"index":4,"unknown":1})", DataType::Dictionary);
  // Only index is in the text: step stays 0, seen stays empty, and the unknown field is ignored.
  EXPECT_EQ(progress.Value(), (Progress{0, 4, {}}));
  store->SetRawString("progression", R"({"step":"two"})", DataType::Dictionary);
  EXPECT_THROW((void)progress.Value(), pinlock::FormatError);
  store->SetRawString("progression", R"({"step":)", DataType::Dictionary);
  EXPECT_THROW((void)progress.Value(), pinlock::FormatError);
  // The game never writes null: where a value belongs it is damage, not a zero or an empty list.
  for (const char* nulled : {R"({"step":null})", R"({"seen":[9,null]})", R"({"seen":null})", "null"}) {
    store->SetRawString("progression", nulled, DataType::Dictionary);
    EXPECT_THROW((void)progress.Value(), pinlock::FormatError) << nulled;
  }
  progress.Set(Progress{2, 1, {Hat::hat9, Hat::none}});
  EXPECT_EQ(store->Get("progression", DataType::Dictionary), R"({"step":2,"index":1,"seen":[9,0]})");
  EXPECT_EQ(progress.Value(), (Progress{2, 1, {Hat::hat9, Hat::none}}));
}

TEST_F(AccessorTest, ADateTimeIsStoredAsWholeUnixSeconds) {
  const auto newYear = sys_days{2020y / January / 1};
  pinlock::DADateTime when(*store, "when", pinlock::DateTime{});
  EXPECT_EQ(when.Value(), pinlock::DateTime{});
  when.Set(newYear);
  // 2020-01-01 is 18262 days after 1970-01-01, and 18262 * 86400 = 1577836800.
  EXPECT_EQ(store->Get("when", DataType::Long), "1577836800");
  EXPECT_EQ(when.Value(), newYear);
  when.Set(newYear + 1500ms);
  EXPECT_EQ(when.Value(), newYear + 1s);
  // Half a second before the new year is 1577836799.5, stored as 1577836799. Rounding to the
  // nearest second would give the new year itself.
  when.Set(newYear - 500ms);
  EXPECT_EQ(when.Value(), newYear - 1s) << "rounded down, also before a whole second";
}

TEST_F(AccessorTest, ALocalDateTimeIsConvertedWithTheZonesOffset) {
  const char* previous = std::getenv("TZ");
  // The text is copied first because setenv may invalidate the pointer from getenv. Afterwards the
  // pointer is only tested for null.
  const std::string saved = previous ? previous : "";
  ::setenv("TZ", "XYZ-2", 1);  // two hours ahead of UTC
  ::tzset();
  pinlock::DADateTime when(*store, "when", pinlock::DateTime{});
  // In a POSIX TZ text the number is what must be added to local time to get UTC, so XYZ-2 puts
  // 02:00 local at 00:00 UTC.
  when.Set(local_days{2020y / January / 1} + 2h);
  EXPECT_EQ(store->Get("when", DataType::Long), "1577836800");
  // The zone belongs to the whole process, so it is put back for later tests. A variable that was
  // unset is removed again rather than left empty, and tzset makes the C library read the change.
  if (previous) {
    ::setenv("TZ", saved.c_str(), 1);
  } else {
    ::unsetenv("TZ");
  }
  ::tzset();
}

TEST_F(AccessorTest, ADateTimeOutsideTheYearsOneTo9999FailsWithARangeError) {
  pinlock::DADateTime when(*store, "when", pinlock::DateTime{});
  // This is 10000-01-01 00:00:00 UTC, the first second past the range. Writing through the store
  // skips the accessor's own check, so the read has to refuse it.
  store->Set("when", std::int64_t{253402300800});
  EXPECT_THROW((void)when.Value(), std::out_of_range);
  // The lower bound is included: this is the first second of year 1.
  store->Set("when", std::int64_t{-62135596800});
  EXPECT_EQ(when.Value(), sys_days{year{1} / January / 1});
  EXPECT_THROW(when.Set(sys_days{year{10000} / January / 1}), std::out_of_range);
}

TEST_F(AccessorTest, AnObjectSetStartsWithItsDefaultAndStoresTheWholeListAtEveryAdd) {
  pinlock::DAObjectSet<Hat> owned(*store, "hatbuyed", Hat::hat9);
  EXPECT_TRUE(owned.Contain(Hat::hat9));
  EXPECT_FALSE(owned.Contain(Hat::hat3));
  EXPECT_EQ(store->Count(), 0) << "nothing is written before the first Add";
  owned.Add(Hat::hat3);
  // The default 9 is written along with the first added value and comes before it.
  EXPECT_EQ(store->Get("hatbuyed", DataType::Dictionary), R"({"list":[9,3]})");
  // Once a list is stored it wins over the default, so Hat::none is not a member.
  pinlock::DAObjectSet<Hat> again(*store, "hatbuyed", Hat::none);
  EXPECT_TRUE(again.Contain(Hat::hat9));
  EXPECT_TRUE(again.Contain(Hat::hat3));
  EXPECT_FALSE(again.Contain(Hat::none));
  const auto version = store->versionId();
  // Adding a value already present still writes the row, which raises the version by one, but the
  // list gains no duplicate.
  again.Add(Hat::hat3);
  EXPECT_EQ(store->versionId(), version + 1);
  EXPECT_EQ(store->Get("hatbuyed", DataType::Dictionary), R"({"list":[9,3]})");
}

TEST_F(AccessorTest, AnObjectSetKeepsTheSetItLoaded) {
  pinlock::DAObjectSet<Hat> first(*store, "hatbuyed");
  // By now the first set has loaded an empty list, so the 9 added through the second one stays
  // unseen.
  EXPECT_FALSE(first.Contain(Hat::hat9));
  pinlock::DAObjectSet<Hat> second(*store, "hatbuyed");
  second.Add(Hat::hat9);
  EXPECT_FALSE(first.Contain(Hat::hat9));
  first.Add(Hat::hat3);  // its copy replaces what the other one wrote
  EXPECT_EQ(store->Get("hatbuyed", DataType::Dictionary), R"({"list":[3]})");
  // Removing the rows does not touch the copy held in memory.
  store->RemoveAll();
  EXPECT_TRUE(first.Contain(Hat::hat3));
}

TEST_F(AccessorTest, ExportAndImportMoveTheStoredTextUnchanged) {
  pinlock::DAInt coins(*store, "coins", 0);
  // Without a row there is nothing to export; the default 0 does not stand in for it.
  EXPECT_EQ(coins.Export(), std::nullopt);
  coins.Import("77");
  EXPECT_EQ(coins.Value(), 77);
  // This store is built with different arguments, yet the exported text must read the same in it.
  auto elsewhere = MemoryStore(pinlock::SqlConnection::OpenMemory(), 2, 12345);
  pinlock::DAInt moved(*elsewhere, "coins", 0);
  moved.Import(*coins.Export());
  EXPECT_EQ(moved.Value(), 77);
  EXPECT_EQ(elsewhere->Get("coins", DataType::Integer), "77");
}

TEST_F(AccessorTest, APrefixIntegerKeepsEntriesUnderTheirPrefixText) {
  pinlock::DAPrefixInt counts(*store, "k", 5);
  EXPECT_EQ(counts.Get(3), 5);
  counts.Set(3, 7);
  EXPECT_EQ(store->Get("k", DataType::Dictionary), R"({"3":"7"})");
  EXPECT_EQ(counts.Get(3), 7);
  // Integer, string and enumeration prefixes all end up as text keys in one object, in the order
  // they were first set.
  counts.Set(std::string("x"), -1);
  counts.Set(Hat::hat9, 2);
  EXPECT_EQ(store->Get("k", DataType::Dictionary), R"({"3":"7","x":"-1","hat9":"2"})");
  pinlock::DAPrefixInt again(*store, "k", 5);
  EXPECT_EQ(again.Get(Hat::hat9), 2);
  EXPECT_EQ(again.Export().size(), 3u);
}

TEST_F(AccessorTest, PrefixEntriesThatDoNotParseFallBack) {
  store->SetRawString("k", R"({"1":"x","2":"1","3":4})", DataType::Dictionary);
  pinlock::DAPrefixInt ints(*store, "k", 5);
  pinlock::DAPrefixBoolean flags(*store, "k", true);
  pinlock::DAPrefixDateTime times(*store, "k", pinlock::DateTime{} + 60s);
  EXPECT_EQ(ints.Get(1), 5);
  EXPECT_EQ(ints.Get(3), 4) << "a number where a text belongs is read from its JSON text";
  // For a boolean, "x" reads as false even though the default is true, unlike the integer and the
  // time, which give their defaults.
  EXPECT_FALSE(flags.Get(1));
  EXPECT_TRUE(flags.Get(2));
  EXPECT_EQ(times.Get(1), pinlock::DateTime{} + 60s);
  // "1" parses as one second after the epoch; the default of 60 seconds tells a parsed value from
  // a fallback.
  EXPECT_EQ(times.Get(2), pinlock::DateTime{} + 1s);
}

TEST_F(AccessorTest, APrefixOverATextThatIsNoObjectStartsEmpty) {
  // An array is valid JSON but has no keys to load, so the accessor starts without entries and its
  // first Set replaces the text.
  store->SetRawString("k", "[1,2]", DataType::Dictionary);
  pinlock::DAPrefixObject<Progress> entries(*store, "k", Progress{});
  EXPECT_TRUE(entries.Export().empty());
  entries.Set(1, Progress{1, 2, {}});
  EXPECT_EQ(entries.Get(1), (Progress{1, 2, {}}));
  // An entry's value is itself JSON text held in a JSON string, which is why its quotes are
  // escaped.
  EXPECT_EQ(store->Get("k", DataType::Dictionary), R"({"1":"{\"step\":1,\"index\":2,\"seen\":[]}"})");
}

TEST_F(AccessorTest, APrefixImportsARawTextAndReloads) {
  pinlock::DAPrefixInt counts(*store, "k", 0);
  counts.Set(1, 1);
  const auto raw = counts.ExportRaw();
  // Stops the test here if there is no text, since raw is dereferenced below.
  ASSERT_TRUE(raw);
  counts.ImportRaw(R"({"2":"9"})");
  // The import replaces the whole object, so the entry for 1 is gone and its default 0 is read.
  EXPECT_EQ(counts.Get(1), 0);
  EXPECT_EQ(counts.Get(2), 9);
  counts.ImportRaw(*raw);
  EXPECT_EQ(counts.Get(1), 1);
}

}  // namespace
