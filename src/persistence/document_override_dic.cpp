/*
 * Asks the override first and the parent second on each call, keeping no copy of either answer.
 */
#include "persistence/document_override_dic.hpp"

namespace pinlock {

std::optional<std::string> DocumentOverrideDic::Get(std::string_view key, DataType type) {
  // HasKey decides, not an empty Get: a key the override has still hides the parent's value.
  return m_override.HasKey(key) ? m_override.Get(key, type) : m_parent.Get(key, type);
}

bool DocumentOverrideDic::HasKey(std::string_view key) { return m_override.HasKey(key) || m_parent.HasKey(key); }

}  // namespace pinlock
