/*
 * Plays the collection side of the game in the running game: a win pays coins, coins buy a hat,
 * and the screen layout is measured at ten levels' boards. The fixture waits for the level to
 * stand, then the tests act through touches: Press finds a button's point and touches it, WinLevel
 * touches the offered pins in the order of the code. A touch is only queued as input, so a step
 * has to follow before its effect can be read. Results come from the UIDux and MasterDux states,
 * the stored values and the scene's objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "collection/hat_db.hpp"
#include "collection_views/active_hat_renderer.hpp"
#include "core/level_reducer.hpp"
#include "core/master_state.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "play_fixture.hpp"
#include "ui/gift_progress.hpp"
#include "ui/panel.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace {

using pinlock::MasterDux;
using pinlock::UIDux;

// The balance in the UI state, which can be ahead of the number the counter on screen still shows.
std::int32_t Coins() { return UIDux::State()->coins()->amount(); }

class CollectionPlay : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so the tests can rely on a level being
  // in the state.
  void SetUp() override {
    ASSERT_TRUE(game_.WaitForLevel());
    game_.Step(90);  // the offered pins pop up and settle
  }

  // Waits up to `limit` for the button to have a point on the canvas, touches it there and steps
  // once so the touch is taken in. False means the button never had a point. True says only that a
  // touch was sent, so callers wait for its effect themselves.
  bool Press(const std::string& button, int limit = 300) {
    engine::ScriptTargets::Resolved at;
    if (!game_.StepUntil(
            [&] {
              at = engine::ScriptTargets::Resolve(game_.world(), "button", button, play_test::kCanvas);
              return at.point.has_value();
            },
            limit)) {
      return false;
    }
    game_.world().input().PushTouchStart({*at.point, 0});
    game_.Step();
    return true;
  }

  // Fills one line with the right pins. With the code {3, 1} and the offered pins {1, 2, 3} it
  // touches offered pin 2, then pin 0. Every id of the code must be among the offered ones, as the
  // search result is used as an index without a check.
  void WinLevel() {
    // Copied out, so the loop does not depend on the state's own list while the touches change the
    // state.
    const pinlock::PinList code = *MasterDux::State()->code;
    for (const auto id : code) {
      const auto& guess = *MasterDux::State()->guessline;
      game_.TouchPin(static_cast<int>(std::find(guess.begin(), guess.end(), id) - guess.begin()));
      game_.Step(18);
    }
  }

  // Finds the first object of that name that also carries a ModelView, or null. The second
  // condition passes over objects that merely share the name.
  [[nodiscard]] engine::GameObject* Named(const std::string& name) const {
    for (const engine::Scene* scene : game_.world().Scenes()) {
      for (const auto& object : scene->objects()) {
        if (object->name() == name && object->GetComponent<engine::ModelView>() != nullptr) return object.get();
      }
    }
    return nullptr;
  }

  // Plays level 1 with the code's own pins; the guided level has its own runs.
  play_test::PlayFixture game_{play_test::PlayFixture::WithoutTutorial()};
};

TEST_F(CollectionPlay, AWinPaysIntoTheCounterAndTheCoinsBuyAHatTheCharacterWears) {
  WinLevel();
  // Paid the moment the board is won, before anything shows it.
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(pinlock::WalletReducer::StoredCoins(), 25);
  ASSERT_TRUE(game_.StepUntil([] { return UIDux::State()->panel->type() == pinlock::Panel::Type::success; }, 200));
  EXPECT_EQ(Coins(), 25) << "the panel and its flight pay nothing more";
  // The counter counts up to the new amount once the panel's coins fly into it.
  const engine::Text* counter = nullptr;
  // The name alone could match another text, so the parent has to be the "Coins" object too. The
  // first match is kept.
  for (const engine::Scene* scene : game_.world().Scenes()) {
    for (const auto& object : scene->objects()) {
      if (counter == nullptr && object->name() == "Amount" && object->parent() != nullptr &&
          object->parent()->name() == "Coins") {
        counter = object->GetComponent<engine::Text>();
      }
    }
  }
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(counter->text, "0") << "the coins are on their way";
  EXPECT_TRUE(game_.StepUntil([&] { return counter->text == "25"; }, 180)) << counter->text;

  ASSERT_TRUE(Press("next"));
  game_.Step(60);  // the success panel fades out
  // A few more wins' worth, so that a hat is affordable.
  UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(175, pinlock::WalletReducer::UnpackCoins));
  ASSERT_TRUE(Press("shop"));
  ASSERT_TRUE(Press("randomUnlock")) << Coins() << " coins, panel " << static_cast<int>(UIDux::State()->panel->type());
  // The win's 25 and the 175 added above make 200, so whatever is missing from 200 is the price.
  // It is read one step after the touch, before the unlock sequence has played.
  const std::int32_t paid = 200 - Coins();
  EXPECT_GT(paid, 0);
  game_.Step(60 * 12);  // the whole unlock sequence
  const pinlock::Hat worn = UIDux::State()->hat;
  // The test does not fix which hat comes out. It asks that hat9 is no longer worn and that the
  // hat worn instead counts as bought.
  EXPECT_NE(worn, pinlock::Hat::hat9) << "the new hat is worn";
  EXPECT_TRUE(pinlock::HatDB::IsBuy(worn));
  ASSERT_TRUE(Press("shopBack"));
  EXPECT_TRUE(game_.StepUntil([] { return UIDux::State()->panel->type() == pinlock::Panel::Type::hud; }, 60));
  game_.Step(30);
  // The character on the board screen and the one in the shop both wear it.
  int characters = 0;
  for (const engine::Scene* scene : game_.world().Scenes()) {
    for (const auto& object : scene->objects()) {
      if (object->name() != "Character") continue;
      ++characters;
      EXPECT_EQ(object->GetComponent<pinlock::ActiveHatRenderer>()->lastHat(), worn);
    }
  }
  // Without this count the loop would pass even if it had found no character to look at.
  EXPECT_EQ(characters, 2);
}

TEST_F(CollectionPlay, TwentyStatisticsRoundTripsFromTheSuccessPanelPayTheWinOnce) {
  WinLevel();
  ASSERT_TRUE(game_.StepUntil([] { return UIDux::State()->panel->type() == pinlock::Panel::Type::success; }, 200));
  game_.Step(180);  // the bar's step and the coins' flight
  // Level and bar are noted only after the win's own progress has been made, so any later
  // difference comes from the round trips.
  const std::int32_t level = pinlock::LevelReducer::storageLevelNumber();
  const auto bar = pinlock::GiftProgress::Stored();
  for (int trip = 0; trip < 20; ++trip) {
    ASSERT_TRUE(Press("successStatistics")) << "trip " << trip;
    // Each direction waits for the panel type to change before the next press, so a trip cannot be
    // counted on a panel that never opened.
    ASSERT_TRUE(game_.StepUntil([] { return UIDux::State()->panel->type() == pinlock::Panel::Type::statistics; }));
    ASSERT_TRUE(Press("closeStatistics")) << "trip " << trip;
    ASSERT_TRUE(game_.StepUntil([] { return UIDux::State()->panel->type() == pinlock::Panel::Type::success; }));
    game_.Step(30);
  }
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(pinlock::WalletReducer::StoredCoins(), 25);
  EXPECT_EQ(pinlock::GiftProgress::Stored(), bar) << "one step of the gift bar";
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), level);
}

// The character's and the shop button's rectangles on the board screen against every mesh the camera shows, for each
// board size of the level table.
TEST_F(CollectionPlay, TheCharacterAndTheShopButtonNeverCoverTheBoardOrTheLockAtAnyBoardSize) {
  const engine::Camera* camera = nullptr;
  for (const engine::Scene* scene : game_.world().Scenes()) {
    for (const auto& object : scene->objects()) {
      if (const auto* c = object->GetComponent<engine::Camera>(); c != nullptr && c->isActiveAndEnabled()) camera = c;
    }
  }
  ASSERT_NE(camera, nullptr);
  for (const std::int32_t level : {1, 6, 36, 101, 211, 401, 501, 651, 801, 1001}) {
    // The number is stored before the dispatch, and the check after the steps confirms that this
    // level was opened.
    pinlock::LevelReducer::StoreLevelNumber(level);
    MasterDux::Dispatch(pinlock::LevelReducer::ActionCreator::OpenNextLevel());
    game_.Step(120);
    ASSERT_EQ(MasterDux::State()->level->number(), level);
    engine::GameObject* character = Named("Character");
    ASSERT_NE(character, nullptr);
    engine::GameObject* shop = nullptr;
    for (const engine::Scene* scene : game_.world().Scenes()) {
      for (const auto& object : scene->objects()) {
        if (object->name() == "ShopButton") shop = object.get();
      }
    }
    ASSERT_NE(shop, nullptr);
    // Each rectangle is x, y, width and height, so its far edges are x + z and y + w.
    const std::vector<glm::vec4> boxes = {character->GetComponent<engine::RectTransform>()->CanvasRect(),
                                          shop->GetComponent<engine::RectTransform>()->CanvasRect()};
    std::vector<engine::MeshRenderer*> meshes;
    game_.world().FindObjectsOfType(meshes);
    int checked = 0;
    for (const engine::MeshRenderer* mr : meshes) {
      if (!mr->isActiveAndEnabled() || mr->mesh == nullptr) continue;
      bool inModelView = false;
      // Meshes below a ModelView, such as models shown inside the interface, are not part of the
      // board and are left out. The walk starts at the parent, so a ModelView on the mesh's own
      // object does not count.
      for (const engine::Transform* t = mr->transform().parent(); t != nullptr; t = t->parent()) {
        inModelView = inModelView || t->gameObject().GetComponent<engine::ModelView>() != nullptr;
      }
      if (inModelView) continue;
      const glm::mat4 m = mr->transform().WorldMatrix();
      // The bounds start inverted, so the first corner sets both of them.
      glm::vec2 lo(1e9f), hi(-1e9f);
      for (int corner = 0; corner < 8; ++corner) {
        // The three bits of `corner` pick the sides in x, y and z: corner 5 is binary 101 and
        // gives (0.5, -0.5, 0.5). All eight are projected because any of them can be outermost on
        // screen once the mesh is turned.
        const glm::vec3 offset((corner & 1 ? 0.5f : -0.5f), (corner & 2 ? 0.5f : -0.5f), (corner & 4 ? 0.5f : -0.5f));
        const glm::vec3 local = mr->mesh->center + offset * mr->mesh->size;
        const glm::vec3 p = camera->WorldToScreenPoint(glm::vec3(m * glm::vec4(local, 1.0f)), play_test::kCanvas);
        lo = glm::min(lo, glm::vec2(p));
        hi = glm::max(hi, glm::vec2(p));
      }
      // Floors and backdrops reach past the screen; what fills the screen is scenery, not the board.
      if (hi.x - lo.x > play_test::kCanvas.x * 1.5f) continue;
      ++checked;
      for (const glm::vec4& box : boxes) {
        // The comparisons are strict, so shapes that only touch do not overlap: a box at x 100
        // with width 50 and a mesh starting at x 150 pass.
        const bool overlaps = lo.x < box.x + box.z && hi.x > box.x && lo.y < box.y + box.w && hi.y > box.y;
        EXPECT_FALSE(overlaps) << "level " << level << ": " << mr->gameObject().name() << " spans (" << lo.x << ", "
                               << lo.y << ")-(" << hi.x << ", " << hi.y << ")";
      }
    }
    // Guards against filters that drop nearly everything, which would let a level pass with almost
    // nothing compared.
    EXPECT_GT(checked, 10) << "level " << level;
  }
}

}  // namespace
