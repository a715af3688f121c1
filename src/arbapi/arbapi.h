#pragma once
// The tree database file ("arbapi"): one file holds a whole tree of
// projects, systems, pipe runs and components.
//
// On-disk layout (all integers little-endian, every position a byte offset
// from the start of the file, 0 in a link field meaning "none"):
//   - Records are only ever appended at the end of the file and rewritten in
//     place afterwards; nothing is freed or moved.
//   - Position 0 holds the root pointer record; its yDown is the first
//     top-level record.
//   - Pointer record (tDataPointerRec, 256 bytes): links up/down (same list),
//     left/right (parent / first child), in/out, and the positions of its
//     name, data block, memo and document record. Length = 256, Pos = its
//     own position, MyArboName = ArboSign on every record we write.
//   - Name and document records (tHeaderRec / tDocumentRec, 264 bytes):
//     uint16 length 264, uint16 type 0, owner position, string[255].
//   - Data block: 16-byte tDataHeaderRec (Length = 16 + payload, DataTag 0)
//     and the payload. A memo is such a block with Length 8208, DataTag 1
//     and 8192 bytes of text. A definition block is a tDataDefRec followed by
//     64-byte tDataData entries.
//   - Strings are one length byte plus the characters (Windows-1252).
// Every position read from the file is checked against the file size before
// it is used; a pointer record is accepted only when its Length is 256 and
// its Pos is the position it was read from. Walks that follow links stop
// after as many steps as the file can hold records.
//
// Failures never throw: operations return an int32 (0 or a position for
// success, -1 or a negative shortfall for failure) and the last operating-
// system result is kept in PointError. Writes go straight to the operating
// system with pwrite(), so a finished operation survives a crash of the
// program (not of the machine: nothing is synced to disk). Bytes that are
// known to be on disk already (just read or written) are not written again.
//
// A walk over many records (tDataWalk) reads through a read-ahead window of
// the file instead of one system call per record, and holds the last payload
// written until the walk stores another record or ends: a record stored
// several times in one step of the walk reaches the file once. Nothing is
// held once the walk is over.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/shortstring.h"

#pragma pack(push, 1)

struct tDataPointerRec {
  int32_t Length;          // always 256
  int32_t Pos;             // own position
  int32_t yUp;
  int32_t yDown;
  int32_t xLeft;           // for the head of a child list: its parent
  int32_t xRight;          // first child
  int32_t zIn;
  int32_t zOut;
  int32_t InheritedData;   // data block whose payload precedes our own
  int32_t OriginalTag;     // record copied by a link paste
  int32_t data;            // data block (for a variable: its value record)
  int32_t UpDateData;
  int32_t UpDateDataPos;   // not interpreted
  int32_t Tag;             // pointer record of the data definition
  int32_t Level;           // not interpreted
  int32_t OriginalStatus;  // 3 = pasted link, 4 = pasted copy
  int32_t Status;
  int32_t Name;            // name record
  double Created;
  double Updated;
  double Synced;           // not interpreted
  int32_t SyncStatus;      // not interpreted
  int32_t DocumentLink;
  ShortString<31> MyArboName;
  int32_t VendorNumber;    // VendorNumber .. Lock: not interpreted
  int32_t Dim4Din;
  int32_t Dim4Dout;
  int32_t User;
  int32_t Group;
  int32_t Company;
  int32_t DataMode;
  int32_t Lock;
  int32_t MemoPos;
  int32_t ThumbPos;        // not interpreted
  uint8_t Mark[4];         // Booleans set by the editor
  uint8_t SpareData[76];
};
static_assert(sizeof(tDataPointerRec) == 256);
static_assert(offsetof(tDataPointerRec, Pos) == 4);
static_assert(offsetof(tDataPointerRec, yUp) == 8);
static_assert(offsetof(tDataPointerRec, yDown) == 12);
static_assert(offsetof(tDataPointerRec, xLeft) == 16);
static_assert(offsetof(tDataPointerRec, xRight) == 20);
static_assert(offsetof(tDataPointerRec, zIn) == 24);
static_assert(offsetof(tDataPointerRec, zOut) == 28);
static_assert(offsetof(tDataPointerRec, InheritedData) == 32);
static_assert(offsetof(tDataPointerRec, OriginalTag) == 36);
static_assert(offsetof(tDataPointerRec, data) == 40);
static_assert(offsetof(tDataPointerRec, UpDateData) == 44);
static_assert(offsetof(tDataPointerRec, UpDateDataPos) == 48);
static_assert(offsetof(tDataPointerRec, Tag) == 52);
static_assert(offsetof(tDataPointerRec, Level) == 56);
static_assert(offsetof(tDataPointerRec, OriginalStatus) == 60);
static_assert(offsetof(tDataPointerRec, Status) == 64);
static_assert(offsetof(tDataPointerRec, Name) == 68);
static_assert(offsetof(tDataPointerRec, Created) == 72);
static_assert(offsetof(tDataPointerRec, Updated) == 80);
static_assert(offsetof(tDataPointerRec, Synced) == 88);
static_assert(offsetof(tDataPointerRec, SyncStatus) == 96);
static_assert(offsetof(tDataPointerRec, DocumentLink) == 100);
static_assert(offsetof(tDataPointerRec, MyArboName) == 104);
static_assert(offsetof(tDataPointerRec, VendorNumber) == 136);
static_assert(offsetof(tDataPointerRec, Dim4Din) == 140);
static_assert(offsetof(tDataPointerRec, Dim4Dout) == 144);
static_assert(offsetof(tDataPointerRec, User) == 148);
static_assert(offsetof(tDataPointerRec, Group) == 152);
static_assert(offsetof(tDataPointerRec, Company) == 156);
static_assert(offsetof(tDataPointerRec, DataMode) == 160);
static_assert(offsetof(tDataPointerRec, Lock) == 164);
static_assert(offsetof(tDataPointerRec, MemoPos) == 168);
static_assert(offsetof(tDataPointerRec, ThumbPos) == 172);
static_assert(offsetof(tDataPointerRec, Mark) == 176);
static_assert(offsetof(tDataPointerRec, SpareData) == 180);

