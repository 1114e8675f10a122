// One layout that never collides: on every board size of the level table the HUD, the lock, the
// board's lines, the offered row, the character and the strip kept for a banner at the bottom keep to
// their own rectangles of the canvas, and every offered pin is big enough to touch and far enough
// from its neighbours that a near miss does not land on one. The
// canvas is letterboxed whole into every window shape, so these canvas rectangles hold for 9:16,
// 9:19.5 and 3:4 windows alike.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "board/grid_size.hpp"
#include "board/pin.hpp"
#include "board/pin_trigger.hpp"
#include "core/daily_puzzle.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/transform.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/interface_style.hpp"
#include "play_fixture.hpp"

namespace {

using pinlock::MasterDux;

using pinlock::ui_style::kBannerStrip;

// Canvas pixels, 2 to a point on a 360 pt wide phone: the usual smallest touch target and the gap
// that keeps a near miss off the neighbour.
constexpr float kMinPinAcross = 88.0f;
constexpr float kMinPinGap = 16.0f;

struct Box {
  glm::vec2 lo{1e9f};
  glm::vec2 hi{-1e9f};
  void Add(glm::vec2 p) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  [[nodiscard]] bool Overlaps(const Box& o) const {
    return lo.x < o.hi.x && hi.x > o.lo.x && lo.y < o.hi.y && hi.y > o.lo.y;
  }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << "(" << b.lo.x << ", " << b.lo.y << ")-(" << b.hi.x << ", " << b.hi.y << ")";
}

class BoardLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game_.WaitForLevel());
    for (const engine::Scene* scene : game_.world().Scenes()) {
      for (const auto& object : scene->objects()) {
        if (const auto* c = object->GetComponent<engine::Camera>(); c != nullptr && c->isActiveAndEnabled())
          camera_ = c;
      }
    }
    ASSERT_NE(camera_, nullptr);
  }

  [[nodiscard]] engine::GameObject* Named(const std::string& name) const {
    for (const engine::Scene* scene : game_.world().Scenes()) {
      for (const auto& object : scene->objects()) {
        if (object->name() == name && object->GetComponent<engine::RectTransform>() != nullptr) return object.get();
      }
    }
    return nullptr;
  }
  [[nodiscard]] Box Ui(const std::string& name) const {
    Box box;
    if (const engine::GameObject* object = Named(name)) {
      const glm::vec4 r = object->GetComponent<engine::RectTransform>()->CanvasRect();
      box.Add({r.x, r.y});
      box.Add({r.x + r.z, r.y + r.w});
    }
    return box;
  }
  [[nodiscard]] glm::vec2 Screen(glm::vec3 world) const {
    return glm::vec2(camera_->WorldToScreenPoint(world, play_test::kCanvas));
  }
  [[nodiscard]] Box MeshBox(const engine::MeshRenderer& mr) const {
    Box box;
    const glm::mat4 m = mr.transform().WorldMatrix();
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 offset((corner & 1 ? 0.5f : -0.5f), (corner & 2 ? 0.5f : -0.5f), (corner & 4 ? 0.5f : -0.5f));
      box.Add(Screen(glm::vec3(m * glm::vec4(mr.mesh->center + offset * mr.mesh->size, 1.0f))));
    }
    return box;
  }
  // The outline of an upright cylinder mesh (a pin) as the camera shows it: its two rims.
  [[nodiscard]] Box CylinderBox(const engine::MeshRenderer& mr) const {
    Box box;
    const glm::mat4 m = mr.transform().WorldMatrix();
    for (int step = 0; step < 32; ++step) {
      const float angle = static_cast<float>(step) * 6.2831853f / 32.0f;
      for (const float y : {-0.5f, 0.5f}) {
        const glm::vec3 rim(0.5f * std::cos(angle), y, 0.5f * std::sin(angle));
        box.Add(Screen(glm::vec3(m * glm::vec4(mr.mesh->center + rim * mr.mesh->size, 1.0f))));
      }
    }
    return box;
  }
  // The pins waiting on the offered row, as the camera shows them.
  [[nodiscard]] std::vector<Box> OfferedPins() const {
    std::vector<Box> boxes;
    std::vector<pinlock::PinTrigger*> triggers;
    game_.world().FindObjectsOfType(triggers);
    for (const pinlock::PinTrigger* t : triggers) {
      if (t->m_pinCurrent == nullptr) continue;
      std::vector<engine::MeshRenderer*> meshes;
      t->m_pinCurrent->gameObject().GetComponentsInChildren(meshes, false);
      Box box;
      for (const engine::MeshRenderer* mr : meshes) {
        if (mr->mesh == nullptr) continue;
        const Box b = CylinderBox(*mr);
        box.Add(b.lo);
        box.Add(b.hi);
      }
      boxes.push_back(box);
    }
    return boxes;
  }
  // Every mesh under the named root, as the camera shows it.
  [[nodiscard]] Box Meshes(const std::string& root) const {
    Box box;
    for (const engine::Scene* scene : game_.world().Scenes()) {
      for (engine::GameObject* top : scene->RootObjects()) {
        if (top->name() != root) continue;
        std::vector<engine::MeshRenderer*> meshes;
        top->GetComponentsInChildren(meshes, false);
        for (const engine::MeshRenderer* mr : meshes) {
          if (mr->mesh == nullptr) continue;
          const Box b = MeshBox(*mr);
          box.Add(b.lo);
          box.Add(b.hi);
        }
      }
    }
    return box;
  }
  // Every cell of every line where it stands once risen, a pin's height above it and its marks beside it.
  [[nodiscard]] Box Lines() const {
    Box box;
    const auto& lines = MasterDux::State()->grid->lines();
    for (std::size_t l = 0; l < lines.size(); ++l) {
      for (std::size_t c = 0; c < lines[l].cells.size(); ++c) {
        const glm::vec3 at =
            pinlock::GridSize::GetWorldPos(static_cast<std::int32_t>(l), static_cast<std::int32_t>(c), true);
        for (const glm::vec3 d : {glm::vec3(-0.55f, 0, -0.85f), glm::vec3(0.55f, 0.45f, 0.55f),
                                  glm::vec3(-0.55f, 0.45f, 0.55f), glm::vec3(0.55f, 0, -0.85f)})
          box.Add(Screen(at + d));
      }
    }
    return box;
  }
  [[nodiscard]] Box OfferedRow() const {
    Box box;
    std::vector<pinlock::PinTrigger*> triggers;
    game_.world().FindObjectsOfType(triggers);
    for (const pinlock::PinTrigger* t : triggers) {
      const glm::vec3 at = t->transform().position();
      for (const glm::vec3 d : {glm::vec3(-0.55f, 0, -0.55f), glm::vec3(0.55f, 0.45f, 0.55f)}) box.Add(Screen(at + d));
    }
    return box;
  }

  play_test::PlayFixture game_{play_test::PlayFixture::WithoutTutorial()};
  const engine::Camera* camera_ = nullptr;
};

