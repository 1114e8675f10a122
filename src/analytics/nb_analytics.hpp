#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_events.hpp"
#include "analytics/analytics_sdk.hpp"
#include "analytics/provider_wrapper.hpp"
#include "engine/component.hpp"

namespace pinlock {

// The game's one door to analytics: every event goes, in order, to the analytics SDK provider
// (when `enableAnalyticsSdk`) and then to the debug provider (when `enabledDebug`).
//
// Events sent before the facade first becomes active wait and go out, in order, once it has
// built its providers; events sent while no facade exists are dropped (one warning per run).
class NbAnalytics final : public engine::Component {
 public:
  // The most events kept while waiting for the providers; older ones are dropped first.
  static constexpr std::size_t MAX_PENDING = 256;

  // Scene settings, read when the facade first becomes active.
  bool enableAnalyticsSdk = true;
  bool enabledDebug = true;
  std::shared_ptr<AnalyticsSdk> sdk;  // the SDK the first provider talks to
  std::string adNetworkName;          // sent with every ad event

  [[nodiscard]] static NbAnalytics* s_Instance() noexcept { return instance_; }

  static void Progress(const Progression& p);
  static void ResourceSource(const ICurrency& currency, std::int32_t amount, const IItemType& itemType,
                             std::string itemId);
  // The spend; the name is the game's own.
  static void ResourceShink(const ICurrency& currency, std::int32_t amount, const IItemType& itemType,
                            std::string itemId);
  static void Ad(AdAction action, std::string placementId);
  static void Design(const IDesign& d);
  static void SetDim(const IDim1& dim);
  static void SetDim(const IDim2& dim);
  static void SetDim(const IDim3& dim);

  void _Progress(const Progression& p);
  void _Resource(const Resource& r);
  void _Ad(const pinlock::Ad& a);
  void _Design(const IDesign& d);
  void _SetDim(const IDim1& dim);
  void _SetDim(const IDim2& dim);
  void _SetDim(const IDim3& dim);

  [[nodiscard]] const std::vector<std::unique_ptr<IProviderWrapper>>& providers() const noexcept { return providers_; }
  [[nodiscard]] bool ready() const noexcept { return ready_; }
  [[nodiscard]] std::size_t pendingCount() const noexcept { return pending_.size(); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  // Runs `send` at once when the providers exist, later otherwise.
  void Deliver(std::function<void()> send);
  void ForEach(const std::function<void(IProviderWrapper&)>& call);
  [[nodiscard]] static NbAnalytics* Target();

  static inline NbAnalytics* instance_ = nullptr;
  std::vector<std::unique_ptr<IProviderWrapper>> providers_;
  std::vector<std::function<void()>> pending_;
  bool ready_ = false;
  bool duplicate_ = false;
};

}  // namespace pinlock
