// Names, document links, data definitions, variables, the index, one text
// for any record, and links into other database files.
#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstring>

#include "app/Felles.h"
#include "app/cp1252.h"
#include "app/textfil.h"
#include "arbapi/arbapi.h"

namespace {
std::string Str(int64_t v) { return std::to_string(v); }

// A rewrite in place is only allowed over a real 264-byte name record.
bool IsNameRecord(const tHeaderRec& rec) { return rec.Length == 264 && rec.HeaderType == 0; }

// Fixed-point text, a full stop whatever the locale, right-aligned.
std::string FixedText(double x, int width, int decimals) {
  // Any non-finite value, infinity included, prints as "NaN" right-aligned: width 8 gives five
  // spaces then "NaN", and a width of 3 or less gives just "NaN".
  if (!std::isfinite(x)) return std::string(static_cast<size_t>(width > 3 ? width - 3 : 0), ' ') + "NaN";
  // std::to_chars writes no locale separator, and 1200 bytes hold the 309 integer digits of the
  // largest double plus sign, point and the at most 255 decimals the caller passes.
  char buf[1200];
  auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, decimals);
  // If to_chars reports an error, the field shows "?" instead of a number.
  std::string s = res.ec == std::errc() ? std::string(buf, res.ptr) : std::string("?");
  // Shorter text is padded with leading spaces and longer text is never cut: 3.14159 with width 8
  // and 2 decimals gives "    3.14".
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

// The 10-byte extended floating value as a double.
double Extended80(const uint8_t* p) {
  // Bytes 0 to 7 are the little-endian 64-bit mantissa with its explicit integer bit, and bytes 8
  // and 9 hold the sign bit and a 15-bit exponent biased by 16383. For example, 1.0 has mantissa
  // 2^63 and exponent 16383, and 2^63 times 2^(16383-16383-63) is 1.
  uint64_t mant = 0;
  std::memcpy(&mant, p, 8);
  uint16_t se = static_cast<uint16_t>(p[8] | (p[9] << 8));
  int exp = se & 0x7FFF;
  bool neg = (se & 0x8000) != 0;
  double v;
  // Exponent 0 with a non-zero mantissa is not caught here; it goes through ldexp, which yields a
  // tiny double or 0.
  if (exp == 0 && mant == 0) v = 0.0;
  else if (exp == 0x7FFF) v = mant << 1 ? std::nan("") : HUGE_VAL;
  else v = std::ldexp(static_cast<double>(mant), exp - 16383 - 63);
  return neg ? -v : v;
}

// The first `n` characters of a UTF-8 text.
std::string CutChars(const std::string& s, size_t n) {
  // Characters are counted by skipping UTF-8 continuation bytes (10xxxxxx), so the cut always
  // falls before a lead byte and never splits a character: "æøå" with n 2 reaches count 2 at byte
  // 4 and returns the 4 bytes of "æø".
  size_t count = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (count == n) return s.substr(0, i);
      ++count;
    }
  }
  // A text of n characters or fewer is returned whole.
  return s;
}
}  // namespace

// ---- names ----

void tHeader::Create(tDataArk& ark) {
  Ark = &ark;
  MaxStringLength = 256;
}

// After Done every method of the object returns an empty text or -1 until Create binds it again.
void tHeader::Done() { Ark = nullptr; }

// Reads the name record at the cursor's Name offset into Buffer and sets IsHeader from whether the
// read worked. When Name is 0 it returns an empty text and leaves IsHeader, LastPos and
// LastDataPos as they were.
std::string tHeader::GetHeaderString() {
  if (!Ark) return {};
  tDataPointer& dp = Ark->DataPointer;
  if (dp.Name == 0) return {};
  LastPos = dp.Pos;
  LastDataPos = dp.Name;
  tHeaderRec rec;
  if (!Ark->ReadNameRecord(dp.Name, rec, false)) {
    IsHeader = false;
    return {};
  }
  Buffer = rec;
  IsHeader = true;
  return Buffer.vHeader.str();
}

