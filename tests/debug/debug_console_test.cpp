/*
 * Covers the debug tools in three parts: which devices may open the console, what its buttons do
 * in a scene with the game's stores, and the frame rate display. The renderer tests share one
 * path: Build wires a console by hand and runs a frame, then Press finds a button by its label,
 * clicks it and runs another frame. Results are read from the stores, the scene and the console's
 * text. Build has to come first in those tests, since it sets the pointers the helpers use.
 */
#include "debug/debug_console.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <memory>

#include "ads/simulated_ad_network.hpp"
#include "ads/test_ad_overlay.hpp"
#include "collection/animal_db.hpp"
#include "collection/catalogue.hpp"
#include "collection/hat_db.hpp"
#include "core/level_reducer.hpp"
#include "core/master_dux.hpp"
#include "debug/debug_renderer.hpp"
#include "debug/nb_fps.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/world.hpp"
#include "support/frames.hpp"
#include "support/log_capture.hpp"
#include "support/store_scene.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace debug_test {
namespace {

using pinlock::DebugConsole;
using pinlock::DebugRenderer;
using pinlock::LevelReducer;
using pinlock::MasterDux;
using pinlock::Panel;
using pinlock::UIDux;

constexpr const char* kDevice = "debug-test-device";

TEST(DebugConsoleDigest, IsTheSha1OfTheTextInUpperCaseHexPairs) {
  // The digest of abc is a well-known SHA-1 test value, so the hash is checked against the
  // standard and not against itself. DeviceDigest gives the same digits without the dashes.
  EXPECT_EQ(DebugConsole::Sha1Sum2("abc"), "A9-99-3E-36-47-06-81-6A-BA-3E-25-71-78-50-C2-6C-9C-D0-D8-9D");
  EXPECT_EQ(DebugConsole::Sha1Sum2(""), "DA-39-A3-EE-5E-6B-4B-0D-32-55-BF-EF-95-60-18-90-AF-D8-07-09");
  EXPECT_EQ(DebugConsole::DeviceDigest("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
}

TEST(DebugConsoleDigest, OnlyTheExactUpperCaseDigestOfThisDeviceOpensTheConsole) {
  testing_support::PlayerEnvironment player(kDevice);
  const std::string digest = DebugConsole::DeviceDigest(kDevice);
  std::string lower = digest;
  // std::tolower is undefined for most negative values, which a plain char can have, so the
  // parameter is unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  std::string dashed = DebugConsole::Sha1Sum2(kDevice);

  // A match needs the exact text: the right digest in lower case or with dashes is refused, and an
  // empty list keeps the console shut for this device too.
  const struct {
    const char* what;
    std::vector<std::string> allowlist;
    bool allowed;
  } cases[] = {
      {"this device among others", {DebugConsole::DeviceDigest("other"), digest}, true},
      {"an empty list", {}, false},
      {"the digest in lower case", {lower}, false},
      {"the digest with its dashes", {dashed}, false},
      {"another device only", {DebugConsole::DeviceDigest("other")}, false},
  };
  for (const auto& c : cases) {
    // A new capture per case, opened before the console is made, so a line logged in an earlier
    // case can't pass for this one.
    testing_support::LogCapture log;
    const DebugConsole console(c.allowlist, nullptr, {}, nullptr);
    EXPECT_EQ(console.active(), c.allowed) << c.what;
    EXPECT_EQ(DebugConsole::IsAllowed(c.allowlist), c.allowed) << c.what;
    EXPECT_TRUE(log.Contains(engine::Severity::Info, "NB-DeviceID: " + digest)) << "the digest to allowlist is logged";
    EXPECT_FALSE(log.Contains(engine::Severity::Info, kDevice)) << "the raw identifier stays out of the log";
  }
}

// A game scene with its stores and a console whose buttons are plain template copies.
class DebugRendererTest : public testing_support::StoreSceneTest {
 protected:
  DebugRendererTest() : StoreSceneTest(kDevice) {}

  void AddStores(engine::GameObject& stores) override {
    stores.AddComponent<pinlock::HatDB>(catalogue_.hats);
    stores.AddComponent<pinlock::AnimalDB>(catalogue_.animals);
    stores.AddComponent<MasterDux>();
    stores.AddComponent<UIDux>();
  }

  // The root is switched off before the renderer is added and on again once its allowlist, text,
  // content, list and template are set, so start-up work that waits for activation finds them in
  // place. The step then runs the first frame, at whose end a refused console is gone.
  void Build(std::vector<std::string> allowlist) {
    Restart();
    root_ = &scene->CreateObject("Debug");
    root_->SetActive(false);
    renderer_ = &root_->AddComponent<DebugRenderer>();
    renderer_->m_allowlist = std::move(allowlist);
    auto& console = root_->CreateChild("Console");
    console.SetActive(false);
    content_ = &console.CreateChild("Content");
    content_->AddComponent<engine::RectTransform>();
    buttons_ = &content_->CreateChild("Buttons");
    buttons_->AddComponent<engine::RectTransform>();
    renderer_->m_text = &content_->CreateChild("Text").AddComponent<engine::Text>();
    renderer_->m_content = content_;
    renderer_->m_buttonList = &buttons_->transform();
    // Makes a button with the parts the console and these tests reach for: an image for the
    // colour, a button to click and a text in a child for the label.
    renderer_->m_buttonTemplate = [](engine::Scene& scene) -> engine::GameObject& {
      auto& b = scene.CreateObject("Button");
      b.AddComponent<engine::RectTransform>();
      b.AddComponent<engine::Image>();
      b.AddComponent<engine::Button>();
      b.CreateChild("Label").AddComponent<engine::Text>();
      return b;
    };
    root_->SetActive(true);
    Step();
  }
  [[nodiscard]] std::vector<engine::GameObject*> Buttons() const {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* child : buttons_->transform().children()) out.push_back(&child->gameObject());
    return out;
  }
  [[nodiscard]] std::string Label(const engine::GameObject& button) const {
    // Labels are read while the content is still hidden, so the search has to take in inactive
    // objects.
    return button.GetComponentInChildren<engine::Text>(true)->text;
  }
  // Clicks the first button with this label and runs a frame, so the caller sees the effect. A
  // label that isn't there is recorded as a failure and the test goes on.
  void Press(const std::string& label) {
    for (engine::GameObject* b : Buttons()) {
      if (Label(*b) == label) {
        b->GetComponent<engine::Button>()->Click();
        Step();
        return;
      }
    }
    ADD_FAILURE() << "no button " << label;
  }
  [[nodiscard]] std::string Text() const { return renderer_->m_text->text; }

  const pinlock::Catalogue catalogue_ =
      pinlock::Catalogue::Load(std::filesystem::path(PINLOCK_SOURCE_DATA_DIR) / "catalogue.json");
  // These point into the scene and hold only while the console stays: for a device not on the list
  // they dangle after Build.
  engine::GameObject* root_ = nullptr;
  engine::GameObject* content_ = nullptr;
  engine::GameObject* buttons_ = nullptr;
  DebugRenderer* renderer_ = nullptr;
};

TEST_F(DebugRendererTest, OnADeviceNotAllowlistedTheConsoleRemovesItselfAndMakesNothing) {
  Build({DebugConsole::DeviceDigest("someone-else")});
  // Gone at the end of the first frame, so looked for by name rather than through the freed pointer.
  EXPECT_EQ(scene->Find("Debug"), nullptr);
  EXPECT_EQ(world->FindObjectOfType<DebugRenderer>(), nullptr);
  std::vector<engine::Button*> made;
  world->FindObjectsOfType(made);
  EXPECT_TRUE(made.empty());
}

TEST_F(DebugRendererTest, OnAnAllowlistedDeviceTheButtonsComeInOrderAtHalfOpacity) {
  Build({DebugConsole::DeviceDigest(kDevice)});
  ASSERT_FALSE(root_->IsDestroyed());
  EXPECT_FALSE(content_->activeSelf()) << "the panel starts hidden";
  EXPECT_TRUE(content_->transform().parent()->gameObject().activeSelf()) << "its parent is shown";
  std::vector<std::string> labels;
  for (engine::GameObject* b : Buttons()) {
    labels.push_back(Label(*b));
    EXPECT_FLOAT_EQ(b->GetComponent<engine::Image>()->color.a, 0.5f);
    EXPECT_TRUE(b->activeSelf());
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"RESET", "S", "F", "H", "AD", "LVL RELOAD", "LVL +1", "LVL -1", "LVL +10",
                                              "LVL +100", "LVL Save", "COINS +500"}));
  EXPECT_EQ(Buttons().front()->GetComponent<engine::Image>()->color, (engine::Color{1.0f, 0.0f, 0.0f, 0.5f}));
  EXPECT_EQ(Text(), "Open level 0");

