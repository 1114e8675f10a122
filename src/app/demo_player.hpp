#pragma once

#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/code_solver.hpp"
#include "engine/component.hpp"

namespace pinlock {

class AdRewardWidget;
class MasterState;

// Plays the game like a patient player, through the same touches a finger makes: it touches the
// offered pins where the camera shows them, choosing each line with a solver that agrees with all
// the feedback so far, and presses next level after a win and restart after a loss.
class DemoPlayer final : public engine::Component {
 public:
  struct Result {
    std::int32_t level = 0;
    bool won = false;
    std::int32_t lines = 0;  // lines used to win
  };
  // Called once per level played, when the board is won or lost and its panel's button can be pressed
  // (the screen then shows the result); returning false stops the player before it presses on.
  using OnLevelEnd = std::function<bool(const Result&)>;

  // Where a touch goes (a point on the canvas); by default into the world's input, as a finger's.
  // The browser build's test sends it back through the page as a real touch.
  using TouchSink = std::function<void(glm::vec2 canvasPoint)>;

  // With `shop`, after each win it also opens the shop and buys a random hat when the coins allow.
  // Gifts are claimed either way: a due gift is the only way on from the success panel.
  // An interstitial is always closed once it can be. With `ads`, after each win it also watches the
  // success panel's coin video and then its gift video, each when one is loaded, to the end.
  explicit DemoPlayer(OnLevelEnd onLevelEnd, bool shop = false, bool ads = false, TouchSink touch = {});

  // "level 7: won in 4 lines" or "level 7: lost".
  [[nodiscard]] static std::string Describe(const Result& result);
  [[nodiscard]] bool finished() const noexcept { return finished_; }
  // Why the player gave up, when it did: a level it could not play on.
  [[nodiscard]] const std::string& failure() const noexcept { return failure_; }
  [[nodiscard]] std::int32_t interstitialsClosed() const noexcept { return interstitialsClosed_; }
  [[nodiscard]] std::int32_t videosWatched() const noexcept { return videosWatched_; }
  [[nodiscard]] std::int32_t coinVideosWatched() const noexcept { return coinVideosWatched_; }

 protected:
  void Update() override;

 private:
  void Play(const MasterState& state, std::int32_t activeLine);
  // One step of the visit to the shop after a win; false once the visit is over.
  bool VisitShop();
  // While an ad is on screen: waits for its end and closes it. False when none shows.
  bool WatchAd();
  // On the success panel: presses a rewarded video not yet watched for this level, when it is loaded.
  bool PressVideo();
  [[nodiscard]] bool VideoLoaded(const std::string& placement);
  [[nodiscard]] static bool CanTouch(const std::string& button);
  bool Touch(const std::string& target, const std::string& argument);
  void Fail(std::string why);

  OnLevelEnd onLevelEnd_;
  bool shop_ = false;
  bool ads_ = false;
  bool coinVideoPressed_ = false;
  bool giftVideoPressed_ = false;
  std::int32_t interstitialsClosed_ = 0;
  std::int32_t videosWatched_ = 0;
  std::int32_t coinVideosWatched_ = 0;
  bool watchingCoins_ = false;
  double videoLoadWaitUntil_ = 0.0;
  std::vector<AdRewardWidget*> videoButtons_;
  enum class ShopVisit { none, open, look, buying, leave } visit_ = ShopVisit::none;
  double visitStep_ = 0.0;
  bool onHatTab_ = false;
  TouchSink touch_;
  std::int32_t levelVersion_ = -1;
  std::int32_t boardVersion_ = -1;
  std::int32_t guessLine_ = -1;
  std::int32_t learnedLines_ = 0;
  std::optional<CodeSolver> solver_;
  std::vector<std::int32_t> guess_;
  bool reported_ = false;
  bool finished_ = false;
  double nextActionAt_ = 0.0;
  double levelStartedAt_ = 0.0;
  std::string failure_;
};

}  // namespace pinlock
