/*
 * Shows one object at a time, chosen by the active animal in the UI store or by an index. Both
 * components first switch the children off and then turn the wanted object on. The animal renderer
 * reacts to store changes, while the photo switch compares its index on each Update.
 */
#include "collection_views/active_animal_renderer.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "engine/transform.hpp"
#include "ui/ui_dux.hpp"
#include "ui/ui_util.hpp"

namespace pinlock {

void ActiveAnimalRenderer::Start() {
  // Needed because the filter drops an id equal to m_last: with no active animal the children
  // would otherwise stay as the scene set them.
  Sync(m_last);
  UIDux::Subject()
      .StartWith([] { return UIDux::State(); })
      .Select([](const UIDux::StoreType::Published& state) { return state->animal; })
      .Filter([this](const AnimalId& id) { return id != m_last; })
      .Subscribe([this](const AnimalId& id) { Sync(id); })
      .AddTo(*this);
}

void ActiveAnimalRenderer::Sync(AnimalId id) {
  m_last = id;
  UIUtil::DisableChildren(transform());
  const auto entry = std::find_if(m_entries.begin(), m_entries.end(), [id](const Entry& e) { return e.id == id; });
  const bool found = entry != m_entries.end() && entry->gameObject != nullptr;
  if (m_meshRenderer != nullptr) m_meshRenderer->SetEnabled(found);
  if (found) entry->gameObject->SetActive(true);
}

void AnimalPhotoSwitch::Update() {
  if (m_index == m_lastIndex) return;
  m_lastIndex = m_index;
  UIUtil::DisableChildren(transform());
  const auto& children = transform().children();
  if (m_index >= 0 && static_cast<std::size_t>(m_index) < children.size()) {
    children[static_cast<std::size_t>(m_index)]->gameObject().SetActive(true);
  }
}

}  // namespace pinlock
