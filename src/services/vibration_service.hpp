#pragma once

#include <memory>

#include "engine/scene_singleton.hpp"
#include "services/haptics.hpp"

namespace pinlock {

// Plays haptic effects while haptics are on. A pattern asked for while another still runs is
// dropped, not queued; the short taps (pop, peek, nope) play over a running pattern.
// The static forms act on the scene's service and do nothing when there is none.
class VibrationService final : public engine::SceneSingleton<VibrationService> {
 public:
  explicit VibrationService(std::shared_ptr<IHaptics> haptics = std::make_shared<HapticsRecorder>());

  static void Vibrate(const VibrationPattern& pattern);
  static void Pop();
  static void Peek();
  static void Nope();
  static void SetOn(bool isOn);
  static void Init();

  void _Vibrate(const VibrationPattern& pattern);
  void _Pop();
  void _Peek();
  void _Nope();
  void _SetOn(bool isOn) noexcept { m_isOn = isOn; }
  void _Init();

  [[nodiscard]] IHaptics& haptics() const noexcept { return *m_haptics; }

  float m_duration = 0.0f;  // seconds left of the last pattern played
  bool m_isOn = true;       // scene setting; the taptic setting's events switch it
  bool isInit = false;

 protected:
  void Start() override;
  void Update() override;

 private:
  [[nodiscard]] static VibrationService* Live() noexcept;

  std::shared_ptr<IHaptics> m_haptics;
};

}  // namespace pinlock
