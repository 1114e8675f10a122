/*
 * Checks the loader of the hat and animal catalogue, first on the shipped data and then on small
 * files written to a temporary folder. The shipped file is held against the lists of enum members
 * and against every language, so a new hat or animal needs an entry and a translated name. The
 * other files show which values are read and which are refused, and that a refusal is a
 * DataFileError naming the file and the field.
 */
#include "collection/catalogue.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "services/localization.hpp"
#include "services/text_keys.hpp"
#include "support/bad_data_files.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock;

namespace {
// The data folder of the source tree, passed in by the build, so the test reads the files that
// ship.
const std::filesystem::path kData(PINLOCK_SOURCE_DATA_DIR);
}

TEST(CatalogueData, ListsEveryHatAndEveryAnimalOnceWithANameInEveryLanguage) {
  const Catalogue c = Catalogue::Load(kData / "catalogue.json");
  std::set<Hat> hats;
  for (const auto& e : c.hats) hats.insert(e.id);
  EXPECT_EQ(hats, std::set<Hat>(ALL_HATS.begin(), ALL_HATS.end()));
  // The set above swallows repeats; only the length of the list shows that no hat is entered
  // twice.
  EXPECT_EQ(c.hats.size(), 10u);
  std::set<AnimalId> animals;
  for (const auto& e : c.animals) animals.insert(e.id);
  EXPECT_EQ(animals, std::set<AnimalId>(ALL_ANIMALS.begin(), ALL_ANIMALS.end()));
  EXPECT_EQ(c.animals.size(), 9u);

  const Localization l = Localization::LoadFolder(kData / "lang");
  for (const auto& language : l.GetAllLanguages()) {
    for (const auto& e : c.hats) {
      // The key is built from the enum member's name, so renaming a member means changing the
      // catalogue and each language file too.
      EXPECT_EQ(e.nameKey, std::string(text::HAT_NAME_PREFIX) + MemberName(e.id));
      EXPECT_TRUE(l.HasTerm(e.nameKey, language)) << language << " " << e.nameKey;
    }
    for (const auto& e : c.animals) {
      EXPECT_EQ(e.nameKey, std::string(text::ANIMAL_NAME_PREFIX) + MemberName(e.id));
      EXPECT_TRUE(l.HasTerm(e.nameKey, language)) << language << " " << e.nameKey;
    }
  }
  EXPECT_EQ(l.Translate("animal.snak", "eng"), "Snake");
}

TEST(Catalogue, ReadsPlacementsAndPictures) {
  testing_support::TempDir dir;
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Load opens it.
  std::ofstream(dir.path() / "c.json") << R"({"hats":[{"id":"hat3Crown","name":"hat.hat3Crown",
      "position":[0,1.5,0.25],"rotation":[0,0,0,2],"scale":[2,2,2],"mesh":"m","material":"t","thumbnail":"p.png"}],
      "animals":[{"id":"owl","name":"animal.owl","thumbnail":"owl.png"}]})";
  const Catalogue c = Catalogue::Load(dir.path() / "c.json");
  ASSERT_EQ(c.hats.size(), 1u);
  EXPECT_EQ(c.hats[0].id, Hat::hat3Crown);
  EXPECT_EQ(c.hats[0].position, glm::vec3(0.0f, 1.5f, 0.25f));
  // The file gives rotations as x, y, z, w. The length here is 2, so w = 2 comes out as 1.
  EXPECT_FLOAT_EQ(c.hats[0].rotation.w, 1.0f);  // normalised
  EXPECT_EQ(c.hats[0].scale, glm::vec3(2.0f));
  EXPECT_EQ(c.hats[0].mesh, "m");
  EXPECT_EQ(c.hats[0].material, "t");
  EXPECT_EQ(c.hats[0].thumnail, "p.png");
  ASSERT_EQ(c.animals.size(), 1u);
  EXPECT_EQ(c.animals[0].id, AnimalId::owl);
  EXPECT_EQ(c.animals[0].thumbnail, "owl.png");
}

