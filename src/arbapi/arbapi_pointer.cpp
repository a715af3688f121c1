// The cursor: reading, writing, creating, deleting and moving between
// pointer records.
#include <cstring>

#include "app/Felles.h"
#include "app/textfil.h"
#include "arbapi/arbapi.h"

// Write asks this first and reports success without touching the disk on a hit; a successful write
// is then stored through ArbapiPointerCacheStore.
bool ArbapiPointerCacheHit(const tDataArk* ark, int64_t pos, const tDataPointerRec& rec);
void ArbapiPointerCacheStore(const tDataArk* ark, int64_t pos, const tDataPointerRec& rec);

namespace {
std::string Str(int64_t v) { return std::to_string(v); }
}  // namespace

// Zeroes the record part; the filter starts out accepting every record.
tDataPointer::tDataPointer() : tDataPointerRec{} { InFilter = AllwaysTrue; }

void tDataPointer::Create(tDataArk& owner) {
  ark = &owner;
  Rec() = tDataPointerRec{};
  AutomaticChangeFile = false;  // the root is never a jump into another file
  Read(0);
  Direction = DirDown;
  CopyPointer = tDataPointerRec{};
  DeletePos = 0;
  BlockStart = BlockEnd = 0;
  InBlock = false;
  AutomaticChangeFile = false;
  LastOkFilter = 0;
  HomePosition = 0;
  InFilter = AllwaysTrue;
}

void tDataPointer::Done() {}

// Step bound for every walk, so link cycles end: MaxRecords clamped to int32, or 2 without an ark.
int32_t tDataPointer::MaxSteps() const {
  int64_t n = ark ? ark->MaxRecords() : 2;
  return n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
}

int32_t tDataPointer::SeekPointerFile(int32_t pos) {
  if (ark) ark->SeekFile(pos);
  return pos;
}

// Returns -1 without an open ark, when 256 bytes at pos do not fit, or when they are no pointer
// record; on a read error it returns ReadFile's code. The cursor's record changes only on success.
int32_t tDataPointer::Read(int32_t pos) {
  if (!ark || !ark->IsOpen()) return -1;
  if (!ark->InFile(pos, 256)) {
    ark->LogWarning("pointer position " + Str(pos) + " lies outside the file (size " +
                    Str(ark->FileSize()) + ")");
    return -1;
  }
  tDataPointerRec rec;
  ark->SeekFile(pos);
  int32_t r = ark->ReadFile(&rec, 256);
  if (r != 0) return r;
  // A link into the middle of another record shows as a wrong length or
  // a record that does not know its own position.
  if (rec.Length != 256 || rec.Pos != pos) {
    ark->LogWarning("no pointer record at pos " + Str(pos));
    return -1;
  }
  Rec() = rec;
  if (!ark->LastReadHeld) ark->KnownPointer.Set(pos, &rec, 256);
  // A global-link record jumps only while AutomaticChangeFile is set.
  if (Status == StatusGlobalLink && AutomaticChangeFile) ark->GlobalJump(true);
  return 0;
}

// Returns 0 without writing when the record is cached or already on disk unchanged, -1 when writes
// are refused or pos is negative, and otherwise WriteAt's code.
int32_t tDataPointer::Write(int32_t pos) {
  if (!ark) return -1;
  if (ArbapiPointerCacheHit(ark, pos, Rec())) return 0;
  if (ark->WritesRefused()) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  if (pos < 0) return -1;
  // A record that is on disk as it stands is not written again (and keeps
  // the time it was last changed).
  if (ark->SkipUnchangedWrite(pos, &Rec(), 256)) return 0;
  Updated = NowAsDateTime();
  int32_t r = ark->WriteAt(pos, &Rec(), 256);
  if (r == 0) {
    // Cache and KnownPointer are updated only after WriteAt succeeded.
    ArbapiPointerCacheStore(ark, pos, Rec());
    ark->KnownPointer.Set(pos, &Rec(), 256);
  }
  return r;
}

int32_t tDataPointer::Save() {
  MyArboName.setRaw(ArboSign);
  return Write(Pos);
}

