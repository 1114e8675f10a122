// Only the browser build has a page to keep files in.
#ifdef __EMSCRIPTEN__
#include "platform/web/browser_save.hpp"

#include <emscripten.h>
#include <sqlite3.h>

#include <stdexcept>

namespace platform {
namespace {

// The page's side (web/pre.js): one copy at a time, a request during a copy makes one more after it.
EM_JS(void, RequestBrowserFlush, (), { Module.pinlockSave.requestFlush(); });

// A file of SQLite's own default VFS, with the syncs reported. The real file lives right after ours.
struct ReportingFile {
  // Must stay the first member: SQLite holds a pointer to this base, and Real casts it back to the
  // whole ReportingFile.
  sqlite3_file base;
  sqlite3_file* real;
};

// pAppData holds the wrapped VFS, set in KeepDurableWritesInBrowserStorage.
sqlite3_vfs* Real(sqlite3_vfs* vfs) { return static_cast<sqlite3_vfs*>(vfs->pAppData); }
sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<ReportingFile*>(file)->real; }

int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Real(f)->pMethods->xRead(Real(f), out, n, at); }
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
  return Real(f)->pMethods->xWrite(Real(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); }
// Asks for the copy only after the real sync succeeded, and hands SQLite the real result either
// way. The copy's own outcome is not reported back here.
int Sync(sqlite3_file* f, int flags) {
  const int rc = Real(f)->pMethods->xSync(Real(f), flags);
  if (rc == SQLITE_OK) RequestBrowserFlush();
  return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); }
// The four Shm calls serve SQLite's write-ahead log. They need the wrapped file's method table to
// be version 2 or later itself, since they call its entries unchecked.
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
  return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
  return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); }

// Version 2: the default VFS of this build has no memory-mapped reads to pass on.
const sqlite3_io_methods kMethods = {2,
                                     Close,
                                     Read,
                                     Write,
                                     Truncate,
                                     Sync,
                                     FileSize,
                                     Lock,
                                     Unlock,
                                     CheckReservedLock,
                                     FileControl,
                                     SectorSize,
                                     DeviceCharacteristics,
                                     ShmMap,
                                     ShmLock,
                                     ShmBarrier,
                                     ShmUnmap,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
  auto* ours = reinterpret_cast<ReportingFile*>(file);
  // SQLite allots szOsFile bytes for a file, enough for both parts. With 4-byte pointers
  // ReportingFile takes 8 bytes, so the real file starts at offset 8.
  ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
  // The real VFS is passed instead of ours, because its xOpen may read its own pAppData, which in
  // our copy points elsewhere.
  const int rc = Real(vfs)->xOpen(Real(vfs), name, ours->real, flags, outFlags);
  // SQLite calls xClose after a failed open too if pMethods is set. Mirroring the real file's
  // state gets it closed exactly when it needs to be, and keeps Close from going through a null
  // table.
  ours->base.pMethods = ours->real->pMethods != nullptr ? &kMethods : nullptr;
  return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
  const int rc = Real(vfs)->xDelete(Real(vfs), name, syncDir);
  // A deleted journal is how a commit in the rollback modes becomes final.
  if (rc == SQLITE_OK) RequestBrowserFlush();
  return rc;
}
int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
  return Real(vfs)->xAccess(Real(vfs), name, flags, out);
}
int FullPathname(sqlite3_vfs* vfs, const char* name, int n, char* out) {
  return Real(vfs)->xFullPathname(Real(vfs), name, n, out);
}

}  // namespace

// Call this before opening the save: a connection keeps the VFS it was opened with, so earlier
// ones would sync without asking for a copy.
void KeepDurableWritesInBrowserStorage() {
  static sqlite3_vfs reporting{};
  // Guards against wrapping twice. After the first registration the default VFS is `reporting`
  // itself, and taking it as the real one would make every forwarded call recurse without end. It
  // is static because SQLite keeps the pointer.
  if (reporting.zName != nullptr) return;
  sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
  if (real == nullptr) throw std::runtime_error("SQLite has no file system to keep the save in");
  // Copying keeps the members not replaced below, such as the clock and randomness. SQLite calls
  // those with `reporting` as their VFS, so one that reads pAppData would need a forwarding
  // wrapper as well.
  reporting = *real;
  reporting.zName = "pinlock-browser-storage";
  reporting.pAppData = real;
  // Room for our header plus the real file behind it; with the real size alone, the real VFS would
  // write past the end of the allotted memory.
  reporting.szOsFile = static_cast<int>(sizeof(ReportingFile)) + real->szOsFile;
  reporting.xOpen = Open;
  reporting.xDelete = Delete;
  reporting.xAccess = Access;
  reporting.xFullPathname = FullPathname;
  reporting.pNext = nullptr;
  // The 1 makes this the default VFS, so connections that name none go through it.
  if (sqlite3_vfs_register(&reporting, 1) != SQLITE_OK) {
    throw std::runtime_error("SQLite refused the browser storage file system");
  }
}

// Asks for a copy directly, for changes that reach the files without a SQLite sync or delete. It
// gives no sign of when the copy is done.
void FlushPlayerFilesToBrowserStorage() { RequestBrowserFlush(); }

}  // namespace platform
#endif
