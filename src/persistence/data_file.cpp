/*
 * Reads a JSON file under a size and a nesting limit and hands out its values as typed,
 * range-checked fields. Read gathers the bytes and Parse turns them into a document whose root is
 * an object. From there each DataField step, by key or by index, extends a path such as
 * entries[0].clean. A failed check throws a DataFileError with the file and that path, and text
 * that does not parse is walked a second time to find its place.
 */
#include "persistence/data_file.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include "persistence/json_depth.hpp"

namespace pinlock {
namespace {

using Json = DataField::Json;

std::string KindOf(const Json& value) {
  if (value.is_null()) return "null";
  if (value.is_boolean()) return "true or false";
  // Has to come before is_number, which is true for whole numbers as well and would describe 5 as
  // having a decimal point.
  if (value.is_number_integer()) return "a whole number";
  if (value.is_number()) return "a number with a decimal point";
  if (value.is_string()) return "a text";
  if (value.is_array()) return "a list";
  return "an object";
}

// Follows a parse that failed with a stack of names (object members) and counters (list items), to name
// the field at fault and where it is.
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
    // The name stays until the next key arrives, so an error between two members is reported under
    // the earlier one: {"a":1 "b":2} gives a.
    levels_.back().name = name;
    levels_.back().named = true;
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(true); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
    position_ = position;
    // False stops the parse here, which leaves levels_ as it stood at the error for Path to read.
    return false;
  }

  [[nodiscard]] std::size_t position() const noexcept { return position_; }
  // Joins the open levels from the outside in. For {"a":[5,{"b":x}]} the failure at x leaves an
  // object named a, a list at index 1 and an object named b, giving a[1].b. An object that has had
  // no key yet adds nothing.
  [[nodiscard]] std::string Path() const {
    std::string path;
    for (const Level& level : levels_) {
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
    levels_.emplace_back().array = array;
    return true;
  }
  bool Close() {
    // Popped first, so that Value counts the closed object or list as one finished item of the
    // list around it. The other way round the count would go to the level being dropped.
    levels_.pop_back();
    return Value();
  }
  // A finished value moves a list on to its next item.
  bool Value() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().index;
    return true;
  }

  std::vector<Level> levels_;
  std::size_t position_ = 0;
};

// Where the text stops being JSON, by line and column and by field; the parser's own message is left out
// because it quotes the text.
[[noreturn]] void FailParse(const std::filesystem::path& file, std::string_view text,
                            const nlohmann::json::exception& e) {
  // The tracking parse runs only after a failure, so files that load well do not pay for it.
  PathTracker tracker;
  (void)nlohmann::json::sax_parse(text.begin(), text.end(), &tracker);
  const std::size_t at = std::min(tracker.position(), text.size());
  const std::string_view before = text.substr(0, at > 0 ? at - 1 : 0);
  const auto line = 1 + std::count(before.begin(), before.end(), '\n');
  const auto lineStart = before.rfind('\n');
  const auto column = before.size() - (lineStart == std::string_view::npos ? 0 : lineStart + 1) + 1;
  // A number such as 1e999 is well-formed JSON but does not fit a double; the library reports it
  // under id 406, so it gets its own wording.
  const char* problem = e.id == 406 ? "holds a number too large to read" : "is not valid JSON";
  throw DataFileError(file, tracker.Path(), fmt::format("{} (line {}, column {})", problem, line, column));
}

std::string TooLarge(DataLimit most) { return fmt::format("is larger than {} bytes ({})", most.value, most.name); }

}  // namespace

// The base class is built before the members, so the message is formatted while file and field
// still hold their text; only then are they moved.
DataFileError::DataFileError(std::filesystem::path file, std::string field, const std::string& problem)
    : std::runtime_error(field.empty() ? fmt::format("{}: {}", file.string(), problem)
                                       : fmt::format("{}: {}: {}", file.string(), field, problem)),
      file_(std::move(file)),
      field_(std::move(field)) {}

void DataField::Fail(const std::string& problem) const { throw DataFileError(*file_, path_, problem); }

void DataField::MustBeObject() const {
  if (!value_->is_object()) Fail("must be an object, not " + KindOf(*value_));
}

