/*
 * Checks the document kept in memory as a map from key to text, and the view that lays one
 * document over another. Setters turn values into the same texts as the table does and getters
 * parse them on reading, so a value's type is not remembered. The view asks the override whether
 * it has the key, then sends the typed read to that document or to the parent. Both work through a
 * common interface, so a table can take either place.
 */
#include "persistence/document_dic.hpp"

#include <gtest/gtest.h>

#include "persistence/document_override_dic.hpp"
#include "persistence/errors.hpp"
#include "store_fixture.hpp"

namespace {

using pinlock::DataType;
using pinlock::Dictionary;
using pinlock::DocumentDic;
using pinlock::DocumentOverrideDic;

struct Record {
  std::int32_t step = 0;
  std::string name;
  friend bool operator==(const Record&, const Record&) = default;
  // Pairs each stored name with a member pointer. This list is what lets Set write a Record as a
  // dictionary and GetObject rebuild it.
  static constexpr auto DocumentFields() {
    return std::tuple{pinlock::DocumentField{"step", &Record::step}, pinlock::DocumentField{"name", &Record::name}};
  }
};

TEST(DocumentDic, FromAJsonObjectEveryMemberIsKeptAsItsJsonText) {
  DocumentDic doc(std::string_view(R"({"a": 5, "b": "x", "c": true, "d": {"e": 1}})"));
  EXPECT_EQ(doc.Get("a", DataType::String), "5");
  EXPECT_EQ(doc.Get("b", DataType::String), "\"x\"");
  EXPECT_EQ(doc.Get("c", DataType::String), "true");
  EXPECT_EQ(doc.Get("d", DataType::String), R"({"e":1})");
  EXPECT_EQ(doc.GetInt("a", 0), 5);
  // The JSON text of a string includes its quotes, and GetString returns the text unchanged, so
  // the quotes are part of the value.
  EXPECT_EQ(doc.GetString("b", ""), "\"x\"");
  EXPECT_FALSE(doc.GetBoolean("c", true)) << "only the text 1 is true";
  const auto d = doc.GetDictionary("d", std::nullopt);
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->at("e").is_number_integer());
  EXPECT_EQ(d->at("e").get<std::int64_t>(), 1);
  EXPECT_EQ(doc.GetInt("z", 7), 7);
  EXPECT_THROW((void)doc.GetInt("b", 0), pinlock::FormatError);
}

TEST(DocumentDic, ATextThatIsNoJsonObjectGivesAnEmptyDocument) {
  // An array, a bare number and a truncated object count as no object, just like plain text; none
  // of them throws.
  for (const char* text : {"[1, 2]", "not json", "", "5", "{\"a\":"}) {
    DocumentDic doc{std::string_view(text)};
    EXPECT_TRUE(doc.data().empty()) << text;
  }
}

TEST(DocumentDic, OneKeyHoldsOneValueWhateverItsType) {
  DocumentDic doc;
  doc.Set("k", true);
  EXPECT_TRUE(doc.GetBoolean("k", false));
  doc.Set("k", 12);
  // The text "12" replaced the "1" of the boolean, and any getter may try to parse it. In the
  // table, these writes would have made separate rows.
  EXPECT_EQ(doc.GetString("k", ""), "12");
  EXPECT_EQ(doc.GetLong("k", 0), 12);
  doc.Set("k", Record{3, "three"});
  EXPECT_EQ(doc.GetObject<Record>("k", Record{}), (Record{3, "three"}));
  doc.Set("k", pinlock::List{1, "a"});
  EXPECT_EQ(doc.GetString("k", ""), R"([1,"a"])");
  // The key is there but holds a list, so the result is no value instead of the default.
  EXPECT_EQ(doc.GetDictionary("k", Dictionary{}), std::nullopt);
}

TEST(DocumentDic, ReadsBackExactlyAsTheTableDoes) {
  auto table = persistence_test::MemoryStore(pinlock::SqlConnection::OpenMemory());
  DocumentDic doc;
  for (pinlock::IDocumentDASet* target : std::vector<pinlock::IDocumentDASet*>{table.get(), &doc}) {
    target->Set("f", 2.5f);
    target->Set("d", Dictionary{{"x", 1.25}, {"y", nullptr}});
    target->Set("r", Record{1, "é"});
  }
  EXPECT_EQ(doc.Get("f", DataType::Float), table->Get("f", DataType::Float));
  EXPECT_EQ(doc.Get("d", DataType::Dictionary), table->Get("d", DataType::Dictionary));
  EXPECT_EQ(doc.Get("r", DataType::Dictionary), table->Get("r", DataType::Dictionary));
}

