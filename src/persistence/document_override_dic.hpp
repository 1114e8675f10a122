#pragma once

#include "persistence/document_access.hpp"

namespace pinlock {

// A read-only view over two documents: a key that `_override` has at all (of any type) is read
// there, any other key in `parent`. Holds both, owns neither; they must outlive the view.
class DocumentOverrideDic : public IDocumentDAGet {
 public:
  DocumentOverrideDic(IDocumentDAGet& _override, IDocumentDAGet& parent) : m_override(_override), m_parent(parent) {}

  [[nodiscard]] std::optional<std::string> Get(std::string_view key, DataType type) override;
  [[nodiscard]] bool HasKey(std::string_view key) override;

 private:
  IDocumentDAGet& m_override;
  IDocumentDAGet& m_parent;
};

}  // namespace pinlock