// Gives false for a value that is not an object instead of failing. A member that holds null
// counts as present.
bool DataField::Has(std::string_view key) const { return value_->is_object() && value_->contains(key); }

DataField DataField::operator[](std::string_view key) const {
  MustBeObject();
  // The path is built before the lookup, so a missing member is reported under its own name and
  // not under its parent's. At the root there is no leading dot.
  std::string path = path_.empty() ? std::string(key) : fmt::format("{}.{}", path_, key);
  const auto found = value_->find(key);
  if (found == value_->end()) throw DataFileError(*file_, std::move(path), "is missing");
  return Child(std::move(path), *found);
}

std::vector<std::pair<std::string, DataField>> DataField::Members(DataLimit most) const {
  MustBeObject();
  // Checked before the children are made, so an oversized object costs no more than this test.
  if (static_cast<std::int64_t>(value_->size()) > most.value) {
    Fail(fmt::format("has {} members; at most {} ({})", value_->size(), most.value, most.name));
  }
  std::vector<std::pair<std::string, DataField>> members;
  members.reserve(value_->size());
  for (const auto& [key, value] : value_->items()) {
    members.emplace_back(key, Child(path_.empty() ? key : path_ + "." + key, value));
  }
  return members;
}

std::vector<DataField> DataField::Items(DataLimit most, bool mayBeEmpty) const {
  if (!value_->is_array()) Fail("must be a list, not " + KindOf(*value_));
  if (static_cast<std::int64_t>(value_->size()) > most.value) {
    Fail(fmt::format("has {} items; at most {} ({})", value_->size(), most.value, most.name));
  }
  if (!mayBeEmpty && value_->empty()) Fail("must not be empty");
  std::vector<DataField> items;
  items.reserve(value_->size());
  for (std::size_t i = 0; i < value_->size(); ++i)
    items.push_back(Child(fmt::format("{}[{}]", path_, i), (*value_)[i]));
  return items;
}

std::int64_t DataField::WholeNumber() const {
  if (!value_->is_number_integer()) Fail("must be a whole number, not " + KindOf(*value_));
  constexpr auto kHighest = std::numeric_limits<std::int64_t>::max();
  // The library keeps large positive numbers unsigned. Without this test 9223372036854775808 would
  // turn into the lowest negative value and slip under any upper bound.
  if (value_->is_number_unsigned() && value_->get<std::uint64_t>() > static_cast<std::uint64_t>(kHighest)) {
    Fail(fmt::format("is {}; at most {}", value_->get<std::uint64_t>(), kHighest));
  }
  return value_->get<std::int64_t>();
}

// Both bounds are inclusive.
std::int64_t DataField::Int(std::int64_t low, std::int64_t high) const {
  const std::int64_t v = WholeNumber();
  if (v < low) Fail(fmt::format("is {}; at least {}", v, low));
  if (v > high) Fail(fmt::format("is {}; at most {}", v, high));
  return v;
}

std::int64_t DataField::Int(std::int64_t low, DataLimit high) const {
  const std::int64_t v = WholeNumber();
  if (v < low) Fail(fmt::format("is {}; at least {}", v, low));
  if (v > high.value) Fail(fmt::format("is {}; at most {} ({})", v, high.value, high.name));
  return v;
}

