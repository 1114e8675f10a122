/*
 * Makes a fixed stock of pins up front and lends them out by kind. A pin's active flag is the only
 * record of its use: GetPin does not set it, so the borrower has to show the pin, and hiding it is
 * what gives it back.
 */
#include "board/pin_pool.hpp"

#include <string>

#include "board/pin.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"

namespace pinlock {

std::int32_t PinPool::MaxPinId() {
  PinPool* pool = Instance();
  return pool != nullptr ? pool->m_maxPinId : -1;
}

Pin* PinPool::GetPin(std::int32_t id) {
  PinPool* pool = Instance();
  return pool != nullptr ? pool->_GetPin(id) : nullptr;
}

void PinPool::Reset() {
  if (PinPool* pool = Instance()) pool->_Reset();
}

void PinPool::SingletonAwake() {
  m_poolData.clear();
  engine::Scene& scene = gameObject().scene();
  for (const ObjectTemplate& make : m_pin) {
    auto data = std::make_shared<PoolData>();
    std::int32_t id = -1;
    for (std::int32_t i = 0; i < m_copy; ++i) {
      engine::GameObject& object = make(scene);
      object.transform().localPosition = glm::vec3(0.0f);
      object.transform().localRotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
      object.SetActive(false);
      Pin* pin = object.GetComponent<Pin>();
      if (pin == nullptr) {
        engine::Log::Error("pin pool: a pin template makes an object without a Pin");
        break;
      }
      id = pin->m_id;
      data->list.push_back(pin);
    }
    // The kind is read from the made objects, so it is still -1 when m_copy is 0 or the first
    // object has no Pin; such a template gets no entry.
    if (id < 0) continue;
    m_maxPinId = std::max(m_maxPinId, id);
    m_poolData[id] = std::move(data);
  }
}

Pin* PinPool::_GetPin(std::int32_t id) {
  auto it = m_poolData.find(id);
  if (it == m_poolData.end()) {
    engine::Log::Error("id pin not found is pool: " + std::to_string(id));
    return nullptr;
  }
  PoolData& pool = *it->second;
  // One full round at most: with 3 pins and index 2 the search looks at 2, 0 and 1, then gives up.
  // The index is kept between calls.
  for (std::size_t examined = 0; examined < pool.list.size(); ++examined) {
    if (pool.index >= static_cast<std::int32_t>(pool.list.size())) pool.index = 0;
    Pin* pin = pool.list[static_cast<std::size_t>(pool.index)];
    ++pool.index;
    if (!pin->gameObject().activeSelf()) return pin;
  }
  engine::Log::Error("pin pool: every pin of kind " + std::to_string(id) + " is in use");
  return nullptr;
}

void PinPool::_Reset() {
  for (auto& [id, pool] : m_poolData) {
    for (Pin* pin : pool->list) pin->gameObject().SetActive(false);
  }
}

}  // namespace pinlock
