#include "design/design_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "core/grid.hpp"
#include "core/level_generator.hpp"
#include "engine/random.hpp"
#include "persistence/data_folder.hpp"
#include "persistence/json_depth.hpp"
#include "persistence/json_field_at.hpp"

namespace pinlock {
namespace {

using nlohmann::json;

// Walks the parsed file and names every value by its path, so that errors point at the field.
class Reader {
 public:
  Reader(const std::filesystem::path& file, const json& value, std::string path)
      : file_(&file), value_(&value), path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& problem) const { throw DesignDataError(*file_, path_, problem); }

  [[nodiscard]] const std::string& path() const noexcept { return path_; }
  [[nodiscard]] bool Has(const char* key) const { return value_->is_object() && value_->contains(key); }

  [[nodiscard]] Reader operator[](const char* key) const {
    if (!value_->is_object()) Fail("must be an object");
    auto it = value_->find(key);
    const std::string path = path_.empty() ? key : path_ + "." + key;
    if (it == value_->end()) throw DesignDataError(*file_, path, "is missing");
    return Reader(*file_, *it, path);
  }

  [[nodiscard]] std::vector<Reader> Items(bool allowEmpty = false,
                                          std::size_t limit = DesignLimits::kMaxListItems) const {
    if (!value_->is_array()) Fail("must be a list");
    if (!allowEmpty && value_->empty()) Fail("must not be empty");
    if (value_->size() > limit) Fail(fmt::format("has {} items; at most {} are allowed", value_->size(), limit));
    std::vector<Reader> items;
    for (std::size_t i = 0; i < value_->size(); ++i) {
      items.emplace_back(*file_, (*value_)[i], fmt::format("{}[{}]", path_, i));
    }
    return items;
  }

  [[nodiscard]] std::int32_t Int() const {
    if (!value_->is_number_integer()) Fail("must be a whole number");
    const auto v = value_->get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max()) {
      Fail("is out of the 32-bit range");
    }
    return static_cast<std::int32_t>(v);
  }

  // A whole number from `low` to `high`; `limit` names the upper bound in the error.
  [[nodiscard]] std::int32_t IntUpTo(std::int32_t high, const char* limit) const {
    const std::int32_t v = Int();
    if (v > high) Fail(fmt::format("is {}; at most {} ({})", v, high, limit));
    return v;
  }

  [[nodiscard]] float Float() const {
    if (!value_->is_number()) Fail("must be a number");
    const auto v = value_->get<double>();
    if (!(std::abs(v) <= std::numeric_limits<float>::max())) Fail("is too large for a number of the game");
    return static_cast<float>(v);
  }

  [[nodiscard]] float Positive() const {
    const float v = Float();
    if (!(v > 0.0f)) Fail("must be above 0");
    return v;
  }

  [[nodiscard]] std::string String() const {
    if (!value_->is_string()) Fail("must be a text");
    return value_->get<std::string>();
  }

  [[nodiscard]] glm::vec3 Vec3() const {
    if (!value_->is_array() || value_->size() != 3 ||
        !std::all_of(value_->begin(), value_->end(), [](const json& v) { return v.is_number(); })) {
      Fail("must be a list of three numbers [x, y, z]");
    }
    return {(*value_)[0].get<float>(), (*value_)[1].get<float>(), (*value_)[2].get<float>()};
  }

  [[nodiscard]] engine::Color Colour() const {
    const std::string text = String();
    const bool hex = std::all_of(text.begin() + std::min<std::size_t>(1, text.size()), text.end(),
                                 [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#' || !hex) Fail("must be a colour \"#RRGGBB\"");
    auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16)); };
    return engine::Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
  }

  [[nodiscard]] PinList Ids() const {
    PinList ids;
    for (const Reader& item : Items(true)) ids.push_back(item.Int());
    return ids;
  }

 private:
  const std::filesystem::path* file_;
  const json* value_;
  std::string path_;
};