// Name record.
struct tHeaderRec {
  uint16_t Length;      // 264
  uint16_t HeaderType;  // 0
  int32_t PointerPos;   // owning pointer record
  ShortString<255> vHeader;
};
static_assert(sizeof(tHeaderRec) == 264);
static_assert(offsetof(tHeaderRec, PointerPos) == 4);
static_assert(offsetof(tHeaderRec, vHeader) == 8);

// Document-link record: the name record's layout holding a path.
struct tDocumentRec {
  uint16_t Length;
  uint16_t DocumentType;
  int32_t PointerPos;
  ShortString<255> vDocument;
};
static_assert(sizeof(tDocumentRec) == 264);
static_assert(offsetof(tDocumentRec, vDocument) == 8);

// Header of a data block, a memo and (with other field names) a definition.
struct tDataHeaderRec {
  int32_t Length;       // 16 + payload
  int32_t NextDataPos;
  int32_t PrevDataPos;
  int32_t DataTag;      // 0 data, 1 memo
};
static_assert(sizeof(tDataHeaderRec) == 16);
static_assert(offsetof(tDataHeaderRec, DataTag) == 12);

constexpr int32_t MemoSize = 8192;
struct tMemoRec {
  char Text[MemoSize];
};
static_assert(sizeof(tMemoRec) == 8192);

// Header of a definition block.
struct tDataDefRec {
  int32_t Length;       // 16 + 64 * DataCount
  int32_t DataLength;   // bytes of a record of this definition
  uint16_t DataCount;
  uint16_t Status;      // 1: the first entry inherits another definition
  int32_t ProgramPos;
};
static_assert(sizeof(tDataDefRec) == 16);
static_assert(offsetof(tDataDefRec, DataCount) == 8);
static_assert(offsetof(tDataDefRec, Status) == 10);
static_assert(offsetof(tDataDefRec, ProgramPos) == 12);

// One field of a definition.
struct tDataData {
  uint16_t Length;
  uint16_t DataType;    // 0: inherit the definition named in FieldName
  uint16_t FieldLength;
  uint16_t FieldDec;
  uint16_t DisplayLength;
  uint8_t Hidden;       // Boolean
  uint8_t Nessesary;    // Boolean
  ShortString<51> FieldName;
};
static_assert(sizeof(tDataData) == 64);
static_assert(offsetof(tDataData, DisplayLength) == 8);
static_assert(offsetof(tDataData, Hidden) == 10);
static_assert(offsetof(tDataData, Nessesary) == 11);
static_assert(offsetof(tDataData, FieldName) == 12);

// Payload of an index record.
struct tdataIndexRec {
  int32_t Length;       // 1035
  uint16_t Character;   // UTF-16 code unit
  uint8_t Used;         // Boolean
  int32_t Pos;
  int32_t NextPos[256];
};
static_assert(sizeof(tdataIndexRec) == 1035);
static_assert(offsetof(tdataIndexRec, Used) == 6);
static_assert(offsetof(tdataIndexRec, Pos) == 7);
static_assert(offsetof(tdataIndexRec, NextPos) == 11);

