/*
 * Turns key presses into touches pushed to the world's input, so a key acts the way a finger
 * would. Digits and Backspace find their point through script targets, while Enter and Space use
 * the centre of the focused button. While the ring is shown, each update gathers the reachable
 * buttons again, replaces a focus that is no longer among them and lays the ring round it. Pushed
 * touches return through the same subscription as the player's, so their positions are remembered,
 * and only a touch not found there hides the ring.
 */
#include "game/keyboard_play.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/script_targets.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world.hpp"
#include "game/offered_pin_targets.hpp"

namespace pinlock {
namespace {

constexpr glm::vec2 kCanvas = engine::kReferenceResolution;
constexpr float kRowTolerance = 24.0f;  // canvas pixels between centres that still read as one row
constexpr float kRingGap = 6.0f;        // between the button's edge and the ring
constexpr float kRingWidth = 6.0f;

glm::vec2 Centre(const glm::vec4& r) { return {r.x + r.z * 0.5f, r.y + r.w * 0.5f}; }

// As x, y, width, height; all zero without a RectTransform.
glm::vec4 RectOf(const engine::Button& button) {
  const auto* rect = button.gameObject().GetComponent<engine::RectTransform>();
  return rect != nullptr ? rect->CanvasRect() : glm::vec4(0.0f);
}

// Seen, pressable and the top-most catcher at its own centre: what a finger there would press.
bool Reachable(const engine::World& world, engine::Button& button) {
  if (!button.IsInteractable() || !engine::AcceptsTouches(button.gameObject())) return false;
  if (engine::EffectiveAlpha(button.gameObject()) <= 0.5f) return false;
  // RectOf would give a zero rect here, whose centre (0, 0) passes the bounds test below.
  if (button.gameObject().GetComponent<engine::RectTransform>() == nullptr) return false;
  const glm::vec2 centre = Centre(RectOf(button));
  if (centre.x < 0.0f || centre.y < 0.0f || centre.x > kCanvas.x || centre.y > kCanvas.y) return false;
  return engine::ButtonAt(world, centre) == &button;
}

// The last pin the player placed in the active line: the right-most placed cell, as lines fill from
// the left.
int LastPlacedCell() {
  const GridPtr grid = MasterDux::State()->grid;
  if (!grid || grid->state() != GridState::inProgress) return -1;
  for (const auto& line : grid->lines()) {
    if (line.state != LineState::active) continue;
    for (int c = static_cast<int>(line.cells.size()) - 1; c >= 0; --c) {
      if (line.cells[static_cast<std::size_t>(c)].state == CellState::placed) return c;
    }
  }
  return -1;
}

}  // namespace

void KeyboardPlay::ReachableButtons(const engine::World& world, std::vector<engine::Button*>& out) {
  out.clear();
  world.FindObjectsOfType(out);
  // Filtered before sorting, so the comparisons below read the rects of buttons that passed
  // Reachable only.
  std::erase_if(out, [&world](engine::Button* b) { return b->gameObject().IsDestroyed() || !Reachable(world, *b); });
  std::sort(out.begin(), out.end(),
            [](engine::Button* a, engine::Button* b) { return Centre(RectOf(*a)).y < Centre(RectOf(*b)).y; });
  // Rows first: centres within a few pixels of the row's first one share it.
  std::size_t rowStart = 0;
  // Runs one step past the end so that the last row is sorted too. The distance is taken from the
  // row's first centre, not the previous one: with centres at y 100, 120 and 130, the first two
  // share a row and 130 starts the next, being 30 from 100.
  for (std::size_t i = 1; i <= out.size(); ++i) {
    if (i < out.size() && Centre(RectOf(*out[i])).y - Centre(RectOf(*out[rowStart])).y <= kRowTolerance) continue;
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(rowStart), out.begin() + static_cast<std::ptrdiff_t>(i),
              [](engine::Button* a, engine::Button* b) { return Centre(RectOf(*a)).x < Centre(RectOf(*b)).x; });
    rowStart = i;
  }
}

engine::Button* KeyboardPlay::focused() const { return focus_.get(); }

void KeyboardPlay::Start() {
  engine::World& world = engine::World::Current();
  world.input().KeyPressed().Subscribe([this](engine::Key key) { OnKey(key); }).AddTo(*this);
  world.input().TouchStarted().Subscribe([this](const engine::TouchStart& t) { OnTouch(t.position); }).AddTo(*this);
  // With shown_ still false this switches the ring's edges off.
  PlaceRing();
}

void KeyboardPlay::Update() {
  if (!shown_) return;
  // The list holds plain pointers, so it is filled afresh before each use instead of being trusted
  // from an earlier frame.
  ReachableButtons(engine::World::Current(), reachable_);
  // A panel that opened or closed takes the focus with it: to its first button.
  engine::Button* now = focus_.get();
  if (now == nullptr || std::find(reachable_.begin(), reachable_.end(), now) == reachable_.end()) {
    focus_ = Watched<engine::Button>(reachable_.empty() ? nullptr : reachable_.front());
  }
  // Repeated each frame so that the ring follows a button that moves.
  PlaceRing();
}

