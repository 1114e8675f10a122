// A target that keeps its last frame: a frame drawn only where the picture changed must be the very frame
// drawn from scratch, whatever changed in the interface over it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "platform/test_canvas.hpp"
#include "platform/test_meshes.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::Color;

void SavePlainSprite(const std::filesystem::path& file, SDL_Color color) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, color.r, color.g, color.b, color.a));
  ASSERT_EQ(IMG_SavePNG(surface, file.string().c_str()), 0);
  SDL_FreeSurface(surface);
}

// Trays of pins under a vignette, seen from above; a translucent panel with a shadow, a sprite and a label
// over the middle of the board, where one pin flies.
struct KeptFrameTest : testing::Test {
  testing_support::TempDir data;
  engine::World world;
  engine::Scene& scene = world.CreateScene("game");
  platform::SdlSession sdl{false};
  platform::OffscreenTarget kept{1};
  platform::OffscreenTarget fresh{1};
  std::unique_ptr<platform::SceneRenderer> keeping;
  engine::Transform* moving = nullptr;
  engine::Image* panel = nullptr;
  engine::Image* icon = nullptr;
  engine::Text* label = nullptr;
  engine::CanvasGroup* group = nullptr;
  int onlyChanges = 0;  // frames the keeping renderer drew only where they changed

  void SetUp() override {
    std::filesystem::create_directories(data.path() / "sprites");
    SavePlainSprite(data.path() / "sprites" / "dot.png", {255, 255, 255, 255});
    SavePlainSprite(data.path() / "sprites" / "half.png", {255, 200, 0, 128});
    keeping = std::make_unique<platform::SceneRenderer>(data.path());
    keeping->SetTargetKeepsFrames(true);

    const auto pins = testing_support::AddCameraOverPinTrays(scene);
    moving = &pins[1 * 4 + 1]->gameObject().transform();
    auto& effect = scene.CreateObject("post").AddComponent<engine::PostEffect>();
    effect.vignetteColor = Color{0.1f, 0.0f, 0.2f, 1};
    effect.vignetteIntensity = 0.8f;

    auto& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    group = &canvas.AddComponent<engine::CanvasGroup>();
    panel = &testing_support::AddCanvasElement(canvas, {60, 380}, {600, 420}).AddComponent<engine::Image>();
    panel->color = Color{0.9f, 0.9f, 1.0f, 0.6f};
    panel->shape = engine::Image::Shape::Rounded;
    panel->cornerRadius = 40.0f;
    panel->shadow = 18.0f;
    icon = &testing_support::AddCanvasElement(canvas, {300, 560}, {120, 120}).AddComponent<engine::Image>();
    icon->sprite = "dot";
    icon->color = Color{0.2f, 0.8f, 0.3f, 1};
    label = &testing_support::AddCanvasElement(canvas, {100, 700}, {520, 80}).AddComponent<engine::Text>();
    label->text = "Line 4";
    label->fontSize = 56.0f;
  }

  // Returns whether the keeping renderer drew only where the frame changed.
  bool ExpectSameAsFromScratch(const std::string& when) {
    kept.BeginFrame();
    keeping->Draw(world, kept.renderer(), kept.pixelSize());
    const bool drewOnlyChanges = keeping->stats().onlyChanges;
    onlyChanges += drewOnlyChanges ? 1 : 0;
    platform::SceneRenderer scratch(data.path());
    fresh.BeginFrame();
    scratch.Draw(world, fresh.renderer(), fresh.pixelSize());
    const std::vector<Uint8> a = kept.ReadFrame().rgba;
    const std::vector<Uint8> b = fresh.ReadFrame().rgba;
    EXPECT_EQ(a.size(), b.size());
    // Counted only when they differ: a byte-by-byte loop cost more than drawing both frames.
    std::size_t differing = 0;
    if (a != b) {
      for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) differing += a[i] != b[i] ? 1 : 0;
    }
    EXPECT_EQ(differing, 0u) << when;
    EXPECT_EQ(keeping->stats().meshes, scratch.stats().meshes) << when;
    return drewOnlyChanges;
  }

  // Still frames long enough for the pins to go into the kept layer.
  void Settle(const std::string& when) {
    for (int frame = 0; frame < 40; ++frame) ExpectSameAsFromScratch(when);
  }
};

TEST_F(KeptFrameTest, FramesDrawnOnlyWhereTheyChangedAreTheFramesDrawnFromScratch) {
  Settle("a still board under the interface");
  EXPECT_GT(onlyChanges, 10) << "still frames are drawn only where they change";
  onlyChanges = 0;
  // A pin lifted under the panel and the label, frame by frame, then put down.
  for (int step = 0; step < 12; ++step) {
    moving->localPosition += glm::vec3(0.3f, step < 6 ? 0.3f : -0.3f, 0.15f);
    ExpectSameAsFromScratch("a pin in flight under the interface");
  }
  EXPECT_GT(onlyChanges, 6) << "a pin in flight is drawn again only around it";
  Settle("the pin at rest again");

  const struct {
    const char* change;
    std::function<void(KeptFrameTest&)> apply;
  } cases[] = {
      {"the panel's colour",
       [](KeptFrameTest& t) {
         t.panel->color = Color{1.0f, 0.6f, 0.6f, 0.6f};
       }},
      {"the panel's alpha", [](KeptFrameTest& t) { t.panel->color.a = 0.9f; }},
      {"the panel's size",
       [](KeptFrameTest& t) { t.panel->gameObject().GetComponent<engine::RectTransform>()->sizeDelta.y = 300; }},
      {"the panel's shadow", [](KeptFrameTest& t) { t.panel->shadow = 4.0f; }},
      {"the sprite's tint",
       [](KeptFrameTest& t) {
         t.icon->color = Color{0.9f, 0.1f, 0.1f, 1};
       }},
      {"another sprite", [](KeptFrameTest& t) { t.icon->sprite = "half"; }},
      {"the label's text", [](KeptFrameTest& t) { t.label->text = "Line 5"; }},
      {"the whole interface faded", [](KeptFrameTest& t) { t.group->alpha = 0.5f; }},
      {"the panel hidden", [](KeptFrameTest& t) { t.panel->gameObject().SetActive(false); }},
  };
  for (const auto& c : cases) {
    c.apply(*this);
    // Drawn whole, as the interface changed; the frame after, only where something changed (nothing).
    EXPECT_FALSE(ExpectSameAsFromScratch(std::string("after a change of ") + c.change));
    EXPECT_TRUE(ExpectSameAsFromScratch(std::string("the frame after a change of ") + c.change));
  }
}

}  // namespace
