#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pinlock {

// What the ad wrapper needs of a mobile ads SDK. The SDK may call the handlers on a thread of its
// own; every operation may be called from any thread.

struct AdRequest {
  std::vector<std::string> testDevices;
  bool tagForChildDirectedTreatment = false;
};

struct RewardedAdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> started;
  std::function<void()> rewarded;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

struct InterstitialAdHandlers {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leavingApplication;
};

// The SDK's one shared rewarded video ad.
class IRewardedAd {
 public:
  virtual ~IRewardedAd() = default;
  // Replaces the handlers; once this returns, no call of the old ones is still running.
  virtual void SetHandlers(RewardedAdHandlers handlers) = 0;
  virtual void Load(const AdRequest& request, const std::string& adUnitId) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
};

class IInterstitialAd {
 public:
  virtual ~IInterstitialAd() = default;
  virtual void SetHandlers(InterstitialAdHandlers handlers) = 0;
  virtual void Load(const AdRequest& request) = 0;
  [[nodiscard]] virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  // No event of this ad is raised once this returns.
  virtual void Destroy() = 0;
};

class IBannerView {
 public:
  virtual ~IBannerView() = default;
  virtual void Load(const AdRequest& request) = 0;
};

enum class BannerSize { standard };
enum class BannerPosition { bottom };

class IAdSdk {
 public:
  virtual ~IAdSdk() = default;
  // Starts the SDK; `done` gets the SDK's status text, on any thread, when it is ready.
  virtual void Initialize(std::function<void(const std::string& status)> done) = 0;
  [[nodiscard]] virtual IRewardedAd& RewardedAd() = 0;
  [[nodiscard]] virtual std::shared_ptr<IInterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  [[nodiscard]] virtual std::shared_ptr<IBannerView> CreateBanner(const std::string& adUnitId, BannerSize size,
                                                                  BannerPosition position) = 0;
};

}  // namespace pinlock
