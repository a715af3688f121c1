// The database object: opening and creating the file, the skeleton tree of
// a new database, the low-level reads and writes with their statistics and
// one-block caches, data blocks and memos.
#include "arbapi/arbapi.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "app/Felles.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/trygglagring.h"

const char* const ArboVersionName = "Solvanta Arbolink";
const char* const ArboVersion = "1.8.1";
const char* const ArboUpdate = "04.07.2011";
// The marker a root record must carry in MyArboName. Open stamps it into a new root, and both Open
// and HasDatabaseRoot refuse to treat a file without it as a database.
const char* const ArboSign = "ARBOLINK-POINTER-RECORD-H050962";
const char* const ArboMode = "Enbruker";
// BuildSkeleton puts this text as the one entry to the right of "Data" in a new database.
const char* const IngenDataTekst = "** Ingen data (denne linjen kan endres elles slettes) **";
const char* const DefinisjonIkkeHentet = "** DEFINISJON-DATA IKKE HENTET **";

// These flags and buffers are shared by every tDataArk object. CacheUsed is reread from the
// "DatabaseCache" setting at each Open, and turned off again when the cache buffer cannot be
// allocated or is freed.
bool CacheUsed = false;
bool CacheRead = false;
// Set only around the payload reads and writes in ReadData and WriteData, so only payload bytes
// ever reach CacheData and KnownPayload.
bool CacheDataMode = false;
std::unique_ptr<uint8_t[]> CacheData;
// Position -1 with length 0 means the data cache holds nothing. A write is compared with the cache
// only at exactly this position and length.
int64_t CacheFilePos = -1;
int32_t CacheLength = 0;
tDataPointerRec CachePointerData{};
// The last pointer record seen, at CachePointerPos (-1 when none); it is always 256 bytes long.
int64_t CachePointerPos = -1;
int32_t CachePointerLength = 256;
// When nonzero, BuildSkeleton leaves out the system lists and the user definition, building only
// System, Version and Data.
int32_t AutoCreateRecords = 0;
bool AutoCreateArboDatabase = false;
// Reread from the "ReadOnlyDatabase" setting at each Open. Open also sets it when the file could
// only be opened for reading, after which WriteFile refuses every write.
bool ReadOnlyDatabase = false;

namespace {
// Which open database the cached bytes belong to: a cache filled from one
// file must never let a write to another file be skipped.
const tDataArk* CacheDataOwner = nullptr;
const tDataArk* CachePointerOwner = nullptr;

// WriteFile refuses any write that would end past this, and NextOffset clamps its result to it.
constexpr int64_t MaxFileSize = INT32_MAX;  // positions are int32
// Bytes a walk reads ahead in one system call.
constexpr int64_t WindowSize = 256 * 1024;

// Clearing the owner as well makes every owner test fail, so no database can match or skip a write
// against stale bytes.
void InvalidateDataCache() {
  CacheFilePos = -1;
  CacheLength = 0;
  CacheDataOwner = nullptr;
}
void InvalidatePointerCache() {
  CachePointerPos = -1;
  CachePointerOwner = nullptr;
}
// Half-open ranges [a, a+alen) and [b, b+blen): a=10, alen=5 with b=15 gives 10<16 but not 15<15,
// so ranges that only touch do not overlap.
bool Overlaps(int64_t a, int64_t alen, int64_t b, int64_t blen) {
  return a < b + blen && b < a + alen;
}
std::string Str(int64_t v) { return std::to_string(v); }

// Opens a regular file only. The open itself never waits: a named pipe
// or a device swapped in after the type was checked is closed again, with
// errno EINVAL.
int OpenRegular(const std::string& fileName, int flags) {
  // O_NONBLOCK keeps the open of a pipe without a writer from hanging. It is taken off again once
  // the file is known to be regular, so reads and writes then wait as usual.
  int fd = ::open(fileName.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = EINVAL;
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// True when the file starts with a root record carrying our marker. Only
// such a file gets a ".backup" copy: opening someone else's file must not
// leave anything of ours beside it.
bool HasDatabaseRoot(const std::string& fileName) {
  int fd = OpenRegular(fileName, O_RDONLY);
  if (fd < 0) return false;
  tDataPointerRec root{};
  // pread at offset 0 leaves the descriptor's position alone. A file shorter than one record
  // counts as no database.
  const bool whole = ::pread(fd, &root, sizeof root, 0) == static_cast<ssize_t>(sizeof root);
  ::close(fd);
  return whole && root.Length == 256 && root.Pos == 0 && root.MyArboName.raw() == ArboSign;
}
}  // namespace

// Called by the cursor's pointer write.
bool ArbapiPointerCacheHit(const tDataArk* ark, int64_t pos, const tDataPointerRec& rec) {
  // True only with caching on and the cached record coming from this same database, at the same
  // position, with every byte equal; the caller may then leave the write out.
  return CacheUsed && CachePointerOwner == ark && CachePointerPos == pos &&
         std::memcmp(&CachePointerData, &rec, sizeof rec) == 0;
}
void ArbapiPointerCacheStore(const tDataArk* ark, int64_t pos, const tDataPointerRec& rec) {
  // With caching off nothing is stored, so ArbapiPointerCacheHit can never match.
  if (!CacheUsed) return;
  CachePointerData = rec;
  CachePointerPos = pos;
  CachePointerLength = 256;
  CachePointerOwner = ark;
}

// Maps errno to the codes DosErrorStr and the log use, with errors of the same meaning sharing a
// code. EIO gives a different code when writing than when reading: ENOSPC gives 101, EIO while
// writing 101, EIO while reading 100. Any other errno is offset by 1000, so it cannot collide with
// a listed code.
int32_t ArbapiErrorCode(int err, bool writing) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return 3;
    case EMFILE: case ENFILE: return 4;
    case EACCES: case EPERM: case EROFS: case EISDIR: case ETXTBSY: return 5;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EINVAL: return 87;
    case ENOSPC: case EFBIG: return 101;
    case EIO: return writing ? 101 : 100;
    default: return 1000 + err;
  }
}

