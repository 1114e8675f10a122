/*
 * Yields one identifier string per device by trying sources in a fixed order: an environment
 * override, an id derived from the system's machine id, then a random id kept on disk. Control
 * enters at either form of DeviceId::Get, and KeptId touches the data folder only when no machine
 * id could be read. Machine id files and kept id files go through the same reader, so an accepted
 * id is 32 hex digits in lower case. The override is returned as given, without that check.
 */
#include "persistence/device_id.hpp"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "engine/log.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/replace_file.hpp"

namespace pinlock {
namespace {

constexpr const char* kDeviceIdFile = "device-id";

// Exactly 32 hex digits in either case, the 16 bytes that HexToBytes reads. A UUID spelled with
// dashes fails on its length.
bool IsHexId(std::string_view text) {
  if (text.size() != 32) return false;
  for (const char c : text) {
    // The cast is needed because a plain char above 0x7F may be negative, which isxdigit does not
    // accept.
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  }
  return true;
}

// Expects text that passed IsHexId. Byte i comes from digits 2i and 2i + 1, so "a0ff..." gives
// 0xA0, then 0xFF.
std::array<unsigned char, 16> HexToBytes(std::string_view hex) {
  std::array<unsigned char, 16> bytes{};
  for (std::size_t i = 0; i < 16; ++i)
    bytes[i] = static_cast<unsigned char>(std::stoi(std::string(hex.substr(2 * i, 2)), nullptr, 16));
  return bytes;
}

// Marks 16 bytes as a version 4 (random) UUID, as systemd does for its app-specific ids.
std::string AsUuidHex(std::array<unsigned char, 16> bytes) {
  // The low four bits stay and the high four become version 4: 0xAB turns into 0x4B.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
  // The low six bits stay and the top two become the variant bits 10: 0xFF turns into 0xBF, so the
  // 17th hex digit is 8, 9, a or b.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const unsigned char b : bytes) {
    hex.push_back(kDigits[b >> 4]);
    hex.push_back(kDigits[b & 0x0F]);
  }
  return hex;
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A missing file, an empty one and a malformed id give the same empty result, so a caller that
// must tell absent from damaged has to look for the file itself, as KeptId does.
std::optional<std::string> ReadIdFile(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  std::string line;
  std::getline(in, line);
  while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) line.pop_back();
  if (!IsHexId(line)) return std::nullopt;
  // One case for all ids lets KeptId compare its two files as plain text.
  return Lower(line);
}

std::string NewId() {
  std::array<unsigned char, 16> bytes{};
  // RAND_bytes reports success with 1; on another result the buffer may not be random and must not
  // become an id.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
    throw std::runtime_error("no random bytes for a device id");
  return AsUuidHex(bytes);
}

// Creates `file` with the line only when it does not exist yet: a process racing to create it first keeps
// its id, and an existing file is never replaced.
void CreateOnce(const std::filesystem::path& folder, const std::filesystem::path& file, const std::string& id) {
  // The temporary sits beside its target because link and rename work within one file system.
  // mkstemp overwrites the X's, so the string holds the real name afterwards.
  std::string temporary = (folder / (std::string(kDeviceIdFile) + ".new-XXXXXX")).string();
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0)
    throw std::system_error(errno, std::generic_category(), "cannot write a device id beside " + file.string());
  const std::string line = id + "\n";
  // A short write or a failed fsync counts as not written: the content must be on disk before the
  // final name appears, or a crash could leave an empty id file.
  const bool written = ::write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size()) && ::fsync(fd) == 0;
  ::close(fd);
  ::chmod(temporary.c_str(), 0644);
  // link refuses a taken name with EEXIST, so the test and the creation are one step; rename would
  // replace the other process's file.
  const int linked = written ? ::link(temporary.c_str(), file.c_str()) : -1;
  int linkError = errno;
  // A file system without hard links (the browser's) serves one process per folder: nobody to race.
  const bool noHardLinks = linkError == EMLINK || linkError == EPERM || linkError == ENOSYS || linkError == EOPNOTSUPP;
  std::error_code ignored;
  if (written && linked != 0 && noHardLinks && !std::filesystem::exists(file, ignored)) {
    // After a successful rename the temporary name is gone, so there is nothing left to unlink.
    if (::rename(temporary.c_str(), file.c_str()) == 0) return;
    linkError = errno;
  }
  ::unlink(temporary.c_str());
  if (!written) throw std::runtime_error("cannot write a device id beside " + file.string());
  // EEXIST is no error here: another process's id is in place, and KeptId reads it back.
  if (linked != 0 && linkError != EEXIST)
    throw std::system_error(linkError, std::generic_category(), "cannot keep the device id in " + file.string());
}

