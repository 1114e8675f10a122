#include "persistence/progress_durability.hpp"

namespace pinlock {
namespace {
// Main thread only: the page answers between frames.
ProgressDurability current = ProgressDurability::unknown;
}  // namespace

ProgressDurability CurrentProgressDurability() noexcept { return current; }

void SetProgressDurability(ProgressDurability durability) noexcept { current = durability; }

}  // namespace pinlock
