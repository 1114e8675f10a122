/*
 * Flies pooled coin images from a start point to a target, and keeps a running total of coins the
 * counter should still leave out. The static calls forward to the scene's instance. The interface
 * and world flights choose their own target, vibration, burst area and starting scale, then meet
 * in Launch, which times each coin and passes it to Fly for its tweens. Separately, HoldForFlight
 * queues amounts that Release takes off again, and both finish in Publish, so held_ follows the
 * queue.
 */
#include "ui/fx_coins_moves.hpp"

#include <algorithm>
#include <limits>

#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/random.hpp"
#include "engine/transform.hpp"
#include "engine/tween.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/world.hpp"
#include "services/game_sounds.hpp"
#include "services/vibration_service.hpp"
#include "ui/reduced_motion.hpp"

namespace pinlock {
namespace {

// Alternates 100 and 20: Pattern(2) gives 100, 20, 100, 20.
VibrationPattern Pattern(int pairs) {
  VibrationPattern pattern;
  for (int i = 0; i < pairs; ++i) {
    pattern.push_back(100);
    pattern.push_back(20);
  }
  return pattern;
}

// Throws instead of returning null, so callers that must work in a scene without coin flights test
// InScene() first, as HoldForFlight and Held do.
FXCoinsMoves* Live() {
  FXCoinsMoves* fx = FXCoinsMoves::Instance();
  if (fx == nullptr) throw std::logic_error("a coin flight is asked for without an FXCoinsMoves in the scene");
  return fx;
}

}  // namespace

bool FXCoinsMoves::InScene() {
  const engine::World* world = engine::World::CurrentOrNull();
  return world != nullptr && world->Registered(typeid(FXCoinsMoves)) != nullptr;
}

void FXCoinsMoves::RunUI(glm::vec3 start, float durationRef, std::int32_t amount, std::int32_t landing) {
  Live()->_RunUI(start, durationRef, amount, landing);
}

void FXCoinsMoves::HoldForFlight(std::int32_t coins) {
  if (coins <= 0 || !InScene()) return;
  FXCoinsMoves* fx = Live();
  // The id lets the timeout below find its own entry, which Release may have shrunk or removed by
  // then.
  const std::uint64_t id = fx->nextHold_++;
  fx->holds_.push_back(Hold{id, coins});
  fx->Publish();
  // A grant whose flight never comes (its panel skipped) is counted all the same.
  engine::World::Current().After(
      kHoldSeconds,
      [fx, id] {
        // Drops whatever is left of this hold. If a flight has already used it up, nothing matches
        // and Publish sends nothing new.
        std::erase_if(fx->holds_, [id](const Hold& h) { return h.id == id; });
        fx->Publish();
      },
      fx->LifeToken());
}

engine::Observable<std::int32_t> FXCoinsMoves::Held() {
  // This subject is local and nobody pushes to it again, so a subscriber that comes before the
  // component exists stays at 0.
  if (!InScene()) return engine::BehaviorSubject<std::int32_t>(0).AsObservable();
  return Live()->held_.AsObservable();
}

// Takes coins from the oldest holds first, whichever grant they came from. With holds of 5 and 10,
// releasing 8 removes the first and leaves 7 in the second; any excess over the queue is ignored.
void FXCoinsMoves::Release(std::int32_t coins) {
  while (coins > 0 && !holds_.empty()) {
    Hold& oldest = holds_.front();
    const std::int32_t taken = std::min(coins, oldest.coins);
    oldest.coins -= taken;
    coins -= taken;
    if (oldest.coins == 0) holds_.pop_front();
  }
  Publish();
}

void FXCoinsMoves::Publish() {
  // Summed in 64 bits because several holds together can exceed the 32-bit range; the published
  // figure is capped at its maximum.
  std::int64_t total = 0;
  for (const Hold& h : holds_) total += h.coins;
  const auto held = static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
  if (held != held_.Value()) held_.OnNext(held);
}

void FXCoinsMoves::RunWorld(glm::vec3 start, float durationRef, std::int32_t amount) {
  Live()->_RunWorld(start, durationRef, amount);
}

glm::vec3 FXCoinsMoves::WorldToCaneva(glm::vec3 worldPos) { return Live()->_WorldToCaneva(worldPos); }

glm::vec3 FXCoinsMoves::CanvasPoint(const engine::GameObject& element) {
  const auto* rect = element.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return element.transform().position();
  const glm::vec4 r = rect->CanvasRect();
  // The rectangle is x, y, width, height: (100, 40, 60, 20) has its centre at (130, 50).
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f, 0.0f};
}

