/*
 * Turns the design JSON into a checked DesignData, or fails at the field that is wrong. Parsing a
 * text and loading a file both end in ReadDesign, which fills one object section by section. The
 * order matters: pins, meshes and camera come before the level rows, because CheckEntry compares a
 * row with them, and the rows come before the tutorial, which replays one of them. The pool size
 * is judged last, once the largest board is known.
 */
#include "design/design_data.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <set>

#include "core/grid.hpp"
#include "core/level_generator.hpp"
#include "core/level_reducer.hpp"
#include "engine/random.hpp"
#include "persistence/data_folder.hpp"

namespace pinlock {
namespace {

constexpr std::int32_t kLowestInt = std::numeric_limits<std::int32_t>::min();

float Positive(const DataField& r) {
  const float v = r.Float();
  // Written as a negation so that a NaN, for which every comparison is false, fails as well.
  if (!(v > 0.0f)) r.Fail("must be above 0");
  return v;
}

// Takes the numbers as they are. Whether a pin exists or is listed twice is for CheckEntry and
// ReadTutorial to judge, as they know the pin kinds and the offered row.
PinList Ids(const DataField& r) {
  PinList ids;
  for (const DataField& item : r.Items(DesignLimits::kMaxListItems, true)) ids.push_back(item.Int32());
  return ids;
}

// Names match exactly, in lower case. The function can end without a return value because Fail
// does not return; the other checks here count on that too and go on as if the value were good.
engine::Mesh::Shape ShapeFrom(const DataField& r) {
  const std::string name = r.Text();
  if (name == "box") return engine::Mesh::Shape::Box;
  if (name == "cylinder") return engine::Mesh::Shape::Cylinder;
  if (name == "sphere") return engine::Mesh::Shape::Sphere;
  if (name == "tray") return engine::Mesh::Shape::Tray;
  if (name == "quad") return engine::Mesh::Shape::Quad;
  r.Fail("\"" + name + "\" is not a shape (box, cylinder, sphere, tray, quad)");
}

// Shape and size are required, while pivot, colour and layer keep the MeshSpec defaults when
// absent. The name is given by the caller and not read from the file.
MeshSpec ReadMesh(const DataField& r, const std::string& name) {
  MeshSpec shapeDesc;
  shapeDesc.mesh.shape = ShapeFrom(r["shape"]);
  shapeDesc.mesh.size = r["size"].Vec3();
  if (shapeDesc.mesh.size.x <= 0.0f || shapeDesc.mesh.size.y <= 0.0f || shapeDesc.mesh.size.z <= 0.0f) {
    r["size"].Fail("every size must be above 0");
  }
  shapeDesc.mesh.name = name;
  if (r.Has("pivot")) shapeDesc.pivot = r["pivot"].Vec3();
  if (r.Has("color")) shapeDesc.color = r["color"].Colour();
  if (r.Has("layer")) shapeDesc.layer = r["layer"].Int32();
  return shapeDesc;
}

// Both ends belong to the range, and equal ends fix the number: a 4 and b 4 mean exactly 4.
LevelRange ReadRange(const DataField& r, DataLimit highest) {
  const LevelRange range{static_cast<std::int32_t>(r["a"].Int(1, highest)),
                         static_cast<std::int32_t>(r["b"].Int(1, highest))};
  if (range.b < range.a) r["b"].Fail(fmt::format("must not be below a ({})", range.a));
  return range;
}

// Reads one row without comparing it with the rest of the design; callers follow up with
// CheckEntry. The daily row passes false for hasLevel, so its level keeps the default.
LevelEntry ReadEntry(const DataField& r, bool hasLevel = true) {
  LevelEntry e;
  if (hasLevel) e.level = r["level"].Int32();
  e.cell = ReadRange(r["cell"], DesignLimits::kMaxCellsPerLine);
  e.line = ReadRange(r["line"], DesignLimits::kMaxLinesPerLevel);
  e.guess = ReadRange(r["guess"], DesignLimits::kMaxOfferedPins);
  if (r.Has("fixCode")) e.fixCode = Ids(r["fixCode"]);
  if (r.Has("fixGuess")) e.fixGuess = Ids(r["fixGuess"]);
  e.seed = r["seed"].Int32();
  return e;
}

// What a row can produce must be playable and must have its meshes and camera entries.
void CheckEntry(const DataField& r, const LevelEntry& e, const DesignData& d) {
  // ReadPins numbers the kinds from 1 without gaps, so a test against 1 and this number is enough
  // to know that a pin exists.
  const std::int32_t kinds = d.MaxPinId();
  if (e.guess.b > kinds) r["guess"]["b"].Fail(fmt::format("offers more pins than the {} pin kinds", kinds));
  // Filled from fixGuess while looking for repeats, then used below to see whether the code can be
  // entered.
  std::set<std::int32_t> offered;
  for (std::size_t i = 0; i < e.fixGuess.size(); ++i) {
    const std::int32_t id = e.fixGuess[i];
    if (id < 1 || id > kinds) r["fixGuess"].Fail(fmt::format("pin {} is not a pin kind (1 to {})", id, kinds));
    if (!offered.insert(id).second) r["fixGuess"].Fail(fmt::format("pin {} is offered twice", id));
  }
  if (!e.fixCode.empty()) {
    const auto length = static_cast<std::int32_t>(e.fixCode.size());
    // A fixed code sets the length of the line, so a code of 4 pins needs cell to be 4..4.
    if (e.cell.a != length || e.cell.b != length) {
      r["fixCode"].Fail(
          fmt::format("has {} pins, so cell must be {}..{} (is {}..{})", length, length, length, e.cell.a, e.cell.b));
    }
    for (const std::int32_t id : e.fixCode) {
      if (id < 1 || id > kinds) r["fixCode"].Fail(fmt::format("pin {} is not a pin kind (1 to {})", id, kinds));
      // A code pin the player is never offered would make the level unwinnable.
      const bool reachable = e.fixGuess.empty() ? e.guess.a == kinds : offered.contains(id);
      // Without fixGuess a code pin is sure to be offered only when the row always holds all
      // kinds: with 6 kinds, guess.a must be 6. With fixGuess the pin has to be in that list.
      if (!reachable) r["fixCode"].Fail(fmt::format("pin {} is not sure to be in the offered row", id));
    }
  }
  // Generic, as the mesh tables and the camera tables hold different types that both have a size.
  auto has = [](const auto& table, std::int32_t size) {
    return std::any_of(table.begin(), table.end(), [&](const auto& entry) { return entry.size == size; });
  };
  // Each size in the range needs its entries, not just the two ends: cell 3..5 asks for 3, 4 and 5
  // in both tables.
  for (std::int32_t cells = e.cell.a; cells <= e.cell.b; ++cells) {
    if (!has(d.lineMeshes, cells)) r["cell"].Fail(fmt::format("{} cells per line has no entry in lineMeshes", cells));
    if (!has(d.camera.cells, cells))
      r["cell"].Fail(fmt::format("{} cells per line has no entry in camera.cells", cells));
  }
  // A fixed offered row has one size, its own length, and guess no longer counts here: five fixed
  // pins with guess 3..8 are checked for size 5 only.
  const std::int32_t lowGuess = e.fixGuess.empty() ? e.guess.a : static_cast<std::int32_t>(e.fixGuess.size());
  const std::int32_t highGuess = e.fixGuess.empty() ? e.guess.b : lowGuess;
  // Failures then point at the field the size came from.
  const char* guessField = e.fixGuess.empty() ? "guess" : "fixGuess";
  for (std::int32_t n = lowGuess; n <= highGuess; ++n) {
    if (!has(d.trayMeshes, n)) r[guessField].Fail(fmt::format("{} offered pins has no entry in trayMeshes", n));
    if (!has(d.camera.guess, n)) r[guessField].Fail(fmt::format("{} offered pins has no entry in camera.guess", n));
  }
}

std::vector<SizedMesh> ReadSizedMeshes(const DataField& r, const std::string& prefix) {
  std::vector<SizedMesh> meshes;
  std::set<std::int32_t> sizes;
  for (const DataField& item : r.Items(DesignLimits::kMaxListItems)) {
    SizedMesh m;
    m.size = static_cast<std::int32_t>(item["size"].Int(1, std::numeric_limits<std::int32_t>::max()));
    // One entry per size, so a lookup by size has a single answer.
    if (!sizes.insert(m.size).second) item["size"].Fail(fmt::format("size {} is listed twice", m.size));
    // The name joins prefix and size: "line" and 4 give "line-4".
    m.mesh = ReadMesh(item["mesh"], fmt::format("{}-{}", prefix, m.size));
    meshes.push_back(std::move(m));
  }
  return meshes;
}

std::vector<FovEntry> ReadFovs(const DataField& r) {
  std::vector<FovEntry> entries;
  std::set<std::int32_t> sizes;
  for (const DataField& item : r.Items(DesignLimits::kMaxListItems)) {
    FovEntry e{item["size"].Int32(), item["fov"].Float()};
    if (!sizes.insert(e.size).second) item["size"].Fail(fmt::format("size {} is listed twice", e.size));
    // An entry may be 0 here, while defaultFov has to be above 0.
    if (e.fov < 0.0f || e.fov >= 180.0f) item["fov"].Fail("must be from 0 to below 180 degrees");
    entries.push_back(e);
  }
  return entries;
}

std::vector<PinKind> ReadPins(const DataField& r) {
  std::vector<PinKind> pins;
  // Names, symbols and colours must each be unique over the whole list, so these sets outlive the
  // single item.
  std::set<std::string> names, symbols;
  std::set<std::tuple<float, float, float>> colours;
  const auto& known = KnownPinSymbols();
  for (const DataField& item : r.Items(DesignLimits::kMaxListItems)) {
    PinKind p;
    // The position in the list decides the id: after two kinds the next must be 3. That one test
    // rules out gaps, repeats and zero.
    p.id = item["id"].Int32();
    // The generator offers ids 1..highest, so every id in between needs its pool.
    if (p.id != static_cast<std::int32_t>(pins.size()) + 1) {
      item["id"].Fail(fmt::format("pin kinds must be numbered 1, 2, 3, ... in order; expected {}", pins.size() + 1));
    }
    p.name = item["name"].Text();
    if (!names.insert(p.name).second) item["name"].Fail("\"" + p.name + "\" is used twice");
    p.color = item["color"].Colour();
    // Only red, green and blue are compared, and exactly, so a tiny difference already counts as
    // another colour.
    if (!colours.insert({p.color.r, p.color.g, p.color.b}).second) item["color"].Fail("is used by another pin kind");
    p.symbol = item["symbol"].Text();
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
TutorialDesign ReadTutorial(const DataField& r, const DesignData& d) {
  TutorialDesign t;
  t.level = r["level"].Int32();
  // Rows may share a level number; the first one with the tutorial's level is taken.
  const auto row =
      std::find_if(d.levels.begin(), d.levels.end(), [&](const LevelEntry& e) { return e.level == t.level; });
  if (row == d.levels.end()) r["level"].Fail(fmt::format("level {} has no row of its own in levels", t.level));
  // A script of fixed pins can be relied on to win only when neither the code nor the offered row
  // is left to chance.
  if (row->fixCode.empty() || row->fixGuess.empty()) {
    r["level"].Fail(
        fmt::format("the row of level {} must fix its code and its offered row (fixCode, fixGuess)", t.level));
  }
  engine::Random random;
  const LevelPuzzle puzzle = GeneratePuzzle(*row, t.level, d.MaxPinId(), random);
  // The script is played on a real Grid, so the game's own rules decide when a line is full and
  // when the board is won.
  GridPtr grid = std::make_shared<const Grid>(puzzle.lines, puzzle.cells, 0);
  const DataField attempts = r["attempts"];
  for (const DataField& item : attempts.Items(DesignLimits::kMaxListItems)) {
    // Tested before each attempt, so a script that goes on after a win or a loss fails at the
    // first attempt too many.
    if (grid->state() != GridState::inProgress) item.Fail("comes after the last line of the board is played");
    PinList ids = Ids(item);
    if (ids.empty()) item.Fail("must not be empty");
    // The index of the line this attempt has to fill, fixed before its first pin is placed.
    const std::int32_t line = grid->LastCompletedLine() + 1;
    for (const std::int32_t id : ids) {
      if (std::find(puzzle.guess.begin(), puzzle.guess.end(), id) == puzzle.guess.end()) {
        item.Fail(fmt::format("pin {} is not in the offered row", id));
      }
      // True once earlier pins of the same attempt have filled the line: with 4 cells, the fifth
      // pin is refused before it is placed.
      if (grid->LastCompletedLine() == line) item.Fail("has more pins than its line has free cells");
      // The board is immutable; placing a pin gives a new one, which replaces the old pointer.
      grid = grid->Place(id, puzzle.code);
    }
    // Too few pins end up here, such as 3 for a line of 4 cells.
    if (grid->LastCompletedLine() != line) item.Fail("leaves cells of its line free");
    t.attempts.push_back(std::move(ids));
  }
  // Catches a lost board as well as one still in progress.
  if (grid->state() != GridState::find) attempts.Fail("must end with the winning line");
  return t;
}

// The daily has a single row, held to the same checks as a level row, plus its reward.
DailyDesign ReadDaily(const DataField& r, const DesignData& d) {
  DailyDesign daily{ReadEntry(r, false), static_cast<std::int32_t>(r["reward"].Int(0, DesignLimits::kMaxDailyReward))};
  CheckEntry(r, daily.row, d);
  return daily;
}

DesignData ReadDesign(const DataFile& file) {
  const DataField r = file.root();
  DesignData d;
  d.file = file.path();

  const DataField pins = r["pins"];
  d.pins = ReadPins(pins["kinds"]);
  d.pinMesh = ReadMesh(pins["mesh"], "pin");
  // No real lower limit here: too small a number is caught at the end, where the message can name
  // the copies needed.
  d.poolCopies = static_cast<std::int32_t>(pins["copies"].Int(kLowestInt, DesignLimits::kMaxPoolCopies));

  const DataField board = r["board"];
  d.board.origin = board["origin"].Vec3();
  d.board.cellSize = Positive(board["cellSize"]);
  d.board.lineDistance = Positive(board["lineDistance"]);
  d.board.offsetCell = board["offsetCell"].Vec3();
  d.board.socket = ReadMesh(board["socket"], "cell-socket");

  const DataField offered = r["offeredRow"];
  d.offered.startPos = offered["startPos"].Vec3();
  d.offered.space = Positive(offered["space"]);
  // Falls back to space, so space has to be read first.
  d.offered.rowSpace = offered.Has("rowSpace") ? Positive(offered["rowSpace"]) : d.offered.space;
  // 0 can only mean that the field is absent, as Positive refuses a written 0.
  d.offered.pinAcross = offered.Has("pinAcross") ? Positive(offered["pinAcross"]) : 0.0f;
  if (offered.Has("anchor")) {
    // A point of the 720 x 1280 canvas.
    const std::vector<DataField> at = offered["anchor"].Items({2, "a canvas point"});
    // The limit of 2 above stops longer lists; this test catches shorter ones.
    if (at.size() != 2) offered["anchor"].Fail("must be a canvas point [x, y]");
    d.offered.anchor = {static_cast<float>(at[0].Number(0.0, 720.0)), static_cast<float>(at[1].Number(0.0, 1280.0))};
  }
  if (offered.Has("clearLeft")) d.offered.clearLeft = static_cast<float>(offered["clearLeft"].Number(0.0, 720.0));
  d.offered.offset = offered["offset"].Vec3();
  d.offered.colliderSize = offered["colliderSize"].Vec3();
  d.offered.socket = ReadMesh(offered["socket"], "offered-socket");

  d.lineMeshes = ReadSizedMeshes(r["lineMeshes"], "line");
  d.trayMeshes = ReadSizedMeshes(r["trayMeshes"], "tray");

  const DataField camera = r["camera"];
  d.camera.position = camera["position"].Vec3();
  d.camera.rotation = camera["rotation"].Vec3();
  d.camera.defaultFov = Positive(camera["defaultFov"]);
  d.camera.cells = ReadFovs(camera["cells"]);
  d.camera.guess = ReadFovs(camera["guess"]);
  d.camera.background = camera["background"].Colour();

  const DataField levels = r["levels"];
  for (const DataField& item : levels.Items(DesignLimits::kMaxLevelRows)) {
    LevelEntry e = ReadEntry(item);
    // Otherwise the levels before the first row would have no row at or below them.
    if (d.levels.empty() && e.level != 1) {
      item["level"].Fail(fmt::format("the first row must apply to level 1, not {}", e.level));
    }
    // Equal numbers pass: 1, 5, 5 is accepted, while 1, 5, 4 fails at the 4.
    if (!d.levels.empty() && e.level < d.levels.back().level) {
      item["level"].Fail(
          fmt::format("rows must be in ascending level order; {} follows {}", e.level, d.levels.back().level));
    }
    CheckEntry(item, e, d);
    d.levels.push_back(std::move(e));
  }
  const DataField forced = r["adForcedEntry"];
  d.adForcedEntry = ReadEntry(forced);
  // This row stands outside the levels list, so the loop above has not checked it.
  CheckEntry(forced, d.adForcedEntry, d);

  // The sections from here on are optional and leave the defaults of DesignData when absent. The
  // tutorial needs the pins and all level rows in place.
  if (r.Has("tutorial")) d.tutorial = ReadTutorial(r["tutorial"], d);
  if (r.Has("daily")) d.daily = ReadDaily(r["daily"], d);
  if (r.Has("hints")) {
    // More hints than cells would never be used: a board tells at most every cell.
    d.hints = HintDesign{static_cast<std::int32_t>(r["hints"]["price"].Int(1, DesignLimits::kMaxHintPrice)),
                         static_cast<std::int32_t>(r["hints"]["perBoard"].Int(1, DesignLimits::kMaxCellsPerLine))};
  }
  if (r.Has("ads")) {
    d.interstitialsAfterLevel =
        static_cast<std::int32_t>(r["ads"]["interstitialsAfterLevel"].Int(0, LevelReducer::kLastLevel));
  }

  // Reads the level rows, the forced entry and the daily, so it has to follow all three.
  const std::int32_t required = d.RequiredPoolCopies();
  if (d.poolCopies < required) {
    pins["copies"].Fail(
        fmt::format("must be at least {}: a kind can fill every cell of the largest board, plus the "
                    "pin waiting on its trigger and the one in flight",
                    required));
  }
  return d;
}

}  // namespace

// Takes the upper end of both ranges, as a row may produce its largest board. With 5 cells by 8
// lines as the maximum, the result is 40 + 2 = 42.
std::int32_t DesignData::RequiredPoolCopies() const {
  std::int32_t most = 0;
  auto consider = [&](const LevelEntry& e) { most = std::max(most, e.cell.b * e.line.b); };
  for (const LevelEntry& e : levels) consider(e);
  consider(adForcedEntry);
  // Without a daily there is no row to consider.
  if (daily) consider(daily->row);
  return most + 2;
}

// Built on the first call and kept until the program ends, so callers may hold the reference.
// ReadPins accepts these names only, so a new symbol has to be added here as well as drawn by the
// renderer.
const std::vector<std::string>& KnownPinSymbols() {
  static const std::vector<std::string> symbols{"circle", "square", "triangle", "diamond", "star",
                                                "cross",  "ring",   "heart",    "plus",    "hexagon"};
  return symbols;
}

// Takes the content from text, under the same size limit as a file that is loaded.
DesignData ParseDesignData(const std::filesystem::path& file, std::string_view text) {
  return ReadDesign(DataFile::Parse(file, text, DesignLimits::kMaxFileBytes));
}

DesignData LoadDesignData(const std::filesystem::path& file) {
  return ReadDesign(DataFile::Read(file, DesignLimits::kMaxFileBytes));
}

std::filesystem::path DefaultDesignDataPath() {
  // A variable that is set but empty counts as not set, so the file in the assets folder is used.
  if (const char* overridden = std::getenv("PINLOCK_DESIGN"); overridden != nullptr && *overridden != '\0') {
    return overridden;
  }
  return AssetsFolder() / "design.json";
}

}  // namespace pinlock
