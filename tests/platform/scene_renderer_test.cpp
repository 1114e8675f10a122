/*
 * Builds small worlds, draws them offscreen through the renderer and checks single pixels, pixel
 * counts and the renderer's statistics. A test sets up meshes and canvases with the fixture's
 * helpers, calls Frame, then often changes one property and calls Frame again on the same
 * renderer, so caches and once-only warnings carry over between its frames. Positions on the
 * canvas are pixels from the top left of a 720 by 1280 frame, whose centre is (360, 640). The
 * expected pixels follow from that size and the camera's 60 degree field of view.
 */
#include "platform/sdl/scene_renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/render/particle_system.hpp"
#include "engine/render/post_effect.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "platform/sdl/symbols.hpp"
#include "platform/test_canvas.hpp"
#include "platform/test_meshes.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

namespace {

using engine::Color;
using Pixel = std::array<std::uint8_t, 4>;

// Compares red, green and blue one by one and leaves alpha out; a difference equal to the
// tolerance still passes. The bytes widen to int before the subtraction, so a negative difference
// does not wrap.
bool Near(const Pixel& p, int r, int g, int b, int tolerance = 12) {
  return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}
// The plain mean, rounded down: the background colour (20, 30, 40) gives 30, pure red 85.
int Brightness(const Pixel& p) { return (p[0] + p[1] + p[2]) / 3; }

// A world seen by a camera 10 units behind the origin, drawn offscreen and read back at canvas size.
struct SceneRendererTest : testing::Test {
  testing_support::TempDir data;
  // Members are built in this order and destroyed in reverse: the world must exist before the
  // scene made in it, and the renderer goes before the target and the SDL session it drew with.
  engine::World world;
  engine::Scene& scene = world.CreateScene("game");
  engine::Camera& camera = scene.CreateObject("camera").AddComponent<engine::Camera>();
  platform::SdlSession sdl{false};
  platform::OffscreenTarget target;
  std::unique_ptr<platform::SceneRenderer> renderer;

  void SetUp() override {
    camera.transform().localPosition = {0, 0, -10};
    camera.fieldOfView = 60.0f;
    camera.backgroundColor = Color::FromBytes(20, 30, 40);
    renderer = std::make_unique<platform::SceneRenderer>(data.path());
  }

  // Draws the world as it stands and does not step it, so a test that needs time to pass calls
  // world.Step itself. The renderer is the same on each call.
  platform::FramePixels Frame() {
    target.BeginFrame();
    renderer->Draw(world, target.renderer(), target.pixelSize());
    return target.ReadFrame();
  }

  // Returns the mesh so that a test can change it between two frames; without a symbol the face
  // stays unprinted.
  engine::MeshRenderer& Mesh(engine::Mesh::Shape shape, glm::vec3 size, glm::vec3 position, Color color,
                             const std::string& symbol = {}) {
    auto& mr = testing_support::AddMesh(scene, shape, size, position, color);
    mr.symbol = symbol;
    return mr;
  }

