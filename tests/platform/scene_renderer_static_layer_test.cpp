// The kept layer of unchanged meshes: a frame drawn over it must be the very frame drawn from scratch.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"

namespace {

using engine::Color;

// Three trays of four pins seen from above and behind, as the board is; one pin moves around.
struct StaticLayerTest : testing::Test {
  engine::World world;
  engine::Scene& scene = world.CreateScene("game");
  platform::SdlSession sdl{false};
  platform::OffscreenTarget kept{1};
  platform::OffscreenTarget fresh{1};
  platform::SceneRenderer keeping;
  engine::Transform* moving = nullptr;
  engine::MeshRenderer* tinted = nullptr;

  void SetUp() override {
    auto& camera = scene.CreateObject("camera");
    camera.transform().localPosition = {0, 10, -8};
    camera.transform().localRotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
    camera.AddComponent<engine::Camera>();
    auto tray = std::make_shared<engine::Mesh>();
    tray->shape = engine::Mesh::Shape::Tray;
    tray->size = {6, 0.3f, 1.4f};
    auto pin = std::make_shared<engine::Mesh>();
    pin->shape = engine::Mesh::Shape::Cylinder;
    pin->size = {1, 0.4f, 1};
    for (int line = 0; line < 3; ++line) {
      auto& t = scene.CreateObject("tray");
      t.transform().localPosition = {0, 0, line * 1.7f};
      t.AddComponent<engine::MeshRenderer>().mesh = tray;
      for (int cell = 0; cell < 4; ++cell) {
        auto& p = scene.CreateObject("pin");
        p.transform().localPosition = {-2.25f + cell * 1.5f, 0.3f, line * 1.7f};
        auto& mr = p.AddComponent<engine::MeshRenderer>();
        mr.mesh = pin;
        mr.material = std::make_shared<engine::Material>(Color{0.9f, 0.3f, 0.2f + 0.2f * cell, 1});
        mr.symbol = cell % 2 == 0 ? "star" : "ring";
        if (line == 1 && cell == 1) moving = &p.transform();
        if (line == 2 && cell == 3) tinted = &mr;
      }
    }
  }

  // The frame from the renderer that keeps its layer, and the same world drawn by a new renderer.
  void ExpectSameAsFromScratch(const char* when) {
    kept.BeginFrame();
    keeping.Draw(world, kept.renderer(), kept.pixelSize());
    platform::SceneRenderer scratch;
    fresh.BeginFrame();
    scratch.Draw(world, fresh.renderer(), fresh.pixelSize());
    const platform::FramePixels a = kept.ReadFrame();
    const platform::FramePixels b = fresh.ReadFrame();
    ASSERT_EQ(a.rgba.size(), b.rgba.size());
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) differing += a.rgba[i] != b.rgba[i] ? 1 : 0;
    EXPECT_EQ(differing, 0u) << when;
    EXPECT_EQ(keeping.stats().meshes, scratch.stats().meshes) << when;
    EXPECT_EQ(keeping.stats().triangles, scratch.stats().triangles) << when;
  }
};

TEST_F(StaticLayerTest, FramesOverTheKeptLayerAreTheFramesDrawnFromScratch) {
  for (int frame = 0; frame < 4; ++frame) ExpectSameAsFromScratch("a still board");
  // A pin lifted over its neighbours and moved along, frame by frame, then put down.
  for (int step = 0; step < 12; ++step) {
    moving->localPosition += glm::vec3(0.35f, step < 6 ? 0.25f : -0.25f, 0.1f);
    ExpectSameAsFromScratch("a pin in flight");
  }
  for (int frame = 0; frame < 4; ++frame) ExpectSameAsFromScratch("the pin at rest again");
  // A colour change on a pin held in the layer.
  tinted->material = std::make_shared<engine::Material>(Color{0.2f, 0.8f, 0.3f, 1});
  for (int frame = 0; frame < 3; ++frame) ExpectSameAsFromScratch("a pin that changed colour");
  // A mesh switched off and on.
  tinted->gameObject().SetActive(false);
  ExpectSameAsFromScratch("a pin switched off");
  tinted->gameObject().SetActive(true);
  ExpectSameAsFromScratch("a pin switched on again");
}

}  // namespace
