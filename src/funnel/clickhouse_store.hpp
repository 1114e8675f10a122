#pragma once

#include <string>

#include "funnel/funnel_store.hpp"
#include "funnel/http_client.hpp"

namespace pinlock::funnel {

// The events in a ClickHouse table, over its HTTP interface: a MergeTree table partitioned by month and
// ordered by level and player, created when missing. Rows go in as escaped TabSeparated text, in
// batches; the counts are summed by the server.
class ClickHouseStore final : public FunnelStore {
 public:
  // `table` must be a plain name (letters, digits, underscores); `fresh` drops what it held first.
  // Throws std::invalid_argument for a bad name, std::runtime_error for what the server refuses.
  ClickHouseStore(HttpAddress address, std::string table, bool fresh);

  void Add(const FunnelEvent& event) override;
  void Flush() override;
  [[nodiscard]] std::vector<LevelCounts> Count() override;

 private:
  // The server's answer to `query` (with `data` after it for an insert); throws with its words on an error.
  std::string Run(const std::string& query, std::string_view data = {});

  HttpAddress address_;
  std::string table_;
  std::string rows_;
};

// `text` as a TabSeparated field: backslash, tab, newline, carriage return and NUL escaped.
[[nodiscard]] std::string TsvEscape(std::string_view text);

}  // namespace pinlock::funnel
