#include <gtest/gtest.h>

#include <string>

#include "engine/log.hpp"
#include "support/log_capture.hpp"

namespace {

// An error nobody expected is a fault, even when the test's own checks pass: a test that provokes
// errors on purpose holds a LogCapture and checks them.
class UnexpectedErrorsFail final : public testing::EmptyTestEventListener {
 public:
  void OnTestStart(const testing::TestInfo&) override {
    listener_ = engine::Log::AddListener([](engine::Severity severity, std::string_view line) {
      if (severity == engine::Severity::Error && !testing_support::LogCapture::AnyAlive()) {
        ADD_FAILURE() << "unexpected error logged: " << line;
      }
    });
  }
  void OnTestEnd(const testing::TestInfo&) override { engine::Log::RemoveListener(listener_); }

 private:
  int listener_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedErrorsFail);
  return RUN_ALL_TESTS();
}
