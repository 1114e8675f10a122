#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "board/object_template.hpp"
#include "core/cell.hpp"
#include "engine/scene_singleton.hpp"
#include "log/nbl.hpp"

namespace pinlock {

class Indicator;

// Every result indicator of the game, made when the pool is created: `m_size` per cell state, hidden
// until a scored line shows them. Nothing is created during play.
class IndicatorPool final : public engine::SceneSingleton<IndicatorPool> {
 public:
  struct Entry {
    CellState state = CellState::ok;
    ObjectTemplate objectTemplate;  // makes an object carrying an Indicator
  };

  // Enough for the largest board of that state at once: every scored line keeps its indicators.
  std::int32_t m_size = 5;
  std::vector<Entry> m_entries;
  std::map<CellState, std::vector<Indicator*>> m_dico;

  // The first switched-off indicator of that state, or nullptr (logged) when the state has no pool
  // or all of its indicators are on show.
  [[nodiscard]] static Indicator* GetIndicator(CellState state);
  [[nodiscard]] Indicator* _GetIndicator(CellState state) const;

 protected:
  void SingletonAwake() override;

 private:
  const Nbl& l = Nbl::Get("IndicatorPool");
};

}  // namespace pinlock
