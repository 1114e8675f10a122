/*
 * Makes a fixed number of indicators per cell state when the pool wakes, then hands out the first
 * switched-off one of the state asked for. Nothing is marked as taken here: an indicator is free
 * exactly while isActive() is false. A caller therefore has to switch on the one it got before
 * asking again, or it is handed the same one twice.
 */
#include "board/indicator_pool.hpp"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "board/indicator.hpp"
#include "core/state_names.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "log/nbl.hpp"
#include "services/game_sounds.hpp"

namespace pinlock {
namespace {

engine::SoundId MarkSound(CellState state) {
  switch (state) {
    case CellState::ok:
      return static_cast<engine::SoundId>(GameSound::MarkOk);
    case CellState::notInPlace:
      return static_cast<engine::SoundId>(GameSound::MarkNotInPlace);
    case CellState::ko:
      return static_cast<engine::SoundId>(GameSound::MarkKo);
    default:
      // States without a result mark, such as empty or placed, get -1 in place of a sound id.
      return -1;
  }
}

}  // namespace

Indicator* IndicatorPool::GetIndicator(CellState state) {
  IndicatorPool* pool = Instance();
  return pool != nullptr ? pool->_GetIndicator(state) : nullptr;
}

void IndicatorPool::SingletonAwake() {
  m_dico.clear();
  engine::Scene& scene = gameObject().scene();
  for (const Entry& entry : m_entries) {
    // A skipped entry leaves no key in m_dico, so a later request for that state is logged and
    // answered with nullptr.
    if (!entry.objectTemplate) {
      if (l.e()) l._e("no template for " + std::string(ToString(entry.state)));
      continue;
    }
    std::vector<Indicator*>& list = m_dico[entry.state];
    for (std::int32_t i = 0; i < m_size; ++i) {
      engine::GameObject& object = entry.objectTemplate(scene);
      object.transform().localPosition = glm::vec3(0.0f);
      object.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      auto* indicator = object.GetComponent<Indicator>();
      if (indicator == nullptr) {
        if (l.e())
          l._e("the template for " + std::string(ToString(entry.state)) + " makes an object without an Indicator");
        object.SetActive(false);
        // The remaining copies would come from the same template, so the loop stops at the first
        // object without an Indicator.
        break;
      }
      indicator->m_sound = MarkSound(entry.state);
      indicator->Hide();
      list.push_back(indicator);
    }
  }
}

Indicator* IndicatorPool::_GetIndicator(CellState state) const {
  auto it = m_dico.find(state);
  if (it == m_dico.end()) {
    if (l.e()) l._e("no indicators for " + std::string(ToString(state)));
    return nullptr;
  }
  for (Indicator* indicator : it->second) {
    if (!indicator->isActive()) return indicator;
  }
  if (l.e())
    l._e("every " + std::string(ToString(state)) + " indicator is on show (" + std::to_string(it->second.size()) + ")");
  return nullptr;
}

}  // namespace pinlock
