#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "board/mesh_asset.hpp"
#include "board/object_template.hpp"
#include "core/master_state.hpp"
#include "engine/component.hpp"

namespace engine {
class Camera;
class MeshRenderer;
}  // namespace engine

namespace pinlock {

class CameraFOVPlacement;

// The offered row: one touchable pin trigger per offered pin, in one row, or two rows from 6 to 10
// pins, centred on the renderer, on a tray mesh chosen by the number of pins. With `m_pinAcross` the
// whole row is moved to the depth and the line of sight that show its first row's centre at `m_anchor`
// with a waiting pin of that width on every board, however wide the field of view: big enough to
// touch, and a pin placed grows smaller as it flies out to the board. A tray too wide to be centred
// there and keep clear of the left edge's `m_clearLeft` moves right by what it lacks.
class GuessLineRenderer final : public engine::Component {
 public:
  struct Entry {
    std::int32_t size = 0;
    MeshAsset mesh;
  };

  // How n offered pins are split and centred.
  struct Layout {
    std::int32_t firstRow = 0;
    std::int32_t secondRow = 0;
    float halfWidth = 0.0f;  // a
    float shift = 0.0f;      // the second row's shift to the right
  };
  [[nodiscard]] static Layout LayoutFor(std::int32_t n, float space) noexcept;
  // Where each pin of the row stands, before `m_offset`, for a row starting at `startPos`, the second
  // row `rowSpace` behind the first.
  [[nodiscard]] static std::vector<glm::vec3> Positions(std::int32_t n, float space, float rowSpace,
                                                        glm::vec3 startPos);

  glm::vec3 m_startPos{0.0f};
  ObjectTemplate m_triggerTemplate;  // makes an object carrying a PinTrigger and its collider
  std::vector<Entry> m_entries;
  float m_space = 1.0f;
  float m_rowSpace = 1.0f;
  glm::vec3 m_offset{0.0f};
  // Share of the view's height a waiting pin of width `m_pinWidth` spans; 0 keeps the row where it is.
  float m_pinAcross = 0.0f;
  float m_pinWidth = 1.0f;
  glm::vec2 m_anchor{0.5f};        // shares of the view's width and height, from its top-left corner
  float m_clearLeft = 0.0f;        // share of the view's width
  float m_viewAspect = 9.0f / 16;  // the view's width over its height
  const engine::Camera* m_camera = nullptr;
  const CameraFOVPlacement* m_fovPlacement = nullptr;  // the field of view the board is shown with
  engine::MeshRenderer* m_meshFilter = nullptr;        // the tray, kept apart from the triggers it is cleared of
  PinListPtr m_lastLine;
  engine::Transform* m_transform = nullptr;

  // Throws std::runtime_error "mesh not found for size: <n>".
  [[nodiscard]] const MeshAsset& GetMesh(std::int32_t size) const;
  void Sync(const PinListPtr& guess);
  // How far the row moves, for a first row centred on `firstRowCentre` on `tray` placed at `trayAt`.
  [[nodiscard]] glm::vec3 Nearer(glm::vec3 firstRowCentre, const MeshAsset& tray, glm::vec3 trayAt,
                                 std::int32_t offered) const;

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace pinlock
