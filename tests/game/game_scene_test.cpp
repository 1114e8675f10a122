/*
 * Checks the game scene as a whole: the puzzle it starts on, the loading screen frame by frame,
 * the configuration it reads and the fit of its boards on the screen. Each test builds its own
 * PlayFixture and steps it on a fixed clock, which is why exact frame numbers can be expected.
 * Live gathers components across the scenes for counting and measuring, and GameCamera picks the
 * camera whose view the board must fit. A change to the order or length of the start moves the
 * frame numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <stdexcept>
#include <tuple>
#include <vector>

#include "board/grid_size.hpp"
#include "board/guess_line_renderer.hpp"
#include "board/line_renderer.hpp"
#include "board/pin_pool.hpp"
#include "board/pin_trigger.hpp"
#include "core/level_generator.hpp"
#include "core/pin_place_reducer.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/world.hpp"
#include "game/play_fixture.hpp"
#include "persistence/config_db.hpp"
#include "persistence/remote_config.hpp"
#include "persistence/user_db.hpp"

namespace play_test {
namespace {

// Collects the components of type T below every root object of every scene into one list, relying
// on GetComponentsInChildren to append. Objects already marked as destroyed can still hang in a
// scene, so they are removed at the end and do not distort the counts.
template <class T>
std::vector<T*> Live(engine::World& world) {
  std::vector<T*> out;
  for (engine::Scene* scene : world.Scenes()) {
    for (engine::GameObject* root : scene->RootObjects()) root->GetComponentsInChildren(out);
  }
  std::erase_if(out, [](T* c) { return c->gameObject().IsDestroyed(); });
  return out;
}

// Throws instead of returning null, so callers can use the reference directly and a missing camera
// fails the test.
engine::Camera& GameCamera(engine::World& world) {
  for (engine::Camera* c : Live<engine::Camera>(world)) {
    if (c->gameObject().name() == "Main Camera") return *c;
  }
  throw std::logic_error("no game camera");
}

TEST(GameScene, StartsOnTheStoredLevelBuiltFromTheDesignData) {
  PlayFixture game;
  ASSERT_TRUE(game.WaitForLevel());
  const auto design = pinlock::LoadDesignData(PlayFixture::DefaultDesign());
  engine::Random random;
  // The puzzle is generated a second time from the same design data with a fresh Random and must
  // equal the one in the game's state, so level 1 has to come out the same each time.
  const auto expected = pinlock::GeneratePuzzle(design.levels[0], 1, design.MaxPinId(), random);
  const auto state = pinlock::MasterDux::State();
  EXPECT_EQ(*state->code, expected.code);
  EXPECT_EQ(*state->guessline, expected.guess);
  EXPECT_EQ(pinlock::PinPool::MaxPinId(), design.MaxPinId());
  EXPECT_EQ(Live<pinlock::LineRenderer>(game.world()).size(), static_cast<std::size_t>(expected.lines));
  EXPECT_EQ(Live<pinlock::PinTrigger>(game.world()).size(), expected.guess.size());
}

// The bar follows the game scene's build over the frames it takes and is drawn full over the scene that came
// in; the frame after shows the board, which takes a touch in frame 18, 0.30 s after start.
TEST(GameScene, TheLoadingBarRisesOverSeveralFramesToFullThenTheBoardShowsAndTakesATouch) {
  PlayFixture game;
  // The loading scene must be there before the first step, as its bar is followed from frame 1.
  engine::Scene* loading = game.world().FindScene("Loading");
  ASSERT_NE(loading, nullptr);
  engine::Image* bar = nullptr;
  engine::Canvas* cover = nullptr;
  for (const auto& object : loading->objects()) {
    if (object->name() == "Bar") bar = object->GetComponent<engine::Image>();
    if (auto* canvas = object->GetComponent<engine::Canvas>()) cover = canvas;
  }
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(cover, nullptr);
  // The fill of every frame drawn with the loading screen.
  std::vector<float> drawn;
  // The game steps before the condition is tested, so the body, and with it the bar's pointer, is
  // used only while the loading scene still exists. The limit of 60 frames ends the loop if
  // loading never finishes.
  for (game.Step(); game.world().FindScene("Loading") == loading && game.Frame() < 60; game.Step()) {
    drawn.push_back(bar->fillAmount);
    // The checks below concern only a full bar: the game scene is then in, and its active canvases
    // must sort below the loading screen's so that they do not show through.
    if (bar->fillAmount < 1.0f) continue;
    ASSERT_NE(game.world().FindScene("Game"), nullptr) << "full only once the game scene is in";
    std::vector<engine::Canvas*> canvases;
    game.world().FindObjectsOfType(canvases);
    for (const engine::Canvas* canvas : canvases) {
      if (canvas != cover && canvas->gameObject().activeInHierarchy())
        EXPECT_LT(canvas->sortingOrder, cover->sortingOrder)
            << canvas->gameObject().name() << " shows over the loading screen";
    }
  }
  // Entry i belongs to frame i + 1, so entries 0 to 13 are frames 1 to 14, entry 14 is frame 15
  // and entry 15 is frame 16.
  ASSERT_EQ(drawn.size(), 16u) << "the loading screen is drawn in frames 1 to 16";
  for (std::size_t i = 0; i < 14; ++i) EXPECT_EQ(drawn[i], 0.0f) << "frame " << i + 1 << ": nothing loads yet";
  EXPECT_GT(drawn[14], 0.0f) << "frame 15: the first part of the build";
  EXPECT_LT(drawn[14], 1.0f) << "frame 15: the bar is seen part way, not jumping to full";
  EXPECT_EQ(drawn[15], 1.0f) << "frame 16: the bar is seen full";

  // The step that ended the loop was the first one without the loading scene.
  EXPECT_EQ(game.Frame(), 17) << "frame 17 shows the board";
  // Placing a pin puts a new grid into the state, so comparing the pointers is enough to see that
  // the touch worked.
  const auto board = pinlock::MasterDux::State()->grid;
  ASSERT_FALSE(Live<pinlock::PinTrigger>(game.world()).empty());
  game.TouchPin(0);
  game.Step();
  EXPECT_NE(pinlock::MasterDux::State()->grid, board) << "the touch of frame 18 placed a pin";
}

TEST(GameScene, HoldsTheConfigurationStoreAndReadsTheRemoteConfigurationInTheDataFolder) {
  PlayFixture game;
  // Written before the first step, so the file is in place when the scene reads it. The value is a
  // string with blanks around it and must still come out as the number 45, not as the 30 passed to
  // Get.
  std::ofstream(game.dataFolder() / "remote-config.json") << R"({"interstitialPause": " 45 "})";
  ASSERT_TRUE(game.WaitForLevel());
  game.Step(2);
  ASSERT_NE(pinlock::ConfigDB::Instance(), nullptr);
  EXPECT_FALSE(pinlock::ConfigDB::Instance()->ConfigDic().HasKey("anything"));
  ASSERT_NE(pinlock::RemoteConfig::Instance(), nullptr);
  EXPECT_EQ(pinlock::RemoteConfig::Get("interstitialPause", 30), 45);
}

// Every board the level table can make must fit the portrait screen with the field of view the
// camera gets for it: each line's two ends, and every offered pin, inside the canvas with a margin,
// clear of the top band the heads-up display takes.
TEST(GameScene, EveryBoardTheLevelTableCanMakeFitsTheScreen) {
  PlayFixture game;
  ASSERT_TRUE(game.WaitForLevel());
  const auto design = pinlock::LoadDesignData(PlayFixture::DefaultDesign());
  engine::Camera& camera = GameCamera(game.world());

  // The ordering lets a set drop sizes that several level entries share, so each board is laid out
  // once.
  struct Size {
    std::int32_t cells, lines, guess;
    bool operator<(const Size& o) const { return std::tie(cells, lines, guess) < std::tie(o.cells, o.lines, o.guess); }
  };
  std::set<Size> sizes;
  for (const auto& e : design.levels) {
    for (auto c = e.cell.a; c <= e.cell.b; ++c)
      for (auto l = e.line.a; l <= e.line.b; ++l)
        for (auto g = e.guess.a; g <= e.guess.b; ++g) sizes.insert({c, l, g});
  }
  ASSERT_GT(sizes.size(), 10u);
  // Screen y grows downwards, so a point must lie between 150 and 1268 on a canvas 1280 high.
  const float margin = 12.0f, top = 150.0f, bottom = 1280.0f - 12.0f;
  for (const Size& s : sizes) {
    pinlock::PinList guess;
    for (std::int32_t id = 1; id <= s.guess; ++id) guess.push_back(id);
    // Only the counts matter for the layout, so the code is pin 1 in each cell and the offered
    // pins are simply numbered from 1. The two steps after the dispatches let the scene follow the
    // new size before it is measured.
    pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::SetCode(pinlock::PinList(s.cells, 1)));
    pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::SetGuess(guess));
    pinlock::MasterDux::Dispatch(pinlock::PinPlaceReducer::ActionCreator::SetPinGrid(s.lines, s.cells));
    game.Step(2);
    std::vector<glm::vec3> points;
    const float half = design.board.cellSize * 0.5f;
    for (std::int32_t line = 0; line < s.lines; ++line) {
      // Half a cell is added outwards at both ends: with a cell size of 1 and centres at x 0 and
      // 3, the line reaches from -0.5 to 3.5. The right end is also raised by 0.5.
      points.push_back(pinlock::GridSize::GetWorldPos(line, 0, true) - glm::vec3(half, 0, 0));
      points.push_back(pinlock::GridSize::GetWorldPos(line, s.cells - 1, true) + glm::vec3(half, 0.5f, 0));
    }
    for (auto* trigger : Live<pinlock::PinTrigger>(game.world())) {
      points.push_back(trigger->transform().position() + glm::vec3(0, 0.5f, 0));
    }
    for (const glm::vec3& p : points) {
      const glm::vec3 screen = camera.WorldToScreenPoint(p, kCanvas);
      // The assertion is fatal, so the test stops at the first point outside and names the board
      // size it belongs to.
      ASSERT_TRUE(screen.x >= margin && screen.x <= kCanvas.x - margin && screen.y >= top && screen.y <= bottom)
          << s.cells << " cells, " << s.lines << " lines, " << s.guess << " offered: (" << p.x << ", " << p.y << ", "
          << p.z << ") shows at (" << screen.x << ", " << screen.y << ") with a field of view of "
          << camera.fieldOfView;
    }
  }
}

}  // namespace
}  // namespace play_test
