#pragma once

namespace pinlock {

// Whether this device keeps the player's progress for good. A browser may clear a site's storage when
// space runs short unless it granted the site persistent storage; the page asks and says here what it
// was told, and the settings show it. Where nothing is said (a desktop's data folder) nothing is shown.
enum class ProgressDurability { unknown, kept, mayBeCleared };

[[nodiscard]] ProgressDurability CurrentProgressDurability() noexcept;
void SetProgressDurability(ProgressDurability durability) noexcept;

}  // namespace pinlock