std::string ArbapiNotAFileMessage(const std::string& fileName) {
  struct stat st {};
  // Empty for a regular file and for a path that cannot be looked at. stat follows links, so a
  // link to a folder is described as a folder.
  if (::stat(fileName.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  const char* kind = S_ISDIR(st.st_mode)    ? "en mappe"
                     : S_ISFIFO(st.st_mode) ? "et navngitt rør (FIFO)"
                     : S_ISCHR(st.st_mode)  ? "en tegnenhet"
                     : S_ISBLK(st.st_mode)  ? "en blokkenhet"
                     : S_ISSOCK(st.st_mode) ? "en sokkel"
                                            : "en spesialfil";
  return fileName + " er " + kind + ", ikke en vanlig fil, og kan ikke åpnes som database";
}

std::string ArbapiDateText(double days) {
  // Excel-style serial days; outside years 1..9999 there is no date to show.
  if (!std::isfinite(days) || days < -693593.0 || days > 2958465.0) return {};
  // The usual days-to-date conversion, in eras of 146097 days counted from 1 March so that a leap
  // day ends a year. Example: days = 25569 gives z 719468, era 4, doe 135080, yoe 369, doy 306, mp
  // 10, d 1, m 1; y is 1969, raised to 1970 because m is 1, so the result is 01.01.1970.
  int64_t z = static_cast<int64_t>(std::floor(days)) - 25569 + 719468;  // days from 0000-03-01
  int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  int64_t doe = z - era * 146097;
  int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  int64_t y = yoe + era * 400;
  int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  int64_t mp = (5 * doy + 2) / 153;
  int64_t d = doy - (153 * mp + 2) / 5 + 1;
  int64_t m = mp < 10 ? mp + 3 : mp - 9;
  if (m <= 2) ++y;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", static_cast<int>(d), static_cast<int>(m),
                static_cast<int>(y));
  return buf;
}

tDataArk::tDataArk() { DataPointer.ark = this; }

tDataArk::~tDataArk() {
  // Held payload bytes are written while the descriptor is still open. The shared caches are
  // cleared only when they hold this database's bytes.
  FlushHeld();
  if (PointerFile >= 0) ::close(PointerFile);
  if (CacheDataOwner == this) InvalidateDataCache();
  if (CachePointerOwner == this) InvalidatePointerCache();
}

int32_t tDataArk::OsError(int err, bool writing) const { return ArbapiErrorCode(err, writing); }

void tDataArk::LogWarning(const std::string& text) { LogLine("ARBAPI: " + text); }

void tDataArk::Create(const std::string& fileName) { Open(fileName, false); }
void tDataArk::CreateReadOnly(const std::string& fileName) { Open(fileName, true); }

void tDataArk::Open(const std::string& fileName, bool lookOnly) {
  // Opening over an open file would leak its descriptor.
  if (PointerFile >= 0) Done();

  // The database options are read from the ARBOLINK-SERVER section, and the section is set back to
  // STANDARD before anything else, so every Open starts from the current settings.
  SetStdSec("ARBOLINK-SERVER");
  if (VerboseLogging) LogLine("ARBAPI: Verbose logging enabled.");
  CacheUsed = GetRegBoolean("DatabaseCache");
  if (VerboseLogging && CacheUsed) LogLine("ARBAPI: Write Cache enabled.");
  CacheRead = GetRegBoolean("DatabaseCacheRead");
  if (VerboseLogging && CacheRead) LogLine("ARBAPI: Read Cache enabled.");
  PointerFileName = fileName;
  struct stat st {};
  // Whether the path exists decides between opening and creating. stat follows links, so a link to
  // a database opens the file it names.
  const bool exists = ::stat(fileName.c_str(), &st) == 0;
  // The copy is made once the file is known to open for writing: a file
  // only looked at gets nothing written beside it.
  const bool backup = !lookOnly && GetRegBoolean("CreateBackup");
  LogLine("ARBAPI: Database filename is set to " + fileName);
  AutoCreateArboDatabase = GetRegBoolean("AutoCreateDatabase");
  if (VerboseLogging && AutoCreateArboDatabase) LogLine("ARBAPI: AutoCreate Database enabled.");
  ReadOnlyDatabase = GetRegBoolean("ReadOnlyDatabase");
  if (VerboseLogging && ReadOnlyDatabase) LogLine("ARBAPI: Database is READONLY.");
  AutoCreateRecords = GetRegInt("AutoCreateRecords");
  SetStdSec("STANDARD");

  // Counters, cursors, stacks and states are reset so nothing of a database opened earlier carries
  // over.
  BytesReadCount = BytesWriteCount = BlockReadCount = BlockWriteCount = 0;
  CacheWriteCount = CacheWriteBytes = CacheReadCount = CacheReadBytes = 0;
  Header.Create(*this);
  Document.Create(*this);
  CopyPos = CopyDataPos = CopyStatus = CopyTag = 0;
  DataDefLoaded = false;
  DataDefSize = 0;
  pData.clear();
  PStackPointer = 0;
  std::memset(PStack, 0, sizeof PStack);
  PointError = 0;
  AutoUpDate = false;
  // A file only looked at is write-protected from the start, and WriteFile refuses any write while
  // this is set.
  WriteProtected = lookOnly;
  OpenState = tOpenState::Closed;
  FileLength = 0;
  FilePos = 0;
  // The caches describe the file they were filled from.
  WalkDepth = 0;
  Window.Forget();
  KnownPayload.Forget();
  KnownPointer.Forget();
  InvalidateDataCache();
  InvalidatePointerCache();

  // readOnly covers both the setting and the look-only call. A refused read-write open can still
  // turn the whole database read-only below.
  const bool readOnly = ReadOnlyDatabase || lookOnly;
  const int mode = (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
  bool created = false;
  if (exists && !S_ISREG(st.st_mode)) {
    // A folder or a device is never a database, not even read-only; a pipe
    // or a device would block the open.
    PointError = 5;
    ++ErrorCount;
    LogLine("ARBAPI: ERROR opening file. System reported error: 5 " + DosErrorStr(5));
    LogLine("ARBAPI: " + fileName + " is not a regular file (folder, pipe or device); it is not opened");
    OpenState = tOpenState::NotAFile;
    return;
  }
  if (exists) {
    if (VerboseLogging) LogLine("ARBAPI: trying to open database");
    PointerFile = OpenRegular(fileName, mode);
    if (PointerFile < 0) {
      int32_t c = OsError(errno, false);
      ++ErrorCount;
      LogLine("ARBAPI: ERROR opening file. System reported error: " + Str(c) + " " + DosErrorStr(c));
      // Code 5 (EACCES, EPERM, EROFS and the like) on a read-write open is retried read-only, and
      // success marks the database read-only so no write is tried later. Any other failure ends
      // the open with PointError set.
      if (c == 5 && !readOnly) {
        LogLine("ARBAPI: trying to open database in Read Only Mode");
        PointerFile = OpenRegular(fileName, O_RDONLY);
        if (PointerFile < 0) {
          c = OsError(errno, false);
          LogLine("ARBAPI: retry opening file ERROR:" + Str(c) + " " + DosErrorStr(c));
        } else {
          LogLine("ARBAPI: Success opening file.");
          ReadOnlyDatabase = true;
        }
      }
      if (PointerFile < 0) {
        PointError = c;
        OpenState = tOpenState::OpenFailed;
        return;
      }
    } else {
      if (VerboseLogging) LogLine("ARBAPI: database opened with no errors");
      // Nothing has been written yet: the copy is the file as it was.
      if (backup && !readOnly && fileName.find(".backup") == std::string::npos &&
          HasDatabaseRoot(fileName)) {
        // Only done when the copy was asked for, the open may write, the name holds no ".backup"
        // (so a backup opened as a database gets no copy of its own) and HasDatabaseRoot finds the
        // marker.
        MakeBackup();
        PointError = 0;  // a failed copy never stops the open
      }
    }
    if (LogToFile) CheckPointError(6, "open database");
  } else {
    // Nothing is created unless AutoCreateDatabase is set and the open may write.
    if (!AutoCreateArboDatabase || readOnly) {
      LogLine("ARBAPI: Did NOT creating database " + fileName);
      OpenState = tOpenState::NotCreated;
      return;
    }
    LogLine("ARBAPI: creating file " + fileName);
    // O_EXCL: whatever appeared here since the look above is not replaced.
    PointerFile = ::open(fileName.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    // A failed create is mapped as a write error, so a full disk reads as such. The new file's
    // mode is 0644 before the umask.
    PointError = PointerFile < 0 ? OsError(errno, true) : 0;
    if (LogToFile) CheckPointError(7, "create database");
    if (PointerFile < 0) {
      ++ErrorCount;
      OpenState = tOpenState::OpenFailed;
      return;
    }
    created = true;
  }

  struct stat fst {};
  // The length comes from the open descriptor, so it is the size of what was actually opened.
  if (::fstat(PointerFile, &fst) == 0) FileLength = fst.st_size;
  const bool writable = !(ReadOnlyDatabase || WriteProtected);
  // A new file, or an existing one with no bytes at all, gets its root.
  if (FileLength == 0 && writable) {
    tDataPointerRec root{};
    root.Length = 256;
    root.MyArboName.setRaw(ArboSign);
    // The root takes the first 256 bytes: Length 256, Pos 0 from the zeroed record, and the
    // marker. Nothing else of it is set.
    SeekFile(0);
    int32_t r = WriteFile(&root, 256);
    if (LogToFile) CheckPointError(8, "write in database");
    if (r != 0) {
      ++ErrorCount;
      OpenState = tOpenState::OpenFailed;
      return;
    }
    created = true;
  }

  DefaultIndexPos = 0;
  DataPointer.Create(*this);
  // Checks what the cursor holds after Create against the root written above: position 0, length
  // 256 and the marker.
  const bool rootOk = DataPointer.Pos == 0 && DataPointer.Length == 256 &&
                      DataPointer.MyArboName.raw() == ArboSign;
  if (!rootOk) {
    // Someone else's file: look at it, never change a byte of it.
    WriteProtected = true;
    OpenState = tOpenState::NotADatabase;
    // The cursor's record is zeroed so nothing read from the foreign file stays in it.
    static_cast<tDataPointerRec&>(DataPointer) = tDataPointerRec{};
    LogLine("ARBAPI: " + fileName + " is not an Arbolink database (no marker in its root record); it is left unchanged");
  } else if (DataPointer.yDown == 0 && FileLength > 256) {
    // A damaged database: its records are there but the root lost them.
    WriteProtected = true;
    OpenState = tOpenState::NoTree;
    static_cast<tDataPointerRec&>(DataPointer) = tDataPointerRec{};
    LogLine("ARBAPI: " + fileName + " has no records under its root but holds " + Str(FileLength) +
            " bytes; it is left unchanged");
  } else {
    OpenState = created ? tOpenState::Created : tOpenState::Opened;
    // A sound root with nothing under it gets the whole skeleton, and the state becomes Created
    // even for an existing file.
    if (DataPointer.yDown == 0 && writable) {
      BuildSkeleton();
      OpenState = tOpenState::Created;
    }
    if (ScanForString("Data", true) <= 0 || DataPointer.MoveRight() != 0) {
      // A damaged database: "Data", which holds everything the user keeps
      // here, is gone or empty. Building a new tree beside it would bury
      // what is left, so the file is only looked at.
      WriteProtected = true;
      OpenState = tOpenState::NoData;
      static_cast<tDataPointerRec&>(DataPointer) = tDataPointerRec{};
      LogLine("ARBAPI: " + fileName + " has no \"Data\" record with records under it; it is left unchanged");
    }
  }
  BlockCopied = false;
  // With caching on, the data cache buffer is allocated now; a failed allocation turns caching off
  // again.
  if (CacheUsed) UseArbolinkCache();
}

// dp.Pos right after an Add is taken as the position of the record just made, so the cursor can be
// read back to it later. System hangs below the root, Version to its right, the version text to
// the right of that, and the description lines go below the text in order.
void tDataArk::BuildSkeleton() {
  tDataPointer& dp = DataPointer;
  Header.Add(DirDown, "System");
  const int32_t systemPos = dp.Pos;
  Header.Add(DirRight, "Version");
  const int32_t versionPos = dp.Pos;
  Header.Add(DirRight, std::string(ArboVersionName) + " " + ArboVersion + " " + ArboUpdate);
  const std::string lines[] = {
      "Build: 30.10.2011 #519",
      std::string("Create Mode: ") + ArboMode,
      "Program file: " + platform().ProgramPath(),
      "Username: " + GetBrukerNavn(),
      "Author: " + GetRegStr("FulltNavn"),
      "Company: " + GetRegStr("Firma_Navn"),
      "Created: " + LogTimeStamp(),
      "Original File Name: " + PointerFileName,
      "OS: " + WindowsVersjon(),
  };
  for (const auto& line : lines) Header.Add(DirDown, line);
  // Back on Version, each system list goes below it with its one child to the right. MoveLeft
  // returns to the list, so the next list is added below the list and not below the child.
  dp.Read(versionPos);
  if (AutoCreateRecords == 0) {
    static const char* const systemLists[] = {"Definitions", "Programs", "Index", "Deleted",
                                              "SystemRegister", "Services", "Filelinks",
                                              "Documents", "Users", "Replicate"};
    for (const char* name : systemLists) {
      Header.Add(DirDown, name);
      Header.Add(DirRight, std::string(name) == "Users" ? "Administrators" : "User");
      dp.MoveLeft();
      // Index also gets a "Standard" index made by NewIndex.
      if (std::string(name) == "Index") NewIndex("Standard");
    }
  }
  // Back on System, so Data becomes the next entry below it, with the placeholder text to its
  // right.
  dp.Read(systemPos);
  Header.Add(DirDown, "Data");
  Header.Add(DirRight, IngenDataTekst);
  if (AutoCreateRecords == 0) {
    const int32_t here = dp.Pos;
    // Each row fills one tDataData entry of the "Database Bruker" definition; only Brukernavn is
    // marked necessary.
    struct Field { const char* name; uint16_t length, type, fieldLength, displayLength; bool necessary; };
    static const Field fields[] = {
        {"Brukernavn", 32, 16, 31, 15, true},      {"Gruppe", 32, 16, 31, 15, false},
        {"Full Navn", 64, 16, 63, 30, false},      {"Passord", 32, 16, 31, 10, false},
        {"e-post", 64, 16, 63, 25, false},         {"Domene", 64, 16, 63, 20, false},
        {"Bruker ID", 4, 5, 8, 8, false},          {"Sist replikert", 8, 43, 14, 14, false},
        {"Start replikering", 8, 43, 14, 14, false}, {"Repliker Mappe", 128, 16, 127, 30, false},
    };
    // When NewDataDef returns 0, each field is added with AddDef and EndDataDef closes the
    // definition. When NewDataDef fails, no field is added.
    if (NewDataDef("Database Bruker") == 0) {
      for (const Field& f : fields) {
        tDataData e{};
        e.Length = f.length;
        e.DataType = f.type;
        e.FieldLength = f.fieldLength;
        e.FieldDec = 0;
        e.DisplayLength = f.displayLength;
        e.Hidden = 0;
        e.Nessesary = f.necessary ? 1 : 0;
        e.FieldName.set(f.name);
        AddDef(e);
      }
      EndDataDef();
    }
    // The cursor goes back to the placeholder entry to the right of Data, where it stood before
    // the definition was made.
    dp.Read(here);
  }
}

void tDataArk::MakeBackup() {
  // The copy takes the database file's name with ".backup" added, in the same folder.
  const std::string target = PointerFileName + ".backup";
  int src = OpenRegular(PointerFileName, O_RDONLY);
  if (src < 0) {
    // When the database cannot be read, nothing beside it is touched and the error goes to
    // PointError.
    PointError = OsError(errno, false);
    ++ErrorCount;
    if (LogToFile) CheckPointError(1, "creating backupfile (reset)");
    return;
  }
  struct stat sst {};
  // The copy gets only the database's read and write bits, or 0644 if fstat fails.
  const unsigned mode = ::fstat(src, &sst) == 0 ? (sst.st_mode & 0666) : 0644;
  // A link at the backup's name that leads to the database itself: the copy
  // would be renamed over the open file, and all stored later lost with it.
  if (struct stat tst {}; ::stat(target.c_str(), &tst) == 0 && tst.st_dev == sst.st_dev && tst.st_ino == sst.st_ino) {
    ::close(src);
    LogLine("ARBAPI: " + target + " is the database itself; no backup copy is made");
    ++ErrorCount;
    return;
  }
  int feil = 0;
  bool lesefeil = false;
  // The copy is written beside the old one and renamed over it, so a copy
  // cut short (a full disk) leaves the previous backup; a pipe, a device or
  // a write-protected file at the backup's name is left alone.
  auto kopier = [&](const std::string& sti) {
    // sti is the path LagreTrygt hands over. O_NONBLOCK keeps a pipe there from hanging the open,
    // and without O_TRUNC nothing is cut before the type check below.
    int dst = ::open(sti.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, mode);
    struct stat dstst {};
    if (dst < 0 || ::fstat(dst, &dstst) != 0 || !S_ISREG(dstst.st_mode)) {
      feil = dst < 0 ? errno : EINVAL;
      if (dst >= 0) ::close(dst);
      return false;
    }
    ::fcntl(dst, F_SETFL, ::fcntl(dst, F_GETFL) & ~O_NONBLOCK);
    // Only a regular file is emptied, and only after the check, so the copy starts at offset 0 of
    // an empty file.
    if (::ftruncate(dst, 0) != 0) {
      feil = errno;
      ::close(dst);
      return false;
    }
    // The kernel copies the bytes itself where it can (and shares the
    // blocks on file systems that reflink); where it cannot, the rest
    // passes through a buffer from where the kernel stopped.
    off_t inn = 0;
    bool whole = false;
    for (;;) {
      // The kernel advances inn by what it copied, up to 1 GiB per call, and writes at dst's own
      // offset. A return of 0 means the end of the source.
      const ssize_t n = ::copy_file_range(src, &inn, dst, nullptr, 1 << 30, 0);
      if (n > 0 || (n < 0 && errno == EINTR)) continue;
      if (n == 0) {
        whole = true;
      } else if (errno != EXDEV && errno != ENOSYS && errno != EOPNOTSUPP && errno != EINVAL) {
        feil = errno;
        ::close(dst);
        return false;
      }
      break;
    }
    char buf[8193];
    // Reads by position from inn, so the source's own offset is never used, and writes each chunk
    // out fully before the next read.
    while (!whole) {
      ssize_t n = ::pread(src, buf, sizeof buf, inn);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        feil = errno;
        lesefeil = true;
        ::close(dst);
        return false;
      }
      if (n == 0) break;
      inn += n;
      ssize_t done = 0;
      while (done < n) {
        ssize_t w = ::write(dst, buf + done, static_cast<size_t>(n - done));
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) {
          // A write returning 0 is taken as a full disk.
          feil = w < 0 ? errno : ENOSPC;
          ::close(dst);
          return false;
        }
        done += w;
      }
    }
    // The copy counts as written only once fsync and close both succeed; either failure leaves its
    // errno.
    if (::fsync(dst) != 0 || ::close(dst) != 0) {
      feil = errno;
      return false;
    }
    return true;
  };
  // src stays open until LagreTrygt returns, because the lambda reads from it.
  const LagreUtfall utfall = LagreTrygt(target, kopier, mode);
  ::close(src);
  // On success PointError is 0 and only a plain log line is written.
  if (utfall == LagreUtfall::Lagret) {
    PointError = 0;
    if (LogToFile) CheckPointError(4, "closing file");
    return;
  }
  ++ErrorCount;
  // A write-protected backup counts as an access error. With no errno recorded, the cause is taken
  // from the target: EINVAL when it is not a regular file, EIO otherwise.
  if (utfall == LagreUtfall::Skrivebeskyttet) feil = EACCES;
  else if (feil == 0) feil = ArbapiNotAFileMessage(target).empty() ? EIO : EINVAL;
  // A read failure is mapped as a read error and anything else as a write error, so EIO gives 100
  // or 101.
  PointError = OsError(feil, !lesefeil);
  if (!ArbapiNotAFileMessage(target).empty())
    LogLine("ARBAPI: " + target + " is not a regular file; no backup copy is made");
  // Access and type errors log code position 2 and other failures 3, with the task naming whether
  // the source or the copy failed.
  if (LogToFile) CheckPointError(feil == EACCES || feil == EINVAL ? 2 : 3,
                                 feil == EACCES || feil == EINVAL ? "creating backupfile (rewrite)"
                                                                  : (lesefeil ? "read error" : "write error"));
}

void tDataArk::Done() {
  // Nothing the walk held back is lost by closing.
  FlushHeld();
  WalkDepth = 0;
  Window.Forget();
  KnownPayload.Forget();
  KnownPointer.Forget();
  Header.Done();
  DataPointer.Done();
  pData.clear();
  DataDefLoaded = false;
  // Freeing the cache also turns CacheUsed off for every database, until the next Open rereads the
  // setting.
  if (CacheUsed) FreeArbolinkCache();
  if (CacheDataOwner == this) InvalidateDataCache();
  if (CachePointerOwner == this) InvalidatePointerCache();
  // Without a descriptor only the state is reset; PointError keeps its last value.
  if (PointerFile < 0) {
    OpenState = tOpenState::Closed;
    return;
  }
  LogLine("ARBAPI: closing file " + PointerFileName);
  int rc = ::close(PointerFile);
  // close can report a delayed write failure, so its errno is mapped as a write error.
  PointError = rc == 0 ? 0 : OsError(errno, true);
  if (rc != 0) ++ErrorCount;
  PointerFile = -1;
  if (LogToFile) CheckPointError(11, "closing database");
  OpenState = tOpenState::Closed;
  FileLength = 0;
  FilePos = 0;
}

int32_t tDataArk::ReadFile(void* buffer, int32_t count) {
  // A count of 0 reads nothing and returns 0, and a negative count returns -1; BytesIO is 0 either
  // way.
  if (count <= 0) {
    BytesIO = 0;
    return count < 0 ? -1 : 0;
  }
  int err = 0;
  int64_t n = 0;
  // Cleared on each call, and set below when any of the bytes came from the held payload rather
  // than the file.
  LastReadHeld = false;
  if (PointerFile < 0) {
    err = EBADF;
  } else if (FilePos < 0) {
    err = EINVAL;
  } else if (WalkDepth > 0 && count <= WindowSize / 4 && InFile(FilePos, count) &&
             (Window.Covers(FilePos, count) || FillWindow(FilePos))) {
    // Inside a walk, a read of up to a quarter window (64 KB) that lies within the file is served
    // from the read-ahead window, which is refilled around FilePos on a miss. When the refill
    // fails, the else branch reads the file directly.
    std::memcpy(buffer, Window.bytes.data() + (FilePos - Window.pos), static_cast<size_t>(count));
    n = count;
  } else {
    n = ReadRaw(FilePos, buffer, count, err);
  }
  // A payload held back by the walk is what the file holds for the reader.
  if (HeldPos >= 0 && n > 0 && Overlaps(FilePos, n, HeldPos, static_cast<int64_t>(Held.size()))) {
    // Example: a 256-byte read at 1000 with 100 held bytes at 1200 gives from 1200 and to 1300, so
    // buffer bytes 200..299 take the held bytes.
    const int64_t from = std::max(FilePos, HeldPos);
    const int64_t to = std::min(FilePos + n, HeldPos + static_cast<int64_t>(Held.size()));
    std::memcpy(static_cast<char*>(buffer) + (from - FilePos), Held.data() + (from - HeldPos),
                static_cast<size_t>(to - from));
    LastReadHeld = true;
  }
  BytesIO = static_cast<int32_t>(n);
  ++BlockReadCount;
  BytesReadCount += n;
  // Only bytes straight from the file become known payload, because held bytes are not on disk
  // yet.
  if (CacheDataMode && n == count && !LastReadHeld) KnownPayload.Set(FilePos, buffer, count);
  if (CacheUsed && CacheDataMode && CacheRead && CacheData && n == count && count <= CacheDataSize) {
    // The position the bytes were read from, so a later write of the same
    // bytes there can be skipped.
    CacheFilePos = FilePos;
    CacheLength = count;
    std::memcpy(CacheData.get(), buffer, static_cast<size_t>(count));
    CacheDataOwner = this;
    ++CacheReadCount;
    CacheReadBytes += count;
  }
  if (FilePos >= 0) FilePos += n;
  PointError = OsError(err, false);
  if (PointError != 0 && LogToFile) {
    ++ErrorCount;
    CheckPointError(10, "read file");
  }
  // Returns 0 when every byte came back. A short read returns the shortfall as a negative number,
  // e.g. -156 when 100 of 256 bytes were read.
  return BytesIO - count;
}

int32_t tDataArk::WriteFile(const void* buffer, int32_t count) {
  // A refused write returns -1 and changes nothing, not even the counters.
  if (ReadOnlyDatabase || WriteProtected || PointerFile < 0) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  if (count < 0) return -1;
  // A write must start inside the file or exactly at its end, so no hole is made, and must end at
  // or before MaxFileSize. The check is written as MaxFileSize - FilePos so the sum cannot
  // overflow.
  if (FilePos < 0 || FilePos > FileLength || count > MaxFileSize - FilePos) {
    LogLine("ARBAPI: write refused at position " + Str(FilePos) + " (file size " + Str(FileLength) + ")");
    return -1;
  }
  // When this database last read or wrote the same bytes at the same position and length, the
  // write is counted as cached and the file is left untouched.
  if (CacheUsed && CacheDataMode && CacheData && CacheDataOwner == this && FilePos == CacheFilePos &&
      count == CacheLength && std::memcmp(buffer, CacheData.get(), static_cast<size_t>(count)) == 0) {
    ++CacheWriteCount;
    CacheWriteBytes += count;
    return 0;
  }
  // Whatever the caches hold about these bytes is about to be stale.
  if (CacheDataOwner == this && Overlaps(FilePos, count, CacheFilePos, CacheLength)) InvalidateDataCache();
  if (CachePointerOwner == this && Overlaps(FilePos, count, CachePointerPos, 256)) InvalidatePointerCache();
  int err = 0;
  int64_t n = 0;
  if (HoldPayload && WalkDepth > 0 && count > 0) {
    // The walk stores this record again before it moves on: only the last
    // version is written, when it does.
    if (HeldPos >= 0 && HeldPos != FilePos) FlushHeld();
    // A first held record is taken, or a same-sized one at the same position replaces it. A record
    // of another size at the held position is written directly below, after the held bytes are
    // flushed.
    if (HeldPos < 0 || static_cast<int64_t>(Held.size()) == count) {
      Held.assign(static_cast<const uint8_t*>(buffer), static_cast<const uint8_t*>(buffer) + count);
      HeldPos = FilePos;
      n = count;
    }
  }
  if (n == 0) {
    // Held bytes that overlap this write are written first, so the newer bytes land on top of them
    // in the file.
    if (HeldPos >= 0 && Overlaps(FilePos, count, HeldPos, static_cast<int64_t>(Held.size()))) FlushHeld();
    // Bytes the file holds already are not written again.
    if (Window.Matches(FilePos, buffer, count) || KnownPayload.Matches(FilePos, buffer, count) ||
        KnownPointer.Matches(FilePos, buffer, count))
      n = count;
    else
      n = WriteRaw(FilePos, buffer, count, err);
    // After a direct write or a skipped one, the bytes count as known payload.
    if (n == count && CacheDataMode) KnownPayload.Set(FilePos, buffer, count);
  }
  BytesIO = static_cast<int32_t>(n);
  ++BlockWriteCount;
  // The byte count adds what was asked, including held and skipped bytes.
  BytesWriteCount += count;
  if (n == count && CacheUsed && CacheDataMode && CacheData && count <= CacheDataSize) {
    CacheFilePos = FilePos;
    CacheLength = count;
    std::memcpy(CacheData.get(), buffer, static_cast<size_t>(count));
    CacheDataOwner = this;
  }
  // FilePos moves by what was written or held, and a write ending past the end grows FileLength.
  FilePos += n;
  if (FilePos > FileLength) FileLength = FilePos;
  PointError = OsError(err, true);
  if (PointError != 0 && LogToFile) {
    ++ErrorCount;
    CheckPointError(9, "write file");
  }
  return BytesIO - count;
}

// Loops over pread until count bytes, the end of the file or an error; EINTR repeats. Returns the
// bytes read so far, with err set only on an error.
int64_t tDataArk::ReadRaw(int64_t pos, void* buffer, int64_t count, int& err) {
  int64_t n = 0;
  while (n < count) {
    ssize_t r = ::pread(PointerFile, static_cast<char*>(buffer) + n, static_cast<size_t>(count - n),
                        static_cast<off_t>(pos + n));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      err = errno;
      break;
    }
    if (r == 0) break;  // end of file: a short read, not an error
    n += r;
  }
  return n;
}

