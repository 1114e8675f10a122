#include <gtest/gtest.h>

#include <algorithm>

#include "collection_views/gift_progression_controller.hpp"
#include "collection_views/open_gift_dispatcher.hpp"
#include "collection_views/unlock_animal.hpp"
#include "engine/audio.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "persistence/da.hpp"
#include "services/game_sounds.hpp"
#include "support/log_capture.hpp"
#include "ui/wallet_reducer.hpp"
#include "views_fixture.hpp"

namespace {

using pinlock::AnimalId;
using pinlock::GiftProgressionController;

// The success panel's rewards as the scene wires them; Win() shows the panel, as a won level does.
class GiftTest : public views_test::ViewsTest {
 protected:
  void BuildPanel(std::vector<AnimalId> order = {AnimalId::owl, AnimalId::pig},
                  std::vector<std::int32_t> steps = {3, 5}) {
    panel = &scene->CreateObject("Success");
    panel->SetActive(false);
    engine::GameObject& barObject = panel->CreateChild("Bar");
    bar = &barObject.AddComponent<GiftProgressionController>();
    bar->m_progress = std::move(steps);
    bar->m_frontProgress = &barObject.AddComponent<engine::Image>();
    bar->m_text = &barObject.CreateChild("Percent").AddComponent<engine::Text>();
    bar->m_onProgressDone.AddListener([this] { ++done; });
    next = &panel->CreateChild("Next");
    claim = &panel->CreateChild("Claim");
    claim->AddComponent<engine::Button>();
    open = &claim->AddComponent<pinlock::OpenGiftDispatcher>();
    reward = &panel->AddComponent<pinlock::UnlockAnimal>();
    reward->m_toUnlock = std::move(order);
    reward->m_withProgress = bar;
    reward->m_continue = next;
    reward->m_clamGift = claim;
    Step();
  }

  // The panel shows, the bar animates its second, the panel goes.
  void Win() {
    panel->SetActive(true);
    Step();
    StepSeconds(1.05);
    panel->SetActive(false);
    Step();
  }

  [[nodiscard]] GiftProgressionController::Data Stored() const { return bar->Stored(); }

  engine::GameObject* panel = nullptr;
  engine::GameObject* next = nullptr;
  engine::GameObject* claim = nullptr;
  GiftProgressionController* bar = nullptr;
  pinlock::OpenGiftDispatcher* open = nullptr;
  pinlock::UnlockAnimal* reward = nullptr;
  int done = 0;
};

TEST_F(GiftTest, TheBarStepsTowardsEachGiftAndStoresItsProgress) {
  BuildPanel();
  struct Expect {
    std::string percent;
    bool due;
    GiftProgressionController::Data stored;
  };
  const std::vector<Expect> wins = {{"33%", false, {1, 0}},
                                    {"67%", false, {2, 0}},
                                    {"100%", true, {0, 1}},
                                    {"20%", false, {1, 1}},
                                    {"40%", false, {2, 1}}};
  for (std::size_t i = 0; i < wins.size(); ++i) {
    Win();
    EXPECT_EQ(bar->m_text->text, wins[i].percent) << "win " << i + 1;
    EXPECT_NEAR(bar->m_frontProgress->fillAmount, std::stof(wins[i].percent) / 100.0f, 0.005f) << "win " << i + 1;
    EXPECT_EQ(claim->activeSelf(), wins[i].due) << "win " << i + 1;
    EXPECT_EQ(next->activeSelf(), !wins[i].due) << "win " << i + 1;
    EXPECT_EQ(Stored(), wins[i].stored) << "win " << i + 1;
  }
  EXPECT_EQ(done, 1);
  EXPECT_GT(Haptics("nope"), 5u) << "a tick per animation step";
  EXPECT_EQ(Coins(), 5 * 25) << "every win pays";
  EXPECT_EQ(CallsWith("\"LevelCompleted\"").size(), 5u);

  // The progress survives a restart.
  Restart();
  BuildPanel();
  Win();
  EXPECT_EQ(bar->m_text->text, "60%");
}

TEST_F(GiftTest, TheGiftIsTheFirstListedAnimalNotOwnedAndClaimingItMakesItActive) {
  pinlock::AnimalDB::FlagBuy(AnimalId::owl);
  BuildPanel();
  EXPECT_EQ(reward->GetCandidate(), AnimalId::pig);
  engine::Audio::Reset();
  for (int i = 0; i < 3; ++i) Win();
  EXPECT_EQ(pinlock::UIDux::State()->gift, AnimalId::pig);
  ASSERT_TRUE(claim->activeSelf());
  auto count = [](pinlock::GameSound sound) {
    const auto played = engine::Audio::Recorder().Played();
    return std::count(played.begin(), played.end(), static_cast<engine::SoundId>(sound));
  };
  EXPECT_EQ(count(pinlock::GameSound::Gift), 1) << "the gift sounds as it is offered, once";
  open->OnClick();  // what the claim button's click does
  EXPECT_EQ(count(pinlock::GameSound::Unlock), 1) << "and the claim as the animal is unlocked";
  EXPECT_TRUE(pinlock::AnimalDB::IsBuy(AnimalId::pig));
  EXPECT_EQ(pinlock::UIDux::State()->animal, AnimalId::pig);
  EXPECT_EQ(CallsWith("\"AdForGift\"").size(), 1u);
  EXPECT_EQ(CallsWith("\"pig\"").size(), 1u);
  // A second press claims nothing more.
  open->OnClick();
  EXPECT_EQ(CallsWith("\"AdForGift\"").size(), 1u);
}

TEST_F(GiftTest, WithEveryAnimalOwnedTheBarStaysHiddenAndTheCoinsArePaid) {
  pinlock::AnimalDB::FlagBuy(AnimalId::owl);
  pinlock::AnimalDB::FlagBuy(AnimalId::pig);
  BuildPanel();
  Win();
  EXPECT_EQ(reward->candidate(), AnimalId::none);
  EXPECT_EQ(pinlock::UIDux::State()->gift, AnimalId::none);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_EQ(Stored(), (GiftProgressionController::Data{0, 0})) << "the bar did not move";
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(pinlock::WalletReducer::StoredCoins(), 25) << "stored at once";
}

TEST_F(GiftTest, AnUnreadableProgressRecordFallsBackToTheStartWithAnError) {
  pinlock::DAObject<GiftProgressionController::Data>(pinlock::UserDB::Instance()->db(), GiftProgressionController::KEY,
                                                     {})
      .Import(R"({"step": "two", "index": 0})");
  BuildPanel();
  testing_support::LogCapture log;
  Win();
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "progression"));
  EXPECT_EQ(bar->m_text->text, "33%");
  EXPECT_EQ(Stored(), (GiftProgressionController::Data{1, 0})) << "stored again, readable";
}

}  // namespace