engine::Mesh::Shape ShapeFrom(const Reader& r) {
  const std::string name = r.String();
  if (name == "box") return engine::Mesh::Shape::Box;
  if (name == "cylinder") return engine::Mesh::Shape::Cylinder;
  if (name == "sphere") return engine::Mesh::Shape::Sphere;
  if (name == "tray") return engine::Mesh::Shape::Tray;
  if (name == "quad") return engine::Mesh::Shape::Quad;
  r.Fail("\"" + name + "\" is not a shape (box, cylinder, sphere, tray, quad)");
}

MeshSpec ReadMesh(const Reader& r, const std::string& name) {
  MeshSpec shapeDesc;
  shapeDesc.mesh.shape = ShapeFrom(r["shape"]);
  shapeDesc.mesh.size = r["size"].Vec3();
  if (shapeDesc.mesh.size.x <= 0.0f || shapeDesc.mesh.size.y <= 0.0f || shapeDesc.mesh.size.z <= 0.0f) {
    r["size"].Fail("every size must be above 0");
  }
  shapeDesc.mesh.name = name;
  if (r.Has("pivot")) shapeDesc.pivot = r["pivot"].Vec3();
  if (r.Has("color")) shapeDesc.color = r["color"].Colour();
  if (r.Has("layer")) shapeDesc.layer = r["layer"].Int();
  return shapeDesc;
}

LevelRange ReadRange(const Reader& r, std::int32_t lowest, std::int32_t highest, const char* limit) {
  LevelRange range{r["a"].IntUpTo(highest, limit), r["b"].IntUpTo(highest, limit)};
  if (range.a < lowest) r["a"].Fail(fmt::format("must be at least {}", lowest));
  if (range.b < range.a) r["b"].Fail(fmt::format("must not be below a ({})", range.a));
  return range;
}

LevelEntry ReadEntry(const Reader& r, bool hasLevel = true) {
  LevelEntry e;
  if (hasLevel) e.level = r["level"].Int();
  e.cell = ReadRange(r["cell"], 1, DesignLimits::kMaxCellsPerLine, "kMaxCellsPerLine");
  e.line = ReadRange(r["line"], 1, DesignLimits::kMaxLinesPerLevel, "kMaxLinesPerLevel");
  e.guess = ReadRange(r["guess"], 1, DesignLimits::kMaxOfferedPins, "kMaxOfferedPins");
  if (r.Has("fixCode")) e.fixCode = r["fixCode"].Ids();
  if (r.Has("fixGuess")) e.fixGuess = r["fixGuess"].Ids();
  e.seed = r["seed"].Int();
  return e;
}