// Writes until done or an error. A pwrite of 0 bytes is treated as ENOSPC, so the loop cannot
// spin.
int64_t tDataArk::WriteRaw(int64_t pos, const void* buffer, int64_t count, int& err) {
  int64_t n = 0;
  while (n < count) {
    ssize_t w = ::pwrite(PointerFile, static_cast<const char*>(buffer) + n, static_cast<size_t>(count - n),
                         static_cast<off_t>(pos + n));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      err = w < 0 ? errno : ENOSPC;
      break;
    }
    n += w;
  }
  if (n == count) {
    // What is known about these bytes now is what was written.
    Window.Patch(pos, buffer, count);
    KnownPayload.Patch(pos, buffer, count);
    KnownPointer.Patch(pos, buffer, count);
  } else {
    // After a partial write, what landed is unknown, so any known copy overlapping the range is
    // dropped.
    for (KnownBytes* k : {&Window, &KnownPayload, &KnownPointer})
      if (k->pos >= 0 && Overlaps(pos, count, k->pos, static_cast<int64_t>(k->bytes.size()))) k->Forget();
  }
  if (pos + n > FileLength) FileLength = pos + n;
  return n;
}

bool tDataArk::FillWindow(int64_t pos) {
  // The window starts at the 4096-byte boundary below pos: pos 5000 gives start 4096 and up to 256
  // KB from there, cut at FileLength.
  const int64_t start = pos & ~static_cast<int64_t>(4095);
  const int64_t want = std::min<int64_t>(WindowSize, FileLength - start);
  Window.Forget();
  if (want <= 0) return false;
  Window.bytes.resize(static_cast<size_t>(want));
  int err = 0;
  const int64_t n = ReadRaw(start, Window.bytes.data(), want, err);
  if (n <= 0) return false;
  Window.bytes.resize(static_cast<size_t>(n));
  Window.pos = start;
  // A short read may end before pos, so success means the window really covers pos.
  return Window.Covers(pos, 1);
}

