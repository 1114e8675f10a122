/*
 * Runs the debug panel of the game scene. Start builds a DebugConsole and destroys the whole
 * object when the device is not on the list; otherwise it sets the panel's visibility, listens for
 * the backquote key and adds the buttons and one line of text. Buttons dispatch to the stores, act
 * on the scene or change m_level, which SaveLevel then stores and opens. Update refreshes the text
 * each frame.
 */
#include "debug/debug_renderer.hpp"

#include <fmt/format.h>

#include <atomic>

#include "ads/test_ad_overlay.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/transform.hpp"
#include "engine/world.hpp"
#include "persistence/user_db.hpp"
#include "ui/ledger_reducer.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {
namespace {

// Atomic, so it may be set from another thread. Start goes by the component's own m_openAtStart
// and does not read this flag.
std::atomic<bool> g_openAtStart{false};

constexpr engine::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr engine::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kMagenta{1.0f, 0.0f, 1.0f, 1.0f};
constexpr engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
constexpr engine::Color kCyan{0.0f, 1.0f, 1.0f, 1.0f};

void OpenPanel(Panel::Type type) { UIDux::Dispatch(PanelReducer::ActionCreator::OpenPanel(type, false)); }

// The network is the one the scene's overlay draws: the game's own, not a second one.
void OpenAdTestScreen() {
  TestAdOverlay* overlay = engine::World::Current().FindObjectOfType<TestAdOverlay>();
  if (overlay == nullptr) {
    engine::Log::Warning("Debug console: no ad network in this scene, the ad test screen stays closed");
    return;
  }
  overlay->network().OpenTestScreen();
}

}  // namespace

void DebugRenderer::SetOpenAtStart(bool open) noexcept { g_openAtStart = open; }
bool DebugRenderer::OpenAtStart() noexcept { return g_openAtStart; }

void DebugRenderer::Start() {
  m_console = std::make_unique<DebugConsole>(m_allowlist, m_buttonList, m_buttonTemplate, m_text);
  if (!m_console->active()) {
    engine::World::Current().Destroy(gameObject());
    return;
  }
  if (m_content != nullptr) {
    m_content->SetActive(m_openAtStart);
    if (engine::Transform* parent = m_content->transform().parent()) parent->gameObject().SetActive(true);
  }
  // The keyboard's way to the panel, beside the toggle button of the scene.
  engine::World::Current()
      .input()
      .KeyPressed()
      .Subscribe([this](engine::Key key) {
        if (key == engine::Key::Backquote) Toggle();
      })
      .AddTo(*this);
  AddButtons();
  // The producer runs again at each UpdateText, so the line follows m_level as the buttons change
  // it.
  m_console->AddText([this] { return fmt::format("Open level {0}", m_level); });
  m_console->UpdateText();
}

void DebugRenderer::AddButtons() {
  DebugConsole& c = *m_console;
  c.AddButton("RESET", kRed, [] { UserDB::Instance()->db().RemoveAll(); });
  c.AddButton("S", kGreen, [] { OpenPanel(Panel::Type::success); });
  c.AddButton("F", kGreen, [] { OpenPanel(Panel::Type::fail); });
  c.AddButton("H", kGreen, [] { OpenPanel(Panel::Type::hud); });
  c.AddButton("AD", kMagenta, [] { OpenAdTestScreen(); });
  c.AddButton("LVL RELOAD", kYellow, [] { MasterDux::Dispatch(LevelReducer::ActionCreator::Restart()); });
  // These buttons only move the number; no level opens until LVL Save. From 0, +10 twice and -1
  // once give 19.
  c.AddButton("LVL +1", kYellow, [this] { ChangeLevel(1); });
  c.AddButton("LVL -1", kYellow, [this] { ChangeLevel(-1); });
  c.AddButton("LVL +10", kYellow, [this] { ChangeLevel(10); });
  c.AddButton("LVL +100", kYellow, [this] { ChangeLevel(100); });
  c.AddButton("LVL Save", kYellow, [this] { SaveLevel(); });
  c.AddButton(fmt::format("COINS +{}", kCoinsAdded), kCyan,
              [] { UIDux::Dispatch(LedgerReducer::ActionCreator::Reward(kCoinsAdded)); });
  // Added last, so leaving it out shifts no other button.
  if (m_fps != nullptr) c.AddButton("FPS", kCyan, [this] { m_fps->SetActive(!m_fps->activeSelf()); });
}

void DebugRenderer::SaveLevel() {
  // m_level starts at 0 and LVL -1 can take it lower. A choice of -3 becomes 1 and stays 1 for the
  // next press.
  if (m_level < 1) m_level = 1;
  // The action below carries no number, so the chosen level has to be stored before it is
  // dispatched.
  LevelReducer::StoreLevelNumber(m_level);
  MasterDux::Dispatch(LevelReducer::ActionCreator::OpenNextLevel());
}

void DebugRenderer::Update() {
  // m_console is empty until Start has run, and inactive on a device that is not on the list.
  if (m_console && m_console->active()) m_console->UpdateText();
}

void DebugRenderer::Toggle() {
  if (m_content == nullptr) return;
  // activeInHierarchy counts the parents too, so this relies on Start having switched the parent
  // on.
  m_content->SetActive(!m_content->activeInHierarchy());
}

}  // namespace pinlock
