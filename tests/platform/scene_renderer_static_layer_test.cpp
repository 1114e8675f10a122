// The kept layer of unchanged meshes: a frame drawn over it must be the very frame drawn from scratch.
#include <SDL.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "platform/test_meshes.hpp"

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
  std::vector<engine::MeshRenderer*> pins;

  void SetUp() override {
    pins = testing_support::AddCameraOverPinTrays(scene);
    for (std::size_t i = 0; i < pins.size(); ++i) pins[i]->symbol = i % 4 % 2 == 0 ? "star" : "ring";
    moving = &pins[1 * 4 + 1]->gameObject().transform();
    tinted = pins[2 * 4 + 3];
  }

  // The frame from the renderer that keeps its layer, and the same world drawn by a new renderer. With
  // `pixels` other than the canvas size, both draw on a canvas texture of that size, as a window does
  // after a resize.
  void ExpectSameAsFromScratch(const char* when, glm::ivec2 pixels = platform::kCanvasSize) {
    platform::SceneRenderer scratch;
    const std::vector<Uint8> a = DrawAndRead(keeping, kept, pixels, keptCanvas);
    const std::vector<Uint8> b = DrawAndRead(scratch, fresh, pixels, freshCanvas);
    ASSERT_EQ(a.size(), b.size());
    // Counted only when they differ: a byte-by-byte loop cost more than drawing both frames.
    std::size_t differing = 0;
    if (a != b) {
      for (std::size_t i = 0; i < a.size(); ++i) differing += a[i] != b[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << when;
    EXPECT_EQ(keeping.stats().meshes, scratch.stats().meshes) << when;
    EXPECT_EQ(keeping.stats().triangles, scratch.stats().triangles) << when;
  }

  std::vector<Uint8> DrawAndRead(platform::SceneRenderer& renderer, platform::OffscreenTarget& target,
                                 glm::ivec2 pixels, SDL_Texture*& canvas) {
    if (pixels == target.pixelSize()) {
      target.BeginFrame();
      renderer.Draw(world, target.renderer(), pixels);
      return target.ReadFrame().rgba;
    }
    if (canvas == nullptr) {
      canvas =
          SDL_CreateTexture(target.renderer(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, pixels.x, pixels.y);
    }
    SDL_SetRenderTarget(target.renderer(), canvas);
    renderer.Draw(world, target.renderer(), pixels);
    std::vector<Uint8> rgba(static_cast<std::size_t>(pixels.x) * static_cast<std::size_t>(pixels.y) * 4);
    EXPECT_EQ(SDL_RenderReadPixels(target.renderer(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), pixels.x * 4), 0);
    SDL_SetRenderTarget(target.renderer(), nullptr);
    return rgba;
  }

  SDL_Texture* keptCanvas = nullptr;
  SDL_Texture* freshCanvas = nullptr;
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

// Pins that come to rest join the layer as it is, even while something moving beside a kept pin would leave
// that pin out of a new layer: the layer is not drawn anew, and every frame is still the one from scratch.
TEST_F(StaticLayerTest, PinsComingToRestBesideSomethingMovingJoinTheKeptLayer) {
  auto& jiggler = scene.CreateObject("jiggler");
  jiggler.transform().localPosition = {40.0f, 0.3f, 1.7f};
  jiggler.AddComponent<engine::MeshRenderer>().mesh = pins[0]->mesh;
  const auto jiggle = [&jiggler](int frame) { jiggler.transform().localPosition.y += frame % 2 == 0 ? 0.01f : -0.01f; };
  for (int frame = 0; frame < 24; ++frame) {
    jiggle(frame);
    ExpectSameAsFromScratch("the trays at rest, something moving far away");
  }
  // It comes to move just past the middle tray's last pin, and rows of new pins land in front of the trays.
  jiggler.transform().localPosition = {4.4f, 0.3f, 1.7f};
  for (int cell = 0; cell < 18; ++cell) {
    auto& pin = scene.CreateObject("landed");
    pin.transform().localPosition = {-4.5f + 1.5f * static_cast<float>(cell % 6), 0.3f, -1.7f * (1 + cell / 6)};
    pin.AddComponent<engine::MeshRenderer>().mesh = pins[0]->mesh;
  }
  const std::int64_t made = keeping.stats().layersMade;
  ASSERT_GT(made, 0);
  for (int frame = 0; frame < 40; ++frame) {
    jiggle(frame);
    ExpectSameAsFromScratch("new pins coming to rest while something moves beside a kept one");
  }
  EXPECT_EQ(keeping.stats().layersMade, made) << "the resting pins joined the layer as it was";
}

// The layer keeps a copy with the vignette on it: it must follow the vignette, the target's size, and blend
// the vignette once over what moves under it.
TEST_F(StaticLayerTest, TheVignetteOverTheKeptLayerFollowsItsColourAndTheTargetsSize) {
  auto& effect = scene.CreateObject("post").AddComponent<engine::PostEffect>();
  effect.vignetteColor = Color{0.1f, 0.0f, 0.2f, 1};
  effect.vignetteIntensity = 0.8f;
  for (int frame = 0; frame < 24; ++frame) ExpectSameAsFromScratch("a still board under the vignette");
  for (int step = 0; step < 6; ++step) {
    moving->localPosition += glm::vec3(0.8f, 0.2f, -0.9f);
    ExpectSameAsFromScratch("a pin moving into the vignette's rim");
  }
  for (int frame = 0; frame < 24; ++frame) ExpectSameAsFromScratch("the pin at rest in the rim");
  effect.vignetteIntensity = 0.3f;
  ExpectSameAsFromScratch("a weaker vignette");
  effect.vignetteColor = Color{0.6f, 0.1f, 0.0f, 1};
  ExpectSameAsFromScratch("a vignette of another colour");
  for (int frame = 0; frame < 24; ++frame) ExpectSameAsFromScratch("a smaller canvas", {360, 640});
  effect.gameObject().SetActive(false);
  ExpectSameAsFromScratch("no vignette any more", {360, 640});
}

}  // namespace
