// Only the browser build has a page to ask.
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_motion.hpp"

#include <emscripten.h>

#include "engine/motion_preference.hpp"

namespace platform {
namespace {

EM_JS(int, PagePrefersReducedMotion, (),
      { return window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches ? 1 : 0; });

}  // namespace

void ReadBrowserMotionPreference() { engine::SetSystemPrefersReducedMotion(PagePrefersReducedMotion() != 0); }

}  // namespace platform

#endif
