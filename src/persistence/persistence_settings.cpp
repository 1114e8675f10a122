/*
 * Copies the persistence section into one value and checks it, so a bad entry is reported under
 * its own settings key before a store uses it. Distinctness is checked once both values of a pair
 * are in.
 */
#include "persistence/persistence_settings.hpp"

#include <cctype>

namespace pinlock {

PersistenceSettings PersistenceSettings::From(const SettingsFile& settings) {
  PersistenceSettings s;
  s.userCipherKey = settings.CipherKey("persistence.userCipherKey");
  s.configCipherKey = settings.CipherKey("persistence.configCipherKey");
  s.localConfigCipherKey = settings.CipherKey("persistence.localConfigCipherKey");
  if (s.configCipherKey == s.userCipherKey)
    settings.Fail("persistence.configCipherKey", "must differ from userCipherKey");
  if (s.localConfigCipherKey == s.userCipherKey || s.localConfigCipherKey == s.configCipherKey)
    settings.Fail("persistence.localConfigCipherKey", "must differ from the two store keys");
  s.secret = settings.Int("persistence.secret");
  // An even secret loses the device hash's low bits; 0 makes every row hash 0, so any forged row would pass.
  if (s.secret % 2 == 0) settings.Fail("persistence.secret", "must be an odd integer");
  s.userChanger = settings.Int("persistence.userChanger");
  s.configChanger = settings.Int("persistence.configChanger");
  if (s.userChanger <= 0) settings.Fail("persistence.userChanger", "must be a positive integer");
  if (s.configChanger <= 0) settings.Fail("persistence.configChanger", "must be a positive integer");
  if (s.configChanger == s.userChanger) settings.Fail("persistence.configChanger", "must differ from userChanger");
  s.deviceAppId = settings.String("persistence.deviceAppId");
  // Starting from the length makes an empty text fail, although the loop below then has nothing to
  // look at.
  bool hex = s.deviceAppId.size() == 32;
  // isxdigit is undefined for negative values other than EOF, hence the cast. Upper and lower case
  // digits both pass.
  for (const char c : s.deviceAppId) hex = hex && std::isxdigit(static_cast<unsigned char>(c));
  if (!hex) settings.Fail("persistence.deviceAppId", "must be 32 hexadecimal digits");
  return s;
}

PersistenceSettings PersistenceSettings::Current() { return From(*SettingsFile::Current()); }

}  // namespace pinlock
