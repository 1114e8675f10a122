// Every text on every screen, and every result mark on the board, stands out from what is actually
// drawn behind it. Each is measured on the rendered frame: the frame as the player sees it against the
// same frame drawn without it, at the pixels where it shows, by the contrast ratio of their relative
// luminances ((L1 + 0.05) / (L2 + 0.05)). Both palettes: 4.5:1 in the normal one, 7:1 in high contrast.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/indicator.hpp"
#include "board/tuto_controller.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/script_targets.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/high_contrast.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "game/game_setup.hpp"
#include "interface/interface_targets.hpp"
#include "persistence/data_folder.hpp"
#include "platform/headless/offscreen_target.hpp"
#include "platform/sdl/scene_renderer.hpp"
#include "platform/sdl/sdl_session.hpp"
#include "support/frames.hpp"
#include "support/player_environment.hpp"
#include "ui/panel_reducer.hpp"
#include "ui/panels/page_flipper.hpp"
#include "ui/settings_reducer.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace {

using pinlock::MasterDux;
using pinlock::Panel;
using pinlock::UIDux;

double Channel(std::uint8_t v) {
  const double c = v / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const std::array<std::uint8_t, 4>& p) {
  return 0.2126 * Channel(p[0]) + 0.7152 * Channel(p[1]) + 0.0722 * Channel(p[2]);
}

double Ratio(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// The contrast of an element drawn in `colour` (its alpha as drawn) over what `behind` holds where
// it shows in `seen` (canvas pixels of `box`; the glyphs' or shape's inside, not their smoothed
// edges): the ratio that nine in ten of those pixels reach. Where nothing of it shows, 0 when it is
// covered by another element (not measured), 1 when it is drawn in the very colour behind it.
double ContrastIn(const platform::FramePixels& seen, const platform::FramePixels& behind, glm::vec4 box,
                  const engine::Color& colour) {
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
  const int x1 = std::min(seen.width, static_cast<int>(std::ceil(box.x + box.z)));
  const int y1 = std::min(seen.height, static_cast<int>(std::ceil(box.y + box.w)));
  if (x0 >= x1 || y0 >= y1) return 0.0;
  auto drawnOver = [&](const std::array<std::uint8_t, 4>& under) {
    auto mix = [&](float c, std::uint8_t u) {
      return static_cast<std::uint8_t>(std::lround((c * colour.a + (u / 255.0f) * (1.0f - colour.a)) * 255.0f));
    };
    return std::array<std::uint8_t, 4>{mix(colour.r, under[0]), mix(colour.g, under[1]), mix(colour.b, under[2]), 255};
  };
  struct Pixel {
    std::array<std::uint8_t, 4> behind;
    int difference;
  };
  std::vector<Pixel> pixels;
  int strongest = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const auto a = seen.At(x, y);
      const auto b = behind.At(x, y);
      const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
      if (d == 0) continue;
      strongest = std::max(strongest, d);
      pixels.push_back({b, d});
    }
  }
  if (strongest < 8) {
    const auto middle = behind.At((x0 + x1) / 2, (y0 + y1) / 2);
    return Ratio(Luminance(drawnOver(middle)), Luminance(middle)) < 1.2 ? 1.0 : 0.0;
  }
  std::vector<double> ratios;
  for (const Pixel& p : pixels) {
    if (p.difference * 2 >= strongest) ratios.push_back(Ratio(Luminance(drawnOver(p.behind)), Luminance(p.behind)));
  }
  std::sort(ratios.begin(), ratios.end());
  return ratios[ratios.size() / 10];
}

// The contrast of a mesh as drawn in `seen` over `behind`, the same frame without it: at the pixels
// where it changes the picture most, the ratio that nine in ten of them reach (1 where nothing shows).
double DrawnContrast(const platform::FramePixels& seen, const platform::FramePixels& behind) {
  std::vector<std::pair<int, double>> pixels;
  int strongest = 0;
  for (int y = 0; y < seen.height; ++y) {
    for (int x = 0; x < seen.width; ++x) {
      const auto a = seen.At(x, y);
      const auto b = behind.At(x, y);
      const int d = std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
      if (d == 0) continue;
      strongest = std::max(strongest, d);
      pixels.emplace_back(d, Ratio(Luminance(a), Luminance(b)));
    }
  }
  std::vector<double> ratios;
  for (const auto& [d, ratio] : pixels) {
    if (d * 2 >= strongest) ratios.push_back(ratio);
  }
  if (strongest < 8 || ratios.empty()) return 1.0;
  std::sort(ratios.begin(), ratios.end());
  return ratios[ratios.size() / 10];
}