TEST(DocumentDic, OverTheCallersDictionaryUntilRemoveAll) {
  pinlock::TextDictionary mine{{"a", "1"}};
  // The document works directly on the caller's map: changes on either side show on the other, and
  // the map must outlive this use.
  DocumentDic doc(mine);
  doc.Set("b", 2);
  EXPECT_EQ(mine.at("b"), "2");
  mine["c"] = "3";
  EXPECT_EQ(doc.GetInt("c", 0), 3);
  // RemoveAll detaches the document and gives it an empty map of its own. The caller's map keeps
  // a, b and c, and the later write of d does not reach it.
  doc.RemoveAll();
  EXPECT_FALSE(doc.HasKey("a"));
  EXPECT_FALSE(doc.HasKey("c"));
  EXPECT_EQ(mine.size(), 3u);
  doc.Set("d", 4);
  EXPECT_FALSE(mine.contains("d"));
}

TEST(DocumentDic, ToDicStringStringOfNothingIsEmpty) {
  EXPECT_TRUE(DocumentDic::ToDicStringString(nullptr).empty());
  const auto texts = DocumentDic::ToDicStringString(Dictionary{{"t", "x"}, {"n", nullptr}, {"l", pinlock::List{}}});
  EXPECT_EQ(texts.at("t"), "\"x\"");
  // A null member is kept as the text "null", not dropped.
  EXPECT_EQ(texts.at("n"), "null");
  EXPECT_EQ(texts.at("l"), "[]");
}

TEST(DocumentOverrideDic, TheOverrideWinsForEveryKeyItHasAtAll) {
  DocumentDic parent;
  DocumentDic over;
  parent.Set("onlyParent", 1);
  parent.Set("both", 2);
  over.Set("both", 3);
  over.Set("text", "abc");
  parent.Set("text", 4);
  DocumentOverrideDic view(over, parent);
  EXPECT_EQ(view.GetInt("onlyParent", 0), 1);
  EXPECT_EQ(view.GetInt("both", 0), 3);
  EXPECT_EQ(view.GetInt("neither", 9), 9);
  EXPECT_TRUE(view.HasKey("onlyParent"));
  EXPECT_TRUE(view.HasKey("both"));
  EXPECT_FALSE(view.HasKey("neither"));
  // The override holds "text" in a form that is no number: its getter fails, the parent is not tried.
  EXPECT_THROW((void)view.GetInt("text", 0), pinlock::FormatError);
  // Views follow their documents and may be stacked.
  DocumentDic top;
  // The lower view serves as parent here. "both" is missing in top, so the read goes on to view,
  // which finds 3 in its own override.
  DocumentOverrideDic stacked(top, view);
  top.Set("onlyParent", 5);
  EXPECT_EQ(stacked.GetInt("onlyParent", 0), 5);
  EXPECT_EQ(stacked.GetInt("both", 0), 3);
}

TEST(DocumentOverrideDic, ATableKeyOfAnotherTypeHidesTheParent) {
  auto table = persistence_test::MemoryStore(pinlock::SqlConnection::OpenMemory(), 1);
  DocumentDic local(std::string_view(R"({"pause": 30})"));
  DocumentOverrideDic view(*table, local);
  EXPECT_EQ(view.GetInt("pause", 0), 30);
  table->Set("pause", 45);
  EXPECT_EQ(view.GetInt("pause", 0), 45);
  // The Integer row has to go first; otherwise GetInt would still find its 45 beside the new Long
  // row.
  table->RemoveAll();
  table->Set("pause", std::int64_t{45});
  // HasKey ignores the type, so the view picks the table. GetInt finds no Integer row there and
  // returns the default 0, not the 30 of the parent.
  EXPECT_EQ(view.GetInt("pause", 0), 0) << "the table has the key, under another type";
}

}  // namespace