// What a row can produce must be playable and must have its meshes and camera entries.
void CheckEntry(const Reader& r, const LevelEntry& e, const DesignData& d) {
  const std::int32_t kinds = d.MaxPinId();
  if (e.guess.b > kinds) r["guess"]["b"].Fail(fmt::format("offers more pins than the {} pin kinds", kinds));
  std::set<std::int32_t> offered;
  for (std::size_t i = 0; i < e.fixGuess.size(); ++i) {
    const std::int32_t id = e.fixGuess[i];
    if (id < 1 || id > kinds) r["fixGuess"].Fail(fmt::format("pin {} is not a pin kind (1 to {})", id, kinds));
    if (!offered.insert(id).second) r["fixGuess"].Fail(fmt::format("pin {} is offered twice", id));
  }
  if (!e.fixCode.empty()) {
    const auto length = static_cast<std::int32_t>(e.fixCode.size());
    if (e.cell.a != length || e.cell.b != length) {
      r["fixCode"].Fail(
          fmt::format("has {} pins, so cell must be {}..{} (is {}..{})", length, length, length, e.cell.a, e.cell.b));
    }
    for (const std::int32_t id : e.fixCode) {
      if (id < 1 || id > kinds) r["fixCode"].Fail(fmt::format("pin {} is not a pin kind (1 to {})", id, kinds));
      // A code pin the player is never offered would make the level unwinnable.
      const bool reachable = e.fixGuess.empty() ? e.guess.a == kinds : offered.contains(id);
      if (!reachable) r["fixCode"].Fail(fmt::format("pin {} is not sure to be in the offered row", id));
    }
  }
  auto has = [](const auto& table, std::int32_t size) {
    return std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.size == size; });
  };
  for (std::int32_t cells = e.cell.a; cells <= e.cell.b; ++cells) {
    if (!has(d.lineMeshes, cells)) r["cell"].Fail(fmt::format("{} cells per line has no entry in lineMeshes", cells));
    if (!has(d.camera.cells, cells))
      r["cell"].Fail(fmt::format("{} cells per line has no entry in camera.cells", cells));
  }
  const std::int32_t lowGuess = e.fixGuess.empty() ? e.guess.a : static_cast<std::int32_t>(e.fixGuess.size());
  const std::int32_t highGuess = e.fixGuess.empty() ? e.guess.b : lowGuess;
  const char* guessField = e.fixGuess.empty() ? "guess" : "fixGuess";
  for (std::int32_t n = lowGuess; n <= highGuess; ++n) {
    if (!has(d.trayMeshes, n)) r[guessField].Fail(fmt::format("{} offered pins has no entry in trayMeshes", n));
    if (!has(d.camera.guess, n)) r[guessField].Fail(fmt::format("{} offered pins has no entry in camera.guess", n));
  }
}

std::vector<SizedMesh> ReadSizedMeshes(const Reader& r, const std::string& prefix) {
  std::vector<SizedMesh> meshes;
  std::set<std::int32_t> sizes;
  for (const Reader& item : r.Items()) {
    SizedMesh m;
    m.size = item["size"].Int();
    if (m.size < 1) item["size"].Fail("must be at least 1");
    if (!sizes.insert(m.size).second) item["size"].Fail(fmt::format("size {} is listed twice", m.size));
    m.mesh = ReadMesh(item["mesh"], fmt::format("{}-{}", prefix, m.size));
    meshes.push_back(std::move(m));
  }
  return meshes;
}

std::vector<FovEntry> ReadFovs(const Reader& r) {
  std::vector<FovEntry> entries;
  std::set<std::int32_t> sizes;
  for (const Reader& item : r.Items()) {
    FovEntry e{item["size"].Int(), item["fov"].Float()};
    if (!sizes.insert(e.size).second) item["size"].Fail(fmt::format("size {} is listed twice", e.size));
    if (e.fov < 0.0f || e.fov >= 180.0f) item["fov"].Fail("must be from 0 to below 180 degrees");
    entries.push_back(e);
  }
  return entries;
}

std::vector<PinKind> ReadPins(const Reader& r) {
  std::vector<PinKind> pins;
  std::set<std::string> names, symbols;
  std::set<std::tuple<float, float, float>> colours;
  const auto& known = KnownPinSymbols();
  for (const Reader& item : r.Items()) {
    PinKind p;
    p.id = item["id"].Int();
    // The generator offers ids 1..highest, so every id in between needs its pool.
    if (p.id != static_cast<std::int32_t>(pins.size()) + 1) {
      item["id"].Fail(fmt::format("pin kinds must be numbered 1, 2, 3, ... in order; expected {}", pins.size() + 1));
    }
    p.name = item["name"].String();
    if (!names.insert(p.name).second) item["name"].Fail("\"" + p.name + "\" is used twice");
    p.color = item["color"].Colour();
    if (!colours.insert({p.color.r, p.color.g, p.color.b}).second) item["color"].Fail("is used by another pin kind");
    p.symbol = item["symbol"].String();
    if (std::find(known.begin(), known.end(), p.symbol) == known.end()) {
      item["symbol"].Fail("\"" + p.symbol + "\" is not a symbol the renderer draws");
    }
    // Players who cannot tell the colours apart rely on the symbol alone.
    if (!symbols.insert(p.symbol).second) item["symbol"].Fail("\"" + p.symbol + "\" is used by another pin kind");
    pins.push_back(std::move(p));
  }
  return pins;
}

