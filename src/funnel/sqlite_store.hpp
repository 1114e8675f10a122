#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "funnel/funnel_store.hpp"
#include "persistence/sql.hpp"

namespace pinlock::funnel {

// The events in an embedded SQLite database: a file of the caller's (added to, or emptied first when
// `fresh`), or a temporary one that goes when the store does. Events are added in batches of one
// transaction each.
class SqliteStore final : public FunnelStore {
 public:
  // Throws SqlError naming the file.
  explicit SqliteStore(const std::optional<std::filesystem::path>& file = std::nullopt, bool fresh = false);
  ~SqliteStore() override;

  void Add(const FunnelEvent& event) override;
  void Flush() override;
  [[nodiscard]] std::vector<LevelCounts> Count() override;

 private:
  std::shared_ptr<SqlConnection> db_;
  std::optional<SqlStatement> insert_;
  std::unique_ptr<SqlTransaction> batch_;
  std::size_t inBatch_ = 0;
};

}  // namespace pinlock::funnel
