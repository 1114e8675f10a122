/*
 * Checks what building the feedback leaves in the scene: one pool of hidden indicators per scored
 * state, and, when a SceneBuilder is used, objects that stay off until it switches them on. The
 * fixture's own build serves the first test; the second turns it off and makes its own.
 */
#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "board/lock_animation_controller.hpp"
#include "board/water_color_renderer.hpp"
#include "core/state_names.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "feedback_fixture.hpp"
#include "services/loading_scenes.hpp"

namespace feedback_test {
namespace {

using pinlock::CellState;

class FeedbackSetupTest : public FeedbackTest {};

// The stores and board geometry only; the test builds the feedback itself.
class FeedbackBuildTest : public FeedbackTest {
 protected:
  [[nodiscard]] bool BuildsFeedback() const override { return false; }
};

TEST_F(FeedbackSetupTest, EachStateHasItsPoolOfIndicatorsToldApartByShapeAsWellAsColour) {
  // Each state adds one shape, its symbol with the mesh width, and one colour. A set drops
  // duplicates, so three entries mean that no two states look alike in either.
  std::set<std::tuple<std::string, float>> shapes;
  std::set<std::tuple<float, float, float>> colours;
  for (CellState state : {CellState::ok, CellState::notInPlace, CellState::ko}) {
    const auto& list = feedback_.pool->m_dico.at(state);
    ASSERT_EQ(list.size(), 12u);
    for (const pinlock::Indicator* indicator : list) {
      EXPECT_FALSE(indicator->isActive());
      // Asking does not reserve an indicator: while none is switched on, each call gives the front
      // one again.
      EXPECT_EQ(pinlock::IndicatorPool::GetIndicator(state), list.front()) << "the first free one";
    }
    // The true includes inactive objects, which is needed because pooled indicators are off.
    const auto* mark = list.front()->gameObject().GetComponentInChildren<engine::MeshRenderer>(true);
    ASSERT_NE(mark, nullptr);
    shapes.insert({mark->symbol, mark->mesh->size.x});
    const engine::Color c = mark->material->color();
    colours.insert({c.r, c.g, c.b});
  }
  EXPECT_EQ(shapes.size(), 3u);
  EXPECT_EQ(colours.size(), 3u);
}

TEST_F(FeedbackBuildTest, ASceneBuildKeepsTheFeedbackOffUntilTheSceneComesOn) {
  // Roots from here on come from the build; the ones before it belong to the fixture and may be
  // active.
  const std::size_t before = scene->RootObjects().size();
  pinlock::SceneBuilder builder(*scene);
  pinlock::FeedbackDesign design;
  design.indicators.poolSize = 3;
  const pinlock::BoardFeedback built = pinlock::BuildBoardFeedback(builder, design);
  EXPECT_TRUE(built.pool->m_dico.empty()) << "the pool fills when it wakes";
  const auto roots = scene->RootObjects();
  for (std::size_t i = before; i < roots.size(); ++i) EXPECT_FALSE(roots[i]->activeSelf()) << roots[i]->name();
  builder.ActivateAll();
  for (const auto& [state, list] : built.pool->m_dico) EXPECT_EQ(list.size(), 3u) << state;
  // Also guards the loop above, which would pass without a check if the map were still empty.
  EXPECT_EQ(built.pool->m_dico.size(), 3u);
  EXPECT_TRUE(built.lock->isActiveAndEnabled());
  EXPECT_TRUE(built.water->isActiveAndEnabled());
}

}  // namespace
}  // namespace feedback_test