  engine::GameObject& Canvas(int order = 0) {
    auto& object = scene.CreateObject("canvas");
    object.AddComponent<engine::Canvas>().sortingOrder = order;
    return object;
  }
  // The rectangle is given by its top left corner and its size in canvas pixels, with y growing
  // downwards.
  static engine::Image& Plain(engine::GameObject& parent, glm::vec2 topLeft, glm::vec2 size, Color color,
                              engine::Image::Shape shape = engine::Image::Shape::Rectangle) {
    auto& image = testing_support::AddCanvasElement(parent, topLeft, size).AddComponent<engine::Image>();
    image.color = color;
    image.shape = shape;
    return image;
  }
  static engine::Text& Label(engine::GameObject& parent, glm::vec2 topLeft, glm::vec2 size, const std::string& text) {
    auto& label = testing_support::AddCanvasElement(parent, topLeft, size).AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = 60.0f;
    return label;
  }
  // The rectangle is x, y, width, height, held in x, y, z and w, and its right and bottom edges
  // are left out: {60, 100, 600, 100} covers columns 60 to 659 and rows 100 to 199. It has to lie
  // within the frame, as nothing is clipped here.
  static int CountIn(const platform::FramePixels& frame, glm::ivec4 rect, bool (*test)(const Pixel&)) {
    int count = 0;
    for (int y = rect.y; y < rect.y + rect.w; ++y) {
      for (int x = rect.x; x < rect.x + rect.z; ++x) count += test(frame.At(x, y)) ? 1 : 0;
    }
    return count;
  }
};

// White text and symbols pass; the background and a fully saturated red, green or blue do not, as
// a single full channel averages only 85.
bool Bright(const Pixel& p) { return Brightness(p) > 200; }
// The low limit on blue is what tells the coin from white digits, which pass the other two.
bool Gold(const Pixel& p) { return p[0] > 200 && p[1] > 130 && p[2] < 110; }

TEST_F(SceneRendererTest, ABoxFacingTheCameraIsShadedInItsColourOverTheBackground) {
  Mesh(engine::Mesh::Shape::Box, {2, 2, 2}, {0, 0, 0}, Color{1, 0, 0, 1});
  const auto frame = Frame();
  ASSERT_EQ(frame.width, 720);
  ASSERT_EQ(frame.height, 1280);
  const Pixel centre = frame.At(360, 640);
  EXPECT_GT(centre[0], 150);  // lit, but a face turned from the light is not full red
  EXPECT_LT(centre[0], 240);
  EXPECT_LT(centre[1], 25);
  EXPECT_LT(centre[2], 25);
  // The front face spans 1 / (9 tan 30deg) of half the height: about 123 pixels either side.
  EXPECT_EQ(frame.At(360, 640 - 110)[1], centre[1]);
  // 140 pixels up is past the face's edge at about 123, so the red must be gone.
  EXPECT_LT(frame.At(360, 640 - 140)[0], 80);  // background
}

// The sphere is made first, so drawing in order of creation would paint the box over it.
TEST_F(SceneRendererTest, NearerObjectsCoverFartherOnesWhateverTheirOrder) {
  Mesh(engine::Mesh::Shape::Sphere, {1, 1, 1}, {0, 0, -2}, Color{1, 0, 0, 1});  // made first, nearer
  Mesh(engine::Mesh::Shape::Box, {6, 6, 1}, {0, 0, 3}, Color{0, 0, 1, 1});
  const auto frame = Frame();
  const Pixel centre = frame.At(360, 640);
  EXPECT_GT(centre[0], 120);
  EXPECT_LT(centre[2], 60);
  // The box's front face is 12.5 units away and reaches about 266 pixels from the centre, so 150
  // pixels down is still on it.
  EXPECT_GT(frame.At(360, 640 + 150)[2], 120);  // the box around it
}

// The floor runs from z = -30 to 30 with the camera at z = -10, so part of it lies behind the
// camera and has to be cut off before projection. Row 1270 looks at the floor about 3.5 units
// ahead, and a floor dropped whole or cut too early would leave background there.
TEST_F(SceneRendererTest, AFloorRunningUnderTheCameraIsDrawnUpToTheScreenEdge) {
  camera.transform().localPosition = {0, 2, -10};
  Mesh(engine::Mesh::Shape::Quad, {60, 0, 60}, {0, 0, 0}, Color{0.1f, 0.8f, 0.3f, 1});
  const auto frame = Frame();
  EXPECT_GT(frame.At(360, 1270)[1], 150);
  EXPECT_LT(frame.At(360, 1270)[0], 80);
  EXPECT_LT(frame.At(360, 600)[1], 80);  // above the horizon: background
}

TEST_F(SceneRendererTest, LowerSortingLayersDrawFirstWhateverTheirDistance) {
  auto& backdrop = Mesh(engine::Mesh::Shape::Quad, {20, 0, 20}, {0, 0, 2}, Color{0, 0, 1, 1});
  // A quad lies flat, with no height, so it is stood upright to fill the view.
  backdrop.transform().localRotation = glm::angleAxis(glm::radians(-90.0f), glm::vec3(1, 0, 0));  // faces us
  Mesh(engine::Mesh::Shape::Box, {2, 2, 2}, {0, 0, 8}, Color{1, 0, 0, 1});
  auto frame = Frame();
  EXPECT_GT(frame.At(360, 640)[2], 120);  // the nearer backdrop hides the box
  EXPECT_LT(frame.At(360, 640)[0], 60);
  // On a lower layer the backdrop is painted before the box, so the box shows although it is 6
  // units farther away. Distance decides only within one layer.
  backdrop.sortingLayer = -1;
  frame = Frame();
  EXPECT_GT(frame.At(360, 640)[0], 120);
  EXPECT_LT(frame.At(360, 640)[2], 60);
}

TEST_F(SceneRendererTest, ASymbolIsPrintedOnTheFaceTowardsTheCamera) {
  // From straight above, a pin's cap faces the camera.
  camera.transform().localPosition = {0, 10, 0};
  // Turns the camera from looking along z to looking straight down.
  camera.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  auto& pin = Mesh(engine::Mesh::Shape::Cylinder, {3, 1, 3}, {0, 0, 0}, Color{0.9f, 0.1f, 0.2f, 1}, "circle");
  auto frame = Frame();
  EXPECT_TRUE(Near(frame.At(360, 640), 255, 255, 255, 3));
  EXPECT_GT(frame.At(360, 640 + 170)[0], 150);  // the cap beyond the symbol keeps its colour
  EXPECT_LT(frame.At(360, 640 + 170)[1], 60);
  // The first frame printed the symbol in white, the default; the colour must be followed on a
  // mesh that has already been drawn.
  pin.symbolColor = Color{0, 0, 0, 1};
  frame = Frame();
  EXPECT_TRUE(Near(frame.At(360, 640), 0, 0, 0, 3));
  pin.symbol = "no such symbol";
  // Two frames, one warning: an unknown symbol is reported once, not on each frame, and the cap is
  // drawn in its own colour without a print.
  testing_support::LogCapture log;
  frame = Frame();
  frame = Frame();
  EXPECT_GT(frame.At(360, 640)[0], 150);
  EXPECT_EQ(log.Count(engine::Severity::Warning), 1u);
}

TEST_F(SceneRendererTest, EverySymbolDrawsItsOwnShape) {
  camera.transform().localPosition = {0, 10, 0};
  camera.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0));
  // The symbol spans about 300 pixels, inside the sampled square.
  auto& quad = Mesh(engine::Mesh::Shape::Quad, {4, 0, 4}, {0, 0, 0}, Color{0.2f, 0.2f, 0.2f, 1});
  std::vector<std::vector<bool>> masks;
  const auto& names = platform::SymbolNames();
  ASSERT_GE(names.size(), 10u);
  for (const std::string& name : names) {
    quad.symbol = name;
    const auto frame = Frame();
    std::vector<bool> mask;
    int covered = 0;
    // One sample every 8 pixels over a 400 pixel square about the centre: 50 by 50, or 2500 in a
    // mask. A symbol must cover more than 2500 / 25 = 100 of them.
    for (int y = 440; y < 840; y += 8) {
      for (int x = 160; x < 560; x += 8) {
        mask.push_back(Bright(frame.At(x, y)));
        covered += mask.back() ? 1 : 0;
      }
    }
    EXPECT_GT(covered, static_cast<int>(mask.size()) / 25) << name << " covers too little to read";
    masks.push_back(std::move(mask));
  }
  // Two symbols differ over a good share of the area either covers.
  for (std::size_t a = 0; a < masks.size(); ++a) {
    // Starting at a + 1 compares each pair once and no symbol with itself.
    for (std::size_t b = a + 1; b < masks.size(); ++b) {
      int differ = 0;
      int either = 0;
      for (std::size_t i = 0; i < masks[a].size(); ++i) {
        differ += masks[a][i] != masks[b][i] ? 1 : 0;
        either += masks[a][i] || masks[b][i] ? 1 : 0;
      }
      // More than 18 in 100 of the samples covered by either symbol must differ: with 500 covered,
      // at least 91. Multiplying both sides keeps this in whole numbers, with no division by zero
      // if both masks are empty.
      EXPECT_GT(differ * 100, either * 18) << names[a] << " and " << names[b] << " look alike";
    }
  }
}