// The colour a text is drawn in, read from the frame: high contrast picks black or white for each text
// as it draws, from the face under it; the one of the two that most of its changed pixels are.
engine::Color DrawnColour(const platform::FramePixels& seen, const platform::FramePixels& behind, glm::vec4 box,
                          engine::Color fallback) {
  const int x0 = std::max(0, static_cast<int>(std::floor(box.x)));
  const int y0 = std::max(0, static_cast<int>(std::floor(box.y)));
  const int x1 = std::min(seen.width, static_cast<int>(std::ceil(box.x + box.z)));
  const int y1 = std::min(seen.height, static_cast<int>(std::ceil(box.y + box.w)));
  int light = 0;
  int dark = 0;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const auto a = seen.At(x, y);
      const auto b = behind.At(x, y);
      // A glyph's own pixels, not a text seen faintly through a card over it.
      if (std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])}) < 64) continue;
      if (std::min({a[0], a[1], a[2]}) >= 240) ++light;
      if (std::max({a[0], a[1], a[2]}) <= 15) ++dark;
    }
  }
  if (light == 0 && dark == 0) return fallback;  // nothing of it shows
  return light >= dark ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : engine::Color{0.0f, 0.0f, 0.0f, 1.0f};
}

// Texts whose boxes do not overlap, so that each set can be drawn alone and every pixel that changes
// is its own text's.
std::vector<std::vector<engine::Text*>> ApartSets(const std::vector<engine::Text*>& texts) {
  auto box = [](const engine::Text* t) { return t->gameObject().GetComponent<engine::RectTransform>()->CanvasRect(); };
  auto overlap = [](glm::vec4 a, glm::vec4 b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
  };
  std::vector<std::vector<engine::Text*>> sets;
  for (engine::Text* t : texts) {
    auto fits = [&](const std::vector<engine::Text*>& set) {
      return std::none_of(set.begin(), set.end(), [&](const engine::Text* o) { return overlap(box(t), box(o)); });
    };
    auto it = std::find_if(sets.begin(), sets.end(), fits);
    if (it == sets.end()) {
      sets.emplace_back();
      it = std::prev(sets.end());
    }
    it->push_back(t);
  }
  return sets;
}

std::string PathOf(const engine::GameObject& object) {
  std::string path = object.name();
  for (const engine::Transform* t = object.transform().parent(); t != nullptr; t = t->parent()) {
    path = t->gameObject().name() + "/" + path;
  }
  return path;
}

// Run in the normal palette (false) and in high contrast (true).
class Contrast : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    world_ = std::make_unique<engine::World>();
    pinlock::BuildStartScene(*world_);
    ASSERT_TRUE(StepUntil([] { return MasterDux::Instance() != nullptr && MasterDux::State()->grid->version() >= 1; }));
    if (GetParam())
      UIDux::Dispatch(pinlock::SettingsReducer::ActionCreator::toggle(pinlock::Settings::Type::highContrast));
    Step(120);
    ASSERT_EQ(engine::HighContrast(), GetParam());
  }
  void TearDown() override {
    world_.reset();
    engine::SetHighContrast(false);
  }
  [[nodiscard]] double Floor() const { return GetParam() ? engine::kHighContrast : 4.5; }

  void Step(int frames) { testing_support::StepFrames(*world_, frames); }
  bool StepUntil(const std::function<bool()>& done, int limit = 900) {
    for (int i = 0; i < limit; ++i) {
      Step(1);
      if (done()) return true;
    }
    return false;
  }
  platform::FramePixels Draw() {
    renderer_.Draw(*world_, target_.renderer(), target_.pixelSize());
    return target_.ReadFrame();
  }
  void Press(std::string_view button) {
    engine::ScriptTargets::Resolved at;
    ASSERT_TRUE(StepUntil([&] {
      at = engine::ScriptTargets::Resolve(*world_, "button", std::string(button), {720.0f, 1280.0f});
      return at.point.has_value();
    })) << button;
    world_->input().PushTouchStart({*at.point, 0});
    Step(45);
  }

  // The texts a player can read now under `root`: on, with words, shown at least half opaque.
  static std::vector<engine::Text*> ShownTexts(engine::GameObject& root) {
    std::vector<engine::Text*> texts;
    root.GetComponentsInChildren(texts);
    std::erase_if(texts, [](engine::Text* t) {
      // Words, not the coin icon alone: the icon is a picture in its own colours.
      std::string words = t->text;
      for (std::size_t at; (at = words.find(engine::Text::kCoinIcon)) != std::string::npos;) {
        words.erase(at, std::string_view(engine::Text::kCoinIcon).size());
      }
      const bool blank = words.find_first_not_of(" \n") == std::string::npos;
      return blank || !t->enabled() || engine::EffectiveAlpha(t->gameObject()) * t->color.a < 0.5f ||
             t->gameObject().GetComponent<engine::RectTransform>() == nullptr;
    });
    return texts;
  }

  engine::GameObject& Find(std::string_view name) {
    for (engine::Scene* scene : world_->Scenes()) {
      for (const auto& object : scene->objects()) {
        if (object->name() == name && !object->IsDestroyed()) return *object;
      }
    }
    throw std::runtime_error("no object " + std::string(name));
  }

  // Each shown text under `roots` against the frame drawn without them all (they may overlap).
  void ExpectTextsReadable(const std::string& screen, std::initializer_list<std::string_view> roots) {
    std::vector<engine::Text*> texts;
    for (const std::string_view root : roots) {
      const auto shown = ShownTexts(Find(root));
      texts.insert(texts.end(), shown.begin(), shown.end());
    }
    ASSERT_FALSE(texts.empty()) << screen;
    for (engine::Text* t : texts) t->SetEnabled(false);
    const platform::FramePixels behind = Draw();
    for (const auto& set : ApartSets(texts)) {
      for (engine::Text* t : set) t->SetEnabled(true);
      const platform::FramePixels seen = Draw();
      for (engine::Text* t : set) t->SetEnabled(false);
      for (engine::Text* t : set) {
        const glm::vec4 box = t->gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
        engine::Color colour = GetParam() ? DrawnColour(seen, behind, box, t->color) : t->color;
        colour.a *= engine::EffectiveAlpha(t->gameObject());
        const double ratio = ContrastIn(seen, behind, box, colour);
        if (ratio == 0.0) continue;  // covered by something over it
        EXPECT_GE(ratio, Floor()) << screen << ": \"" << t->text << "\" (" << PathOf(t->gameObject()) << ")";
      }
    }
    for (engine::Text* t : texts) t->SetEnabled(true);
  }

  testing_support::PlayerEnvironment player_{"contrast"};
  platform::SdlSession sdl_{false};
  platform::OffscreenTarget target_;
  platform::SceneRenderer renderer_{pinlock::AssetsFolder()};
  std::unique_ptr<engine::World> world_;
};

