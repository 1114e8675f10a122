// pinlock in a browser: the page (web/index.html) loads the player's files from its storage, then calls
// main, which builds the game and hands the frames to the browser.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>

#include "analytics/analytics_sdk.hpp"
#include "analytics/nb_analytics.hpp"
#include "app/demo_player.hpp"
#include "core/level.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "engine/component.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/rx/subscription.hpp"
#include "engine/scene.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "persistence/data_folder.hpp"
#include "platform/web/browser_loop.hpp"
#include "platform/web/browser_save.hpp"
#include "services/game_sounds.hpp"
#include "ui/ui_dux.hpp"
#include "ui/ui_state.hpp"
#include "ui/wallet.hpp"

namespace {

// Where the page mounts what it preloads and what it keeps (web/pre.js).
constexpr const char* kDesignerData = "/data";
constexpr const char* kPlayerFiles = "/player";

EM_JS(void, ShowStartFailure, (const char* why), { Module.pinlockFailed(UTF8ToString(why)); });

// What the page's tests read between frames: the level on the board, the coins, and what the test
// player asks to touch.
struct PageView {
  int level = 0;
  int coins = -1;
  int endedLevel = 0;
  bool endedWon = false;
  std::optional<glm::vec2> touch;  // canvas pixels
};
PageView view;

// Also shows each analytics line in the browser's console as it is written (the file keeps them too).
class PageProbe final : public engine::Component {
 protected:
  void Update() override {
    const auto* analytics = pinlock::NbAnalytics::s_Instance();
    if (analytics != nullptr && analytics->sdk && analytics->sdk.get() != watched_) {
      watched_ = analytics->sdk.get();
      analyticsLines_ = analytics->sdk->Calls().Subscribe(
          [](const std::string& line) { std::printf("analytics: %s\n", line.c_str()); });
    }
    if (engine::World::Current().Registered(typeid(pinlock::MasterDux)) != nullptr) {
      const auto master = pinlock::MasterDux::State();
      if (master && master->level) view.level = master->level->number();
    }
    if (engine::World::Current().Registered(typeid(pinlock::UIDux)) != nullptr) {
      const auto ui = pinlock::UIDux::State();
      if (ui && ui->coins()) view.coins = ui->coins()->amount();
    }
  }

 private:
  const pinlock::AnalyticsSdk* watched_ = nullptr;
  engine::Subscription analyticsLines_;
};

engine::World& TheWorld() {
  static engine::World world;  // the page's, for as long as it is open
  return world;
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE int pinlock_level() { return view.level; }
EMSCRIPTEN_KEEPALIVE int pinlock_coins() { return view.coins; }

// The test's player: it chooses touches like the desktop demo player, but hands each one to the page,
// which sends it back as a real touch event. It stops at the end of the level, with its panel up.
EMSCRIPTEN_KEEPALIVE void pinlock_test_player_start() {
  view.endedLevel = 0;
  view.touch.reset();
  TheWorld()
      .CreateScene("Test Player")
      .CreateObject("Test Player")
      .AddComponent<pinlock::DemoPlayer>(
          [](const pinlock::DemoPlayer::Result& result) {
            view.endedLevel = result.level;
            view.endedWon = result.won;
            return false;
          },
          /*shop=*/false, /*ads=*/false, [](glm::vec2 point) { view.touch = point; });
}
EMSCRIPTEN_KEEPALIVE int pinlock_test_level_ended() { return view.endedLevel; }
EMSCRIPTEN_KEEPALIVE int pinlock_test_level_won() { return view.endedWon ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int pinlock_test_touch_pending() { return view.touch ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE float pinlock_test_touch_x() { return view.touch ? view.touch->x : 0.0f; }
EMSCRIPTEN_KEEPALIVE float pinlock_test_touch_y() { return view.touch ? view.touch->y : 0.0f; }
EMSCRIPTEN_KEEPALIVE void pinlock_test_touch_taken() { view.touch.reset(); }
}

int main() {
  try {
    pinlock::SetAssetsFolderDefault(kDesignerData);
    pinlock::DataFolder::Set(kPlayerFiles);
    platform::KeepDurableWritesInBrowserStorage();
    engine::World& world = TheWorld();
    pinlock::BuildStartScene(world);
    world.CreateScene("Page").CreateObject("Page Probe").AddComponent<PageProbe>();
    platform::RunInBrowser(world, {kDesignerData, pinlock::GameSoundBank()});
    // The device id and the first save were just made without a sync of their own.
    platform::FlushPlayerFilesToBrowserStorage();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("the game could not start: ") + e.what());
    ShowStartFailure(e.what());
    return 1;
  }
  return 0;
}