// Payload of a link to a record in another database file (Status 640).
struct tGlobalPointerRec {
  int32_t Length;       // 640
  int32_t Position;
  int32_t Status;
  int32_t PortAdress;
  ShortString<15> IPAdress;
  ShortString<31> Username;
  ShortString<31> Password;
  int32_t Backup;
  int32_t Methode;      // low 7 bits: 0 jump to Position, 1 search KeyName; 0x80 automatic
  uint8_t Reserve[24];
  ShortString<255> FileName;
  ShortString<127> Database;
  ShortString<127> KeyName;
};
static_assert(sizeof(tGlobalPointerRec) == 640);
static_assert(offsetof(tGlobalPointerRec, IPAdress) == 16);
static_assert(offsetof(tGlobalPointerRec, Username) == 32);
static_assert(offsetof(tGlobalPointerRec, Password) == 64);
static_assert(offsetof(tGlobalPointerRec, Backup) == 96);
static_assert(offsetof(tGlobalPointerRec, Methode) == 100);
static_assert(offsetof(tGlobalPointerRec, Reserve) == 104);
static_assert(offsetof(tGlobalPointerRec, FileName) == 128);
static_assert(offsetof(tGlobalPointerRec, Database) == 384);
static_assert(offsetof(tGlobalPointerRec, KeyName) == 512);

// A user record as described by the definition "Database Bruker".
struct tUserRec {
  ShortString<31> Username;
  ShortString<31> Group;
  ShortString<63> FullName;
  ShortString<31> Password;
  ShortString<63> Epost;
  ShortString<63> Domain;
  int32_t UserID;
  double LastReplicated;
  double FirstReplicated;
  ShortString<127> ReplFolder;
};
static_assert(sizeof(tUserRec) == 436);
static_assert(offsetof(tUserRec, Group) == 32);
static_assert(offsetof(tUserRec, FullName) == 64);
static_assert(offsetof(tUserRec, Password) == 128);
static_assert(offsetof(tUserRec, Epost) == 160);
static_assert(offsetof(tUserRec, Domain) == 224);
static_assert(offsetof(tUserRec, UserID) == 288);
static_assert(offsetof(tUserRec, LastReplicated) == 292);
static_assert(offsetof(tUserRec, FirstReplicated) == 300);
static_assert(offsetof(tUserRec, ReplFolder) == 308);

#pragma pack(pop)

// Status values and flags of a pointer record.
constexpr int32_t StatusNamed = 1;
constexpr int32_t StatusData = 2;
constexpr int32_t StatusDataDef = 4;
constexpr int32_t StatusIndex = 32;
constexpr int32_t StatusVariable = 64;
constexpr int32_t StatusMemo = 0x100;
constexpr int32_t StatusDocument = 512;
constexpr int32_t StatusGlobalLink = 640;
constexpr int32_t StatusDeleted = 0x400;
constexpr int32_t StatusRorData = 2048;

// Library identity, written into every new database.
extern const char* const ArboVersionName;  // "Solvanta Arbolink"
extern const char* const ArboVersion;      // "1.8.1"
extern const char* const ArboUpdate;       // "04.07.2011"
extern const char* const ArboSign;         // the pointer-record marker
extern const char* const ArboMode;         // "Enbruker"

// Program-wide state shared by every database object.
extern bool CacheUsed;             // setting DatabaseCache
extern bool CacheRead;             // setting DatabaseCacheRead
extern bool CacheDataMode;         // a payload is being read or written
constexpr int32_t CacheDataSize = 262145;
extern std::unique_ptr<uint8_t[]> CacheData;
extern int64_t CacheFilePos;
extern int32_t CacheLength;
extern tDataPointerRec CachePointerData;
extern int64_t CachePointerPos;
extern int32_t CachePointerLength;
extern int32_t AutoCreateRecords;  // 0: full system branch in new databases
extern bool AutoCreateArboDatabase;
extern bool ReadOnlyDatabase;

// The three texts of the skeleton's root lists and the definition of users.
extern const char* const IngenDataTekst;  // "** Ingen data (denne linjen ...) **"
extern const char* const DefinisjonIkkeHentet;  // "** DEFINISJON-DATA IKKE HENTET **"

