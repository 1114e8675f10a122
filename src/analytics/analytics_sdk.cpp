/*
 * Turns each analytics call into a JSON object and hands it to Write, the one place that outputs
 * lines. Write stamps the object from the trail if there is one, sends it to the caller's stream
 * or appends it to the file, then publishes the same text to subscribers of Calls. One mutex
 * covers the trail, the output and the failure flag, so lines written from several threads do not
 * interleave.
 */
#include "analytics/analytics_sdk.hpp"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/log.hpp"

namespace pinlock {

AnalyticsSdk::AnalyticsSdk(std::filesystem::path file, std::shared_ptr<PlayerTrail> trail)
    : file_(std::move(file)), trail_(std::move(trail)) {}

AnalyticsSdk::AnalyticsSdk(std::ostream& out, std::shared_ptr<PlayerTrail> trail)
    : out_(&out), trail_(std::move(trail)) {}

void AnalyticsSdk::Initialize() {
  // The flag is only recorded: the other calls write whether or not this one has run.
  initialized_ = true;
  Write({{"call", "initialize"}});
}

void AnalyticsSdk::AddProgressionEvent(SdkProgressionStatus status, std::string_view progression01,
                                       std::optional<std::int32_t> score, std::int32_t linesUsed) {
  nlohmann::ordered_json call{
      {"call", "progression"}, {"status", static_cast<std::int32_t>(status)}, {"progression01", progression01}};
  if (score) call["score"] = *score;
  if (trail_) {
    // The lock must end with this block because Write takes the same non-recursive mutex; holding
    // it across that call would deadlock.
    std::lock_guard lock(mutex_);
    call["attempt"] = trail_->Attempt(status == SdkProgressionStatus::Start, progression01);
  }
  if (linesUsed > 0) call["lines"] = linesUsed;
  Write(call);
}

void AnalyticsSdk::AddResourceEvent(SdkFlowType flowType, std::string_view currency, float amount,
                                    std::string_view itemType, std::string_view itemId) {
  Write({{"call", "resource"},
         {"flowType", static_cast<std::int32_t>(flowType)},
         {"currency", currency},
         {"amount", amount},
         {"itemType", itemType},
         {"itemId", itemId}});
}

void AnalyticsSdk::AddAdEvent(SdkAdAction action, SdkAdType type, std::string_view sdkName,
                              std::string_view placement) {
  Write({{"call", "ad"},
         {"adAction", static_cast<std::int32_t>(action)},
         {"adType", static_cast<std::int32_t>(type)},
         {"adSdkName", sdkName},
         {"adPlacement", placement}});
}

void AnalyticsSdk::AddDesignEvent(std::string_view eventId) { Write({{"call", "design"}, {"eventId", eventId}}); }

void AnalyticsSdk::SetCustomDimension01(std::string_view value) {
  Write({{"call", "customDimension01"}, {"value", value}});
}
void AnalyticsSdk::SetCustomDimension02(std::string_view value) {
  Write({{"call", "customDimension02"}, {"value", value}});
}
void AnalyticsSdk::SetCustomDimension03(std::string_view value) {
  Write({{"call", "customDimension03"}, {"value", value}});
}

void AnalyticsSdk::Write(const nlohmann::ordered_json& call) {
  // Texts that are not valid UTF-8 are replaced, not refused: an event is never lost to a bad name.
  std::string line;
  {
    std::lock_guard lock(mutex_);
    if (trail_) {
      nlohmann::ordered_json stamped;
      trail_->Stamp(stamped);
      // Trail fields come first in the line, and a call's key of the same name replaces the
      // stamped value.
      for (const auto& [key, value] : call.items()) stamped[key] = value;
      line = stamped.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    } else {
      line = call.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    if (out_ != nullptr) {
      *out_ << line << '\n';
    } else {
      // Opened anew in append mode for each line, so earlier lines are kept and a write can
      // succeed again after one that failed.
      std::ofstream out(file_, std::ios::app | std::ios::binary);
      if (out) out << line << '\n';
      if ((!out || !out.flush()) && !reportedFailure_) {
        reportedFailure_ = true;
        engine::Log::Error("analytics: cannot write " + file_.string());
      }
    }
  }
  // Published after the lock is released, so a subscriber that records another event from its
  // handler does not block on the mutex.
  calls_.OnNext(line);
}

}  // namespace pinlock
