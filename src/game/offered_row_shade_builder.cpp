/*
 * Sets up a stretched canvas root with its own sorting order, and under it one rounded,
 * backdrop-coloured image together with the shade component. That component gets the camera as a
 * plain pointer, so the camera has to outlive it.
 */
#include "game/offered_row_shade_builder.hpp"

#include "board/offered_row_shade.hpp"
#include "engine/game_object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/rect_transform.hpp"
#include "interface/interface_style.hpp"
#include "services/loading_scenes.hpp"

namespace pinlock {
namespace {

constexpr int kSortingOrder = 4;  // over the board, under the guided level's fingers (5) and the interface (10)

}  // namespace

void BuildOfferedRowShade(SceneBuilder& builder, engine::Camera& camera) {
  engine::GameObject& root = builder.Root("Offered Row Shade");
  root.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  root.AddComponent<engine::RectTransform>().Stretch();
  engine::GameObject& shade = root.CreateChild("Shade");
  // Left without a placement here, unlike the root, which is stretched.
  shade.AddComponent<engine::RectTransform>();
  auto& image = shade.AddComponent<engine::Image>();
  image.color = ui_style::palette::kBackdrop;
  image.shape = engine::Image::Shape::Rounded;
  image.cornerRadius = 40.0f;
  shade.AddComponent<OfferedRowShade>().m_camera = &camera;
}

}  // namespace pinlock