void KeyboardPlay::OnKey(engine::Key key) {
  if (const auto digit = engine::DigitOf(key)) {
    // Targets count from 0: key 1 touches pin 0, key 9 pin 8 and key 0 pin 9.
    TouchTarget(OfferedPinTargets::kTarget, *digit == 0 ? 9 : *digit - 1);
    return;
  }
  switch (key) {
    case engine::Key::Backspace:
      if (const int cell = LastPlacedCell(); cell >= 0) TouchTarget(OfferedPinTargets::kCellTarget, cell);
      return;
    case engine::Key::Enter:
    case engine::Key::Space:
      if (engine::Button* button = focus_.get(); shown_ && button != nullptr) {
        Touch(Centre(RectOf(*button)));
        return;
      }
      break;
    case engine::Key::Tab:
    case engine::Key::BackTab:
    case engine::Key::Up:
    case engine::Key::Down:
    case engine::Key::Left:
    case engine::Key::Right:
      if (shown_) MoveFocus(key);
      break;
    default:
      return;
  }
  // The first of these keys only brings the ring up, on the first button, so that nothing is pressed
  // unseen.
  if (!shown_) {
    // Set before the call, as Update returns at once while the ring is hidden.
    shown_ = true;
    Update();
  }
}

void KeyboardPlay::MoveFocus(engine::Key key) {
  ReachableButtons(engine::World::Current(), reachable_);
  if (reachable_.empty()) return;
  const auto at = std::find(reachable_.begin(), reachable_.end(), focus_.get());
  if (at == reachable_.end()) {
    focus_ = Watched<engine::Button>(reachable_.front());
  } else if (key == engine::Key::Tab || key == engine::Key::BackTab) {
    // Wraps at both ends. With 5 buttons, Tab from 4 gives 5 % 5 = 0, and Shift-Tab from 0 gives 4
    // % 5 = 4, never a negative index.
    const auto n = static_cast<std::ptrdiff_t>(reachable_.size());
    const std::ptrdiff_t i = at - reachable_.begin();
    focus_ =
        Watched<engine::Button>(reachable_[static_cast<std::size_t>((i + (key == engine::Key::Tab ? 1 : n - 1)) % n)]);
  } else {
    // The nearest button that way, a sideways step counting double; none that way keeps the focus.
    const glm::vec2 way = key == engine::Key::Up     ? glm::vec2(0, -1)
                          : key == engine::Key::Down ? glm::vec2(0, 1)
                          : key == engine::Key::Left ? glm::vec2(-1, 0)
                                                     : glm::vec2(1, 0);
    const glm::vec2 from = Centre(RectOf(**at));
    float best = std::numeric_limits<float>::max();
    for (engine::Button* b : reachable_) {
      const glm::vec2 d = Centre(RectOf(*b)) - from;
      const float along = glm::dot(d, way);
      // Leaves out the focused button itself, at distance 0, and those level with it or behind.
      if (along <= 1.0f) continue;
      // Going right, a button 100 straight ahead scores 100 and beats one 60 ahead and 30 aside,
      // which scores 60 + 2 * 30 = 120. On a tie the earlier in reading order stays.
      const float score = along + 2.0f * std::abs(glm::dot(d, glm::vec2(way.y, -way.x)));
      if (score < best) {
        best = score;
        focus_ = Watched<engine::Button>(b);
      }
    }
  }
  PlaceRing();
}

void KeyboardPlay::OnTouch(glm::vec2 position) {
  const auto own = std::find(ownTouches_.begin(), ownTouches_.end(), position);
  if (own != ownTouches_.end()) {
    ownTouches_.erase(own);
    return;
  }
  // A finger or a mouse: the player has gone back to pointing.
  shown_ = false;
  PlaceRing();
}

void KeyboardPlay::Touch(glm::vec2 canvasPoint) {
  // Noted before the push, so OnTouch recognises the touch even if it is delivered during that
  // call. Each push adds one entry and each return removes one, matched by exact position.
  ownTouches_.push_back(canvasPoint);
  engine::World::Current().input().PushTouchStart({canvasPoint, 0});
}

void KeyboardPlay::TouchTarget(const char* kind, int argument) {
  const auto resolved =
      engine::ScriptTargets::Resolve(engine::World::Current(), kind, std::to_string(argument), kCanvas);
  // A target that resolves to no point leaves the key without effect.
  if (resolved.point) Touch(*resolved.point);
}

void KeyboardPlay::PlaceRing() {
  engine::Button* button = shown_ ? focus_.get() : nullptr;
  for (engine::GameObject* edge : m_ring) edge->SetActive(button != nullptr);
  if (button == nullptr || m_ring.size() != 4) return;
  const glm::vec4 r = RectOf(*button);
  // For a button at (100, 200) sized 80 by 40, g is 12: the top bar is at (88, 188), 104 wide, and
  // the left one at (88, 194), 52 high. The horizontal bars cover the corners, so the bars meet
  // without overlapping.
  const float g = kRingGap + kRingWidth;
  // Top, bottom, left, right, each a bar just outside the button.
  const std::array<glm::vec4, 4> bars{
      glm::vec4(r.x - g, r.y - g, r.z + 2.0f * g, kRingWidth),
      glm::vec4(r.x - g, r.y + r.w + kRingGap, r.z + 2.0f * g, kRingWidth),
      glm::vec4(r.x - g, r.y - kRingGap, kRingWidth, r.w + 2.0f * kRingGap),
      glm::vec4(r.x + r.z + kRingGap, r.y - kRingGap, kRingWidth, r.w + 2.0f * kRingGap),
  };
  for (std::size_t i = 0; i < 4; ++i) {
    auto* rect = m_ring[i]->GetComponent<engine::RectTransform>();
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f);
    rect->anchoredPosition = glm::vec2(bars[i].x, bars[i].y);
    rect->sizeDelta = glm::vec2(bars[i].z, bars[i].w);
  }
}

}  // namespace pinlock
