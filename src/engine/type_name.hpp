/*
 * Gets a type's readable name by demangling what typeid reports.
 */
#pragma once

#include <string>
#include <typeinfo>

namespace engine {

[[nodiscard]] std::string Demangle(const char* mangled);

template <class T>
[[nodiscard]] std::string TypeName() {
  return Demangle(typeid(T).name());
}

}  // namespace engine
