#pragma once

#include <vector>

#include "board/line_renderer.hpp"
#include "board/mesh_asset.hpp"
#include "board/object_template.hpp"
#include "core/cell.hpp"
#include "design/design_data.hpp"

namespace engine {
class MeshRenderer;
}  // namespace engine

namespace pinlock {

[[nodiscard]] MeshAsset ToMeshAsset(const MeshSpec& shapeDesc);

// One template per pin kind, in id order: the pin with its coloured body and its symbol.
[[nodiscard]] std::vector<ObjectTemplate> PinTemplates(const DesignData& design);
// A pin of a kind drawn as the board draws it (body mesh, colour, symbol), on `holder`; the how-to-play
// pages show their pins through it.
engine::MeshRenderer& AddPinBody(engine::GameObject& holder, const MeshAsset& body, const PinKind& kind);
// The mark of a scored cell as the board draws it (the same disc, colour and symbol), seen from above
// inside the UI rectangle of `holder`.
void AddMarkPicture(engine::GameObject& holder, CellState state);
// Gives a drawn pin the look of a kind: its colour, its symbol and a symbol colour that reads on it.
void PaintPin(engine::MeshRenderer& renderer, const PinKind& kind);
// An offered pin's trigger: the collider that touches hit, on its socket.
[[nodiscard]] ObjectTemplate TriggerTemplate(const DesignData& design);
// A board line: its tray, with a socket under each cell.
[[nodiscard]] ObjectTemplate LineTemplate(const DesignData& design);

}  // namespace pinlock