// Rewrites the existing record in place when the cursor has a name. Otherwise it appends a new
// 264-byte record and links it to the cursor. Either way it ends by saving the pointer record.
int32_t tHeader::SetHeaderString(const std::string& text) {
  if (!Ark) return -1;
  tDataPointer& dp = Ark->DataPointer;
  if (Ark->WritesRefused()) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  if (dp.Name != 0) {
    LastPos = dp.Pos;
    LastDataPos = dp.Name;
    tHeaderRec rec;
    if (!Ark->ReadNameRecord(dp.Name, rec, false) || !IsNameRecord(rec)) {
      Ark->LogWarning("no name record to rewrite at pos " + Str(dp.Name));
      return -1;
    }
    rec.vHeader.set(text);
    Buffer = rec;
    int32_t r = Ark->WriteAt(dp.Name, &Buffer, 264);
    IsHeader = true;
    int32_t s = dp.Save();
    // The pointer is saved even after a failed write, and the write's error code is returned in
    // preference to the save's.
    return r != 0 ? r : s;
  }
  // An empty name on a record without one needs no record at all.
  if (text.empty()) return 0;
  // The new record is placed at NextOffset, and PointerPos links it back to the pointer record
  // that owns it.
  const int32_t pos = Ark->NextOffset();
  tHeaderRec rec{};
  rec.Length = 264;
  rec.HeaderType = 0;
  rec.PointerPos = dp.Pos;
  rec.vHeader.set(text);
  if (VerboseLogging) LogLine("ARBAPI: creating header \"" + text + "\" at offset " + Str(pos));
  int32_t r = Ark->WriteAt(pos, &rec, 264);
  // On a failed write the cursor gains no Name and is not saved.
  if (r != 0) return r;
  Buffer = rec;
  dp.Name = pos;
  dp.Status = AddStatus(dp.Status, StatusNamed);
  IsHeader = true;
  return dp.Save();
}

int32_t tHeader::Add(tDirection direction, const std::string& text) {
  if (!Ark) return -1;
  Ark->DataPointer.Direction = direction;
  // The name goes to whichever record is current after NewPointer; if NewPointer fails, no name is
  // written.
  int32_t r = Ark->DataPointer.NewPointer();
  if (r != 0) return r;
  return SetHeaderString(text);
}

// ---- document links ----

void tDocument::Create(tDataArk& ark) { Ark = &ark; }
void tDocument::Done() { Ark = nullptr; }

// Unlike GetHeaderString, a cursor without a document link clears IsDocument.
std::string tDocument::GetDocumentString() {
  if (!Ark) return {};
  tDataPointer& dp = Ark->DataPointer;
  if (dp.DocumentLink == 0) {
    IsDocument = false;
    return {};
  }
  LastPos = dp.Pos;
  LastDataPos = dp.DocumentLink;
  tHeaderRec rec;
  if (!Ark->ReadNameRecord(dp.DocumentLink, rec, true)) {
    IsDocument = false;
    return {};
  }
  // Only the first 264 bytes are copied, so the document record is laid over the same bytes as a
  // name record.
  std::memcpy(&Buffer, &rec, 264);
  IsDocument = true;
  return Buffer.vDocument.str();
}

int32_t tDocument::SetDocumentString(const std::string& text) {
  if (!Ark) return -1;
  tDataPointer& dp = Ark->DataPointer;
  if (Ark->WritesRefused()) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  int32_t r;
  if (dp.DocumentLink != 0) {
    LastPos = dp.Pos;
    LastDataPos = dp.DocumentLink;
    tHeaderRec rec;
    if (!Ark->ReadNameRecord(dp.DocumentLink, rec, false) || !IsNameRecord(rec)) {
      Ark->LogWarning("no document record to rewrite at pos " + Str(dp.DocumentLink));
      return -1;
    }
    std::memcpy(&Buffer, &rec, 264);
    Buffer.vDocument.set(text);
    r = Ark->WriteAt(dp.DocumentLink, &Buffer, 264);
  } else {
    // A new record is appended at NextOffset with PointerPos linking back to the cursor.
    const int32_t pos = Ark->NextOffset();
    Buffer = tDocumentRec{};
    Buffer.Length = 264;
    Buffer.PointerPos = dp.Pos;
    Buffer.DocumentType = 0;
    Buffer.vDocument.set(text);
    r = Ark->WriteAt(pos, &Buffer, 264);
    if (r != 0) return r;
    dp.DocumentLink = pos;
    // The status is set only when the record had none, so a record that already has flags keeps
    // them unchanged.
    if (dp.Status == 0) dp.Status = StatusDocument;
  }
  IsDocument = true;
  int32_t s = dp.Save();
  return r != 0 ? r : s;
}

