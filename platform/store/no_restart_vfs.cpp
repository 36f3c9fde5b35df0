/*
 * Wraps SQLite's default VFS in one that forwards its calls, except for a single shared-memory
 * lock request that it answers with SQLITE_BUSY. Name() registers the wrapper once, and SQLite
 * then opens files through Open, which places the base VFS's file right behind its own small
 * header. Later file calls arrive with the outer file and are passed on with the inner one. The
 * base pointer is shared by all of this and is set before the wrapper is registered.
 */
#include "platform/store/no_restart_vfs.h"

#include <sqlite3.h>

#include <stdexcept>

namespace mw {

namespace {

// The shared-memory lock a writer takes to start the log over: every reader
// slot but the first, exclusively (slots begin at lock 3, and the first one is
// for readers that read no log frames).
constexpr int kFirstReaderLock = 3;
// With SQLITE_SHM_NLOCK at 8 this gives offset 4 and count 8 - 4 = 4, that is locks 4 to 7.
// ShmLock compares against exactly these numbers.
constexpr int kRestartLockOffset = kFirstReaderLock + 1;
constexpr int kRestartLockCount = SQLITE_SHM_NLOCK - kRestartLockOffset;
constexpr int kExclusiveLock = SQLITE_SHM_LOCK | SQLITE_SHM_EXCLUSIVE;

// Set by Register before SQLite learns of the wrapper, so the forwarding functions can use it
// without a null check.
sqlite3_vfs* base = nullptr;

// Every method forwards to the base VFS (a namespace of their own keeps the
// names apart from other files' in a unity build).
namespace forward {

// Our file, followed in memory by the base VFS's file it forwards to.
struct ForwardingFile {
    // Must stay the first member: SQLite only knows a pointer to this part, and Inner casts it
    // back to the whole struct.
    sqlite3_file self;
    sqlite3_file* inner;
};

sqlite3_file* Inner(sqlite3_file* file) { return reinterpret_cast<ForwardingFile*>(file)->inner; }
// Looked up from the inner file on each call, since a base VFS may give different files different
// method tables.
const sqlite3_io_methods& Methods(sqlite3_file* file) { return *Inner(file)->pMethods; }

int Close(sqlite3_file* f) { return Methods(f).xClose(Inner(f)); }
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) { return Methods(f).xRead(Inner(f), out, n, at); }
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    return Methods(f).xWrite(Inner(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Methods(f).xTruncate(Inner(f), size); }
int Sync(sqlite3_file* f, int flags) { return Methods(f).xSync(Inner(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Methods(f).xFileSize(Inner(f), size); }
int Lock(sqlite3_file* f, int level) { return Methods(f).xLock(Inner(f), level); }
int Unlock(sqlite3_file* f, int level) { return Methods(f).xUnlock(Inner(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Methods(f).xCheckReservedLock(Inner(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Methods(f).xFileControl(Inner(f), op, arg); }
int SectorSize(sqlite3_file* f) { return Methods(f).xSectorSize(Inner(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return Methods(f).xDeviceCharacteristics(Inner(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Methods(f).xShmMap(Inner(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int count, int flags) {
    // SQLite reads SQLITE_BUSY as readers still using the log and goes on appending; another error
    // code would fail the write. Unlock requests carry a different flag and pass through. A
    // checkpoint on this connection that wants to restart or truncate the log asks for the same
    // range, so it is refused as well.
    if (flags == kExclusiveLock && offset == kRestartLockOffset && count == kRestartLockCount) return SQLITE_BUSY;
    return Methods(f).xShmLock(Inner(f), offset, count, flags);
}
void ShmBarrier(sqlite3_file* f) { Methods(f).xShmBarrier(Inner(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Methods(f).xShmUnmap(Inner(f), deleteFlag); }
// Memory-mapped reads exist from version 3 of the methods on; without them SQLite reads.
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
    if (Methods(f).iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return Methods(f).xFetch(Inner(f), at, n, out);
}
// For older methods Fetch handed out no page, so there is nothing to give back.
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* page) {
    return Methods(f).iVersion < 3 ? SQLITE_OK : Methods(f).xUnfetch(Inner(f), at, page);
}

// Filled by position, so the order must follow sqlite3_io_methods. The leading 3 tells SQLite that
// the entries up to Unfetch are present.
const sqlite3_io_methods kForwardingMethods = {
    3,          Close,    Read,   Write,      Truncate, Sync,    FileSize, Lock,  Unlock, CheckReservedLock,
    FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* forwarding = reinterpret_cast<ForwardingFile*>(file);
    // The inner file starts directly after our struct, in the extra room that Register asks for
    // through the file size.
    forwarding->inner = reinterpret_cast<sqlite3_file*>(forwarding + 1);
    int rc = base->xOpen(base, name, forwarding->inner, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the base's
    // choice closes the inner file exactly when the base expects it.
    forwarding->self.pMethods = forwarding->inner->pMethods ? &kForwardingMethods : nullptr;
    return rc;
}

// The base gets its own pointer and not the wrapper's, because its methods may read fields of the
// VFS they are given.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return base->xDelete(base, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return base->xAccess(base, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) {
    return base->xFullPathname(base, name, n, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return base->xDlOpen(base, name); }
void DlError(sqlite3_vfs*, int n, char* out) { base->xDlError(base, n, out); }
void (*DlSym(sqlite3_vfs*, void* library, const char* symbol))(void) { return base->xDlSym(base, library, symbol); }
void DlClose(sqlite3_vfs*, void* library) { base->xDlClose(base, library); }
int Randomness(sqlite3_vfs*, int n, char* out) { return base->xRandomness(base, n, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return base->xSleep(base, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return base->xCurrentTime(base, out); }
int GetLastError(sqlite3_vfs*, int n, char* out) { return base->xGetLastError(base, n, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return base->xCurrentTimeInt64(base, out); }

}  // namespace forward

sqlite3_vfs* Register() {
    using namespace forward;
    base = sqlite3_vfs_find(nullptr);
    // Version 2 is the first with xCurrentTimeInt64, which the wrapper forwards without a further
    // check.
    if (!base || base->iVersion < 2) throw std::runtime_error("no default SQLite VFS to build on");
    // Static because SQLite keeps the pointer after registration. The file size covers both parts:
    // with a 16-byte ForwardingFile and a base that needs 120 bytes, SQLite allocates 136 for each
    // file.
    static sqlite3_vfs vfs = {
        2,        static_cast<int>(sizeof(ForwardingFile)) + base->szOsFile,
        base->mxPathname, nullptr, "mw-no-restart", nullptr, Open, Delete, Access, FullPathname, DlOpen, DlError,
        DlSym,    DlClose, Randomness, Sleep, CurrentTime, GetLastError, CurrentTimeInt64, nullptr, nullptr, nullptr,
    };
    // The 0 keeps the wrapper from becoming the default, so connections that don't name it can
    // still start the log over.
    sqlite3_vfs_register(&vfs, 0);
    return &vfs;
}

}  // namespace

const char* NoRestartVfs::Name() {
    // A local static is initialised once even when threads race to it. If Register throws, the
    // next call tries again.
    static sqlite3_vfs* vfs = Register();
    return vfs->zName;
}

}  // namespace mw
