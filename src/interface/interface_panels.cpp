// The HUD, the coin counter and the two result panels.
#include "core/config.hpp"
#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/model_view.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/board_templates.hpp"
#include "interface/code_reveal_renderer.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/coins_amount_renderer.hpp"
#include "ui/panels/level_number_renderer.hpp"
#include "ui/panels/lines_left_renderer.hpp"
#include "ui/panels/open_next_level_dispatcher.hpp"
#include "ui/panels/open_panel_dispatcher.hpp"
#include "ui/panels/restart_level_dispatcher.hpp"
#include "ui/panels/skip_level_dispatcher.hpp"
#include "ui/panels/skip_level_renderer.hpp"
#include "ui/panels/win_lines_renderer.hpp"
#include "ui/widgets/opacity_tween.hpp"
#include "ui/widgets/ui_panel_tween.hpp"

namespace pinlock::interface_parts {
namespace {

using namespace ui_style;
using engine::Image;

// The top of the screen: the level title and the coins on the left, the settings on the right. The
// lock stands in the middle, and the top line of a full board comes up to just below it.
constexpr float kTopRow = 84.0f;  // centre line of the HUD's top row, below a phone's status bar
constexpr float kTitleRow = 66.0f;
constexpr float kCoinsRow = 148.0f;
constexpr float kLinesRow = 214.0f;

// A padlock drawn in white on a round badge: closed for a lost level, its shackle lifted for a won one.
void AddPadlockBadge(engine::GameObject& card, glm::vec2 centre, engine::Color colour, bool open) {
  engine::GameObject& ring = Node(card, "Badge", Centered(centre, {196.0f, 196.0f}));
  AddShape(ring, palette::kWhite, Image::Shape::Circle, 0.0f, 14.0f);
  engine::GameObject& badge = Node(ring, "Disc", Centered({0.0f, 0.0f}, {164.0f, 164.0f}));
  AddShape(badge, colour, Image::Shape::Circle);

  const glm::vec2 shackle = open ? glm::vec2(18.0f, -44.0f) : glm::vec2(0.0f, -24.0f);
  AddShape(Node(badge, "Shackle", Centered(shackle, {68.0f, 68.0f})), palette::kWhite, Image::Shape::Circle);
  AddShape(Node(badge, "ShackleHole", Centered(shackle, {40.0f, 40.0f})), colour, Image::Shape::Circle);
  if (open) {
    // The free leg of a lifted shackle stands clear of the body.
    AddShape(Node(badge, "Gap", Centered({shackle.x - 20.0f, shackle.y + 22.0f}, {34.0f, 30.0f})), colour,
             Image::Shape::Rectangle);
  }
  AddShape(Node(badge, "Body", Centered({0.0f, 22.0f}, {92.0f, 70.0f})), palette::kWhite, Image::Shape::Rounded, 16.0f);
  AddShape(Node(badge, "Keyhole", Centered({0.0f, 14.0f}, {18.0f, 18.0f})), colour, Image::Shape::Circle);
  AddShape(Node(badge, "KeySlot", Centered({0.0f, 28.0f}, {8.0f, 22.0f})), colour, Image::Shape::Rounded, 4.0f);
}

}  // namespace

void BuildWallet(Context& context) {
  // Outside the HUD panel: the coins stay on screen under the result panels, where rewards land.
  engine::GameObject& pill = Node(context.canvas, "Coins", FromTopLeft({24.0f + 130.0f, kCoinsRow}, {260.0f, 72.0f}));
  AddShape(pill, palette::kHudPill, Image::Shape::Rounded, 36.0f);
  engine::GameObject& icon = Node(pill, "Icon", {{0.0f, 0.5f}, {38.0f, 0.0f}, {56.0f, 56.0f}});
  context.coinIcon = &icon;
  TextStyle iconStyle;
  iconStyle.size = 44.0f;
  AddText(icon, iconStyle, std::string(Config::TEXT_SPRITE_COIN));
  engine::GameObject& amount = Node(pill, "Amount", {{0.0f, 0.5f}, {74.0f + 87.0f, 0.0f}, {174.0f, 60.0f}});
  TextStyle amountStyle;
  amountStyle.size = 34.0f;
  amountStyle.color = palette::kWhite;
  amountStyle.bold = true;
  amountStyle.align = engine::Text::Align::Left;
  engine::Text& text = AddText(amount, amountStyle, "0");
  amount.AddComponent<CoinsAmountRenderer>(&text, true);
}

void BuildHud(Context& context) {
  PanelParts panel = MakePanel(context.canvas, "HUD", Panel::Type::hud, 0.35f);
  panel.content.AddComponent<OpacityTween>(OpacityTween::Settings{0.3f, 0.0f, 0.0f});
  engine::GameObject& top = Node(panel.content, "TopBar", FromTop({0.0f, 100.0f}, {720.0f, 200.0f}));
  UIPanelTween::Settings slide;
  slide.showDirection = TweenDirection::down;
  slide.hideDirection = TweenDirection::up;
  slide.distance = 0.16f;
  slide.duration = 0.35f;
  top.AddComponent<UIPanelTween>(slide);

  engine::GameObject& title = Node(top, "LevelTitle", FromTopLeft({28.0f + 140.0f, kTitleRow}, {280.0f, 70.0f}));
  TextStyle titleStyle;
  titleStyle.size = 42.0f;
  titleStyle.align = engine::Text::Align::Left;
  titleStyle.color = palette::kWhite;
  titleStyle.bold = true;
  titleStyle.shadow = true;
  engine::Text& text = AddText(title, titleStyle);
  title.AddComponent<LevelNumberRenderer>(&text, true);

  // Under the coins: the lines still to play, and the last one called out before it is played.
  engine::GameObject& lines = Node(top, "LinesLeft", FromTopLeft({28.0f + 145.0f, kLinesRow}, {290.0f, 44.0f}));
  TextStyle linesStyle;
  linesStyle.size = 30.0f;
  linesStyle.align = engine::Text::Align::Left;
  linesStyle.color = palette::kWhite;
  linesStyle.bold = true;
  linesStyle.shadow = true;
  lines.AddComponent<LinesLeftRenderer>(&AddText(lines, linesStyle), palette::kWhite, palette::kCoral);

  ButtonLook round;
  round.face = palette::kHudPill;
  round.edge = palette::kHudPill.WithAlpha(0.0f);
  round.shape = Image::Shape::Circle;
  round.lip = 0.0f;
  round.shadow = 0.0f;
  TextStyle gear = ButtonText(58.0f);
  gear.shadow = false;
  ButtonParts settings = AddGlyphButton(top, "SettingsButton",
                                        FromTopRight({-24.0f - 50.0f, kTopRow}, {100.0f, 100.0f}), round, "⚙", gear);
  settings.object.AddComponent<OpenPanelDispatcher>(Panel::Type::settings);
  context.targets.Add(InterfaceButtonTargets::kSettings, settings.button);
  AddStatisticsButton(context, top, FromTopRight({-24.0f - 50.0f - 116.0f, kTopRow}, {100.0f, 100.0f}), round, 34.0f,
                      palette::kWhite, InterfaceButtonTargets::kStatistics);
  if (context.options.daily) AddDailyButton(context, top, round);
  AddShopButton(context, top);
  AddHintButton(context, top);
  AddBoardCharacter(context, panel.content);
}

void BuildSuccessPanel(Context& context) {
  PanelParts panel = MakePanel(context.canvas, "SuccessPanel", Panel::Type::success, 0.5f);
  AddBackdrop(panel.content);
  engine::GameObject& card = AddCard(panel.content, {0.0f, 30.0f}, {600.0f, 480.0f});
  AddPadlockBadge(card, {0.0f, -240.0f}, palette::kGreen, true);

  TextStyle title;
  title.size = 56.0f;
  title.bold = true;
  AddLabel(card, "Title", Centered({0.0f, -92.0f}, {560.0f, 80.0f}), text::SUCCESS_TITLE, title);

  engine::GameObject& level = Node(card, "Level", Centered({0.0f, -28.0f}, {540.0f, 50.0f}));
  TextStyle levelStyle;
  levelStyle.size = 34.0f;
  levelStyle.color = palette::kInkSoft;
  // The level and how it was won, as the panel opens: kept while it slides out under the next level.
  level.AddComponent<WinLinesRenderer>(&AddText(level, levelStyle));

  ButtonParts next =
      AddLabelButton(card, "NextButton", Centered({0.0f, 132.0f}, {460.0f, 128.0f}),
                     Look(palette::kGreen, palette::kGreenEdge), text::SUCCESS_NEXT, ButtonText(44.0f), {}, "  ▶");
  PutInterstitialInFront(next.object, next.object.AddComponent<OpenNextLevelDispatcher>(), "next-level",
                         "adPauseNextLevel", context.options.interstitialsAfterLevel);
  context.targets.Add(InterfaceButtonTargets::kNext, next.button);
  ButtonLook corner = Look(palette::kRow, palette::kRowEdge);
  corner.shape = Image::Shape::Circle;
  corner.lip = 6.0f;
  corner.shadow = 0.0f;
  AddStatisticsButton(context, card, FromTopRight({-64.0f, 64.0f}, {88.0f, 88.0f}), corner, 30.0f, palette::kBlueEdge,
                      InterfaceButtonTargets::kSuccessStatistics);
  AddShareButton(context, card, InterfaceButtonTargets::kShareWin);
  AddSuccessRewards(context, card, next.object);
}

namespace {

// The code the player was after, under the words: its caption, then its pins as the board draws them.
void AddHiddenCode(const Context& context, engine::GameObject& card, float top) {
  TextStyle caption;
  caption.size = 28.0f;
  caption.color = palette::kInkSoft;
  AddLabel(card, "CodeCaption", Centered({0.0f, top}, {540.0f, 40.0f}), text::FAIL_CODE, caption);
  engine::GameObject& row = Node(card, "HiddenCode", Centered({0.0f, top + 62.0f}, {560.0f, 70.0f}));
  const MeshAsset body = ToMeshAsset(context.pinMesh);
  const PinKind blank{0, "", palette::kSwitchOff, ""};
  std::vector<CodeRevealRenderer::Slot> slots;
  for (std::int64_t i = 0; i < DesignLimits::kMaxCellsPerLine.value; ++i) {
    engine::GameObject& slot = Node(row, "Pin", Centered({0.0f, 0.0f}, {60.0f, 60.0f}));
    engine::GameObject& view = Fill(slot, "View");
    auto& camera = view.AddComponent<engine::ModelView>();
    camera.eye = {0.0f, 3.1f, -1.3f};
    camera.target = {0.0f, 0.2f, 0.0f};
    camera.fieldOfView = 20.0f;
    engine::MeshRenderer& pin = AddPinBody(view.CreateChild("Body"), body, blank);
    slots.push_back({slot.GetComponent<engine::RectTransform>(), &pin});
    slot.SetActive(false);
  }
  row.AddComponent<CodeRevealRenderer>(std::move(slots), context.pins, 540.0f, 66.0f);
}

}  // namespace

void BuildFailPanel(Context& context) {
  PanelParts panel = MakePanel(context.canvas, "FailPanel", Panel::Type::fail, 0.5f);
  AddBackdrop(panel.content);
  // Taller than the success card by the row of the hidden code.
  engine::GameObject& card = AddCard(panel.content, {0.0f, -70.0f}, {600.0f, 670.0f});
  AddPadlockBadge(card, {0.0f, -335.0f}, palette::kCoral, false);

  TextStyle title;
  title.size = 50.0f;
  title.bold = true;
  AddLabel(card, "Title", Centered({0.0f, -185.0f}, {560.0f, 80.0f}), text::FAIL_TITLE, title);
  TextStyle message;
  message.size = 31.0f;
  message.color = palette::kInkSoft;
  message.wrap = true;
  // The words follow the buttons: skipping is mentioned only while the skip button is offered.
  engine::Text& withSkip =
      AddLabel(card, "Message", Centered({0.0f, -75.0f}, {520.0f, 130.0f}), text::FAIL_MESSAGE, message);
  engine::Text& withoutSkip = AddLabel(card, "MessageWithoutSkip", Centered({0.0f, -75.0f}, {520.0f, 130.0f}),
                                       text::FAIL_MESSAGE_RESTART, message);
  AddHiddenCode(context, card, 30.0f);
  AddShareButton(context, card, InterfaceButtonTargets::kShareLoss);

  ButtonParts restart =
      AddLabelButton(card, "RestartButton", Centered({0.0f, 225.0f}, {460.0f, 128.0f}),
                     Look(palette::kOrange, palette::kOrangeEdge), text::FAIL_RESTART, ButtonText(44.0f), "↻  ");
  // Nothing stands in front of trying again: an ad there would punish the loss.
  restart.object.AddComponent<RestartLevelDispatcher>();
  context.targets.Add(InterfaceButtonTargets::kRestart, restart.button);

  // Under the card, so that the card keeps its shape whether or not the level is offered for skipping.
  ButtonParts skip =
      AddLabelButton(card, "SkipButton", Centered({0.0f, 335.0f + 90.0f}, {500.0f, 108.0f}),
                     Look(palette::kBlue, palette::kBlueEdge), text::FAIL_SKIP, ButtonText(36.0f), {}, "  »");
  skip.object.AddComponent<SkipLevelDispatcher>();
  context.targets.Add(InterfaceButtonTargets::kSkip, skip.button);
  // On the panel's root, which stays active: it sees every level start, also while the panel is hidden.
  auto& skipRenderer = panel.root.AddComponent<SkipLevelRenderer>(&skip.object, context.options.skipFromLevel);
  skipRenderer.m_withoutSkip = &withoutSkip.gameObject();
  panel.root.AddComponent<SkipLevelRenderer>(&withSkip.gameObject(), context.options.skipFromLevel);
}

}  // namespace pinlock::interface_parts
