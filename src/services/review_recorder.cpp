/*
 * Numbers each store-review request, logs it, then passes the number to observers.
 */
#include "services/review_recorder.hpp"

#include "engine/log.hpp"

namespace pinlock {

void ReviewRecorder::RequestStoreReview() {
  const int count = ++count_;
  engine::Log::Info("review: store review requested");
  requested_.OnNext(count);
}

}  // namespace pinlock
