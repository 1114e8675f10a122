#pragma once

#include <cstdint>
#include <string_view>

namespace pinlock {

// The row hash key of a store: a 64-bit number from the device's identifier, the settings' secret
// and the store's own changer, so rows copied from another device or another store fail their check.
class HashKeyForDevice {
 public:
  // With the secret from the settings and DeviceId::Get.
  [[nodiscard]] static std::int64_t GetHash(std::int64_t changer);
  // h = secret; for each UTF-16 unit c of the id: h = (h + c * changer) * secret, wrapping at 64 bits.
  [[nodiscard]] static std::int64_t GetHash(std::int64_t changer, std::int64_t secret, std::string_view deviceId);
};

}  // namespace pinlock