enum tDirection : int32_t {
  DirNull = 0, DirDown = 1, DirUp = 2, DirLeft = 3, DirRight = 4,
  dirIn = 5, DirOut = 6, DirHome = 7, DirEnd = 8
};

// What Create made of the file, for the editor to decide what to show.
enum class tOpenState {
  Closed,        // nothing open
  Opened,        // an existing database
  Created,       // a new (or empty) file, given the skeleton tree
  NotADatabase,  // no marker in the root record: open, but never written
  NoTree,        // marker, but the root has no children and the file holds
                 // more than the root: open, but never written
  OpenFailed,    // the operating system refused the file (PointError)
  NotCreated,    // missing and AutoCreateDatabase is off
  NotAFile,      // a folder, named pipe, device or socket: refused unopened
  NoData,        // marker and records, but no "Data" record with records
                 // under it (damaged): open, but never written
};

class tDataArk;

// Status + flag as the writers add it; a damaged Status near the top of the
// range wraps instead of overflowing.
inline int32_t AddStatus(int32_t status, int32_t add) {
  return static_cast<int32_t>(static_cast<uint32_t>(status) + static_cast<uint32_t>(add));
}

// The cursor: one current pointer record (the base part, held verbatim)
// and the operations that read, write, create, delete and move.
class tDataPointer : public tDataPointerRec {
 public:
  tDataArk* ark = nullptr;
  tDirection Direction = DirDown;
  tDataPointerRec CopyPointer{};
  int32_t DeletePos = 0;
  int32_t BlockStart = 0, BlockEnd = 0;
  bool InBlock = false;
  std::function<bool()> InFilter;
  bool AutomaticChangeFile = false;
  int32_t LastOkFilter = 0;
  int32_t HomePosition = 0;

  tDataPointer();
  void Create(tDataArk& owner);
  void Done();
  void GetPointerValue(tDataPointerRec& rec) const { rec = *this; }
  tDataPointerRec& Rec() { return *this; }
  const tDataPointerRec& Rec() const { return *this; }

  int32_t SeekPointerFile(int32_t pos);
  int32_t Read(int32_t pos);
  int32_t Write(int32_t pos);
  int32_t Save();
  int32_t Delete();
  int32_t NewDown();
  int32_t NewRight();
  int32_t NewLeft();
  int32_t NewPointer();
  int32_t MoveUp();
  int32_t MoveDown();
  int32_t MoveLeft();
  int32_t MoveRight();
  int32_t MoveIn();
  int32_t MoveOut();
  int32_t First();
  int32_t Last();
  int32_t FirstLeft();
  int32_t LastRight();
  int32_t MoveBack();
  int32_t MovePosDown();

  // The filter that accepts every record.
  static bool AllwaysTrue() { return true; }

 private:
  enum class Side { Down, Right, Left };
  int32_t NewAt(Side side);
  int32_t MoveAlong(int32_t tDataPointerRec::*link, tDirection dir, const char* word, bool filtered);
  int32_t MaxSteps() const;
};

// Name accessor of the current record.
class tHeader {
 public:
  tHeaderRec Buffer{};
  tDataArk* Ark = nullptr;
  bool IsHeader = false;
  int32_t LastPos = 0;
  int32_t LastDataPos = 0;
  int32_t MarkPos = 0;
  int32_t MaxStringLength = 256;

  void Create(tDataArk& ark);
  void Done();
  std::string GetHeaderString();
  // 0 on success, -1 when nothing could be stored (read-only, bad record).
  int32_t SetHeaderString(const std::string& text);
  // A new record in `direction`, named `text`; 0 or the failure result.
  int32_t Add(tDirection direction, const std::string& text);
};

// Document-link accessor of the current record.
class tDocument {
 public:
  tDocumentRec Buffer{};
  tDataArk* Ark = nullptr;
  bool IsDocument = false;
  int32_t LastPos = 0;
  int32_t LastDataPos = 0;
  int32_t MarkPos = 0;

  void Create(tDataArk& ark);
  void Done();
  std::string GetDocumentString();
  int32_t SetDocumentString(const std::string& text);
  int32_t Delete();
};

// One open database: its file, cursor, accessors, position stack, copy
// buffer, loaded definition and statistics.
class tDataArk {
 public:
  tDataArk();
  ~tDataArk();
  tDataArk(const tDataArk&) = delete;
  tDataArk& operator=(const tDataArk&) = delete;

