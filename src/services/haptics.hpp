#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace pinlock {

// Millisecond durations alternating off and on, starting with off.
using VibrationPattern = std::vector<std::int64_t>;

// The phone's haptics library, as the game uses it.
class IHaptics {
 public:
  virtual ~IHaptics() = default;
  virtual void Initialize() = 0;
  // `repeat` is the index to loop from, -1 for once.
  virtual void Vibrate(const VibrationPattern& pattern, int repeat) = 0;
  virtual void Pop() = 0;   // a 50 ms tap
  virtual void Peek() = 0;  // a 100 ms tap
  virtual void Nope() = 0;  // two short taps: 0, 50, 50, 50
};

// Stand-in haptics: records the latest effects with their patterns (tests read them back) and logs each at
// debug level on the "Haptics" tag. Only the last kKept are kept, so a long session stays flat in memory.
class HapticsRecorder final : public IHaptics {
 public:
  struct Effect {
    std::string name;  // "pattern", "pop", "peek" or "nope"
    VibrationPattern pattern;
    int repeat = -1;
    double time = 0.0;  // game time when it played
    bool operator==(const Effect&) const = default;
  };

  static inline const VibrationPattern POP = {0, 50};
  static inline const VibrationPattern PEEK = {0, 100};
  static inline const VibrationPattern NOPE = {0, 50, 50, 50};
  static constexpr std::size_t kKept = 256;

  void Initialize() override;
  void Vibrate(const VibrationPattern& pattern, int repeat) override;
  void Pop() override { Record("pop", POP, -1); }
  void Peek() override { Record("peek", PEEK, -1); }
  void Nope() override { Record("nope", NOPE, -1); }

  // The kept effects, oldest first.
  [[nodiscard]] std::vector<Effect> Effects() const;
  // Every effect played since the start or the last Clear, kept or not.
  [[nodiscard]] std::int64_t PlayedCount() const;
  [[nodiscard]] int InitializeCount() const;
  void Clear();

 private:
  void Record(std::string name, const VibrationPattern& pattern, int repeat);

  mutable std::mutex mutex_;
  std::deque<Effect> effects_;
  std::int64_t played_ = 0;
  int initializeCount_ = 0;
};

// The device's haptics for the game scene: a program whose device has them installs a maker (the
// browser build vibrates through the page); without one the effects are only recorded.
using HapticsMaker = std::function<std::shared_ptr<IHaptics>()>;
void InstallDeviceHaptics(HapticsMaker make);
[[nodiscard]] std::shared_ptr<IHaptics> MakeDeviceHaptics();

}  // namespace pinlock
