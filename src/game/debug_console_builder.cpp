/*
 * Builds the developer console as one root of the scene and wires its parts to a DebugRenderer.
 * BuildDebugConsole tests the allowlist, makes the root with its canvas, then leaves Populate to
 * hang the panel, the toggle and the frame-rate readout under it. Populate stores pointers to
 * those parts in the renderer's fields, and the renderer drives them from then on. The renderer
 * sits on the root rather than on the panel, so it stays active while the panel is switched off.
 */
#include "game/debug_console_builder.hpp"

#include "debug/console_allowlist.hpp"
#include "debug/debug_console.hpp"
#include "debug/debug_renderer.hpp"
#include "debug/nb_fps.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/interface_style.hpp"
#include "log/nbl.hpp"
#include "services/loading_scenes.hpp"

namespace pinlock {
namespace {

using namespace ui_style;

constexpr int kSortingOrder = 50;  // over every panel of the game
// The buttons, in rows of DebugConsole::kColumns, then the text line under them.
constexpr int kButtonRows = 5;
constexpr float kMargin = 20.0f;
constexpr float kTextHeight = 70.0f;
// The panel is the button grid plus a margin of 20 on either side. Its height adds the text line
// (70) and three margins (60): above the buttons, between buttons and text, and below the text.
constexpr glm::vec2 kButtonsSize{DebugConsole::kColumns * DebugConsole::kCell.x, kButtonRows* DebugConsole::kCell.y};
constexpr glm::vec2 kPanelSize{kButtonsSize.x + 2.0f * kMargin, kButtonsSize.y + kTextHeight + 3.0f * kMargin};

// Handed to the renderer as a function, so each call makes a new button. The object comes back
// inactive and has to be switched on by whoever asked for it. Its rectangle is 10 by 12 smaller
// than a cell, which leaves the gaps between neighbours in the grid.
engine::GameObject& ButtonTemplate(engine::Scene& scene) {
  engine::GameObject& object = scene.CreateObject("Debug Button");
  object.SetActive(false);
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.sizeDelta = DebugConsole::kCell - glm::vec2(10.0f, 12.0f);
  object.AddComponent<engine::Button>();
  AddShape(object, palette::kWhite, engine::Image::Shape::Rounded, 14.0f);
  TextStyle label;
  label.size = 26.0f;
  label.bold = true;
  label.color = palette::kWhite;
  label.shadow = true;
  AddText(Fill(object, "Label"), label);
  return object;
}

void Populate(engine::GameObject& root, const std::vector<std::string>& allowlist) {
  auto& renderer = root.AddComponent<DebugRenderer>();
  renderer.m_allowlist = allowlist;
  renderer.m_openAtStart = DebugRenderer::OpenAtStart();
  renderer.m_buttonTemplate = ButtonTemplate;

  // The console's parent stays off until the renderer knows the device is allowed.
  engine::GameObject& console = Fill(root, "Console");
  console.SetActive(false);
  engine::GameObject& content = Node(console, "Content", Centered({0.0f, -60.0f}, kPanelSize));
  AddShape(content, Hex(0x0A1420, 0.86f), engine::Image::Shape::Rounded, 24.0f, 12.0f).raycastTarget = true;
  engine::GameObject& buttons =
      Node(content, "Buttons", FromTopLeft(glm::vec2(kMargin) + kButtonsSize / 2.0f, kButtonsSize));
  // FromTopLeft takes the centre of a rectangle, hence the half sizes here and below. The text's
  // top edge lies at 40 plus the grid's height, one margin under the buttons, and its bottom edge
  // one margin above the panel's.
  TextStyle line;
  line.size = 30.0f;
  line.align = engine::Text::Align::Left;
  line.color = palette::kWhite;
  const glm::vec2 textSize{kButtonsSize.x, kTextHeight};
  engine::GameObject& text =
      Node(content, "Text",
           FromTopLeft({kMargin + textSize.x / 2.0f, 2.0f * kMargin + kButtonsSize.y + textSize.y / 2.0f}, textSize));
  renderer.m_text = &AddText(text, line);
  renderer.m_buttonList = &buttons.transform();
  renderer.m_content = &content;

  ButtonLook pill;
  pill.face = Hex(0x0A1622, 0.55f);
  pill.edge = Hex(0x0A1622, 0.55f);
  pill.radius = 20.0f;
  pill.lip = 0.0f;
  TextStyle small;
  small.size = 22.0f;
  small.bold = true;
  small.color = palette::kWhite;
  ButtonParts toggle =
      AddGlyphButton(root, "Debug Toggle", {{1.0f, 1.0f}, {-60.0f, -40.0f}, {96.0f, 44.0f}}, pill, "DBG", small);
  // The handler keeps a reference to the renderer, and AddTo ties the subscription to the button,
  // which hangs under the renderer's own object.
  toggle.button.OnClick().Subscribe([&renderer](const auto&) { renderer.Toggle(); }).AddTo(toggle.button);

  // Both corner boxes are 44 high and their centres are 56 apart, so the readout sits above the
  // toggle with a gap of 12.
  engine::GameObject& fps = Node(root, "FPS", {{1.0f, 1.0f}, {-60.0f, -96.0f}, {96.0f, 44.0f}});
  AddShape(fps, Hex(0x0A1622, 0.55f), engine::Image::Shape::Rounded, 16.0f);
  TextStyle rate = small;
  rate.color = Hex(0x7CFC9A);
  auto& readout = fps.AddComponent<NbFPS>();
  readout.m_text = &AddText(Fill(fps, "Rate"), rate, "...");
  fps.SetActive(false);
  renderer.m_fps = &fps;
}

}  // namespace

// The allowlist is tested before the first call on the builder, so a refused device's scene gets
// no root, not even an inactive one.
engine::GameObject* BuildDebugConsole(SceneBuilder& builder, const std::vector<std::string>& allowlist) {
  // Another device gets nothing, not even a word of what would let it in.
  if (!DebugConsole::IsAllowed(allowlist)) return nullptr;
  engine::GameObject& root = builder.Root("Debug Console");
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<engine::RectTransform>().Stretch();
  Populate(root, allowlist);
  return &root;
}

engine::GameObject* BuildDebugConsole(SceneBuilder& builder) {
  return BuildDebugConsole(builder, BuiltInConsoleAllowlist());
}

}  // namespace pinlock
