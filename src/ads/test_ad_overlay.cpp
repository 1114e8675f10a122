/*
 * Mirrors the simulated network on screen by switching scene objects on and off. Each frame moves
 * the network's clock, waits for the events that raised and then calls Sync, which reads the
 * network afresh and matches the parts to it. The buttons change just the network; the picture
 * follows at the next Sync.
 */
#include "ads/test_ad_overlay.hpp"

#include <cmath>
#include <string>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {
namespace {
void SetActive(engine::GameObject* object, bool active) {
  if (object != nullptr && object->activeSelf() != active) object->SetActive(active);
}
}  // namespace

void TestAdOverlay::Start() {
  camera_ = Watched<engine::Camera>(m_camera);
  for (engine::RectTransform* rect : m_lift) lift_.emplace_back(rect);
  // Captures the shared network and not this, so a click handler does not depend on the overlay
  // still existing. Close and skip can share it because Close itself refuses an interstitial whose
  // countdown is running.
  auto close = [network = m_network] { (void)network->Close(); };
  if (m_closeButton != nullptr) (void)UIUtil::GetClickObserver(*m_closeButton, close);
  if (m_skipButton != nullptr) (void)UIUtil::GetClickObserver(*m_skipButton, close);
  if (m_testScreenClose != nullptr)
    (void)UIUtil::GetClickObserver(*m_testScreenClose, [network = m_network] { network->CloseTestScreen(); });
  Sync();
}

void TestAdOverlay::Update() {
  m_network->Advance(engine::World::Current().time().deltaTime);
  // What this frame raised is handled before the frame goes on, so its results reach the main thread
  // at the next frame on every run: headless runs replay exactly.
  m_network->WaitIdle();
  Sync();
}

void TestAdOverlay::Sync() {
  const std::optional<SimulatedAdNetwork::Showing> showing = m_network->showing();
  SetActive(m_fullScreen, showing.has_value());
  if (showing) {
    const bool rewarded = showing->kind == SimulatedAdNetwork::Kind::rewarded;
    SetActive(m_rewardedNote, rewarded);
    SetActive(m_interstitialNote, !rewarded);
    SetActive(m_countdown, !showing->finished());
    SetActive(m_closeButton, showing->finished());
    SetActive(m_skipButton, rewarded && !showing->finished());
    // Rounded up: 4.2 seconds left reads 5, and the text stays at 1 until the countdown is over.
    const auto seconds = static_cast<std::int32_t>(std::ceil(showing->remaining));
    if (m_countdownText != nullptr && seconds != shownSeconds_) {
      shownSeconds_ = seconds;
      m_countdownText->text = std::to_string(seconds);
    }
  } else {
    shownSeconds_ = -1;
  }
  if (!bannerUp_ && m_network->bannerShown()) RaiseBanner();
  SyncTestScreen();
}

void TestAdOverlay::SyncTestScreen() {
  const bool open = m_network->testScreenOpen();
  SetActive(m_testScreen, open);
  if (!open || m_testScreenUnits == nullptr) return;
  unitsText_.clear();
  for (const SimulatedAdNetwork::Unit& unit : m_network->units()) {
    if (!unitsText_.empty()) unitsText_ += "\n\n";
    unitsText_ += unit.id.empty() ? std::string_view("-") : std::string_view(unit.id);
    unitsText_ += '\n';  // ids are long: the id on a line of its own, under it what it is
    unitsText_ += KindName(unit.kind);
    unitsText_ += ": ";
    unitsText_ += UnitStateName(unit.state);
  }
  if (unitsText_.empty()) unitsText_ = "-";
  if (m_testScreenUnits->text != unitsText_) m_testScreenUnits->text = unitsText_;
}

void TestAdOverlay::RaiseBanner() {
  // Guards against a second run, which would lift the elements by another banner height.
  bannerUp_ = true;
  SetActive(m_banner, true);
  // A share of the canvas height: 112 / 1280 gives 0.0875.
  if (engine::Camera* camera = camera_.get()) camera->bottomInset = m_bannerHeight / m_canvasHeight;
  for (const auto& rect : lift_) {
    // y grows downwards here, so subtracting moves the element up.
    if (engine::RectTransform* r = rect.get()) r->anchoredPosition.y -= m_bannerHeight;
  }
}

}  // namespace pinlock
