#pragma once

#include <chrono>
#include <string>

#include "persistence/da.hpp"
#include "persistence/date_time.hpp"

namespace pinlock {

// A date-time stored as Unix seconds under `Long`; read back as UTC without fractions of a second.
class DADateTime final : public DA<DateTime> {
 public:
  DADateTime(IDocumentDA& db, std::string key, DateTime def)
      : DA(db, std::move(key), def, FindDataType()), m_defaultTimestamp(ToTimestamp(def)) {}

  void Set(const DateTime& data) override { m_db->Set(m_key, ToTimestamp(data)); }
  template <class Duration>
  void Set(std::chrono::sys_time<Duration> data) {
    m_db->Set(m_key, ToTimestamp(data));
  }
  // A wall-clock reading of this device.
  template <class Duration>
  void Set(std::chrono::local_time<Duration> data) {
    m_db->Set(m_key, ToTimestamp(data));
  }
  // FormatError for a stored text that is not a number, std::out_of_range outside the years 1 to 9999.
  [[nodiscard]] DateTime Get() const override { return ToDateTime(m_db->GetLong(m_key, m_defaultTimestamp)); }

  [[nodiscard]] static constexpr DataType FindDataType() noexcept { return DataType::Long; }

 private:
  std::int64_t m_defaultTimestamp;
};

}  // namespace pinlock