  bool AutoUpDate = false;
  tHeader Header;
  tDocument Document;
  tDataPointer DataPointer;
  tDataPointerRec BlockStartPointer{}, BlockEndPointer{};
  bool BlockCopied = false;
  std::string PointerFileName;
  int PointerFile = -1;  // file descriptor
  int32_t PointError = 0;
  int32_t BytesIO = 0;
  uint16_t PStackPointer = 0;
  int32_t PStack[256] = {};
  int32_t DefaultIndexPos = 0;

  // Loaded definition.
  tDataDefRec DefaultDef{};
  std::vector<tDataData> pData;
  bool DataDefLoaded = false;
  int32_t DataDefSize = 0;
  int32_t DataDefCount = 0;
  int32_t DataDefInherited = 0;
  ShortString<63> DataDefName{};
  int32_t DataDefPos = 0;
  int32_t InheritedDataLength = 0;
  uint8_t VarArray[4096] = {};

  // Copy buffer.
  int32_t CopyPos = 0, CopyDataPos = 0, CopyStatus = 0, CopyTag = 0;

  // Statistics.
  int64_t BytesReadCount = 0, BytesWriteCount = 0, BlockReadCount = 0, BlockWriteCount = 0;
  int64_t CacheWriteCount = 0, CacheWriteBytes = 0, CacheReadCount = 0, CacheReadBytes = 0;

  // What the last Create made of the file.
  tOpenState OpenState = tOpenState::Closed;
  // True when the file was opened and is a database this program may use.
  bool IsValidDatabase() const {
    return OpenState == tOpenState::Opened || OpenState == tOpenState::Created;
  }
  bool IsOpen() const { return PointerFile >= 0; }
  // True when writes are refused (read-only, or not a valid database).
  bool WritesRefused() const { return ReadOnlyDatabase || WriteProtected || PointerFile < 0; }
  int64_t FileSize() const { return FileLength; }

  // Open, close, low-level file access.
  void Create(const std::string& fileName);
  // Opens for looking only: never creates, writes, backs up or changes a
  // setting (the dump tool, the fuzz target).
  void CreateReadOnly(const std::string& fileName);
  // The ".backup" copy of the file as it stands now: a database just made
  // got none when it was opened.
  void MakeBackupNow() {
    if (!WritesRefused()) MakeBackup();
  }
  void Done();
  int32_t ReadFile(void* buffer, int32_t count);
  int32_t WriteFile(const void* buffer, int32_t count);
  int32_t NextOffset();
  int32_t CheckPointError(int32_t codePosition, const std::string& task);
  int32_t UseArbolinkCache();
  int32_t FreeArbolinkCache();
  bool CacheMatch(const void* buffer, int32_t count) const;
  // Places the file position (the stream position of the file).
  void SeekFile(int64_t pos) { FilePos = pos; }
  int64_t FilePosition() const { return FilePos; }

  // Data blocks and memos.
  int32_t AddData(int32_t size, const void* buffer);
  int32_t NewDataPointer(int32_t size, const void* buffer);
  // `bufferSize` is what `buffer` holds; a larger payload is refused (-1).
  int32_t ReadData(void* buffer, int32_t bufferSize);
  int32_t ReadData(std::vector<uint8_t>& payload);
  // `size` must equal the record's payload size (with inherited data).
  int32_t WriteData(const void* buffer, int32_t size);
  int32_t SeekData();
  int32_t GetDataHeader(tDataHeaderRec& header);
  // Payload size of the current record (with inherited data), -1 when none.
  int32_t DataSize();
  int32_t AddMemo(const void* buffer);
  int32_t ReadMemo(void* buffer);
  int32_t WriteMemo(const void* buffer);

  // Definitions, variables, index, texts, links.
  int32_t NewDataDef(const std::string& name);
  int32_t AddDef(const tDataData& entry);
  int32_t EndDataDef();
  void ReadDataDef(const std::string& name, tDataDefRec& header);
  int32_t LoadDataDef(const std::string& name);
  int32_t LoadThisDataDef();
  bool GetDataDef(int32_t i, tDataData& entry) const;
  int32_t ReadDataVar(int32_t i);
  std::string GetFieldStr();
  int32_t GotoVar(const std::string& name);
  int32_t SetVarString(const std::string& name, const std::string& value);
  std::string GetVarString(const std::string& name);
  int32_t NewIndex(const std::string& name);
  std::string GetAnyString();
  std::string GlobalPointerString();
  int32_t GlobalJump(bool automatic);

