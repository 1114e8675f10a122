/*
 * Plays simulated players one after another and writes each one's analytics events to a file of
 * its own. The players share one Levels cache, so a puzzle and its sampled games are made once.
 * Live picks the days, Session the attempts of a day, and Attempt plays a game, reports it and
 * decides whether the player goes on. Time is simulated: the player moves now_ forward, and the
 * trail gets it through a callback. Each player draws from one random stream, so adding, removing
 * or reordering a draw changes what follows for the same seed.
 */
#include "funnel/population.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>

#include "analytics/an_vocabulary.hpp"
#include "analytics/analytics_sdk.hpp"
#include "analytics/analytics_sdk_wrapper.hpp"
#include "core/level_generator.hpp"
#include "engine/random.hpp"

namespace pinlock::funnel {
namespace {

using analysis::PlayerKind;

constexpr std::int64_t kSecond = 1000;
constexpr std::int64_t kHour = 3600 * kSecond;
constexpr std::int64_t kDay = 24 * kHour;
// Sampled games per level and kind; an attempt is one of them, drawn at random.
constexpr std::size_t kGamesPerLevel = 64;
constexpr const char* kVideoPlacement = "coins-for-ad";

// The SplitMix64 step: it spreads neighbouring inputs, such as consecutive keys, over the whole
// 64-bit range.
std::uint64_t Mix(std::uint64_t z) {
  z += 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::int32_t Seed32(std::uint64_t z) { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Mix(z))); }

std::string Hex(engine::Random& random, int words) {
  std::string hex;
  for (int i = 0; i < words; ++i) hex += fmt::format("{:08x}", random.NextUInt());
  return hex;
}

bool Chance(engine::Random& random, double p) { return random.value() < p; }

// The game's puzzles and sampled games, made as levels are first reached.
class Levels {
 public:
  // Keeps a reference to the design data, which must outlive the cache.
  Levels(const DesignData& design, std::uint64_t seed) : design_(design), seed_(seed) {}

  // The reference holds until a higher level is asked for, since Grow may then move the puzzles.
  // Levels index the vector directly, so slot 0 stays empty for players who start at 1.
  const LevelPuzzle& Puzzle(std::int32_t level) {
    Grow(level);
    auto& puzzle = puzzles_[static_cast<std::size_t>(level)];
    if (!puzzle) {
      // The generator gets a Random of its own, so making a puzzle takes no draws from the player
      // who happens to reach the level first.
      engine::Random random;
      puzzle = GeneratePuzzle(EntryForLevel(design_.levels, level), level, design_.MaxPinId(), random);
    }
    return *puzzle;
  }

  // Fills the sample for this level and kind on first use, then picks one game with the player's
  // own stream. The sample's seeds do not depend on the player, so the order in which players
  // arrive does not change it. The kind's value is used as an array index and must stay below the
  // size of kPlayerKinds.
  const analysis::GameResult& Game(std::int32_t level, PlayerKind kind, engine::Random& random) {
    const LevelPuzzle& puzzle = Puzzle(level);
    auto& games = games_[static_cast<std::size_t>(level)][static_cast<std::size_t>(kind)];
    if (games.empty()) {
      const analysis::Board board{puzzle.guess, puzzle.code, puzzle.lines};
      for (std::size_t g = 0; g < kGamesPerLevel; ++g) {
        // The game number is below 64 and fills bits 0 to 5, the kind starts at bit 8 and the
        // level at bit 20, so the parts do not overlap before the seed is mixed in.
        const auto key =
            seed_ ^ (static_cast<std::uint64_t>(level) << 20) ^ (static_cast<std::uint64_t>(kind) << 8) ^ g;
        games.push_back(analysis::PlayGame(kind, board, puzzle.lines, Seed32(key)));
      }
    }
    return games[static_cast<std::size_t>(random.Range(0, static_cast<std::int32_t>(games.size())))];
  }

 private:
  void Grow(std::int32_t level) {
    const auto size = static_cast<std::size_t>(level) + 1;
    if (puzzles_.size() < size) {
      puzzles_.resize(size);
      games_.resize(size);
    }
  }

