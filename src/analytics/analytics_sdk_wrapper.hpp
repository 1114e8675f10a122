#pragma once

#include <memory>
#include <string>

#include "analytics/analytics_sdk.hpp"
#include "analytics/provider_wrapper.hpp"

namespace pinlock {

// Translates each event into the analytics SDK's calls and enumerations.
class AnalyticsSdkWrapper final : public IProviderWrapper {
 public:
  // `adNetworkName` is sent with every ad event (a setting: the ad network in use).
  AnalyticsSdkWrapper(std::shared_ptr<AnalyticsSdk> sdk, std::string adNetworkName);

  void Init() override;
  void Progression(const pinlock::Progression& p) override;
  void Resource(const pinlock::Resource& r) override;
  void Ad(const pinlock::Ad& a) override;
  void Design(const IDesign& design) override;
  void SetDim(const IDim1& d) override;
  void SetDim(const IDim2& d) override;
  void SetDim(const IDim3& d) override;

  [[nodiscard]] static SdkProgressionStatus GetProgressionStatus(ProgressionStatus status) noexcept;
  [[nodiscard]] static SdkFlowType GetFlowType(bool isSource) noexcept;
  // Throws "Error enum conversion for <value>" for a value outside the enumeration.
  [[nodiscard]] static SdkAdAction GetAction(AdAction action);

 private:
  std::shared_ptr<AnalyticsSdk> sdk_;
  std::string adNetworkName_;
};

}  // namespace pinlock
