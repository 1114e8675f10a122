#pragma once

#include <cstdint>

namespace pinlock {

// What a tutorial offers the pin triggers: whether a pin may be placed now, the step it takes when
// one is, and the sign it gives when one is not. The tutorial controller implements it and hands
// itself to the triggers.
class TutoGate {
 public:
  virtual ~TutoGate() = default;
  [[nodiscard]] virtual bool IsOk(std::int32_t pinId) = 0;
  virtual void Next() = 0;
  virtual void Refuse(std::int32_t pinId) = 0;
};

}  // namespace pinlock
