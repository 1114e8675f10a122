#include "interface/interface_builder.hpp"

#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/high_contrast.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world.hpp"
#include "interface/back_key.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "log/nbl.hpp"
#include "services/loading_scenes.hpp"
#include "services/vibration_service.hpp"
#include "ui/panels/panel_interaction_renderer.hpp"
#include "ui/panels/panel_renderer.hpp"
#include "ui/panels/settings_event.hpp"
#include "ui/widgets/object_visibility.hpp"
#include "ui/widgets/opacity_tween.hpp"
#include "ui/widgets/ui_panel_tween.hpp"

namespace pinlock {
namespace interface_parts {

PanelParts MakePanel(engine::GameObject& parent, std::string name, Panel::Type type, float hideDelay) {
  engine::GameObject& root = ui_style::Fill(parent, std::move(name));
  engine::GameObject& content = ui_style::Fill(root, "Content");
  content.AddComponent<engine::CanvasGroup>();
  content.AddComponent<PanelInteractionRenderer>();
  auto& visibility = root.AddComponent<ObjectVisibility>(ObjectVisibility::Settings{&content, hideDelay, 0.0f});
  root.AddComponent<PanelRenderer>(type);
  return {root, content, visibility};
}

engine::GameObject& AddBackdrop(engine::GameObject& content) {
  engine::GameObject& backdrop = ui_style::Fill(content, "Backdrop");
  ui_style::AddShape(backdrop, ui_style::palette::kBackdrop, engine::Image::Shape::Rectangle).raycastTarget = true;
  backdrop.AddComponent<engine::CanvasGroup>();
  backdrop.AddComponent<OpacityTween>(OpacityTween::Settings{0.35f, 0.0f, 0.0f});
  return backdrop;
}

engine::GameObject& AddCard(engine::GameObject& content, glm::vec2 position, glm::vec2 size) {
  engine::GameObject& card = ui_style::Node(content, "Card", ui_style::Centered(position, size));
  ui_style::AddShape(card, ui_style::palette::kCard, engine::Image::Shape::Rounded, 48.0f, 28.0f).raycastTarget = true;
  card.AddComponent<engine::CanvasGroup>();
  card.AddComponent<OpacityTween>(OpacityTween::Settings{0.3f, 0.0f, 0.0f});
  UIPanelTween::Settings slide;
  slide.showDirection = TweenDirection::up;
  slide.hideDirection = TweenDirection::down;
  slide.duration = 0.45f;
  card.AddComponent<UIPanelTween>(slide);
  return card;
}

}  // namespace interface_parts

namespace {

// What the switches that reach past the interface control. Each raises its event once at the start, so the music and
// the haptics follow the stored settings from the first frame.
void WireSwitches(engine::GameObject& root) {
  engine::GameObject& switches = root.CreateChild("Switches");
  auto& music = switches.AddComponent<SettingsEvent>(Settings::Type::music);
  music.m_onActive.AddListener([] { engine::Audio::SetMusicOn(true); });
  music.m_onDisable.AddListener([] { engine::Audio::SetMusicOn(false); });
  auto& fx = switches.AddComponent<SettingsEvent>(Settings::Type::fx);
  fx.m_onActive.AddListener([] { engine::Audio::SetEffectsOn(true); });
  fx.m_onDisable.AddListener([] { engine::Audio::SetEffectsOn(false); });
  auto& taptic = switches.AddComponent<SettingsEvent>(Settings::Type::taptic);
  taptic.m_onActive.AddListener([] { VibrationService::SetOn(true); });
  taptic.m_onDisable.AddListener([] { VibrationService::SetOn(false); });
  auto& contrast = switches.AddComponent<SettingsEvent>(Settings::Type::highContrast);
  contrast.m_onActive.AddListener([] { engine::SetHighContrast(true); });
  contrast.m_onDisable.AddListener([] { engine::SetHighContrast(false); });
}

std::vector<PinKind> PinKinds(const InterfaceOptions& options) {
  if (!options.pins.empty()) return options.pins;
  try {
    return LoadDesignData(DefaultDesignDataPath()).pins;
  } catch (const std::exception& e) {
    // The examples then show numbered grey pins; the game itself cannot start without this file.
    const Nbl& l = Nbl::Get("Interface");
    if (l.w()) l._w(std::string("pin colours for the how-to-play examples: ") + e.what());
    return {};
  }
}

// Also one that is switched off for now: two systems would click every button twice.
bool HasUiEventSystem(const engine::World& world) {
  for (const engine::Scene* scene : world.Scenes()) {
    for (const auto& object : scene->objects()) {
      if (!object->IsDestroyed() && object->GetComponent<engine::UiEventSystem>() != nullptr) return true;
    }
  }
  return false;
}

// Fills the switched-off root, so that every view starts with its settings in place and the panels'
// contents are hidden before anything inside them wakes.
void Populate(engine::GameObject& root, const InterfaceOptions& options) {
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = options.sortingOrder;
  auto& targets = root.AddComponent<InterfaceButtonTargets>();
  root.AddComponent<BackKey>();
  WireSwitches(root);

  interface_parts::Context context{root, targets, options, PinKinds(options)};
  try {
    context.pinMesh = LoadDesignData(DefaultDesignDataPath()).pinMesh;
  } catch (const std::exception&) {
    // Already said by PinKinds when it matters; the pages then use the default body.
  }
  context.models = std::make_shared<const ModelLibrary>(ModelLibrary::LoadGameData());
  context.economy = EconomyDesign::LoadGameData();
  // Back to front: the HUD under the result panels, the settings over everything, and the flying
  // coins over all of them.
  interface_parts::BuildWallet(context);
  interface_parts::BuildHud(context);
  interface_parts::BuildSuccessPanel(context);
  interface_parts::BuildFailPanel(context);
  interface_parts::BuildStatisticsPanel(context);
  if (options.daily) interface_parts::BuildDailyPanel(context);
  interface_parts::BuildShopPanel(context);
  interface_parts::BuildGiftPanel(context);
  interface_parts::BuildSettingsPanel(context);
  interface_parts::BuildUnsavedNotice(context);
  interface_parts::BuildCopiedToast(context);
  interface_parts::BuildHardModeNotice(context);
  interface_parts::BuildCoinFlight(context);
}

}  // namespace

engine::GameObject& BuildInterface(engine::Scene& scene, const InterfaceOptions& options) {
  if (!HasUiEventSystem(scene.world())) scene.CreateObject("UI Event System").AddComponent<engine::UiEventSystem>();
  engine::GameObject& root = scene.CreateObject("Interface");
  root.SetActive(false);
  Populate(root, options);
  root.SetActive(true);
  return root;
}

engine::GameObject& BuildInterface(SceneBuilder& builder, const InterfaceOptions& options) {
  if (!HasUiEventSystem(builder.scene().world())) {
    builder.Root("UI Event System").AddComponent<engine::UiEventSystem>();
  }
  engine::GameObject& root = builder.Root("Interface");
  Populate(root, options);
  return root;
}

}  // namespace pinlock
