// pinlock in a browser: the page (web/index.html) loads the player's files from its storage, then calls
// main, which builds the game and hands the frames to the browser.
#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "ads/simulated_ad_network.hpp"
#include "ads/test_ad_overlay.hpp"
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
#include "engine/script_targets.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "interface/interface_style.hpp"
#include "persistence/backup_files.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/progress_durability.hpp"
#include "platform/render_target.hpp"
#include "platform/web/browser_backup.hpp"
#include "platform/web/browser_loop.hpp"
#include "platform/web/browser_motion.hpp"
#include "platform/web/browser_save.hpp"
#include "services/game_sounds.hpp"
#include "services/haptics.hpp"
#include "ui/panel.hpp"
#include "ui/ui_dux.hpp"
#include "ui/ui_state.hpp"
#include "ui/wallet.hpp"

namespace {

// Where the page mounts what it preloads and what it keeps (web/pre.js).
constexpr const char* kDesignerData = "/data";
constexpr const char* kPlayerFiles = "/player";

EM_JS(void, ShowStartFailure, (const char* why), { Module.pinlockFailed(UTF8ToString(why)); });

// Whether the browser keeps the player's files for good; `ask` asks it to (after a win: browsers grant
// it to sites the player plays). The answer comes back through pinlock_progress_kept.
EM_JS(void, StorageDurability, (int ask), {
  if (!navigator.storage || !navigator.storage.persisted) {
    Module._pinlock_progress_kept(0);
    return;
  }
  (ask ? navigator.storage.persist() : navigator.storage.persisted())
      .then(function(kept) { Module._pinlock_progress_kept(kept ? 1 : 0); })
      .catch(function() { Module._pinlock_progress_kept(0); });
});

// Vibration takes its pattern on first, in milliseconds. A page the player has not touched yet may
// not vibrate (the browser would complain), nor may one without vibration.
EM_JS(void, PageVibrate, (const int* pattern, int count), {
  if (!navigator.vibrate) return;
  if (navigator.userActivation && !navigator.userActivation.hasBeenActive) return;
  navigator.vibrate(Array.from(HEAP32.subarray(pattern >> 2, (pattern >> 2) + count)));
});

// The phone's haptics in a browser: the game's off-first patterns given to the page's vibration.
class PageHaptics final : public pinlock::IHaptics {
 public:
  void Initialize() override {}
  void Vibrate(const pinlock::VibrationPattern& pattern, int /*repeat: the game plays each once*/) override {
    // A leading pause of 0 is dropped; any other is led by a vibration of 0.
    const bool startsOn = !pattern.empty() && pattern.front() == 0;
    std::vector<int> on(startsOn ? 0 : 1, 0);
    for (auto it = pattern.begin() + (startsOn ? 1 : 0); it != pattern.end(); ++it) on.push_back(static_cast<int>(*it));
    PageVibrate(on.data(), static_cast<int>(on.size()));
  }
  void Pop() override { Vibrate(pinlock::HapticsRecorder::POP, -1); }
  void Peek() override { Vibrate(pinlock::HapticsRecorder::PEEK, -1); }
  void Nope() override { Vibrate(pinlock::HapticsRecorder::NOPE, -1); }
};

// What the page's tests read between frames: the level on the board, the coins, and what the test
// player asks to touch.
struct PageView {
  int level = 0;
  int coins = -1;
  int panel = 0;
  int endedLevel = 0;
  bool endedWon = false;
  std::optional<glm::vec2> touch;  // canvas pixels
  glm::vec2 found{};               // the last button found, canvas pixels
};
PageView view;

// Keeps the page view up to date, asks for the save to be kept once a board is won, and shows each
// analytics line in the browser's console as it is written (the file keeps them too).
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
      if (master && master->level) {
        const int level = master->level->number();
        // A board won: the moment to ask for the save to be kept for good (browsers grant it to sites
        // the player comes back to play).
        const bool won = master->grid && master->grid->state() == pinlock::GridState::find;
        if (won && !askedToKeep_ && pinlock::CurrentProgressDurability() != pinlock::ProgressDurability::kept) {
          askedToKeep_ = true;
          StorageDurability(1);
        }
        view.level = level;
      }
    }
    if (engine::World::Current().Registered(typeid(pinlock::UIDux)) != nullptr) {
      const auto ui = pinlock::UIDux::State();
      if (ui && ui->coins()) view.coins = ui->coins()->amount();
      if (ui && ui->panel) view.panel = static_cast<int>(ui->panel->type());
    }
  }

 private:
  const pinlock::AnalyticsSdk* watched_ = nullptr;
  bool askedToKeep_ = false;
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
// The open panel's type (Panel::Type: 1 the board's HUD, 6 the settings, ...).
EMSCRIPTEN_KEEPALIVE int pinlock_open_panel() { return view.panel; }
EMSCRIPTEN_KEEPALIVE void pinlock_progress_kept(int kept) {
  pinlock::SetProgressDurability(kept != 0 ? pinlock::ProgressDurability::kept
                                           : pinlock::ProgressDurability::mayBeCleared);
}
// What the settings say of the progress: 0 nothing yet, 1 kept for good, 2 may be cleared.
EMSCRIPTEN_KEEPALIVE int pinlock_progress_durability() {
  return static_cast<int>(pinlock::CurrentProgressDurability());
}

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