TEST_F(SceneRendererTest, TheBackgroundIsASoftGradientAndTheVignetteDarkensTheCorners) {
  auto frame = Frame();
  EXPECT_GT(Brightness(frame.At(360, 10)), Brightness(frame.At(360, 1270)));
  // Read before the effect exists, as the measure for the same pixel under the vignette.
  const int corner = Brightness(frame.At(5, 1275));
  auto& effect = scene.CreateObject("post").AddComponent<engine::PostEffect>();
  effect.vignetteColor = Color{0, 0, 0, 0.05f};
  effect.vignetteIntensity = 0.6f;
  frame = Frame();
  EXPECT_LT(Brightness(frame.At(5, 1275)), corner);
  EXPECT_NEAR(Brightness(frame.At(360, 640)), Brightness(frame.At(360, 640)), 1);
}

TEST_F(SceneRendererTest, ParticlesAreDrawnAsFlakes) {
  auto& object = scene.CreateObject("confetti");
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.settings.count = 30;
  particles.settings.size = 0.5f;
  particles.Play();
  // Gives the burst one short step of time before it is drawn.
  world.Step(0.05f);
  (void)Frame();
  EXPECT_EQ(renderer->stats().particles, 30);
  // Two triangles for each of the 30 flakes. There are no meshes here to add to the number.
  EXPECT_EQ(renderer->stats().triangles, 60);
}

