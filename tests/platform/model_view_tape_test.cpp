// A model view on the interface of a target that keeps its frames: taped again from what it taped the frame
// before while nothing about it changed, it must still give the very frame drawn from scratch, and a frame
// where nothing changed must draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/world.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "platform/test_canvas.hpp"
#include "platform/test_meshes.hpp"

namespace {

using engine::Color;

// Draws one world through two renderers: one lives for the whole test and may reuse its last
// frame, the other is made anew for each comparison. The SDL session is declared before the
// targets, so it is made before them and destroyed after them.
struct ModelViewTapeTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("game");
  platform::SdlSession sdl{false};
  platform::OffscreenTarget kept{1};
  platform::OffscreenTarget fresh{1};
  // Must outlive the single frame, because what it kept from the frame before is what the test is
  // about.
  platform::SceneRenderer keeping;
  // These three point at components the scene owns; the cases change the model through them.
  engine::ModelView* view = nullptr;
  engine::MeshRenderer* body = nullptr;
  engine::MeshRenderer* hat = nullptr;

  void SetUp() override {
    // Tells the renderer that the pixels of the last frame are still in the target, which is what
    // allows it to draw nothing when nothing changed.
    keeping.SetTargetKeepsFrames(true);
    (void)testing_support::AddCameraOverPinTrays(scene);
    auto& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& stage = testing_support::AddCanvasElement(canvas, {40, 900}, {260, 300});
    view = &stage.AddComponent<engine::ModelView>();
    view->eye = {0, 1, -6};
    view->target = {0, 0.5f, 0};
    body = &testing_support::AddMesh(scene, engine::Mesh::Shape::Box, {1, 1, 1}, {0, 0, 0}, Color{0.2f, 0.7f, 0.3f, 1});
    // The body hangs under the view's element and the hat under the body, so turning the body
    // carries the hat along and one change reaches both meshes.
    body->gameObject().SetParent(&stage);
    hat = &testing_support::AddMesh(scene, engine::Mesh::Shape::Cylinder, {0.8f, 0.4f, 0.8f}, {0, 0.8f, 0},
                                    Color{0.9f, 0.3f, 0.2f, 1});
    hat->gameObject().SetParent(&body->gameObject());
  }

  // Draws a frame on both targets and compares them; returns whether the keeping renderer drew nothing.
  bool ExpectSameAsFromScratch(const std::string& when) {
    kept.BeginFrame();
    keeping.Draw(world, kept.renderer(), kept.pixelSize());
    // A new renderer has nothing kept from earlier frames, so its picture is the reference.
    platform::SceneRenderer scratch;
    fresh.BeginFrame();
    scratch.Draw(world, fresh.renderer(), fresh.pixelSize());
    const std::vector<std::uint8_t> a = kept.ReadFrame().rgba;
    const std::vector<std::uint8_t> b = fresh.ReadFrame().rgba;
    EXPECT_EQ(a.size(), b.size());
    std::size_t differing = 0;
    // Counts differing bytes instead of comparing the vectors, so a failure prints one number and
    // not two whole images. The smaller size bounds the loop, as a size mismatch above does not
    // stop the test.
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) differing += a[i] != b[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << when;
    // The counts must match even when the keeping renderer drew nothing, so an unchanged frame
    // still reports the meshes and triangles it shows.
    EXPECT_EQ(keeping.stats().meshes, scratch.stats().meshes) << when;
    EXPECT_EQ(keeping.stats().triangles, scratch.stats().triangles) << when;
    return keeping.stats().unchanged;
  }

  // Gives the keeping renderer 40 frames without a change, so the check that follows starts from a
  // steady state; each of these frames is compared too.
  void Settle(const std::string& when) {
    for (int frame = 0; frame < 40; ++frame) ExpectSameAsFromScratch(when);
  }
};

TEST_F(ModelViewTapeTest, AModelViewTapedAgainDrawsTheFrameDrawnFromScratchAndAStillFrameDrawsNothing) {
  Settle("a still board and model");
  EXPECT_TRUE(ExpectSameAsFromScratch("a still frame")) << "a frame where nothing changed draws nothing";

  // The changes are applied in order to the same world and add up, so the order matters: the
  // silhouette's colour changes while the model is hidden, and the model is shown again before the
  // hat is switched off and the body's mesh replaced.
  const struct {
    const char* change;
    std::function<void(ModelViewTapeTest&)> apply;
  } cases[] = {
      {"a part's colour",
       [](ModelViewTapeTest& t) {
         t.hat->material->SetColor(engine::Material::kMainColor, Color{0.1f, 0.3f, 0.9f, 1});
       }},
      {"a part moved", [](ModelViewTapeTest& t) { t.hat->transform().localPosition.x = 0.3f; }},
      {"the whole model turned",
       [](ModelViewTapeTest& t) { t.body->transform().localRotation = glm::angleAxis(0.4f, glm::vec3(0, 1, 0)); }},
      {"the view's eye",
       [](ModelViewTapeTest& t) {
         t.view->eye = {1, 1.5f, -5};
       }},
      {"the view's field", [](ModelViewTapeTest& t) { t.view->fieldOfView = 40.0f; }},
      {"the model hidden as a silhouette", [](ModelViewTapeTest& t) { t.view->hidden = true; }},
      {"the silhouette's colour",
       [](ModelViewTapeTest& t) {
         t.view->hiddenColor = Color{0.5f, 0.1f, 0.1f, 1};
       }},
      {"the model shown again", [](ModelViewTapeTest& t) { t.view->hidden = false; }},
      {"a part switched off", [](ModelViewTapeTest& t) { t.hat->gameObject().SetActive(false); }},
      {"a part's mesh",
       [](ModelViewTapeTest& t) {
         // Works on a copy and swaps the pointer, so the renderer has to notice a different mesh
         // object; the old mesh keeps its size.
         auto mesh = std::make_shared<engine::Mesh>(*t.body->mesh);
         mesh->size = {1.4f, 0.6f, 1};
         t.body->mesh = mesh;
       }},
  };
  for (const auto& c : cases) {
    c.apply(*this);
    // The first frame after a change must be drawn, and the second must already count as
    // unchanged. A missed change fails the first check or the pixel comparison, and a renderer
    // that keeps redrawing fails the second.
    EXPECT_FALSE(ExpectSameAsFromScratch(std::string("after a change of ") + c.change)) << c.change;
    EXPECT_TRUE(ExpectSameAsFromScratch(std::string("the frame after a change of ") + c.change)) << c.change;
  }
}

}  // namespace
