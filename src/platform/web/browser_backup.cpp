// Only the browser build has a page to download from and pick files on.
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_backup.hpp"

#include <emscripten.h>

#include <string_view>
#include <utility>

#include "persistence/save_export.hpp"

namespace platform {
namespace {

EM_JS(int, DownloadFromPage, (const char* bytes, int length, const char* name), {
  try {
    var link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([HEAPU8.slice(bytes, bytes + length)], {
      type:
        'application/json'
    }));
    link.download = UTF8ToString(name);
    document.body.appendChild(link);
    link.click();
    link.remove();
    // Some browsers start the download after the click returns: the address is kept a while.
    setTimeout(
        function() { URL.revokeObjectURL(link.href); }, 60000);
    return 1;
  } catch (error) {
    console.warn('pinlock: the backup was not downloaded: ' + error);
    return 0;
  }
});

// The picked file's bytes go to pinlock_backup_buffer, then pinlock_backup_picked says how it went (the
// values of BackupFiles::Picked::Status). Nothing is said when the player closes the picker.
EM_JS(void, PickOnPage, (double maxBytes), {
  var input = document.createElement('input');
  input.type = 'file';
  input.accept = '.json,application/json';
  input.style.display = 'none';
  input.addEventListener(
      'change', function() {
        var file = input.files && input.files[0];
        input.remove();
        if (!file) return;
        if (file.size > maxBytes) {
          Module._pinlock_backup_picked(0, 3);
          return;
        }
        file.arrayBuffer().then(
            function(buffer) {
              var bytes = new Uint8Array(buffer);
              // Made first: making it may grow the memory, and with it the view of the heap.
              var at = Module._pinlock_backup_buffer(bytes.length);
              HEAPU8.set(bytes, at);
              Module._pinlock_backup_picked(bytes.length, 0);
            },
            function(error) {
              console.warn('pinlock: the backup could not be read: ' + error);
              Module._pinlock_backup_picked(0, 2);
            });
      });
  input.addEventListener(
      'cancel', function() { input.remove(); });
  document.body.appendChild(input);
  input.click();
});

// The page's one thread: the pick awaited and the bytes it brings.
std::function<void(pinlock::BackupFiles::Picked)> awaited;
std::string bytes;

}  // namespace

pinlock::BackupFiles::Kept BrowserBackup::Keep(const std::string& text) {
  Kept kept;
  kept.ok = DownloadFromPage(text.data(), static_cast<int>(text.size()),
                             std::string(pinlock::kProgressBackupFileName).c_str()) != 0;
  if (!kept.ok) kept.problem = "the page could not start the download";
  return kept;
}

void BrowserBackup::Pick(std::function<void(Picked)> picked) {
  awaited = std::move(picked);
  PickOnPage(static_cast<double>(pinlock::SaveExport::kMaxFileBytes));
}

}  // namespace platform

extern "C" {
EMSCRIPTEN_KEEPALIVE char* pinlock_backup_buffer(int length) {
  platform::bytes.assign(static_cast<std::size_t>(length), '\0');
  return platform::bytes.data();
}
EMSCRIPTEN_KEEPALIVE void pinlock_backup_picked(int length, int status) {
  if (!platform::awaited) return;
  pinlock::BackupFiles::Picked picked;
  picked.status = static_cast<pinlock::BackupFiles::Picked::Status>(status);
  if (picked.status == pinlock::BackupFiles::Picked::Status::text)
    picked.text.assign(platform::bytes.data(), static_cast<std::size_t>(length));
  platform::bytes.clear();
  std::exchange(platform::awaited, {})(std::move(picked));
}
}
#endif
