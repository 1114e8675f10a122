#pragma once

#include "analytics/analytics_events.hpp"

namespace pinlock {

// One analytics destination; the facade hands each event to every provider in turn.
class IProviderWrapper {
 public:
  virtual ~IProviderWrapper() = default;
  virtual void Init() = 0;
  virtual void Progression(const pinlock::Progression& p) = 0;
  virtual void Resource(const pinlock::Resource& r) = 0;
  virtual void Ad(const pinlock::Ad& a) = 0;
  virtual void Design(const IDesign& design) = 0;
  virtual void SetDim(const IDim1& d) = 0;
  virtual void SetDim(const IDim2& d) = 0;
  virtual void SetDim(const IDim3& d) = 0;
};

}  // namespace pinlock
