/*
 * Sends game events through the wrapper and compares the JSON lines that the SDK writes to its
 * file. The wrapper translates the game's enums and flags into the SDK's numbers, and the SDK
 * appends one line per call, so the order of the file is the order of the calls. The remaining
 * tests cover what happens at the edges: a value without a translation, the initialisation, and a
 * file that cannot be written.
 */
#include "analytics/analytics_sdk_wrapper.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/an_vocabulary.hpp"
#include "support/log_capture.hpp"
#include "support/temp_dir.hpp"

using namespace pinlock;
using nlohmann::json;

namespace {

// A file that does not exist gives an empty list, while a line that is not valid JSON throws and
// fails the test.
std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> out;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) out.push_back(json::parse(line));
  return out;
}

// One text answers both Name and Value, so a single object can stand for a design event or any of
// the three dimensions. Since it fits all three SetDim overloads, callers must cast to pick one.
struct Named final : IDesign, IDim1, IDim2, IDim3 {
  explicit Named(std::string t) : text(std::move(t)) {}
  const std::string& Value() const override { return text; }
  const std::string& Name() const override { return text; }
  std::string text;
};

class AnalyticsSdkWrapperTest : public ::testing::Test {
 protected:
  // The folder is declared first because the SDK's path is built from it. Members are destroyed in
  // reverse order, so the wrapper and the SDK are gone before the folder is.
  testing_support::TempDir dir;
  std::shared_ptr<AnalyticsSdk> sdk = std::make_shared<AnalyticsSdk>(dir.path() / "analytics.jsonl");
  AnalyticsSdkWrapper wrapper{sdk, "localads"};
};

}  // namespace

TEST_F(AnalyticsSdkWrapperTest, EachEventBecomesOneSdkCallWithTheSdkNumbers) {
  // The score is set separately from the status, and a Progression without one must leave the key
  // out of the JSON rather than send 0. The cases below cover both forms.
  Progression scored(ProgressionStatus::Fail, "7");
  scored.SetScore(3);
  const Named design("tutorial:done"), dim("blue");

  struct Case {
    std::string name;
    std::function<void()> send;
    json expected;
  };
  const std::vector<Case> cases = {
      {"sink",
       [&] {
         // The leading flag picks the direction: false is a sink, sent as flowType 2, and true is
         // a source, sent as 1.
         wrapper.Resource({false, &AnCurrency::Coins(), 50, &AnItemType::RandomUnlock(), "coins"});
       },
       json::parse(R"({"call":"resource","flowType":2,"currency":"Coins","amount":50.0,
                       "itemType":"RandomUnlock","itemId":"coins"})")},
      {"source",
       [&] {
         wrapper.Resource({true, &AnCurrency::Hats(), 1, &AnItemType::RandomUnlock(), "hat3Crown"});
       },
       json::parse(R"({"call":"resource","flowType":1,"currency":"hats","amount":1.0,
                       "itemType":"RandomUnlock","itemId":"hat3Crown"})")},
      {"fail without score", [&] { wrapper.Progression(Progression(ProgressionStatus::Fail, "7")); },
       json::parse(R"({"call":"progression","status":3,"progression01":"level-7"})")},
      {"fail with score", [&] { wrapper.Progression(scored); },
       json::parse(R"({"call":"progression","status":3,"progression01":"level-7","score":3})")},
      {"start", [&] { wrapper.Progression(Progression(ProgressionStatus::Start, 12)); },
       json::parse(R"({"call":"progression","status":1,"progression01":"level-12"})")},
      {"complete", [&] { wrapper.Progression(Progression(ProgressionStatus::Complete, 12)); },
       json::parse(R"({"call":"progression","status":2,"progression01":"level-12"})")},
      {"undefined", [&] { wrapper.Progression(Progression(ProgressionStatus::Undefined, 1)); },
       json::parse(R"({"call":"progression","status":0,"progression01":"level-1"})")},
      {"out-of-range status", [&] { wrapper.Progression(Progression(static_cast<ProgressionStatus>(42), 1)); },
       json::parse(R"({"call":"progression","status":0,"progression01":"level-1"})")},
      {"ad request",
       [&] {
         wrapper.Ad({AdAction::Request, "p"});
       },
       json::parse(R"({"call":"ad","adAction":5,"adType":2,"adSdkName":"localads","adPlacement":"p"})")},
      {"ad failed",
       [&] {
         wrapper.Ad({AdAction::FaileToShow, "p"});
       },
       json::parse(R"({"call":"ad","adAction":3,"adType":2,"adSdkName":"localads","adPlacement":"p"})")},
      {"ad show",
       [&] {
         wrapper.Ad({AdAction::Show, "p"});
       },
       json::parse(R"({"call":"ad","adAction":2,"adType":2,"adSdkName":"localads","adPlacement":"p"})")},
      {"ad reward",
       [&] {
         // RewardReceived goes out as 4, although the test further down finds 4 itself outside the
         // AdAction table. The number is therefore looked up and not simply cast.
         wrapper.Ad({AdAction::RewardReceived, "p"});
       },
       json::parse(R"({"call":"ad","adAction":4,"adType":2,"adSdkName":"localads","adPlacement":"p"})")},
      {"design", [&] { wrapper.Design(design); }, json::parse(R"({"call":"design","eventId":"tutorial:done"})")},
      {"dim 1", [&] { wrapper.SetDim(static_cast<const IDim1&>(dim)); },
       json::parse(R"({"call":"customDimension01","value":"blue"})")},
      {"dim 2", [&] { wrapper.SetDim(static_cast<const IDim2&>(dim)); },
       json::parse(R"({"call":"customDimension02","value":"blue"})")},
      {"dim 3", [&] { wrapper.SetDim(static_cast<const IDim3&>(dim)); },
       json::parse(R"({"call":"customDimension03","value":"blue"})")},
  };
  // All events are sent before the file is read, so line i belongs to case i. The size check below
  // protects that indexing.
  for (const Case& c : cases) c.send();

  const auto lines = ReadLines(sdk->file());
  ASSERT_EQ(lines.size(), cases.size());
  for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(lines[i], cases[i].expected) << cases[i].name;
  // The amount is sent as a floating-point number.
  EXPECT_TRUE(lines[0]["amount"].is_number_float());
}

