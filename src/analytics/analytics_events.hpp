#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pinlock {

enum class ProgressionStatus : std::int32_t { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class AdAction : std::int32_t { Request = 0, FaileToShow = 1, Show = 2, RewardReceived = 3 };

// Member names, as the debug lines show them; a value outside the enumeration gives its number.
[[nodiscard]] std::string MemberName(ProgressionStatus status);
[[nodiscard]] std::string MemberName(AdAction action);

class ICurrency {
 public:
  virtual ~ICurrency() = default;
  [[nodiscard]] virtual const std::string& Name() const = 0;
};

class IItemType {
 public:
  virtual ~IItemType() = default;
  [[nodiscard]] virtual const std::string& Name() const = 0;
};

// A design event's id.
class IDesign {
 public:
  virtual ~IDesign() = default;
  [[nodiscard]] virtual const std::string& Value() const = 0;
};

// The values of the three custom dimensions.
class IDim1 {
 public:
  virtual ~IDim1() = default;
  [[nodiscard]] virtual const std::string& Name() const = 0;
};
class IDim2 {
 public:
  virtual ~IDim2() = default;
  [[nodiscard]] virtual const std::string& Name() const = 0;
};
class IDim3 {
 public:
  virtual ~IDim3() = default;
  [[nodiscard]] virtual const std::string& Name() const = 0;
};

// A level started, failed or completed. The level is reported under "level-<name>".
class Progression {
 public:
  Progression(ProgressionStatus status, std::string_view name);
  Progression(ProgressionStatus status, std::int32_t levelNumber);

  ProgressionStatus status;
  std::string levelName;
  bool withScore = false;
  // A fail or a win: the lines the board took (0 on a start).
  std::int32_t linesUsed = 0;

  [[nodiscard]] std::int32_t score() const noexcept { return score_; }
  // A progression with a score is sent with it.
  void SetScore(std::int32_t score) noexcept {
    score_ = score;
    withScore = true;
  }

 private:
  std::int32_t score_ = 0;
};

// A gain (source) or a spend (sink) of a currency or an item. The currency and item type are
// the shared vocabulary objects (or any object that outlives the call).
struct Resource {
  bool isSource = true;
  const ICurrency* currency = nullptr;
  std::int32_t amount = 0;
  const IItemType* itemType = nullptr;
  std::string itemId;
};

struct Ad {
  AdAction action = AdAction::Request;
  std::string placementId;
};

}  // namespace pinlock
