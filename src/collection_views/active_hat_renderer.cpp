/*
 * Keeps the worn hat in step with the UI store. Each OnEnable subscribes anew, starting from the
 * current state, and passes a changed hat to Sync. Sync looks the hat up, sets its model and
 * places it; a failure at the lookup or the model hides the object.
 */
#include "collection_views/active_hat_renderer.hpp"

#include <glm/gtc/quaternion.hpp>

#include "collection/hat_db.hpp"
#include "collection_views/model_filter.hpp"
#include "engine/game_object.hpp"
#include "engine/transform.hpp"
#include "log/nbl.hpp"
#include "ui/ui_dux.hpp"

namespace pinlock {

void ActiveHatRenderer::OnEnable() {
  // m_lastHat starts as hatUndefined, so the first hat gets through even when it is hat0None;
  // after a re-enable an unchanged hat is skipped.
  UIDux::Subject()
      .StartWith([] { return UIDux::State(); })
      .Select([](const UIDux::StoreType::Published& state) { return state->hat; })
      .Filter([this](const Hat& hat) { return hat != m_lastHat; })
      .Subscribe([this](const Hat& hat) { Sync(hat); })
      .AddToDisable(*this);
}

void ActiveHatRenderer::Sync(Hat hat) {
  m_lastHat = hat;
  if (m_gameObject != nullptr) m_gameObject->SetActive(hat != Hat::hat0None);
  if (hat == Hat::hat0None) return;
  const HatDB::Entry* entry = nullptr;
  try {
    entry = &HatDB::Get(hat);
  } catch (const std::out_of_range& e) {
    // A stored hat the catalogue no longer lists: nothing to wear, the game goes on.
    if (const Nbl& l = Nbl::Get("ActiveHatRenderer"); l.e()) l._e(e.what());
  }
  const bool shown =
      entry != nullptr && m_meshFilter != nullptr && m_meshFilter->SetModel(entry->mesh, entry->material);
  // The object was already switched on above, so it has to go off again here.
  if (!shown) {
    if (m_gameObject != nullptr) m_gameObject->SetActive(false);
    return;
  }
  if (m_gameObject != nullptr) m_gameObject->SetActive(true);
  if (m_transform != nullptr) {
    m_transform->localPosition = entry->position;
    m_transform->localScale = entry->scale;
    // The entry's rotation is a world rotation: undo the parents' own.
    const engine::Transform* parent = m_transform->parent();
    const glm::quat parentRotation = parent != nullptr ? parent->rotation() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    // World rotation is parent times local, so with a parent turned 90 degrees about y and an
    // entry of 30 the local turn is -60.
    m_transform->localRotation = glm::inverse(parentRotation) * entry->rotation;
  }
}

}  // namespace pinlock
