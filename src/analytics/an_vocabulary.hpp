#pragma once

#include <string>

#include "analytics/analytics_events.hpp"

namespace pinlock {

// The currencies the game reports; one shared object per member.
class AnCurrency final : public ICurrency {
 public:
  [[nodiscard]] static const AnCurrency& Coins();
  [[nodiscard]] static const AnCurrency& Hats();
  [[nodiscard]] static const AnCurrency& Animal();

  [[nodiscard]] const std::string& Name() const override { return name_; }

 private:
  explicit AnCurrency(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

// Why a resource moved; one shared object per member.
class AnItemType final : public IItemType {
 public:
  [[nodiscard]] static const AnItemType& RandomUnlock();
  [[nodiscard]] static const AnItemType& AdForGem();
  [[nodiscard]] static const AnItemType& AdForGift();
  [[nodiscard]] static const AnItemType& LevelCompleted();
  // A gift earned on the gift bar, claimed for free.
  [[nodiscard]] static const AnItemType& GiftProgress();
  // A hint on the board, bought with coins.
  [[nodiscard]] static const AnItemType& Hint();

  [[nodiscard]] const std::string& Name() const override { return name_; }

 private:
  explicit AnItemType(std::string name) : name_(std::move(name)) {}
  std::string name_;
};

}  // namespace pinlock
