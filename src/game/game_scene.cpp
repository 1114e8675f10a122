/*
 * Describes the loading scene and the game scene as lists of steps, each adding some roots through
 * a SceneBuilder. The game's steps depend on their order: stores and services come first, then the
 * camera and board, the pins and views, the feedback, tutorial and level flow, and last the
 * interface with its overlays. Steps hold the design data through a shared pointer, so it lives as
 * long as they do. What one step makes for another, the camera and the ad network, passes through
 * shared holders that the earlier step fills. Components are wired by plain pointers to objects of
 * the same scene.
 */
#include "game/game_scene.hpp"

#include <glm/gtc/quaternion.hpp>

#include "analytics/analytics_sdk.hpp"
#include "analytics/analytics_settings.hpp"
#include "analytics/nb_analytics.hpp"
#include "board/camera_fov_placement.hpp"
#include "board/feedback_setup.hpp"
#include "board/grid_size.hpp"
#include "board/guess_line_renderer.hpp"
#include "board/hint_ghost_renderer.hpp"
#include "board/pin_animation_controller.hpp"
#include "board/pin_grid_renderer.hpp"
#include "board/pin_pool.hpp"
#include "board/pin_target_controller.hpp"
#include "board/tap_queue.hpp"
#include "board/touch_input.hpp"
#include "collection/animal_db.hpp"
#include "collection/catalogue.hpp"
#include "collection/hat_db.hpp"
#include "core/daily_recorder.hpp"
#include "core/master_dux.hpp"
#include "core/statistics_recorder.hpp"
#include "engine/camera.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_events.hpp"
#include "game/board_ready_signal.hpp"
#include "game/debug_console_builder.hpp"
#include "game/game_ads.hpp"
#include "game/keyboard_play.hpp"
#include "game/level_progress_keeper.hpp"
#include "game/mastermind_controller.hpp"
#include "game/mastermind_level.hpp"
#include "game/offered_pin_targets.hpp"
#include "game/offered_row_shade_builder.hpp"
#include "game/screen_reader_mirror.hpp"
#include "game/tutorial_builder.hpp"
#include "interface/board_templates.hpp"
#include "interface/interface_builder.hpp"
#include "interface/interface_style.hpp"
#include "persistence/config_db.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/nb_aes_string_crypto.hpp"
#include "persistence/persistence_settings.hpp"
#include "persistence/remote_config.hpp"
#include "persistence/sqldb.hpp"
#include "persistence/user_db.hpp"
#include "services/ask_for_review.hpp"
#include "services/loading_controller.hpp"
#include "services/local_notification_random_pick.hpp"
#include "services/localization.hpp"
#include "services/notification_store.hpp"
#include "services/review_recorder.hpp"
#include "services/services_settings.hpp"
#include "services/text_keys.hpp"
#include "services/vibration_service.hpp"
#include "ui/settings.hpp"
#include "ui/ui_dux.hpp"
#include "ui/ui_state.hpp"

