/*
 * Extends the game store scene for the view tests with recorded haptics, recorded analytics and
 * helpers for the coins. Every time the scene is built, AddToScene puts in new services and
 * empties the list of calls, so a test sees only what the current run reported.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analytics/analytics_sdk.hpp"
#include "analytics/nb_analytics.hpp"
#include "engine/game_object.hpp"
#include "services/vibration_service.hpp"
#include "support/temp_dir.hpp"
#include "ui/game_store_fixture.hpp"
#include "ui/ui_dux.hpp"
#include "ui/wallet_reducer.hpp"

namespace views_test {

// The game store scene with haptics and analytics as well; every analytics call is kept in `calls`.
// Each run starts with its first frame stepped.
class ViewsTest : public ui_test::GameStoreTest {
 protected:
  void AddToScene(engine::GameObject& stores) override {
    haptics = std::make_shared<pinlock::HapticsRecorder>();
    vibration = &stores.AddComponent<pinlock::VibrationService>(haptics);
    auto& analytics = stores.AddComponent<pinlock::NbAnalytics>();
    analytics.enabledDebug = false;
    sdk = std::make_shared<pinlock::AnalyticsSdk>(temp.path() / "analytics.jsonl");
    analytics.sdk = sdk;
    // Emptied before subscribing, so that nothing from an earlier run is counted with this one.
    // AddTo ties the subscription to the analytics component.
    calls.clear();
    sdk->Calls().Subscribe([this](const std::string& line) { calls.push_back(line); }).AddTo(analytics);
    Step();
  }

  [[nodiscard]] double Now() const { return world->time().time; }

  // The wallet is changed by actions that spend or add, so this spends all there is and adds the
  // amount: 40 to 100 is minus 40, then plus 100. Spending first keeps a large amount from running
  // into the wallet's upper limit.
  static void SetCoins(std::int32_t amount) {
    const std::int32_t now = Coins();
    pinlock::UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Spend(now, pinlock::WalletReducer::UnpackCoins));
    pinlock::UIDux::Dispatch(pinlock::WalletReducer::ActionCreator::Add(amount, pinlock::WalletReducer::UnpackCoins));
  }
  [[nodiscard]] static std::int32_t Coins() { return pinlock::UIDux::State()->coins()->amount(); }

  [[nodiscard]] std::size_t Haptics(const std::string& name) const {
    std::size_t n = 0;
    for (const auto& e : haptics->Effects()) n += e.name == name ? 1 : 0;
    return n;
  }

  // The analytics calls that mention `fragment`.
  [[nodiscard]] std::vector<std::string> CallsWith(const std::string& fragment) const {
    // A plain substring search. Tests put the JSON quotes into the fragment so that it matches a
    // whole string and not a part of one.
    std::vector<std::string> out;
    for (const std::string& c : calls) {
      if (c.find(fragment) != std::string::npos) out.push_back(c);
    }
    return out;
  }

  testing_support::TempDir temp;
  pinlock::VibrationService* vibration = nullptr;
  std::shared_ptr<pinlock::HapticsRecorder> haptics;
  std::shared_ptr<pinlock::AnalyticsSdk> sdk;
  std::vector<std::string> calls;
};

}  // namespace views_test
