/*
 * Sets up the simulated ad network, the service that uses it and the canvas that shows its ads.
 * The same network has to be passed to AddAdService and BuildAdOverlay, since that shared object
 * is what links the two. BuildAdOverlay makes three separate trees under one root: the banner, the
 * full-screen test ad and the test screen. Each helper stores pointers to its parts in the
 * TestAdOverlay, which needs them to show and hide things, and the three trees are switched off
 * once all are built.
 */
#include "game/game_ads.hpp"

#include <string_view>

#include "ads/ad_config.hpp"
#include "ads/ad_panel_pause.hpp"
#include "ads/ad_service.hpp"
#include "ads/simulated_ad_network.hpp"
#include "ads/test_ad_overlay.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "persistence/settings.hpp"
#include "services/loading_scenes.hpp"
#include "services/text_keys.hpp"

namespace pinlock {

using namespace ui_style;

namespace {

// Over the interface (10) and its flying coins.
constexpr int kOverlaySortingOrder = 100;
// In canvas units, like kBannerStrip; the overlay is given both, so it can relate the banner's
// height to the whole screen.
constexpr float kCanvasHeight = 1280.0f;

// Only the colours differ between the ad buttons; the radius is shared, and the other fields keep
// the defaults of ButtonLook.
ButtonLook Pill(engine::Color face, engine::Color edge) {
  ButtonLook look;
  look.face = face;
  look.edge = edge;
  look.radius = 30.0f;
  return look;
}

TextStyle Style(float size, engine::Color color, bool bold = false) {
  TextStyle style;
  style.size = size;
  style.color = color;
  style.bold = bold;
  return style;
}

// One screen serves both kinds of ad. The rewarded and interstitial notes lie at the same place on
// the card, and so do the countdown and the close button, so only one of each pair can be readable
// at a time. A null targets is allowed: the buttons are built all the same, but get no name.
void BuildTestAd(engine::GameObject& root, TestAdOverlay& overlay, InterfaceButtonTargets* targets) {
  engine::GameObject& screen = Fill(root, "TestAd");
  // The sheet covers the whole canvas and is a raycast target, so touches beside the card land on
  // it rather than on the interface below.
  AddShape(screen, Hex(0x0B1119, 0.94f), engine::Image::Shape::Rectangle).raycastTarget = true;
  overlay.m_fullScreen = &screen;

  engine::GameObject& card = Node(screen, "Card", Centered({0.0f, 0.0f}, {600.0f, 820.0f}));
  AddShape(card, palette::kCard, engine::Image::Shape::Rounded, 48.0f, 28.0f);
  engine::GameObject& badge = Node(card, "Badge", Centered({0.0f, -350.0f}, {260.0f, 56.0f}));
  AddShape(badge, palette::kOrange, engine::Image::Shape::Rounded, 28.0f);
  AddLabel(badge, "Text", Centered({0.0f, 0.0f}, {250.0f, 50.0f}), text::AD_TEST, Style(30.0f, palette::kWhite, true));
  AddLabel(card, "Title", Centered({0.0f, -270.0f}, {560.0f, 60.0f}), text::AD_TITLE,
           Style(44.0f, palette::kInk, true));

  engine::GameObject& art = Node(card, "Art", Centered({0.0f, -60.0f}, {440.0f, 300.0f}));
  AddShape(art, palette::kBlue, engine::Image::Shape::Rounded, 40.0f);
  AddText(Node(art, "Play", Centered({0.0f, -10.0f}, {200.0f, 160.0f})), Style(120.0f, palette::kWhite, true), "▶");
  AddText(Node(art, "Name", Centered({0.0f, 110.0f}, {420.0f, 50.0f})), Style(30.0f, palette::kWhite, true), "pinlock");

  TextStyle note = Style(30.0f, palette::kInkSoft);
  note.wrap = true;
  // The overlay holds the parent of each note, not its label, so switching that one object hides
  // the text with it.
  overlay.m_rewardedNote = &Node(card, "Rewarded", Centered({0.0f, 150.0f}, {540.0f, 90.0f}));
  AddLabel(*overlay.m_rewardedNote, "Text", Centered({0.0f, 0.0f}, {540.0f, 90.0f}), text::AD_WATCH_TO_END, note);
  overlay.m_interstitialNote = &Node(card, "Interstitial", Centered({0.0f, 150.0f}, {540.0f, 90.0f}));
  AddLabel(*overlay.m_interstitialNote, "Text", Centered({0.0f, 0.0f}, {540.0f, 90.0f}), text::AD_INTERSTITIAL, note);

  engine::GameObject& countdown = Node(card, "Countdown", Centered({0.0f, 290.0f}, {540.0f, 120.0f}));
  AddLabel(countdown, "Label", Centered({-50.0f, 0.0f}, {360.0f, 50.0f}), text::AD_ENDS_IN,
           Style(32.0f, palette::kInkSoft));
  // A radius of 48 on a square of 96 rounds the shape into a full circle.
  engine::GameObject& ring = Node(countdown, "Ring", Centered({170.0f, 0.0f}, {96.0f, 96.0f}));
  AddShape(ring, palette::kSheet, engine::Image::Shape::Rounded, 48.0f);
  // The overlay keeps the text component itself as well as the countdown's object: one to change
  // the number, the other to hide the label and ring together.
  overlay.m_countdownText =
      &AddText(Node(ring, "Seconds", Centered({0.0f, 0.0f}, {90.0f, 70.0f})), Style(46.0f, palette::kInk, true), "5");
  overlay.m_countdown = &countdown;

  ButtonParts close = AddLabelButton(card, "CloseButton", Centered({0.0f, 290.0f}, {360.0f, 110.0f}),
                                     Pill(palette::kGreen, palette::kGreenEdge), text::AD_CLOSE,
                                     Style(40.0f, palette::kWhite, true), {}, "  ✕");
  overlay.m_closeButton = &close.object;
  // A rewarded video may be left early, for nothing: small and out of the way, as on the phone.
  ButtonParts skip =
      AddLabelButton(screen, "SkipButton", FromTopRight({-24.0f - 190.0f, 70.0f}, {380.0f, 68.0f}),
                     Pill(Hex(0x2A3644), Hex(0x1A222C)), text::AD_SKIP, Style(28.0f, palette::kWhite, true));
  // The button hangs on the screen, not on the card. Its centre is 214 in from the right edge:
  // half its width of 380, plus a gap of 24.
  overlay.m_skipButton = &skip.object;
  // The names let code that looks buttons up by target, rather than by position, press these two
  // as well.
  if (targets != nullptr) {
    targets->Add(InterfaceButtonTargets::kAdClose, close.button);
    targets->Add(InterfaceButtonTargets::kAdSkip, skip.button);
  }
}

// The network's test screen, opened from the debug console: the ad units and their states.
void BuildTestScreen(engine::GameObject& root, TestAdOverlay& overlay, InterfaceButtonTargets* targets) {
  // Built like the test ad, with its own sheet and card, but as a separate tree, so either can be
  // shown without touching the other.
  engine::GameObject& screen = Fill(root, "AdTestScreen");
  AddShape(screen, Hex(0x0B1119, 0.94f), engine::Image::Shape::Rectangle).raycastTarget = true;
  overlay.m_testScreen = &screen;
  engine::GameObject& card = Node(screen, "Card", Centered({0.0f, 0.0f}, {640.0f, 1000.0f}));
  AddShape(card, palette::kCard, engine::Image::Shape::Rounded, 48.0f, 28.0f);
  AddLabel(card, "Title", Centered({0.0f, -420.0f}, {580.0f, 70.0f}), text::AD_TEST_SCREEN,
           Style(44.0f, palette::kInk, true));
  TextStyle list = Style(30.0f, palette::kInkSoft);
  list.wrap = true;
  // A single wrapped text block holds all the units; the dash is just what it contains when built.
  overlay.m_testScreenUnits = &AddText(Node(card, "Units", Centered({0.0f, -40.0f}, {580.0f, 640.0f})), list, "-");
  ButtonParts close = AddLabelButton(card, "CloseButton", Centered({0.0f, 400.0f}, {360.0f, 110.0f}),
                                     Pill(palette::kGreen, palette::kGreenEdge), text::AD_CLOSE,
                                     Style(40.0f, palette::kWhite, true), {}, "  ✕");
  overlay.m_testScreenClose = &close.object;
  if (targets != nullptr) targets->Add(InterfaceButtonTargets::kAdTestScreenClose, close.button);
}

void BuildBanner(engine::GameObject& root, TestAdOverlay& overlay) {
  // Anchored to the middle of the bottom edge, with its centre half a strip above it, so the
  // banner fills the strip exactly from the edge upwards. Being a raycast target, it also takes
  // the touches that fall on it.
  engine::GameObject& banner =
      Node(root, "Banner", {{0.5f, 1.0f}, {0.0f, -kBannerStrip / 2.0f}, {720.0f, kBannerStrip}});
  AddShape(banner, Hex(0xF7F2E7), engine::Image::Shape::Rectangle).raycastTarget = true;
  engine::GameObject& tag = Node(banner, "Tag", Centered({-296.0f, 0.0f}, {88.0f, 48.0f}));
  AddShape(tag, palette::kOrange, engine::Image::Shape::Rounded, 12.0f);
  AddText(Node(tag, "Text", Centered({0.0f, 0.0f}, {84.0f, 44.0f})), Style(28.0f, palette::kWhite, true), "AD");
  AddLabel(banner, "Text", Centered({40.0f, 0.0f}, {560.0f, 50.0f}), text::AD_BANNER,
           Style(32.0f, palette::kInk, true));
  overlay.m_banner = &banner;
  // The same constant gives the rectangle its height and tells the overlay about it; change it in
  // one place and both follow.
  overlay.m_bannerHeight = kBannerStrip;
  overlay.m_canvasHeight = kCanvasHeight;
}

}  // namespace

// The settings are a local copy, so the change of event mode below affects this network only. It
// has to be made before the network is constructed, because the settings are handed over there.
std::shared_ptr<SimulatedAdNetwork> MakeGameAdNetwork() {
  auto settings = SimulatedAdNetwork::Settings::FromSettings(*SettingsFile::Current());
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  // The browser build has one thread: the overlay raises the events it moved the network on to, each
  // frame, and they reach the game at the next frame, as from a worker.
  settings.events = SimulatedAdNetwork::Settings::Events::onWaitIdle;
#endif
  return std::make_shared<SimulatedAdNetwork>(settings);
}

// The pointer is taken by value and moved into the service. The caller's own copy stays valid and
// can still be given to BuildAdOverlay.
void AddAdService(SceneBuilder& builder, std::shared_ptr<SimulatedAdNetwork> network) {
  engine::GameObject& ads = builder.Root("Ads");
  ads.AddComponent<AdService>(AdConfig::FromSettings(*SettingsFile::Current()), std::move(network));
  ads.AddComponent<AdPanelPause>();
}

// The interface must already be built, because its root is searched here for the named targets. If
// it has none, GetComponent gives null and the ad buttons are left without names.
void BuildAdOverlay(SceneBuilder& builder, std::shared_ptr<SimulatedAdNetwork> network,
                    engine::GameObject& interfaceRoot) {
  engine::GameObject& root = builder.Root("Ad Overlay");
  root.AddComponent<engine::Canvas>().sortingOrder = kOverlaySortingOrder;
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& overlay = root.AddComponent<TestAdOverlay>(std::move(network));
  BuildBanner(root, overlay);
  BuildTestAd(root, overlay, interfaceRoot.GetComponent<InterfaceButtonTargets>());
  BuildTestScreen(root, overlay, interfaceRoot.GetComponent<InterfaceButtonTargets>());
  // These pointers are filled in by the three builders above, so this has to come after them.
  // Nothing shows until the overlay switches one of the trees on.
  overlay.m_banner->SetActive(false);
  overlay.m_fullScreen->SetActive(false);
  overlay.m_testScreen->SetActive(false);
  // The layout keeps the banner's strip free (kBannerStrip), so the camera and the character stay where
  // they are when it comes: nothing on the board moves in the middle of a level.
}

}  // namespace pinlock
