/*
 * Checks how a pixel's opacity is recovered from two renders of one scene, over black and over
 * white, and how a component turns a switch into a screenshot on disk. The fixture installs a fake
 * renderer, fixes the trigger's clock and steps the world once. Its tests then set the switch,
 * step a frame and read back which clears the fake was given and which paths it wrote. The last
 * test installs no renderer, to cover the failure path.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <regex>
#include <vector>

#include "debug/capture_screenshot.hpp"
#include "debug/trigger_capture.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"
#include "support/player_environment.hpp"

namespace debug_test {
namespace {

using engine::RgbaImage;
using pinlock::CaptureScreenshot;
using pinlock::TriggerCapture;

RgbaImage OnePixel(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  RgbaImage image(1, 1);
  std::uint8_t* p = image.At(0, 0);
  p[0] = r;
  p[1] = g;
  p[2] = b;
  p[3] = 255;
  return image;
}

// The expected opacity is 255 less the gap between the two renders, and the colour is the one on
// black divided by that opacity. For the half transparent red, 191 - 64 = 127 gives 128, and 64 *
// 255 / 128 = 127.5 rounds to 128. A gap of 255 means nothing was drawn, and a negative gap is
// held at fully opaque.
TEST(CaptureAlphaRecovery, GivesEachPixelItsOpacityAndTrueColour) {
  const struct {
    const char* what;
    RgbaImage onBlack, onWhite;
    std::array<std::uint8_t, 4> expected;
  } cases[] = {
      {"opaque: the same on both", OnePixel(200, 100, 50), OnePixel(200, 100, 50), {200, 100, 50, 255}},
      // A colour (128, 64, 32) at half opacity over black, then over white.
      {"half transparent", OnePixel(64, 32, 16), OnePixel(191, 160, 144), {128, 64, 32, 128}},
      {"nothing drawn: the backgrounds", OnePixel(0, 0, 0), OnePixel(255, 255, 255), {0, 0, 0, 0}},
      {"a render brighter on black than exact", OnePixel(10, 10, 10), OnePixel(0, 0, 0), {10, 10, 10, 255}},
  };
  for (const auto& c : cases) {
    const RgbaImage result = CaptureScreenshot::RecoverAlpha(c.onBlack, c.onWhite);
    const std::uint8_t* p = result.At(0, 0);
    EXPECT_EQ((std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]}), c.expected) << c.what;
  }
  // Both images hold two pixels, so comparing pixel counts would let this pair through; width and
  // height must each match.
  EXPECT_THROW((void)CaptureScreenshot::RecoverAlpha(RgbaImage(2, 1), RgbaImage(1, 2)), std::invalid_argument);
}

// Renders a flat colour that depends on the clear, as a half-covered scene would, and writes the
// pixels as text, so a test can read back what would have gone into the PNG.
class FakeCapture final : public engine::SceneCapture {
 public:
  // The world and camera are ignored. Over black each pixel is (100, 50, 0) and over white (227,
  // 177, 127), so every gap is 127 and the recovered opacity is 128. Red then comes back as 100 *
  // 255 / 128 = 199 rather than 200.
  RgbaImage Render(const engine::World&, const engine::Camera&, engine::Color clear, glm::ivec2 size) override {
    clears.push_back(clear);
    RgbaImage image(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        std::uint8_t* p = image.At(x, y);
        const auto background = static_cast<std::uint8_t>(clear.r * 255.0f);
        // Half of a (200, 100, 0) surface over the clear.
        p[0] = static_cast<std::uint8_t>((200 + background) / 2);
        p[1] = static_cast<std::uint8_t>((100 + background) / 2);
        p[2] = static_cast<std::uint8_t>((0 + background) / 2);
        p[3] = static_cast<std::uint8_t>(clear.a * 255.0f);
      }
    }
    return image;
  }
  // Opening the stream creates no folders, so the code under test must have made the target folder
  // first or this throws. One pixel stands for the image because a render here is a single flat
  // colour.
  void WritePng(const RgbaImage& image, const std::filesystem::path& path) override {
    std::ofstream out(path, std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + path.string());
    const std::uint8_t* p = image.At(0, 0);
    // Without the casts the stream would write the bytes as characters, not numbers.
    out << image.width << "x" << image.height << " " << int(p[0]) << " " << int(p[1]) << " " << int(p[2]) << " "
        << int(p[3]);
    written.push_back(path);
  }
  std::vector<engine::Color> clears;
  std::vector<std::filesystem::path> written;
};

std::string Slurp(const std::filesystem::path& file) {
  std::ifstream in(file);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Declaration order matters: the fake must exist before the installation that takes it, and
// destruction runs backwards, so the world goes first and the player environment last.
class TriggerCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& scene = world_.CreateScene("Studio");
    scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
    trigger_ = &scene.CreateObject("Capture").AddComponent<TriggerCapture>();
    // 2026-12-23 17:05:09.042 UTC, shown in local time.
    trigger_->m_clock = [] { return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798045509042)); };
    Step();
  }
  void Step() { testing_support::StepFrames(world_, 1); }

  testing_support::PlayerEnvironment player_{"capture-test-device"};
  std::shared_ptr<FakeCapture> fake_ = std::make_shared<FakeCapture>();
  engine::SceneCapture::Installation installed_{fake_};
  engine::World world_;
  TriggerCapture* trigger_ = nullptr;
};

TEST_F(TriggerCaptureTest, OneRequestWritesOneTwoRenderCaptureIntoANewScreenshotsFolder) {
  ASSERT_FALSE(std::filesystem::exists(player_.dataFolder() / "Screenshots"));
  Step();
  EXPECT_TRUE(fake_->written.empty()) << "nothing until asked";

  trigger_->capture = true;
  Step();
  EXPECT_FALSE(trigger_->capture) << "the switch is cleared when taken";
  ASSERT_EQ(fake_->written.size(), 1u);
  const std::filesystem::path file = fake_->written.front();
  // The clock gives the same instant on each call, so the test can work out the path again.
  // FileName includes the Screenshots folder, as the next check shows.
  EXPECT_EQ(file, player_.dataFolder() / TriggerCapture::FileName(trigger_->m_clock()));
  EXPECT_EQ(file.parent_path(), player_.dataFolder() / "Screenshots");
  // The date and time digits are left open because they depend on the machine's time zone; the
  // milliseconds do not, so 042 is exact.
  EXPECT_TRUE(
      std::regex_match(file.filename().string(), std::regex(R"(capture_\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}-042\.png)")))
      << file;
  ASSERT_EQ(fake_->clears.size(), 2u);
  EXPECT_EQ(fake_->clears[0], (engine::Color{0.0f, 0.0f, 0.0f, 1.0f})) << "on black first";
  EXPECT_EQ(fake_->clears[1], (engine::Color{1.0f, 1.0f, 1.0f, 1.0f})) << "then on white";
  EXPECT_EQ(Slurp(file), "720x1280 199 100 0 128") << "the half-covered (200, 100, 0), to a byte's rounding";

  Step();
  EXPECT_EQ(fake_->written.size(), 1u) << "one request, one capture";
}

// With the clock standing still both captures get one path, so the fake records two writes but the
// folder ends with one file. The two clears are one per capture, each fully transparent.
TEST_F(TriggerCaptureTest, TheSimpleCaptureRendersOnceAndASecondInTheSameMillisecondReplacesTheFirst) {
  trigger_->UseSimple = true;
  trigger_->capture = true;
  Step();
  trigger_->capture = true;
  Step();
  ASSERT_EQ(fake_->written.size(), 2u);
  EXPECT_EQ(fake_->written[0], fake_->written[1]);
  EXPECT_EQ(fake_->clears, (std::vector<engine::Color>(2, engine::Color{0.0f, 0.0f, 0.0f, 0.0f})));
  std::size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(player_.dataFolder() / "Screenshots")) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 1u);
}

// No SceneCapture is installed here. The switch must still be cleared, or the request would fail
// again in each of the three frames.
TEST(TriggerCaptureFailure, WithoutARendererTheRequestIsLoggedAndDropped) {
  testing_support::PlayerEnvironment player("capture-test-device");
  engine::World world;
  auto& scene = world.CreateScene("Studio");
  scene.CreateObject("Main Camera").AddComponent<engine::Camera>();
  auto& trigger = scene.CreateObject("Capture").AddComponent<TriggerCapture>();
  testing_support::LogCapture log;
  trigger.capture = true;
  testing_support::StepFrames(world, 3);
  EXPECT_EQ(log.Count(engine::Severity::Error), 1u) << "said once, not every frame";
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "capture not written: no renderer"));
  EXPECT_FALSE(trigger.capture);
  EXPECT_TRUE(trigger.lastFile().empty());
}

}  // namespace
}  // namespace debug_test