  // Position stack, home, search, copy and paste.
  int32_t PushPointer();
  int32_t PopPointer();
  int32_t DecPointer();
  int32_t SetHome();
  int32_t GetHome() const;
  int32_t ScanForString(const std::string& text, bool fromTop);
  int32_t CopyData();
  int32_t PasteData();
  int32_t PasteDataLink();
  int32_t PasteNewLink();

  // Internal helpers shared by the units of the library.
  bool InFile(int64_t pos, int64_t length) const {
    return pos >= 0 && length >= 0 && pos <= FileLength && length <= FileLength - pos;
  }
  // Reads `count` bytes at `pos` when they lie in the file; false otherwise.
  bool ReadAt(int64_t pos, void* buffer, int32_t count);
  // Writes at `pos`; the WriteFile result.
  int32_t WriteAt(int64_t pos, const void* buffer, int32_t count);
  // Reads and checks a data block header; false when it cannot be a block.
  bool ReadBlockHeader(int32_t pos, tDataHeaderRec& header);
  // Reads a 264-byte name-type record at pos (name, document, value).
  bool ReadNameRecord(int32_t pos, tHeaderRec& rec, bool whole);
  // The most pointer records the file can hold: the bound of every walk.
  int64_t MaxRecords() const { return FileLength / 256 + 2; }
  void LogWarning(const std::string& text);
  // True when `count` bytes at `pos` are known to be on disk as they stand
  // in `buffer`; such a write is counted but never reaches the file.
  bool SkipUnchangedWrite(int64_t pos, const void* buffer, int32_t count);

  // A walk starts and ends (nested walks count); see tDataWalk.
  void BeginWalk();
  void EndWalk();
  bool Walking() const { return WalkDepth > 0; }

 private:
  // Bytes of the file known as they stand on disk, from `pos` on.
  struct KnownBytes {
    int64_t pos = -1;
    std::vector<uint8_t> bytes;
    bool Covers(int64_t at, int64_t count) const {
      return pos >= 0 && at >= pos && count >= 0 && at + count <= pos + static_cast<int64_t>(bytes.size());
    }
    bool Matches(int64_t at, const void* buffer, int64_t count) const;
    void Set(int64_t at, const void* buffer, int64_t count);
    // Takes over the part of a write at `at` that falls inside.
    void Patch(int64_t at, const void* buffer, int64_t count);
    void Forget() { pos = -1; }
  };
  KnownBytes Window;          // read-ahead window of a walk
  KnownBytes KnownPayload;    // the payload last read or written
  KnownBytes KnownPointer;    // the pointer record last read or written
  std::vector<uint8_t> Held;  // payload held back by a walk
  int64_t HeldPos = -1;
  int WalkDepth = 0;
  bool HoldPayload = false;   // the write in progress is a payload
  bool LastReadHeld = false;  // the last read took bytes from Held
  bool FillWindow(int64_t pos);
  int64_t ReadRaw(int64_t pos, void* buffer, int64_t count, int& err);
  int64_t WriteRaw(int64_t pos, const void* buffer, int64_t count, int& err);
  int32_t FlushHeld();

  friend class tDataPointer;
  void Open(const std::string& fileName, bool lookOnly);
  void MakeBackup();
  void BuildSkeleton();
  int32_t CountDefEntries(const std::string& name, int depth);
  std::vector<std::string> DefChain;
  bool WriteProtected = false;
  int64_t FileLength = 0;
  int64_t FilePos = 0;
  int32_t OsError(int err, bool writing) const;
};

// A walk over many records of `ark` for as long as the object lives: reads
// come through a read-ahead window, and a payload stored several times in a
// row reaches the file once. Everything held is written when it ends.
class tDataWalk {
 public:
  explicit tDataWalk(tDataArk& ark) : ark_(ark) { ark_.BeginWalk(); }
  ~tDataWalk() { ark_.EndWalk(); }
  tDataWalk(const tDataWalk&) = delete;
  tDataWalk& operator=(const tDataWalk&) = delete;

 private:
  tDataArk& ark_;
};

// Maps an errno value to the program's file error code (5 = access denied,
// 2 = missing, ...). Codes without a DOS equivalent become 1000 + errno.
int32_t ArbapiErrorCode(int err, bool writing);

// Why `fileName` is refused before anything opens it, in Norwegian for the
// user: it names a folder, a named pipe, a device or a socket (opening a
// pipe or a device could block for ever). Empty for a regular file and for
// a missing one.
std::string ArbapiNotAFileMessage(const std::string& fileName);

// Days since 30 December 1899 as "dd.mm.yyyy"; empty for values no
// calendar holds.
std::string ArbapiDateText(double days);
