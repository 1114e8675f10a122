/*
 * Plays haptics through the scene's service: the static calls look it up and forward to the
 * underscore methods. The playing ones check the on switch, initialize the haptics if needed and
 * then play. A played pattern adds its length to m_duration, which Update counts down each frame,
 * and a new pattern is refused until it runs out.
 */
#include "services/vibration_service.hpp"

#include <numeric>

namespace pinlock {

VibrationService::VibrationService(std::shared_ptr<IHaptics> haptics)
    : m_haptics(haptics ? std::move(haptics) : std::make_shared<HapticsRecorder>()) {}

// Quietly absent: haptics are a nicety, and pins are placed in scenes without the service too.
VibrationService* VibrationService::Live() noexcept {
  engine::World* world = engine::World::CurrentOrNull();
  if (world == nullptr) return nullptr;
  return static_cast<VibrationService*>(world->Registered(typeid(VibrationService)));
}

void VibrationService::Vibrate(const VibrationPattern& pattern) {
  if (auto* s = Live()) s->_Vibrate(pattern);
}
void VibrationService::Pop() {
  if (auto* s = Live()) s->_Pop();
}
void VibrationService::Peek() {
  if (auto* s = Live()) s->_Peek();
}
void VibrationService::Nope() {
  if (auto* s = Live()) s->_Nope();
}
void VibrationService::SetOn(bool isOn) {
  if (auto* s = Live()) s->_SetOn(isOn);
}
void VibrationService::Init() {
  if (auto* s = Live()) s->_Init();
}

void VibrationService::_Init() {
  // Start and the first effect both come through here, so the flag keeps the haptics from being
  // initialized twice.
  if (isInit) return;
  m_haptics->Initialize();
  isInit = true;
}

void VibrationService::_Vibrate(const VibrationPattern& pattern) {
  if (m_duration > 0.0f || !m_isOn) return;
  _Init();
  const std::int64_t total = std::accumulate(pattern.begin(), pattern.end(), std::int64_t{0});
  // Entries are summed as milliseconds: ten pairs of 100 and 20 make 1200, which blocks further
  // patterns for 1.2 seconds.
  m_duration += static_cast<float>(static_cast<double>(total) * 0.001);
  m_haptics->Vibrate(pattern, -1);
}

void VibrationService::_Pop() {
  if (!m_isOn) return;
  _Init();
  m_haptics->Pop();
}

void VibrationService::_Peek() {
  if (!m_isOn) return;
  _Init();
  m_haptics->Peek();
}

void VibrationService::_Nope() {
  if (!m_isOn) return;
  _Init();
  m_haptics->Nope();
}

void VibrationService::Start() { _Init(); }

void VibrationService::Update() {
  // The last step may end slightly below zero, which _Vibrate also takes as finished.
  if (m_duration > 0.0f) m_duration -= engine::World::Current().time().deltaTime;
}

}  // namespace pinlock
