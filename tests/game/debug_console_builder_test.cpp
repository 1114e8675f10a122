/*
 * Checks who gets the debug console and how its panel is laid out. The fixture sets up a store
 * scene for one device name, and Build runs BuildDebugConsole in it with an allowlist of device
 * digests. A device off the list must get no object and no log line, while a listed one gets a
 * toggle and a panel. Whether the panel starts open is a static setting on DebugRenderer, so it
 * has to be set before Build and is put back after each test.
 */
#include "game/debug_console_builder.hpp"

#include <gtest/gtest.h>

#include "collection/animal_db.hpp"
#include "collection/catalogue.hpp"
#include "collection/hat_db.hpp"
#include "core/master_dux.hpp"
#include "debug/console_allowlist.hpp"
#include "debug/debug_console.hpp"
#include "debug/debug_renderer.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "services/loading_scenes.hpp"
#include "support/log_capture.hpp"
#include "support/store_scene.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {
namespace {

constexpr const char* kDevice = "console-builder-device";

class DebugConsoleBuilderTest : public testing_support::StoreSceneTest {
 protected:
  DebugConsoleBuilderTest() : StoreSceneTest(kDevice) {}

  void SetUp() override { Restart(); }
  // This override reads catalogue_, which is not yet constructed while the base class constructor
  // runs. Restart is therefore called from SetUp, when the object is complete.
  void AddStores(engine::GameObject& stores) override {
    stores.AddComponent<HatDB>(catalogue_.hats);
    stores.AddComponent<AnimalDB>(catalogue_.animals);
    stores.AddComponent<MasterDux>();
    stores.AddComponent<UIDux>();
  }
  // The open-at-start setting is static and outlives the scene, so a test that left it on would
  // change the ones after it.
  void TearDown() override {
    StoreSceneTest::TearDown();
    DebugRenderer::SetOpenAtStart(false);
  }

  // Activates what was built and steps twice before anything is checked. The result is null when
  // the allowlist does not admit the device; the activation and the steps run in that case too.
  engine::GameObject* Build(const std::vector<std::string>& allowlist) {
    SceneBuilder builder(*scene);
    engine::GameObject* root = BuildDebugConsole(builder, allowlist);
    builder.ActivateAll();
    Step(2);
    return root;
  }
  [[nodiscard]] std::size_t ObjectCount() const { return scene->objects().size(); }

  const Catalogue catalogue_ = Catalogue::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "catalogue.json");
};

TEST_F(DebugConsoleBuilderTest, NothingIsBuiltForADeviceOffTheList) {
  const std::size_t before = ObjectCount();
  // Tries an empty list and a list that holds only another device's digest. The object count is
  // compared as well, so not even an empty root may be left in the scene.
  for (const auto& allowlist :
       {std::vector<std::string>{}, std::vector<std::string>{DebugConsole::DeviceDigest("x")}}) {
    EXPECT_EQ(Build(allowlist), nullptr);
    EXPECT_EQ(ObjectCount(), before);
    EXPECT_EQ(world->FindObjectOfType<DebugRenderer>(), nullptr);
  }
}

TEST_F(DebugConsoleBuilderTest, AskedToOpenOnADeviceOffTheListItGivesNoHint) {
  DebugRenderer::SetOpenAtStart(true);
  testing_support::LogCapture log;
  EXPECT_EQ(Build({}), nullptr);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;
}

TEST_F(DebugConsoleBuilderTest, TheShippedBuildAllowsNoDevice) {
  // Putting any digest into the built-in list makes this test fail.
  EXPECT_TRUE(BuiltInConsoleAllowlist().empty());
  EXPECT_EQ(Build(BuiltInConsoleAllowlist()), nullptr);
}

TEST_F(DebugConsoleBuilderTest, TheButtonsAndTheTextLineNeverOverlapAndStayOnThePanel) {
  DebugRenderer::SetOpenAtStart(true);
  engine::GameObject* root = Build({DebugConsole::DeviceDigest(kDevice)});
  ASSERT_NE(root, nullptr);
  auto* renderer = root->GetComponent<DebugRenderer>();
  const glm::vec4 panel = renderer->m_content->GetComponent<engine::RectTransform>()->CanvasRect();
  std::vector<std::pair<std::string, glm::vec4>> boxes;
  for (engine::Transform* child : renderer->m_buttonList->children()) {
    boxes.emplace_back(child->gameObject().name(),
                       child->gameObject().GetComponent<engine::RectTransform>()->CanvasRect());
  }
  // A lower bound, so the comparisons below cannot pass on a list that is nearly empty. The text
  // line is added after it and does not count as a button.
  ASSERT_GE(boxes.size(), 13u);
  boxes.emplace_back("text line", renderer->m_text->gameObject().GetComponent<engine::RectTransform>()->CanvasRect());
  // Strict comparisons let neighbours share an edge: a box from x 0 with width 10 and one starting
  // at x 10 do not overlap.
  const auto overlap = [](glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
  };
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const auto& [name, box] = boxes[i];
    EXPECT_TRUE(box.x >= panel.x && box.y >= panel.y && box.x + box.z <= panel.x + panel.z &&
                box.y + box.w <= panel.y + panel.w)
        << name << " leaves the panel";
    // Starting at i + 1 compares each pair once and no box with itself; 14 boxes make 91 pairs.
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      EXPECT_FALSE(overlap(box, boxes[j].second)) << name << " overlaps " << boxes[j].first;
    }
  }
}

TEST_F(DebugConsoleBuilderTest, AnAllowlistedDeviceGetsTheToggleAndTheConsoleOpensAtStartWhenAsked) {
  DebugRenderer::SetOpenAtStart(true);
  engine::GameObject* root = Build({DebugConsole::DeviceDigest(kDevice)});
  ASSERT_NE(root, nullptr);
  auto* renderer = root->GetComponent<DebugRenderer>();
  ASSERT_NE(renderer, nullptr);
  EXPECT_TRUE(renderer->m_content->activeInHierarchy()) << "--console opens the panel";

  std::vector<engine::Button*> buttons;
  root->GetComponentsInChildren(buttons);
  const auto toggle =
      std::find_if(buttons.begin(), buttons.end(), [](auto* b) { return b->gameObject().name() == "Debug Toggle"; });
  ASSERT_NE(toggle, buttons.end());
  (*toggle)->Click();
  // The panel was open from the start, so a single click on the toggle has to close it.
  EXPECT_FALSE(renderer->m_content->activeInHierarchy());
  EXPECT_GE(buttons.size(), 12u) << "the toggle and the console's buttons";

  ASSERT_NE(renderer->m_fps, nullptr);
  EXPECT_FALSE(renderer->m_fps->activeSelf()) << "the frame rate shows only when switched on";
}

}  // namespace
}  // namespace pinlock