std::int32_t DataField::Int32() const {
  // The bounds passed to Int make the narrowing lossless.
  return static_cast<std::int32_t>(
      Int(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

double DataField::Number(double low, double high) const {
  // Whole numbers pass too, so 3 is read as 3.0.
  if (!value_->is_number()) Fail("must be a number, not " + KindOf(*value_));
  const auto v = value_->get<double>();
  if (v < low) Fail(fmt::format("is {}; at least {}", v, low));
  if (v > high) Fail(fmt::format("is {}; at most {}", v, high));
  return v;
}

float DataField::Float() const {
  if (!value_->is_number()) Fail("must be a number, not " + KindOf(*value_));
  const auto v = value_->get<double>();
  // Compared as a double before the cast, because converting a value outside the range of float is
  // undefined; 1e39 is refused here. The negated form would refuse NaN as well.
  if (!(std::abs(v) <= std::numeric_limits<float>::max())) Fail("is too large for a number of the game");
  return static_cast<float>(v);
}

std::string DataField::Text() const {
  if (!value_->is_string()) Fail("must be a text, not " + KindOf(*value_));
  return value_->get<std::string>();
}

std::string DataField::Name() const {
  std::string text = Text();
  if (text.empty()) Fail("must not be empty");
  return text;
}

bool DataField::Bool() const {
  if (!value_->is_boolean()) Fail("must be true or false, not " + KindOf(*value_));
  return value_->get<bool>();
}

std::vector<float> DataField::Axes(std::size_t count, const char* form) const {
  // The size is tested against count first, so the indexing below stays inside the list. Each
  // number then goes through Float under its own path, and one that is too large is reported as,
  // say, position[1].
  if (!value_->is_array() || value_->size() != count ||
      !std::all_of(value_->begin(), value_->end(), [](const Json& v) { return v.is_number(); })) {
    Fail(std::string("must be a list of ") + form);
  }
  std::vector<float> axes;
  for (std::size_t i = 0; i < count; ++i) axes.push_back(Child(fmt::format("{}[{}]", path_, i), (*value_)[i]).Float());
  return axes;
}

glm::vec3 DataField::Vec3() const {
  const std::vector<float> a = Axes(3, "three numbers [x, y, z]");
  return {a[0], a[1], a[2]};
}

glm::vec4 DataField::Vec4() const {
  const std::vector<float> a = Axes(4, "four numbers [x, y, z, w]");
  return {a[0], a[1], a[2], a[3]};
}

engine::Color DataField::Colour() const {
  // A value that is not a text becomes an empty one and is refused by the length test below, with
  // the same message.
  const std::string text = value_->is_string() ? value_->get<std::string>() : std::string();
  // The min keeps the start of the range inside an empty text. Checking every digit here also
  // keeps stoi from throwing or from accepting a sign or a space.
  const bool hex = std::all_of(text.begin() + std::min<std::size_t>(1, text.size()), text.end(),
                               [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#' || !hex) Fail("must be a colour \"#RRGGBB\"");
  auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
  // "#FF8000" gives the bytes 255, 128 and 0 with 255 as the fourth; "#FF800080" has nine
  // characters and takes its fourth byte, 128, from the last two.
  return engine::Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
}

DataFile DataFile::Read(std::filesystem::path file, DataLimit maxBytes) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DataFileError(file, "", "cannot be read (missing, or no permission)");
  // Read until the end or past the limit rather than trusting the file's size: it may be a pipe or growing.
  std::string text;
  std::vector<char> chunk(16 * 1024);  // on the heap: a browser's stack is small
  // The last, short read fails but still delivers bytes, which gcount reveals. A file of 20000
  // bytes comes as 16384, then 3616, then 0, which ends the loop. Dropping the gcount test would
  // lose the tail.
  while (in.read(chunk.data(), static_cast<std::streamsize>(chunk.size())) || in.gcount() > 0) {
    text.append(chunk.data(), static_cast<std::size_t>(in.gcount()));
    if (static_cast<std::int64_t>(text.size()) > maxBytes.value) throw DataFileError(file, "", TooLarge(maxBytes));
  }
  // Reaching the end sets the eof and fail bits but not bad, so this catches only a real read
  // error.
  if (in.bad()) throw DataFileError(file, "", "cannot be read");
  return Parse(std::move(file), text, maxBytes);
}

DataFile DataFile::Parse(std::filesystem::path file, std::string_view text, DataLimit maxBytes) {
  if (static_cast<std::int64_t>(text.size()) > maxBytes.value) throw DataFileError(file, "", TooLarge(maxBytes));
  // Comes before the parser, so neither Json::parse nor the second walk in FailParse is given text
  // that fails the nesting check.
  if (!JsonNestingWithin(text)) throw DataFileError(file, "", JsonTooDeepProblem());
  Json json;
  try {
    json = Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    FailParse(file, text, e);
  }
  // A root that is a list or a bare value is refused here, so looking up a member of the root
  // cannot fail for its kind.
  if (!json.is_object()) throw DataFileError(file, "", "must hold one JSON object, not " + KindOf(json));
  return DataFile(std::move(file), std::move(json));
}

}  // namespace pinlock
