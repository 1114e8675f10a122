/*
 * Gives a game object a life token by borrowing that of an empty marker component, added on first
 * use and found again later.
 */
#include "ui/widgets/watched.hpp"

namespace pinlock {
namespace {
class LifeMarker : public engine::Component {};
}  // namespace

std::weak_ptr<const void> ObjectLifeToken(engine::GameObject& object) {
  if (auto* marker = object.GetComponent<LifeMarker>()) return marker->LifeToken();
  return object.AddComponent<LifeMarker>().LifeToken();
}

}  // namespace pinlock
