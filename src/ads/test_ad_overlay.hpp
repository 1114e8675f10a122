#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ads/simulated_ad_network.hpp"
#include "engine/component.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Camera;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace pinlock {

// Draws the simulated network's ads in the game and moves its clock on each frame: the full-screen
// test ad with its countdown, its close button once the countdown is over (a rewarded ad can also be
// skipped before, for no reward), and the banner strip along the bottom once one has loaded. While the
// banner is up the board's camera keeps the strip's height clear and the lifted elements rise above it.
class TestAdOverlay : public engine::Component {
 public:
  explicit TestAdOverlay(std::shared_ptr<SimulatedAdNetwork> network) : m_network(std::move(network)) {}

  // Scene settings: the parts of the overlay.
  engine::GameObject* m_fullScreen = nullptr;
  engine::GameObject* m_rewardedNote = nullptr;
  engine::GameObject* m_interstitialNote = nullptr;
  engine::GameObject* m_countdown = nullptr;
  engine::Text* m_countdownText = nullptr;
  engine::GameObject* m_closeButton = nullptr;
  engine::GameObject* m_skipButton = nullptr;
  engine::GameObject* m_banner = nullptr;
  // The network's test screen: every ad unit and its state, refreshed while it is open.
  engine::GameObject* m_testScreen = nullptr;
  engine::Text* m_testScreenUnits = nullptr;
  engine::GameObject* m_testScreenClose = nullptr;
  float m_bannerHeight = 112.0f;               // canvas pixels
  float m_canvasHeight = 1280.0f;              // of the canvas the banner is on
  engine::Camera* m_camera = nullptr;          // the board's camera
  std::vector<engine::RectTransform*> m_lift;  // interface elements at the bottom edge

  [[nodiscard]] SimulatedAdNetwork& network() const noexcept { return *m_network; }
  [[nodiscard]] bool bannerUp() const noexcept { return bannerUp_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Sync();
  void RaiseBanner();
  void SyncTestScreen();

  std::shared_ptr<SimulatedAdNetwork> m_network;
  std::vector<Watched<engine::RectTransform>> lift_;
  Watched<engine::Camera> camera_;
  std::int32_t shownSeconds_ = -1;
  bool bannerUp_ = false;
  std::string unitsText_;  // kept so the list is rebuilt, not reallocated, each frame it is open
};

}  // namespace pinlock
