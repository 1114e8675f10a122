/*
 * Assembles the guided level on one canvas and connects its parts to the controller by pointer.
 * The design's attempts are copied into the controller, and the highest pin id among them sets how
 * many fingers are made. Fingers and cards are created inactive, so none of them shows until it is
 * activated. The hands and cards are composed here from shapes and labels.
 */
#include "game/tutorial_builder.hpp"

#include <algorithm>
#include <array>

#include "board/tuto_controller.hpp"
#include "board/tuto_finger.hpp"
#include "core/cell.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/board_templates.hpp"
#include "interface/interface_style.hpp"
#include "services/loading_scenes.hpp"
#include "services/text_keys.hpp"

namespace pinlock {
namespace {

using namespace ui_style;

constexpr int kSortingOrder = 5;  // over the board, under the interface (10)
constexpr glm::vec2 kFingerSize{76.0f, 132.0f};

// A stylised hand pointing down: an outline drawn behind the fill gives one silhouette for the
// palm and the index finger together. The fingertip is the bottom centre of the rectangle.
void AddHand(engine::GameObject& finger) {
  const engine::Color outline = palette::kInk;
  const engine::Color skin = Hex(0xFFE0C2);
  const Place palm = Centered({0.0f, -30.0f}, {72.0f, 66.0f});
  // y grows downwards here, so the index finger runs from -21 to 65. The finger's rectangle is 132
  // high and ends at 66, which puts the tip almost on its bottom edge.
  const Place index = Centered({0.0f, 22.0f}, {30.0f, 86.0f});
  constexpr float kLine = 5.0f;
  auto grown = [](Place p) {
    // The size grows by twice the line width around an unchanged centre, leaving 5 units on each
    // side: the 72 by 66 palm gets an 82 by 76 outline.
    p.size += glm::vec2(2.0f * kLine);
    return p;
  };
  // Both outlines come before both fills. Drawn after the palm's fill, the index outline would cut
  // a line across the hand.
  AddShape(Node(finger, "Palm Outline", grown(palm)), outline, engine::Image::Shape::Rounded, 26.0f, 10.0f);
  AddShape(Node(finger, "Index Outline", grown(index)), outline, engine::Image::Shape::Rounded, 20.0f);
  AddShape(Node(finger, "Palm", palm), skin, engine::Image::Shape::Rounded, 22.0f);
  AddShape(Node(finger, "Index", index), skin, engine::Image::Shape::Rounded, 15.0f);
  // The curled fingers' knuckles across the palm.
  for (int k = 0; k < 3; ++k) {
    // Gives x of -20, 0 and 20, even spacing about the palm's middle.
    const float x = -20.0f + 20.0f * static_cast<float>(k);
    AddShape(Node(finger, "Knuckle", Centered({x, -46.0f}, {4.0f, 26.0f})), Hex(0xD9A77E),
             engine::Image::Shape::Rounded, 2.0f);
  }
}

constexpr float kCardTop = 235.0f;  // under the HUD's lines-left row
constexpr float kCardWidth = 640.0f;

TextStyle CardText() {
  TextStyle style;
  style.size = 30.0f;
  style.wrap = true;
  style.bold = true;
  return style;
}

engine::GameObject& AddCardBackground(engine::GameObject& canvas, const char* name, float height) {
  // The position is the card's centre, so half the height is added to keep the top edge at 235 for
  // any card: a height of 170 puts the centre at 320.
  engine::GameObject& card = Node(canvas, name, FromTop({0.0f, kCardTop + height / 2.0f}, {kCardWidth, height}));
  AddShape(card, Hex(0xFFFFFF, 0.94f), engine::Image::Shape::Rounded, 36.0f, 18.0f);
  card.SetActive(false);
  return card;
}

engine::GameObject& AddCard(engine::GameObject& canvas, const char* name, std::string_view key) {
  constexpr float kHeight = 170.0f;
  engine::GameObject& card = AddCardBackground(canvas, name, kHeight);
  AddLabel(card, "Text", Centered({0.0f, 0.0f}, {kCardWidth - 50.0f, kHeight - 20.0f}), key, CardText());
  return card;
}

// What the marks of the first scored line mean: each drawn as the board draws it, beside its words.
engine::GameObject& AddMarksCard(engine::GameObject& canvas) {
  // Room for a heading of two lines and each meaning on one line at full size in every language.
  constexpr float kHeight = 340.0f;
  constexpr float kRow = 68.0f;
  constexpr float kMark = 52.0f;
  engine::GameObject& card = AddCardBackground(canvas, "Message", kHeight);
  AddLabel(card, "Text", Centered({0.0f, -kHeight / 2.0f + 62.0f}, {kCardWidth - 40.0f, 100.0f}),
           text::TUTORIAL_AFTER_FIRST_LINE, CardText());
  struct Row {
    CellState state;
    std::string_view key;
  };
  const std::array<Row, 3> rows{{{CellState::ok, text::RULES_MARK_OK},
                                 {CellState::notInPlace, text::RULES_MARK_NOT_IN_PLACE},
                                 {CellState::ko, text::RULES_MARK_KO}}};
  TextStyle label = CardText();
  label.size = 28.0f;
  label.wrap = false;
  label.align = engine::Text::Align::Left;
  label.color = palette::kInkSoft;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Measured from the card's top edge at -170, the rows are centred at -20, 48 and 116. The last
    // label, 58 high, ends at 145, inside the bottom edge at 170; a taller row or a fourth one
    // needs a higher card.
    const float y = -kHeight / 2.0f + 150.0f + kRow * static_cast<float>(i);
    // The mark spans x from -294 to -242 and the words from -226 to 298, so they stay 16 units
    // apart. Changing the mark's size or either offset means checking the other.
    AddMarkPicture(Node(card, "Mark", Centered({-kCardWidth / 2.0f + 52.0f, y}, {kMark, kMark})), rows[i].state);
    AddLabel(card, "Meaning", Centered({36.0f, y}, {kCardWidth - 116.0f, kRow - 10.0f}), rows[i].key, label);
  }
  return card;
}

}  // namespace