int32_t tDataPointer::NewDown() { return NewAt(Side::Down); }
int32_t tDataPointer::NewRight() { return NewAt(Side::Right); }
int32_t tDataPointer::NewLeft() { return NewAt(Side::Left); }

// fwd and back are the member pointers for the chosen side (Down: yDown/yUp, Right: xRight/xLeft,
// Left: xLeft/xRight). For a current record at 1000 with yDown 2000 and a new offset 5000: 5000 is
// written with yUp 1000 and yDown 2000, then 1000 gets yDown 5000, then 2000 gets yUp 5000. The
// cursor ends on 5000.
int32_t tDataPointer::NewAt(Side side) {
  if (!ark || ark->WritesRefused()) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  int32_t tDataPointerRec::*fwd = &tDataPointerRec::yDown;
  int32_t tDataPointerRec::*back = &tDataPointerRec::yUp;
  tDirection backDir = DirUp;
  if (side == Side::Right) {
    fwd = &tDataPointerRec::xRight;
    back = &tDataPointerRec::xLeft;
    backDir = DirLeft;
  } else if (side == Side::Left) {
    fwd = &tDataPointerRec::xLeft;
    back = &tDataPointerRec::xRight;
    backDir = DirRight;
  }
  const int32_t old = Pos;
  const int32_t next = this->*fwd;
  const int32_t nw = ark->NextOffset();
  // Refuses an offset whose 256-byte record would end beyond int32 range.
  if (nw < 0 || nw > INT32_MAX - 256) return -1;
  const tDataPointerRec current = Rec();

  // The new record is appended before anything links to it: a crash in
  // between leaves an unreachable record, never a link past the end.
  Rec() = tDataPointerRec{};
  Pos = nw;
  this->*back = old;
  this->*fwd = next;
  Length = 256;
  Created = NowAsDateTime();
  int32_t r = Save();
  // The current record is restored, and nothing links to the new offset.
  if (r != 0) {
    Rec() = current;
    return r;
  }
  const tDataPointerRec made = Rec();

  Rec() = current;
  this->*fwd = nw;
  r = Save();
  // The new record stays on disk unlinked, and the cursor holds it.
  if (r != 0) {
    Rec() = made;
    return r;
  }
  if (next > 0) {
    if (Read(next) == 0) {
      this->*back = nw;
      // A failed Read or Save here leaves the next record's back link on old, with no error
      // returned.
      Save();
    }
    Direction = backDir;  // the move back to the new record
  }
  Rec() = made;
  if (side == Side::Down && VerboseLogging) LogLine("ARBAPI: Datapointer.NewDown pos: " + Str(nw));
  return 0;
}

int32_t tDataPointer::NewPointer() {
  switch (Direction) {
    case DirDown: return NewDown();
    case DirLeft: return NewLeft();
    case DirRight: return NewRight();
    default: return -1;
  }
}