void FXCoinsMoves::SingletonAwake() { BuildPool(); }

void FXCoinsMoves::BuildPool() {
  m_coins.clear();
  if (!m_source) {
    engine::Log::Error("FXCoinsMoves: no coin template; coin flights show nothing");
  } else {
    // Makes at least one coin, even when m_max is 0 or negative.
    for (std::int32_t i = 0; i < std::max(1, m_max); ++i) {
      engine::GameObject& coin = m_source(gameObject());
      coin.SetActive(false);
      coin.transform().localScale = glm::vec3(1.0f);
      m_coins.emplace_back(&coin);
    }
  }
  m_coinsIndex = 0;
  m_coinsMax = m_coins.size();
}

engine::GameObject* FXCoinsMoves::GetFreeCoin() {
  if (m_coinsMax == 0) return nullptr;
  engine::GameObject* coin = m_coins[m_coinsIndex].get();
  // Moves on even when the coin just read is destroyed, so the next call tries its neighbour. In a
  // pool of 10, index 9 wraps to 0.
  m_coinsIndex = m_coinsIndex + 1 >= m_coinsMax ? 0 : m_coinsIndex + 1;
  return coin;
}

glm::vec2 FXCoinsMoves::CanvasSize() const {
  return m_canvas != nullptr ? m_canvas->referenceResolution : engine::kReferenceResolution;
}

glm::vec3 FXCoinsMoves::_WorldToCaneva(glm::vec3 worldPos) const {
  const glm::vec2 size = CanvasSize();
  if (m_cam == nullptr) return {0.0f, 0.0f, 0.0f};
  const glm::vec3 screen = m_cam->WorldToScreenPoint(worldPos, size);
  // Viewport fractions from the bottom-left, then centred on the canvas.
  const glm::vec2 v(screen.x / size.x, 1.0f - screen.y / size.y);
  // On a 1000 by 2000 canvas, screen point (750, 500) gives fractions (0.75, 0.75) and the result
  // (250, 500); the middle of the screen gives (0, 0).
  return {v.x * size.x - size.x / 2.0f, v.y * size.y - size.y / 2.0f, 0.0f};
}

void FXCoinsMoves::_RunUI(glm::vec3 start, float durationRef, std::int32_t amount, std::int32_t landing) {
  // Scheduled ahead of Launch and apart from it, so the held coins are released half-way even when
  // no coin image flies.
  if (landing > 0) {
    engine::World::Current().After(
        durationRef * 0.5f, [this, landing] { Release(landing); }, LifeToken());
  }
  const glm::vec3 target = m_uiTarget != nullptr ? CanvasPoint(*m_uiTarget) : glm::vec3(0.0f);
  VibrationService::Vibrate(Pattern(10));
  // A radius of 0.25 on a canvas 1000 wide gives m = 250, so coins burst at most 125 from the
  // start on each axis.
  const float m = m_radius * CanvasSize().x;
  // Over a square of side m around the start; the coins shrink from 1.5 to their size.
  const BurstPoint burst = [m](engine::Random& random, glm::vec3 from) {
    const float r1 = random.Range(0.0f, m);
    const float r2 = random.Range(0.0f, m);
    return glm::vec2(from.x + r1 - m / 2.0f, from.y + r2 - m / 2.0f);
  };
  Launch(start, target, durationRef, amount, burst, 1.5f);
}

void FXCoinsMoves::_RunWorld(glm::vec3 start, float durationRef, std::int32_t amount) {
  const glm::vec3 target = m_worldTarget != nullptr ? m_worldTarget->localPosition : glm::vec3(0.0f);
  VibrationService::Vibrate(Pattern(2));
  // Within 40 units of the start; the coins grow from nothing.
  const BurstPoint burst = [](engine::Random& random, glm::vec3 from) {
    return glm::vec2(from.x + random.Range(-40.0f, 40.0f), from.y + random.Range(-40.0f, 40.0f));
  };
  Launch(start, target, durationRef, amount, burst, 0.0f);
}