// Only unlinks the document: its 264-byte record stays in the file. Returns the old offset (0 when
// there was none), even if the save fails.
int32_t tDocument::Delete() {
  if (!Ark || Ark->WritesRefused()) return -1;
  tDataPointer& dp = Ark->DataPointer;
  const int32_t old = dp.DocumentLink;
  dp.DocumentLink = 0;
  dp.Save();
  return old;
}

// ---- data definitions ----

int32_t tDataArk::NewDataDef(const std::string& name) {
  // Creates a named record in the list to the right of "Definitions" with a 16-byte header block,
  // ready for AddDef calls and a final EndDataDef. AddDef appends each 64-byte entry at the next
  // offset. The entries only follow the header in one piece, as ReadDataDef requires, if nothing
  // else is written to the file in between.
  if (WritesRefused()) return -1;
  const int32_t here = DataPointer.Pos;
  if (ScanForString("Definitions", true) < 1) return -1;
  if (DataPointer.MoveRight() != 0) {
    // When stepping right fails, the cursor returns to where it started; a failed ScanForString
    // has already restored it.
    DataPointer.Read(here);
    return -1;
  }
  pData.clear();
  DataDefLoaded = false;
  DataDefSize = 0;
  DataDefInherited = 0;
  int32_t r = Header.Add(DirDown, name);
  if (r != 0) return r;
  const int32_t pos = NextOffset();
  DefaultDef = tDataDefRec{};
  DefaultDef.Length = 16;
  r = WriteAt(pos, &DefaultDef, 16);
  if (r != 0) return r;
  DataPointer.data = pos;
  // Data offset and status are only set in memory; EndDataDef saves the pointer together with the
  // final header.
  DataPointer.Status = StatusDataDef;
  return r;
}

int32_t tDataArk::AddDef(const tDataData& entry) {
  // Needs the block from NewDataDef and allows at most 256 entries.
  if (DataPointer.data <= 0 || DefaultDef.DataCount >= 256) return -1;
  NextOffset();
  int32_t r = WriteFile(&entry, 64);
  if (r != 0) return r;
  DefaultDef.DataCount++;
  DefaultDef.Length += 64;
  DefaultDef.DataLength = AddStatus(DefaultDef.DataLength, entry.Length);  // wraps, never overflows
  // An entry of DataType 0 names a base definition; Status 1 tells CountDefEntries and LoadDataDef
  // to follow it.
  if (entry.DataType == 0) DefaultDef.Status = 1;
  return 0;
}

// Writes the final count and lengths over the 16-byte header that NewDataDef wrote empty.
int32_t tDataArk::EndDataDef() {
  if (DataPointer.data <= 0) return -1;
  int32_t r = DataPointer.Save();
  int32_t w = WriteAt(DataPointer.data, &DefaultDef, 16);
  return r != 0 ? r : w;
}

