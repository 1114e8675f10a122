/*
 * Tells a replay from a new level by comparing successive level versions: the stream passes a
 * level on when its version changed, and Sync compares its number with the one kept from the
 * version before.
 */
#include "ui/panels/skip_level_renderer.hpp"

#include "core/master_dux.hpp"
#include "engine/game_object.hpp"

namespace pinlock {

void SkipLevelRenderer::Start() {
  MasterDux::Stream()
      .Select([](const MasterDux::Published& state) { return state->level; })
      .Filter([this](const LevelPtr& level) { return level->version() != m_lastVersion; })
      .Subscribe([this](const LevelPtr& level) { Sync(*level); })
      .AddTo(*this);
}

void SkipLevelRenderer::Sync(const Level& level) {
  // Read before m_levelNumber is overwritten below. With m_activeFromLevel 3, successive versions
  // of levels 4, 4 and 5 give hidden, shown, hidden.
  const std::int32_t previous = m_levelNumber;
  m_lastVersion = level.version();
  m_levelNumber = level.number();
  if (level.number() < m_activeFromLevel) {
    SetSkipShown(false);
  } else {
    SetSkipShown(level.number() == previous);
  }
}

void SkipLevelRenderer::SetSkipShown(bool shown) {
  if (skip_.target() != m_skip) skip_ = Watched<engine::GameObject>(m_skip);
  if (engine::GameObject* skip = skip_.get()) skip->SetActive(shown);
  if (withoutSkip_.target() != m_withoutSkip) withoutSkip_ = Watched<engine::GameObject>(m_withoutSkip);
  if (engine::GameObject* other = withoutSkip_.get()) other->SetActive(!shown);
}

}  // namespace pinlock
