// The settings' "Back up progress" and "Restore progress" in the whole game: a backup made on one save
// restores into a fresh one, the game starting again at its level with its coins; a refused file says
// why in the settings and changes nothing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/level.hpp"
#include "core/master_dux.hpp"
#include "core/master_state.hpp"
#include "engine/script_targets.hpp"
#include "engine/ui/text.hpp"
#include "persistence/backup_files.hpp"
#include "persistence/da.hpp"
#include "persistence/user_db.hpp"
#include "play_fixture.hpp"
#include "services/text_keys.hpp"
#include "services/translation_helper.hpp"
#include "ui/panel.hpp"
#include "ui/ui_dux.hpp"
#include "ui/ui_state.hpp"
#include "ui/wallet.hpp"

namespace {

namespace text = pinlock::text;

class ProgressBackupPlay : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(game_.WaitForLevel()); }

  // Presses a button of the interface where it shows, once it can be pressed.
  void Press(const std::string& button) {
    ASSERT_TRUE(game_.StepUntil([&] {
      return engine::ScriptTargets::Resolve(game_.world(), "button", button, play_test::kCanvas).point.has_value();
    })) << button;
    const auto target = engine::ScriptTargets::Resolve(game_.world(), "button", button, play_test::kCanvas);
    game_.world().input().PushTouchStart({*target.point, 0});
    game_.Step(2);
  }

  void RestoreFrom(const std::string& fileText) {
    std::ofstream(pinlock::BackupFiles::DataFolderFile(), std::ios::binary) << fileText;
    Press("settings");
    Press("restoreProgress");
  }

  [[nodiscard]] static int Level() { return pinlock::MasterDux::State()->level->number(); }
  [[nodiscard]] static int Coins() { return pinlock::UIDux::State()->coins()->amount(); }

  // The line under the settings' rows, when it shows.
  [[nodiscard]] std::string Status() const {
    for (const engine::Text* t : Texts())
      if (t->gameObject().name() == "BackupStatus" && t->enabled()) return t->text;
    return {};
  }
  [[nodiscard]] std::vector<engine::Text*> Texts() const {
    std::vector<engine::Text*> texts;
    game_.world().FindObjectsOfType(texts);
    return texts;
  }

  play_test::PlayFixture game_;
};

TEST_F(ProgressBackupPlay, ABackupRestoredIntoAFreshSaveStartsTheGameAgainAtItsLevelAndCoins) {
  pinlock::DAInt(pinlock::UserDB::Instance()->db(), "levelNumber", 1).Set(9);
  pinlock::DAInt(pinlock::UserDB::Instance()->db(), "coins", 0).Set(250);
  Press("settings");
  Press("backUpProgress");
  EXPECT_EQ(Status(),
            pinlock::TranslationHelper::T(text::BACKUP_SAVED) + "\n" + pinlock::BackupFiles::DataFolderFile().string());
  std::ifstream in(pinlock::BackupFiles::DataFolderFile(), std::ios::binary);
  std::ostringstream backup;
  backup << in.rdbuf();
  ASSERT_FALSE(backup.str().empty());

  // A fresh save: nothing of the progress left, the game opened again.
  pinlock::UserDB::Instance()->db().RemoveAll();
  game_.StartAgain();
  ASSERT_TRUE(game_.WaitForLevel());
  ASSERT_EQ(Level(), 1);
  ASSERT_EQ(Coins(), 0);

  RestoreFrom(backup.str());
  EXPECT_TRUE(game_.StepUntil([] { return pinlock::MasterDux::Instance() == nullptr; }, 10))
      << "the game scene goes at once";
  ASSERT_TRUE(game_.WaitForLevel());
  EXPECT_EQ(Level(), 9);
  EXPECT_EQ(Coins(), 250);

  game_.StartAgain();
  ASSERT_TRUE(game_.WaitForLevel());
  EXPECT_EQ(Level(), 9) << "the restore was stored, not only shown";
  EXPECT_EQ(Coins(), 250);
}

TEST_F(ProgressBackupPlay, ARefusedOrMissingFileSaysWhyAndChangesNothing) {
  struct Case {
    const char* what;
    const char* file;  // none: no backup in the data folder
    std::string_view status;
  };
  const std::vector<Case> cases = {
      {"missing", nullptr, text::BACKUP_NONE_FOUND},
      {"cut short", "{\"format\": \"pinlock-save\", \"vers", text::BACKUP_REFUSED_DAMAGED},
      {"another version",
       "{\"format\": \"pinlock-save\", \"version\": 2, \"groupId\": 2, \"rows\": [], \"check\": \"00\"}",
       text::BACKUP_REFUSED_VERSION},
      {"changed", "{\"format\": \"pinlock-save\", \"version\": 1, \"groupId\": 2, \"rows\": [], \"check\": \"00\"}",
       text::BACKUP_REFUSED_CHANGED},
      {"not a backup", "[1, 2, 3]", text::BACKUP_REFUSED_NOT_A_BACKUP},
  };
  pinlock::DAInt(pinlock::UserDB::Instance()->db(), "coins", 0).Set(40);
  game_.StartAgain();
  ASSERT_TRUE(game_.WaitForLevel());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(pinlock::BackupFiles::DataFolderFile());
    if (c.file != nullptr) {
      RestoreFrom(c.file);
    } else {
      Press("settings");
      Press("restoreProgress");
    }
    game_.Step(30);
    EXPECT_EQ(Status().substr(0, pinlock::TranslationHelper::T(c.status).size()),
              pinlock::TranslationHelper::T(c.status));
    EXPECT_EQ(pinlock::UIDux::State()->panel->type(), pinlock::Panel::Type::settings) << "the game goes on";
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Coins(), 40);
    Press("closeSettings");
    game_.Step(60);  // the panel slides away
  }
}

}  // namespace
