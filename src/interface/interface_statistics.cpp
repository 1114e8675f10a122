// The statistics panel, and the buttons that open it from the HUD and the success panel.
#include <fmt/format.h>

#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/close_panel_dispatcher.hpp"
#include "ui/panels/open_panel_dispatcher.hpp"
#include "ui/panels/statistics_renderer.hpp"

namespace pinlock::interface_parts {
namespace {

using namespace ui_style;
using engine::Image;

// Rows of the distribution: wins in 1 to 9 lines, then 10 lines or more (today's boards have at most 10).
constexpr int kBarRows = 10;
// Row centres run down from here: row 0 sits at -50 and row 9 at -50 + 46 * 9 = 364. Bars are 36
// high, so neighbours stay 10 px apart.
constexpr float kBarsTop = -50.0f;
constexpr float kBarStep = 46.0f;
constexpr float kBarLeft = -236.0f;  // from the card's centre
// From kBarLeft a full bar ends at -236 + 500 = 264, inside the card's right edge at 340.
constexpr float kBarFullWidth = 500.0f;
// Three rising bars: the glyph of the statistics buttons.
constexpr const char* kGlyph = "▂▅▇";

// Wrapping lets a long translation break into lines inside its box instead of running out of it.
TextStyle Caption() {
  TextStyle style;
  style.size = 28.0f;
  style.color = palette::kInkSoft;
  style.wrap = true;
  return style;
}

// Returns the number's text, not the tile, so that the caller can hand it to the renderer. Tiles
// are 154 wide and their centres 158 apart, which leaves 4 px between them; a wider tile needs new
// x values in BuildStatisticsPanel. The value's box ends at -44 + 32 = -12, just where the
// caption's begins.
engine::Text& AddFigure(engine::GameObject& card, float x, std::string_view captionKey, const std::string& name) {
  engine::GameObject& tile = Node(card, name, Centered({x, -256.0f}, {154.0f, 176.0f}));
  AddShape(tile, palette::kRow, Image::Shape::Rounded, 26.0f);
  TextStyle number;
  number.size = 44.0f;
  number.bold = true;
  engine::Text& value = AddText(Node(tile, "Value", Centered({0.0f, -44.0f}, {140.0f, 64.0f})), number, "0");
  AddLabel(tile, "Caption", Centered({0.0f, 34.0f}, {152.0f, 92.0f}), captionKey, Caption());
  return value;
}

// `row` counts from 0 while the labels and node names count from 1: row 0 reads "1", row 8 "9" and
// the last one "10+".
StatisticsRenderer::Bar AddBar(engine::GameObject& card, int row) {
  const float y = kBarsTop + kBarStep * static_cast<float>(row);
  TextStyle label;
  label.size = 28.0f;
  label.bold = true;
  label.color = palette::kInkSoft;
  label.align = engine::Text::Align::Right;
  const std::string lines = row + 1 == kBarRows ? fmt::format("{}+", kBarRows) : std::to_string(row + 1);
  // The label's box ends at kBarLeft - 38 + 32, so the right-aligned numbers stop 6 px before the
  // bars.
  AddText(Node(card, fmt::format("Lines{}", row + 1), Centered({kBarLeft - 38.0f, y}, {64.0f, 40.0f})), label, lines);

  engine::GameObject& fill = Node(card, fmt::format("Bar{}", row + 1), Centered({kBarLeft, y}, {40.0f, 36.0f}));
  auto* rect = fill.GetComponent<engine::RectTransform>();
  // With the pivot on the left edge, kBarLeft marks where the bar starts and a change of width
  // moves only its right end. The centred pivot from Node would make it grow both ways.
  rect->pivot = {0.0f, 0.5f};
  Image& image = AddShape(fill, palette::kMarkKo, Image::Shape::Rounded, 10.0f);
  TextStyle count;
  count.size = 28.0f;
  count.bold = true;
  count.color = palette::kWhite;
  count.align = engine::Text::Align::Right;
  // Anchored to the bar's right end, the count follows it as the width changes, its box ending 4
  // px inside (-34 + 30).
  engine::GameObject& countNode = Node(fill, "Count", {{1.0f, 0.5f}, {-34.0f, 0.0f}, {60.0f, 32.0f}});
  return {rect, &image, &AddText(countNode, ReadableOn(count, palette::kMarkKo), "0")};
}

}  // namespace

// The node has the same name wherever the button is built, so `target` is what tells the buttons
// apart. Each needs its own, because Add replaces the button already held under a name.
void AddStatisticsButton(Context& context, engine::GameObject& parent, const Place& place, const ButtonLook& look,
                         float glyphSize, engine::Color glyphColour, std::string_view target) {
  TextStyle glyph;
  glyph.size = glyphSize;
  glyph.color = glyphColour;
  ButtonParts button = AddGlyphButton(parent, "StatisticsButton", place, look, kGlyph, glyph);
  button.object.AddComponent<OpenPanelDispatcher>(Panel::Type::statistics);
  context.targets.Add(target, button.button);
}

void BuildStatisticsPanel(Context& context) {
  PanelParts panel = MakePanel(context.canvas, "StatisticsPanel", Panel::Type::statistics, 0.5f);
  engine::GameObject& backdrop = AddBackdrop(panel.content);
  // A tap beside the card goes back, as the close button does.
  backdrop.AddComponent<engine::Button>();
  // Added after the Button, since dispatchers bind to the one already on their object.
  backdrop.AddComponent<ClosePanelDispatcher>();

  engine::GameObject& card = AddCard(panel.content, {0.0f, 20.0f}, {680.0f, 960.0f});
  TextStyle title;
  title.size = 52.0f;
  title.bold = true;
  title.align = engine::Text::Align::Left;
  // Places hold centres: 48 + 220 puts the left edge of the 440 wide title 48 px into the card.
  AddLabel(card, "Title", FromTopLeft({48.0f + 220.0f, 80.0f}, {440.0f, 80.0f}), text::STATS_TITLE, title);

  ButtonLook closeLook;
  closeLook.face = palette::kRow;
  closeLook.edge = palette::kRowEdge;
  closeLook.shape = Image::Shape::Circle;
  closeLook.lip = 6.0f;
  closeLook.shadow = 0.0f;
  TextStyle cross;
  cross.size = 40.0f;
  cross.color = palette::kInkSoft;
  cross.bold = true;
  ButtonParts close =
      AddGlyphButton(card, "CloseButton", FromTopRight({-66.0f, 74.0f}, {92.0f, 92.0f}), closeLook, "✕", cross);
  close.object.AddComponent<ClosePanelDispatcher>();
  context.targets.Add(InterfaceButtonTargets::kCloseStatistics, close.button);

  // Collects pointers to the nodes built below; the renderer is added last, when all of them are
  // set.
  StatisticsRenderer::Parts parts;
  parts.played = &AddFigure(card, -237.0f, text::STATS_PLAYED, "Played");
  parts.winRate = &AddFigure(card, -79.0f, text::STATS_WIN_RATE, "WinRate");
  parts.currentStreak = &AddFigure(card, 79.0f, text::STATS_CURRENT_STREAK, "CurrentStreak");
  parts.bestStreak = &AddFigure(card, 237.0f, text::STATS_BEST_STREAK, "BestStreak");

  TextStyle heading;
  heading.size = 30.0f;
  heading.bold = true;
  heading.align = engine::Text::Align::Left;
  AddLabel(card, "Heading", Centered({0.0f, -114.0f}, {560.0f, 44.0f}), text::STATS_LINES_PER_WIN, heading);
  // The order matters: bars[i] is the row labelled i + 1.
  for (int row = 0; row < kBarRows; ++row) parts.bars.push_back(AddBar(card, row));
  parts.fullWidth = kBarFullWidth;
  // The same width AddBar gives a new bar.
  parts.minWidth = 40.0f;
  parts.bar = palette::kMarkKo;
  parts.highlight = palette::kGreen;

  TextStyle note = Caption();
  note.size = 28.0f;
  engine::GameObject& empty = Node(card, "EmptyNote", Centered({0.0f, 426.0f}, {580.0f, 80.0f}));
  AddLabel(empty, "Text", Centered({0.0f, 0.0f}, {580.0f, 80.0f}), text::STATS_EMPTY, note);
  parts.emptyNote = &empty;
  // In the empty note's place: it shows once the first win is in.
  parts.hardWins = &AddText(Node(card, "HardWins", Centered({0.0f, 388.0f}, {580.0f, 44.0f})), note);
  // The two lines span 366 to 410 and 414 to 458, across the empty note's 386 to 466, so they and
  // the note must not show together. Both start without text.
  parts.hintWins = &AddText(Node(card, "HintWins", Centered({0.0f, 436.0f}, {580.0f, 44.0f})), note);
  panel.root.AddComponent<StatisticsRenderer>(std::move(parts));
}

}  // namespace pinlock::interface_parts
