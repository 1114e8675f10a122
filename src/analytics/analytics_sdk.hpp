#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "analytics/player_trail.hpp"
#include "engine/rx/subject.hpp"

namespace pinlock {

// The analytics SDK's own enumerations (their numbers are what the SDK receives).
enum class SdkProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class SdkFlowType : std::int32_t { Undefined = 0, Source = 1, Sink = 2 };
enum class SdkAdAction : std::int32_t { Undefined = 0, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5 };
enum class SdkAdType : std::int32_t { Undefined = 0, RewardedVideo = 2 };

// Stand-in for the phone's analytics SDK: every call becomes one JSON line appended to a file
// (analytics.jsonl in the data folder), so a run can be inspected and tests can read it back.
// A file that cannot be written is reported once in the log; the game goes on.
// With a trail, every line also says who, in which session and when, and a progression line which
// attempt at its level it belongs to (the format: docs/analytics-events.md).
class AnalyticsSdk {
 public:
  explicit AnalyticsSdk(std::filesystem::path file, std::shared_ptr<PlayerTrail> trail = nullptr);
  // Lines go to `out` instead of a file (kept open by the caller, who checks it): many players' files
  // written at once, by the population simulation.
  AnalyticsSdk(std::ostream& out, std::shared_ptr<PlayerTrail> trail);

  void Initialize();
  // `linesUsed` (a fail or a win: the lines the board took) is written when above 0.
  void AddProgressionEvent(SdkProgressionStatus status, std::string_view progression01,
                           std::optional<std::int32_t> score = std::nullopt, std::int32_t linesUsed = 0);
  void AddResourceEvent(SdkFlowType flowType, std::string_view currency, float amount, std::string_view itemType,
                        std::string_view itemId);
  void AddAdEvent(SdkAdAction action, SdkAdType type, std::string_view sdkName, std::string_view placement);
  void AddDesignEvent(std::string_view eventId);
  void SetCustomDimension01(std::string_view value);
  void SetCustomDimension02(std::string_view value);
  void SetCustomDimension03(std::string_view value);

  [[nodiscard]] const std::filesystem::path& file() const noexcept { return file_; }
  [[nodiscard]] bool initialized() const noexcept { return initialized_; }
  // Each line as it is written (whether or not the file took it).
  [[nodiscard]] engine::Observable<std::string> Calls() const { return calls_.AsObservable(); }

 private:
  void Write(const nlohmann::ordered_json& call);

  std::filesystem::path file_;
  std::ostream* out_ = nullptr;
  std::shared_ptr<PlayerTrail> trail_;
  std::mutex mutex_;
  bool initialized_ = false;
  bool reportedFailure_ = false;
  engine::Subject<std::string> calls_;
};

}  // namespace pinlock
