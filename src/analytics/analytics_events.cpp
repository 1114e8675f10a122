/*
 * Supplies the text that events carry: printable names for the enumerations, level ids for
 * progressions, and the shared currency and item type objects. A Progression formats its id at
 * construction, whereas a Resource just points at vocabulary objects. Those are function-local
 * statics, so each is built on its first request and later callers get the same address.
 */
#include "analytics/analytics_events.hpp"

#include <fmt/format.h>

#include "analytics/an_vocabulary.hpp"

namespace pinlock {

std::string MemberName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Undefined:
      return "Undefined";
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
  }
  // Reached only by a value cast from outside the enumeration, for example 7, which gives "7".
  // Leaving out a default label lets compilers warn when a new enumerator has no case.
  return std::to_string(static_cast<std::int32_t>(status));
}

std::string MemberName(AdAction action) {
  switch (action) {
    case AdAction::Request:
      return "Request";
    case AdAction::FaileToShow:
      return "FaileToShow";
    case AdAction::Show:
      return "Show";
    case AdAction::RewardReceived:
      return "RewardReceived";
  }
  return std::to_string(static_cast<std::int32_t>(action));
}

Progression::Progression(ProgressionStatus status, std::string_view name)
    : status(status), levelName(fmt::format("level-{0}", name)) {}

// Level 12 becomes "level-12". The temporary string behind the view lives until the delegated
// constructor returns, and fmt::format has copied its characters by then.
Progression::Progression(ProgressionStatus status, std::int32_t levelNumber)
    : Progression(status, std::string_view(std::to_string(levelNumber))) {}

// The names differ in case ("Coins" against "hats"); they are sent as they are.
const AnCurrency& AnCurrency::Coins() {
  static const AnCurrency instance("Coins");
  return instance;
}
const AnCurrency& AnCurrency::Hats() {
  static const AnCurrency instance("hats");
  return instance;
}
const AnCurrency& AnCurrency::Animal() {
  static const AnCurrency instance("animal");
  return instance;
}

const AnItemType& AnItemType::RandomUnlock() {
  static const AnItemType instance("RandomUnlock");
  return instance;
}
const AnItemType& AnItemType::Hint() {
  static const AnItemType instance("Hint");
  return instance;
}
const AnItemType& AnItemType::AdForGem() {
  static const AnItemType instance("AdForGem");
  return instance;
}
const AnItemType& AnItemType::AdForGift() {
  static const AnItemType instance("AdForGift");
  return instance;
}
const AnItemType& AnItemType::LevelCompleted() {
  static const AnItemType instance("LevelCompleted");
  return instance;
}
const AnItemType& AnItemType::GiftProgress() {
  static const AnItemType instance("GiftProgress");
  return instance;
}

}  // namespace pinlock
