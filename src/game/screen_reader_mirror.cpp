/*
 * Feeds the screen reader along two paths. Subscriptions to the puzzle and interface stores, made
 * at start, announce events as they are published, by comparing each state with what was last
 * remembered. The frame update describes the whole view at intervals and hands it over only when
 * it differs from the last one shown; it also announces the guided pin. The remembered values are
 * what keep an unchanged state from being spoken twice.
 */
#include "game/screen_reader_mirror.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>
#include <vector>

#include "board/pin_trigger.hpp"
#include "board/tuto_controller.hpp"
#include "core/master_dux.hpp"
#include "engine/game_object.hpp"
#include "engine/script_targets.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/canvas_group.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/text.hpp"
#include "engine/ui/ui_events.hpp"
#include "engine/world.hpp"
#include "game/keyboard_play.hpp"
#include "game/offered_pin_targets.hpp"
#include "interface/interface_targets.hpp"
#include "services/text_keys.hpp"
#include "services/translation_helper.hpp"
#include "ui/panels/lines_left_renderer.hpp"
#include "ui/settings.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {
namespace {

// How often the view is described again, in frames: a panel sliding in or the camera settling shows
// within a tenth of a second, and a still game costs nothing but the comparison.
constexpr std::int64_t kDescribeEvery = 6;

// Buttons whose face is an icon or a value, by the name the interface gives them; some go on with the
// words on their face.
struct SpokenName {
  std::string_view target;
  std::string_view key;
  // When set, the words on the face follow the spoken name after a comma; otherwise the name
  // replaces them.
  bool thenFace = false;
};
constexpr std::array<SpokenName, 12> kSpokenNames{{
    {InterfaceButtonTargets::kSettings, text::HUD_SETTINGS},
    {InterfaceButtonTargets::kStatistics, text::STATS_TITLE},
    {InterfaceButtonTargets::kSuccessStatistics, text::STATS_TITLE},
    {InterfaceButtonTargets::kShop, text::HUD_SHOP},
    {InterfaceButtonTargets::kRulesPrevious, text::A11Y_PREVIOUS_PAGE},
    {InterfaceButtonTargets::kRulesNext, text::A11Y_NEXT_PAGE},
    {InterfaceButtonTargets::kMusic, text::SETTINGS_MUSIC},
    {InterfaceButtonTargets::kSound, text::SETTINGS_SOUND},
    {InterfaceButtonTargets::kHaptics, text::SETTINGS_HAPTICS},
    {InterfaceButtonTargets::kLanguage, text::SETTINGS_LANGUAGE},
    {InterfaceButtonTargets::kCloseSettings, text::SETTINGS_CLOSE},
    {InterfaceButtonTargets::kAdCoins, text::SUCCESS_AD_OFFER, true},
}};

std::string PanelName(Panel::Type type) {
  switch (type) {
    case Panel::Type::success:
      return TranslationHelper::T(text::SUCCESS_TITLE);
    case Panel::Type::fail:
      return TranslationHelper::T(text::FAIL_TITLE);
    case Panel::Type::shop:
      return TranslationHelper::T(text::SHOP_TITLE);
    case Panel::Type::gift:
      return TranslationHelper::T(text::GIFT_TITLE);
    case Panel::Type::settings:
      return TranslationHelper::T(text::SETTINGS_TITLE);
    case Panel::Type::statistics:
      return TranslationHelper::T(text::STATS_TITLE);
    case Panel::Type::daily:
      return TranslationHelper::T(text::DAILY_TITLE);
    // The empty name returned for these leaves the view's dialog blank and keeps the panel
    // subscription from announcing anything.
    case Panel::Type::None:
    case Panel::Type::hud:
      break;
  }
  return {};
}

// The words of a face without its icons: markup ("<sprite index=1>") and words without a letter or a
// digit ("?", "▶") say nothing.
void AppendWords(std::string_view text, std::string& out) {
  std::string word;
  bool inTag = false;
  auto flush = [&] {
    // The cast matters for bytes of 0x80 and above: passed to isalnum as negative chars they would
    // be undefined behaviour.
    const bool spoken =
        std::any_of(word.begin(), word.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
    // No space is added after a ", " that the caller has just written. Appending "<sprite index=1>
    // 50 ?" to "Watch" gives "Watch 50", and to "Watch, " gives "Watch, 50".
    if (spoken) out += (out.empty() || out.ends_with(", ") ? "" : " ") + word;
    word.clear();
  };
  for (const char c : text) {
    if (c == '<') inTag = true;
    // A tag is dropped without ending the word around it, so "10<b>0</b>" is read as "100".
    if (inTag) {
      inTag = c != '>';
      continue;
    }
    if (std::isspace(static_cast<unsigned char>(c)) != 0) {
      flush();
    } else {
      word += c;
    }
  }
  // The last word has no space after it to trigger the flush.
  flush();
}

// The words on the button's face as the player sees them, or the spoken name of an icon.
std::string ButtonName(const engine::Button& button, const InterfaceButtonTargets* targets) {
  // A name from the table wins over the face; a button without one is named by its visible texts,
  // joined with commas.
  std::string name;
  if (targets != nullptr) {
    const std::string_view named = targets->NameOf(button);
    for (const SpokenName& spoken : kSpokenNames) {
      if (spoken.target != named) continue;
      name = TranslationHelper::T(spoken.key);
      if (!spoken.thenFace) return name;
    }
  }
  std::vector<engine::Text*> texts;
  button.gameObject().GetComponentsInChildren(texts);
  for (const engine::Text* text : texts) {
    // Texts that are inactive or at half opacity or less are left out, as they are not what the
    // player reads.
    if (!text->gameObject().activeInHierarchy() || engine::EffectiveAlpha(text->gameObject()) <= 0.5f) continue;
    // The separator is written before it is known whether the text holds words. If it held icons
    // only, the name still ends with ", " and is cut back to this length.
    const std::size_t before = name.size();
    if (!name.empty()) name += ", ";
    AppendWords(text->text, name);
    if (name.ends_with(", ")) name.resize(before);
  }
  return name;
}

// The state of the settings' switches, by the name the interface gives them.
std::optional<bool> SwitchState(const engine::Button& button, const InterfaceButtonTargets* targets) {
  // No value means that the button is not a switch, which differs from a switch that is off.
  if (targets == nullptr) return std::nullopt;
  const std::string_view named = targets->NameOf(button);
  const Settings& settings = *UIDux::State()->settings;
  if (named == InterfaceButtonTargets::kMusic) return settings.musicOn;
  if (named == InterfaceButtonTargets::kSound) return settings.fxOn;
  if (named == InterfaceButtonTargets::kHaptics) return settings.tapticOn;
  return std::nullopt;
}

glm::vec2 Centre(const engine::Button& button) {
  // The rectangle is x, y, width, height: (10, 20, 100, 40) has its centre at (60, 40).
  const glm::vec4 r = button.gameObject().GetComponent<engine::RectTransform>()->CanvasRect();
  return {r.x + r.z * 0.5f, r.y + r.w * 0.5f};
}

}  // namespace

engine::MirrorView ScreenReaderMirror::Describe(const engine::World& world, const BoardReading& reading) {
  engine::MirrorView view;
  view.pinsName = TranslationHelper::T(text::A11Y_PINS);
  view.boardName = TranslationHelper::T(text::A11Y_BOARD);
  const Panel::Type panel = UIDux::State()->panel->type();
  view.dialog = PanelName(panel);
  const auto* targets = InterfaceButtonTargets::Of(world);
  // The how-to-play pages lie over the settings; their way back says they are open.
  if (targets != nullptr) {
    if (const engine::Button* back = targets->Find(InterfaceButtonTargets::kRulesBack);
        back != nullptr && InterfaceButtonTargets::IsOnScreen(*back)) {
      // Replaces the panel name set above, since the store's panel type does not tell these pages
      // apart.
      view.dialog = TranslationHelper::T(text::SETTINGS_HOW_TO_PLAY);
    }
  }

  std::vector<engine::Button*> buttons;
  KeyboardPlay::ReachableButtons(world, buttons);
  for (const engine::Button* button : buttons) {
    std::string name = ButtonName(*button, targets);
    // A button without a name is left out, as there would be nothing to say for it.
    if (!name.empty()) view.buttons.push_back({std::move(name), Centre(*button), SwitchState(*button, targets)});
  }

  const auto master = MasterDux::State();
  const GridPtr grid = master->grid;
  // Without a board the view ends here, with the dialog and the buttons but no status, pins or
  // lines.
  if (!grid) return view;
  if (master->level) view.status = TranslationHelper::GetLevelWithNumnber(master->level->number());
  if (!grid->lines().empty()) {
    view.status += ", " + LinesLeftRenderer::Words(LinesLeftRenderer::LinesLeft(*grid),
                                                   static_cast<std::int32_t>(grid->lines().size()));
  }
  view.status +=
      ", " + TranslationHelper::T(text::COINS_TITLE) + " " + std::to_string(UIDux::State()->coins()->amount());
  // Pins are listed only while they can be played: no panel over the board and the game not yet
  // ended.
  if (panel == Panel::Type::hud && grid->state() == GridState::inProgress) {
    std::vector<PinTrigger*> triggers;
    world.FindObjectsOfType(triggers);
    std::erase_if(triggers, [](const PinTrigger* t) { return t->gameObject().IsDestroyed(); });
    // The search gives no order to rely on, so the pins are put in the order of their places in
    // the offered row.
    std::sort(triggers.begin(), triggers.end(), [](auto* a, auto* b) { return a->m_order < b->m_order; });
    for (const PinTrigger* trigger : triggers) {
      // Uses the same target as play scripts, so the point given to the reader is the one a
      // scripted touch on this pin would use.
      const auto at = engine::ScriptTargets::Resolve(world, OfferedPinTargets::kTarget,
                                                     std::to_string(trigger->m_order), engine::kReferenceResolution);
      // A panel on its way out still catches the touch a pin there would get.
      if (at.point && !engine::IsPointerOverUi(world, *at.point)) {
        view.pins.push_back({reading.PinName(trigger->m_id), *at.point, std::nullopt});
      }
    }
  }
  const auto& lines = grid->lines();
  for (std::size_t l = 0; l < lines.size(); ++l) {
    // Skipped lines still count in the index, so each line read keeps its number on the board.
    if (lines[l].state == LineState::unactive) continue;
    view.lines.push_back(reading.Line(l, lines[l]));
  }
  return view;
}

void ScreenReaderMirror::Start() {
  MasterDux::Stream()
      .Subscribe([this](const auto& state) {
        // Both are needed: the grid for the scored lines and the code for the words of a loss.
        if (state->grid && state->code) OnBoard(*state->grid, *state->code);
      })
      .AddTo(*this);
  UIDux::Stream()
      .Subscribe([this](const auto& state) {
        const std::int32_t coins = state->coins()->amount();
        // The first publication only sets the balance, so coins already owned are not announced.
        // Later, going from 100 to 130 announces 30, while falling from 130 to 80 is silent and
        // makes 80 the new base.
        if (coins_ && coins > *coins_) Announce(BoardReading::CoinsGained(coins - *coins_));
        coins_ = coins;
        const Panel::Type type = state->panel->type();
        if (type != panel_ && !PanelName(type).empty()) Announce(PanelName(type));
        // Stored for nameless panels too, so a panel opened again after a return to the board is
        // announced again.
        panel_ = type;
      })
      .AddTo(*this);
}

void ScreenReaderMirror::OnBoard(const Grid& grid, const std::vector<std::int32_t>& code) {
  const auto& lines = grid.lines();
  // Counts the unbroken run of completed lines from the first one; it stops at the first line in
  // another state.
  std::size_t scored = 0;
  while (scored < lines.size() && lines[scored].state == LineState::completed) ++scored;
  // A new board, or one played back from the save, is read in the view; only what happens next is said.
  if (grid.version() != boardVersion_) {
    boardVersion_ = grid.version();
    scoredLines_ = scored;
    // A board that arrives already ended counts as finished, so its result is not announced as if
    // it had just happened.
    finished_ = grid.state() != GridState::inProgress;
    return;
  }
  // Catches up when several lines were scored since the last publication: with one announced and
  // three scored, the lines at index 1 and 2 are read. This runs before the end check, so the
  // deciding line is heard before the result.
  for (; scoredLines_ < scored; ++scoredLines_) Announce(reading_.Line(scoredLines_, lines[scoredLines_]));
  if (finished_ || grid.state() == GridState::inProgress) return;
  // Set before the result is spoken, so later publications of the same ended board stop at the
  // check above.
  finished_ = true;
  if (grid.state() == GridState::find) {
    Announce(BoardReading::Won(static_cast<std::int32_t>(scored), static_cast<std::int32_t>(lines.size())));
  } else {
    Announce(reading_.Lost(code));
  }
}

void ScreenReaderMirror::Announce(const std::string& text) const {
  // With no reader installed the text is dropped, not kept for later.
  if (engine::ScreenReader* reader = engine::ScreenReader::Current()) reader->Announce(text);
}

void ScreenReaderMirror::Update() {
  engine::ScreenReader* reader = engine::ScreenReader::Current();
  if (reader == nullptr) return;
  const engine::World& world = engine::World::Current();
  // Until a first view has been shown every frame passes; after that only every sixth does. The
  // guided pin below is therefore sampled at the same pace.
  if (anyShown_ && world.time().frameCount % kDescribeEvery != 0) return;
  // The guided level's finger, said in words.
  const auto* guide = world.FindObjectOfType<TutoController>();
  // 0 stands for no pin being waited for, whether there is no guide or it is not running.
  const std::int32_t expected = guide != nullptr && guide->IsRunning() ? guide->ExpectedPin() : 0;
  if (expected != guided_ && expected != 0) {
    Announce(Filled(TranslationHelper::T(text::A11Y_GUIDED), "{pin}", reading_.PinName(expected)));
  }
  // Stored when it is 0 as well, so the same pin is announced again if the guide asks for it after
  // a pause.
  guided_ = expected;
  engine::MirrorView view = Describe(world, reading_);
  if (anyShown_ && view == shown_) return;
  // Shown before the move below, which leaves the local view without its contents.
  reader->Show(view);
  shown_ = std::move(view);
  anyShown_ = true;
}

}  // namespace pinlock
