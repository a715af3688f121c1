// Position stack, home record, search by name, copy and paste.
#include <cstring>

#include "app/cp1252.h"
#include "app/textfil.h"
#include "arbapi/arbapi.h"

int32_t tDataArk::PushPointer() {
  if (PStackPointer >= 253) return -1;  // room for 253 positions (1 to 253)
  ++PStackPointer;
  PStack[PStackPointer] = DataPointer.Pos;
  return DataPointer.Pos;
}

int32_t tDataArk::PopPointer() {
  if (PStackPointer == 0) return -1;
  const int32_t pos = PStack[PStackPointer];
  --PStackPointer;
  DataPointer.Read(pos);
  return DataPointer.Pos;
}

int32_t tDataArk::DecPointer() {
  if (PStackPointer == 0) return -1;
  --PStackPointer;
  return DataPointer.Pos;
}

int32_t tDataArk::SetHome() {
  DataPointer.HomePosition = DataPointer.Pos;
  return DataPointer.HomePosition;
}

int32_t tDataArk::GetHome() const { return DataPointer.HomePosition; }

int32_t tDataArk::ScanForString(const std::string& text, bool fromTop) {
  tDataPointer& dp = DataPointer;
  int32_t found = -1;
  const int32_t start = dp.Pos;
  // When the stack is full the position is kept here, so a failed search
  // never lands on an older stacked position.
  const bool pushed = PushPointer() != -1;
  // Names are stored in Windows-1252: compare bytes, and give up at once on
  // a text that no stored name can hold.
  const std::string want = Utf8ToCp1252(text);
  const bool representable = Cp1252ToUtf8(want) == text;

  bool have = true;
  if (fromTop) have = dp.Read(0) == 0 && dp.yDown > 0 && dp.Read(dp.yDown) == 0;
  if (representable && have && IsOpen()) {
    std::vector<int32_t> parents;
    const int64_t max = MaxRecords();
    int64_t visits = 0;
    tHeaderRec rec;
    for (;;) {
      if (++visits > max) {
        LogWarning("ScanForString stopped: the links of the tree form a cycle");
        break;
      }
      std::string name;
      if (dp.Name != 0 && ReadNameRecord(dp.Name, rec, false)) name = rec.vHeader.raw();
      if (name == want) {
        found = dp.Pos;
        break;
      }
      if (dp.xRight > 0) {
        const int32_t here = dp.Pos;
        if (dp.Read(dp.xRight) == 0) {
          parents.push_back(here);
          continue;
        }
      }
      // Next record of this list, or of the nearest parent's list.
      bool moved = false;
      for (;;) {
        if (dp.yDown >= 1 && dp.Read(dp.yDown) == 0) {
          moved = true;
          break;
        }
        if (parents.empty() || dp.Read(parents.back()) != 0) break;
        parents.pop_back();
      }
      if (!moved) break;
    }
  }
  if (found < 1) {
    if (pushed) PopPointer();
    else dp.Read(start);
    if (VerboseLogging) LogLine("ARBAPI: ScanForString Failed. Search: " + text);
  } else {
    if (pushed) DecPointer();
    dp.Read(found);
  }
  return found;
}

int32_t tDataArk::CopyData() {
  tDataPointer& dp = DataPointer;
  if (dp.data <= 0) return -1;
  CopyPos = dp.Pos;
  CopyDataPos = dp.data;
  CopyStatus = dp.Status;
  CopyTag = dp.Tag;
  return dp.data;
}

int32_t tDataArk::PasteData() {
  if (CopyDataPos <= 0) return -1;
  tDataHeaderRec header{};
  if (!ReadBlockHeader(CopyDataPos, header)) return -1;
  // Any payload the file holds is copied whole (not only up to 32,001 bytes).
  std::vector<uint8_t> payload(static_cast<size_t>(header.Length - 16));
  if (!payload.empty() && !ReadAt(static_cast<int64_t>(CopyDataPos) + 16, payload.data(), header.Length - 16))
    return -1;
  if (WritesRefused()) return -1;
  tDataPointer& dp = DataPointer;
  int32_t r = dp.NewDown();
  if (r != 0) return r;
  dp.Tag = CopyTag;
  r = AddData(header.Length - 16, payload.data());
  dp.OriginalStatus = 4;
  dp.Save();
  return r;
}

int32_t tDataArk::PasteDataLink() {
  if (CopyDataPos <= 0) return CopyDataPos;
  if (WritesRefused()) return -1;
  tDataPointer& dp = DataPointer;
  dp.Status = CopyStatus;
  dp.data = CopyDataPos;
  dp.Tag = CopyTag;
  dp.OriginalStatus = 3;
  dp.OriginalTag = CopyPos;
  dp.Save();
  return CopyDataPos;
}

int32_t tDataArk::PasteNewLink() {
  // Nothing copied: no empty record is made.
  if (CopyDataPos <= 0) return CopyDataPos;
  int32_t r = DataPointer.NewDown();
  if (r != 0) return r;
  return PasteDataLink();
}