TEST_F(AnalyticsSdkWrapperTest, AnAdActionOutsideTheTableIsAnErrorNamingTheValue) {
  // The exception is caught by hand because its text matters here, and EXPECT_THROW would check
  // its type alone.
  try {
    wrapper.Ad({static_cast<AdAction>(4), "p"});
    FAIL() << "expected an error";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Error enum conversion for 4");
  }
  EXPECT_THROW((void)AnalyticsSdkWrapper::GetAction(static_cast<AdAction>(-1)), std::out_of_range);
  // The file appears with the first written call, so its absence proves that the failed conversion
  // stopped the event before anything reached the SDK.
  EXPECT_FALSE(std::filesystem::exists(sdk->file()));
}

TEST_F(AnalyticsSdkWrapperTest, InitInitialisesTheSdk) {
  wrapper.Init();
  EXPECT_TRUE(sdk->initialized());
  EXPECT_EQ(ReadLines(sdk->file()), std::vector<json>{json::parse(R"({"call":"initialize"})")});
}

TEST(AnalyticsSdk, AFileThatCannotBeWrittenIsReportedOnceAndCallsGoOn) {
  testing_support::TempDir dir;
  testing_support::LogCapture log;
  // The parent folder does not exist, so opening the file fails. Both calls still reach the
  // subscriber, while the error is logged once and not once per call.
  AnalyticsSdk sdk(dir.path() / "missing-folder" / "analytics.jsonl");
  std::vector<std::string> seen;
  auto sub = sdk.Calls().Subscribe([&](const std::string& line) { seen.push_back(line); });
  sdk.Initialize();
  sdk.AddDesignEvent("x");
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_EQ(log.Count(engine::Severity::Error), 1u);
  EXPECT_TRUE(log.Contains(engine::Severity::Error, "analytics: cannot write"));
}
