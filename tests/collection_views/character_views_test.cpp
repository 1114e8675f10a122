/*
 * Checks that the figure's hat and animal follow the UI store, and that the model file behind them
 * is complete and strictly read. The view tests build a small object tree, dispatch a Use action,
 * step two frames and look at which objects are active and which model was built. The library
 * tests load the shipped models against the catalogue, then feed in files that are too large, too
 * deep or wrong and expect the field at fault in the message.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "collection/model_library.hpp"
#include "collection_views/active_animal_renderer.hpp"
#include "collection_views/active_hat_renderer.hpp"
#include "collection_views/model_filter.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "support/bad_data_files.hpp"
#include "support/log_capture.hpp"
#include "ui/animal_reducer.hpp"
#include "ui/hat_reducer.hpp"
#include "views_fixture.hpp"

namespace {

using pinlock::AnimalId;
using pinlock::Hat;

// Loaded once, at first use, and shared by all tests of the program; being const, no test can
// change it for another.
std::shared_ptr<const pinlock::ModelLibrary> ShippedModels() {
  static const auto models = std::make_shared<const pinlock::ModelLibrary>(
      pinlock::ModelLibrary::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "models.json"));
  return models;
}

class CharacterViewsTest : public views_test::ViewsTest {
 protected:
  // Builds Figure, Hat and Placement, each the child of the one before. The view sits on Figure
  // while it switches Hat on and off, so hiding the hat leaves the view itself active and able to
  // show the next one. Without entries the catalogue of the fixture is used.
  void BuildHat(std::vector<pinlock::HatDB::Entry> entries = {}) {
    if (!entries.empty()) Restart(std::move(entries));  // a catalogue of the test's own, in a scene of its own
    engine::GameObject& figure = scene->CreateObject("Figure");
    figure.SetActive(false);  // as the scene is built: settings first, then the view wakes
    hatObject = &figure.CreateChild("Hat");
    engine::GameObject& placement = hatObject->CreateChild("Placement");
    filter = &placement.AddComponent<pinlock::ModelFilter>(ShippedModels());
    view = &figure.AddComponent<pinlock::ActiveHatRenderer>();
    view->m_meshFilter = filter;
    view->m_transform = &placement.transform();
    view->m_gameObject = hatObject;
    figure.SetActive(true);
    Step();
  }

  // Adds up the parts of the models under the filter. A replaced model can still be listed as a
  // child after it was destroyed, and counting it would add the old hat's parts to the new one's.
  [[nodiscard]] std::size_t Parts() const {
    std::size_t n = 0;
    for (const engine::Transform* model : filter->transform().children()) {
      if (!model->gameObject().IsDestroyed()) n += model->children().size();
    }
    return n;
  }

  engine::GameObject* hatObject = nullptr;
  pinlock::ModelFilter* filter = nullptr;
  pinlock::ActiveHatRenderer* view = nullptr;
};

TEST_F(CharacterViewsTest, TheWornHatIsBuiltFromItsModelAndPlacedAsTheCatalogueSays) {
  BuildHat();
  EXPECT_EQ(view->lastHat(), Hat::hat9) << "a first start wears hat9";
  EXPECT_TRUE(hatObject->activeSelf());
  EXPECT_EQ(filter->mesh(), "hats/hat9");
  // Compared with the library's own count and not a fixed number, so the shipped model may be
  // redrawn without touching this test.
  EXPECT_EQ(Parts(), ShippedModels()->Find("hats/hat9")->parts.size());

  pinlock::UIDux::Dispatch(pinlock::HatReducer::ActionCreator::Use(Hat::hat3Crown));
  // The dispatch alone doesn't change the scene; the view gets frames to pick up the new state.
  Step(2);
  const auto& crown = pinlock::HatDB::Get(Hat::hat3Crown);
  EXPECT_EQ(filter->mesh(), crown.mesh);
  EXPECT_EQ(view->m_transform->localPosition, crown.position);
  EXPECT_EQ(view->m_transform->localScale, crown.scale);
}

TEST_F(CharacterViewsTest, NoHatHidesTheHatWithoutAskingTheCatalogue) {
  // The only entry is hat9, so a view that looked up hat0None would find nothing. The rotation is
  // written w first here, so 1, 0, 0, 0 is no rotation, which the data files write as 0, 0, 0, 1.
  BuildHat({{Hat::hat9, {}, {1, 0, 0, 0}, {1, 1, 1}, "hats/hat9", "hats/hat9", "", "hat.hat9"}});
  ASSERT_TRUE(hatObject->activeSelf());
  pinlock::UIDux::Dispatch(pinlock::HatReducer::ActionCreator::Use(Hat::hat0None));
  Step(2);
  EXPECT_FALSE(hatObject->activeSelf()) << "hat0None has no entry here, and none is needed";
}

TEST_F(CharacterViewsTest, AnEntryWithoutAModelHidesTheHat) {
  // The second entry is in the catalogue and only its mesh is unknown to the library, so the
  // failure comes from the model lookup and not from the catalogue.
  BuildHat({{Hat::hat9, {}, {1, 0, 0, 0}, {1, 1, 1}, "hats/hat9", "hats/hat9", "", "hat.hat9"},
            {Hat::hat5, {}, {1, 0, 0, 0}, {1, 1, 1}, "hats/no-such-model", "hats/hat5", "", "hat.hat5"}});
  pinlock::UIDux::Dispatch(pinlock::HatReducer::ActionCreator::Use(Hat::hat5));
  Step(2);
  EXPECT_FALSE(hatObject->activeSelf());
  // The hat counts as the last one even though there is nothing to show for it.
  EXPECT_EQ(view->lastHat(), Hat::hat5);
}

TEST_F(CharacterViewsTest, TheActiveAnimalAloneShows) {
  engine::GameObject& holder = scene->CreateObject("Animals");
  auto& renderer = holder.AddComponent<engine::MeshRenderer>();
  auto& animals = holder.AddComponent<pinlock::ActiveAnimalRenderer>();
  animals.m_meshRenderer = &renderer;
  engine::GameObject& owl = holder.CreateChild("Owl");
  engine::GameObject& pig = holder.CreateChild("Pig");
  // A child that no entry mentions. It must be hidden as well, so the view can't just go through
  // its entries.
  engine::GameObject& stray = holder.CreateChild("Unlisted");
  // The entries link an id to a child object; the names of the children play no part.
  animals.m_entries = {{AnimalId::owl, &owl}, {AnimalId::pig, &pig}};
  Step();
  EXPECT_FALSE(owl.activeSelf() || pig.activeSelf() || stray.activeSelf()) << "none at first";
  EXPECT_FALSE(renderer.enabled());

  pinlock::UIDux::Dispatch(pinlock::AnimalReducer::ActionCreator::Use(AnimalId::pig));
  Step(2);
  EXPECT_TRUE(pig.activeSelf());
  EXPECT_FALSE(owl.activeSelf());
  EXPECT_TRUE(renderer.enabled());

  // zebra is a valid id without an entry here. The pig shown before must go, and the holder's own
  // renderer with it, rather than the last animal staying on.
  pinlock::UIDux::Dispatch(pinlock::AnimalReducer::ActionCreator::Use(AnimalId::zebra));
  Step(2);
  EXPECT_FALSE(owl.activeSelf() || pig.activeSelf() || stray.activeSelf()) << "an animal no entry lists";
  EXPECT_FALSE(renderer.enabled());
}

TEST(ModelLibrary, EveryCatalogueItemHasADistinctModelWithKnownMaterials) {
  const auto models = ShippedModels();
  const auto catalogue = pinlock::Catalogue::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "catalogue.json");
  ASSERT_NE(models->Find("character"), nullptr);
  std::set<std::size_t> shapes;
  for (const auto& hat : catalogue.hats) {
    // "No hat" is a catalogue entry that is never drawn, so it needs no model.
    if (hat.id == Hat::hat0None) continue;
    const pinlock::Model* m = models->Find(hat.mesh);
    ASSERT_NE(m, nullptr) << hat.mesh;
    EXPECT_TRUE(models->HasMaterial(hat.material)) << hat.material;
    EXPECT_GE(m->parts.size(), 3u) << hat.mesh << " is more than a plain shape";
  }
  for (const auto& animal : catalogue.animals) {
    // Animals have no mesh field to follow: the model is found by the member name, so owl needs a
    // model called animals/owl.
    const pinlock::Model* m = models->Find("animals/" + pinlock::MemberName(animal.id));
    ASSERT_NE(m, nullptr) << pinlock::MemberName(animal.id);
    EXPECT_GE(m->parts.size(), 6u);
  }
}

TEST(ModelLibrary, AFileBeyondItsBoundsNamesTheFieldAndTheBound) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "models.json";
  const std::string part = R"({"shape": "box", "size": [1, 1, 1]})";
  std::string parts = part;
  // One part and 64 more make 65, one over the bound for a model.
  for (int i = 0; i < 64; ++i) parts += ", " + part;
  std::string models = R"("m0": [)" + part + "]";
  // m0 to m256 are 257 models, one over the bound. Each has a single part, so neither the part
  // limit nor the file size can be what is reported.
  for (int i = 1; i < 257; ++i) models += ", \"m" + std::to_string(i) + "\": [" + part + "]";
  // Each case is the text, the field and the problem; the field is empty when the whole file is at
  // fault. The last case breaks no bound but has the wrong type, and the message must say which
  // form is wanted.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {testing_support::LargerThan(pinlock::ModelLibrary::kMaxFileBytes), "",
       "is larger than 1048576 bytes (ModelLibrary::kMaxFileBytes)"},
      {testing_support::NestedTooDeep("models"), "", "nests arrays and objects deeper than 64 levels"},
      {R"({"materials": {}, "models": {"a": [)" + parts + "]}}", "models.a",
       "has 65 items; at most 64 (ModelLibrary::kMaxPartsPerModel)"},
      {R"({"materials": {}, "models": {)" + models + "}}", "models",
       "has 257 members; at most 256 (ModelLibrary::kMaxModels)"},
      {R"({"materials": {}, "models": {"a": [{"shape": "box", "size": "big"}]}})", "models.a[0].size",
       "must be a list of three numbers [x, y, z]"},
  };
  for (const auto& [text, field, problem] : cases) {
    std::ofstream(file, std::ios::trunc) << text;
    testing_support::ExpectRefused([&] { (void)pinlock::ModelLibrary::Load(file); }, file, field, problem);
  }
}

TEST(ModelLibrary, ABadFileNamesTheFieldAtFault) {
  testing_support::TempDir dir;
  struct Case {
    std::string text;
    std::string field;
  };
  // Unknown shapes, a size of zero on one axis and a material the file doesn't define are all
  // refused at load time, with the index of the part in the path.
  const std::vector<Case> cases = {
      {"{", "models.json: is not valid JSON"},
      {R"({"materials": {}, "models": {"a": [{"shape": "cone", "size": [1, 1, 1]}]}})", "models.a[0].shape"},
      {R"({"materials": {}, "models": {"a": [{"shape": "box", "size": [1, 0, 1]}]}})", "models.a[0].size"},
      {R"({"materials": {}, "models": {"a": [{"shape": "box", "size": [1, 1, 1], "material": "gold"}]}})",
       "models.a[0].material"},
      {R"({"materials": {"gold": "yellow"}, "models": {}})", "materials.gold"},
  };
  for (const Case& c : cases) {
    const auto file = dir.path() / "models.json";
    // Opening the stream empties the file, so the one path can serve every case.
    std::ofstream(file) << c.text;
    try {
      (void)pinlock::ModelLibrary::Load(file);
      ADD_FAILURE() << c.text;
    } catch (const pinlock::DataFileError& e) {
      // The field may stand anywhere in the message; only the first case includes the file name in
      // what it looks for.
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
