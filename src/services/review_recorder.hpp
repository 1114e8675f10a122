#pragma once

#include <atomic>

#include "engine/rx/subject.hpp"
#include "services/notification_kit.hpp"

namespace pinlock {

// Stand-in store-review prompt: counts the requests, logs each one, and tells its observers
// (a toast view shows them).
class ReviewRecorder final : public IReviewKit {
 public:
  void RequestStoreReview() override;

  [[nodiscard]] int RequestCount() const noexcept { return count_.load(); }
  // The running count after each request.
  [[nodiscard]] engine::Observable<int> Requested() const { return requested_.AsObservable(); }

 private:
  std::atomic<int> count_{0};
  engine::Subject<int> requested_;
};

}  // namespace pinlock
