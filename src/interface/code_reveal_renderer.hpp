#pragma once

#include <vector>

#include "core/master_state.hpp"
#include "design/design_data.hpp"
#include "engine/component.hpp"

namespace engine {
class GameObject;
class MeshRenderer;
class RectTransform;
}  // namespace engine

namespace pinlock {

// The hidden code, on the fail panel: a row of pins drawn as the board draws them, one per cell of
// the code being played, centred. Follows the puzzle store, so it always shows the current code.
class CodeRevealRenderer final : public engine::Component {
 public:
  struct Slot {
    engine::RectTransform* rect;  // its place in the row
    engine::MeshRenderer* pin;
  };

  // `slots` as many as the widest code; the row is at most `width` canvas pixels wide, with at most
  // `maxStep` between pin centres.
  CodeRevealRenderer(std::vector<Slot> slots, std::vector<PinKind> kinds, float width, float maxStep);

 protected:
  void Start() override;

 private:
  void Sync(const PinListPtr& code);

  std::vector<Slot> slots_;
  std::vector<PinKind> kinds_;
  float width_;
  float maxStep_;
  PinListPtr shown_;
};

}  // namespace pinlock
