#pragma once

#include <array>
#include <string_view>

// Term keys of every text the game shows (lang/<language>.json). Views use these constants so
// that a renamed or missing key is a build error or a failing test, not a silent hole on screen.
namespace pinlock::text {

// The level title: the translation, a space, the number.
inline constexpr std::string_view LEVEL = "level";

inline constexpr std::string_view LOADING = "loading";

inline constexpr std::string_view HUD_SHOP = "hud.shop";
inline constexpr std::string_view HUD_SETTINGS = "hud.settings";
// The lines still to play: "{left}" and "{total}" are filled in; the last line has words of its own.
inline constexpr std::string_view HUD_LINES_LEFT = "hud.linesLeft";
inline constexpr std::string_view HUD_LAST_LINE = "hud.lastLine";

inline constexpr std::string_view SUCCESS_TITLE = "success.title";
inline constexpr std::string_view SUCCESS_REWARD = "success.reward";
inline constexpr std::string_view SUCCESS_NEXT = "success.next";
inline constexpr std::string_view SHARE = "share.button";
inline constexpr std::string_view SHARE_COPIED = "share.copied";
// How the level was won: "{used}" and "{total}" lines are filled in.
inline constexpr std::string_view SUCCESS_IN_LINES = "success.inLines";
inline constexpr std::string_view SUCCESS_GIFT_PROGRESS = "success.giftProgress";
inline constexpr std::string_view SUCCESS_CLAIM_GIFT = "success.claimGift";

inline constexpr std::string_view FAIL_TITLE = "fail.title";
inline constexpr std::string_view FAIL_MESSAGE = "fail.message";                 // while skipping is offered
inline constexpr std::string_view FAIL_MESSAGE_RESTART = "fail.messageRestart";  // while it is not
inline constexpr std::string_view FAIL_CODE = "fail.code";
inline constexpr std::string_view FAIL_RESTART = "fail.restart";
inline constexpr std::string_view FAIL_SKIP = "fail.skip";

inline constexpr std::string_view SETTINGS_TITLE = "settings.title";
inline constexpr std::string_view SETTINGS_MUSIC = "settings.music";
inline constexpr std::string_view SETTINGS_SOUND = "settings.sound";
inline constexpr std::string_view SETTINGS_HAPTICS = "settings.haptics";
inline constexpr std::string_view SETTINGS_REDUCED_MOTION = "settings.reducedMotion";
inline constexpr std::string_view SETTINGS_HIGH_CONTRAST = "settings.highContrast";
inline constexpr std::string_view SETTINGS_LANGUAGE = "settings.language";
inline constexpr std::string_view SETTINGS_HOW_TO_PLAY = "settings.howToPlay";
inline constexpr std::string_view SETTINGS_CLOSE = "settings.close";
// Whether the browser keeps the progress for good (persistent storage granted) or may clear it.
inline constexpr std::string_view SETTINGS_PROGRESS_KEPT = "settings.progressKept";
inline constexpr std::string_view SETTINGS_PROGRESS_MAY_BE_CLEARED = "settings.progressMayBeCleared";
// The settings' backup rows and the line under them that says how a backup or a restore went; a path
// may follow on a line of its own.
inline constexpr std::string_view SETTINGS_BACK_UP = "settings.backUp";
inline constexpr std::string_view SETTINGS_RESTORE = "settings.restore";
inline constexpr std::string_view BACKUP_SAVED = "backup.saved";
inline constexpr std::string_view BACKUP_DOWNLOADED = "backup.downloaded";
inline constexpr std::string_view BACKUP_FAILED = "backup.failed";
inline constexpr std::string_view BACKUP_NONE_FOUND = "backup.noneFound";
inline constexpr std::string_view BACKUP_UNREADABLE = "backup.unreadable";
inline constexpr std::string_view BACKUP_REFUSED_DAMAGED = "backup.refusedDamaged";
inline constexpr std::string_view BACKUP_REFUSED_CHANGED = "backup.refusedChanged";
inline constexpr std::string_view BACKUP_REFUSED_VERSION = "backup.refusedVersion";
inline constexpr std::string_view BACKUP_REFUSED_NOT_A_BACKUP = "backup.refusedNotABackup";
inline constexpr std::string_view BACKUP_RESTORE_FAILED = "backup.restoreFailed";

// The how-to-play pages: the basics with the three marks, repeated colours, worked examples and a
// whole level.
inline constexpr std::string_view RULES_TITLE = "rules.title";
inline constexpr std::string_view RULES_TEXT = "rules.text";
inline constexpr std::string_view RULES_MARK_OK = "rules.markOk";
inline constexpr std::string_view RULES_MARK_NOT_IN_PLACE = "rules.markNotInPlace";
inline constexpr std::string_view RULES_MARK_KO = "rules.markKo";
inline constexpr std::string_view RULES_AFTER_MARKS = "rules.afterMarks";
inline constexpr std::string_view RULES_REPEAT_TITLE = "rules.repeatTitle";
inline constexpr std::string_view RULES_REPEAT_TEXT = "rules.repeatText";
inline constexpr std::string_view RULES_REPEAT_TEXT_2 = "rules.repeatText2";
inline constexpr std::string_view RULES_EXAMPLES_TITLE = "rules.examplesTitle";
inline constexpr std::string_view RULES_CODE = "rules.code";
inline constexpr std::string_view RULES_YOUR_LINE = "rules.yourLine";
// One explanation per worked example, in the order of the examples page.
inline constexpr std::string_view RULES_EXAMPLE_1 = "rules.example1";
inline constexpr std::string_view RULES_EXAMPLE_2 = "rules.example2";
inline constexpr std::string_view RULES_EXAMPLE_3 = "rules.example3";
inline constexpr std::string_view RULES_EXAMPLE_4 = "rules.example4";
inline constexpr std::string_view RULES_EXAMPLE_5 = "rules.example5";
inline constexpr std::string_view RULES_LEVEL_TITLE = "rules.levelTitle";
// "Line", followed by a space and the line's number.
inline constexpr std::string_view RULES_LINE = "rules.line";
inline constexpr std::string_view RULES_LEVEL_TEXT = "rules.levelText";

inline constexpr std::string_view STATS_TITLE = "stats.title";
inline constexpr std::string_view STATS_PLAYED = "stats.played";
inline constexpr std::string_view STATS_WIN_RATE = "stats.winRate";
inline constexpr std::string_view STATS_CURRENT_STREAK = "stats.currentStreak";
inline constexpr std::string_view STATS_BEST_STREAK = "stats.bestStreak";
inline constexpr std::string_view STATS_LINES_PER_WIN = "stats.linesPerWin";
inline constexpr std::string_view STATS_EMPTY = "stats.empty";

// The daily lock lives apart from the levels.
inline constexpr std::string_view DAILY_TITLE = "daily.title";
inline constexpr std::string_view DAILY_WON = "daily.won";
inline constexpr std::string_view DAILY_WAITING = "daily.waiting";
inline constexpr std::string_view DAILY_ON_BOARD = "daily.onBoard";
// "{used}" is filled in.
inline constexpr std::string_view DAILY_SOLVED = "daily.solved";
inline constexpr std::string_view DAILY_LOST = "daily.lost";
inline constexpr std::string_view DAILY_TOMORROW = "daily.tomorrow";
inline constexpr std::string_view DAILY_EARLIER = "daily.earlier";
inline constexpr std::string_view DAILY_PLAY = "daily.play";
inline constexpr std::string_view DAILY_CONTINUE = "daily.continue";
inline constexpr std::string_view DAILY_BACK = "daily.back";
// Past dailies: counted apart from the streak.
inline constexpr std::string_view DAILY_PAST = "daily.past";
// The HUD's title while a daily is played.
inline constexpr std::string_view DAILY_HUD_TITLE = "daily.hudTitle";

inline constexpr std::string_view SHOP_TITLE = "shop.title";
inline constexpr std::string_view SHOP_TAB_HATS = "shop.tabHats";
inline constexpr std::string_view SHOP_TAB_ANIMALS = "shop.tabAnimals";
inline constexpr std::string_view SHOP_RANDOM_UNLOCK = "shop.randomUnlock";
inline constexpr std::string_view SHOP_ALL_OWNED = "shop.allOwned";
inline constexpr std::string_view SHOP_ANIMALS_BY_GIFT = "shop.animalsByGift";
inline constexpr std::string_view SHOP_CLOSE = "shop.close";

inline constexpr std::string_view GIFT_TITLE = "gift.title";
inline constexpr std::string_view GIFT_OPEN = "gift.open";
inline constexpr std::string_view GIFT_UNLOCKED = "gift.unlocked";
inline constexpr std::string_view GIFT_CONTINUE = "gift.continue";

inline constexpr std::string_view COINS_TITLE = "coins.title";
inline constexpr std::string_view COINS_FREE = "coins.free";
inline constexpr std::string_view COINS_WATCH_VIDEO = "coins.watchVideo";
inline constexpr std::string_view COINS_NOT_ENOUGH = "coins.notEnough";

inline constexpr std::string_view AD_TITLE = "ad.title";
inline constexpr std::string_view AD_WATCH_TO_END = "ad.watchToEnd";
inline constexpr std::string_view AD_CLOSE = "ad.close";

inline constexpr std::string_view TUTORIAL_TOUCH_PIN = "tutorial.touchPin";
inline constexpr std::string_view TUTORIAL_AFTER_FIRST_LINE = "tutorial.afterFirstLine";

inline constexpr std::string_view REVIEW_THANKS = "review.thanks";

// Shown once when the run can no longer be saved.
inline constexpr std::string_view NOTICE_UNSAVED = "notice.unsaved";

// The success panel's rewarded-ad offers and the test ads of the simulated ad network.
inline constexpr std::string_view SUCCESS_AD_OFFER = "success.adOffer";
inline constexpr std::string_view SUCCESS_AD_GIFT = "success.adGift";
inline constexpr std::string_view AD_TEST = "ad.test";
inline constexpr std::string_view AD_INTERSTITIAL = "ad.interstitial";
inline constexpr std::string_view AD_ENDS_IN = "ad.endsIn";
inline constexpr std::string_view AD_SKIP = "ad.skip";
inline constexpr std::string_view AD_BANNER = "ad.banner";
inline constexpr std::string_view AD_TEST_SCREEN = "ad.testScreen";

// Hard mode: its switch, and why a pin was refused. "{pin}" is a pin's name with its article (the
// pin kind's name after HARD_PIN_PREFIX), "{cell}" and "{inCell}" a cell's (its number from 1 after
// the prefix), so each language inflects them as it must.
inline constexpr std::string_view SETTINGS_HARD_MODE = "settings.hardMode";
inline constexpr std::string_view SETTINGS_HARD_MODE_LOCKED = "settings.hardModeLocked";
// "{count}" is filled in.
inline constexpr std::string_view STATS_HARD_WINS = "stats.hardWins";
inline constexpr std::string_view STATS_HINT_WINS = "stats.hintWins";
// The board's hint button, and why it is dimmed when no hint is left.
inline constexpr std::string_view HINT_BUTTON = "hint.button";
inline constexpr std::string_view HINT_NONE_LEFT = "hint.noneLeft";
inline constexpr std::string_view HINT_NEED_COINS = "hint.needCoins";
inline constexpr std::string_view HARD_NOT_IN_CODE = "hard.notInCode";
inline constexpr std::string_view HARD_CELL_IS = "hard.cellIs";
inline constexpr std::string_view HARD_NOT_IN_CELL = "hard.notInCell";
inline constexpr std::string_view HARD_NOT_WITH_LINE = "hard.notWithLine";
inline constexpr std::string_view HARD_PIN_PREFIX = "hard.pin.";
inline constexpr std::string_view HARD_CELL_PREFIX = "hard.cell.";
inline constexpr std::string_view HARD_IN_CELL_PREFIX = "hard.inCell.";

// Reminder bodies: every key with this prefix may be picked.
inline constexpr std::string_view NOTIFICATION_PREFIX = "notification.";
// The first reminder's body while today's daily lock is not played: outside the random bodies' prefix.
inline constexpr std::string_view REMINDER_DAILY = "reminder.daily";
// Catalogue display names: the prefix followed by the item's member name ("hat.hat3Crown", "animal.owl").
inline constexpr std::string_view HAT_NAME_PREFIX = "hat.";
inline constexpr std::string_view ANIMAL_NAME_PREFIX = "animal.";

// What a screen reader is told. A pin is its colour and its symbol ("{colour}", "{symbol}"); a line its
// number and its cells ("{number}", "{cells}"), each cell its pin and its mark ("{pin}", "{mark}").
inline constexpr std::string_view A11Y_PIN = "a11y.pin";
inline constexpr std::string_view A11Y_LINE = "a11y.line";
inline constexpr std::string_view A11Y_MARKED = "a11y.marked";
inline constexpr std::string_view A11Y_MARK_OK = "a11y.markOk";
inline constexpr std::string_view A11Y_MARK_NOT_IN_PLACE = "a11y.markNotInPlace";
inline constexpr std::string_view A11Y_MARK_KO = "a11y.markKo";
inline constexpr std::string_view A11Y_EMPTY = "a11y.empty";
inline constexpr std::string_view A11Y_PINS = "a11y.pins";
inline constexpr std::string_view A11Y_BOARD = "a11y.board";
// "{count}" is filled in.
inline constexpr std::string_view A11Y_COINS = "a11y.coins";
// The pin the guided level waits for: "{pin}" is filled in.
inline constexpr std::string_view A11Y_GUIDED = "a11y.guided";
inline constexpr std::string_view A11Y_PREVIOUS_PAGE = "a11y.previousPage";
inline constexpr std::string_view A11Y_NEXT_PAGE = "a11y.nextPage";
// A pin kind's colour and symbol: the prefix followed by its name in the designer data ("a11y.colour.sky",
// "a11y.symbol.star").
inline constexpr std::string_view A11Y_COLOUR_PREFIX = "a11y.colour.";
inline constexpr std::string_view A11Y_SYMBOL_PREFIX = "a11y.symbol.";

// Every fixed key above, for completeness checks of the translation files.
inline constexpr std::array ALL = {
    LEVEL,
    LOADING,
    HUD_SHOP,
    HUD_SETTINGS,
    HUD_LINES_LEFT,
    HUD_LAST_LINE,
    SUCCESS_TITLE,
    SUCCESS_REWARD,
    SUCCESS_NEXT,
    SHARE,
    SHARE_COPIED,
    SUCCESS_IN_LINES,
    SUCCESS_GIFT_PROGRESS,
    SUCCESS_CLAIM_GIFT,
    FAIL_TITLE,
    FAIL_MESSAGE,
    FAIL_MESSAGE_RESTART,
    FAIL_CODE,
    FAIL_RESTART,
    FAIL_SKIP,
    SETTINGS_TITLE,
    SETTINGS_MUSIC,
    SETTINGS_SOUND,
    SETTINGS_HAPTICS,
    SETTINGS_REDUCED_MOTION,
    SETTINGS_HIGH_CONTRAST,
    SETTINGS_LANGUAGE,
    SETTINGS_HOW_TO_PLAY,
    SETTINGS_CLOSE,
    SETTINGS_PROGRESS_KEPT,
    SETTINGS_PROGRESS_MAY_BE_CLEARED,
    SETTINGS_BACK_UP,
    SETTINGS_RESTORE,
    BACKUP_SAVED,
    BACKUP_DOWNLOADED,
    BACKUP_FAILED,
    BACKUP_NONE_FOUND,
    BACKUP_UNREADABLE,
    BACKUP_REFUSED_DAMAGED,
    BACKUP_REFUSED_CHANGED,
    BACKUP_REFUSED_VERSION,
    BACKUP_REFUSED_NOT_A_BACKUP,
    BACKUP_RESTORE_FAILED,
    RULES_TITLE,
    RULES_TEXT,
    RULES_MARK_OK,
    RULES_MARK_NOT_IN_PLACE,
    RULES_MARK_KO,
    RULES_AFTER_MARKS,
    RULES_REPEAT_TITLE,
    RULES_REPEAT_TEXT,
    RULES_REPEAT_TEXT_2,
    RULES_EXAMPLES_TITLE,
    RULES_CODE,
    RULES_YOUR_LINE,
    RULES_EXAMPLE_1,
    RULES_EXAMPLE_2,
    RULES_EXAMPLE_3,
    RULES_EXAMPLE_4,
    RULES_EXAMPLE_5,
    RULES_LEVEL_TITLE,
    RULES_LINE,
    RULES_LEVEL_TEXT,
    STATS_TITLE,
    STATS_PLAYED,
    STATS_WIN_RATE,
    STATS_CURRENT_STREAK,
    STATS_BEST_STREAK,
    STATS_LINES_PER_WIN,
    STATS_EMPTY,
    DAILY_TITLE,
    DAILY_WON,
    DAILY_WAITING,
    DAILY_ON_BOARD,
    DAILY_SOLVED,
    DAILY_LOST,
    DAILY_TOMORROW,
    DAILY_EARLIER,
    DAILY_PLAY,
    DAILY_CONTINUE,
    DAILY_BACK,
    DAILY_PAST,
    DAILY_HUD_TITLE,
    REMINDER_DAILY,
    SHOP_TITLE,
    SHOP_TAB_HATS,
    SHOP_TAB_ANIMALS,
    SHOP_RANDOM_UNLOCK,
    SHOP_ALL_OWNED,
    SHOP_ANIMALS_BY_GIFT,
    SHOP_CLOSE,
    GIFT_TITLE,
    GIFT_OPEN,
    GIFT_UNLOCKED,
    GIFT_CONTINUE,
    COINS_TITLE,
    COINS_FREE,
    COINS_WATCH_VIDEO,
    COINS_NOT_ENOUGH,
    AD_TITLE,
    AD_WATCH_TO_END,
    AD_CLOSE,
    TUTORIAL_TOUCH_PIN,
    TUTORIAL_AFTER_FIRST_LINE,
    REVIEW_THANKS,
    NOTICE_UNSAVED,
    SUCCESS_AD_OFFER,
    SUCCESS_AD_GIFT,
    AD_TEST,
    AD_INTERSTITIAL,
    AD_ENDS_IN,
    AD_SKIP,
    AD_BANNER,
    AD_TEST_SCREEN,
    SETTINGS_HARD_MODE,
    SETTINGS_HARD_MODE_LOCKED,
    STATS_HARD_WINS,
    STATS_HINT_WINS,
    HINT_BUTTON,
    HINT_NONE_LEFT,
    HINT_NEED_COINS,
    HARD_NOT_IN_CODE,
    HARD_CELL_IS,
    HARD_NOT_IN_CELL,
    HARD_NOT_WITH_LINE,
    A11Y_PIN,
    A11Y_LINE,
    A11Y_MARKED,
    A11Y_MARK_OK,
    A11Y_MARK_NOT_IN_PLACE,
    A11Y_MARK_KO,
    A11Y_EMPTY,
    A11Y_PINS,
    A11Y_BOARD,
    A11Y_COINS,
    A11Y_GUIDED,
    A11Y_PREVIOUS_PAGE,
    A11Y_NEXT_PAGE,
};

}  // namespace pinlock::text