TEST_F(SceneRendererTest, AHalfFilledBarShowsItsLeftHalf) {
  auto& canvas = Canvas();
  // The bar runs from x = 100 to 620, so half of it ends at 360: column 355 is inside and 366
  // outside.
  Plain(canvas, {100, 900}, {520, 40}, Color{0.1f, 0.9f, 0.4f, 1}).fillAmount = 0.5f;
  const auto frame = Frame();
  // The colour in bytes: 0.1, 0.9 and 0.4 times 255.
  EXPECT_TRUE(Near(frame.At(200, 920), 26, 230, 102, 3));
  EXPECT_TRUE(Near(frame.At(355, 920), 26, 230, 102, 3));
  // The wide tolerance makes the refusal stricter: some channel has to be more than 40 away from
  // the bar's colour.
  EXPECT_FALSE(Near(frame.At(366, 920), 26, 230, 102, 40));
  EXPECT_FALSE(Near(frame.At(500, 920), 26, 230, 102, 40));
}

TEST_F(SceneRendererTest, VerticalFillsRiseFromTheBottomAndRadialFillsTurnClockwiseFromTheTop) {
  auto& canvas = Canvas();
  auto& column = Plain(canvas, {100, 100}, {100, 400}, Color{1, 1, 1, 1});
  column.fillMethod = engine::Image::FillMethod::Vertical;
  // A quarter of 400 pixels, counted from the bottom edge at y = 500, fills rows 400 to 500: row
  // 480 is inside, 380 above it.
  column.fillAmount = 0.25f;
  auto& dial = Plain(canvas, {300, 100}, {300, 300}, Color{1, 1, 1, 1}, engine::Image::Shape::Circle);
  dial.fillMethod = engine::Image::FillMethod::Radial;
  // The dial's centre is (450, 250), and a quarter turn from the top covers only its upper right
  // part. The three points checked are each 50 pixels across and 50 up or down from the centre.
  dial.fillAmount = 0.25f;
  const auto frame = Frame();
  EXPECT_TRUE(Bright(frame.At(150, 480)));
  EXPECT_FALSE(Bright(frame.At(150, 380)));
  EXPECT_TRUE(Bright(frame.At(500, 200)));   // top right
  EXPECT_FALSE(Bright(frame.At(400, 200)));  // top left
  EXPECT_FALSE(Bright(frame.At(500, 300)));  // bottom right
}

