/*
 * Runs scripted sessions without a window against a small world and checks what the game saw, on
 * which frame, and with which exit status the run ended. The fixture builds a camera, four pins
 * and a button, and registers script targets that turn a name into a point; the run turns that
 * point into a touch, and the game's own handlers write what happened into a list. Steps are a
 * sixtieth of a second, so a script time of 0.5 s is frame 30. The world outlives a run, so its
 * frame count goes on when a test runs it again.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/collider.hpp"
#include "engine/render/physics.hpp"
#include "engine/scene.hpp"
#include "engine/script_targets.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world.hpp"
#include "platform/first_frame_signal.hpp"
#include "platform/render_target.hpp"
#include "platform/run_loop.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

namespace {

// A small board seen from above and in front, with pins to touch through rays and a UI button, and the
// game's script targets for both: what a scripted run drives.
struct RunHeadlessTest : testing::Test {
  testing_support::TempDir dir;
  engine::World world;
  engine::Scene& scene = world.CreateScene("game");
  engine::Camera* camera = nullptr;
  std::vector<engine::BoxCollider*> pins;
  std::vector<std::string> events;  // what happened, with the frame
  // Declared last and so destroyed first: the handlers use the world, the pins and the event list,
  // which must still exist until they are unsubscribed.
  std::vector<engine::Subscription> subscriptions;

  void SetUp() override {
    auto& cameraObject = scene.CreateObject("camera");
    // The camera stands above and in front of the board and is tilted 50 degrees down, so the pins
    // lie ahead of it.
    cameraObject.transform().localPosition = {0, 10, -8};
    cameraObject.transform().localRotation = glm::angleAxis(glm::radians(50.0f), glm::vec3(1, 0, 0));
    camera = &cameraObject.AddComponent<engine::Camera>();
    for (int k = 0; k < 4; ++k) {
      auto& pin = scene.CreateObject("pin" + std::to_string(k));
      // Places the pins at x = -2.25, -0.75, 0.75 and 2.25, far enough apart for a ray at one to
      // miss the others.
      pin.transform().localPosition = {-2.25f + 1.5f * k, 0.0f, -2.0f};
      pins.push_back(&pin.AddComponent<engine::BoxCollider>());
    }
    auto& canvas = scene.CreateObject("canvas");
    canvas.AddComponent<engine::Canvas>();
    auto& play = canvas.CreateChild("play");
    auto& rect = play.AddComponent<engine::RectTransform>();
    // Anchored to the middle of the canvas's top edge, with the position counted from there.
    rect.anchorMin = rect.anchorMax = {0.5f, 1.0f};
    rect.anchoredPosition = {0, -100};
    rect.sizeDelta = {300, 100};
    auto& button = play.AddComponent<engine::Button>();
    scene.CreateObject("events").AddComponent<engine::UiEventSystem>();
    subscriptions.push_back(button.OnClick().Subscribe([this](engine::Unit) { Record("clicked play"); }));
    // The board's touch input: a ray from the camera through the touch, unless the UI has it.
    subscriptions.push_back(world.input().TouchStarted().Subscribe([this](const engine::TouchStart& touch) {
      // Without this a touch on the button would also be recorded as a hit or a miss on the board.
      if (engine::IsPointerOverUi(world, touch.position)) return;
      const auto hit =
          engine::Raycast(world, camera->ScreenPointToRay(touch.position, glm::vec2(platform::kCanvasSize)));
      Record(hit ? "hit " + hit->collider->gameObject().name() : "missed");
    }));
    // Gives the pin's place in the world, which the run still has to project through the camera.
    // An index outside 0 to 3 gives no point, which the run reports as a missing pin.
    subscriptions.push_back(engine::ScriptTargets::RegisterWorld("pin", [this](const std::string& k) {
      const int index = std::atoi(k.c_str());
      if (index < 0 || index >= static_cast<int>(pins.size())) return std::optional<glm::vec3>();
      return std::optional<glm::vec3>(pins[static_cast<std::size_t>(index)]->transform().position());
    }));
    // Gives a canvas point directly, the middle of the button. The captured reference names the
    // component itself, which the scene owns, so it stays valid after SetUp returns.
    subscriptions.push_back(engine::ScriptTargets::RegisterCanvas("button", [&rect](const std::string& name) {
      if (name != "play") return std::optional<glm::vec2>();
      const glm::vec4 r = rect.CanvasRect();
      return std::optional<glm::vec2>(glm::vec2(r.x + r.z * 0.5f, r.y + r.w * 0.5f));
    }));
  }

  // The frame number lets a test check the moment of an event as well as its order.
  void Record(const std::string& what) { events.push_back(what + " @" + std::to_string(world.time().frameCount)); }

  // Writes the script to the same file on each call, so an earlier script is replaced. The stream
  // is a temporary and is closed at the end of its statement, before the run reads the file. With
  // one frame asked by default, the script decides how long the run lasts.
  platform::HeadlessRun Script(const std::string& text, int frames = 1) {
    const auto file = dir.path() / "play.txt";
    std::ofstream(file) << text;
    platform::HeadlessRun run;
    run.frames = frames;
    run.script = file;
    run.dataFolder = dir.path();
    return run;
  }
};

TEST_F(RunHeadlessTest, TouchesReachTheGameOnTheFrameOfTheirTimeThroughTheRealInputPath) {
  const std::string shot = (dir.path() / "shots" / "board.png").string();
  const auto run = Script(
      "0.5 touch 360 60\n"
      "1.0 touch-pin 2\n"
      "+0.5 touch-button play\n"
      "1.75 touch-pin 0\n"
      "2.0 screenshot " +
      shot +
      "\n"
      "2.5 quit\n");
  ASSERT_EQ(platform::RunHeadless(world, run), 0);
  // At 60 steps a second, 0.5 s is frame 30 and 1.0 s frame 60; +0.5 counts from the step before,
  // giving 1.5 s and frame 90; 1.75 s is frame 105.
  EXPECT_EQ(events, (std::vector<std::string>{"missed @30", "hit pin2 @60", "clicked play @90", "hit pin0 @105"}));
  // The test never makes the "shots" folder, so the run has to create it.
  EXPECT_TRUE(std::filesystem::exists(shot));
  EXPECT_EQ(world.time().frameCount, 150);
}

TEST_F(RunHeadlessTest, UiElementsCanBeTouchedByName) {
  ASSERT_EQ(platform::RunHeadless(world, Script("0.5 touch-ui play\n")), 0);
  EXPECT_EQ(events, std::vector<std::string>{"clicked play @30"});
  testing_support::LogCapture log;
  // The element is looked up by its object's name when the step is played, so an unknown name ends
  // the run with status 1 and not with the status for an unreadable script.
  EXPECT_EQ(platform::RunHeadless(world, Script("0.5 touch-ui pause\n")), 1);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "no active UI element is named \"pause\""));
}

// Start-up benchmarks wait for this line: once per run, when a frame is first drawn, and never for a run
// that draws nothing.
TEST_F(RunHeadlessTest, TheFirstDrawnFrameIsAnnouncedOnce) {
  const auto announced = [](const testing_support::LogCapture& log) {
    std::size_t count = 0;
    for (const auto& line : log.Lines()) {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix.
      if (line.severity == engine::Severity::Info && line.text.rfind(platform::FirstFrameSignal::kLine, 0) == 0)
        ++count;
    }
    return count;
  };
  {
    testing_support::LogCapture log;
    ASSERT_EQ(platform::RunHeadless(world, Script("0.2 touch-pin 1\n")), 0);
    // This script touches a pin but takes no screenshot, so no frame is drawn and nothing may be
    // announced.
    EXPECT_EQ(announced(log), 0u);
  }
  testing_support::LogCapture log;
  auto run = Script("0 screenshot " + (dir.path() / "a.png").string() + "\n0.1 screenshot " +
                    (dir.path() / "b.png").string() + "\n");
  // Together with the two in the script this makes three drawn pictures, and still one
  // announcement.
  run.screenshot = (dir.path() / "last.png").string();
  ASSERT_EQ(platform::RunHeadless(world, run), 0);
  EXPECT_EQ(announced(log), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Info, "ms after process start"));
}

TEST_F(RunHeadlessTest, WithoutQuitTheRunLastsUntilTheLastStepOrTheFramesAsked) {
  ASSERT_EQ(platform::RunHeadless(world, Script("0.5 touch 1 1\n", 10)), 0);
  // The step at 0.5 s needs 30 frames, more than the 10 asked. In the second run the step at 0.1 s
  // needs just 6, so the 100 asked decide, and 30 + 100 gives 130; script times count from the
  // start of each run.
  EXPECT_EQ(world.time().frameCount, 30);
  ASSERT_EQ(platform::RunHeadless(world, Script("0.1 touch 1 1\n", 100)), 0);
  EXPECT_EQ(world.time().frameCount, 130);
}

TEST_F(RunHeadlessTest, ARunWhoseWorldFailedEndsAfterThatStepWithStatusOne) {
  (void)world.After(0.1, [this] { world.Fail("the board could not be built"); });
  testing_support::LogCapture log;
  EXPECT_EQ(platform::RunHeadless(world, Script("", 100)), 1);
  // 0.1 s is six steps of a sixtieth; the bound of 7 leaves room for rounding in the timer.
  EXPECT_LE(world.time().frameCount, 7) << "the step at 0.1 s is the last";
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "the board could not be built"));
}

TEST_F(RunHeadlessTest, APartThatCannotStartEndsTheRunAfterItsFirstFrameWithStatusOne) {
  struct Broken final : engine::Component {
    // Thrown from the first frame's start-up, it must become a logged error and status 1 instead
    // of leaving RunHeadless as an exception.
    void Start() override { throw std::runtime_error("the save cannot be opened"); }
  };
  scene.CreateObject("stores").AddComponent<Broken>();
  testing_support::LogCapture log;
  EXPECT_EQ(platform::RunHeadless(world, Script("", 100)), 1);
  EXPECT_EQ(world.time().frameCount, 1);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "the save cannot be opened"));
}

TEST_F(RunHeadlessTest, TheFinalScreenshotIsWrittenAfterTheScript) {
  auto run = Script("0.2 touch-pin 1\n");
  run.screenshot = (dir.path() / "last.png").string();
  ASSERT_EQ(platform::RunHeadless(world, run), 0);
  EXPECT_TRUE(std::filesystem::exists(run.screenshot));
}

TEST_F(RunHeadlessTest, AStepThatCannotBePlayedStopsTheRunNamingItsLine) {
  struct Case {
    std::string script;
    std::string message;
  };
  const std::vector<Case> cases{
      {"0.1 touch 1 1\n0.2 touch-lock 1\n", "play.txt:2: cannot touch lock 1"},
      {"0.1 touch-pin 9\n", "there is no pin 9"},
      {"0.1 touch-button quit\n", "there is no button quit"},
  };
  for (const auto& c : cases) {
    testing_support::LogCapture log;
    // Far more frames are asked than the script needs, but the status must still be 1.
    EXPECT_EQ(platform::RunHeadless(world, Script(c.script, 600)), 1) << c.script;
    EXPECT_TRUE(log.Contains(engine::Severity::Error, c.message)) << c.script;
  }
  // A pin behind the camera cannot be touched either.
  pins[3]->transform().localPosition = {0, 10, -20};
  testing_support::LogCapture log;
  // The pin was moved to 12 units behind the camera at the same height, so its resolver still
  // gives a point but that point has no place on the screen.
  EXPECT_EQ(platform::RunHeadless(world, Script("0.1 touch-pin 3\n")), 1);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "behind the camera"));
}

// The whole script is read before the world steps, so the good first line is not played either.
// Status 2 sets this apart from a run that started and then failed with 1.
TEST_F(RunHeadlessTest, AScriptThatCannotBeReadExitsWithTwoBeforeAnyFrame) {
  testing_support::LogCapture log;
  EXPECT_EQ(platform::RunHeadless(world, Script("0.5 touch 1 1\n0.7 jump\n")), 2);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "play.txt:2: unknown command \"jump\""));
  EXPECT_EQ(world.time().frameCount, 0);
}

TEST_F(RunHeadlessTest, ATargetRegistrationEndsWithItsSubscription) {
  {
    auto lock = engine::ScriptTargets::RegisterCanvas("lock", [](const std::string&) { return glm::vec2(1, 1); });
    EXPECT_TRUE(engine::ScriptTargets::Has("lock"));
    // A newer registration replaces it; ending the old one leaves the new one.
    auto newer = engine::ScriptTargets::RegisterCanvas("lock", [](const std::string&) { return glm::vec2(2, 2); });
    lock.Unsubscribe();
    EXPECT_TRUE(engine::ScriptTargets::Has("lock"));
    // The resolver that answers shows which registration is in force: (2, 2) comes from the newer
    // one, (1, 1) would come from the one that ended.
    const auto at = engine::ScriptTargets::Resolve(world, "lock", "", glm::vec2(platform::kCanvasSize));
    ASSERT_TRUE(at.point);
    EXPECT_EQ(*at.point, glm::vec2(2, 2));
  }
  // The newer subscription ended with the block above, and the older one does not come back in its
  // place.
  EXPECT_FALSE(engine::ScriptTargets::Has("lock"));
}

}  // namespace
