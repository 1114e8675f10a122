#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace pinlock {

// The device's identifier, the same in every run: it ties the save's row hashes to this device.
// $PINLOCK_DEVICE_ID when set (its value is the identifier); else an id for this game derived from
// the systemd machine id by a keyed hash (the machine id itself never leaves the machine); else a
// random id generated once and kept in the data folder as "device-id" and "device-id.copy" (a damaged
// one is restored from the other; with both unreadable, Get throws rather than lose the id).
class DeviceId {
 public:
  // `appId`: 32 hex digits (the settings' deviceAppId).
  [[nodiscard]] static std::string Get(std::string_view appId);
  // The same with the machine id file and the data folder given.
  [[nodiscard]] static std::string Get(std::string_view appId, const std::filesystem::path& machineIdFile,
                                       const std::filesystem::path& dataFolder);

  // HMAC-SHA256 of the app id keyed by the machine id, cut to 128 bits and marked as a random UUID:
  // 32 lower-case hex digits. Both inputs are 32 hex digits; std::invalid_argument otherwise.
  [[nodiscard]] static std::string AppSpecific(std::string_view machineId, std::string_view appId);
  // The machine id in the file, or nothing when it is missing, empty or not 32 hex digits.
  [[nodiscard]] static std::optional<std::string> ReadMachineId(const std::filesystem::path& file);
};

}  // namespace pinlock
