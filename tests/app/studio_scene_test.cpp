/*
 * Checks that the studio scene shows what it is asked to frame: a hat on the character, or an
 * animal with the hat gone. Each test calls a Frame method on the built studio, steps the world so
 * the change takes effect, and then reads active flags and meshes from the scene's objects.
 */
#include "app/studio_scene.hpp"

#include <gtest/gtest.h>

#include "collection/hat_db.hpp"
#include "collection/model_library.hpp"
#include "collection_views/active_animal_renderer.hpp"
#include "collection_views/model_filter.hpp"
#include "debug/change_hat_studio_tool.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/player_environment.hpp"

namespace pinlock {
namespace {

class StudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    studio_ = BuildStudio(world_.CreateScene("Studio"), Catalogue::LoadGameData(),
                          std::make_shared<const ModelLibrary>(ModelLibrary::LoadGameData()));
    Step();
  }
  void Step() { testing_support::StepFrames(world_, 2); }
  // The hat's holder is off while no hat is worn: look among inactive objects too.
  [[nodiscard]] const ModelFilter& HatHolder() const {
    return *studio_.hatTool->gameObject().GetComponentInChildren<ModelFilter>(true);
  }
  [[nodiscard]] bool HatShown() const { return HatHolder().transform().parent()->gameObject().activeSelf(); }

  // Declared before the world, so it is set up first and destroyed last.
  testing_support::PlayerEnvironment player_{"studio-device"};
  engine::World world_;
  Studio studio_;
};

TEST_F(StudioTest, TheStudioToolPutsEachHatOnTheCharacterWhateverTheStoreSays) {
  for (const Hat hat : ALL_HATS) {
    if (hat == Hat::hat0None) continue;
    studio_.FrameHat(hat);
    Step();
    EXPECT_TRUE(HatShown()) << MemberName(hat);
    EXPECT_EQ(HatHolder().mesh(), HatDB::Get(hat).mesh) << MemberName(hat);
  }
  // The loop leaves the last hat on, so this also proves that a worn hat is taken off.
  studio_.FrameHat(Hat::hat0None);
  Step();
  EXPECT_FALSE(HatShown());
}

TEST_F(StudioTest, AnAnimalStandsAloneBesideTheBareCharacter) {
  // A hat is put on first; otherwise the check that none is shown could pass without FrameAnimal
  // doing anything.
  studio_.FrameHat(Hat::hat3Crown);
  Step();
  studio_.FrameAnimal(AnimalId::pig);
  Step();
  EXPECT_FALSE(HatShown());
  // The loop alone would pass if no entry were the pig; the count rules that out.
  int shown = 0;
  for (const auto& entry : studio_.animal->m_entries) {
    shown += entry.gameObject->activeSelf() ? 1 : 0;
    EXPECT_EQ(entry.gameObject->activeSelf(), entry.id == AnimalId::pig);
  }
  EXPECT_EQ(shown, 1);
}

}  // namespace
}  // namespace pinlock
