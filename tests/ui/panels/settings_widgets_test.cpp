/*
 * Checks three components that follow a setting: a switch button, an event source and a sliding
 * knob. A toggle reaches the store through a click or through Toggle() and is written to storage
 * at once, while the widgets learn of it when the store publishes, so the tests call Step()
 * between a change and the check of what is shown. Objects are built switched off, given their
 * fields and then switched on, because the switch and the knob first show their setting when they
 * are enabled.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.hpp"
#include "panels_fixture.hpp"
#include "support/log_capture.hpp"
#include "ui/panels/setting_button_widget.hpp"
#include "ui/panels/setting_knob_renderer.hpp"
#include "ui/panels/settings_event.hpp"
#include "ui/settings_reducer.hpp"

namespace {

using pinlock::Settings;

constexpr engine::Color kOn{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kOff{0.5f, 0.5f, 0.5f, 1.0f};
// Belongs to neither state of a switch, so an image that still has this colour has not been
// redrawn by its widget.
constexpr engine::Color kPainted{1.0f, 0.0f, 1.0f, 1.0f};

class SettingsWidgetsTest : public panels_test::PanelsTest {
 protected:
  struct Switch {
    engine::GameObject* object;
    engine::Button* button;
    engine::Image* image;
    pinlock::SettingButtonWidget* widget;
  };

  // The image and both looks go into the settings before the widget is added, and the object is
  // switched on last, so the first display already has them. The returned pointers are valid as
  // long as the created object exists.
  Switch AddSwitch(Settings::Type type) {
    engine::GameObject& object = Make("switch");
    auto& button = object.AddComponent<engine::Button>();
    auto& image = object.AddComponent<engine::Image>();
    pinlock::SettingButtonWidget::Settings settings;
    settings.type = type;
    settings.image = &image;
    settings.colorActive = {kOn, "switch_on"};
    settings.colorUnactive = {kOff, "switch_off"};
    auto& widget = object.AddComponent<pinlock::SettingButtonWidget>(settings);
    object.SetActive(true);
    return {&object, &button, &image, &widget};
  }

  // The listeners are added before the object is switched on, so the first raise is recorded too.
  // They hold the journal by reference, so it has to outlive the last raise. An entry joins the
  // state and the frame number, as in "off@2".
  pinlock::SettingsEvent& AddEvent(Settings::Type type, std::vector<std::string>& journal) {
    engine::GameObject& object = Make("event");
    auto& event = object.AddComponent<pinlock::SettingsEvent>(type);
    event.m_onActive.AddListener([&journal, this] { journal.push_back("on@" + Frame()); });
    event.m_onDisable.AddListener([&journal, this] { journal.push_back("off@" + Frame()); });
    object.SetActive(true);
    return event;
  }

  [[nodiscard]] std::string Frame() const { return std::to_string(world->time().frameCount); }
  static void Toggle(Settings::Type type) {
    pinlock::UIDux::Dispatch(pinlock::SettingsReducer::ActionCreator::toggle(type));
  }
};

TEST_F(SettingsWidgetsTest, ASwitchShowsItsSettingAndAClickTogglesAndStoresIt) {
  const Switch music = AddSwitch(Settings::Type::music);
  EXPECT_EQ(music.image->color, kOn) << "shown as soon as it is enabled";
  EXPECT_EQ(music.image->sprite, "switch_on");

  music.button->Click();
  EXPECT_FALSE(pinlock::SettingsReducer::StorageSettings().musicOn) << "stored at once";
  EXPECT_EQ(music.image->color, kOn) << "the view follows the publication";
  Step();
  EXPECT_EQ(music.image->color, kOff);
  EXPECT_EQ(music.image->sprite, "switch_off");

  music.button->Click();
  Step();
  EXPECT_EQ(music.image->color, kOn);
  EXPECT_TRUE(pinlock::SettingsReducer::StorageSettings().musicOn);
}

TEST_F(SettingsWidgetsTest, EachSwitchFollowsOnlyItsOwnSetting) {
  const Switch fx = AddSwitch(Settings::Type::fx);
  const Switch taptic = AddSwitch(Settings::Type::taptic);
  taptic.button->Click();
  Step();
  EXPECT_EQ(fx.image->color, kOn);
  EXPECT_EQ(taptic.image->color, kOff);
}

TEST_F(SettingsWidgetsTest, ASwitchEnabledAgainSkipsTheRecordItHasShownAndShowsANewOne) {
  const Switch fx = AddSwitch(Settings::Type::fx);
  Step();
  fx.object->SetActive(false);
  // Painted while the widget is disabled, so a redraw on enabling would show as kOn.
  fx.image->color = kPainted;
  fx.object->SetActive(true);
  EXPECT_EQ(fx.image->color, kPainted) << "the same settings record is not shown twice";

  fx.object->SetActive(false);
  Toggle(Settings::Type::fx);
  Step();
  EXPECT_EQ(fx.image->color, kPainted) << "a disabled switch does not follow";
  fx.object->SetActive(true);
  // The toggle made while the switch was disabled produced a new record, so enabling shows it at
  // once, without a Step().
  EXPECT_EQ(fx.image->color, kOff);
}

TEST_F(SettingsWidgetsTest, ALanguageSwitchIsNotManaged) {
  testing_support::LogCapture log;
  AddSwitch(Settings::Type::lang);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "type not managed"));
}

TEST_F(SettingsWidgetsTest, ASettingsEventRaisesItsStateAtStartThenOncePerChange) {
  std::vector<std::string> journal;
  AddEvent(Settings::Type::music, journal);
  Step();
  EXPECT_EQ(journal, std::vector<std::string>{"on@1"});

  Toggle(Settings::Type::music);
  Step();
  // Publications that leave the settings record alone raise nothing.
  AddCoins(10);
  OpenPanel(pinlock::Panel::Type::settings);
  // Frames 3 to 5 pass with the coin and panel changes, so the next toggle is raised in frame 6.
  Step(3);
  Toggle(Settings::Type::music);
  Step();
  EXPECT_EQ(journal, (std::vector<std::string>{"on@1", "off@2", "on@6"}));
}

TEST_F(SettingsWidgetsTest, ASettingsEventRaisesAgainForAnotherSwitchesChange) {
  std::vector<std::string> journal;
  AddEvent(Settings::Type::taptic, journal);
  Step();
  Toggle(Settings::Type::fx);  // a new settings record in which haptics are still on
  Step();
  // The second entry repeats "on" because the raise follows the new record, not a change of the
  // taptic value.
  EXPECT_EQ(journal, (std::vector<std::string>{"on@1", "on@2"}));
}

TEST_F(SettingsWidgetsTest, TheKnobJumpsWhenEnabledAndSlidesOnAChange) {
  engine::GameObject& track = Make("track");
  engine::GameObject& knob = track.CreateChild("knob");
  auto& knobRect = knob.AddComponent<engine::RectTransform>();
  pinlock::SettingKnobRenderer::Settings settings;
  settings.type = Settings::Type::music;
  settings.knob = &knobRect;
  settings.onX = 25.0f;
  settings.offX = -25.0f;
  settings.duration = 0.2f;
  track.AddComponent<pinlock::SettingKnobRenderer>(settings);
  track.SetActive(true);
  EXPECT_FLOAT_EQ(knobRect.anchoredPosition.x, 25.0f);

  Toggle(Settings::Type::music);
  // Two frames are shorter than the 0.2 s slide, so the knob is between its ends; the 0.25 s
  // stepped afterwards outlast what is left of it.
  Step(2);
  EXPECT_LT(knobRect.anchoredPosition.x, 25.0f);
  EXPECT_GT(knobRect.anchoredPosition.x, -25.0f);
  StepSeconds(0.25f);
  EXPECT_FLOAT_EQ(knobRect.anchoredPosition.x, -25.0f);
}

}  // namespace