// Uses the current record when it already is a definition with this name, and otherwise searches
// from the root, so the cursor may move. On success the file is positioned at the first entry; on
// any failure header stays zeroed, and Length 0 is how callers detect it.
void tDataArk::ReadDataDef(const std::string& name, tDataDefRec& header) {
  header = tDataDefRec{};
  tDataPointer& dp = DataPointer;
  auto isDef = [&] { return dp.data > 0 && (dp.Status & StatusDataDef) != 0; };
  if (!(isDef() && Header.GetHeaderString() == name)) {
    if (ScanForString(name, true) < 1 || !isDef()) return;
  }
  tDataDefRec h{};
  if (!ReadAt(dp.data, &h, 16)) return;
  // The header must match its count: 3 entries need Length 16 + 3 × 64 = 208, and all of it must
  // lie inside the file.
  if (h.Length != 16 + 64 * static_cast<int32_t>(h.DataCount) || !InFile(dp.data, h.Length)) {
    LogWarning("definition at pos " + Str(dp.Pos) + " has a damaged header");
    return;
  }
  DataDefPos = dp.Pos;
  header = h;
  SeekFile(static_cast<int64_t>(dp.data) + 16);
}

// Returns own entries plus those of the chain of bases, each base named by the first entry when it
// has DataType 0. With A holding 3 entries that inherit B, and B holding 4, the result is 7.
// DefChain keeps the names of the current chain, and depth stops after 16 levels.
int32_t tDataArk::CountDefEntries(const std::string& name, int depth) {
  tDataDefRec h{};
  ReadDataDef(name, h);
  if (h.Length == 0) return 0;
  const int32_t own = h.DataCount;
  if (depth == 0) DefChain.clear();
  DefChain.push_back(name);
  if (h.Status != 1 || own == 0 || depth >= 16) return own;
  tDataData first{};
  // Only the first entry can name a base; it is read right where ReadDataDef left the file.
  if (ReadFile(&first, 64) != 0 || first.DataType != 0) return own;
  // A definition that inherits itself, directly or round a circle, adds
  // nothing more.
  const std::string base = first.FieldName.str();
  for (const auto& seen : DefChain)
    if (seen == base) return own;
  return own + CountDefEntries(base, depth + 1);
}

// Fills pData with own entries at the end and inherited entries before them. With A holding 3
// entries that inherit B, and B holding 4, the total is 7 and DataDefInherited is 4. A's entries
// go to slots 4 to 6; slot 4 names B, so x drops to 0 and B's entries fill slots 0 to 3. The loop
// goes on only if slot 0 names a base too.
int32_t tDataArk::LoadDataDef(const std::string& name) {
  tDataPointer& dp = DataPointer;
  const int32_t here = dp.Pos;
  DataDefInherited = 0;
  InheritedDataLength = 0;
  pData.clear();
  DataDefSize = 0;
  DataDefCount = 0;
  DataDefLoaded = false;
  ReadDataDef(name, DefaultDef);
  if (DefaultDef.Length == 0) {
    dp.Read(here);
    return -1;
  }
  const int32_t defPos = dp.Pos;
  DataDefName.set(name);
  const int32_t own = DefaultDef.DataCount;
  // CountDefEntries moves the file position and maybe the cursor, so the own definition is read a
  // second time below before its entries are loaded.
  int32_t total = CountDefEntries(name, 0);
  // Field indexes go from 0 to 255; inherited fields beyond that are dropped.
  if (total > 256) total = 256;
  if (total < own) total = own;
  if (own > 256) {
    dp.Read(here);
    return -1;
  }
  DataDefInherited = total - own;
  DataDefSize = 64 * total;
  pData.assign(static_cast<size_t>(total), tDataData{});
  ReadDataDef(name, DefaultDef);
  int32_t r = -1;
  // r stays -1 unless the second header read matches and the own entries are read.
  if (DefaultDef.Length != 0 && DefaultDef.DataCount == own)
    r = ReadFile(pData.data() + DataDefInherited, 64 * own);
  DataDefCount = own;
  if (DataDefInherited > 0) {
    int32_t x = DataDefInherited;
    // The walk stops at a non-inheriting entry or a missing base. It also stops when a base has
    // more entries than the free slots in front of x, which happens once total was capped at 256.
    for (int guard = 0; x < total && guard < 256; ++guard) {
      const tDataData& e = pData[static_cast<size_t>(x)];
      if (e.DataType != 0) break;
      InheritedDataLength += e.Length;
      tDataDefRec base{};
      ReadDataDef(e.FieldName.str(), base);
      if (base.Length == 0) break;
      const int32_t count = base.DataCount;
      if (count == 0 || count > x) break;
      x -= count;
      if (ReadFile(pData.data() + x, 64 * count) != 0) break;
    }
  }
  DataDefLoaded = true;
  dp.Read(defPos);
  // The cursor ends on the record where the call started.
  dp.Read(here);
  return r;
}