int32_t tDataArk::FlushHeld() {
  if (HeldPos < 0) return 0;
  const int64_t pos = HeldPos;
  // HeldPos is cleared before the write, so a failure is reported once and never retried.
  HeldPos = -1;
  // With the file closed, the held bytes are dropped and -1 is returned.
  if (PointerFile < 0) return -1;
  // Bytes the file already holds are not written again.
  if (Window.Matches(pos, Held.data(), static_cast<int64_t>(Held.size())) ||
      KnownPayload.Matches(pos, Held.data(), static_cast<int64_t>(Held.size())))
    return 0;
  int err = 0;
  const int64_t n = WriteRaw(pos, Held.data(), static_cast<int64_t>(Held.size()), err);
  if (n == static_cast<int64_t>(Held.size())) {
    KnownPayload.Set(pos, Held.data(), n);
    return 0;
  }
  PointError = OsError(err, true);
  ++ErrorCount;
  LogWarning("the data at pos " + Str(pos) + " could not be written (" + Str(n) + " of " +
             Str(static_cast<int64_t>(Held.size())) + " bytes)");
  if (LogToFile) CheckPointError(9, "write file");
  return -1;
}

void tDataArk::BeginWalk() { ++WalkDepth; }

void tDataArk::EndWalk() {
  // Only the end of the outermost walk flushes. An EndWalk at depth 0 flushes too, since the depth
  // stays 0.
  if (WalkDepth > 0 && --WalkDepth > 0) return;
  FlushHeld();
  Window.Forget();
  Window.bytes = {};
}

