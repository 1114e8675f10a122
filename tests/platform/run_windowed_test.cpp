// The window's loop on SDL's offscreen video driver: how soon it ends when asked to.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/component.hpp"
#include "engine/fixed_step.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "platform/run_loop.hpp"

namespace {

// Asks for the end at its tenth step and counts the steps that still run after that.
class AsksToQuit : public engine::Component {
 public:
  std::function<void()> ask;
  int stepsAfter = -1;

 protected:
  void Update() override {
    if (stepsAfter >= 0) ++stepsAfter;
    if (++steps_ != 10) return;
    ask();
    stepsAfter = 0;
  }

 private:
  int steps_ = 0;
};

class RunWindowedTest : public ::testing::Test {
 protected:
  // The software renderer straight over the window's framebuffer: no GL driver is loaded.
  RunWindowedTest() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  ~RunWindowedTest() override {
    ::unsetenv("SDL_VIDEODRIVER");
    ::unsetenv("SDL_AUDIODRIVER");
    SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
    SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    SDL_ResetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE);
  }

  // The steps that ran after the request: those left in the frame that made it, none of another frame.
  int StepsAfter(std::function<void()> ask) {
    engine::World world;
    auto& quitter = world.CreateScene("scene").CreateObject("quitter").AddComponent<AsksToQuit>();
    quitter.ask = std::move(ask);
    platform::WindowRun run;
    run.windowSize = {90, 160};
    run.dataFolder = PINLOCK_SOURCE_DATA_DIR;
    EXPECT_EQ(platform::RunWindowed(world, run), 0);
    return quitter.stepsAfter;
  }
};

TEST_F(RunWindowedTest, AQuitOrACloseOfTheWindowEndsTheRunWithinTheFrame) {
  const auto push = [](SDL_Event event) { return [event]() mutable { ASSERT_EQ(SDL_PushEvent(&event), 1); }; };
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  EXPECT_LT(StepsAfter(push(quit)), engine::FixedStep::kMaxSteps);
  // With SDL told not to turn the last window's close into a quit (as the environment may tell it).
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  EXPECT_LT(StepsAfter(push(close)), engine::FixedStep::kMaxSteps);
}

}  // namespace