int32_t tDataArk::LoadThisDataDef() {
  tDataPointer& dp = DataPointer;
  // Tag holds the position of the definition record; its name is read there and loaded.
  if (dp.Tag <= 0) return -1;
  const int32_t here = dp.Pos;
  if (dp.Read(dp.Tag) != 0) return -1;
  const std::string name = Header.GetHeaderString();
  int32_t r = LoadDataDef(name);
  dp.Read(here);
  return r;
}

bool tDataArk::GetDataDef(int32_t i, tDataData& entry) const {
  if (!DataDefLoaded || i < 0 || i >= DataDefCount + DataDefInherited ||
      i >= static_cast<int32_t>(pData.size()))
    return false;
  entry = pData[static_cast<size_t>(i)];
  return true;
}

// Reads the next field value at the current file position into the zeroed VarArray, so callers
// must read the fields in order. Each call advances the file by the field's whole Length, while an
// unknown index returns -1 without moving the file.
int32_t tDataArk::ReadDataVar(int32_t i) {
  std::memset(VarArray, 0, sizeof VarArray);
  tDataData e{};
  if (!GetDataDef(i, e)) return -1;
  const int32_t n = e.Length > sizeof VarArray ? static_cast<int32_t>(sizeof VarArray) : e.Length;
  ReadFile(VarArray, n);
  // A field wider than the buffer still moves past all of its bytes.
  if (e.Length > n) SeekFile(FilePosition() + (e.Length - n));
  return 0;
}

std::string tDataArk::GetFieldStr() {
  // A stale definition of another record must not describe this one.
  if (LoadThisDataDef() < 0 || !DataDefLoaded) return DefinisjonIkkeHentet;
  if (DataPointer.data <= 0) return {};
  std::string result, sep;
  // Field values start 16 bytes into the data block, in pData order with inherited fields first.
  SeekFile(static_cast<int64_t>(DataPointer.data) + 16);
  const int32_t n = DataDefCount + DataDefInherited;
  for (int32_t i = 0; i < n; ++i) {
    const tDataData e = pData[static_cast<size_t>(i)];
    // Inheritance entries are skipped without reading, so they take up no bytes in the data block.
    if (e.DataType == 0) continue;
    // Hidden fields are still read, so the file moves past their bytes.
    ReadDataVar(i);
    if (e.Hidden) continue;
    // Text fields begin with a length byte. The text is capped at Length minus 1 and at 4095
    // bytes, so a field of Length 31 shows at most 30 bytes even when its length byte says 200.
    const int maxLen = e.Length < 1 ? 0 : (e.Length > 4096 ? 4095 : e.Length - 1);
    auto text = [&] {
      int len = VarArray[0] > maxLen ? maxLen : VarArray[0];
      return std::string(reinterpret_cast<const char*>(VarArray) + 1, static_cast<size_t>(len));
    };
    const int t = e.DataType;
    if (t >= 1 && t <= 6) {
      int32_t v;
      std::memcpy(&v, VarArray, 4);
      result += sep + std::to_string(v);
    } else if (t == 7 || t == 8 || t == 9) {
      double x;
      if (t == 9) x = Extended80(VarArray);
      else std::memcpy(&x, VarArray, 8);
      result += sep + FixedText(x, e.FieldLength > 255 ? 255 : e.FieldLength, e.FieldDec > 255 ? 255 : e.FieldDec);
    } else if ((t >= 16 && t <= 27) || t == 29 || t == 30) {
      std::string s = text();
      if (!s.empty()) result += sep + Cp1252ToUtf8(s);
    } else if (t == 28) {
      if (!text().empty()) result += sep + "********";
    } else if (t == 31) {
      std::string s = text();
      if (!s.empty()) result += sep + TilWindowsCase(Cp1252ToUtf8(s));
    } else if (t == 32) {
      result += sep + (VarArray[0] != 0 ? "Ja" : "Nei");
    } else if (t == 40) {
      uint32_t v;
      std::memcpy(&v, VarArray, 4);
      result += sep + DatoStr(v);
    } else if (t == 43) {
      double x;
      std::memcpy(&x, VarArray, 8);
      result += sep + ArbapiDateText(x);
    }
    sep = ", ";
  }
  // The cut counts characters, not bytes.
  return CutChars(result, 255);
}