TEST(Catalogue, BadEntriesAreReportedWithTheFileAndTheField) {
  // The fields of a valid hat without its id and braces; the cases put an id in front, so that the
  // id is the only thing wrong.
  const std::string hat =
      R"("name":"n","position":[0,0,0],"rotation":[0,0,0,1],"scale":[1,1,1],"mesh":"m","material":"t","thumbnail":"p")";
  struct Case {
    std::string text;
    std::string field;
  };
  // Some values are well formed and still refused: hatUndefined and none are members but no
  // catalogue items, an all-zero rotation has no direction to normalise, and a name may not be
  // empty. A repeated id is blamed on the second entry, index 1.
  const std::vector<Case> cases = {
      {"{", "is not valid JSON"},
      {R"({"animals":[]})", "hats: is missing"},
      {R"({"hats":[]})", "animals: is missing"},
      {R"({"hats":[{"id":"hat11",)" + hat + "}],\"animals\":[]}", "hats[0].id"},
      {R"({"hats":[{"id":"hatUndefined",)" + hat + "}],\"animals\":[]}", "hats[0].id"},
      {R"({"hats":[{"id":"hat1Flower",)" + hat + R"(},{"id":"hat1Flower",)" + hat + "}],\"animals\":[]}",
       "hats[1].id: hat1Flower has another entry"},
      {R"({"hats":[{"id":"hat1Flower","name":"n","position":[0,0],"rotation":[0,0,0,1],"scale":[1,1,1],"mesh":"m","material":"t","thumbnail":"p"}],"animals":[]})",
       "hats[0].position"},
      {R"({"hats":[{"id":"hat1Flower","name":"n","position":[0,0,0],"rotation":[0,0,0,0],"scale":[1,1,1],"mesh":"m","material":"t","thumbnail":"p"}],"animals":[]})",
       "hats[0].rotation"},
      {R"({"hats":[{"id":"hat1Flower","name":"n","position":[0,0,0],"rotation":[0,0,0,1],"scale":[1,1,1],"material":"t","thumbnail":"p"}],"animals":[]})",
       "hats[0].mesh: is missing"},
      {R"({"hats":[],"animals":[{"id":"none","name":"n","thumbnail":"p"}]})", "animals[0].id"},
      {R"({"hats":[],"animals":[{"id":"owl","name":"","thumbnail":"p"}]})", "animals[0].name"},
      {R"({"hats":[],"animals":[{"id":"owl","name":"n","thumbnail":"p"},{"id":"owl","name":"n","thumbnail":"p"}]})",
       "animals[1].id"},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so no file is left over from the one before.
    testing_support::TempDir dir;
    std::ofstream(dir.path() / "catalogue.json") << c.text;
    try {
      (void)Catalogue::Load(dir.path() / "catalogue.json");
      // Reached only if Load accepted the text; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "loaded: " << c.text;
    } catch (const DataFileError& e) {
      const std::string message = e.what();
      // Looks for the file name and the field together, so a message that names the right field
      // under another file fails.
      EXPECT_NE(message.find("catalogue.json: " + c.field), std::string::npos) << message;
    }
  }
  // A file that cannot be opened gives the same exception type as one with bad content, so callers
  // need a single handler.
  EXPECT_THROW((void)Catalogue::Load("/nonexistent/catalogue.json"), DataFileError);
}

TEST(Catalogue, AFileBeyondItsBoundsNamesTheFieldAndTheBound) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "catalogue.json";
  std::string animals = R"({"id":"owl","name":"n","thumbnail":"p"})";
  // One entry and 64 copies make 65, one over the bound. They all share an id, so the expected
  // message also shows that the count is checked before repeats are.
  for (int i = 0; i < 64; ++i) animals += R"(,{"id":"owl","name":"n","thumbnail":"p"})";
  // Each case is the text, the field and the problem. The field is empty where the fault lies with
  // the file as a whole, as with its size or its nesting.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {testing_support::LargerThan(Catalogue::kMaxFileBytes), "",
       "is larger than 1048576 bytes (Catalogue::kMaxFileBytes)"},
      {testing_support::NestedTooDeep("hats"), "", "nests arrays and objects deeper than 64 levels"},
      {R"({"hats":[],"animals":[)" + animals + "]}", "animals", "has 65 items; at most 64 (Catalogue::kMaxEntries)"},
      {R"({"hats":{},"animals":[]})", "hats", "must be a list, not an object"},
  };
  for (const auto& [text, field, problem] : cases) {
    std::ofstream(file, std::ios::trunc) << text;
    testing_support::ExpectRefused([&] { (void)Catalogue::Load(file); }, file, field, problem);
  }
}

TEST(CollectionNames, MemberNamesRoundTrip) {
  // The lookup returns an optional, and comparing it with the member fails for an empty one too.
  for (Hat h : ALL_HATS) EXPECT_EQ(HatFromName(MemberName(h)), h);
  for (AnimalId a : ALL_ANIMALS) EXPECT_EQ(AnimalFromName(MemberName(a)), a);
  EXPECT_EQ(MemberName(Hat::hat3Crown), "hat3Crown");
  EXPECT_EQ(MemberName(AnimalId::owl), "owl");
  EXPECT_EQ(MemberName(AnimalId::none), "none");
  EXPECT_FALSE(IsOwnableHat(Hat::hatUndefined));
  // Only the full member name is accepted, not a part of it such as the end of hat3Crown.
  EXPECT_FALSE(HatFromName("crown").has_value());
}