  renderer_->Toggle();
  EXPECT_TRUE(content_->activeSelf());
  // The key is seen by the next frame, hence the step; Toggle above acts at once.
  world->input().PushKeyDown(engine::Key::Backquote);
  Step();
  EXPECT_FALSE(content_->activeSelf()) << "the backquote key toggles it too";
}

TEST_F(DebugRendererTest, TheLevelButtonsChooseAndOpenALevelNeverBelowTheFirst) {
  Build({DebugConsole::DeviceDigest(kDevice)});
  renderer_->Toggle();
  // The choice starts at 0 and may go below the first level, here to -1; opening it is what raises
  // it to 1.
  Press("LVL -1");
  EXPECT_EQ(Text(), "Open level -1");
  const std::int32_t version = MasterDux::State()->level->version();
  Press("LVL Save");
  EXPECT_EQ(LevelReducer::storageLevelNumber(), 1);
  EXPECT_EQ(MasterDux::State()->level->number(), 1);
  EXPECT_EQ(Text(), "Open level 1") << "the choice follows the level opened";

  // From 1, five presses make 501; one down and one up leave it there.
  for (int i = 0; i < 5; ++i) Press("LVL +100");
  Press("LVL -1");
  Press("LVL +1");
  EXPECT_EQ(Text(), "Open level 501");
  Press("LVL -1");
  Press("LVL Save");
  EXPECT_EQ(LevelReducer::storageLevelNumber(), 500);
  EXPECT_EQ(MasterDux::State()->level->number(), 500);
  // Two saves since the version was read, one step each; the reload below adds a third while the
  // level number stays 500.
  EXPECT_EQ(MasterDux::State()->level->version(), version + 2);

  Press("LVL RELOAD");
  EXPECT_EQ(MasterDux::State()->level->number(), 500);
  EXPECT_EQ(MasterDux::State()->level->version(), version + 3);
}

