#pragma once

#include <vector>

#include "board/line_renderer.hpp"
#include "board/mesh_asset.hpp"
#include "board/object_template.hpp"
#include "game/design_data.hpp"

namespace pinlock {

[[nodiscard]] MeshAsset ToMeshAsset(const MeshSpec& shapeDesc);

// One template per pin kind, in id order: the pin with its coloured body and its symbol.
[[nodiscard]] std::vector<ObjectTemplate> PinTemplates(const DesignData& design);
// An offered pin's trigger: the collider that touches hit, on its socket.
[[nodiscard]] ObjectTemplate TriggerTemplate(const DesignData& design);
// A board line: its tray, with a socket under each cell.
[[nodiscard]] ObjectTemplate LineTemplate(const DesignData& design);

}  // namespace pinlock
