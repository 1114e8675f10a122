// The daily lock's panel, in the statistics panel's look, and the HUD button that opens it.
#include <fmt/format.h>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/daily_button_renderer.hpp"
#include "ui/panels/daily_renderer.hpp"
#include "ui/panels/open_panel_dispatcher.hpp"
#include "ui/panels/share_board_dispatcher.hpp"

namespace pinlock::interface_parts {
namespace {

using namespace ui_style;
using engine::Image;
using Act = DailyRenderer::Act;

// Wins in 1 to 7 lines, then 8 or more: the daily's boards are of one size.
constexpr int kBarRows = 8;
// Row r of the bars is centred at kBarsTop + kBarStep * r, with y growing downwards from the
// card's centre. The last row, r = 7, lands at -84 + 280 = 196, and its 34-high bar ends at 213,
// just above today's line, whose 72-high box starts at 214. Another row or a wider step means
// moving everything below.
constexpr float kBarsTop = -84.0f;
constexpr float kBarStep = 40.0f;
constexpr float kBarLeft = -236.0f;  // from the card's centre
constexpr float kBarFullWidth = 500.0f;
constexpr float kTodayRow = 250.0f;
constexpr float kButtonRow = 326.0f;
constexpr float kPastHeading = 392.0f;
constexpr float kPastRow = 456.0f;
constexpr float kSmallestText = 28.0f;  // 14 pt on a 360 pt wide phone
constexpr float kHudShopRow = 196.0f;   // the HUD's second row, beside the shop button and clear of the lock

// Wrapping is on by default here; a caller whose box has room for one line only has to switch it
// off again, as the panel's date does.
TextStyle Soft(float size) {
  TextStyle style;
  style.size = size;
  style.color = palette::kInkSoft;
  style.wrap = true;
  return style;
}

// Returns the number's text so that the caller can hand it to the renderer; the "0" only stands in
// until a count is written. The caption wraps in a box that begins where the number's box ends, at
// -12 in the tile, so a taller number would run into it.
engine::Text& AddFigure(engine::GameObject& card, float x, std::string_view captionKey, const std::string& name) {
  engine::GameObject& tile = Node(card, name, Centered({x, -258.0f}, {154.0f, 176.0f}));
  AddShape(tile, palette::kRow, Image::Shape::Rounded, 26.0f);
  TextStyle number;
  number.size = 44.0f;
  number.bold = true;
  engine::Text& value = AddText(Node(tile, "Value", Centered({0.0f, -44.0f}, {140.0f, 64.0f})), number, "0");
  AddLabel(tile, "Caption", Centered({0.0f, 34.0f}, {152.0f, 92.0f}), captionKey, Soft(kSmallestText));
  return value;
}

// The row counts from 0 while names and labels count from 1: row 0 is "Lines1". The returned
// pointers refer to components owned by the card's nodes, so they hold only as long as the card
// does.
StatisticsRenderer::Bar AddBar(engine::GameObject& card, int row) {
  const float y = kBarsTop + kBarStep * static_cast<float>(row);
  TextStyle label;
  label.size = kSmallestText;
  label.bold = true;
  label.color = palette::kInkSoft;
  label.align = engine::Text::Align::Right;
  // The last row gathers every longer win, so row 7 reads "8+" and row 6 plainly "7".
  const std::string lines = row + 1 == kBarRows ? fmt::format("{}+", kBarRows) : std::to_string(row + 1);
  // Right-aligned in a box that ends at -236 - 38 + 32 = -242, so the numbers line up 6 units left
  // of the bars.
  AddText(Node(card, fmt::format("Lines{}", row + 1), Centered({kBarLeft - 38.0f, y}, {64.0f, 38.0f})), label, lines);

  engine::GameObject& fill = Node(card, fmt::format("Bar{}", row + 1), Centered({kBarLeft, y}, {40.0f, 34.0f}));
  auto* rect = fill.GetComponent<engine::RectTransform>();
  // With the pivot on the left edge, kBarLeft is where the bar begins, and a change of width moves
  // only its right end. A central pivot would let it grow both ways, over the row's label.
  rect->pivot = {0.0f, 0.5f};
  Image& image = AddShape(fill, palette::kMarkKo, Image::Shape::Rounded, 9.0f);
  TextStyle count;
  count.size = kSmallestText;
  count.bold = true;
  count.color = palette::kWhite;
  count.align = engine::Text::Align::Right;
  // Anchored to the fill's right edge, so the count travels with the end of the bar: the box ends
  // 4 units inside it (-34 + 30), and the right-aligned digits stay there at any width.
  engine::GameObject& countNode = Node(fill, "Count", {{1.0f, 0.5f}, {-34.0f, 0.0f}, {60.0f, 34.0f}});
  return {rect, &image, &AddText(countNode, ReadableOn(count, palette::kMarkKo), "0")};
}

ButtonLook Small(engine::Color face, engine::Color edge) {
  ButtonLook look = Look(face, edge);
  look.lip = 6.0f;
  look.shadow = 0.0f;
  return look;
}

ButtonLook RoundGrey() {
  ButtonLook look;
  look.face = palette::kRow;
  look.edge = palette::kRowEdge;
  look.shape = Image::Shape::Circle;
  look.lip = 6.0f;
  look.shadow = 0.0f;
  return look;
}

TextStyle GreyGlyph(float size) {
  TextStyle style;
  style.size = size;
  style.color = palette::kInkSoft;
  style.bold = true;
  return style;
}

}  // namespace

void AddDailyButton(Context& context, engine::GameObject& topBar, const ButtonLook& look) {
  TextStyle glyph = ButtonText(40.0f);
  glyph.shadow = false;
  // The centre lies 246 units in from the bar's right edge, so the button's own right edge leaves
  // 204 units free beside it.
  ButtonParts button = AddGlyphButton(topBar, "DailyButton",
                                      FromTopRight({-24.0f - 160.0f - 20.0f - 42.0f, kHudShopRow}, {84.0f, 84.0f}),
                                      look, DailyButtonRenderer::kWaiting, glyph);
  button.object.AddComponent<OpenPanelDispatcher>(Panel::Type::daily);
  // The renderer takes the glyph's text by reference, so it is added only if one is found; without
  // it the button still opens the panel.
  engine::Text* text = button.face.GetComponentInChildren<engine::Text>();
  if (text != nullptr)
    button.object.AddComponent<DailyButtonRenderer>(*text, palette::kMarkNotInPlace, palette::kGreen);
  context.targets.Add(InterfaceButtonTargets::kDaily, button.button);
}

// Widgets are built first and gathered in parts, then the renderer takes them over, and only then
// are the buttons tied to its acts.
void BuildDailyPanel(Context& context) {
  PanelParts panel = MakePanel(context.canvas, "DailyPanel", Panel::Type::daily, 0.5f);
  engine::GameObject& backdrop = AddBackdrop(panel.content);
  // Makes the backdrop tappable; what a tap does is attached at the end, once the renderer exists.
  backdrop.AddComponent<engine::Button>();

  engine::GameObject& card = AddCard(panel.content, {0.0f, 20.0f}, {680.0f, 1000.0f});
  TextStyle title;
  title.size = 52.0f;
  title.bold = true;
  title.align = engine::Text::Align::Left;
  AddLabel(card, "Title", FromTopLeft({48.0f + 220.0f, 72.0f}, {440.0f, 72.0f}), text::DAILY_TITLE, title);
  TextStyle dateStyle = Soft(28.0f);
  dateStyle.align = engine::Text::Align::Left;
  dateStyle.wrap = false;

  DailyRenderer::Parts parts;
  parts.date = &AddText(Node(card, "Date", FromTopLeft({48.0f + 220.0f, 128.0f}, {440.0f, 36.0f})), dateStyle);
  // The four tiles stand 158 apart and are 154 wide, which leaves gaps of 4; the outer edges reach
  // 237 + 77 = 314, inside the card's half width of 340.
  parts.played = &AddFigure(card, -237.0f, text::STATS_PLAYED, "Played");
  parts.won = &AddFigure(card, -79.0f, text::DAILY_WON, "Won");
  parts.currentStreak = &AddFigure(card, 79.0f, text::STATS_CURRENT_STREAK, "CurrentStreak");
  parts.bestStreak = &AddFigure(card, 237.0f, text::STATS_BEST_STREAK, "BestStreak");

  TextStyle heading;
  heading.size = 28.0f;
  heading.bold = true;
  heading.align = engine::Text::Align::Left;
  AddLabel(card, "Heading", Centered({0.0f, -128.0f}, {560.0f, 40.0f}), text::STATS_LINES_PER_WIN, heading);
  // The order matters: bars[0] stands for wins in one line, bars[7] for eight or more.
  for (int row = 0; row < kBarRows; ++row) parts.bars.push_back(AddBar(card, row));
  // A full bar ends at -236 + 500 = 264, still inside the card. The 40 equals the width AddBar
  // gives a new fill, so change both together.
  parts.look = {kBarFullWidth, 40.0f, palette::kMarkKo, palette::kGreen};

  TextStyle today = Soft(kSmallestText);
  today.color = palette::kInk;
  today.bold = true;
  parts.today = &AddText(Node(card, "Today", Centered({0.0f, kTodayRow}, {620.0f, 72.0f})), today);

  // Shares its place and size with the share button below, so only one of the two can be shown at
  // a time.
  ButtonParts play = AddButton(card, "PlayButton", Centered({-160.0f, kButtonRow}, {290.0f, 84.0f}),
                               Small(palette::kGreen, palette::kGreenEdge));
  parts.play = &play.object;
  // Handed over as a text rather than built from a fixed key like the other buttons' labels, so
  // its words can change.
  parts.playLabel = &AddText(Node(play.face, "Label", Centered({0.0f, 0.0f}, {270.0f, 64.0f})),
                             ReadableOn(ButtonText(32.0f), palette::kGreen));
  context.targets.Add(InterfaceButtonTargets::kDailyPlay, play.button);

  ButtonParts share = AddLabelButton(card, "ShareButton", Centered({-160.0f, kButtonRow}, {290.0f, 84.0f}),
                                     Small(palette::kBlue, palette::kBlueEdge), text::SHARE, ButtonText(32.0f));
  // Sharing needs nothing from the renderer, so it is wired here and not with the acts at the end.
  share.object.AddComponent<ShareBoardDispatcher>();
  parts.share = &share.object;
  context.targets.Add(InterfaceButtonTargets::kDailyShare, share.button);

  // Two lines where the way back is long (fr, de, es) rather than a smaller text.
  TextStyle backText = ButtonText(kSmallestText);
  backText.wrap = true;
  ButtonParts back = AddLabelButton(card, "BackButton", Centered({160.0f, kButtonRow}, {290.0f, 84.0f}),
                                    Small(palette::kOrange, palette::kOrangeEdge), text::DAILY_BACK, backText);
  parts.back = &back.object;
  // The same x as the play and share buttons: 290 wide at -160 and 160, they leave 30 units
  // between them and the way back. Move all of these together.
  parts.besideBackX = -160.0f;
  context.targets.Add(InterfaceButtonTargets::kDailyBack, back.button);

  AddLabel(card, "PastHeading", Centered({0.0f, kPastHeading}, {620.0f, 40.0f}), text::DAILY_PAST, Soft(kSmallestText));
  // The row is tightly packed: this arrow ends at -242, the date spans -238 to -54, the later
  // arrow -50 to 18, and the state begins at 30. Widening one piece means shifting its neighbours.
  ButtonParts earlier = AddGlyphButton(card, "EarlierButton", Centered({-276.0f, kPastRow}, {68.0f, 68.0f}),
                                       RoundGrey(), "‹", GreyGlyph(40.0f));
  parts.earlier = &earlier.object;
  context.targets.Add(InterfaceButtonTargets::kDailyEarlier, earlier.button);
  TextStyle pastDate;
  pastDate.size = 28.0f;
  pastDate.bold = true;
  parts.pastDate = &AddText(Node(card, "PastDate", Centered({-146.0f, kPastRow}, {184.0f, 44.0f})), pastDate);
  ButtonParts later = AddGlyphButton(card, "LaterButton", Centered({-16.0f, kPastRow}, {68.0f, 68.0f}), RoundGrey(),
                                     "›", GreyGlyph(40.0f));
  parts.later = &later.object;
  context.targets.Add(InterfaceButtonTargets::kDailyLater, later.button);
  parts.pastState =
      &AddText(Node(card, "PastState", Centered({170.0f, kPastRow}, {280.0f, 72.0f})), Soft(kSmallestText));
  // Centred on the same point as the state text, so the two must not be visible together.
  ButtonParts pastPlay =
      AddLabelButton(card, "PastPlayButton", Centered({170.0f, kPastRow}, {220.0f, 64.0f}),
                     Small(palette::kGreen, palette::kGreenEdge), text::DAILY_PLAY, ButtonText(28.0f));
  parts.pastPlay = &pastPlay.object;
  context.targets.Add(InterfaceButtonTargets::kDailyPlayPast, pastPlay.button);

  ButtonParts close = AddGlyphButton(card, "CloseButton", FromTopRight({-66.0f, 74.0f}, {92.0f, 92.0f}), RoundGrey(),
                                     "✕", GreyGlyph(40.0f));
  context.targets.Add(InterfaceButtonTargets::kCloseDaily, close.button);

  // On the content, which is switched on at every show: the date is read again each time.
  auto& renderer = panel.content.AddComponent<DailyRenderer>(std::move(parts));
  // A tap beside the card goes back, as the close button does.
  backdrop.AddComponent<DailyActDispatcher>(renderer, Act::close);
  // Each dispatcher needs the renderer, which in turn needed the finished parts. Those have been
  // moved away by now, so a new widget must be entered in parts before the renderer is created.
  close.object.AddComponent<DailyActDispatcher>(renderer, Act::close);
  play.object.AddComponent<DailyActDispatcher>(renderer, Act::playToday);
  back.object.AddComponent<DailyActDispatcher>(renderer, Act::backToLevels);
  earlier.object.AddComponent<DailyActDispatcher>(renderer, Act::earlier);
  later.object.AddComponent<DailyActDispatcher>(renderer, Act::later);
  pastPlay.object.AddComponent<DailyActDispatcher>(renderer, Act::playPast);
}

}  // namespace pinlock::interface_parts