TEST_P(Contrast, EveryTextOnEveryScreen) {
  UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(1234, &pinlock::WalletReducer::UnpackCoins));
  Step(200);
  // The interface and the guided level's hint; the banner is the ad network's.
  ExpectTextsReadable("the board screen", {"Interface", "Tutorial"});
  auto* tutorial = world_->FindObjectOfType<pinlock::TutoController>();
  ASSERT_NE(tutorial, nullptr);
  tutorial->m_message->SetActive(true);
  Step(2);
  ExpectTextsReadable("the guided level's card of the marks", {"Tutorial"});
  tutorial->m_message->SetActive(false);
  const std::pair<Panel::Type, std::string_view> panels[] = {
      {Panel::Type::success, "SuccessPanel"},   {Panel::Type::fail, "FailPanel"},
      {Panel::Type::settings, "SettingsPanel"}, {Panel::Type::statistics, "StatisticsPanel"},
      {Panel::Type::shop, "ShopPanel"},         {Panel::Type::gift, "GiftPanel"},
      {Panel::Type::daily, "DailyPanel"}};
  for (const auto& [type, name] : panels) {
    UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(type, false));
    Step(90);
    // What the panel's backdrop dims is not to be read while it is open.
    ExpectTextsReadable(std::string(name), {name});
  }
  UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::OpenPanel(Panel::Type::settings, false));
  Step(60);
  ASSERT_NO_FATAL_FAILURE(Press(pinlock::InterfaceButtonTargets::kHowToPlay));
  std::vector<pinlock::PageFlipper*> books;
  world_->FindObjectsOfType(books);
  ASSERT_EQ(books.size(), 1u);
  for (std::size_t page = 0; page < books.front()->pageCount(); ++page) {
    books.front()->ShowPage(page);
    Step(30);
    ExpectTextsReadable("how-to-play page " + std::to_string(page + 1), {"RulesPage"});
  }
}

// Each mark over what is drawn under it: the tray, the water at its edge, and the pin beside it,
// which may have the mark's own colour.
TEST_P(Contrast, EveryMarkOnTheBoard) {
  // The guided level's first line scores one of each mark.
  auto* tutorial = world_->FindObjectOfType<pinlock::TutoController>();
  ASSERT_NE(tutorial, nullptr);
  for (int placed = 0; placed < 3; ++placed) {
    const auto& offered = *MasterDux::State()->guessline;
    const auto k = std::find(offered.begin(), offered.end(), tutorial->ExpectedPin()) - offered.begin();
    const auto at = engine::ScriptTargets::Resolve(*world_, "pin", std::to_string(k), {720.0f, 1280.0f});
    ASSERT_TRUE(at.point.has_value()) << at.error;
    world_->input().PushTouchStart({*at.point, 0});
    Step(30);
  }
  Step(240);
  Find("Tutorial").SetActive(false);  // its finger points at the line
  Step(2);
  std::vector<pinlock::Indicator*> marks;
  world_->FindObjectsOfType(marks);
  std::erase_if(marks, [](const pinlock::Indicator* m) { return !m->isActive(); });
  std::set<std::string> kinds;
  const platform::FramePixels seen = Draw();
  for (pinlock::Indicator* mark : marks) {
    auto* face = mark->gameObject().GetComponentInChildren<engine::MeshRenderer>();
    ASSERT_NE(face, nullptr);
    kinds.insert(mark->gameObject().name());
    face->SetEnabled(false);
    const platform::FramePixels behind = Draw();
    face->SetEnabled(true);
    EXPECT_GE(DrawnContrast(seen, behind), Floor()) << PathOf(mark->gameObject());
  }
  EXPECT_EQ(kinds.size(), 3u) << "one mark of each kind";
}

INSTANTIATE_TEST_SUITE_P(Palettes, Contrast, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return p.param ? "HighContrast" : "Normal"; });

}  // namespace
