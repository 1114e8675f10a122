#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "persistence/document_access.hpp"

namespace pinlock {

// Typed writes gathered for one transaction: a store's Commit stores them all or none. What an
// owner keeps in memory of a staged value is updated after the commit (AfterCommit), so a commit
// that fails leaves memory as the save is. Main thread only.
class DocumentBatch final : public IDocumentDASet {
 public:
  struct Write {
    std::string key;
    std::optional<std::string> data;
    DataType type;
  };

  using IDocumentDASet::Set;
  // A later write of the same key and type replaces the earlier one.
  void Set(std::string_view key, std::optional<std::string_view> data, DataType type) override {
    std::optional<std::string> text = data ? std::optional<std::string>(std::string(*data)) : std::nullopt;
    for (Write& w : writes_) {
      if (w.key == key && w.type == type) {
        w.data = std::move(text);
        return;
      }
    }
    writes_.push_back(Write{std::string(key), std::move(text), type});
  }
  // A batch holds writes of values only.
  void RemoveAll() override { throw std::logic_error("a document batch cannot remove every value"); }

  // Runs once the batch is committed, in the order given.
  void AfterCommit(std::function<void()> done) { afterCommit_.push_back(std::move(done)); }

  [[nodiscard]] const std::vector<Write>& writes() const noexcept { return writes_; }
  [[nodiscard]] bool empty() const noexcept { return writes_.empty(); }
  // Called by the store once the writes are durable.
  void Committed() {
    for (const auto& done : afterCommit_) done();
    afterCommit_.clear();
    writes_.clear();
  }

 private:
  std::vector<Write> writes_;
  std::vector<std::function<void()>> afterCommit_;
};

}  // namespace pinlock
