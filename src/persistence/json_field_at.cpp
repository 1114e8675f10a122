/*
 * Finds where a JSON text stops being readable by running the library's event parser over it with
 * a stack of the objects and arrays still open. The first error ends the parse, so the stack stays
 * as it stood and spells the path. Text nested too deeply gives an empty path without being
 * parsed.
 */
#include "persistence/json_field_at.hpp"

#include <nlohmann/json.hpp>
#include <vector>

#include "persistence/json_depth.hpp"

namespace pinlock {
namespace {

// Follows the parse with a stack of names (object members) and counters (array elements).
class PathTracker : public nlohmann::json::json_sax_t {
 public:
  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(number_integer_t) override { return Value(); }
  bool number_unsigned(number_unsigned_t) override { return Value(); }
  bool number_float(number_float_t, const string_t&) override { return Value(); }
  bool string(string_t&) override { return Value(); }
  bool binary(binary_t&) override { return Value(); }
  bool start_object(std::size_t) override { return Open(false); }
  bool key(string_t& name) override {
    // The name stays until the object's next key, so an error in or just after a value is reported
    // under the last name read.
    levels_.back().name = name;
    levels_.back().named = true;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    failed_ = true;
    return false;
  }

  [[nodiscard]] std::string Path() const {
    if (!failed_) return "";
    std::string path;
    for (const Level& level : levels_) {
      // For {"a":[1,x the stack holds an object named a and an array at index 1, which gives a[1].
      // An object whose first key was not reached adds nothing.
      if (level.array) {
        path += "[" + std::to_string(level.index) + "]";
      } else if (level.named) {
        if (!path.empty()) path += ".";
        path += level.name;
      }
    }
    return path;
  }

 private:
  struct Level {
    bool array = false;
    bool named = false;
    std::size_t index = 0;
    std::string name;
  };
  bool Open(bool array) {
    levels_.push_back(Level{.array = array});
    return true;
  }
  bool Close() {
    // Pop first, so that Value counts the closed container as an element of the one around it: in
    // [[1],x the inner end moves the outer index from 0 to 1.
    levels_.pop_back();
    return Value();
  }
  // A finished value moves an array on to its next element.
  bool Value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return true;
  }

  std::vector<Level> levels_;
  bool failed_ = false;
};

}  // namespace

std::string JsonFieldAt(std::string_view text) {
  if (!JsonNestingWithin(text)) return "";
  PathTracker tracker;
  (void)nlohmann::json::sax_parse(text.begin(), text.end(), &tracker);
  return tracker.Path();
}

}  // namespace pinlock
