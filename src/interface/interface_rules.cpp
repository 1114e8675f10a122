// The how-to-play pages: the basics, the three marks, repeated colours, worked examples scored by the
// game's own rule, and a whole level played through. Every text reads at 14 pt on a 360 pt wide phone
// (28 canvas pixels): a page holds what fits at that size, and a longer text goes on to the next page.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "board/feedback_setup.hpp"
#include "core/score_guess.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/model_view.hpp"
#include "interface/board_templates.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/page_dispatchers.hpp"
#include "ui/panels/page_flipper.hpp"
#include "ui/panels/panel_interaction_renderer.hpp"
#include "ui/widgets/object_visibility.hpp"
#include "ui/widgets/ui_panel_tween.hpp"

namespace pinlock::interface_parts {
namespace {

using namespace ui_style;
using engine::Image;

constexpr float kPin = 60.0f;
constexpr float kPinStep = 74.0f;
constexpr float kPinsLeft = 300.0f;  // centre of the first pin of an example row
constexpr float kBadge = 36.0f;      // the pin's number
constexpr float kMark = 32.0f;
constexpr float kWidth = 632.0f;  // of the page's texts

struct Example {
  std::array<std::int32_t, 4> code;
  std::array<std::int32_t, 4> guess;
  std::string_view explanation;
};

constexpr std::array kExamples{
    Example{{1, 1, 2, 3}, {1, 2, 1, 1}, text::RULES_EXAMPLE_1},
    Example{{2, 2, 3, 4}, {2, 3, 2, 2}, text::RULES_EXAMPLE_2},
    Example{{3, 1, 2, 2}, {1, 1, 1, 2}, text::RULES_EXAMPLE_3},
    Example{{2, 1, 3, 4}, {1, 5, 1, 6}, text::RULES_EXAMPLE_4},
    Example{{1, 2, 2, 3}, {2, 4, 4, 2}, text::RULES_EXAMPLE_5},
};

// A pin of the board as the page shows it: the board's own pin, drawn by the board's code through a
// small camera, with its number beside it, as the rules write colours.
void AddPin(const Context& context, engine::GameObject& parent, glm::vec2 centre, std::int32_t id) {
  engine::GameObject& pin = Node(parent, "Pin", FromTopLeft(centre, {kPin, kPin}));
  engine::GameObject& view = Fill(pin, "View");
  auto& camera = view.AddComponent<engine::ModelView>();
  camera.eye = {0.0f, 3.1f, -1.3f};
  camera.target = {0.0f, 0.2f, 0.0f};
  camera.fieldOfView = 20.0f;
  const auto kind = std::ranges::find(context.pins, id, &PinKind::id);
  const PinKind shown = kind != context.pins.end() ? *kind : PinKind{id, "", palette::kSwitchOff, ""};
  AddPinBody(view.CreateChild("Body"), ToMeshAsset(context.pinMesh), shown);

  engine::GameObject& badge = Node(pin, "Number", {{1.0f, 0.0f}, {-2.0f, 2.0f}, {kBadge, kBadge}});
  AddShape(badge, palette::kInk, Image::Shape::Circle);
  TextStyle number;
  number.size = 28.0f;
  number.bold = true;
  number.color = palette::kWhite;
  AddText(Fill(badge, "Digit"), number, std::to_string(id));
}

// The mark a scored cell gets, as the board draws it: the same disc, colour and symbol.
void AddMark(engine::GameObject& parent, glm::vec2 centre, CellState state, float size, Place place = {}) {
  place.position = centre;
  place.size = {size, size};
  AddMarkPicture(Node(parent, "Mark", place), state);
}

TextStyle Body(float size = 28.0f) {
  TextStyle style;
  style.size = size;
  style.wrap = true;
  style.align = engine::Text::Align::Left;
  return style;
}

TextStyle RowLabel() {
  TextStyle style;
  style.size = 28.0f;
  style.bold = true;
  style.color = palette::kInkSoft;
  style.align = engine::Text::Align::Left;
  return style;
}

// A labelled row of pins, with the marks under them when the row is scored against `code`.
void AddPinRow(const Context& context, engine::GameObject& page, float y, std::string_view label, std::string suffix,
               std::span<const std::int32_t> pins, std::span<const std::int32_t> code = {}) {
  AddLabel(page, "RowLabel", FromTopLeft({44.0f + 100.0f, y}, {200.0f, 50.0f}), label, RowLabel(), {},
           std::move(suffix));
  for (std::size_t i = 0; i < pins.size(); ++i) {
    AddPin(context, page, {kPinsLeft + kPinStep * static_cast<float>(i), y}, pins[i]);
  }
  if (code.empty()) return;
  const std::vector<Cell> cells = ScoreGuess(code, pins);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    AddMark(page, {kPinsLeft + kPinStep * static_cast<float>(i), y + 56.0f}, cells[i].state, kMark,
            FromTopLeft({}, {}));
  }
}

void AddExample(const Context& context, engine::GameObject& page, float y, const Example& example) {
  AddPinRow(context, page, y, text::RULES_CODE, {}, example.code);
  AddPinRow(context, page, y + 80.0f, text::RULES_YOUR_LINE, {}, example.guess, example.code);
  // Below the marks, with room for seven lines.
  AddLabel(page, "Explanation", FromTop({0.0f, y + 166.0f + 120.0f}, {kWidth, 240.0f}), example.explanation, Body());
}

engine::GameObject& AddPage(engine::GameObject& pages, std::string name, std::string_view title) {
  engine::GameObject& page = Fill(pages, std::move(name));
  TextStyle style;
  style.size = 42.0f;
  style.bold = true;
  AddLabel(page, "Title", FromTop({0.0f, 84.0f}, {440.0f, 80.0f}), title, style);
  return page;
}

void BuildBasics(engine::GameObject& pages) {
  engine::GameObject& page = AddPage(pages, "Basics", text::RULES_TITLE);
  AddLabel(page, "Text", FromTop({0.0f, 150.0f + 290.0f}, {kWidth, 580.0f}), text::RULES_TEXT, Body());
}

void BuildMarks(engine::GameObject& pages) {
  engine::GameObject& page = AddPage(pages, "Marks", text::RULES_TITLE);
  const std::array<std::pair<CellState, std::string_view>, 3> legend{
      std::pair{CellState::ok, text::RULES_MARK_OK}, std::pair{CellState::notInPlace, text::RULES_MARK_NOT_IN_PLACE},
      std::pair{CellState::ko, text::RULES_MARK_KO}};
  float y = 200.0f;
  for (const auto& [state, key] : legend) {
    AddMark(page, {44.0f + 30.0f, y}, state, 60.0f, FromTopLeft({}, {}));
    TextStyle label = Body();
    label.bold = true;
    label.wrap = false;
    AddLabel(page, "Mark", FromTopLeft({124.0f + 270.0f, y}, {540.0f, 60.0f}), key, label);
    y += 84.0f;
  }
  AddLabel(page, "After", FromTop({0.0f, 440.0f + 170.0f}, {kWidth, 340.0f}), text::RULES_AFTER_MARKS, Body());
}

void BuildRepeats(engine::GameObject& pages) {
  for (const auto& [name, key] :
       {std::pair{"Repeats", text::RULES_REPEAT_TEXT}, std::pair{"Repeats2", text::RULES_REPEAT_TEXT_2}}) {
    engine::GameObject& page = AddPage(pages, name, text::RULES_REPEAT_TITLE);
    AddLabel(page, "Text", FromTop({0.0f, 150.0f + 430.0f}, {kWidth, 860.0f}), key, Body());
  }
}

// Examples from `first`, `count` of them, on a page that starts at `y`; returns where the next block goes.
float AddExamples(const Context& context, engine::GameObject& page, float y, std::size_t first, std::size_t count) {
  for (std::size_t i = first; i < first + count && i < kExamples.size(); ++i) {
    if (i != first) {
      AddShape(Node(page, "Divider", FromTop({0.0f, y - 40.0f}, {kWidth, 2.0f})), palette::kRowEdge,
               Image::Shape::Rectangle);
    }
    AddExample(context, page, y, kExamples[i]);
    y += 440.0f;
  }
  return y;
}

void BuildExamples(const Context& context, engine::GameObject& pages, std::string name, std::size_t first,
                   std::size_t count) {
  engine::GameObject& page = AddPage(pages, std::move(name), text::RULES_EXAMPLES_TITLE);
  (void)AddExamples(context, page, 190.0f, first, count);
}

// A level played through line by line.
void BuildWholeLevel(const Context& context, engine::GameObject& pages) {
  engine::GameObject& page = AddPage(pages, "WholeLevel", text::RULES_LEVEL_TITLE);
  constexpr std::array<std::int32_t, 4> code{1, 2, 3, 4};
  constexpr std::array<std::int32_t, 4> first{1, 3, 2, 4};
  AddPinRow(context, page, 190.0f, text::RULES_CODE, {}, code);
  AddPinRow(context, page, 270.0f, text::RULES_LINE, " 1", first, code);
  AddPinRow(context, page, 396.0f, text::RULES_LINE, " 2", code, code);
  AddLabel(page, "Text", FromTop({0.0f, 500.0f + 255.0f}, {kWidth, 510.0f}), text::RULES_LEVEL_TEXT, Body());
}

}  // namespace

