#pragma once

#include <future>
#include <string>

#include "funnel/funnel_store.hpp"
#include "funnel/http_client.hpp"

namespace pinlock::funnel {

// The events in a ClickHouse table, over its HTTP interface: a MergeTree table partitioned by month and
// ordered by level and player, created when missing. Rows go in as escaped TabSeparated text, in
// batches, each sent while the next is made; the counts are summed by the server.
class ClickHouseStore final : public FunnelStore {
 public:
  // `table` must be a plain name (letters, digits, underscores); `fresh` drops what it held first.
  // Throws std::invalid_argument for a bad name, std::runtime_error for what the server refuses.
  ClickHouseStore(HttpAddress address, std::string table, bool fresh);
  // Waits for a batch still being sent; its failure, if any, is dropped (Flush reports it).
  ~ClickHouseStore() override;

  void Add(const FunnelEvent& event) override;
  void Flush() override;
  [[nodiscard]] std::vector<LevelCounts> Count() override;

 private:
  // The server's answer to `query` (with `data` after it for an insert); throws with its words on an error.
  std::string Run(const std::string& query, std::string_view data = {}) const;
  // Sends what was added, on its own thread, once the batch before is in.
  void SendBatch();
  // The batch being sent is in; rethrows what went wrong with it.
  void WaitForSent();

  HttpAddress address_;
  std::string table_;
  std::string rows_;
  // One batch goes to the server while the next is being made.
  std::future<void> sending_;
};

// `text` as a TabSeparated field: backslash, tab, newline, carriage return and NUL escaped.
[[nodiscard]] std::string TsvEscape(std::string_view text);

}  // namespace pinlock::funnel
