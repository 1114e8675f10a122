#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/rx/observable.hpp"
#include "engine/rx/subject.hpp"
#include "engine/scene_singleton.hpp"
#include "ui/widgets/watched.hpp"

namespace engine {
class Camera;
class Canvas;
class GameObject;
class Random;
class Transform;
}  // namespace engine

namespace pinlock {

// Coins that burst out around a point and fly to the coin counter, from a fixed pool handed out in
// rotation. A flight is only the picture of coins already stored: it never touches the wallet, and
// how many coins are shown is decoration only. So that the counter counts when the coins arrive, a
// grant about to be flown is held back from it (HoldForFlight) until the flight that brings it is
// half-way (its `landing` coins), or at most kHoldSeconds when no flight comes. With reduced motion
// no coin flies: the held coins still reach the counter at half-way, so the counter's change shows it.
//
// Interface positions are canvas points (pixels from the canvas's top-left, y down): this component's
// object fills the canvas and the coins move by their local position under it.
class FXCoinsMoves final : public engine::SceneSingleton<FXCoinsMoves> {
 public:
  // Makes one coin image under the given parent; the pool is m_max of them, made when first active.
  using CoinTemplate = std::function<engine::GameObject&(engine::GameObject& parent)>;

  // Scene settings.
  CoinTemplate m_source;
  std::int32_t m_max = 10;           // pool size and the most coins one flight shows
  float m_radius = 0.25f;            // side of the burst square, a fraction of the canvas width
  float m_randomStartDelay = 0.15f;  // spread of the coins' start times, seconds
  engine::Transform* m_worldTarget = nullptr;
  engine::GameObject* m_uiTarget = nullptr;  // the coin counter
  engine::Canvas* m_canvas = nullptr;
  engine::Camera* m_cam = nullptr;

  static constexpr double kHoldSeconds = 4.0;

  // True when the scene has a coin flight (no warning when not).
  [[nodiscard]] static bool InScene();
  // `landing`: stored coins held back from the counter that this flight brings to it half-way.
  static void RunUI(glm::vec3 start, float durationRef, std::int32_t amount, std::int32_t landing);
  static void RunWorld(glm::vec3 start, float durationRef, std::int32_t amount);
  // Coins just stored that a flight is about to show; nothing without a coin flight in the scene.
  static void HoldForFlight(std::int32_t coins);
  // The coins held back now (0 without a coin flight), and every change after.
  [[nodiscard]] static engine::Observable<std::int32_t> Held();
  [[nodiscard]] static glm::vec3 WorldToCaneva(glm::vec3 worldPos);
  // The centre of a UI element, as a canvas point.
  [[nodiscard]] static glm::vec3 CanvasPoint(const engine::GameObject& element);

  void _RunUI(glm::vec3 start, float durationRef, std::int32_t amount, std::int32_t landing);
  void _RunWorld(glm::vec3 start, float durationRef, std::int32_t amount);
  [[nodiscard]] glm::vec3 _WorldToCaneva(glm::vec3 worldPos) const;

  // The next coin of the pool, in rotation: one still flying may be handed out again.
  // nullptr when that coin has been destroyed.
  [[nodiscard]] engine::GameObject* GetFreeCoin();
  [[nodiscard]] std::size_t poolSize() const noexcept { return m_coins.size(); }
  [[nodiscard]] engine::GameObject* coin(std::size_t i) const {
    return i < m_coins.size() ? m_coins[i].get() : nullptr;
  }

 protected:
  void SingletonAwake() override;

 private:
  struct Hold {
    std::uint64_t id;
    std::int32_t coins;
  };
  void Release(std::int32_t coins);
  void Publish();

  // Where one coin bursts out to from the flight's start, drawn from the shared random.
  using BurstPoint = std::function<glm::vec2(engine::Random& random, glm::vec3 start)>;
  void BuildPool();
  // Up to `amount` coins of the pool, each bursting out at `burstScale` and flying on to `target`.
  void Launch(glm::vec3 start, glm::vec3 target, float durationRef, std::int32_t amount, const BurstPoint& burst,
              float burstScale);
  // One coin: its burst, its scale from `scale` to 1 as it goes, then its flight on to `end`.
  void Fly(glm::vec3 startZ, glm::vec3 randStart, glm::vec3 end, float duration, float delay, engine::GameObject& coin,
           float scale);
  [[nodiscard]] glm::vec2 CanvasSize() const;
  // A coin's ting as it reaches the counter; coins landing closer together than kCoinSoundGap share one.
  void CoinLanded();
  static constexpr double kCoinSoundGap = 0.06;
  double m_nextCoinSound = 0.0;

  std::vector<Watched<engine::GameObject>> m_coins;
  std::size_t m_coinsIndex = 0;
  std::size_t m_coinsMax = 0;
  std::deque<Hold> holds_;
  std::uint64_t nextHold_ = 0;
  engine::BehaviorSubject<std::int32_t> held_{0};
};

}  // namespace pinlock