  const DesignData& design_;
  std::uint64_t seed_;
  std::vector<std::optional<LevelPuzzle>> puzzles_;
  std::vector<std::array<std::vector<analysis::GameResult>, analysis::kPlayerKinds.size()>> games_;
};

// One simulated player from install to leaving (or the last day).
class SimulatedPlayer {
 public:
  // The options, levels and economy are kept by reference and must outlive the player. The trail's
  // callback holds `this`, so the object must stay where it was built.
  SimulatedPlayer(std::ostream& out, std::int32_t index, const PopulationOptions& options, Levels& levels,
                  const EconomyDesign& economy)
      : random_(Seed32(options.seed * 0x100000001B3ull + static_cast<std::uint64_t>(index))),
        options_(options),
        levels_(levels),
        economy_(economy) {
    skill_ = random_.value();
    // Ranges from 0.55 to 0.95, so even the least persistent player comes back on more than half
    // of the days when not frustrated.
    persistence_ = 0.55 + 0.4 * random_.value();
    videoTaste_ = random_.value();
    trail_ = std::make_shared<PlayerTrail>(Hex(random_, 4), "", [this] { return now_; });
    sdk_ = std::make_shared<AnalyticsSdk>(out, trail_);
    wrapper_ = std::make_unique<AnalyticsSdkWrapper>(sdk_, "simulated");
  }

  // Each line as the player's provider writes it.
  [[nodiscard]] engine::Observable<std::string> Lines() const { return sdk_->Calls(); }

  // Install days fall in the first third of the period, which leaves later days for returning or
  // dropping out; the max keeps the range from being empty when there are fewer than three days.
  void Live(PopulationSummary& summary) {
    const std::int32_t installDay = random_.Range(0, std::max(1, options_.days / 3));
    for (std::int32_t day = installDay; day < options_.days && !gone_; ++day) {
      // Halved on each day, played or not, so time away heals. With persistence 0.75, a
      // frustration of 0.4 drops to 0.2 overnight and the chance to return is 0.75 * 0.8 = 0.6.
      // The install day is always played.
      frustration_ *= 0.5;
      if (day > installDay && !Chance(random_, persistence_ * (1.0 - frustration_))) continue;
      // Sessions start on a whole minute from 08:00 on, within a window of fourteen hours.
      now_ = options_.firstDayMs + day * kDay + 8 * kHour + random_.Range(0, 14 * 60) * 60 * kSecond;
      Session(summary);
    }
    summary.highestLevel = std::max(summary.highestLevel, highestStarted_);
  }

 private:
  void Session(PopulationSummary& summary) {
    trail_->SetSession(Hex(random_, 2));
    wrapper_->Init();
    const std::int32_t attempts = random_.Range(3, 13);
    for (std::int32_t a = 0; a < attempts && !gone_; ++a) {
      ++summary.attempts;
      // False covers both leaving for good and merely stopping for the day; gone_ tells them apart
      // for the loop in Live.
      if (!Attempt()) break;
      now_ += 5 * kSecond;
    }
  }

  // False when the session ends after this attempt.
  bool Attempt() {
    const LevelPuzzle& puzzle = levels_.Puzzle(level_);
    wrapper_->Progression(Progression(ProgressionStatus::Start, level_));
    highestStarted_ = std::max(highestStarted_, level_);
    const analysis::GameResult& game = levels_.Game(level_, Kind(), random_);
    // A game of 4 lines takes 15 + 4 * 12 = 63 seconds.
    now_ += 15 * kSecond + game.linesUsed * 12 * kSecond;
    Progression end(game.won ? ProgressionStatus::Complete : ProgressionStatus::Fail, level_);
    end.linesUsed = game.won ? game.linesUsed : puzzle.lines;
    wrapper_->Progression(end);
    // Won on the last or next to last line: 7 or 8 of 8. It is worked out before Win moves the
    // player to the next level.
    const bool narrow = game.won && game.linesUsed >= puzzle.lines - 1;
    if (game.won) {
      Win();
    } else {
      ++failsHere_;
      frustration_ = std::min(0.8, frustration_ + 0.15);
    }
    // A second loss in a row at a level, with persistence 0.75, gives (0.006 + 0.03 * 2) * 0.85,
    // about 5.6 %. The loss part stops growing at five losses. The last factor lies between 0.65
    // and 1.05, so persistent players leave less often.
    const double leave =
        (0.006 + (game.won ? 0.0 : 0.03 * std::min(failsHere_, 5)) + (narrow ? 0.02 : 0.0)) * (1.6 - persistence_);
    if (Chance(random_, leave)) {
      gone_ = true;
      return false;
    }
    // From the third loss at a level on, one loss in four on average moves the player on without a
    // win.
    if (!game.won && failsHere_ >= 3 && Chance(random_, 0.25)) NextLevel();
    return !Chance(random_, game.won ? 0.12 : 0.35);
  }