bool tDataArk::SkipUnchangedWrite(int64_t pos, const void* buffer, int32_t count) {
  // Skipped only when writes are allowed and the window or the known pointer bytes already hold
  // exactly these bytes. An overlap with held payload never skips, since those bytes are not in
  // the file yet.
  if (WritesRefused() || !(Window.Matches(pos, buffer, count) || KnownPointer.Matches(pos, buffer, count)))
    return false;
  if (HeldPos >= 0 && Overlaps(pos, count, HeldPos, static_cast<int64_t>(Held.size()))) return false;
  // A skipped write still counts as a write in the statistics.
  ++BlockWriteCount;
  BytesWriteCount += count;
  return true;
}

bool tDataArk::KnownBytes::Matches(int64_t at, const void* buffer, int64_t count) const {
  return Covers(at, count) && std::memcmp(bytes.data() + (at - pos), buffer, static_cast<size_t>(count)) == 0;
}

void tDataArk::KnownBytes::Set(int64_t at, const void* buffer, int64_t count) {
  const auto* b = static_cast<const uint8_t*>(buffer);
  // Replaces whatever was known with a copy of these bytes.
  bytes.assign(b, b + count);
  pos = at;
}

// Copies only the part of the write that falls inside the known range: known bytes at 100..149 and
// a 20-byte write at 140 update 140..149 from the write's first 10 bytes. pos -1 means nothing is
// known.
void tDataArk::KnownBytes::Patch(int64_t at, const void* buffer, int64_t count) {
  if (pos < 0) return;
  const int64_t from = std::max(at, pos);
  const int64_t to = std::min(at + count, pos + static_cast<int64_t>(bytes.size()));
  if (from < to)
    std::memcpy(bytes.data() + (from - pos), static_cast<const uint8_t*>(buffer) + (from - at),
                static_cast<size_t>(to - from));
}

