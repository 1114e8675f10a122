/*
 * Drives the reward for a won level from grant to claim. GrantWin pays the coins and moves the
 * stored gift progress, and the panel, shown afterwards, displays what the grant left behind;
 * claiming unlocks the animal and starts the next bar. Granting and showing are separate steps, so
 * a test can repeat either alone. Results are read from the view, the UI state and the store,
 * since these can differ: the state may offer a gift while the stored record names none. After a
 * Restart, BuildPanel has to run before the panel pointers are used again.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "collection_views/gift_progression_controller.hpp"
#include "collection_views/level_complete_reward.hpp"
#include "collection_views/open_gift_dispatcher.hpp"
#include "collection_views/unlock_animal.hpp"
#include "core/level_reducer.hpp"
#include "engine/audio.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "persistence/da.hpp"
#include "services/game_sounds.hpp"
#include "support/log_capture.hpp"
#include "ui/gift_progress.hpp"
#include "ui/wallet_reducer.hpp"
#include "views_fixture.hpp"

namespace {

using pinlock::AnimalId;
using pinlock::GiftProgressData;

// The level reward and the success panel as the scene wires them; Win() grants a board as the level
// flow does when it is won, then shows the panel.
class GiftTest : public views_test::ViewsTest {
 protected:
  // The steps go by the number of gifts claimed, not by the animal: with the defaults the first
  // bar takes three wins and the second five, whichever animal is due. If the owl is already
  // owned, the pig comes first and still takes three.
  void BuildPanel(std::vector<AnimalId> order = {AnimalId::owl, AnimalId::pig},
                  std::vector<std::int32_t> steps = {3, 5}) {
    reward = &scene->CreateObject("Reward").AddComponent<pinlock::LevelCompleteReward>();
    reward->m_toUnlock = std::move(order);
    reward->m_progress = std::move(steps);
    panel = &scene->CreateObject("Success");
    // Kept inactive while its parts are added, so that its first activation, in Show, finds every
    // field set.
    panel->SetActive(false);
    engine::GameObject& barObject = panel->CreateChild("Bar");
    bar = &barObject.AddComponent<pinlock::GiftProgressionController>();
    bar->m_frontProgress = &barObject.AddComponent<engine::Image>();
    bar->m_text = &barObject.CreateChild("Percent").AddComponent<engine::Text>();
    next = &panel->CreateChild("Next");
    claim = &panel->CreateChild("Claim");
    claim->AddComponent<engine::Button>();
    open = &claim->AddComponent<pinlock::OpenGiftDispatcher>();
    view = &panel->AddComponent<pinlock::UnlockAnimal>();
    view->m_withProgress = bar;
    view->m_continue = next;
    view->m_clamGift = claim;
    Step();
  }

  // The panel shows, the bar animates its second, the panel goes.
  void Show() {
    panel->SetActive(true);
    Step();
    // The bar runs for one second; the extra 0.05 s carries it past its end, so the text and fill
    // read afterwards are final.
    StepSeconds(1.05);
    // The tests look at the buttons after this. activeSelf gives an object's own flag, so hiding
    // the parent does not change the answer.
    panel->SetActive(false);
    Step();
  }
  void Win() {
    // A new board number for each win, as a repeated one is refused. The first call passes board 1
    // and level 2.
    EXPECT_TRUE(reward->GrantWin(++board, ++level));
    Show();
  }

  [[nodiscard]] static GiftProgressData Stored() { return pinlock::GiftProgress::Stored(); }

  pinlock::LevelCompleteReward* reward = nullptr;
  engine::GameObject* panel = nullptr;
  engine::GameObject* next = nullptr;
  engine::GameObject* claim = nullptr;
  pinlock::GiftProgressionController* bar = nullptr;
  pinlock::OpenGiftDispatcher* open = nullptr;
  pinlock::UnlockAnimal* view = nullptr;
  // These belong to the fixture and not to the scene, so a Restart leaves them counting and the
  // next win is again a new board.
  std::int32_t board = 0;
  std::int32_t level = 1;
};

TEST_F(GiftTest, TheBarStepsTowardsEachGiftAndAFullBarWaitsForItsClaim) {
  BuildPanel();
  struct Expect {
    std::string percent;
    bool due;
    GiftProgressData stored;
  };
  // Stored as step, index and gift. One win of three shows as 33% and two as 67%; the third fills
  // the bar and names the owl. The fourth changes nothing here, because a full bar holds its step
  // at 3 until the claim, though its coins are still paid.
  const std::vector<Expect> wins = {{"33%", false, {1, 0, AnimalId::none}},
                                    {"67%", false, {2, 0, AnimalId::none}},
                                    {"100%", true, {3, 0, AnimalId::owl}},
                                    {"100%", true, {3, 0, AnimalId::owl}}};  // a due gift waits
  for (std::size_t i = 0; i < wins.size(); ++i) {
    Win();
    EXPECT_EQ(bar->m_text->text, wins[i].percent) << "win " << i + 1;
    // The text is rounded to a whole percent, so it can differ from the fill by up to half a
    // percent: 1/3 is 0.3333 against 0.33.
    EXPECT_NEAR(bar->m_frontProgress->fillAmount, std::stof(wins[i].percent) / 100.0f, 0.005f) << "win " << i + 1;
    EXPECT_EQ(claim->activeSelf(), wins[i].due) << "win " << i + 1;
    EXPECT_EQ(next->activeSelf(), !wins[i].due) << "win " << i + 1;
    EXPECT_EQ(Stored(), wins[i].stored) << "win " << i + 1;
  }
  EXPECT_GT(Haptics("nope"), 5u) << "a tick per animation step";
  EXPECT_EQ(Coins(), 4 * 25) << "every win pays";
  EXPECT_EQ(CallsWith("\"LevelCompleted\"").size(), 4u);
  // Four wins from level 1 make this 5.
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), level) << "stored with the coins";

  // The claim starts the next bar, of five steps.
  open->OnClick();
  // The claim sets the step back to 0 and moves the index to 1, which selects the bar of five: the
  // next win shows 1/5, and the one after the restart 2/5.
  EXPECT_EQ(Stored(), (GiftProgressData{0, 1, AnimalId::none}));
  Win();
  EXPECT_EQ(bar->m_text->text, "20%");
  // The progress survives a restart.
  Restart();
  BuildPanel();
  Win();
  EXPECT_EQ(bar->m_text->text, "40%");
}

TEST_F(GiftTest, AWinIsGrantedOnceHoweverOftenItsPanelShows) {
  BuildPanel();
  Win();
  const std::string percent = bar->m_text->text;
  for (int i = 0; i < 20; ++i) {
    // Level 3 is passed while 2 is stored, so a repeat that got through would show in the level
    // check at the end as well as in the coins.
    EXPECT_FALSE(reward->GrantWin(board, level + 1)) << "the same board again";
    Show();
  }
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(pinlock::WalletReducer::StoredCoins(), 25);
  EXPECT_EQ(Stored(), (GiftProgressData{1, 0, AnimalId::none}));
  EXPECT_EQ(bar->m_text->text, percent);
  EXPECT_EQ(CallsWith("\"LevelCompleted\"").size(), 1u);
  EXPECT_EQ(pinlock::LevelReducer::storageLevelNumber(), level);
}

TEST_F(GiftTest, ADueGiftSurvivesARestartAndIsClaimedForFree) {
  pinlock::AnimalDB::FlagBuy(AnimalId::owl);
  BuildPanel();
  // The owl is owned, so the candidate is the next animal in the order.
  EXPECT_EQ(reward->GetCandidate(), AnimalId::pig);
  for (int i = 0; i < 3; ++i) Win();
  EXPECT_EQ(pinlock::UIDux::State()->gift, AnimalId::pig);
  Restart();  // closed before the claim
  EXPECT_EQ(pinlock::UIDux::State()->gift, AnimalId::pig) << "still on offer";
  BuildPanel();
  // Forgets the sounds of the three wins, so the counts below cover only this showing and the
  // claim.
  engine::Audio::Reset();
  Show();
  ASSERT_TRUE(claim->activeSelf());
  EXPECT_EQ(bar->m_text->text, "100%");
  auto count = [](pinlock::GameSound sound) {
    const auto played = engine::Audio::Recorder().Played();
    return std::count(played.begin(), played.end(), static_cast<engine::SoundId>(sound));
  };
  EXPECT_EQ(count(pinlock::GameSound::Gift), 1) << "the gift sounds once as the panel offers it";
  open->OnClick();  // what the claim button's click does
  EXPECT_EQ(count(pinlock::GameSound::Unlock), 1) << "and the claim as the animal is unlocked";
  EXPECT_TRUE(pinlock::AnimalDB::IsBuy(AnimalId::pig));
  EXPECT_EQ(pinlock::UIDux::State()->animal, AnimalId::pig);
  EXPECT_EQ(pinlock::UIDux::State()->gift, AnimalId::none);
  EXPECT_EQ(CallsWith("\"GiftProgress\"").size(), 1u) << "the bar paid, not a video";
  EXPECT_EQ(CallsWith("\"AdForGift\"").size(), 0u);
  EXPECT_EQ(CallsWith("\"pig\"").size(), 1u);
  // A second press claims nothing more; the claim holds after a restart.
  open->OnClick();
  EXPECT_EQ(CallsWith("\"pig\"").size(), 1u);
  Restart();
  EXPECT_TRUE(pinlock::AnimalDB::IsBuy(AnimalId::pig));
  EXPECT_EQ(pinlock::UIDux::State()->animal, AnimalId::pig);
  // The index is 1 and not 2: the second press did not move the bar on either.
  EXPECT_EQ(Stored(), (GiftProgressData{0, 1, AnimalId::none}));
}

TEST_F(GiftTest, AVideoGiftIsReportedAsOneAndLeavesTheBarAlone) {
  BuildPanel();
  Win();
  open->m_fromVideo = true;
  // One win of three is enough for the state to offer the owl, while the stored record names a
  // gift only once the bar is full. The video claim therefore leaves step 1 as it was.
  ASSERT_EQ(pinlock::UIDux::State()->gift, AnimalId::owl) << "offered for the video";
  open->OnClick();
  EXPECT_TRUE(pinlock::AnimalDB::IsBuy(AnimalId::owl));
  EXPECT_EQ(CallsWith("\"AdForGift\"").size(), 1u);
  EXPECT_EQ(Stored(), (GiftProgressData{1, 0, AnimalId::none}));
}

TEST_F(GiftTest, WithEveryAnimalOwnedTheBarStaysHiddenAndTheCoinsArePaid) {
  // These two are the whole unlock order that BuildPanel sets by default, so no candidate is left.
  pinlock::AnimalDB::FlagBuy(AnimalId::owl);
  pinlock::AnimalDB::FlagBuy(AnimalId::pig);
  BuildPanel();
  Win();
  EXPECT_EQ(view->candidate(), AnimalId::none);
  EXPECT_EQ(pinlock::UIDux::State()->gift, AnimalId::none);
  EXPECT_FALSE(bar->gameObject().activeSelf());
  EXPECT_TRUE(next->activeSelf());
  EXPECT_FALSE(claim->activeSelf());
  EXPECT_EQ(Stored(), GiftProgressData{}) << "the bar did not move";
  EXPECT_EQ(Coins(), 25);
  EXPECT_EQ(pinlock::WalletReducer::StoredCoins(), 25) << "stored at once";
}

TEST_F(GiftTest, AFullWalletReportsWhatItTook) {
  BuildPanel();
  // There is room for 10 of the 25 coins. The wallet stops at the largest value, and the report
  // has to give the 10 that were added.
  SetCoins(std::numeric_limits<std::int32_t>::max() - 10);
  calls.clear();
  Win();
  EXPECT_EQ(Coins(), std::numeric_limits<std::int32_t>::max());
  const auto paid = CallsWith("\"LevelCompleted\"");
  ASSERT_EQ(paid.size(), 1u);
  EXPECT_NE(paid[0].find("\"amount\":10"), std::string::npos) << paid[0];
}

TEST_F(GiftTest, ABarStoredBeforeGiftsWereKeptReadsWithNoGiftDueAndFillsAsBefore) {
  // Writes the raw text of a record with no gift field, before the panel is built. A missing field
  // reads as no gift, and the next win takes step 2 to a full bar.
  pinlock::DAObject<GiftProgressData>(pinlock::UserDB::Instance()->db(), pinlock::GiftProgress::KEY, {})
      .Import(R"({"step":2,"index":0})");
  BuildPanel();
  EXPECT_EQ(pinlock::UIDux::State()->gift, AnimalId::none);
  Win();
  EXPECT_EQ(Stored(), (GiftProgressData{3, 0, AnimalId::owl}));
  EXPECT_TRUE(claim->activeSelf());
}

TEST_F(GiftTest, AnUnreadableProgressRecordFallsBackToTheStartWithAnError) {
  pinlock::DAObject<GiftProgressData>(pinlock::UserDB::Instance()->db(), pinlock::GiftProgress::KEY, {})
      .Import(R"({"step": "two", "index": 0})");
  BuildPanel();
  // Captures from here on, so the error has to come from the read that the win itself makes. The
  // whole record falls back, and the win then counts as the first of three.
  testing_support::LogCapture log;
  Win();
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "progression"));
  EXPECT_EQ(bar->m_text->text, "33%");
  EXPECT_EQ(Stored(), (GiftProgressData{1, 0, AnimalId::none})) << "stored again, readable";
}

}  // namespace
