// The real window under a virtual X display, touched with real X input: the one test that goes
// through SDL's event loop instead of the headless path. A loaded machine can be slow at every step,
// so the test waits for what the game says on its log, never for a guessed time, all within one
// overall limit, and it clicks exactly once.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/board_ready_signal.hpp"
#include "game/play_fixture.hpp"

namespace window_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Everything the test waits for shares this limit, generous for a 2-core machine under the sanitizers.
constexpr std::chrono::seconds kOverallLimit{120};
// A pin sent to the board changes far more pixels than this; a settled screen changes none.
constexpr std::size_t kChangedPixels = 500;
constexpr const char* kScreenshotLine = "screenshot written to ";

bool Found(const char* program) {
  return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

// Polls `condition` until it holds or `deadline` passes.
template <class F>
bool Until(Clock::time_point deadline, F condition) {
  while (Clock::now() < deadline) {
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

// Asks the process group to end and returns the wait status; killed when it takes longer than `grace`.
int Stop(pid_t pid, std::chrono::seconds grace) {
  int status = 0;
  if (pid <= 0) return status;
  ::kill(-pid, SIGTERM);
  if (!Until(Clock::now() + grace, [&] { return ::waitpid(pid, &status, WNOHANG) == pid; })) {
    ::kill(-pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  }
  return status;
}

std::vector<std::string> LogLines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool Logged(const fs::path& file, const std::string& fragment) {
  for (const auto& line : LogLines(file)) {
    if (line.find(fragment) != std::string::npos) return true;
  }
  return false;
}

// The files the game says it wrote on F12, in order: a file is named only once it is complete.
std::vector<fs::path> Screenshots(const fs::path& file) {
  std::vector<fs::path> shots;
  for (const auto& line : LogLines(file)) {
    const auto at = line.find(kScreenshotLine);
    if (at != std::string::npos) shots.emplace_back(line.substr(at + std::string(kScreenshotLine).size()));
  }
  return shots;
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

Surface LoadRgba(const fs::path& file) {
  Surface loaded(IMG_Load(file.c_str()), SDL_FreeSurface);
  if (!loaded) return {nullptr, SDL_FreeSurface};
  return {SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface};
}

std::optional<std::size_t> DifferingPixels(const fs::path& a, const fs::path& b) {
  const Surface x = LoadRgba(a);
  const Surface y = LoadRgba(b);
  if (!x || !y || x->w != y->w || x->h != y->h) return std::nullopt;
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

// What the display holds, for a failure message: the window tree and every window named after the game.
std::string DisplayState(const std::string& env) {
  std::string text;
  const std::string command = env + "xwininfo -root -tree 2>&1; " + env + "xdotool search --name pinlock 2>&1";
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) text.append(buffer, n);
    ::pclose(pipe);
  }
  return text;
}

std::string Tail(const fs::path& file) {
  const auto lines = LogLines(file);
  std::ostringstream out;
  for (std::size_t i = lines.size() > 20 ? lines.size() - 20 : 0; i < lines.size(); ++i) out << lines[i] << '\n';
  return out.str();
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

  const auto deadline = Clock::now() + kOverallLimit;
  testing_support::TempDir data;
  const fs::path log = data.path() / "game.log";
  // Xvfb picks a free display itself and names it: a guessed number can be another run's server. Without
  // -noreset it starts over each time its last client leaves, as the probe below does just before the game connects.
  const fs::path displayFile = data.path() / "display";
  const pid_t xvfb = Spawn("exec Xvfb -displayfd 3 -noreset -screen 0 600x900x24 -nolisten tcp 3>'" +
                           displayFile.string() + "' >/dev/null 2>&1");
  std::string number;
  const bool xUp = Until(deadline, [&] {
    std::ifstream in(displayFile);
    std::getline(in, number);
    return !number.empty() && in.good();
  });
  if (!xUp) Stop(xvfb, std::chrono::seconds(5));
  ASSERT_TRUE(xUp) << "Xvfb named no display";
  const std::string display = ":" + number;
  // The virtual display has no GPU. SDL's software renderer draws the same frames without loading the
  // system GL driver, which is unloaded before the leak check and so leaves leaks no suppression can name.
  const std::string env = "DISPLAY=" + display +
                          " SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy "
                          "PINLOCK_DEVICE_ID=window-smoke ";
  const auto xdo = [&](const std::string& args) { return std::system((env + "xdotool " + args).c_str()) == 0; };
  ASSERT_TRUE(Until(deadline, [&] { return xdo("getmouselocation >/dev/null 2>&1"); }));
  const pid_t game = Spawn("exec env " + env + "'" + PINLOCK_BINARY + "' --data-dir '" + data.path().string() + "' >'" +
                           log.string() + "' 2>&1");

  // Each F12 asks for one picture; the game names the file on its log once it is written.
  const auto screenshot = [&]() -> std::optional<fs::path> {
    const std::size_t before = Screenshots(log).size();
    if (!xdo("key F12")) return std::nullopt;
    if (!Until(deadline, [&] { return Screenshots(log).size() > before; })) return std::nullopt;
    return Screenshots(log)[before];
  };

  // A game that cannot reach the display says so and ends: no use waiting for its window then.
  std::optional<int> gameEnded;
  const auto gameRunning = [&] {
    int status = 0;
    if (!gameEnded && ::waitpid(game, &status, WNOHANG) == game) gameEnded = status;
    return !gameEnded;
  };
  const bool windowUp =
      Until(deadline, [&] { return !gameRunning() || xdo("search --onlyvisible --name pinlock >/dev/null 2>&1"); }) &&
      gameRunning();
  bool ready = false;
  std::optional<fs::path> settled;
  bool placed = false;
  const std::string displayWithoutWindow = windowUp ? std::string() : DisplayState(env);
  if (windowUp) {
    xdo("search --onlyvisible --name pinlock windowmove 0 0 windowfocus --sync");
    ready = Until(deadline, [&] { return Logged(log, pinlock::BoardReadySignal::kLine); });
    // The pointer goes over the pin first, so the only thing the click can change is the board.
    xdo("mousemove " + std::to_string(x) + " " + std::to_string(y));
    // The offered pins may still be popping up: the picture before the click is one that matches the one before it.
    std::optional<fs::path> previous = ready ? screenshot() : std::nullopt;
    while (previous && !settled && Clock::now() < deadline) {
      const auto next = screenshot();
      if (next && DifferingPixels(*previous, *next).value_or(kChangedPixels + 1) <= kChangedPixels) settled = next;
      previous = next;
    }
    if (settled && xdo("click 1")) {
      // The pin flies for a while, and a slow machine draws few frames: look until it has landed.
      while (!placed && Clock::now() < deadline) {
        const auto after = screenshot();
        if (!after) break;
        placed = DifferingPixels(*settled, *after).value_or(0) > kChangedPixels;
        if (!placed) std::this_thread::sleep_for(std::chrono::milliseconds(500));
      }
    }
  }
  // Under the sanitizers the game checks for leaks on its way out; that takes a while on a slow machine.
  const int gameStatus = gameRunning() ? Stop(game, std::chrono::seconds(60)) : *gameEnded;
  Stop(xvfb, std::chrono::seconds(5));
  const std::string ended = gameEnded ? " (the game ended, status " + std::to_string(*gameEnded) + ")" : "";
  ASSERT_TRUE(windowUp) << "the window did not open" << ended << "\n"
                        << Tail(log) << "the display held:\n"
                        << displayWithoutWindow;
  ASSERT_TRUE(ready) << "the game never said its board takes touches\n" << Tail(log);
  ASSERT_TRUE(settled.has_value()) << "no two screenshots in a row matched before the click\n" << Tail(log);
  EXPECT_TRUE(placed) << "the click at " << x << "," << y << " changed nothing on screen\n" << Tail(log);
  EXPECT_TRUE(WIFEXITED(gameStatus) && WEXITSTATUS(gameStatus) == 0)
      << "the game did not end cleanly when asked to (status " << gameStatus << ")\n"
      << Tail(log);
}

// SDL, finding no display, would draw into memory and the game would play on where nobody sees it.
TEST(WindowSmoke, WithoutADisplayTheGameSaysSoAndFails) {
  if (fs::exists("/dev/dri")) GTEST_SKIP() << "a display device here could show the window on its own";
  testing_support::TempDir data;
  const fs::path log = data.path() / "game.log";
  const pid_t game =
      Spawn("exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy '" +
            std::string(PINLOCK_BINARY) + "' --data-dir '" + data.path().string() + "' >'" + log.string() + "' 2>&1");
  int status = 0;
  const bool ended =
      Until(Clock::now() + std::chrono::seconds(60), [&] { return ::waitpid(game, &status, WNOHANG) == game; });
  if (!ended) status = Stop(game, std::chrono::seconds(5));
  ASSERT_TRUE(ended) << "the game played on without a display\n" << Tail(log);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "status " << status << "\n" << Tail(log);
  EXPECT_TRUE(Logged(log, "no display answered")) << Tail(log);
}

}  // namespace
}  // namespace window_test