void FXCoinsMoves::Launch(glm::vec3 start, glm::vec3 target, float durationRef, std::int32_t amount,
                          const BurstPoint& burst, float burstScale) {
  if (ReducedMotion()) {
    // The counter's change says it: one ting as the coins count in, and nothing on the way.
    if (amount > 0)
      engine::World::Current().After(
          durationRef * 0.5f, [this] { CoinLanded(); }, LifeToken());
    return;
  }
  const std::int32_t count = std::min(m_max, amount);
  engine::Random& random = engine::Random::Shared();
  const float half = durationRef * 0.5f;
  for (std::int32_t i = 0; i < count; ++i) {
    engine::GameObject* coin = GetFreeCoin();
    // Ends the launch at an empty pool or a destroyed coin; the coins still to come in this flight
    // are not shown.
    if (coin == nullptr) break;
    // Set before activation, so a reused coin does not appear at the spot where its last flight
    // ended.
    coin->transform().localScale = glm::vec3(0.0f);
    coin->SetActive(true);
    const glm::vec3 startZ(start.x, start.y, target.z);
    const glm::vec2 burstPoint = burst(random, start);
    const glm::vec3 randStart(burstPoint.x, burstPoint.y, target.z);
    float delay = random.Range(0.0f, m_randomStartDelay);
    float duration = half + random.Range(0.0f, half);
    // The first two coins get fixed timings. Fly lands a coin at delay + 1.5 * duration, so with
    // durationRef 1 and a start delay of 0.15 the first lands at 1.5 s, the second at 0.15 s, and
    // the others between 0.75 s and 1.65 s.
    if (i == 0) {
      delay = 0.0f;
      duration = durationRef;
    } else if (i == 1) {
      delay = m_randomStartDelay;
      duration = 0.0f;
    }
    Fly(startZ, randStart, target, duration, delay, *coin, burstScale);
  }
}

void FXCoinsMoves::CoinLanded() {
  const double now = engine::World::Current().time().time;
  // A silent landing does not extend the gap: after a ting at 1.00 s, a coin at 1.03 s is mute and
  // one at 1.07 s sounds.
  if (now < m_nextCoinSound) return;
  m_nextCoinSound = now + kCoinSoundGap;
  PlayGameSound(GameSound::CoinCount);
}

// Runs three tweens on one coin. With delay 0.1 and duration 1, the burst runs from 0.1 to 0.55 s,
// the scale from 0.1 to 1.1 s and the flight from 0.6 to 1.6 s. The burst ends before the flight
// begins, so the two never compete for the position.
void FXCoinsMoves::Fly(glm::vec3 startZ, glm::vec3 randStart, glm::vec3 end, float duration, float delay,
                       engine::GameObject& coin, float scale) {
  engine::Transform* tr = &coin.transform();
  Watched<engine::GameObject> watched(&coin);
  // The coin can be destroyed while its tweens run, so the raw transform pointer is used only
  // after the watch confirms the coin still exists.
  auto step = [watched, tr](const glm::vec3& p) {
    if (watched.get() != nullptr) tr->localPosition = p;
  };
  // The scale stays 0 while the coin waits out its delay, so it shows only once its tweens run.
  engine::Vector3Tween(startZ, randStart, duration * 0.45f)
      .SetEase(engine::Ease::QuintOut)
      .SetDelay(delay)
      .OnStep(step)
      .SetOwner(*this)
      .Start();
  const bool waits = delay > 0.0f;
  // The first-call flag sits behind a shared_ptr so the non-mutable lambda can change it and
  // copies of the callback share it.
  engine::Vector3Tween(glm::vec3(scale), glm::vec3(1.0f), duration)
      .SetEase(engine::Ease::CubicInOut)
      .SetDelay(delay)
      .OnStep([watched, tr, waits, first = std::make_shared<bool>(true)](const glm::vec3& s) {
        if (watched.get() == nullptr) return;
        // The start value is applied at once; a delayed coin stays invisible until its delay is over.
        if (*first && waits) {
          *first = false;
          return;
        }
        *first = false;
        tr->localScale = s;
      })
      .SetOwner(*this)
      .Start();
  engine::Vector3Tween(randStart, end, duration)
      .SetEase(engine::Ease::QuintOut)
      .SetDelay(delay + duration * 0.5f)
      .OnStep([step, first = std::make_shared<bool>(true)](const glm::vec3& p) {
        // Its start value would jump the coin to its burst point before the burst has run.
        if (*first) {
          *first = false;
          return;
        }
        step(p);
      })
      .OnComplete([this, watched] {
        // Deactivated, not destroyed, since the pool hands the coin out again. The landing still
        // counts for the sound when the image is gone.
        if (engine::GameObject* c = watched.get()) c->SetActive(false);
        CoinLanded();
      })
      .SetOwner(*this)
      .Start();
}

}  // namespace pinlock