// The record is marked deleted and saved before any neighbour changes; its own links are kept, and
// only the neighbours are patched to bypass it.
int32_t tDataPointer::Delete() {
  if (!ark || ark->WritesRefused()) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  if (VerboseLogging) LogLine("ARBAPI: Datapointer.Delete pos: " + Str(Pos));
  // The record below a list head becomes the head and takes over the link
  // back to what holds the list: the parent (left), the cross of a second
  // branch (right), or the root for the top level. A record that already
  // uses that link for a branch of its own cannot head the list: the delete
  // is refused rather than cutting that branch off.
  int32_t tDataPointerRec::*back = nullptr;
  int32_t holder = 0;
  if (yUp == 0 && yDown > 0) {
    tDataPointerRec other{};
    auto rec = [&](int32_t pos) {
      return pos >= 0 && ark->ReadAt(pos, &other, 256) && other.Length == 256 && other.Pos == pos;
    };
    if (xLeft > 0) {
      back = &tDataPointerRec::xLeft;
      holder = xLeft;
    } else if (xRight > 0 && rec(xRight) && other.xLeft == Pos && other.yUp != 0) {
      back = &tDataPointerRec::xRight;
      holder = xRight;
    }
    if (back && rec(yDown) && other.*back != 0 && other.*back != holder) {
      ark->LogWarning("delete of pos " + Str(Pos) + " refused: the record below it, pos " + Str(yDown) +
                      ", uses the link back to the list's holder for a branch of its own");
      return -1;
    }
  }
  // A top-level head has no yUp or xLeft leading to what holds it, so it is recognised by the
  // root's yDown naming it, and the root is patched separately.
  const bool topLevel = yUp == 0 && xLeft == 0 && !back && Pos > 0 && yDown > 0 && [&] {
    tDataPointerRec r0{};
    return ark->ReadAt(0, &r0, 256) && r0.yDown == Pos;
  }();
  Status |= StatusDeleted;
  int32_t r = Save();
  if (r != 0) return r;
  const tDataPointerRec old = Rec();
  DeletePos = Pos;
  // Each neighbour is changed only when it really was read: a bad link must
  // not make us save the wrong record.
  auto fix = [&](int32_t pos, auto change) {
    if (pos > 0 && Read(pos) == 0) {
      change();
      Save();
    }
  };
  fix(old.zIn, [&] { zOut = old.zOut; });
  fix(old.zOut, [&] { zIn = old.zIn; });
  // When there is a record below, it takes the deleted record's place in the horizontal links;
  // otherwise the links join straight across.
  fix(old.xLeft, [&] { xRight = old.yDown > 0 ? old.yDown : old.xRight; });
  fix(old.xRight, [&] { xLeft = old.yDown > 0 ? old.yDown : old.xLeft; });
  fix(old.yUp, [&] { yDown = old.yDown; });
  if (topLevel && Read(0) == 0) {
    yDown = old.yDown;
    Save();
  }
  // Done last: the record below gets the old yUp and, as new head, the link back to the holder.
  fix(old.yDown, [&] {
    yUp = old.yUp;
    if (back) this->*back = holder;
  });
  // Rereads whichever record the cursor last landed on: the record below if it was read, else an
  // earlier neighbour or the deleted record.
  Read(Pos);
  return 0;
}

// Filtered moves keep following the same link until InFilter accepts, bounded by MaxSteps. The
// result is that of the first Read, and Direction is set even when that failed. If no record
// passes, the cursor stays on the last one read and LastOkFilter keeps its value.
int32_t tDataPointer::MoveAlong(int32_t tDataPointerRec::*link, tDirection dir, const char* word,
                                bool filtered) {
  const int32_t target = this->*link;
  if (target == 0) {
    if (VerboseLogging && word) LogLine(std::string("ARBAPI: There is no pointer ") + word + " from pos " + Str(Pos));
    return -1;
  }
  int32_t r = Read(target);
  Direction = dir;
  if (r != 0 || !filtered) return r;
  for (int32_t steps = 0; steps < MaxSteps(); ++steps) {
    if (InFilter()) {
      LastOkFilter = Pos;
      break;
    }
    if (this->*link <= 0 || Read(this->*link) != 0) break;
  }
  return r;
}

int32_t tDataPointer::MoveUp() { return MoveAlong(&tDataPointerRec::yUp, DirUp, "up", true); }
int32_t tDataPointer::MoveDown() { return MoveAlong(&tDataPointerRec::yDown, DirDown, "down", true); }
int32_t tDataPointer::MoveLeft() { return MoveAlong(&tDataPointerRec::xLeft, DirLeft, "left", false); }
int32_t tDataPointer::MoveRight() { return MoveAlong(&tDataPointerRec::xRight, DirRight, "right", false); }
int32_t tDataPointer::MoveIn() { return MoveAlong(&tDataPointerRec::zIn, dirIn, nullptr, false); }
int32_t tDataPointer::MoveOut() { return MoveAlong(&tDataPointerRec::zOut, DirOut, nullptr, false); }