int32_t tDataArk::NextOffset() {
  // Asked again each time so an append never lands inside bytes someone
  // else added to the file.
  struct stat st {};
  // The size only grows here: a file that grew is followed, and a smaller reported size is
  // ignored.
  if (PointerFile >= 0 && ::fstat(PointerFile, &st) == 0 && st.st_size > FileLength) FileLength = st.st_size;
  FilePos = FileLength;
  // Sizes beyond MaxFileSize come back as INT32_MAX, and WriteFile then refuses to extend the
  // file.
  return FileLength > MaxFileSize ? INT32_MAX : static_cast<int32_t>(FileLength);
}

int32_t tDataArk::CheckPointError(int32_t codePosition, const std::string& task) {
  // Logs a line whether or not there was an error; codePosition only labels where the check was
  // made.
  if (PointError != 0)
    LogLine("ARBAPI: ERROR " + Str(PointError) + " " + DosErrorStr(PointError) + " FILENAME:" +
            PointerFileName + " TASK:" + task + " CODE POSITION:" + Str(codePosition));
  else
    LogLine("ARBAPI: FILENAME:" + PointerFileName + " TASK:" + task);
  return PointError;
}

int32_t tDataArk::UseArbolinkCache() {
  CacheUsed = true;
  // A nothrow allocation, so a failure returns -1 with caching off instead of throwing.
  CacheData.reset(new (std::nothrow) uint8_t[CacheDataSize]);
  InvalidateDataCache();
  if (!CacheData) {
    CacheUsed = false;
    return -1;
  }
  return 0;
}