// Finds the interface button of that script name while it can be pressed; its place is then read
// with the two after it.
EMSCRIPTEN_KEEPALIVE int pinlock_test_find_button(const char* name) {
  const auto resolved = engine::ScriptTargets::Resolve(TheWorld(), "button", name, glm::vec2(platform::kCanvasSize));
  if (!resolved.point) return 0;
  view.found = *resolved.point;
  return 1;
}
EMSCRIPTEN_KEEPALIVE float pinlock_test_found_x() { return view.found.x; }
EMSCRIPTEN_KEEPALIVE float pinlock_test_found_y() { return view.found.y; }

// The ads as the player sees them: 0 no ad on screen, 1 one counting down, 2 one that can be closed.
EMSCRIPTEN_KEEPALIVE int pinlock_test_ad_on_screen() {
  const auto* overlay = TheWorld().FindObjectOfType<pinlock::TestAdOverlay>();
  if (overlay == nullptr) return 0;
  const auto showing = overlay->network().showing();
  if (!showing) return 0;
  return showing->finished() ? 2 : 1;
}
EMSCRIPTEN_KEEPALIVE int pinlock_test_banner_shown() {
  const auto* overlay = TheWorld().FindObjectOfType<pinlock::TestAdOverlay>();
  return overlay != nullptr && overlay->network().bannerShown() ? 1 : 0;
}
}

int main() {
  try {
    pinlock::SetAssetsFolderDefault(kDesignerData);
    pinlock::DataFolder::Set(kPlayerFiles);
    platform::KeepDurableWritesInBrowserStorage();
    platform::ReadBrowserMotionPreference();
    pinlock::InstallDeviceHaptics([] { return std::make_shared<PageHaptics>(); });
    // For as long as the page is open: main returns while the frames go on.
    static const pinlock::BackupFiles::Installation backups(std::make_shared<platform::BrowserBackup>());
    engine::World& world = TheWorld();
    pinlock::BuildStartScene(world);
    world.CreateScene("Page").CreateObject("Page Probe").AddComponent<PageProbe>();
    StorageDurability(0);
    platform::RunInBrowser(world, {kDesignerData, pinlock::GameSoundBank(), pinlock::ui_style::kBannerStrip});
    // The device id and the first save were just made without a sync of their own.
    platform::FlushPlayerFilesToBrowserStorage();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("the game could not start: ") + e.what());
    ShowStartFailure(e.what());
    return 1;
  }
  return 0;
}
