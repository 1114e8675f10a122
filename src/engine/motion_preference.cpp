/*
 * Holds one process-wide flag; relaxed atomic access is enough because no other data is published
 * through it.
 */
#include "engine/motion_preference.hpp"

#include <atomic>

namespace engine {
namespace {

std::atomic<bool> g_prefersReducedMotion{false};

}  // namespace

bool SystemPrefersReducedMotion() noexcept { return g_prefersReducedMotion.load(std::memory_order_relaxed); }

void SetSystemPrefersReducedMotion(bool prefers) noexcept {
  g_prefersReducedMotion.store(prefers, std::memory_order_relaxed);
}

}  // namespace engine
