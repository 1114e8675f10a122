/*
 * Hands the chosen hat to the renderer each frame, if one is set.
 */
#include "debug/change_hat_studio_tool.hpp"

#include "collection_views/active_hat_renderer.hpp"

namespace pinlock {

void ChangeHatStudioTool::Update() {
  if (m_renderer != nullptr) m_renderer->Sync(m_hat);
}

}  // namespace pinlock
