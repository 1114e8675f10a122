/*
 * Reads materials and models from JSON into a library that is searched by name. Materials are
 * loaded first because a model part may name one, and the part is refused if the library does not
 * hold it yet. Reader checks and converts single values and reports the path of a bad one, such as
 * "models.crown[1].size". A failure leaves Load by exception, so no partly filled library gets
 * out.
 */
#include "collection/model_library.hpp"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>

#include "persistence/data_folder.hpp"

namespace pinlock {
namespace {

using nlohmann::json;

class Reader {
 public:
  explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw ModelLibraryError(file_.string() + ": " + field + ": " + problem);
  }

  // A missing member gives the fallback, but one that is present with the wrong form is an error
  // and is not replaced by it.
  glm::vec3 Vec3(const json& object, const std::string& where, const char* name, glm::vec3 fallback) const {
    if (!object.contains(name)) return fallback;
    const json& v = object[name];
    if (!v.is_array() || v.size() != 3 ||
        !std::all_of(v.begin(), v.end(), [](const json& x) { return x.is_number(); })) {
      Fail(where + "." + name, "should be a list of 3 numbers");
    }
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
  }

  std::string Text(const json& object, const std::string& where, const char* name) const {
    if (!object.contains(name) || !object[name].is_string() || object[name].get<std::string>().empty()) {
      Fail(where + "." + name, "should be a non-empty text");
    }
    return object[name].get<std::string>();
  }

  // Accepts "#RRGGBB" and also "#RRGGBBAA". A value that is not a string is treated as empty text,
  // which then fails the length test with the same message.
  engine::Color Colour(const json& value, const std::string& where) const {
    const std::string text = value.is_string() ? value.get<std::string>() : std::string();
    // The size test guards begin() + 1, which would be past the end of an empty string.
    const bool hex = text.size() > 1 && std::all_of(text.begin() + 1, text.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                     });
    // The length is tested before text[0] is read. Digits were checked above, so stoi below gets
    // valid hexadecimal pairs.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' || !hex) Fail(where, "should be a colour \"#RRGGBB\"");
    // The pairs start at 1, 3 and 5, after the '#': "#FF8000" gives 255, 128, 0, and alpha 255
    // because there is no fourth pair.
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    return engine::Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
  }

  // No return is needed at the end, as Fail does not come back; an unknown shape name stops the
  // load.
  engine::Mesh::Shape Shape(const json& object, const std::string& where) const {
    const std::string name = Text(object, where, "shape");
    if (name == "box") return engine::Mesh::Shape::Box;
    if (name == "cylinder") return engine::Mesh::Shape::Cylinder;
    if (name == "sphere") return engine::Mesh::Shape::Sphere;
    Fail(where + ".shape", "\"" + name + "\" is not a model shape (box, cylinder, sphere)");
  }

 private:
  std::filesystem::path file_;
};

}  // namespace

ModelLibrary ModelLibrary::LoadGameData() { return Load(AssetsFolder() / "models.json"); }

ModelLibrary ModelLibrary::Load(const std::filesystem::path& file) {
  const Reader r(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) r.Fail("(file)", "cannot be read");
  json doc;
  try {
    doc = json::parse(in);
  } catch (const json::parse_error& e) {
    r.Fail("(file)", std::string("is not JSON (") + e.what() + ")");
  }
  if (!doc.is_object() || !doc.contains("materials") || !doc["materials"].is_object()) {
    r.Fail("materials", "should be an object of colours by name");
  }
  if (!doc.contains("models") || !doc["models"].is_object()) r.Fail("models", "should be an object of models by name");

  ModelLibrary library;
  // This loop must stay ahead of the models, whose parts are checked against the materials added
  // here.
  for (const auto& [name, colour] : doc["materials"].items())
    library.AddMaterial(name, r.Colour(colour, "materials." + name));
  for (const auto& [name, parts] : doc["models"].items()) {
    const std::string where = "models." + name;
    if (!parts.is_array() || parts.empty()) r.Fail(where, "should be a non-empty list of parts");
    Model model{name, {}};
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string at = where + "[" + std::to_string(i) + "]";
      const json& p = parts[i];
      if (!p.is_object()) r.Fail(at, "should be an object");
      ModelPart part;
      part.mesh.shape = r.Shape(p, at);
      // The fallback of 0 makes the size compulsory: a part without one fails the test below, as
      // does a part that is flat on one axis.
      part.mesh.size = r.Vec3(p, at, "size", glm::vec3(0.0f));
      if (part.mesh.size.x <= 0.0f || part.mesh.size.y <= 0.0f || part.mesh.size.z <= 0.0f) {
        r.Fail(at + ".size", "every size must be above 0");
      }
      // The part's index keeps mesh names apart within a model: the second part of "crown" is
      // "crown#1".
      part.mesh.name = name + "#" + std::to_string(i);
      part.position = r.Vec3(p, at, "position", glm::vec3(0.0f));
      part.rotation = r.Vec3(p, at, "rotation", glm::vec3(0.0f));
      part.scale = r.Vec3(p, at, "scale", glm::vec3(1.0f));
      // A part without a material keeps the empty name, which leaves the choice to the holder. A
      // name that is given must be known, so a misspelling stops the load instead of showing as
      // white.
      if (p.contains("material")) {
        part.material = r.Text(p, at, "material");
        if (!library.HasMaterial(part.material))
          r.Fail(at + ".material", "\"" + part.material + "\" is not a material");
      }
      model.parts.push_back(std::move(part));
    }
    library.Add(std::move(model));
  }
  return library;
}

// The pointer leads into the map. Adding other models leaves it valid, but adding one with the
// same name overwrites the model it points to.
const Model* ModelLibrary::Find(const std::string& name) const {
  const auto it = models_.find(name);
  return it == models_.end() ? nullptr : &it->second;
}

engine::Color ModelLibrary::Material(const std::string& name) const {
  const auto it = materials_.find(name);
  return it == materials_.end() ? engine::Color{1.0f, 1.0f, 1.0f, 1.0f} : it->second;
}

}  // namespace pinlock