// The script plays the tutorial level's own puzzle to its win: every pin offered, every line filled
// exactly and the winning line last, so no placement reaches the tutorial once its script is over.
TutorialDesign ReadTutorial(const Reader& r, const DesignData& d) {
  TutorialDesign t;
  t.level = r["level"].Int();
  const auto row =
      std::find_if(d.levels.begin(), d.levels.end(), [&](const LevelEntry& e) { return e.level == t.level; });
  if (row == d.levels.end()) r["level"].Fail(fmt::format("level {} has no row of its own in levels", t.level));
  if (row->fixCode.empty() || row->fixGuess.empty()) {
    r["level"].Fail(
        fmt::format("the row of level {} must fix its code and its offered row (fixCode, fixGuess)", t.level));
  }
  engine::Random random;
  const LevelPuzzle puzzle = GeneratePuzzle(*row, t.level, d.MaxPinId(), random);
  GridPtr grid = std::make_shared<const Grid>(puzzle.lines, puzzle.cells, 0);
  const Reader attempts = r["attempts"];
  for (const Reader& item : attempts.Items()) {
    if (grid->state() != GridState::inProgress) item.Fail("comes after the last line of the board is played");
    PinList ids = item.Ids();
    if (ids.empty()) item.Fail("must not be empty");
    const std::int32_t line = grid->LastCompletedLine() + 1;
    for (const std::int32_t id : ids) {
      if (std::find(puzzle.guess.begin(), puzzle.guess.end(), id) == puzzle.guess.end()) {
        item.Fail(fmt::format("pin {} is not in the offered row", id));
      }
      if (grid->LastCompletedLine() == line) item.Fail("has more pins than its line has free cells");
      grid = grid->Place(id, puzzle.code);
    }
    if (grid->LastCompletedLine() != line) item.Fail("leaves cells of its line free");
    t.attempts.push_back(std::move(ids));
  }
  if (grid->state() != GridState::find) attempts.Fail("must end with the winning line");
  return t;
}

DailyDesign ReadDaily(const Reader& r, const DesignData& d) {
  DailyDesign daily{ReadEntry(r, false), r["reward"].IntUpTo(DesignLimits::kMaxDailyReward, "kMaxDailyReward")};
  if (daily.reward < 0) r["reward"].Fail("must not be below 0");
  CheckEntry(r, daily.row, d);
  return daily;
}

}  // namespace

DesignDataError::DesignDataError(std::filesystem::path file, std::string field, const std::string& problem)
    : std::runtime_error(field.empty() ? fmt::format("{}: {}", file.string(), problem)
                                       : fmt::format("{}: {}: {}", file.string(), field, problem)),
      file_(std::move(file)),
      field_(std::move(field)) {}

std::int32_t DesignData::RequiredPoolCopies() const {
  std::int32_t most = 0;
  auto consider = [&](const LevelEntry& e) { most = std::max(most, e.cell.b * e.line.b); };
  for (const LevelEntry& e : levels) consider(e);
  consider(adForcedEntry);
  if (daily) consider(daily->row);
  return most + 2;
}

const std::vector<std::string>& KnownPinSymbols() {
  static const std::vector<std::string> symbols{"circle", "square", "triangle", "diamond", "star",
                                                "cross",  "ring",   "heart",    "plus",    "hexagon"};
  return symbols;
}