TEST_F(BoardLayout, NothingCollidesOnAnyBoardSize) {
  // The first level of each board size of the table (cells x lines), 3 to 10 cells, 7 to 10 lines.
  // Then the daily lock's board, played over the last of them.
  const std::vector<std::int32_t> starts = {3,   1,   12,  6,   53,  36,  131,  101, 211, 215,
                                            322, 330, 327, 522, 501, 502, 1001, 801, 0};
  for (const std::int32_t level : starts) {
    const bool daily = level == 0;
    if (daily) {
      MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenDaily(
          pinlock::DailyNumber(pinlock::ParseDailyDate("2027-01-02").value())));
    } else {
      pinlock::LevelReducer::StoreLevelNumber(level);
      MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenNextLevel());
    }
    game_.Step(150);
    ASSERT_EQ(MasterDux::State()->level->isDaily(), daily);
    if (!daily) ASSERT_EQ(MasterDux::State()->level->number(), level);
    // The strip at the bottom kept free for a banner ad.
    Box banner;
    banner.Add({0.0f, play_test::kCanvas.y - kBannerStrip});
    banner.Add(play_test::kCanvas);
    const std::map<std::string, Box> parts = {
        {"banner", banner},
        {"title", Ui("LevelTitle")},
        {"coins", Ui("Coins")},
        {"lines left", Ui("LinesLeft")},
        {"settings", Ui("SettingsButton")},
        {"shop", Ui("ShopButton")},
        {"daily", Ui("DailyButton")},
        {"character", Ui("Character")},
        {"lock", Meshes("Lock")},
        {"board", Lines()},
        {"offered row", OfferedRow()},
        {"tray", Meshes("Offered Tray")},
    };
    const std::vector<Box> pins = OfferedPins();
    EXPECT_EQ(pins.size(), MasterDux::State()->guessline->size()) << "level " << level;
    for (std::size_t i = 0; i < pins.size(); ++i) {
      EXPECT_GE(pins[i].hi.x - pins[i].lo.x, kMinPinAcross) << "level " << level << ": offered pin " << i;
      for (std::size_t j = i + 1; j < pins.size(); ++j) {
        const glm::vec2 gap = glm::max(pins[j].lo - pins[i].hi, pins[i].lo - pins[j].hi);
        EXPECT_GE(std::max(gap.x, gap.y), kMinPinGap)
            << "level " << level << ": offered pins " << i << " " << pins[i] << " and " << j << " " << pins[j];
      }
    }
    for (auto a = parts.begin(); a != parts.end(); ++a) {
      EXPECT_LT(a->second.lo.x, a->second.hi.x) << a->first << " was not found";
      EXPECT_TRUE(a->second.lo.x >= 0.0f && a->second.lo.y >= 0.0f && a->second.hi.x <= play_test::kCanvas.x &&
                  a->second.hi.y <= play_test::kCanvas.y)
          << "level " << level << ": " << a->first << " " << a->second << " leaves the screen";
      for (auto b = std::next(a); b != parts.end(); ++b) {
        // The HUD's own pieces are laid out together; the board's parts against the HUD and each other.
        const auto board = [](const std::string& part) {
          return part == "lock" || part == "board" || part == "offered row" || part == "tray" || part == "character";
        };
        const bool bothHud = !board(a->first) && !board(b->first);
        if (bothHud) continue;
        if ((a->first == "offered row") != (b->first == "offered row") && (a->first == "tray" || b->first == "tray"))
          continue;  // the row stands on its tray
        EXPECT_FALSE(a->second.Overlaps(b->second))
            << (daily ? std::string("the daily") : "level " + std::to_string(level)) << ": " << a->first << " "
            << a->second << " and " << b->first << " " << b->second;
      }
    }
  }
}

}  // namespace
