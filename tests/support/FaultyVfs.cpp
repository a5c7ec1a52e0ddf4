/*
 * Puts a thin layer between SQLite and the platform's file system that can refuse reads, writes
 * and syncs on demand. The constructor registers g_vfs as the default; SQLite then opens files
 * through Open, which opens the real file behind ours and installs kMethods. Each later file call
 * lands in one of the functions here, which consults g_faults where a fault applies and otherwise
 * forwards to the real file. The FaultyVfs methods just change g_faults, so a fault also reaches
 * connections that are already open. Those connections must be closed before the FaultyVfs is
 * destroyed, because the file functions read g_faults without a check.
 */
#include "support/FaultyVfs.h"

#include <sqlite3.h>

#include <cassert>
#include <cstring>

namespace testing_support {
namespace {

struct Faults {
  // Bytes that may still be written; without a value there is no limit.
  std::optional<std::int64_t> writeBudget;
  bool failWrites = false;
  bool failReads = false;
  // Counts writes refused for either reason; refused syncs and reads are not included.
  int failedWrites = 0;
};

// Set exactly while a FaultyVfs is alive, which is also how the constructor's assert spots a
// second one.
Faults* g_faults = nullptr;
sqlite3_vfs* g_real = nullptr;

// Our file: the real file's handle lives right after it, in the space xOpen reserved.
struct FaultyFile {
  // Must stay the first member: SQLite hands back a pointer to it, and Cast turns that same
  // address into the FaultyFile.
  sqlite3_file base;
  sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

FaultyFile* Cast(sqlite3_file* file) { return reinterpret_cast<FaultyFile*>(file); }

int Close(sqlite3_file* file) {
  sqlite3_file* real = Cast(file)->Real();
  // A null method table means the real file never opened, so there is nothing to close.
  return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  if (g_faults->failReads) return SQLITE_IOERR_READ;
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xRead(real, buffer, amount, offset);
}

// The I/O error takes precedence and leaves the budget untouched. A write that does not fit the
// budget is refused whole and costs nothing: with 5000 bytes left, a 4096-byte write passes and
// leaves 904, the next 4096 fail with SQLITE_FULL, and a 512-byte write after that still passes.
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  if (g_faults->failWrites) {
    ++g_faults->failedWrites;
    return SQLITE_IOERR_WRITE;
  }
  if (g_faults->writeBudget) {
    if (*g_faults->writeBudget < amount) {
      ++g_faults->failedWrites;
      return SQLITE_FULL;
    }
    *g_faults->writeBudget -= amount;
  }
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xWrite(real, buffer, amount, offset);
}

// Truncating is not treated as a write: it goes through even while writes fail or the budget is
// used up.
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xTruncate(real, size);
}

int Sync(sqlite3_file* file, int flags) {
  // Only the I/O error switch stops a sync; an exhausted byte budget does not.
  if (g_faults->failWrites) return SQLITE_IOERR_FSYNC;
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xSync(real, flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xFileSize(real, size);
}

int Lock(sqlite3_file* file, int level) {
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xLock(real, level);
}

int Unlock(sqlite3_file* file, int level) {
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xUnlock(real, level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xCheckReservedLock(real, out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xFileControl(real, op, arg);
}

int SectorSize(sqlite3_file* file) {
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xSectorSize(real);
}

int DeviceCharacteristics(sqlite3_file* file) {
  sqlite3_file* real = Cast(file)->Real();
  return real->pMethods->xDeviceCharacteristics(real);
}

// Version 1 methods only: no shared memory (rollback journal) and no memory mapping, so every
// byte goes through Read and Write above.
sqlite3_io_methods MakeMethods() {
  sqlite3_io_methods methods{};
  methods.iVersion = 1;
  methods.xClose = Close;
  methods.xRead = Read;
  methods.xWrite = Write;
  methods.xTruncate = Truncate;
  methods.xSync = Sync;
  methods.xFileSize = FileSize;
  methods.xLock = Lock;
  methods.xUnlock = Unlock;
  methods.xCheckReservedLock = CheckReservedLock;
  methods.xFileControl = FileControl;
  methods.xSectorSize = SectorSize;
  methods.xDeviceCharacteristics = DeviceCharacteristics;
  return methods;
}
// Open files keep a pointer to this one table, so it has to outlive them all.
const sqlite3_io_methods kMethods = MakeMethods();

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
  FaultyFile* faulty = Cast(file);
  sqlite3_file* real = faulty->Real();
  // Cleared first so that a real open that fails early leaves pMethods null, which is what the
  // test after the call relies on.
  std::memset(real, 0, static_cast<std::size_t>(g_real->szOsFile));
  faulty->base.pMethods = nullptr;
  // The real VFS gets its own object, not ours, since its functions may look up their own data
  // through that pointer. The same holds for the forwarders below.
  const int rc = g_real->xOpen(g_real, name, real, flags, outFlags);
  // SQLite calls xClose whenever pMethods is set, even after a failed open.
  if (real->pMethods != nullptr) faulty->base.pMethods = &kMethods;
  return rc;
}

// Deleting and the other calls on paths have no fault switch, so they behave as on the real disk.
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  return g_real->xFullPathname(g_real, name, size, out);
}
void* DlOpen(sqlite3_vfs*, const char* name) { return g_real->xDlOpen(g_real, name); }
void DlError(sqlite3_vfs*, int size, char* out) { g_real->xDlError(g_real, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_real->xDlSym(g_real, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_real->xDlClose(g_real, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return g_real->xRandomness(g_real, size, out); }
int Sleep(sqlite3_vfs*, int micro) { return g_real->xSleep(g_real, micro); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) {
  // The real VFS may leave this method out; 0 then stands for no error code.
  return g_real->xGetLastError != nullptr ? g_real->xGetLastError(g_real, size, out) : 0;
}

// SQLite keeps the pointer it is given and links it into its own list, so the object needs static
// storage.
sqlite3_vfs g_vfs{};

}  // namespace

FaultyVfs::FaultyVfs() {
  assert(g_faults == nullptr && "one FaultyVfs at a time");
  // Has to come before the registration below; afterwards the default would be this very VFS and
  // each call would forward to itself.
  g_real = sqlite3_vfs_find(nullptr);
  g_faults = new Faults();
  // Starts from zero each time, so no list link or field from an earlier registration is carried
  // over.
  g_vfs = sqlite3_vfs{};
  g_vfs.iVersion = 1;
  // SQLite allocates this many bytes per file handle: our header first, then room for the real
  // handle that Real() points to.
  g_vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + g_real->szOsFile;
  g_vfs.mxPathname = g_real->mxPathname;
  g_vfs.zName = "faulty";
  g_vfs.xOpen = Open;
  g_vfs.xDelete = Delete;
  g_vfs.xAccess = Access;
  g_vfs.xFullPathname = FullPathname;
  g_vfs.xDlOpen = DlOpen;
  g_vfs.xDlError = DlError;
  g_vfs.xDlSym = DlSym;
  g_vfs.xDlClose = DlClose;
  g_vfs.xRandomness = Randomness;
  g_vfs.xSleep = Sleep;
  g_vfs.xCurrentTime = CurrentTime;
  g_vfs.xGetLastError = GetLastError;
  // The 1 makes it the default, so connections that name no VFS use it.
  sqlite3_vfs_register(&g_vfs, 1);
}

FaultyVfs::~FaultyVfs() {
  // Unregistered before the faults are freed, so no new file can be opened through it in between.
  sqlite3_vfs_unregister(&g_vfs);
  // Restores the platform's VFS as the default.
  sqlite3_vfs_register(g_real, 1);
  delete g_faults;
  g_faults = nullptr;
}

// Replaces what was left of an earlier budget; bytes written before the call do not count against
// the new one.
void FaultyVfs::FailWritesAfter(std::optional<std::int64_t> bytes) { g_faults->writeBudget = bytes; }
void FaultyVfs::FailWrites(bool fail) { g_faults->failWrites = fail; }
void FaultyVfs::FailReads(bool fail) { g_faults->failReads = fail; }
int FaultyVfs::FailedWrites() const { return g_faults->failedWrites; }

}  // namespace testing_support
