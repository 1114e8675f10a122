/*
 * Turns save rows into JSON text that carries its own keyed check, and back. Writing builds an
 * ordered tree, takes the HMAC-SHA256 of its compact form and adds it as "check" to an indented
 * file. Reading runs ExportReader as the handler of the JSON library's event parser: the events
 * rebuild the same compact bytes for the HMAC, while nesting depth and the last key decide which
 * values are kept. Rows are handed out only after Finish has compared the digests, so both sides
 * must agree byte for byte on order, commas and escapes.
 */
#include "persistence/save_export.hpp"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/params.h>

#include <cstdint>
#include <istream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <vector>

#include "persistence/errors.hpp"
#include "persistence/json_depth.hpp"

namespace pinlock {
namespace {

using Json = nlohmann::ordered_json;

std::string Hex(const unsigned char* bytes, std::size_t length) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (std::size_t i = 0; i < length; ++i) {
    hex.push_back(kDigits[bytes[i] >> 4]);
    hex.push_back(kDigits[bytes[i] & 0x0F]);
  }
  return hex;
}

// The hash covers the compact dump in insertion order, so moving a member changes the digest as
// surely as changing a value. The result is 64 lower-case hex digits.
std::string Check(const Json& body, std::string_view key) {
  const std::string text = body.dump();
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &length);
  return Hex(digest, length);
}

// An absent text becomes JSON null, which keeps it apart from an empty one.
Json OptionalText(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

using Problem = SaveExportError::Kind;

[[noreturn]] void Fail(const std::string& problem, Problem kind = Problem::notABackup) {
  throw SaveExportError(kind, problem);
}

}  // namespace

std::string SaveExport::Write(std::string_view checkKey) const {
  Json body;
  body["format"] = kFormat;
  body["version"] = kVersion;
  body["groupId"] = groupId;
  body["rows"] = Json::array();
  for (const Row& row : rows) {
    Json entry;
    entry["key"] = row.key;
    entry["data"] = OptionalText(row.data);
    entry["dkey"] = row.dkey;
    entry["ddata"] = OptionalText(row.ddata);
    entry["type"] = static_cast<std::int32_t>(row.type);
    body["rows"].push_back(std::move(entry));
  }
  // The check goes into a copy, so it is computed over body alone and not over itself. The
  // indentation of the final dump is not hashed either; the reader rebuilds the compact form
  // whatever the white space.
  Json file = body;
  // dump throws type_error on text that is not valid UTF-8. Both dumps stand inside the try, so
  // either failure comes out as FormatError.
  try {
    file["check"] = Check(body, checkKey);
    return file.dump(2) + "\n";
  } catch (const nlohmann::json::type_error& error) {
    throw FormatError(std::string("cannot write the export: ") + error.what());
  }
}

namespace {

// Reads an export as it streams by, without building the file's tree: the rows are kept as they come, and
// the check is computed over the file's compact form (without its "check"), which is what Write hashes,
// written out piece by piece into the HMAC. Nothing of the file is held but its rows.
class ExportReader final : public nlohmann::json_sax<Json> {
 public:
  ExportReader(std::string_view checkKey, std::int32_t groupId) : groupId_(groupId) {
    mac_ = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    context_ = mac_ != nullptr ? EVP_MAC_CTX_new(mac_) : nullptr;
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string("digest", digest, 0), OSSL_PARAM_construct_end()};
    if (context_ == nullptr ||
        EVP_MAC_init(context_, reinterpret_cast<const unsigned char*>(checkKey.data()), checkKey.size(), params) != 1)
      throw std::runtime_error("HMAC-SHA256 is not available from the crypto library");
  }
  ~ExportReader() override {
    EVP_MAC_CTX_free(context_);
    EVP_MAC_free(mac_);
  }
  // A copy would free the same two crypto handles a second time.
  ExportReader(const ExportReader&) = delete;
  ExportReader& operator=(const ExportReader&) = delete;

