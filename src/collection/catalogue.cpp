/*
 * Turns the designers' JSON file into typed hat and animal entries and stops at the first bad
 * field. Load reads the whole text, checks its nesting, parses it, then walks the two lists in
 * file order, which becomes the shop order. Reader holds the file path and builds the error text,
 * while the loops pass it the place they have reached, such as "hats[2]". The result is a local
 * object until the last line, so a failure hands out no half-filled catalogue.
 */
#include "collection/catalogue.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "persistence/data_folder.hpp"
#include "persistence/json_depth.hpp"
#include "persistence/json_field_at.hpp"

namespace pinlock {
namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

  // Being noreturn, this lets the callers go on after a failed check as if the value were good.
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw CatalogueError(file_.string() + ": " + field + ": " + problem);
  }

  // The contains test has to come first, because operator[] on a const json must not be given a
  // missing key. The reference points into the parsed document, so it is valid while that document
  // lives.
  const json& Member(const json& object, const std::string& where, const char* name) const {
    if (!object.contains(name)) Fail(where + "." + name, "is missing");
    return object[name];
  }

  std::string Text(const json& object, const std::string& where, const char* name) const {
    const json& v = Member(object, where, name);
    if (!v.is_string() || v.get<std::string>().empty()) Fail(where + "." + name, "should be a non-empty text");
    return v.get<std::string>();
  }

  // N comes from the call, so a list one number short or long is refused: Numbers<3> rejects [1,
  // 2]. Integers and decimals both pass is_number, so 1 and 1.0 give the same float.
  template <std::size_t N>
  std::array<float, N> Numbers(const json& object, const std::string& where, const char* name) const {
    const json& v = Member(object, where, name);
    if (!v.is_array() || v.size() != N)
      Fail(where + "." + name, "should be a list of " + std::to_string(N) + " numbers");
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
      if (!v[i].is_number()) Fail(where + "." + name, "should be a list of " + std::to_string(N) + " numbers");
      out[i] = v[i].get<float>();
    }
    return out;
  }

  const json& List(const json& doc, const char* name) const {
    if (!doc.contains(name) || !doc[name].is_array()) Fail(name, "should be a list");
    return doc[name];
  }

 private:
  std::filesystem::path file_;
};

}  // namespace

Catalogue Catalogue::LoadGameData() { return Load(AssetsFolder() / "catalogue.json"); }

Catalogue Catalogue::Load(const std::filesystem::path& file) {
  const Reader r(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) r.Fail("(file)", "cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  const std::string content = text.str();
  // This must run before the parse, so that text nested too deeply is refused without a document
  // being built from it.
  if (!JsonNestingWithin(content)) r.Fail("(file)", JsonTooDeepProblem());
  json doc;
  try {
    doc = json::parse(content);
  } catch (const json::exception& e) {
    // The exception gives a position in the text, not a field, so the field is looked up from the
    // text; an empty answer falls back to "(file)".
    const std::string field = JsonFieldAt(content);
    r.Fail(field.empty() ? "(file)" : field, std::string("is not JSON (") + e.what() + ")");
  }
  if (!doc.is_object()) r.Fail("(file)", "should be an object");

  Catalogue c;
  std::set<Hat> hats;
  const json& hatList = r.List(doc, "hats");
  for (std::size_t i = 0; i < hatList.size(); ++i) {
    const std::string where = "hats[" + std::to_string(i) + "]";
    const json& e = hatList[i];
    if (!e.is_object()) r.Fail(where, "should be an object");
    HatDB::Entry entry;
    const auto id = HatFromName(r.Text(e, where, "id"));
    // HatFromName also knows "hatUndefined", so finding a name is not enough: IsOwnableHat refuses
    // that value. "hat0None" passes and may have an entry.
    if (!id || !IsOwnableHat(*id)) r.Fail(where + ".id", "is not a hat (hat0None to hat9)");
    // insert reports false when the id is already in the set, so a repeat fails at the later
    // entry's index.
    if (!hats.insert(*id).second) r.Fail(where + ".id", MemberName(*id) + " has another entry already");
    entry.id = *id;
    entry.nameKey = r.Text(e, where, "name");
    const auto p = r.Numbers<3>(e, where, "position");
    const auto q = r.Numbers<4>(e, where, "rotation");  // x, y, z, w
    const auto s = r.Numbers<3>(e, where, "scale");
    entry.position = {p[0], p[1], p[2]};
    // The glm constructor takes w first while the file stores it last: [0, 0, 0, 1] becomes
    // quat(1, 0, 0, 0), no rotation.
    entry.rotation = glm::quat(q[3], q[0], q[1], q[2]);
    // A length near 0 has no direction to keep, so it is refused before the normalising. Other
    // lengths are accepted and scaled to 1: [0, 0, 0, 2] ends as no rotation.
    if (glm::length(entry.rotation) < 1e-6f) r.Fail(where + ".rotation", "should not be all zero");
    entry.rotation = glm::normalize(entry.rotation);
    entry.scale = {s[0], s[1], s[2]};
    entry.mesh = r.Text(e, where, "mesh");
    entry.material = r.Text(e, where, "material");
    entry.thumnail = r.Text(e, where, "thumbnail");
    c.hats.push_back(std::move(entry));
  }

  std::set<AnimalId> animals;
  const json& animalList = r.List(doc, "animals");
  for (std::size_t i = 0; i < animalList.size(); ++i) {
    const std::string where = "animals[" + std::to_string(i) + "]";
    const json& e = animalList[i];
    if (!e.is_object()) r.Fail(where, "should be an object");
    AnimalDB::Entry entry;
    const auto id = AnimalFromName(r.Text(e, where, "id"));
    // "none" is a valid name for AnimalFromName and comes back as a value, so it has to be
    // excluded here separately.
    if (!id || *id == AnimalId::none) r.Fail(where + ".id", "is not an animal (owl to zebra)");
    if (!animals.insert(*id).second) r.Fail(where + ".id", MemberName(*id) + " has another entry already");
    entry.id = *id;
    entry.nameKey = r.Text(e, where, "name");
    entry.thumbnail = r.Text(e, where, "thumbnail");
    c.animals.push_back(std::move(entry));
  }
  return c;
}

}  // namespace pinlock
