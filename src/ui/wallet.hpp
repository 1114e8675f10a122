#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace pinlock {

class Wallet;
using WalletPtr = std::shared_ptr<const Wallet>;

// A number of coins and its currency label. Never changed: every operation returns a wallet,
// a new one unless nothing changes.
class Wallet : public std::enable_shared_from_this<Wallet> {
  struct Key {};

 public:
  [[nodiscard]] static WalletPtr Make(std::int32_t a, std::string currency);
  Wallet(Key, std::int32_t a, std::string currency) noexcept : amount_(a), currency_(std::move(currency)) {}

  [[nodiscard]] std::int32_t amount() const noexcept { return amount_; }
  [[nodiscard]] const std::string& currency() const noexcept { return currency_; }

  [[nodiscard]] bool isSufficientFund(std::int32_t toSpend) const noexcept { return amount_ >= toSpend; }
  // A negative addition adds nothing and a negative amount counts as 0; the sum stops at the
  // largest 32-bit amount instead of wrapping to a negative one.
  [[nodiscard]] WalletPtr add(std::int32_t amount) const;
  // This very wallet when it holds less than `amount`.
  [[nodiscard]] WalletPtr spend(std::int32_t amount) const;

 private:
  std::int32_t amount_;
  std::string currency_;
};

// A state that carries a wallet.
class IStateWallet {
 public:
  virtual ~IStateWallet() = default;
  [[nodiscard]] virtual const WalletPtr& coins() const = 0;
  virtual void SetCoins(WalletPtr coins) = 0;
};

}  // namespace pinlock