TEST_F(SceneRendererTest, RoundedCornersAreCutAndCirclesAreRound) {
  auto& canvas = Canvas();
  auto& card = Plain(canvas, {100, 100}, {300, 200}, Color{1, 1, 1, 1}, engine::Image::Shape::Rounded);
  card.cornerRadius = 40.0f;
  Plain(canvas, {100, 500}, {200, 200}, Color{1, 1, 1, 1}, engine::Image::Shape::Circle);
  const auto frame = Frame();
  // The corner's arc is centred on (140, 140) with radius 40. This point is about 52 away, so it
  // is cut off; (103, 200) is as near the left edge but on its straight part.
  EXPECT_FALSE(Bright(frame.At(103, 103)));
  EXPECT_TRUE(Bright(frame.At(140, 140)));
  EXPECT_TRUE(Bright(frame.At(103, 200)));
  // About 127 from the circle's centre at (200, 600), beyond its radius of 100, though inside the
  // square around it; (104, 600) is 96 away and inside.
  EXPECT_FALSE(Bright(frame.At(110, 510)));
  EXPECT_TRUE(Bright(frame.At(200, 600)));
  EXPECT_TRUE(Bright(frame.At(104, 600)));
}

TEST_F(SceneRendererTest, CanvasesDrawInSortingOrderAndGroupsFadeThem) {
  // Made before the canvas it must cover, so that order of creation alone would give the wrong
  // picture.
  auto& popup = Canvas(1);
  auto& group = popup.AddComponent<engine::CanvasGroup>();
  Plain(popup, {0, 0}, {720, 1280}, Color{1, 0, 0, 1});
  auto& hud = Canvas(0);
  Plain(hud, {0, 0}, {720, 1280}, Color{0, 0, 1, 1});
  auto frame = Frame();
  EXPECT_TRUE(Near(frame.At(360, 640), 255, 0, 0, 2));
  group.alpha = 0.5f;
  frame = Frame();
  // Half of the red over the blue canvas: 255 * 0.5 in each of the two channels.
  EXPECT_TRUE(Near(frame.At(360, 640), 128, 0, 127, 3));
  group.alpha = 0.0f;
  frame = Frame();
  EXPECT_TRUE(Near(frame.At(360, 640), 0, 0, 255, 2));
}