// The id ties every stored row to this device: it is kept twice ("device-id" and "device-id.copy"), each
// written atomically, and a damaged one is restored from the other. Never replaced by a new id while
// either file holds one, nor while a damaged file is in place: that would make every stored row
// unreadable for good.
std::string KeptId(const std::filesystem::path& dataFolder) {
  const auto file = dataFolder / kDeviceIdFile;
  const auto copy = dataFolder / (std::string(kDeviceIdFile) + ".copy");
  const auto kept = ReadIdFile(file);
  const auto copied = ReadIdFile(copy);
  if (kept) {
    // An unreadable copy compares unequal too, so this both creates and repairs it. When both
    // files hold different ids, the main file wins.
    if (copied != kept) ReplaceFile(copy, *kept + "\n");
    return *kept;
  }
  std::error_code error;
  // exists follows links and says false for a dangling one, although the name is taken; is_symlink
  // catches that case.
  const bool present = std::filesystem::exists(file, error) || std::filesystem::is_symlink(file, error);
  if (copied) {
    if (present) {
      const std::filesystem::path aside = file.string() + ".damaged";
      // The damaged file must leave its name before the restore below writes there, which keeps
      // its content for a later look.
      std::filesystem::rename(file, aside, error);
      if (error) throw std::runtime_error("device id file " + file.string() + " is damaged and cannot be moved aside");
      engine::Log::Warning("device id file " + file.string() + " was damaged; it is kept as " + aside.string() +
                           " and the id is restored from " + copy.string());
    }
    ReplaceFile(file, *copied + "\n");
    return *copied;
  }
  if (present) {
    throw std::runtime_error("device id file " + file.string() +
                             " is damaged and has no readable copy; it is left as it is, since a new id would make "
                             "the saved progress unreadable. Restore the file from a backup, or move it away to "
                             "start again with a new device id");
  }
  std::filesystem::create_directories(dataFolder);
  CreateOnce(dataFolder, file, NewId());
  // Reads the file back rather than using the generated id: if another process created it first,
  // both must return the id on disk.
  if (auto created = ReadIdFile(file)) {
    ReplaceFile(copy, *created + "\n");
    return *created;
  }
  throw std::runtime_error("cannot keep the device id in " + file.string());
}

}  // namespace

std::string DeviceId::AppSpecific(std::string_view machineId, std::string_view appId) {
  if (!IsHexId(machineId)) throw std::invalid_argument("machine id must be 32 hex digits");
  if (!IsHexId(appId)) throw std::invalid_argument("app id must be 32 hex digits");
  // The key is the 16 raw bytes, not the 32 characters, so the case of the hex digits does not
  // change the result.
  const auto key = HexToBytes(machineId);
  const auto message = HexToBytes(appId);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), message.data(), message.size(), digest, &length) ==
      nullptr)
    throw std::runtime_error("HMAC-SHA256 failed");
  std::array<unsigned char, 16> bytes{};
  // SHA-256 gives 32 bytes; the first 16 are kept, and AsUuidHex then overwrites six of their
  // bits.
  std::copy(digest, digest + 16, bytes.begin());
  return AsUuidHex(bytes);
}

std::optional<std::string> DeviceId::ReadMachineId(const std::filesystem::path& file) { return ReadIdFile(file); }

std::string DeviceId::Get(std::string_view appId, const std::filesystem::path& machineIdFile,
                          const std::filesystem::path& dataFolder) {
  if (const char* fixed = std::getenv("PINLOCK_DEVICE_ID"); fixed != nullptr && *fixed != '\0') return fixed;
  if (auto machine = ReadMachineId(machineIdFile)) return AppSpecific(*machine, appId);
  return KeptId(dataFolder);
}

std::string DeviceId::Get(std::string_view appId) {
  if (const char* fixed = std::getenv("PINLOCK_DEVICE_ID"); fixed != nullptr && *fixed != '\0') return fixed;
  // The first file with a well-formed id wins; a missing or malformed one falls through to the
  // next.
  for (const char* file : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    if (auto machine = ReadMachineId(file)) return AppSpecific(*machine, appId);
  }
  return KeptId(DataFolder::Path());
}

}  // namespace pinlock
