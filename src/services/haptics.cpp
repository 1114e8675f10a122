/*
 * Chooses the haptics the game uses and implements the recorder that stands in when no device
 * maker is installed. Every recorder effect goes through Record, and one mutex guards the list and
 * both counters.
 */
#include "services/haptics.hpp"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/world.hpp"
#include "log/nbl.hpp"

namespace pinlock {
namespace {
HapticsMaker& DeviceHapticsMaker() {
  static HapticsMaker make;
  return make;
}
}  // namespace

void InstallDeviceHaptics(HapticsMaker make) { DeviceHapticsMaker() = std::move(make); }

// The maker is looked up at each call, so a later install affects only later calls. An empty maker
// yields a new recorder each time.
std::shared_ptr<IHaptics> MakeDeviceHaptics() {
  const HapticsMaker& make = DeviceHapticsMaker();
  return make ? make() : std::make_shared<HapticsRecorder>();
}

void HapticsRecorder::Initialize() {
  std::lock_guard lock(mutex_);
  ++initializeCount_;
}

void HapticsRecorder::Vibrate(const VibrationPattern& pattern, int repeat) { Record("pattern", pattern, repeat); }

std::vector<HapticsRecorder::Effect> HapticsRecorder::Effects() const {
  std::lock_guard lock(mutex_);
  return {effects_.begin(), effects_.end()};
}

std::int64_t HapticsRecorder::PlayedCount() const {
  std::lock_guard lock(mutex_);
  return played_;
}

int HapticsRecorder::InitializeCount() const {
  std::lock_guard lock(mutex_);
  return initializeCount_;
}

// The Initialize count is kept.
void HapticsRecorder::Clear() {
  std::lock_guard lock(mutex_);
  effects_.clear();
  played_ = 0;
}

void HapticsRecorder::Record(std::string name, const VibrationPattern& pattern, int repeat) {
  const engine::World* world = engine::World::CurrentOrNull();
  const double time = world != nullptr ? world->time().time : 0.0;
  static Nbl& l = Nbl::Get("Haptics");
  if (l.d()) l._d("{0} [{1}] repeat {2}", name, fmt::join(pattern, ", "), repeat);
  std::lock_guard lock(mutex_);
  // The oldest effect makes room for the new one. After 300 plays 256 are kept, while PlayedCount
  // says 300.
  if (effects_.size() == kKept) effects_.pop_front();
  effects_.push_back({std::move(name), pattern, repeat, time});
  ++played_;
}

}  // namespace pinlock
