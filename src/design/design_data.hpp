#pragma once

#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/level_entry.hpp"
#include "engine/color.hpp"
#include "engine/render/mesh.hpp"
#include "persistence/data_file.hpp"

namespace pinlock {

// Upper bounds on the design file's counts, so that a slip of the keyboard gives an error rather than a
// game that grows without end. Each is named in the error that enforces it.
struct DesignLimits {
  static constexpr DataLimit kMaxCellsPerLine{12, "DesignLimits::kMaxCellsPerLine"};
  static constexpr DataLimit kMaxLinesPerLevel{30, "DesignLimits::kMaxLinesPerLevel"};
  static constexpr DataLimit kMaxOfferedPins{12, "DesignLimits::kMaxOfferedPins"};
  // Enough for every cell of the largest board plus the waiting and the flying pin.
  static constexpr DataLimit kMaxPoolCopies{1000, "DesignLimits::kMaxPoolCopies"};
  static constexpr DataLimit kMaxLevelRows{10000, "DesignLimits::kMaxLevelRows"};
  static constexpr DataLimit kMaxListItems{64, "DesignLimits::kMaxListItems"};
  static constexpr DataLimit kMaxFileBytes{4 * 1024 * 1024, "DesignLimits::kMaxFileBytes"};
  static constexpr DataLimit kMaxDailyReward{100000, "DesignLimits::kMaxDailyReward"};
  static constexpr DataLimit kMaxHintPrice{100000, "DesignLimits::kMaxHintPrice"};
};

// A shape with its colour, placed at `pivot` in its holder's space (line meshes have their origin at
// their left end, so their pivot is half their width to the right).
struct MeshSpec {
  engine::Mesh mesh;
  glm::vec3 pivot{0.0f};
  engine::Color color;
  // Lower layers draw first whatever their distance: flat trays under pins take -1.
  int layer = 0;
};

struct SizedMesh {
  std::int32_t size = 0;
  MeshSpec mesh;
};

struct FovEntry {
  std::int32_t size = 0;
  float fov = 0.0f;  // degrees; 0 falls back to the table's default
};

// A pin kind: the id the puzzle uses, how it looks, and the symbol that tells it apart without colour.
struct PinKind {
  std::int32_t id = 0;
  std::string name;
  engine::Color color;
  std::string symbol;
};

// The guided first level: the pins of each guess line in the order the player is shown them. The
// level's row fixes the code and the offered row, so the script always fits the puzzle.
struct TutorialDesign {
  std::int32_t level = 0;  // 0: no tutorial
  std::vector<PinList> attempts;
};

// The daily lock: the row every day's puzzle is drawn from (its `level` is unused: the date takes
// its place) and the coins a won daily pays.
struct DailyDesign {
  LevelEntry row;
  std::int32_t reward = 0;
};

// Hints on the board: the coins one costs (or a watched video) and how many one board may have.
struct HintDesign {
  std::int32_t price = 0;
  std::int32_t perBoard = 0;
};

// Everything the game scene is made from that a designer tunes: the level table, the pin kinds and
// their pools, the board's geometry, meshes and camera tables.
struct DesignData {
  std::filesystem::path file;

  std::vector<LevelEntry> levels;  // ascending `level`, the first at level 1
  LevelEntry adForcedEntry;

  std::vector<PinKind> pins;  // ids 1..pins.size(), in id order
  MeshSpec pinMesh;           // the shape every pin has; the colour comes from its kind
  std::int32_t poolCopies = 0;

  struct Board {
    glm::vec3 origin{0.0f};
    float cellSize = 1.5f;
    float lineDistance = 1.7f;
    glm::vec3 offsetCell{1.5f, 0.0f, 0.0f};
    MeshSpec socket;  // one per cell of a line, drawn on the tray
  } board;

  struct Offered {
    glm::vec3 startPos{0.0f};
    float space = 1.0f;
    float rowSpace = 1.0f;  // from the first row to the second
    // Canvas pixels (of 1280 high) a waiting pin spans whatever the board's field of view; 0: as placed.
    float pinAcross = 0.0f;
    glm::vec2 anchor{360.0f, 1000.0f};  // canvas pixels where the first row's centre shows
    float clearLeft = 0.0f;             // canvas pixels along the left edge the tray keeps clear of
    glm::vec3 offset{0.0f};
    glm::vec3 colliderSize{0.9f};
    MeshSpec socket;  // under each offered pin
  } offered;

  std::vector<SizedMesh> lineMeshes;  // by cells per line
  std::vector<SizedMesh> trayMeshes;  // by offered pins

  struct Camera {
    glm::vec3 position{0.0f, 10.0f, -10.0f};
    glm::vec3 rotation{45.0f, 0.0f, 0.0f};  // Euler degrees: pitch, yaw, roll
    float defaultFov = 60.0f;
    std::vector<FovEntry> cells;  // by cells per line
    std::vector<FovEntry> guess;  // by offered pins
    engine::Color background;
  } camera;
  TutorialDesign tutorial;
  std::optional<DailyDesign> daily;  // none: the design has no daily lock
  std::optional<HintDesign> hints;   // none: the design offers no hints
  // No interstitial before the player has finished this level ("ads.interstitialsAfterLevel").
  std::int32_t interstitialsAfterLevel = 5;

  // The most pins of one kind in use at once over every row, plus the waiting and the flying pin.
  [[nodiscard]] std::int32_t RequiredPoolCopies() const;
  [[nodiscard]] std::int32_t MaxPinId() const noexcept { return static_cast<std::int32_t>(pins.size()); }
};

// The symbols the renderer can draw on a pin.
[[nodiscard]] const std::vector<std::string>& KnownPinSymbols();

// Reads and checks a design file; DataFileError names the file and field of the first problem.
[[nodiscard]] DesignData LoadDesignData(const std::filesystem::path& file);
[[nodiscard]] DesignData ParseDesignData(const std::filesystem::path& file, std::string_view text);
// AssetsFolder()/design.json, or $PINLOCK_DESIGN when set.
[[nodiscard]] std::filesystem::path DefaultDesignDataPath();

}  // namespace pinlock