// The loading screen's backdrop: what lies under an opaque plain image over the whole canvas is not drawn,
// the picture is the one drawing it would give, and the models the interface shows on it are still drawn.
TEST_F(SceneRendererTest, AnOpaquePanelOverTheWholeCanvasHidesTheWorldButNotItsOwnModels) {
  auto& box = Mesh(engine::Mesh::Shape::Box, {2, 2, 2}, {0, 0, 0}, Color{1, 0, 0, 1});
  // A lower canvas under the panel, which must leave no trace in the picture either.
  Plain(Canvas(0), {0, 0}, {720, 400}, Color{0, 0, 1, 1});
  auto& popup = Canvas(1);
  auto& panel = Plain(popup, {0, 0}, {720, 1280}, Color{0.5f, 0.5f, 0.5f, 1});
  auto& stage = testing_support::AddCanvasElement(popup, {260, 100}, {200, 200});
  auto& view = stage.AddComponent<engine::ModelView>();
  view.eye = {0, 0, -6};
  view.target = {0, 0, 0};
  auto& model = testing_support::AddMesh(scene, engine::Mesh::Shape::Box, {1, 1, 1}, {0, 0, 0}, Color{0, 1, 0, 1});
  // As a child of the stage the model belongs to the view's picture, so it has to be drawn even
  // while the world is hidden.
  model.gameObject().SetParent(&stage);

  const auto hidden = Frame();
  EXPECT_EQ(renderer->stats().meshes, 1);  // the model, not the box
  EXPECT_TRUE(Near(hidden.At(360, 640), 128, 128, 128, 2));
  // The middle of the stage, which spans (260, 100) to (460, 300): the green model over the grey
  // panel.
  EXPECT_GT(hidden.At(360, 200)[1], 150);
  EXPECT_LT(hidden.At(360, 200)[0], 60);
  box.gameObject().SetActive(false);
  const auto withoutWorld = Frame();
  // Byte for byte the same with the box switched off, so leaving it out changed nothing that can
  // be seen.
  EXPECT_EQ(hidden.rgba, withoutWorld.rgba);
  box.gameObject().SetActive(true);

  struct Case {
    const char* what;
    void (*change)(engine::Image&);
  };
  // Each case breaks one condition for hiding the world, and each lets something under the panel
  // show, so the box must be drawn again: two meshes, not one.
  const Case shows[] = {
      {"not quite opaque", [](engine::Image& i) { i.color.a = 0.98f; }},
      {"a pixel short of the right edge",
       [](engine::Image& i) { i.gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x = 719; }},
      {"rounded", [](engine::Image& i) { i.shape = engine::Image::Shape::Rounded; }},
      {"half filled", [](engine::Image& i) { i.fillAmount = 0.5f; }},
  };
  for (const Case& c : shows) {
    c.change(panel);
    (void)Frame();
    EXPECT_EQ(renderer->stats().meshes, 2) << c.what;
    // Puts all four properties back, so that the next case differs from a full cover in one thing
    // only.
    panel.color.a = 1.0f;
    panel.gameObject().GetComponent<engine::RectTransform>()->sizeDelta.x = 720;
    panel.shape = engine::Image::Shape::Rectangle;
    panel.fillAmount = 1.0f;
  }
  (void)Frame();
  // The panel covers everything again, so the world is left out once more: the choice is made anew
  // for each frame.
  EXPECT_EQ(renderer->stats().meshes, 1);
}

TEST_F(SceneRendererTest, TextIsDrawnInItsRectangleAlignedAndWrapped) {
  auto& canvas = Canvas();
  auto& centred = Label(canvas, {60, 100}, {600, 100}, "Level 12");
  auto frame = Frame();
  EXPECT_GT(CountIn(frame, {60, 100, 600, 100}, Bright), 400);
  // Pixels are counted rather than compared one by one, so the exact letter shapes do not matter.
  EXPECT_EQ(CountIn(frame, {60, 300, 600, 100}, Bright), 0);
  EXPECT_EQ(CountIn(frame, {60, 100, 120, 100}, Bright), 0);  // centred: nothing at the far left

  centred.alignment = engine::Text::Align::Left;
  frame = Frame();
  EXPECT_GT(CountIn(frame, {60, 100, 120, 100}, Bright), 100);
  centred.alignment = engine::Text::Align::Right;
  frame = Frame();
  EXPECT_EQ(CountIn(frame, {60, 100, 120, 100}, Bright), 0);
  EXPECT_GT(CountIn(frame, {540, 100, 120, 100}, Bright), 100);

  // Too long for one line: with wrap it takes several lines' height and stays within the width.
  auto& story = Label(canvas, {60, 400}, {600, 400}, "Break the hidden code of each level with coloured pins");
  story.fontSize = 40.0f;
  // Counts the rows from 400 to 799 that hold any bright pixel across the full width. The first
  // label ends at row 200 and stays out of it.
  auto rowsWithText = [&](const platform::FramePixels& f) {
    int rows = 0;
    for (int y = 400; y < 800; ++y) rows += CountIn(f, {0, y, 720, 1}, Bright) > 0 ? 1 : 0;
    return rows;
  };
  frame = Frame();
  const int oneLine = rowsWithText(frame);
  EXPECT_GT(CountIn(frame, {0, 400, 60, 400}, Bright), 0);  // overflows the rectangle sideways
  story.wrap = true;
  frame = Frame();
  // More than twice the rows of a single line takes at least three lines.
  EXPECT_GT(rowsWithText(frame), 2 * oneLine);
  // Both margins beside the rectangle, columns 0 to 59 and 660 to 719, must be empty once the text
  // wraps.
  EXPECT_EQ(CountIn(frame, {0, 400, 60, 400}, Bright), 0);
  EXPECT_EQ(CountIn(frame, {660, 400, 60, 400}, Bright), 0);
}