namespace pinlock {
namespace {

// The order of the components matters here, as later ones read earlier ones while they start. The
// flag daily changes one thing only, the extra term given to the reminders.
void AddStores(SceneBuilder& b, bool daily) {
  // Terms first: the UI store's first state applies the stored language.
  Localization::LoadGameData();
  // The user store must be in the scene before either state store is first touched: both initial
  // states read the save.
  engine::GameObject& stores = b.Root("Stores");
  stores.AddComponent<SQLDB>();
  stores.AddComponent<UserDB>();
  // The shipped local configuration holds no key yet; the table's configuration group can override
  // it, and the remote configuration (remote-config.json in the data folder) is read beside it.
  stores.AddComponent<ConfigDB>().m_local =
      NbAESStringCrypto(PersistenceSettings::Current().localConfigCipherKey).Encrypte("{}");
  stores.AddComponent<RemoteConfig>();
  // The catalogue is read once and split: hats and animals are moved into their stores, so the
  // local object must not be used after these lines.
  Catalogue catalogue = Catalogue::LoadGameData();
  stores.AddComponent<HatDB>(std::move(catalogue.hats));
  stores.AddComponent<AnimalDB>(std::move(catalogue.animals));
  stores.AddComponent<MasterDux>();
  // A level's mode cannot change while it is underway, so the setting at its end is the mode it was played in.
  auto& statistics = stores.AddComponent<StatisticsRecorder>();
  // Both functions are run when the statistics ask, not here. At this point neither UIDux, added a
  // few lines below, nor the board with its HintGhostRenderer, added in the next step, is in the
  // scene, so reading the values now would be too early.
  statistics.m_isHardMode = [] { return UIDux::State()->settings->hardOn; };
  statistics.m_hadHint = [] { return !HintGhostRenderer::Current().empty(); };
  stores.AddComponent<DailyRecorder>();
  stores.AddComponent<UIDux>();

  engine::GameObject& services = b.Root("Services");
  AnalyticsSettings::Current().Apply(services.AddComponent<NbAnalytics>());
  // One copy of the settings serves the haptics, reminders and review below, so they all work from
  // the same reading.
  const ServicesSettings settings = ServicesSettings::Current();
  services.AddComponent<VibrationService>(MakeDeviceHaptics()).m_isOn = settings.hapticsOn;
  auto& reminders = services.AddComponent<LocalNotificationRandomPick>(ServicesSettings::NotificationsInDataFolder());
  reminders.m_title = settings.notificationTitle;
  reminders.m_dicoPrefix = settings.notificationBodyPrefix;
  reminders.m_delayMin = settings.notificationDelaysMinutes;
  reminders.m_debugMode = settings.notificationDebugMode;
  // Without a daily puzzle in the design the field keeps its default, and the reminders are given
  // no daily term.
  if (daily) reminders.m_dailyTerm = std::string(text::REMINDER_DAILY);
  services.AddComponent<AskForReview>(std::make_shared<ReviewRecorder>()).level = settings.reviewLevel;
}

// The canvas the design's on-screen sizes are given in.
constexpr glm::vec2 kCanvas{720.0f, 1280.0f};

// The reference returned stays good for as long as the scene keeps the object; the board, the
// offered row and the tutorial are all built with it.
engine::Camera& AddCamera(SceneBuilder& b, const DesignData& d) {
  engine::GameObject& object = b.Root("Main Camera");
  object.transform().localPosition = d.camera.position;
  object.transform().localRotation = engine::FromEulerDegrees(d.camera.rotation);
  auto& camera = object.AddComponent<engine::Camera>();
  // This is the starting value. AddBoardViews gives the same default to CameraFOVPlacement,
  // together with its tables for particular sizes.
  camera.fieldOfView = d.camera.defaultFov;
  camera.backgroundColor = d.camera.background;
  return camera;
}

// The camera must exist before this runs, because TouchInput is given its address. The board's
// measures go into GridSize on the same object as the controllers, so they can be found there
// instead of being passed to each one.
void AddBoard(SceneBuilder& b, const DesignData& d, engine::Camera& camera) {
  engine::GameObject& board = b.Root("Board");
  board.transform().localPosition = d.board.origin;
  auto& size = board.AddComponent<GridSize>();
  size.m_cellSize = d.board.cellSize;
  size.m_lineDistance = d.board.lineDistance;
  size.m_offsetCell = d.board.offsetCell;
  board.AddComponent<PinAnimationController>();
  board.AddComponent<PinTargetController>();
  board.AddComponent<TapQueue>();
  board.AddComponent<HintGhostRenderer>();
  auto& input = board.AddComponent<TouchInput>();
  input.m_camera = &camera;

  engine::GameObject& events = b.Root("Event System");
  events.AddComponent<engine::UiEventSystem>();
}

void AddPinPool(SceneBuilder& b, const DesignData& d) {
  engine::GameObject& object = b.Root("Pin Pool");
  auto& pool = object.AddComponent<PinPool>();
  // The templates come in id order, one per pin kind, so the order of this list must not be
  // changed on its own.
  pool.m_pin = PinTemplates(d);
  pool.m_copy = d.poolCopies;
}

// Connects the board's lines, the offered row with its tray, and the placement of the camera's
// field of view. The row needs pointers to the other two, so it is completed only at the end, when
// the placement exists.
void AddBoardViews(SceneBuilder& b, const DesignData& d, engine::Camera& camera) {
  engine::GameObject& lines = b.Root("Lines");
  lines.AddComponent<PinGridRenderer>().m_lineTemplate = LineTemplate(d);

  engine::GameObject& tray = b.Root("Offered Tray");
  engine::GameObject& offered = b.Root("Offered Row");
  auto& row = offered.AddComponent<GuessLineRenderer>();
  row.m_startPos = d.offered.startPos;
  row.m_space = d.offered.space;
  row.m_rowSpace = d.offered.rowSpace;
  row.m_offset = d.offered.offset;
  // The design gives these sizes in units of the 720 by 1280 canvas, and the row takes them as
  // fractions of the view. A pinAcross of 128 becomes 0.1 of the height, an anchor of {360, 1152}
  // becomes {0.5, 0.9}, and a clearLeft of 72 becomes 0.1 of the width. The aspect passed below is
  // 0.5625.
  row.m_pinAcross = d.offered.pinAcross / kCanvas.y;
  row.m_anchor = d.offered.anchor / kCanvas;
  row.m_clearLeft = d.offered.clearLeft / kCanvas.x;
  row.m_viewAspect = kCanvas.x / kCanvas.y;
  // Taken from the pin's own mesh, so a change of its size in the design reaches the row without a
  // second number to keep in step.
  row.m_pinWidth = d.pinMesh.mesh.size.x;
  row.m_camera = &camera;
  row.m_triggerTemplate = TriggerTemplate(d);
  // The tray is a root of its own, so moving the offered row's object does not move it. The row
  // holds just its renderer, with one mesh for each tray size in m_entries.
  row.m_meshFilter = &tray.AddComponent<engine::MeshRenderer>();
  for (const SizedMesh& m : d.trayMeshes) row.m_entries.push_back({m.size, ToMeshAsset(m.mesh)});

  auto& placement = camera.gameObject().AddComponent<CameraFOVPlacement>();
  placement.m_camera = &camera;
  placement.m_defaultFov = d.camera.defaultFov;
  // Two separate tables go over, one for cells and one for guess, both pairing a size with a field
  // of view. They are copied entry by entry, in the design's order.
  for (const FovEntry& e : d.camera.cells) placement.m_entries.push_back({e.size, e.fov});
  for (const FovEntry& e : d.camera.guess) placement.m_guess.push_back({e.size, e.fov});
  row.m_fovPlacement = &placement;
}

// Puts the parts that run a level on one object. Each is added before its address is handed on:
// the level gets the controller, and the controller gets the keeper.
void AddLevelFlow(SceneBuilder& b, const DesignData& d) {
  engine::GameObject& object = b.Root("Level");
  auto& controller = object.AddComponent<MastermindController>();
  auto& level = object.AddComponent<MastermindLevel>();
  // The entries keep the order of the design, so a position in m_entries is the same as in
  // d.levels.
  for (const LevelEntry& e : d.levels) level.m_entries.push_back({e});
  level.m_adForcedEntry = d.adForcedEntry;
  // The row and the reward are set together or not at all; a design without a daily puzzle leaves
  // both fields at their defaults.
  if (d.daily) {
    level.m_dailyEntry = d.daily->row;
    controller.m_dailyReward = d.daily->reward;
  }
  level.m_mastermindController = &controller;
  auto& keeper = object.AddComponent<LevelProgressKeeper>();
  // Names the tutorial's level as the one whose progress is not kept, so if the design moves the
  // tutorial this follows.
  keeper.m_unkeptLevel = d.tutorial.level;
  controller.m_progressKeeper = &keeper;
  object.AddComponent<OfferedPinTargets>();
  object.AddComponent<BoardReadySignal>();
}

// Each element gets its RectTransform here, which is why callers can use GetComponent on the
// result without a null test. They still have to place it.
engine::GameObject& UiElement(engine::GameObject& parent, const std::string& name) {
  engine::GameObject& object = parent.CreateChild(name);
  object.AddComponent<engine::RectTransform>();
  return object;
}

// Over every panel and the test ad's screen, under the loading screen.
constexpr int kFocusRingSortingOrder = 500;

// Has to follow the design's pins, which the screen reader's texts are made from. The focus ring
// gets its own canvas, as its sorting order must differ from that of the panels it surrounds.
void AddKeyboardAndScreenReader(SceneBuilder& b, const DesignData& d) {
  b.Root("Screen Reader").AddComponent<ScreenReaderMirror>(BoardReading(d.pins));
  engine::GameObject& root = b.Root("Keyboard");
  root.AddComponent<engine::Canvas>().sortingOrder = kFocusRingSortingOrder;
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& keyboard = root.AddComponent<KeyboardPlay>();
  // The ring is four thin images rather than one frame. They go into m_ring in this order, top,
  // bottom, left, right, so keep it when changing the list. All start switched off, leaving no
  // ring until KeyboardPlay shows it.
  for (const char* edge : {"Ring Top", "Ring Bottom", "Ring Left", "Ring Right"}) {
    engine::GameObject& bar = UiElement(root, edge);
    auto& image = bar.AddComponent<engine::Image>();
    image.color = ui_style::palette::kFocusRing;
    image.shape = engine::Image::Shape::Rectangle;
    image.shadow = 4.0f;  // keeps the ring apart from a light panel and a dark backdrop alike
    bar.SetActive(false);
    keyboard.m_ring.push_back(&bar);
  }
}

}  // namespace

// Only describes the scene: no object is made until the steps are run. That is also why camera and
// ads are pointers to pointers. The steps copy what they capture now, while both are still null,
// so a plain pointer would stay null in the later steps, whereas the shared holder shows them what
// an earlier step put in.
SceneBuild GameSceneBuild(std::shared_ptr<const DesignData> design) {
  // The camera is made in one step and used by later ones; the scene keeps it alive.
  auto camera = std::make_shared<engine::Camera*>(nullptr);
  // Made with the scene, and shared by the ad service and the overlay that shows its ads.
  auto ads = std::make_shared<std::shared_ptr<SimulatedAdNetwork>>();
  SceneBuild build;
  build.name = "Game";
  build.steps = {
      [ads, daily = design->daily.has_value()](SceneBuilder& b) {
        // The stores come before the ad service, and the service goes in long before the interface
        // step, whose ad buttons look for it when they wake.
        AddStores(b, daily);
        *ads = MakeGameAdNetwork();
        AddAdService(b, *ads);
      },
      [design, camera](SceneBuilder& b) {
        *camera = &AddCamera(b, *design);
        // The holder is filled on the line above, and from here on steps may dereference it. A
        // step that uses the camera must therefore stay after this one.
        AddBoard(b, *design, **camera);
      },
      [design](SceneBuilder& b) { AddPinPool(b, *design); },
      [design, camera](SceneBuilder& b) { AddBoardViews(b, *design, **camera); },
      [design](SceneBuilder& b) {
        FeedbackDesign feedback;
        // Every scored line keeps its indicators: one per cell of the largest board.
        feedback.indicators.poolSize = design->RequiredPoolCopies() - 2;
        (void)BuildBoardFeedback(b, feedback);
      },
      [design, camera](SceneBuilder& b) { (void)BuildTutorial(b, *design, **camera); },
      [camera](SceneBuilder& b) { BuildOfferedRowShade(b, **camera); },
      [design](SceneBuilder& b) { AddLevelFlow(b, *design); },
      [design, ads](SceneBuilder& b) {
        engine::GameObject& interface = BuildInterface(b, {.interstitialsAfterLevel = design->interstitialsAfterLevel,
                                                           .pins = design->pins,
                                                           .daily = design->daily.has_value(),
                                                           .hints = design->hints});
        // Needs the root that BuildInterface has just returned, since the ad buttons join the
        // named targets there. The network is the one made in the first step, so the overlay shows
        // the ads that the service asks for.
        BuildAdOverlay(b, *ads, interface);
        AddKeyboardAndScreenReader(b, *design);
      },
      [](SceneBuilder& b) { (void)BuildDebugConsole(b); },
  };
  // The UI store's first state applies the stored language. Made before anything starts, so what the
  // services do at start (the reminders' bodies) is in the player's language too.
  build.afterLoad = {[](engine::Scene&) { (void)UIDux::State(); }};
  return build;
}

// A single step builds the whole scene. It brings its own camera and canvas because it is on
// screen before the game scene has any.
SceneBuild LoadingSceneBuild(std::shared_ptr<const DesignData> design) {
  SceneBuild build;
  build.name = "Loading";
  build.steps = {[design](SceneBuilder& b) {
    engine::GameObject& cameraObject = b.Root("Loading Camera");
    cameraObject.AddComponent<engine::Camera>().backgroundColor = design->camera.background;

    engine::GameObject& canvasObject = b.Root("Loading Canvas");
    // Over every canvas of the game scene, which comes in under it for a frame while its bar shows full.
    canvasObject.AddComponent<engine::Canvas>().sortingOrder = 1000;
    canvasObject.AddComponent<engine::RectTransform>().Stretch();

    engine::GameObject& backdrop = UiElement(canvasObject, "Backdrop");
    backdrop.GetComponent<engine::RectTransform>()->Stretch();
    auto& backdropImage = backdrop.AddComponent<engine::Image>();
    backdropImage.color = design->camera.background;
    backdropImage.shape = engine::Image::Shape::Rectangle;
    // The backdrop stretches over the whole canvas and takes every touch that reaches it, so none
    // gets through to the game's canvases when they come in underneath.
    backdropImage.raycastTarget = true;

    engine::GameObject& title = UiElement(canvasObject, "Title");
    title.GetComponent<engine::RectTransform>()->SetCentered({0.0f, -120.0f}, {600.0f, 140.0f});
    auto& text = title.AddComponent<engine::Text>();
    text.text = "pinlock";
    text.fontSize = 96.0f;
    text.bold = true;

    engine::GameObject& frame = UiElement(canvasObject, "Bar Frame");
    frame.GetComponent<engine::RectTransform>()->SetCentered({0.0f, 80.0f}, {440.0f, 36.0f});
    auto& frameImage = frame.AddComponent<engine::Image>();
    frameImage.color = engine::Color::FromBytes(12, 20, 32);

    // The bar is a child of the frame and 12 units smaller both ways (428 by 24 inside 440 by 36),
    // which leaves an even border of 6.
    engine::GameObject& bar = UiElement(frame, "Bar");
    bar.GetComponent<engine::RectTransform>()->SetCentered({0.0f, 0.0f}, {428.0f, 24.0f});
    auto& fill = bar.AddComponent<engine::Image>();
    fill.color = engine::Color::FromBytes(240, 228, 66);
    // Progress is shown by filling the image from one side, not by resizing it, so the rectangle
    // stays fixed. It starts empty, and the LoadingController below gets its address to fill it.
    fill.fillMethod = engine::Image::FillMethod::Horizontal;
    fill.fillAmount = 0.0f;

    engine::GameObject& controller = b.Root("Loading");
    controller.AddComponent<LoadingController>().m_loader = &fill;
  }};
  return build;
}

}  // namespace pinlock
