/*
 * Folds a device identifier into a 64-bit number, starting from the secret; the short overload
 * only gathers the inputs for the long one.
 */
#include "persistence/hash_key_for_device.hpp"

#include "persistence/device_id.hpp"
#include "persistence/persistence_settings.hpp"
#include "persistence/utf16.hpp"

namespace pinlock {

std::int64_t HashKeyForDevice::GetHash(std::int64_t changer) {
  const PersistenceSettings settings = PersistenceSettings::Current();
  return GetHash(changer, settings.secret, DeviceId::Get(settings.deviceAppId));
}

std::int64_t HashKeyForDevice::GetHash(std::int64_t changer, std::int64_t secret, std::string_view deviceId) {
  // Unsigned arithmetic wraps modulo 2^64 where signed overflow would be undefined.
  const auto s = static_cast<std::uint64_t>(secret);
  const auto k = static_cast<std::uint64_t>(changer);
  std::uint64_t h = s;
  // With secret 3, changer 2 and id "A" (65), h goes from 3 to (3 + 130) * 3 = 399. An empty id
  // gives the secret itself.
  ForEachUtf16Unit(deviceId, [&](char16_t c) { h = (h + static_cast<std::uint64_t>(c) * k) * s; });
  return static_cast<std::int64_t>(h);
}

}  // namespace pinlock
