#include <gtest/gtest.h>

#include "ads/test_ad_overlay.hpp"
#include "core/level_reducer.hpp"
#include "core/master_state.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "play_fixture.hpp"

namespace {

using pinlock::MasterDux;

class AdBannerPlay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.WaitForLevel()); }

  template <class T>
  [[nodiscard]] T* Find(const std::string& name = {}) const {
    for (const engine::Scene* scene : game_.world().Scenes()) {
      for (const auto& object : scene->objects()) {
        if (!name.empty() && object->name() != name) continue;
        if (auto* c = object->GetComponent<T>(); c != nullptr && c->isActiveAndEnabled()) return c;
      }
    }
    return nullptr;
  }

  // The lowest screen point of the board's meshes (the offered row and its tray), in canvas pixels.
  [[nodiscard]] float BoardBottom(const engine::Camera& camera) const {
    std::vector<engine::MeshRenderer*> meshes;
    game_.world().FindObjectsOfType(meshes);
    float bottom = 0.0f;
    for (const engine::MeshRenderer* mr : meshes) {
      if (!mr->isActiveAndEnabled() || mr->mesh == nullptr) continue;
      bool inModelView = false;
      for (const engine::Transform* t = mr->transform().parent(); t != nullptr; t = t->parent()) {
        inModelView = inModelView || t->gameObject().GetComponent<engine::ModelView>() != nullptr;
      }
      if (inModelView) continue;
      const glm::mat4 m = mr->transform().WorldMatrix();
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 offset((corner & 1 ? 0.5f : -0.5f), (corner & 2 ? 0.5f : -0.5f), (corner & 4 ? 0.5f : -0.5f));
        const glm::vec3 local = mr->mesh->center + offset * mr->mesh->size;
        const glm::vec3 p = camera.WorldToScreenPoint(glm::vec3(m * glm::vec4(local, 1.0f)), play_test::kCanvas);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
      }
      if (hi.x - lo.x > play_test::kCanvas.x * 1.5f) continue;  // the floor, not the board
      bottom = std::max(bottom, hi.y);
    }
    return bottom;
  }

  play_test::PlayFixture game_;
};

// Once the banner is up, nothing of the board, the offered row or the character is under its strip,
// at any board size of the level table; the pins are still touched where the camera shows them.
TEST_F(AdBannerPlay, TheBannerNeverCoversTheBoardOrTheCharacterAtAnyBoardSize) {
  const auto* overlay = Find<pinlock::TestAdOverlay>();
  ASSERT_NE(overlay, nullptr);
  ASSERT_TRUE(game_.StepUntil([&] { return overlay->bannerUp(); }, 60 * 15)) << "the banner comes after a reload check";
  const auto* banner = overlay->m_banner->GetComponent<engine::RectTransform>();
  const glm::vec4 strip = banner->CanvasRect();
  EXPECT_FLOAT_EQ(strip.y + strip.w, play_test::kCanvas.y) << "along the bottom edge";
  const engine::Camera* camera = Find<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  for (const std::int32_t level : {1, 3, 6, 36, 101, 131, 401, 1001}) {
    pinlock::LevelReducer::StoreLevelNumber(level);
    MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenNextLevel());
    game_.Step(120);
    ASSERT_EQ(MasterDux::State()->level->number(), level);
    EXPECT_LE(BoardBottom(*camera), strip.y) << "level " << level;
    const auto* character = Find<engine::ModelView>("Character");
    ASSERT_NE(character, nullptr);
    const glm::vec4 box = character->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
    EXPECT_LE(box.y + box.w, strip.y) << "level " << level;
  }
  // A pin is still placed by a touch where it is shown.
  const auto grid = MasterDux::State()->grid;
  game_.TouchPin(0);
  game_.Step(30);
  EXPECT_NE(MasterDux::State()->grid, grid);
}

}  // namespace