// ---- variables and the index ----

int32_t tDataArk::GotoVar(const std::string& name) {
  // Variables are the records in the list to the right of "SystemRegister". The walk is bounded by
  // MaxRecords so that a cycle of links cannot loop forever, and it leaves the cursor on the match
  // or wherever it stopped.
  tDataPointer& dp = DataPointer;
  if (ScanForString("SystemRegister", true) < 1) return -1;
  if (dp.MoveRight() != 0) return -1;
  const int64_t max = MaxRecords();
  for (int64_t steps = 0; Header.GetHeaderString() != name && dp.yDown != 0 && steps < max; ++steps)
    if (dp.MoveDown() != 0) break;
  // The name is compared again after the loop, so a match on the list's last record still counts.
  return Header.GetHeaderString() == name ? dp.Pos : -1;
}

// Stores the value in a 264-byte record laid out like a name record and linked as the variable's
// data block. A new variable is added at the end of the register's list. Returns 1 on success and
// -1 otherwise, and the cursor is back at its starting record on each path that gets past the
// read-only check.
int32_t tDataArk::SetVarString(const std::string& name, const std::string& value) {
  tDataPointer& dp = DataPointer;
  if (WritesRefused()) return -1;
  const int32_t here = dp.Pos;
  if (GotoVar(name) == -1) {
    // Only ever below the register's own list, never in the user's tree.
    if (ScanForString("SystemRegister", true) < 1 || dp.MoveRight() != 0 || dp.Last() < -1 ||
        Header.Add(DirDown, name) != 0) {
      dp.Read(here);
      return -1;
    }
  }
  tHeaderRec rec{};
  if (dp.data <= 0) {
    const int32_t pos = NextOffset();
    rec.Length = 264;
    rec.PointerPos = dp.Pos;
    rec.vHeader.set(value);
    if (WriteAt(pos, &rec, 264) != 0) {
      dp.Read(here);
      return -1;
    }
    dp.data = pos;
  } else {
    if (!ReadNameRecord(dp.data, rec, false) || !IsNameRecord(rec)) {
      LogWarning("variable " + name + " has no value record at pos " + Str(dp.data));
      dp.Read(here);
      return -1;
    }
    rec.vHeader.set(value);
    WriteAt(dp.data, &rec, 264);
  }
  dp.Status = StatusVariable;
  dp.Save();
  dp.Read(here);
  return 1;
}

// Gives an empty text for an unknown variable or one without a value record; the cursor is
// restored either way.
std::string tDataArk::GetVarString(const std::string& name) {
  tDataPointer& dp = DataPointer;
  const int32_t here = dp.Pos;
  std::string value;
  if (GotoVar(name) > 0 && dp.data > 0) {
    tHeaderRec rec;
    if (ReadNameRecord(dp.data, rec, false)) value = rec.vHeader.str();
  }
  dp.Read(here);
  return value;
}

