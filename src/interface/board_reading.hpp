#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/grid_lines.hpp"
#include "design/design_data.hpp"

namespace pinlock {

// The board in words, in the current language, for a screen reader: pins by colour and symbol, lines
// by their pins and marks, the end of a level.
class BoardReading {
 public:
  explicit BoardReading(std::vector<PinKind> kinds) : kinds_(std::move(kinds)) {}

  // "orange circle"; a pin the designer data does not name reads as its number.
  [[nodiscard]] std::string PinName(std::int32_t id) const;
  // "line 2: orange circle, right place; blue square, elsewhere; yellow triangle, not in the code".
  // `index` counts from 0; a pin not scored yet is read without a mark, a free cell as empty.
  [[nodiscard]] std::string Line(std::size_t index, const LineView& line) const;
  // "Lock opened! in 3 of 8 lines".
  [[nodiscard]] static std::string Won(std::int32_t used, std::int32_t total);
  // "Out of lines. The hidden code was: orange circle, blue square, yellow triangle".
  [[nodiscard]] std::string Lost(std::span<const std::int32_t> code) const;
  // "25 coins gained".
  [[nodiscard]] static std::string CoinsGained(std::int32_t count);

 private:
  std::vector<PinKind> kinds_;
};

// `text` with every `{field}` replaced by `value`.
[[nodiscard]] std::string Filled(std::string text, std::string_view field, std::string_view value);

}  // namespace pinlock
