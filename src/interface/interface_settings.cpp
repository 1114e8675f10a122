// The settings panel: six switches (hard mode's locked while a level is underway), the language
// button, the way to the how-to-play pages, backing up and restoring the progress and, in a browser,
// whether the progress is kept for good.
#include "engine/game_object.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/interface_parts.hpp"
#include "interface/interface_style.hpp"
#include "interface/interface_targets.hpp"
#include "services/text_keys.hpp"
#include "ui/panels/change_language_dispatcher.hpp"
#include "ui/panels/hard_mode_lock_renderer.hpp"
#include "ui/panels/language_name_renderer.hpp"
#include "ui/panels/open_panel_dispatcher.hpp"
#include "ui/panels/page_dispatchers.hpp"
#include "ui/panels/progress_backup_dispatchers.hpp"
#include "ui/panels/progress_durability_renderer.hpp"
#include "ui/panels/setting_button_widget.hpp"
#include "ui/panels/setting_knob_renderer.hpp"
#include "ui/panels/translated_text_renderer.hpp"
#include "ui/widgets/object_visibility.hpp"

namespace pinlock::interface_parts {
namespace {

using namespace ui_style;
using engine::Image;

constexpr glm::vec2 kRowSize{576.0f, 88.0f};
constexpr float kKnobTravel = 25.0f;

ButtonLook RowLook() {
  ButtonLook look;
  look.face = palette::kRow;
  look.edge = palette::kRowEdge;
  look.radius = 30.0f;
  look.lip = 6.0f;
  look.shadow = 0.0f;
  return look;
}

// A settings row: a coloured icon, the row's name and whatever the row shows on its right.
ButtonParts AddRow(engine::GameObject& card, std::string name, float y, std::string icon, engine::Color iconColour,
                   std::string_view key) {
  ButtonParts row = AddButton(card, std::move(name), Centered({0.0f, y}, kRowSize), RowLook());
  engine::GameObject& badge = Node(row.face, "Icon", {{0.0f, 0.5f}, {58.0f, 0.0f}, {66.0f, 66.0f}});
  AddShape(badge, iconColour, Image::Shape::Rounded, 18.0f);
  TextStyle iconStyle;
  iconStyle.size = 38.0f;
  iconStyle.color = palette::kWhite;
  iconStyle.bold = true;
  AddText(Fill(badge, "Glyph"), ReadableOn(iconStyle, iconColour), std::move(icon));
  TextStyle label;
  label.size = 34.0f;
  label.align = engine::Text::Align::Left;
  AddLabel(row.face, "Label", {{0.0f, 0.5f}, {110.0f + 160.0f, 0.0f}, {320.0f, 70.0f}}, key, label);
  return row;
}

// Half a row, for two actions that go together: its name alone, on two lines where long.
ButtonParts AddHalfRow(engine::GameObject& card, std::string name, float x, float y, std::string_view key) {
  const glm::vec2 size{kRowSize.x / 2.0f - 6.0f, kRowSize.y};
  ButtonParts row = AddButton(card, std::move(name), Centered({x, y}, size), RowLook());
  TextStyle label;
  label.size = 28.0f;
  label.wrap = true;
  AddLabel(row.face, "Label", Centered({0.0f, 0.0f}, {size.x - 24.0f, size.y - 8.0f}), key, label);
  return row;
}

struct SwitchRow {
  ButtonParts row;
  engine::GameObject& track;
};

SwitchRow AddSwitchRow(Context& context, engine::GameObject& card, std::string_view target, float y, std::string icon,
                       engine::Color iconColour, std::string_view key, Settings::Type type) {
  ButtonParts row = AddRow(card, std::string(target), y, std::move(icon), iconColour, key);
  engine::GameObject& track = Node(row.face, "Switch", {{1.0f, 0.5f}, {-84.0f, 0.0f}, {116.0f, 64.0f}});
  Image& trackImage = AddShape(track, palette::kSwitchOff, Image::Shape::Rounded, 32.0f);
  engine::GameObject& knob = Node(track, "Knob", Centered({kKnobTravel, 0.0f}, {54.0f, 54.0f}));
  AddShape(knob, palette::kWhite, Image::Shape::Circle, 0.0f, 6.0f);

  SettingButtonWidget::Settings widget;
  widget.type = type;
  widget.image = &trackImage;
  widget.colorActive.color = palette::kGreen;
  widget.colorUnactive.color = palette::kSwitchOff;
  row.object.AddComponent<SettingButtonWidget>(widget);
  SettingKnobRenderer::Settings knobSettings;
  knobSettings.type = type;
  knobSettings.knob = knob.GetComponent<engine::RectTransform>();
  knobSettings.onX = kKnobTravel;
  knobSettings.offX = -kKnobTravel;
  track.AddComponent<SettingKnobRenderer>(knobSettings);
  context.targets.Add(target, row.button);
  return {row, track};
}

void AddHardModeRow(Context& context, engine::GameObject& card, float y) {
  const SwitchRow hard = AddSwitchRow(context, card, InterfaceButtonTargets::kHardMode, y, "⚔", Hex(0xC7367A),
                                      text::SETTINGS_HARD_MODE, Settings::Type::hard);
  hard.row.object.AddComponent<HardModeLockRenderer>(&hard.track.AddComponent<engine::CanvasGroup>());
}

TextStyle Chevron() {
  TextStyle style;
  style.size = 52.0f;
  style.color = palette::kInkSoft;
  style.bold = true;
  return style;
}

}  // namespace

void BuildSettingsPanel(Context& context) {
  PanelParts panel = MakePanel(context.canvas, "SettingsPanel", Panel::Type::settings, 0.5f);
  engine::GameObject& backdrop = AddBackdrop(panel.content);
  // A tap beside the card closes the panel, as the close button does.
  backdrop.AddComponent<engine::Button>();
  backdrop.AddComponent<OpenPanelDispatcher>(Panel::Type::hud);

  // Nine rows: above the middle, so its foot stays clear of a banner.
  engine::GameObject& card = AddCard(panel.content, {0.0f, -48.0f}, {640.0f, 1150.0f});
  TextStyle title;
  title.size = 52.0f;
  title.bold = true;
  // Left, clear of the close button, however long the word.
  title.align = engine::Text::Align::Left;
  AddLabel(card, "Title", FromTopLeft({48.0f + 220.0f, 80.0f}, {440.0f, 80.0f}), text::SETTINGS_TITLE, title);

  ButtonLook closeLook = RowLook();
  closeLook.shape = Image::Shape::Circle;
  TextStyle cross;
  cross.size = 40.0f;
  cross.color = palette::kInkSoft;
  cross.bold = true;
  ButtonParts close =
      AddGlyphButton(card, "CloseButton", FromTopRight({-66.0f, 74.0f}, {92.0f, 92.0f}), closeLook, "✕", cross);
  close.object.AddComponent<OpenPanelDispatcher>(Panel::Type::hud);
  context.targets.Add(InterfaceButtonTargets::kCloseSettings, close.button);

  // Rows of the smallest comfortable touch height, so that nine fit the card on the shortest screen.
  const float top = -415.0f;
  const float step = 96.0f;
  AddSwitchRow(context, card, InterfaceButtonTargets::kMusic, top, "♫", Hex(0x9F3ED6), text::SETTINGS_MUSIC,
               Settings::Type::music);
  AddSwitchRow(context, card, InterfaceButtonTargets::kSound, top + step, "♪", Hex(0xFF9F1C), text::SETTINGS_SOUND,
               Settings::Type::fx);
  AddSwitchRow(context, card, InterfaceButtonTargets::kHaptics, top + 2 * step, "≋", Hex(0xFF5E57),
               text::SETTINGS_HAPTICS, Settings::Type::taptic);
  AddSwitchRow(context, card, InterfaceButtonTargets::kReducedMotion, top + 3 * step, "≈", Hex(0x5856D6),
               text::SETTINGS_REDUCED_MOTION, Settings::Type::reducedMotion);
  AddHardModeRow(context, card, top + 4 * step);
  AddSwitchRow(context, card, InterfaceButtonTargets::kHighContrast, top + 5 * step, "◐", Hex(0x1C2833),
               text::SETTINGS_HIGH_CONTRAST, Settings::Type::highContrast);

  ButtonParts language = AddRow(card, std::string(InterfaceButtonTargets::kLanguage), top + 6 * step, "Aa",
                                Hex(0x3A8DFF), text::SETTINGS_LANGUAGE);
  engine::GameObject& value = Node(language.face, "Value", {{1.0f, 0.5f}, {-60.0f - 110.0f, 0.0f}, {220.0f, 64.0f}});
  TextStyle valueStyle;
  valueStyle.size = 32.0f;
  // The button blue's darker edge: the face's own blue is too light to read on the row.
  valueStyle.color = palette::kBlueEdge;
  valueStyle.bold = true;
  valueStyle.align = engine::Text::Align::Right;
  value.AddComponent<LanguageNameRenderer>(&AddText(value, valueStyle));
  AddText(Node(language.face, "Chevron", {{1.0f, 0.5f}, {-34.0f, -3.0f}, {40.0f, 64.0f}}), Chevron(), "›");
  language.object.AddComponent<ChangeLanguageDispatcher>();
  context.targets.Add(InterfaceButtonTargets::kLanguage, language.button);

  ButtonParts howTo = AddRow(card, std::string(InterfaceButtonTargets::kHowToPlay), top + 7 * step, "?", Hex(0x34C759),
                             text::SETTINGS_HOW_TO_PLAY);
  AddText(Node(howTo.face, "Chevron", {{1.0f, 0.5f}, {-34.0f, -3.0f}, {40.0f, 64.0f}}), Chevron(), "›");
  context.targets.Add(InterfaceButtonTargets::kHowToPlay, howTo.button);

  TextStyle note;
  note.size = 28.0f;
  note.color = palette::kInkSoft;
  note.wrap = true;
  // Under the rows: how the last backup or restore went, once one was tried.
  engine::Text& backupStatus = AddLabel(
      card, "BackupStatus", Centered({0.0f, top + 8 * step + 100.0f}, {560.0f, 100.0f}), text::BACKUP_SAVED, note);
  backupStatus.SetEnabled(false);
  auto& backupStatusText = *backupStatus.gameObject().GetComponent<TranslatedTextRenderer>();

  const float half = kRowSize.x / 4.0f;
  ButtonParts backUp = AddHalfRow(card, std::string(InterfaceButtonTargets::kBackUpProgress), -half, top + 8 * step,
                                  text::SETTINGS_BACK_UP);
  backUp.object.AddComponent<BackUpProgressDispatcher>(backupStatusText);
  context.targets.Add(InterfaceButtonTargets::kBackUpProgress, backUp.button);
  ButtonParts restore = AddHalfRow(card, std::string(InterfaceButtonTargets::kRestoreProgress), half, top + 8 * step,
                                   text::SETTINGS_RESTORE);
  restore.object.AddComponent<RestoreProgressDispatcher>(backupStatusText);
  context.targets.Add(InterfaceButtonTargets::kRestoreProgress, restore.button);

  // Under those: whether the device keeps the progress for good, once it has said (a browser).
  engine::Text& durability =
      AddLabel(card, "ProgressDurability", Centered({0.0f, top + 8 * step + 186.0f}, {560.0f, 72.0f}),
               text::SETTINGS_PROGRESS_MAY_BE_CLEARED, note);
  durability.SetEnabled(false);
  card.AddComponent<ProgressDurabilityRenderer>(*durability.gameObject().GetComponent<TranslatedTextRenderer>());

  // Over the card, inside the panel: it goes with the panel, and opens at its first page each time.
  ObjectVisibility& rules = BuildRulesPage(context, panel.content);
  howTo.object.AddComponent<ShowPageDispatcher>(&rules, true);
  panel.visibility.SetOnClose([rules = Watched<ObjectVisibility>(&rules)] {
    if (ObjectVisibility* page = rules.get()) page->SetVisible(false, true);
  });
}

}  // namespace pinlock::interface_parts