ObjectVisibility& BuildRulesPage(Context& context, engine::GameObject& parent) {
  engine::GameObject& root = Fill(parent, "RulesPage");
  engine::GameObject& content = Fill(root, "Content");
  content.AddComponent<engine::CanvasGroup>();
  content.AddComponent<PanelInteractionRenderer>();
  auto& visibility = root.AddComponent<ObjectVisibility>(ObjectVisibility::Settings{&content, 0.4f, 0.0f});

  // The sheet slides in from the right over the settings and back out to the right.
  engine::GameObject& sheet = Fill(content, "Sheet");
  AddShape(sheet, palette::kSheet, Image::Shape::Rectangle).raycastTarget = true;
  UIPanelTween::Settings slide;
  slide.showDirection = TweenDirection::left;
  slide.hideDirection = TweenDirection::right;
  slide.duration = 0.38f;
  sheet.AddComponent<UIPanelTween>(slide);

  engine::GameObject& pages = Fill(sheet, "Pages");
  BuildBasics(pages);
  BuildMarks(pages);
  BuildRepeats(pages);
  BuildExamples(context, pages, "Examples1", 0, 2);
  BuildExamples(context, pages, "Examples2", 2, 2);
  BuildExamples(context, pages, "Examples3", 4, 1);
  BuildWholeLevel(context, pages);

  ButtonLook back;
  back.face = palette::kRow;
  back.edge = palette::kRowEdge;
  back.shape = Image::Shape::Circle;
  back.lip = 6.0f;
  back.shadow = 0.0f;
  TextStyle backGlyph;
  backGlyph.size = 64.0f;
  backGlyph.bold = true;
  backGlyph.color = palette::kInk;
  ButtonParts backButton =
      AddGlyphButton(sheet, "BackButton", FromTopLeft({74.0f, 84.0f}, {96.0f, 96.0f}), back, "‹", backGlyph);
  backButton.object.AddComponent<ShowPageDispatcher>(&visibility, false);
  context.targets.Add(InterfaceButtonTargets::kRulesBack, backButton.button);

  ButtonLook arrow;
  arrow.face = palette::kBlue;
  arrow.edge = palette::kBlueEdge;
  arrow.shape = Image::Shape::Circle;
  arrow.shadow = 6.0f;
  TextStyle arrowGlyph;
  arrowGlyph.size = 40.0f;
  arrowGlyph.color = palette::kWhite;
  // The arrows and the page dots stand clear of the banner's strip, which may be up while the pages show.
  constexpr float kArrow = 108.0f;
  constexpr float kControlsY = -(kBannerStrip + 32.0f + kArrow / 2.0f);
  ButtonParts previous = AddGlyphButton(sheet, "PreviousButton", FromBottom({-250.0f, kControlsY}, {kArrow, kArrow}),
                                        arrow, "◀", arrowGlyph);
  ButtonParts next =
      AddGlyphButton(sheet, "NextButton", FromBottom({250.0f, kControlsY}, {kArrow, kArrow}), arrow, "▶", arrowGlyph);
  context.targets.Add(InterfaceButtonTargets::kRulesPrevious, previous.button);
  context.targets.Add(InterfaceButtonTargets::kRulesNext, next.button);

  PageFlipper::Settings book;
  engine::Transform& pageList = pages.transform();
  for (std::size_t i = 0; i < pageList.childCount(); ++i) book.pages.push_back(&pageList.GetChild(i)->gameObject());
  const float dotStep = 34.0f;
  const float firstDot = -dotStep * static_cast<float>(book.pages.size() - 1) / 2.0f;
  for (std::size_t i = 0; i < book.pages.size(); ++i) {
    engine::GameObject& dot =
        Node(sheet, "Dot", FromBottom({firstDot + dotStep * static_cast<float>(i), kControlsY}, {18.0f, 18.0f}));
    book.dots.push_back(&AddShape(dot, palette::kInk, Image::Shape::Circle));
  }
  book.dotOn = palette::kBlue;
  book.dotOff = palette::kSwitchOff;
  book.previous = &previous.object;
  book.next = &next.object;
  auto& flipper = sheet.AddComponent<PageFlipper>(book);
  previous.object.AddComponent<TurnPageDispatcher>(&flipper, -1);
  next.object.AddComponent<TurnPageDispatcher>(&flipper, 1);
  return visibility;
}

}  // namespace pinlock::interface_parts