DesignData ParseDesignData(const std::filesystem::path& file, std::string_view text) {
  json root;
  if (text.size() > DesignLimits::kMaxFileBytes)
    throw DesignDataError(
        file, "", fmt::format("is {} bytes; at most {} (kMaxFileBytes)", text.size(), DesignLimits::kMaxFileBytes));
  if (!JsonNestingWithin(text)) throw DesignDataError(file, "", JsonTooDeepProblem());
  try {
    root = json::parse(text);
  } catch (const json::exception& e) {
    const std::string problem = e.id == 406 ? "holds a number too large to read" : "is not valid JSON";
    throw DesignDataError(file, JsonFieldAt(text), problem + " (" + e.what() + ")");
  }
  const Reader r(file, root, "");
  if (!root.is_object()) r.Fail("must hold one JSON object");

  DesignData d;
  d.file = file;

  const Reader pins = r["pins"];
  d.pins = ReadPins(pins["kinds"]);
  d.pinMesh = ReadMesh(pins["mesh"], "pin");
  d.poolCopies = pins["copies"].IntUpTo(DesignLimits::kMaxPoolCopies, "kMaxPoolCopies");

  const Reader board = r["board"];
  d.board.origin = board["origin"].Vec3();
  d.board.cellSize = board["cellSize"].Positive();
  d.board.lineDistance = board["lineDistance"].Positive();
  d.board.offsetCell = board["offsetCell"].Vec3();
  d.board.socket = ReadMesh(board["socket"], "cell-socket");

  const Reader offered = r["offeredRow"];
  d.offered.startPos = offered["startPos"].Vec3();
  d.offered.space = offered["space"].Positive();
  d.offered.offset = offered["offset"].Vec3();
  d.offered.colliderSize = offered["colliderSize"].Vec3();
  d.offered.socket = ReadMesh(offered["socket"], "offered-socket");

  d.lineMeshes = ReadSizedMeshes(r["lineMeshes"], "line");
  d.trayMeshes = ReadSizedMeshes(r["trayMeshes"], "tray");

  const Reader camera = r["camera"];
  d.camera.position = camera["position"].Vec3();
  d.camera.rotation = camera["rotation"].Vec3();
  d.camera.defaultFov = camera["defaultFov"].Positive();
  d.camera.cells = ReadFovs(camera["cells"]);
  d.camera.guess = ReadFovs(camera["guess"]);
  d.camera.background = camera["background"].Colour();

  const Reader levels = r["levels"];
  for (const Reader& item : levels.Items(false, DesignLimits::kMaxLevelRows)) {
    LevelEntry e = ReadEntry(item);
    if (d.levels.empty() && e.level != 1) {
      item["level"].Fail(fmt::format("the first row must apply to level 1, not {}", e.level));
    }
    if (!d.levels.empty() && e.level < d.levels.back().level) {
      item["level"].Fail(
          fmt::format("rows must be in ascending level order; {} follows {}", e.level, d.levels.back().level));
    }
    CheckEntry(item, e, d);
    d.levels.push_back(std::move(e));
  }
  const Reader forced = r["adForcedEntry"];
  d.adForcedEntry = ReadEntry(forced);
  CheckEntry(forced, d.adForcedEntry, d);

  if (r.Has("tutorial")) d.tutorial = ReadTutorial(r["tutorial"], d);
  if (r.Has("daily")) d.daily = ReadDaily(r["daily"], d);

  const std::int32_t required = d.RequiredPoolCopies();
  if (d.poolCopies < required) {
    pins["copies"].Fail(
        fmt::format("must be at least {}: a kind can fill every cell of the largest board, plus the "
                    "pin waiting on its trigger and the one in flight",
                    required));
  }
  return d;
}

DesignData LoadDesignData(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw DesignDataError(file, "", "cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseDesignData(file, text.str());
}

std::filesystem::path DefaultDesignDataPath() {
  if (const char* overridden = std::getenv("PINLOCK_DESIGN"); overridden != nullptr && *overridden != '\0') {
    return overridden;
  }
  return AssetsFolder() / "design.json";
}

}  // namespace pinlock