// Adds a named record under "Index" with a zeroed 1035-byte block. The cursor is restored after
// the search, whether or not the steps after it succeed.
int32_t tDataArk::NewIndex(const std::string& name) {
  tDataPointer& dp = DataPointer;
  if (WritesRefused()) return -1;
  const int32_t here = dp.Pos;
  if (ScanForString("Index", true) < 1) return -1;
  if (dp.MoveRight() != 0) {
    dp.Read(here);
    return -1;
  }
  int32_t r = Header.Add(DirDown, name);
  if (r == 0) {
    tdataIndexRec index{};
    index.Length = 1035;
    r = AddData(1035, &index);
    if (r == 0) {
      dp.Status = StatusIndex;
      r = dp.Save();
    }
  }
  dp.Read(here);
  return r;
}

// ---- texts of any record ----

std::string tDataArk::GetAnyString() {
  tDataPointer& dp = DataPointer;
  const int32_t s = dp.Status;
  // The text is chosen by the exact status value, so a record whose status is any other
  // combination of flags gives an empty text.
  switch (s) {
    case 1: case 4: case 16: case 129: case 257:
      return Header.GetHeaderString();
    case 2: case 10:
      // A data record without a name is described by its field values.
      return dp.Name <= 0 ? GetFieldStr() : Header.GetHeaderString();
    case 32:
      return "INDEX: " + Header.GetHeaderString();
    case 64: {
      std::string name = Header.GetHeaderString();
      std::string value;
      tHeaderRec rec;
      if (dp.data > 0 && ReadNameRecord(dp.data, rec, false)) value = rec.vHeader.str();
      return name + "=" + value;
    }
    case 512: case 513:
      return Document.GetDocumentString();
    case 640:
      return GlobalPointerString();
    case 2048:
      return "Solvanta Rørdata";
    default:
      if (s >= 4096 && s <= 4608) return "Data fra ekstern leverandør";
      return {};
  }
}

namespace {
// Copies at most sizeof g bytes of the data block; a shorter block leaves the rest of g zeroed.
bool ReadGlobalLink(tDataArk& ark, tGlobalPointerRec& g) {
  g = tGlobalPointerRec{};
  std::vector<uint8_t> payload;
  if (ark.ReadData(payload) < 0) return false;
  std::memcpy(&g, payload.data(), payload.size() < sizeof g ? payload.size() : sizeof g);
  return true;
}
}  // namespace

// An unnamed link shows "file : target". The low 7 bits of Methode pick a position (0) or a key
// name (1), and bit 0x80 adds the automatic mark, so Methode 0x81 gives "[AUTOMATISK] file : key".
std::string tDataArk::GlobalPointerString() {
  if (DataPointer.Name > 0) return Header.GetHeaderString();
  tGlobalPointerRec g;
  if (!ReadGlobalLink(*this, g)) return {};
  std::string text = g.FileName.str() + " : ";
  switch (g.Methode & 0x7F) {
    case 0: text += std::to_string(g.Position); break;
    case 1: text += g.KeyName.str(); break;
    default: text += "?"; break;
  }
  if (g.Methode & 0x80) text = "[AUTOMATISK] " + text;
  return text;
}

// Closes this database and reopens the object on the linked file, keeping AutomaticChangeFile
// across the switch. An automatic jump follows only links with bit 0x80.
int32_t tDataArk::GlobalJump(bool automatic) {
  const bool keep = DataPointer.AutomaticChangeFile;
  tGlobalPointerRec g;
  if (!ReadGlobalLink(*this, g)) return -1;
  if (automatic && !(g.Methode & 0x80)) return -1;
  const std::string target = g.FileName.str();
  struct stat st {};
  // A link names a file that must already be there: a damaged link must not
  // make us create files wherever it points.
  if (target.empty() || ::stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
    LogWarning("global link to a missing file: " + target);
    return -1;
  }
  // The link was copied into g before Done, since Done closes the old file. If the new file does
  // not open, -1 is returned with the old one already closed.
  Done();
  Create(target);
  if (!IsOpen()) return -1;
  if ((g.Methode & 0x7F) == 0) DataPointer.Read(g.Position);
  else if (!g.KeyName.empty()) ScanForString(g.KeyName.str(), true);
  DataPointer.AutomaticChangeFile = keep;
  return 0;
}