engine::GameObject* BuildTutorial(SceneBuilder& builder, const DesignData& design, engine::Camera& camera) {
  // The caller gets null when there is no tutorial, before anything has been added to the scene.
  if (design.tutorial.level < 1 || design.tutorial.attempts.empty()) return nullptr;
  engine::GameObject& root = builder.Root("Tutorial");
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<engine::RectTransform>().Stretch();

  auto& controller = root.AddComponent<TutoController>();
  controller.m_activeAtLevel = design.tutorial.level;
  std::int32_t highest = 0;
  for (const PinList& ids : design.tutorial.attempts) {
    controller.m_attempt.push_back({ids});
    // Taken over every attempt, since one set of fingers serves them all.
    for (const std::int32_t id : ids) highest = std::max(highest, id);
  }
  // Ids without a gap put the finger for pin k at index k - 1. An id that no attempt uses still
  // gets a finger: attempts with only pins 1 and 4 make four.
  for (std::int32_t id = 1; id <= highest; ++id) {
    engine::GameObject& object =
        Node(root, "Finger " + std::to_string(id), {{0.0f, 0.0f}, {}, kFingerSize, {0.5f, 1.0f}});
    AddHand(object);
    auto& finger = object.AddComponent<TutoFinger>();
    finger.m_pinId = id;
    // Borrowed, not owned: the camera has to outlive the fingers.
    finger.m_camera = &camera;
    object.SetActive(false);
    controller.m_fingers.push_back(&object);
  }
  controller.m_hint = &AddCard(root, "Hint", text::TUTORIAL_TOUCH_PIN);
  controller.m_message = &AddMarksCard(root);
  return &root;
}

}  // namespace pinlock