  // After the parse: the rows, or SaveExportError naming the first problem.
  SaveExport Finish(bool parsed) {
    // A refusal also makes the parse fail, so its own message has to be looked at before the
    // general one. Format and version come before the check, so an export of another version is
    // reported as that and not as changed.
    if (!problem_.empty()) Fail(problem_, problemKind_);
    if (!parsed) Fail("not a save export (not JSON)", Problem::damaged);
    if (format_ != SaveExport::kFormat) Fail("not a save export (format)");
    if (version_ != SaveExport::kVersion)
      Fail("export version is not " + std::to_string(SaveExport::kVersion), Problem::otherVersion);
    if (group_ != groupId_) Fail("not an export of the user store");
    if (!sawRows_) Fail("no rows");
    if (!check_) Fail("the file was changed after it was exported (no check)", Problem::changed);
    if (*check_ != Digest()) Fail("the file was changed after it was exported (its check fails)", Problem::changed);
    SaveExport result;
    result.groupId = groupId_;
    result.rows = std::move(rows_);
    return result;
  }

  bool null() override { return Value("null", Kind::Null); }
  bool boolean(bool value) override { return Value(value ? "true" : "false", Kind::Other); }
  bool number_integer(std::int64_t value) override { return Value(std::to_string(value), Kind::Integer, value); }
  // A number above INT64_MAX keeps its digits for the hash but counts as Other, so it cannot pass
  // as a version, a group or a row type.
  bool number_unsigned(std::uint64_t value) override {
    const bool fits = value <= static_cast<std::uint64_t>(INT64_MAX);
    return Value(std::to_string(value), fits ? Kind::Integer : Kind::Other,
                 fits ? static_cast<std::int64_t>(value) : 0);
  }
  // An export holds no fractions: the game never writes one, so how the library prints them need not be matched.
  bool number_float(double, const std::string&) override { return Refuse("not a save export (a fraction in it)"); }
  bool binary(Json::binary_t&) override { return Refuse("not a save export"); }
  bool string(std::string& value) override {
    if (depth_ == 1 && key_ == "check") {
      check_ = value;  // left out of what is hashed
      return true;
    }
    // Value must come before the moves below: it hashes an escaped copy of the text, which a move
    // would have emptied.
    if (!Value(Escaped(value), Kind::Text)) return false;
    if (depth_ == 1 && key_ == "format") format_ = value;
    if (RowField()) {
      if (key_ == "key") row_.row.key = std::move(value);
      if (key_ == "dkey") row_.row.dkey = std::move(value);
      if (key_ == "data") row_.row.data = std::move(value);
      if (key_ == "ddata") row_.row.ddata = std::move(value);
    }
    return true;
  }
  bool start_object(std::size_t) override {
    if (!Container('{')) return false;
    // Container has already raised the depth: 1 is the top object, 2 the rows array, 3 a row. The
    // row after kMaxRows is refused as it opens, and the reset of row_ keeps a field from carrying
    // over from the row before.
    if (depth_ == 3 && inRows_) {
      if (rows_.size() == SaveExport::kMaxRows)
        return Refuse("more than " + std::to_string(SaveExport::kMaxRows) + " rows");
      row_ = PendingRow{};
    }
    return true;
  }
  bool key(std::string& name) override {
    key_ = name;
    if (depth_ == 1 && name == "check") return true;  // left out of what is hashed, as Write leaves it
    Separate();
    Emit(Escaped(name));
    Emit(":");
    afterKey_ = true;
    return true;
  }
  bool end_object() override {
    if (depth_ == 3 && inRows_) {
      // Done before Close, while the depth is still the row's own. Fields the import does not know
      // do not spoil a row; they are only hashed.
      if (!(row_.key && row_.dkey && row_.type && !row_.bad)) return Refuse(RowProblem());
      rows_.push_back(std::move(row_.row));
    }
    return Close('}');
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) return Refuse("not a save export (no JSON object)");
    // Value lets containers through at this depth because a row is an object, so an array in a
    // row's place has to be turned away here.
    if (depth_ == 2 && inRows_) return Refuse(RowProblem());
    // Worked out before Container raises the depth, after which the test for depth 1 would fail.
    const bool rows = depth_ == 1 && key_ == "rows";
    if (!Container('[')) return false;
    if (rows) sawRows_ = inRows_ = true;
    return true;
  }
  bool end_array() override {
    if (depth_ == 2 && inRows_) inRows_ = false;
    return Close(']');
  }
  // Records no problem, so Finish reports broken JSON as damaged.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

 private:
  enum class Kind { Null, Text, Integer, Other, Container };
  // The flags tell a field that was read from one that was not, which an empty key text alone
  // could not show. Once set, bad lasts for the whole row, even if a later duplicate of the field
  // fits.
  struct PendingRow {
    SaveExport::Row row;
    bool key = false, dkey = false, type = false, bad = false;
  };

  // The value being read is a field of a row (depth 3, under "rows") that the import reads.
  [[nodiscard]] bool RowField() const {
    return inRows_ && depth_ == 3 &&
           (key_ == "key" || key_ == "dkey" || key_ == "data" || key_ == "ddata" || key_ == "type");
  }
  [[nodiscard]] std::string RowProblem() const {
    // rows_ holds finished rows only: with two of them stored, the message names row 3.
    return "row " + std::to_string(rows_.size() + 1) + ": needs key, data, dkey, ddata and a type from 0 to 6";
  }

  // Checks a value against where it stands, then adds it to what is hashed.
  bool Value(std::string_view text, Kind kind, std::int64_t number = 0) {
    if (depth_ == 0) return Refuse("not a save export (no JSON object)");
    // A check that is a text is taken by string() and does not get here; one of another kind does,
    // and is refused.
    if (depth_ == 1 && key_ == "check")
      return Refuse("the file was changed after it was exported (no check)", Problem::changed);
    if (depth_ == 2 && inRows_ && kind != Kind::Container) return Refuse(RowProblem());
    // A value of another kind is not converted: a version written as the text "1" is stored as -1.
    if (depth_ == 1 && key_ == "version") version_ = kind == Kind::Integer ? number : -1;
    if (depth_ == 1 && key_ == "groupId") group_ = kind == Kind::Integer ? number : -1;
    if (RowField()) {
      bool fits = false;
      if (key_ == "key" || key_ == "dkey") fits = kind == Kind::Text;
      if (key_ == "data" || key_ == "ddata") fits = kind == Kind::Text || kind == Kind::Null;
      if (key_ == "type") fits = kind == Kind::Integer && number >= 0 && number <= 6;
      if (!fits) row_.bad = true;
      if (key_ == "key") row_.key = true;
      if (key_ == "dkey") row_.dkey = true;
      if (key_ == "type" && fits) {
        row_.type = true;
        row_.row.type = static_cast<DataType>(number);
      }
    }
    Separate();
    Emit(text);
    return true;
  }

  bool Container(char bracket) {
    // Value places the comma in the parent and checks the container against its position, so it
    // has to run before first_ and depth_ move on to the new one. The top object's bracket is
    // emitted directly, since Value refuses whatever stands at depth 0.
    if (depth_ > 0 && !Value(std::string_view(&bracket, 1), Kind::Container)) return false;
    if (depth_ == 0) Emit(std::string_view(&bracket, 1));
    if (depth_ >= static_cast<int>(kMaxJsonDepth)) return Refuse("not a save export (it " + JsonTooDeepProblem() + ")");
    first_.push_back(true);
    ++depth_;
    return true;
  }
  bool Close(char bracket) {
    Emit(std::string_view(&bracket, 1));
    first_.pop_back();
    --depth_;
    return true;
  }

  // The comma before an element that is not the first of its container; none right after a key.
  void Separate() {
    // In {"a":1,"b":[2,3]} the key "a" is first and gets no comma, 1 follows a key, "b" gets a
    // comma, the bracket follows a key and opens a fresh flag, 2 is first in it, and 3 gets a
    // comma.
    if (std::exchange(afterKey_, false)) return;
    if (first_.empty()) return;
    if (!first_.back()) Emit(",");
    first_.back() = false;
  }

  void Emit(std::string_view text) {
    // Small pieces gather up to 64 KiB before they go to the HMAC; Digest flushes what is left.
    pending_.append(text);
    if (pending_.size() >= 64 * 1024) Flush();
  }
  void Flush() {
    EVP_MAC_update(context_, reinterpret_cast<const unsigned char*>(pending_.data()), pending_.size());
    pending_.clear();
  }
  std::string Digest() {
    // Finalising ends the HMAC, so the digest can be had once, after the last event.
    Flush();
    unsigned char digest[EVP_MAX_MD_SIZE];
    std::size_t length = 0;
    if (EVP_MAC_final(context_, digest, &length, sizeof digest) != 1) return {};
    return Hex(digest, length);
  }

  // A text as the JSON library writes it: quoted, with quotes, backslashes and control characters escaped.
  static std::string Escaped(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
      switch (c) {
        case '"':
          out += "\\\"";
          break;
        case '\\':
          out += "\\\\";
          break;
        case '\b':
          out += "\\b";
          break;
        case '\f':
          out += "\\f";
          break;
        case '\n':
          out += "\\n";
          break;
        case '\r':
          out += "\\r";
          break;
        case '\t':
          out += "\\t";
          break;
        default:
          if (static_cast<unsigned char>(c) < 0x20) {
            const unsigned char byte = static_cast<unsigned char>(c);
            out += "\\u00" + Hex(&byte, 1);
          } else {
            out.push_back(c);
          }
      }
    }
    out += '"';
    return out;
  }

  bool Refuse(const std::string& problem, Problem kind = Problem::notABackup) {
    // The first problem is kept, and the false returned to the parser stops it there.
    if (problem_.empty()) {
      problem_ = problem;
      problemKind_ = kind;
    }
    return false;
  }

  std::int32_t groupId_;
  EVP_MAC* mac_ = nullptr;
  EVP_MAC_CTX* context_ = nullptr;
  std::string pending_;
  // One flag for each open container, true until its first element has been written.
  std::vector<bool> first_;
  int depth_ = 0;
  bool afterKey_ = false;
  std::string key_;
  std::string problem_;
  Problem problemKind_ = Problem::notABackup;
  std::string format_;
  std::int64_t version_ = -1;
  std::int64_t group_ = -1;
  bool sawRows_ = false;
  bool inRows_ = false;
  std::optional<std::string> check_;
  PendingRow row_;
  std::vector<SaveExport::Row> rows_;
};

template <class Input>
SaveExport ReadStreaming(Input&& input, std::string_view checkKey, std::int32_t groupId) {
  ExportReader reader(checkKey, groupId);
  // The last argument makes the parse strict: anything but white space after the closing bracket
  // fails it.
  const bool parsed = Json::sax_parse(std::forward<Input>(input), &reader, nlohmann::json::input_format_t::json, true);
  return reader.Finish(parsed);
}

}  // namespace

SaveExport SaveExport::Read(std::string_view text, std::string_view checkKey, std::int32_t groupId) {
  // Checked before any parsing; a text of exactly kMaxFileBytes is still read.
  if (text.size() > kMaxFileBytes) Fail("larger than " + std::to_string(kMaxFileBytes) + " bytes; not a save export");
  return ReadStreaming(text, checkKey, groupId);
}

SaveExport SaveExport::Read(std::istream& in, std::string_view checkKey, std::int32_t groupId) {
  return ReadStreaming(in, checkKey, groupId);
}

}  // namespace pinlock