int32_t tDataArk::FreeArbolinkCache() {
  CacheData.reset();
  InvalidateDataCache();
  CacheUsed = false;
  return 0;
}

bool tDataArk::CacheMatch(const void* buffer, int32_t count) const {
  // Compares against the start of the cache buffer only, whatever position it was filled from.
  return CacheData && count >= 0 && count <= CacheDataSize &&
         std::memcmp(buffer, CacheData.get(), static_cast<size_t>(count)) == 0;
}

bool tDataArk::ReadAt(int64_t pos, void* buffer, int32_t count) {
  // A range that is not inside the file fails before any seek or read.
  if (!InFile(pos, count)) return false;
  SeekFile(pos);
  return ReadFile(buffer, count) == 0;
}

int32_t tDataArk::WriteAt(int64_t pos, const void* buffer, int32_t count) {
  // No range check here; WriteFile's own position rules apply.
  SeekFile(pos);
  return WriteFile(buffer, count);
}

bool tDataArk::ReadBlockHeader(int32_t pos, tDataHeaderRec& header) {
  header = tDataHeaderRec{};
  // Position 0 holds the root record, so a block position must be positive.
  if (pos <= 0 || !ReadAt(pos, &header, 16)) {
    LogWarning("no data block at pos " + Str(pos) + " (file size " + Str(FileLength) + ")");
    header = tDataHeaderRec{};
    return false;
  }
  // Length counts the 16-byte header, so a value under 16 is impossible, and the whole block must
  // lie inside the file.
  if (header.Length < 16 || !InFile(pos, header.Length)) {
    LogWarning("data block at pos " + Str(pos) + " claims " + Str(header.Length) +
               " bytes (file size " + Str(FileLength) + ")");
    return false;
  }
  return true;
}

bool tDataArk::ReadNameRecord(int32_t pos, tHeaderRec& rec, bool whole) {
  std::memset(&rec, 0, sizeof rec);
  // A name record holds at least 9 bytes.
  if (pos <= 0 || !InFile(pos, 9)) {
    LogWarning("no name record at pos " + Str(pos));
    return false;
  }
  // One read of what the record may hold; its first four bytes (length and
  // type together) say how much of it counts.
  int64_t avail = FileLength - pos;
  // Near the end of the file, only what is there is read.
  int32_t want = avail < 264 ? static_cast<int32_t>(avail) : 264;
  SeekFile(pos);
  if (ReadFile(&rec, want) != 0) return false;
  int32_t count = 0;
  // The first four bytes, read as one int32, give the record's length: 40 keeps 40 bytes and
  // zeroes the other 224.
  std::memcpy(&count, &rec, 4);
  // whole takes all 264 bytes regardless of the stored length.
  if (whole) count = 264;
  if (count > 264) count = 264;
  if (count < 9 || count > want) {
    LogWarning("name record at pos " + Str(pos) + " is too short");
    std::memset(&rec, 0, sizeof rec);
    return false;
  }
  if (count < 264) std::memset(reinterpret_cast<uint8_t*>(&rec) + count, 0, static_cast<size_t>(264 - count));
  // A length byte that claims more than the record holds is cut to it.
  if (rec.vHeader.len > count - 9) rec.vHeader.len = static_cast<uint8_t>(count - 9);
  return true;
}

// ---- data blocks and memos ----

int32_t tDataArk::AddData(int32_t size, const void* buffer) {
  // A size above MaxFileSize - 16 is refused so that size + 16 fits an int32, and a null buffer is
  // allowed only for size 0.
  if (size < 0 || (size > 0 && !buffer) || WritesRefused() || size > MaxFileSize - 16) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  tDataHeaderRec header{size + 16, 0, 0, 0};
  // The block goes at the end of the file.
  const int32_t pos = NextOffset();
  // The block goes first and the link to it after: a crash in between leaves
  // an unused block, never a link into nothing.
  int32_t r = WriteAt(pos, &header, 16);
  if (r != 0) return r;
  // The payload follows at FilePos, just past the header.
  r = WriteFile(buffer, size);
  if (r != 0) return r;
  DataPointer.data = pos;
  DataPointer.Status = AddStatus(DataPointer.Status, StatusData);
  int32_t s = DataPointer.Save();
  // Save's error wins; otherwise r is returned, which is 0 here.
  return s != 0 ? s : r;
}

int32_t tDataArk::NewDataPointer(int32_t size, const void* buffer) {
  // A new pointer record is made first, and AddData then links the block to it.
  int32_t r = DataPointer.NewPointer();
  if (r != 0) return r;
  return AddData(size, buffer);
}

int32_t tDataArk::SeekData() {
  if (DataPointer.data <= 0) return -1;
  // With AutoUpDate on, the record at UpDateData must be a 256-byte pointer record whose Pos
  // matches where it lies, and both data blocks must have the same length. Only then is its
  // payload copied; otherwise nothing is.
  if (AutoUpDate && DataPointer.UpDateData > 0) {
    // Copy the linked record's payload over our own, when both fit.
    tDataPointerRec other{};
    tDataHeaderRec own{}, theirs{};
    if (ReadAt(DataPointer.UpDateData, &other, 256) && other.Length == 256 &&
        other.Pos == DataPointer.UpDateData && ReadBlockHeader(other.data, theirs) &&
        ReadBlockHeader(DataPointer.data, own) && own.Length == theirs.Length) {
      std::vector<uint8_t> payload(static_cast<size_t>(theirs.Length - 16));
      if (ReadAt(static_cast<int64_t>(other.data) + 16, payload.data(), theirs.Length - 16))
        WriteAt(static_cast<int64_t>(DataPointer.data) + 16, payload.data(), own.Length - 16);
    }
  }
  // Leaves FilePos on this record's own block header and returns its position.
  SeekFile(DataPointer.data);
  return DataPointer.data;
}

int32_t tDataArk::GetDataHeader(tDataHeaderRec& header) {
  header = tDataHeaderRec{};
  if (SeekData() < 0) return -1;
  return ReadAt(DataPointer.data, &header, 16) ? 0 : -1;
}

int32_t tDataArk::DataSize() {
  tDataHeaderRec own{}, base{};
  if (DataPointer.data <= 0 || !ReadBlockHeader(DataPointer.data, own)) return -1;
  // The record's own payload plus the inherited one: blocks of 116 and 56 bytes give 100 + 40 =
  // 140.
  int64_t total = own.Length - 16;
  if (DataPointer.InheritedData > 0) {
    if (!ReadBlockHeader(DataPointer.InheritedData, base)) return -1;
    total += base.Length - 16;
  }
  return total > INT32_MAX ? -1 : static_cast<int32_t>(total);
}

