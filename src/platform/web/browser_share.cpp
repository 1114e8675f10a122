// Only the browser build has a page to share from.
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_share.hpp"

#include <emscripten.h>

namespace platform {
namespace {

// 1: the share sheet took it, 2: sent to the clipboard, 0: the page can do neither.
EM_JS(int, ShareFromPage, (const char* utf8), {
  var text = UTF8ToString(utf8);
  function report(why) { console.warn('pinlock: not shared: ' + why); }
  if (navigator.share) {
    navigator.share({text : text}).catch(function(error) {
      if (error.name != 'AbortError') report(error);
    });
    return 1;
  }
  if (navigator.clipboard && navigator.clipboard.writeText) {
    navigator.clipboard.writeText(text).catch(report);
    return 2;
  }
  return 0;
});

}  // namespace

engine::ShareResult BrowserShare::Share(const std::string& text) {
  switch (ShareFromPage(text.c_str())) {
    case 1:
      return engine::ShareResult::sheetOpened;
    case 2:
      return engine::ShareResult::copied;
    default:
      return engine::ShareResult::failed;
  }
}

}  // namespace platform
#endif
