/*
 * Renders a small scene to PNG files with a transparent background and checks single pixels of the
 * result. The fixture starts SDL, installs an offscreen capture and builds the scene; the
 * screenshot functions are handed the camera, size and file, and the tests load the written file
 * back. Opacity is judged by the alpha of the sky, the cube and the see-through quad, all relative
 * to the middle column, 100 of 200.
 */
#include "platform/headless/offscreen_capture.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <memory>

#include "debug/capture_screenshot.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "platform/test_meshes.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::Color;

// A red cube in front of a camera, a see-through blue quad beside it and an interface image over all:
// the capture must keep the cube and the quad and leave the interface and the sky out.
struct OffscreenCaptureTest : testing::Test {
  // Members are built in this order and destroyed in reverse: the capture exists before it is
  // installed and is uninstalled before it is released, and the world goes before all of them.
  testing_support::TempDir dir;
  platform::SdlSession sdl{false};
  std::shared_ptr<platform::OffscreenCapture> capture = std::make_shared<platform::OffscreenCapture>(dir.path());
  engine::SceneCapture::Installation installed{capture};
  engine::World world;
  engine::Scene& scene = world.CreateScene("studio");
  engine::Camera& camera = scene.CreateObject("camera").AddComponent<engine::Camera>();

  void SetUp() override {
    camera.transform().localPosition = {0, 0, -10};
    camera.fieldOfView = 30.0f;
    // An opaque, dark background that is not black, so any of it leaking into the capture would
    // show in the alpha or the colour.
    camera.backgroundColor = Color::FromBytes(20, 30, 40);
    testing_support::AddMesh(scene, engine::Mesh::Shape::Box, {1.5f, 1.5f, 1.5f}, {-1.0f, 0.0f, 0.0f},
                             {1.0f, 0.0f, 0.0f, 1.0f});
    testing_support::AddMesh(scene, engine::Mesh::Shape::Box, {1.2f, 1.2f, 0.01f}, {1.4f, 0.0f, 0.0f},
                             {0.0f, 0.0f, 1.0f, 0.5f});
    auto& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    canvas.AddComponent<engine::RectTransform>().Stretch();
    auto& image = canvas.CreateChild("cover");
    image.AddComponent<engine::RectTransform>().Stretch();
    image.AddComponent<engine::Image>().color = {0.0f, 1.0f, 0.0f, 1.0f};
    world.Step(1.0f / 60.0f);
  }

  // The PNG as written, read back.
  static std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> Load(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    SDL_Surface* rgba = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    return {rgba, SDL_FreeSurface};
  }
  // RGBA32 means the bytes lie in the order red, green, blue, alpha on any machine. Rows are
  // stepped by the pitch, which may be larger than width times 4. The coordinates are not checked.
  static std::array<int, 4> At(const SDL_Surface& s, int x, int y) {
    const auto* p = static_cast<const std::uint8_t*>(s.pixels) + y * s.pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
  }
};

TEST_F(OffscreenCaptureTest, TheTwoRenderCaptureKeepsTheSceneWithItsOpacityAndNothingElse) {
  // The folder does not exist yet, so the capture has to create it.
  const auto file = dir.path() / "new folder" / "capture.png";
  pinlock::CaptureScreenshot::CaptureTransparentScreenshot(camera, 200, 100, file);
  const auto png = Load(file);
  ASSERT_NE(png, nullptr) << IMG_GetError();
  ASSERT_EQ(png->w, 200);
  ASSERT_EQ(png->h, 100);

  EXPECT_EQ(At(*png, 2, 2)[3], 0) << "the sky and the interface stay out";
  const auto cube = At(*png, 100 - 26, 50);
  EXPECT_EQ(cube[3], 255);
  EXPECT_GT(cube[0], 120);
  EXPECT_LT(cube[1], 40);
  const auto glass = At(*png, 100 + 36, 50);
  // An opacity of 0.5 is about 128 of 255. The colour must be the quad's own: multiplied by its
  // opacity, full blue would come to about 128 and miss the limit of 150 below.
  EXPECT_NEAR(glass[3], 128, 12) << "half see-through";
  EXPECT_GT(glass[2], 150) << "and blue, not darkened by the background";
  EXPECT_LT(glass[0], 40);

  int partial = 0;
  for (int x = 0; x < 200; ++x) {
    const int a = At(*png, x, 50)[3];
    // Adds one for each partly opaque pixel of the middle row. Columns from 120 on are skipped,
    // because the quad, sampled at column 136, is partly opaque all over and would be counted as a
    // soft edge.
    partial += a > 0 && a < 255 && (x < 120) ? 1 : 0;
  }
  EXPECT_GT(partial, 0) << "the cube's edges are soft";
}

TEST_F(OffscreenCaptureTest, TheSimpleCaptureIsOneRenderOnATransparentClear) {
  const auto file = dir.path() / "simple.png";
  pinlock::CaptureScreenshot::SimpleCaptureTransparentScreenshot(camera, 200, 100, file);
  const auto png = Load(file);
  ASSERT_NE(png, nullptr) << IMG_GetError();
  EXPECT_EQ(At(*png, 2, 2)[3], 0);
  EXPECT_EQ(At(*png, 100 - 26, 50)[3], 255);
}

// A width of 0 must raise std::invalid_argument with both numbers in its text; an exception of
// another type is not caught here and fails the test as well.
TEST_F(OffscreenCaptureTest, ASizeOutOfRangeIsRefusedWithItsNumbers) {
  try {
    (void)capture->Render(world, camera, {0, 0, 0, 1}, {0, 100});
    ADD_FAILURE() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("0 x 100"), std::string::npos) << e.what();
  }
}

}  // namespace
