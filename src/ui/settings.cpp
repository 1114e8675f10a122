/*
 * Maps a settings type to the bool that holds it; `lang` and values outside the enum reach the
 * default and throw.
 */
#include "ui/settings.hpp"

#include <stdexcept>

namespace pinlock {

bool Settings::IsToggleActive(Type t) const {
  switch (t) {
    case Type::fx:
      return fxOn;
    case Type::music:
      return musicOn;
    case Type::taptic:
      return tapticOn;
    case Type::reducedMotion:
      return reducedMotion;
    case Type::hard:
      return hardOn;
    case Type::highContrast:
      return highContrast;
    default:
      throw std::invalid_argument("type not managed");
  }
}

}  // namespace pinlock
