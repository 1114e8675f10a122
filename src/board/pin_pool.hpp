#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "board/object_template.hpp"
#include "engine/scene_singleton.hpp"

namespace pinlock {

class Pin;

// Every pin object of the game, made when the pool is created: `m_copy` per pin kind, hidden until
// a move shows them. Nothing is created or destroyed during play.
class PinPool final : public engine::SceneSingleton<PinPool> {
 public:
  struct PoolData {
    std::int32_t index = 0;  // where the next search starts
    std::vector<Pin*> list;
  };

  std::vector<ObjectTemplate> m_pin;  // one pin template per kind
  std::int32_t m_copy = 0;
  std::int32_t m_maxPinId = -1;
  std::map<std::int32_t, std::shared_ptr<PoolData>> m_poolData;

  // The highest pin kind with pins; -1 while there is no pool.
  [[nodiscard]] static std::int32_t MaxPinId();
  // A pin of that kind not in use, or nullptr (logged) when the kind has no pool or all its pins are
  // in use. The search goes round the pool, so consecutive calls hand out different pins.
  [[nodiscard]] static Pin* GetPin(std::int32_t id);
  // Hides every pin of every kind.
  static void Reset();

  [[nodiscard]] Pin* _GetPin(std::int32_t id);
  void _Reset();

 protected:
  void SingletonAwake() override;
};

}  // namespace pinlock
