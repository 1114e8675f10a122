#include "ui/wallet.hpp"

#include <algorithm>
#include <limits>

namespace pinlock {

WalletPtr Wallet::Make(std::int32_t a, std::string currency) {
  return std::make_shared<const Wallet>(Key{}, a, std::move(currency));
}

WalletPtr Wallet::add(std::int32_t amount) const {
  const std::int64_t sum = std::int64_t{std::max(amount, 0)} + std::max(amount_, 0);
  const auto capped = static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
  return Make(capped, currency_);
}

WalletPtr Wallet::spend(std::int32_t amount) const {
  if (amount_ < amount) return shared_from_this();
  // Spending a negative amount would be a gain beyond the bound; keep the same saturation as add.
  const std::int64_t rest = std::int64_t{amount_} - amount;
  return Make(static_cast<std::int32_t>(std::min<std::int64_t>(rest, std::numeric_limits<std::int32_t>::max())),
              currency_);
}

}  // namespace pinlock