// Climbs to the list head, then goes down to the first record the filter accepts. Both loops share
// one count, which exceeds max only when the bound cut a walk short; r stays -1 when no Read ran.
int32_t tDataPointer::First() {
  int32_t r = -1;
  int64_t steps = 0;
  const int32_t max = MaxSteps();
  while (yUp != 0 && steps++ < max) {
    r = Read(yUp);
    if (r != 0) break;
  }
  while (!InFilter() && yDown > 0 && steps++ < max) {
    r = Read(yDown);
    if (r != 0) break;
  }
  if (steps > max) ark->LogWarning("list at pos " + Str(Pos) + " does not end (link cycle)");
  Direction = DirDown;
  InBlock = Pos == BlockStart;
  return r;
}

int32_t tDataPointer::Last() {
  int32_t r = -1;
  int64_t steps = 0;
  const int32_t max = MaxSteps();
  while (yDown != 0 && steps++ < max) {
    r = Read(yDown);
    if (r != 0) break;
  }
  if (steps > max) ark->LogWarning("list at pos " + Str(Pos) + " does not end (link cycle)");
  Direction = DirUp;
  return r;
}

// Like First but horizontal; the climb also stops at HomePosition.
int32_t tDataPointer::FirstLeft() {
  int32_t r = -1;
  int64_t steps = 0;
  const int32_t max = MaxSteps();
  while (xLeft != 0 && Pos != HomePosition && steps++ < max) {
    r = Read(xLeft);
    if (r != 0) break;
  }
  while (!InFilter() && xRight > 0 && steps++ < max) {
    r = Read(xRight);
    if (r != 0) break;
  }
  if (steps > max) ark->LogWarning("left links from pos " + Str(Pos) + " do not end (link cycle)");
  Direction = DirRight;
  InBlock = Pos == BlockStart;
  return r;
}

int32_t tDataPointer::LastRight() {
  int32_t r = -1;
  int64_t steps = 0;
  const int32_t max = MaxSteps();
  while (xRight != 0 && steps++ < max) {
    r = Read(xRight);
    if (r != 0) break;
  }
  if (steps > max) ark->LogWarning("right links from pos " + Str(Pos) + " do not end (link cycle)");
  Direction = DirLeft;
  return r;
}

// From the list head, goes down to the first record with an xLeft link, then one step left along
// it, and returns the Pos reached.
int32_t tDataPointer::MoveBack() {
  First();
  const int32_t max = MaxSteps();
  for (int32_t steps = 0; xLeft == 0 && yDown != 0 && steps < max; ++steps)
    if (MoveDown() != 0) break;
  MoveLeft();
  return Pos;
}

// Swaps the current record a with the record b below it, so U, a, b, C becomes U, b, a, C: b gets
// yUp U and yDown a, U gets yDown b, C gets yUp a, and a gets yUp b and yDown C. When a headed a
// branch, b takes over its xLeft and the parent's xRight. Returns a with the cursor on a.
int32_t tDataPointer::MovePosDown() {
  if (!ark) return -1;
  const int32_t parent = (xLeft > 0 && yUp == 0) ? xLeft : 0;
  if (yDown == 0) return -1;
  if (ark->WritesRefused()) {
    if (VerboseLogging) LogLine("ARBAPI: write request on a readonly database.");
    return -1;
  }
  const int32_t above = yUp, below = yDown, a = Pos;
  if (below == a || above == a) return -1;  // a record linked to itself
  const tDataPointerRec aRec = Rec();
  if (MoveDown() != 0) {
    Rec() = aRec;
    return -1;
  }
  const int32_t after = yDown;
  yDown = a;
  yUp = above;
  if (parent > 0) xLeft = parent;
  Save();
  if (above > 0 && Read(above) == 0) {
    yDown = below;
    Save();
  }
  if (after > 0 && after != a && Read(after) == 0) {
    yUp = a;
    Save();
  }
  // If a cannot be reread, the copy taken before the move stands in.
  if (Read(a) != 0) Rec() = aRec;
  yDown = after;
  yUp = below;
  if (parent > 0) xLeft = 0;
  Save();
  if (parent > 0) {
    if (Read(parent) == 0) {
      xRight = below;
      Save();
    }
    Read(a);
  }
  return a;
}
