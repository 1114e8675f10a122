#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "board/mesh_asset.hpp"
#include "board/object_template.hpp"
#include "core/master_state.hpp"
#include "engine/component.hpp"

namespace engine {
class MeshRenderer;
}

namespace pinlock {

// The offered row: one touchable pin trigger per offered pin, in one row, or two rows from 6 to 10
// pins, centred on the renderer, on a tray mesh chosen by the number of pins.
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
  // Where each pin of the row stands, before `m_offset`, for a row starting at `startPos`.
  [[nodiscard]] static std::vector<glm::vec3> Positions(std::int32_t n, float space, glm::vec3 startPos);

  glm::vec3 m_startPos{0.0f};
  ObjectTemplate m_triggerTemplate;  // makes an object carrying a PinTrigger and its collider
  std::vector<Entry> m_entries;
  float m_space = 1.0f;
  glm::vec3 m_offset{0.0f};
  engine::MeshRenderer* m_meshFilter = nullptr;  // the tray, kept apart from the triggers it is cleared of
  PinListPtr m_lastLine;
  engine::Transform* m_transform = nullptr;

  // Throws std::runtime_error "mesh not found for size: <n>".
  [[nodiscard]] const MeshAsset& GetMesh(std::int32_t size) const;
  void Sync(const PinListPtr& guess);

 protected:
  void Awake() override;
  void OnEnable() override;
};

}  // namespace pinlock