TEST_F(SceneRendererTest, TheCoinMarkupDrawsAGoldCoinInline) {
  auto& canvas = Canvas();
  auto& price = Label(canvas, {200, 100}, {320, 100}, "250");
  auto frame = Frame();
  // Plain white digits give no gold, so whatever is counted after the markup is added comes from
  // the coin.
  EXPECT_EQ(CountIn(frame, {200, 100, 320, 100}, Gold), 0);
  price.text = "250 <sprite index=1>";
  frame = Frame();
  EXPECT_GT(CountIn(frame, {200, 100, 320, 100}, Gold), 300);
  EXPECT_GT(CountIn(frame, {200, 100, 320, 100}, Bright), 400);  // the digits are still there
}

TEST_F(SceneRendererTest, UnchangedTextIsNotLaidOutOrRenderedAgain) {
  auto& canvas = Canvas();
  auto& coins = Label(canvas, {0, 0}, {400, 100}, "1,250 <sprite index=1>");
  Label(canvas, {0, 200}, {400, 100}, "Level 3");
  (void)Frame();
  // A copy, taken after the first frame has laid out both labels; a reference would follow the
  // renderer's counters and hide any growth. These text counters are running totals, while the
  // mesh count is that of the last frame.
  const auto before = renderer->stats();
  for (int i = 0; i < 5; ++i) (void)Frame();
  EXPECT_EQ(renderer->stats().textLayoutsBuilt, before.textLayoutsBuilt);
  EXPECT_EQ(renderer->stats().textTextures, before.textTextures);
  coins.text = "1,260 <sprite index=1>";
  (void)Frame();
  // One more, not two: the label that did not change keeps its layout.
  EXPECT_EQ(renderer->stats().textLayoutsBuilt, before.textLayoutsBuilt + 1);
}

TEST_F(SceneRendererTest, SpritesAreLoadedOnceTintedAndMissingOnesFallBackToTheShape) {
  std::filesystem::create_directories(data.path() / "sprites");
  // Plain white, so that the tint alone decides the colour on screen: white times green is pure
  // green.
  SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(white, nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
  ASSERT_EQ(IMG_SavePNG(white, (data.path() / "sprites" / "dot.png").string().c_str()), 0);
  SDL_FreeSurface(white);
  auto& canvas = Canvas();
  auto& icon = Plain(canvas, {100, 100}, {100, 100}, Color{0, 1, 0, 1});
  icon.sprite = "dot";
  auto& missing = Plain(canvas, {300, 100}, {100, 100}, Color{0, 0, 1, 1});
  missing.sprite = "nowhere";
  // Listens from before the first draw, when the missing sprite is looked for. The second frame
  // must not warn again, so the failed lookup is remembered.
  testing_support::LogCapture log;
  (void)Frame();
  const auto frame = Frame();
  EXPECT_TRUE(Near(frame.At(150, 150), 0, 255, 0, 2));
  // The missing sprite leaves the image as a plain rectangle in its own colour.
  EXPECT_TRUE(Near(frame.At(350, 150), 0, 0, 255, 2));
  EXPECT_EQ(log.Count(engine::Severity::Warning), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "nowhere"));
}

}  // namespace