int32_t tDataArk::ReadData(void* buffer, int32_t bufferSize) {
  if (DataPointer.data <= 0) return -1;
  SeekData();
  tDataHeaderRec own{};
  if (!ReadBlockHeader(DataPointer.data, own)) return -1;
  const int32_t l1 = own.Length - 16;
  // With inherited data, the buffer gets the inherited payload first and the record's own after
  // it: 100 inherited and 40 own bytes fill bytes 0..99 and 100..139.
  if (DataPointer.InheritedData > 0) {
    tDataHeaderRec base{};
    if (!ReadBlockHeader(DataPointer.InheritedData, base)) return -1;
    const int64_t l2 = base.Length - 16;
    const int64_t total = l1 + l2;
    if (total > bufferSize) {
      LogWarning("data at pos " + Str(DataPointer.Pos) + " holds " + Str(total) + " bytes, more than the " +
                 Str(bufferSize) + " asked for");
      return -1;
    }
    // Reads into a work buffer, so a failed read leaves the caller's buffer untouched.
    std::vector<uint8_t> work(static_cast<size_t>(total));
    CacheDataMode = true;
    SeekFile(static_cast<int64_t>(DataPointer.InheritedData) + 16);
    int32_t r1 = ReadFile(work.data(), static_cast<int32_t>(l2));
    SeekFile(static_cast<int64_t>(DataPointer.data) + 16);
    int32_t r2 = ReadFile(work.data() + l2, l1);
    CacheDataMode = false;
    if (r1 != 0 || r2 != 0) return -1;
    std::memcpy(buffer, work.data(), static_cast<size_t>(total));
    return static_cast<int32_t>(total);
  }
  if (l1 > bufferSize) {
    LogWarning("data at pos " + Str(DataPointer.Pos) + " holds " + Str(l1) + " bytes, more than the " +
               Str(bufferSize) + " asked for");
    return -1;
  }
  SeekFile(static_cast<int64_t>(DataPointer.data) + 16);
  CacheDataMode = true;
  int32_t r = ReadFile(buffer, l1);
  CacheDataMode = false;
  // Returns the bytes read: l1 on a full read, fewer on a short one.
  return l1 + r;
}

int32_t tDataArk::ReadData(std::vector<uint8_t>& payload) {
  int32_t size = DataSize();
  if (size < 0) return -1;
  // Sized from DataSize, then cut to what was read, or emptied on failure.
  payload.assign(static_cast<size_t>(size), 0);
  int32_t r = ReadData(payload.data(), size);
  if (r < 0) payload.clear();
  else payload.resize(static_cast<size_t>(r));
  return r;
}

int32_t tDataArk::WriteData(const void* buffer, int32_t size) {
  if (DataPointer.data <= 0) return -1;
  SeekData();
  tDataHeaderRec own{};
  if (!ReadBlockHeader(DataPointer.data, own)) return -1;
  if (WritesRefused()) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  const int32_t l1 = own.Length - 16;
  const auto* bytes = static_cast<const uint8_t*>(buffer);
  if (DataPointer.InheritedData <= 0) {
    // The size must match the block exactly; a block is never grown or shrunk here.
    if (size != l1) {
      LogWarning("WriteData of " + Str(size) + " bytes refused: the data block at pos " +
                 Str(DataPointer.data) + " holds " + Str(l1));
      return -1;
    }
    SeekFile(static_cast<int64_t>(DataPointer.data) + 16);
    CacheDataMode = true;
    // Inside a walk, the payload may be held back until the walk moves on.
    HoldPayload = true;
    int32_t r = WriteFile(buffer, l1);
    HoldPayload = false;
    CacheDataMode = false;
    // A full write, or one held back, returns 0 without saving the cursor. Otherwise the record is
    // saved and the bytes written are returned.
    if (r == 0) return 0;
    DataPointer.Save();
    return l1 + r;
  }
  tDataHeaderRec base{};
  if (!ReadBlockHeader(DataPointer.InheritedData, base)) return -1;
  const int32_t l2 = base.Length - 16;
  // The first l2 bytes go to the inherited block and the rest to the record's own: size 140 with
  // l2 = 100 sends bytes 0..99 to the inherited block and 100..139 to its own. An inherited block
  // over 262144 bytes is refused.
  if (l2 > 262144 || static_cast<int64_t>(l1) + l2 != size) {
    LogWarning("WriteData of " + Str(size) + " bytes refused: the data at pos " + Str(DataPointer.Pos) +
               " holds " + Str(static_cast<int64_t>(l1) + l2));
    return -1;
  }
  WriteAt(static_cast<int64_t>(DataPointer.InheritedData) + 16, bytes, l2);
  SeekFile(static_cast<int64_t>(DataPointer.data) + 16);
  CacheDataMode = true;
  WriteFile(bytes + l2, l1);
  CacheDataMode = false;
  DataPointer.Save();
  return l2 + l1;
}

int32_t tDataArk::AddMemo(const void* buffer) {
  if (WritesRefused()) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  // A memo is a block of 16 + MemoSize bytes with DataTag 1, appended at the end of the file
  // before the cursor links to it.
  tDataHeaderRec header{16 + MemoSize, 0, 0, 1};
  const int32_t pos = NextOffset();
  int32_t r = WriteAt(pos, &header, 16);
  if (r != 0) return r;
  r = WriteFile(buffer, MemoSize);
  if (r != 0) return r;
  DataPointer.MemoPos = pos;
  DataPointer.Status |= StatusMemo;
  int32_t s = DataPointer.Save();
  return s != 0 ? s : r;
}

int32_t tDataArk::ReadMemo(void* buffer) {
  if (DataPointer.MemoPos <= 0) return -1;
  // Only the header is checked to lie in the file. The return is MemoSize on a full read and less
  // on a short one.
  if (!InFile(DataPointer.MemoPos, 16)) {
    LogWarning("no memo at pos " + Str(DataPointer.MemoPos));
    return -1;
  }
  SeekFile(static_cast<int64_t>(DataPointer.MemoPos) + 16);
  return MemoSize + ReadFile(buffer, MemoSize);
}

int32_t tDataArk::WriteMemo(const void* buffer) {
  if (DataPointer.MemoPos <= 0) return -1;
  tDataHeaderRec header{};
  // Only a real memo is overwritten: a damaged link must not let 8 KB land
  // on top of other records.
  if (!ReadBlockHeader(DataPointer.MemoPos, header) || header.Length != 16 + MemoSize) {
    LogWarning("no memo to write at pos " + Str(DataPointer.MemoPos));
    return -1;
  }
  if (WritesRefused()) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  // A memo block whose DataTag is not 1 has it set before its payload is written.
  if (header.DataTag != 1) {
    header.DataTag = 1;
    WriteAt(DataPointer.MemoPos, &header, 16);
  }
  SeekFile(static_cast<int64_t>(DataPointer.MemoPos) + 16);
  int32_t r = WriteFile(buffer, MemoSize);
  // The cursor is saved whatever the write returned.
  DataPointer.Save();
  return MemoSize + r;
}
