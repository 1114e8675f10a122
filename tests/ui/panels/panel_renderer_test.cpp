/*
 * Opens panels in the UI store and checks which objects and components follow. A PanelRenderer
 * compares the open type with its own and, through the ObjectVisibility beside it, shows or hides
 * a content child; a PanelToggleRenderer switches a list of components while one of its types is
 * open. Both act on published state, so a Step() stands between a dispatch and its check. A None
 * panel is ignored by the first but counts for the second as a type that is not listed.
 */
#include "ui/panels/panel_renderer.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "panels_fixture.hpp"
#include "ui/panels/panel_toggle_renderer.hpp"
#include "ui/widgets/object_visibility.hpp"

namespace {

using pinlock::Panel;

class PanelRendererTest : public panels_test::PanelsTest {
 protected:
  struct View {
    engine::GameObject* root;
    engine::GameObject* content;
  };

  View AddPanel(Panel::Type type) {
    engine::GameObject& root = Make(pinlock::MemberName(type));
    // The content is a child, so that hiding it leaves the root, and the renderer on it, active.
    engine::GameObject& content = root.CreateChild("content");
    // The 0.5 is the hide delay in seconds that the first test below waits out; showing takes
    // effect within a frame.
    root.AddComponent<pinlock::ObjectVisibility>(pinlock::ObjectVisibility::Settings{&content, 0.5f, 0.0f});
    root.AddComponent<pinlock::PanelRenderer>(type);
    root.SetActive(true);
    return {&root, &content};
  }
};

TEST_F(PanelRendererTest, ShowsItsPanelForItsTypeAndHidesItForAnyOther) {
  const View hud = AddPanel(Panel::Type::hud);
  const View success = AddPanel(Panel::Type::success);
  Step();
  EXPECT_TRUE(hud.content->activeSelf());
  EXPECT_FALSE(success.content->activeSelf());

  OpenPanel(Panel::Type::success);
  Step();
  EXPECT_TRUE(success.content->activeSelf());
  EXPECT_TRUE(hud.content->activeSelf()) << "the hud keeps its content during its hide delay";
  StepSeconds(0.5f);
  EXPECT_FALSE(hud.content->activeSelf());
}

TEST_F(PanelRendererTest, ANonePanelLeavesEveryPanelAsItIs) {
  const View hud = AddPanel(Panel::Type::hud);
  const View fail = AddPanel(Panel::Type::fail);
  Step();
  // Closing the first panel, which has no back link, leaves a None panel.
  pinlock::UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::closePanel());
  Step();
  ASSERT_EQ(pinlock::UIDux::State()->panel->type(), Panel::Type::None);
  // Twice the hide delay, so a hide that had been started would have taken effect by now.
  StepSeconds(1.0f);
  EXPECT_TRUE(hud.content->activeSelf());
  EXPECT_FALSE(fail.content->activeSelf());
}

TEST_F(PanelRendererTest, ARepeatedPublicationOfTheSamePanelChangesNothing) {
  const View hud = AddPanel(Panel::Type::hud);
  Step();
  auto* visibility = hud.root->GetComponent<pinlock::ObjectVisibility>();
  int published = 0;
  auto subscription = visibility->observer().Subscribe([&](const bool&) { ++published; });
  // Counting starts here, so that anything delivered by subscribing is left out.
  published = 0;
  // Opening the hud over the hud makes a new record, so the store does publish. The renderer has
  // to see that the type is unchanged and leave the visibility alone.
  OpenPanel(Panel::Type::hud);
  Step();
  AddCoins(5);
  Step();
  EXPECT_EQ(published, 0);
  EXPECT_TRUE(hud.content->activeSelf());
}

class PanelToggleRendererTest : public panels_test::PanelsTest {
 protected:
  // An empty component, needed here just for its enabled flag.
  struct Switchable : engine::Component {};

  std::vector<Switchable*> AddToggle(std::vector<Panel::Type> types, bool enable) {
    engine::GameObject& object = Make("toggle");
    // Two components, so that a toggle which reached just the first would be noticed.
    std::vector<Switchable*> components{&object.AddComponent<Switchable>(), &object.AddComponent<Switchable>()};
    pinlock::PanelToggleRenderer::Settings settings;
    settings.panelTypes = std::move(types);
    settings.enableComponent = enable;
    settings.components = {components[0], components[1]};
    object.AddComponent<pinlock::PanelToggleRenderer>(settings);
    object.SetActive(true);
    return components;
  }

  // Compares every component with the wanted value: passing false asks whether all are off, and a
  // mixed list fails either way.
  static bool AllEnabled(const std::vector<Switchable*>& components, bool enabled) {
    for (const Switchable* c : components) {
      if (c->enabled() != enabled) return false;
    }
    return true;
  }
};

TEST_F(PanelToggleRendererTest, WithEnableFalseTheComponentsAreOffExactlyWhileAListedPanelIsOpen) {
  const auto components = AddToggle({Panel::Type::shop}, false);
  Step();
  EXPECT_TRUE(AllEnabled(components, true)) << "hud";

  struct Case {
    Panel::Type open;
    bool enabled;
  };
  // The shop comes twice, each time followed by an unlisted panel, so the components must go off
  // and come back on more than once.
  for (const Case& c : {Case{Panel::Type::shop, false}, Case{Panel::Type::settings, true},
                        Case{Panel::Type::shop, false}, Case{Panel::Type::success, true}}) {
    OpenPanel(c.open);
    Step();
    EXPECT_TRUE(AllEnabled(components, c.enabled)) << pinlock::MemberName(c.open);
  }
  OpenPanel(Panel::Type::shop);
  Step();
  ASSERT_TRUE(AllEnabled(components, false));
  // Back to the settings, then on to a None panel past the end of the chain.
  for (int i = 0; i < 20 && pinlock::UIDux::State()->panel->type() != Panel::Type::None; ++i) {
    // Five opens on top of the hud need at most six closes. The limit of 20 ends the loop if None
    // is not reached, and the assertion below then fails.
    pinlock::UIDux::Dispatch(pinlock::PanelReducer::ActionCreator::closePanel());
  }
  Step();
  ASSERT_EQ(pinlock::UIDux::State()->panel->type(), Panel::Type::None);
  EXPECT_TRUE(AllEnabled(components, true)) << "None is not in the list";
}

TEST_F(PanelToggleRendererTest, WithEnableTrueTheComponentsAreOnExactlyWhileAListedPanelIsOpen) {
  const auto components = AddToggle({Panel::Type::success, Panel::Type::fail}, true);
  Step();
  EXPECT_TRUE(AllEnabled(components, false)) << "hud";
  OpenPanel(Panel::Type::fail);
  Step();
  EXPECT_TRUE(AllEnabled(components, true));
  // From one listed type straight to another: the components have to stay on.
  OpenPanel(Panel::Type::success);
  Step();
  EXPECT_TRUE(AllEnabled(components, true));
  OpenPanel(Panel::Type::hud);
  Step();
  EXPECT_TRUE(AllEnabled(components, false));
}

TEST_F(PanelToggleRendererTest, AComponentDestroyedMeanwhileIsSkipped) {
  const auto components = AddToggle({Panel::Type::shop}, true);
  Step();
  // After the next Step() this pointer must not be read any more; the check at the end uses the
  // second component alone.
  world->Destroy(*components[0]);
  Step();
  OpenPanel(Panel::Type::shop);
  Step();
  // The destroyed component came first in the list, so the second being on shows that the toggle
  // went past it.
  EXPECT_TRUE(components[1]->enabled());
}

}  // namespace
