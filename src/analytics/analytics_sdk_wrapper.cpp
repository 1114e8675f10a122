/*
 * Adapts the game's event types to the analytics SDK: each event override unpacks its argument,
 * converts enumerations through the static helpers and makes a single SDK call. The two sides
 * number ad actions differently, so those values go through a table and not a cast. An unknown
 * progression status degrades to Undefined, while an unknown ad action throws before anything is
 * sent.
 */
#include "analytics/analytics_sdk_wrapper.hpp"

#include <array>
#include <stdexcept>

namespace pinlock {

AnalyticsSdkWrapper::AnalyticsSdkWrapper(std::shared_ptr<AnalyticsSdk> sdk, std::string adNetworkName)
    : sdk_(std::move(sdk)), adNetworkName_(std::move(adNetworkName)) {}

void AnalyticsSdkWrapper::Init() { sdk_->Initialize(); }

void AnalyticsSdkWrapper::Progression(const pinlock::Progression& p) {
  // A score that was never set travels as nullopt, so one explicitly set to 0 is still sent.
  sdk_->AddProgressionEvent(GetProgressionStatus(p.status), p.levelName,
                            p.withScore ? std::optional<std::int32_t>(p.score()) : std::nullopt, p.linesUsed);
}

void AnalyticsSdkWrapper::Resource(const pinlock::Resource& r) {
  // Both currency and itemType must be non-null here. The amount keeps its sign for a spend, since
  // the flow type alone carries the direction, and float holds whole amounts exactly up to
  // 16,777,216.
  sdk_->AddResourceEvent(GetFlowType(r.isSource), r.currency->Name(), static_cast<float>(r.amount), r.itemType->Name(),
                         r.itemId);
}

// Interstitial actions are reported as rewarded video too: the game has one ad type on this side.
void AnalyticsSdkWrapper::Ad(const pinlock::Ad& a) {
  sdk_->AddAdEvent(GetAction(a.action), SdkAdType::RewardedVideo, adNetworkName_, a.placementId);
}

void AnalyticsSdkWrapper::Design(const IDesign& design) { sdk_->AddDesignEvent(design.Value()); }
void AnalyticsSdkWrapper::SetDim(const IDim1& d) { sdk_->SetCustomDimension01(d.Name()); }
void AnalyticsSdkWrapper::SetDim(const IDim2& d) { sdk_->SetCustomDimension02(d.Name()); }
void AnalyticsSdkWrapper::SetDim(const IDim3& d) { sdk_->SetCustomDimension03(d.Name()); }

SdkProgressionStatus AnalyticsSdkWrapper::GetProgressionStatus(ProgressionStatus status) noexcept {
  switch (status) {
    case ProgressionStatus::Start:
      return SdkProgressionStatus::Start;
    case ProgressionStatus::Complete:
      return SdkProgressionStatus::Complete;
    case ProgressionStatus::Fail:
      return SdkProgressionStatus::Fail;
    default:
      return SdkProgressionStatus::Undefined;
  }
}

SdkFlowType AnalyticsSdkWrapper::GetFlowType(bool isSource) noexcept {
  return isSource ? SdkFlowType::Source : SdkFlowType::Sink;
}

// FaileToShow has value 1, picks entry 1 and becomes FailedShow, which is 3 for the SDK. The table
// must keep the order of AdAction, and an action added there throws until it has an entry here.
SdkAdAction AnalyticsSdkWrapper::GetAction(AdAction action) {
  // Indexed by the action's value.
  static constexpr std::array<SdkAdAction, 4> table = {SdkAdAction::Request, SdkAdAction::FailedShow, SdkAdAction::Show,
                                                       SdkAdAction::RewardReceived};
  const auto index = static_cast<std::int32_t>(action);
  if (index < 0 || index >= static_cast<std::int32_t>(table.size())) {
    throw std::out_of_range("Error enum conversion for " + std::to_string(index));
  }
  return table[static_cast<std::size_t>(index)];
}

}  // namespace pinlock