TEST_F(DebugRendererTest, TheOtherButtonsActThroughTheGameStores) {
  Build({DebugConsole::DeviceDigest(kDevice)});
  renderer_->Toggle();
  Press("COINS +500");
  Press("COINS +500");
  EXPECT_EQ(UIDux::State()->coins()->amount(), 1000);
  EXPECT_EQ(pinlock::WalletReducer::StoredCoins(), 1000);

  for (const auto& [label, type] :
       {std::pair{"S", Panel::Type::success}, std::pair{"F", Panel::Type::fail}, std::pair{"H", Panel::Type::hud}}) {
    Press(label);
    EXPECT_EQ(UIDux::State()->panel->type(), type) << label;
  }

  // Puts a document into the store for RESET to delete; the assertion below makes sure there was
  // something to lose.
  LevelReducer::StoreLevelNumber(7);
  auto& db = pinlock::UserDB::Instance()->db();
  ASSERT_GT(db.Count(), 0);
  const auto board = MasterDux::State()->grid;
  Press("RESET");
  EXPECT_EQ(db.Count(), 0) << "every document of the user store is gone";
  EXPECT_EQ(MasterDux::State()->grid, board) << "the running game keeps what it holds";
  EXPECT_EQ(UIDux::State()->coins()->amount(), 1000);
}

TEST_F(DebugRendererTest, TheAdButtonOpensTheTestScreenOfTheSceneAdNetwork) {
  Build({DebugConsole::DeviceDigest(kDevice)});
  auto network = std::make_shared<pinlock::SimulatedAdNetwork>(pinlock::SimulatedAdNetwork::Settings{});
  // The network joins the scene after the console was built and its first frame has run, so the
  // button has to find it later than that.
  scene->CreateObject("Ad Overlay").AddComponent<pinlock::TestAdOverlay>(network);
  Step();
  renderer_->Toggle();
  for (engine::GameObject* b : Buttons()) {
    if (Label(*b) == "AD") {
      EXPECT_EQ(b->GetComponent<engine::Image>()->color, (engine::Color{1.0f, 0.0f, 1.0f, 0.5f}));
    }
  }
  EXPECT_FALSE(network->testScreenOpen());
  Press("AD");
  EXPECT_TRUE(network->testScreenOpen());
}

TEST_F(DebugRendererTest, TheAdButtonWithoutAnAdNetworkInTheSceneWarnsAndDoesNothing) {
  Build({DebugConsole::DeviceDigest(kDevice)});
  renderer_->Toggle();
  // Opened after Build, so the count of errors leaves out whatever the set-up logged.
  testing_support::LogCapture log;
  Press("AD");
  EXPECT_TRUE(log.Contains(engine::Severity::Warning, "no ad network in this scene"));
  EXPECT_EQ(log.Count(engine::Severity::Error), 0u);
  EXPECT_TRUE(content_->activeSelf()) << "the console goes on";
}

class NbFPSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& object = world_.CreateScene("s").CreateObject("FPS");
    fps_ = &object.AddComponent<pinlock::NbFPS>();
    fps_->m_text = &object.AddComponent<engine::Text>();
  }
  void Step(float dt, int frames) {
    for (int i = 0; i < frames; ++i) world_.Step(dt);
  }
  engine::World world_;
  pinlock::NbFPS* fps_ = nullptr;
};

TEST_F(NbFPSTest, ShowsTheRateOfTheLastFrameAndDotsWhileTimeRunsAtAnotherSpeed) {
  // A frame of 0.02 s gives a rate of 1 / 0.02 = 50.
  Step(0.02f, 10);  // 0.2 s
  EXPECT_EQ(fps_->m_text->text, "50");
  EXPECT_NEAR(fps_->count, 50.0f, 0.01f);

  world_.SetTimeScale(0.5f);
  Step(0.02f, 60);
  EXPECT_EQ(fps_->m_text->text, "...");

  world_.SetTimeScale(1.0f);
  int frames = 0;
  // The frame limit makes a display stuck on dots fail the test instead of hanging it. At 60
  // frames a second the 36 allowed below are 36 / 60 = 0.6 s.
  while (fps_->m_text->text == "..." && frames < 100) {
    world_.Step(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_EQ(fps_->m_text->text, "60");
  EXPECT_LE(frames, 36) << "back within 0.6 s";
}

}  // namespace
}  // namespace debug_test
