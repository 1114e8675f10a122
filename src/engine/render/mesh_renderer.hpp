#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/component.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"

namespace engine {

// Draws a mesh at its object's transform while active and enabled.
class MeshRenderer : public Component {
 public:
  std::shared_ptr<const Mesh> mesh;
  std::shared_ptr<Material> material = std::make_shared<Material>(Color{});
  // A symbol drawn on the shape's face towards the camera (pin kinds are told apart by it, not only by colour):
  // "circle", "square", "triangle", "diamond", "star", "cross", "ring", "heart", "hexagon", "plus",
  // "arrow", "moon", "drop", "bolt", "flower"; "dot" and "dash" are kept for the result marks. Empty: none; an
  // unknown name is logged once and drawn as none.
  // On a cylinder it sits on the cap or the side, whichever the camera sees more of; on a box on the face
  // turned most towards the camera; on a sphere facing the camera; on a tray or quad on top.
  std::string symbol;
  Color symbolColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Lower layers draw first, whatever their distance: a water plane or backdrop under the board takes -1, so
  // the far lines are not hidden by a plane whose middle is nearer. Within a layer, farther objects draw first.
  int sortingLayer = 0;
  // How the high-contrast palette draws it: outlined in black and white (the pins), lightened until it
  // stands at 7:1 over black (the result marks on their dark rims), or as it is.
  enum class HighContrastLook : std::uint8_t { same, outlined, lightened };
  HighContrastLook highContrast = HighContrastLook::same;
};

}  // namespace engine
