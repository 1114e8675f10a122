#pragma once

#include "analytics/provider_wrapper.hpp"
#include "log/nbl.hpp"

namespace pinlock {

// Writes each event as one debug line of the "NbAnalitcyDBD" logger.
class DebugWrapper final : public IProviderWrapper {
 public:
  static constexpr const char* TAG = "NbAnalitcyDBD";

  // Raises the tag's logger to verbose.
  DebugWrapper();

  void Init() override {}
  void Progression(const pinlock::Progression& p) override;
  void Resource(const pinlock::Resource& r) override;
  void Ad(const pinlock::Ad& a) override;
  void Design(const IDesign& design) override;
  void SetDim(const IDim1& d) override;
  void SetDim(const IDim2& d) override;
  void SetDim(const IDim3& d) override;

 private:
  Nbl& l;
};

}  // namespace pinlock
