// The real window under a virtual X display, touched with real X input: the one test that goes
// through SDL's event loop instead of the headless path.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "game/play_fixture.hpp"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

bool Found(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Real processes take real time: poll a condition for up to `seconds`.
template <class F>
bool Eventually(double seconds, F condition) {
  const auto end = Clock::now() + std::chrono::duration<double>(seconds);
  while (Clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return condition();
}

pid_t Spawn(const std::string& command) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::setpgid(0, 0);
    ::execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  return pid;
}

void Stop(pid_t pid) {
  if (pid <= 0) return;
  ::kill(-pid, SIGTERM);
  int status = 0;
  if (!Eventually(5, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
}

std::size_t DifferingPixels(const fs::path& a, const fs::path& b) {
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> first(IMG_Load(a.c_str()), SDL_FreeSurface);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> second(IMG_Load(b.c_str()), SDL_FreeSurface);
  if (!first || !second || first->w != second->w || first->h != second->h) return 0;
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> x(
      SDL_ConvertSurfaceFormat(first.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> y(
      SDL_ConvertSurfaceFormat(second.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
  std::size_t differing = 0;
  for (int row = 0; row < x->h; ++row) {
    const auto* p = static_cast<const std::uint8_t*>(x->pixels) + row * x->pitch;
    const auto* q = static_cast<const std::uint8_t*>(y->pixels) + row * y->pitch;
    for (int i = 0; i < x->w * 4; i += 4) {
      if (std::abs(p[i] - q[i]) + std::abs(p[i + 1] - q[i + 1]) + std::abs(p[i + 2] - q[i + 2]) > 48) ++differing;
    }
  }
  return differing;
}

std::size_t ScreenshotCount(const fs::path& folder) {
  if (!fs::exists(folder)) return 0;
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

TEST(WindowSmoke, ClickOnAnOfferedPinPlacesItOnTheBoard) {
  if (!Found("Xvfb") || !Found("xdotool")) GTEST_SKIP() << "Xvfb and xdotool are needed";

  // Where offered pin 0 is, from the game's own camera, on the same designer data.
  glm::vec2 canvasPoint;
  {
    play_test::PlayFixture game;
    ASSERT_TRUE(game.WaitForLevel());
    game.Step(60);
    const auto resolved = engine::ScriptTargets::Resolve(game.world(), "pin", "0", play_test::kCanvas);
    ASSERT_TRUE(resolved.point.has_value()) << resolved.error;
    canvasPoint = *resolved.point;
  }
  // A 450 x 800 window shows the 720 x 1280 canvas scaled by 0.625, with no bars.
  const int x = static_cast<int>(canvasPoint.x * 0.625f);
  const int y = static_cast<int>(canvasPoint.y * 0.625f);

  testing_support::TempDir data;
  const std::string display = ":" + std::to_string(90 + ::getpid() % 800);
  const pid_t xvfb = Spawn("exec Xvfb " + display + " -screen 0 600x900x24 -nolisten tcp >/dev/null 2>&1");
  const std::string env = "DISPLAY=" + display + " SDL_AUDIODRIVER=dummy PINLOCK_DEVICE_ID=window-smoke ";
  ASSERT_TRUE(
      Eventually(10, [&] { return std::system((env + "xdotool getmouselocation >/dev/null 2>&1").c_str()) == 0; }));
  const pid_t game = Spawn("exec env " + env + "'" + PINLOCK_BINARY + "' --data-dir '" + data.path().string() + "'");
  const auto xdo = [&](const std::string& args) { return std::system((env + "xdotool " + args).c_str()) == 0; };
  const bool windowUp = Eventually(20, [&] { return xdo("search --onlyvisible --name pinlock >/dev/null 2>&1"); });
  const fs::path shots = data.path() / "Screenshots";

  bool placed = false;
  if (windowUp) {
    // Focus the window, let the level come in, then take a picture before and after the click.
    xdo("search --onlyvisible --name pinlock windowmove 0 0 windowfocus --sync");
    std::this_thread::sleep_for(std::chrono::seconds(5));
    xdo("key F12");
    Eventually(10, [&] { return ScreenshotCount(shots) == 1; });
    xdo("mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1");
    // The pin hops for 1 s of game time; a slow machine draws fewer frames, so look a few times.
    const auto listed = [&] {
      std::vector<fs::path> files;
      for (const auto& f : fs::directory_iterator(shots)) files.push_back(f.path());
      std::sort(files.begin(), files.end());
      return files;
    };
    for (int attempt = 0; attempt < 8 && !placed && ScreenshotCount(shots) >= 1; ++attempt) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      const std::size_t before = ScreenshotCount(shots);
      xdo("key F12");
      if (!Eventually(10, [&] { return ScreenshotCount(shots) == before + 1; })) break;
      const auto files = listed();
      placed = DifferingPixels(files.front(), files.back()) > 500;
    }
  }
  Stop(game);
  Stop(xvfb);
  ASSERT_TRUE(windowUp) << "the window did not open";
  EXPECT_GE(ScreenshotCount(shots), 2u) << "F12 did not write the screenshots";
  EXPECT_TRUE(placed) << "the click at " << x << "," << y << " changed nothing on screen";
}

}  // namespace
}  // namespace window_test