  // A player of skill 0.3 plays about three attempts in ten as consistent and the rest as casual;
  // above 0.8 the better attempts are careful ones. A fixed kind takes no draw, so the same seed
  // then gives a different run of chances.
  PlayerKind Kind() {
    if (options_.kind) return *options_.kind;
    if (!Chance(random_, skill_)) return PlayerKind::casual;
    return skill_ > 0.8 ? PlayerKind::careful : PlayerKind::consistent;
  }

  // NextLevel must come last: it clears failsHere_, which the video chance reads, and the coin and
  // video events belong to the level just won.
  void Win() {
    Earn(economy_.levelCompleteCoins, AnItemType::LevelCompleted(), "level-complete");
    // After two losses and with a taste of 0.5 the chance is (0.03 + 0.2) * 0.5 = 11.5 %. Losses
    // beyond the fourth add nothing.
    if (Chance(random_, (0.03 + 0.1 * std::min(failsHere_, 4)) * videoTaste_)) {
      for (const AdAction action : {AdAction::Request, AdAction::Show, AdAction::RewardReceived}) {
        wrapper_->Ad({action, kVideoPlacement});
      }
      Earn(economy_.adRewardCoins, AnItemType::AdForGem(), kVideoPlacement);
    }
    if (!economy_.hatPrices.empty()) {
      // Past the end of the list the last price repeats: with three prices, the fifth hat costs
      // what the third did.
      const std::int32_t price = economy_.hatPrices[std::min(hats_, economy_.hatPrices.size() - 1)];
      if (coins_ >= price && Chance(random_, 0.35)) {
        coins_ -= price;
        ++hats_;
        wrapper_->Resource({false, &AnCurrency::Coins(), price, &AnItemType::RandomUnlock(), "coins"});
      }
    }
    frustration_ = std::max(0.0, frustration_ - 0.1);
    NextLevel();
  }

  // The balance and the reported event change together, so coins_ matches what the analytics say
  // was earned and spent.
  void Earn(std::int32_t coins, const IItemType& why, const char* itemId) {
    coins_ += coins;
    wrapper_->Resource({true, &AnCurrency::Coins(), coins, &why, itemId});
  }

  void NextLevel() {
    ++level_;
    failsHere_ = 0;
  }

  engine::Random random_;
  const PopulationOptions& options_;
  Levels& levels_;
  const EconomyDesign& economy_;
  std::shared_ptr<PlayerTrail> trail_;
  std::shared_ptr<AnalyticsSdk> sdk_;
  std::unique_ptr<AnalyticsSdkWrapper> wrapper_;
  double skill_ = 0.0;
  double persistence_ = 0.0;
  double videoTaste_ = 0.0;
  double frustration_ = 0.0;
  std::int64_t now_ = 0;
  std::int32_t level_ = 1;
  std::int32_t failsHere_ = 0;
  std::int32_t highestStarted_ = 0;
  std::int64_t coins_ = 0;
  std::size_t hats_ = 0;
  bool gone_ = false;
};

}  // namespace

// Existing player files of the same name are overwritten. The first file that fails ends the run
// with an exception, leaving the files before it in place.
PopulationSummary SimulatePopulation(const std::filesystem::path& folder, const PopulationOptions& options,
                                     const DesignData& design, const EconomyDesign& economy) {
  std::filesystem::create_directories(folder);
  Levels levels(design, options.seed);
  PopulationSummary summary;
  for (std::int32_t p = 0; p < options.players; ++p) {
    const auto file = folder / fmt::format("player-{:07}.jsonl", p + 1);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error(file.string() + ": cannot be written");
    std::int64_t lines = 0;
    {
      // The inner block ends the subscription and then the player before the flush, so nothing
      // writes to `out` after its state is checked. Subscribing before Live is what lets the count
      // include the events of the first session.
      SimulatedPlayer player(out, p, options, levels, economy);
      auto counted = player.Lines().Subscribe([&](const std::string&) { ++lines; });
      player.Live(summary);
    }
    out.flush();
    // Checked after the flush because a full disk may show only when buffered data is written out.
    if (!out) throw std::runtime_error(file.string() + ": writing failed");
    ++summary.players;
    summary.events += lines;
  }
  return summary;
}

}  // namespace pinlock::funnel
