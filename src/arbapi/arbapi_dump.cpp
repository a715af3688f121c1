// The dump and the link check of a database file, read raw.
#include "arbapi/arbapi_dump.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <unordered_set>
#include <vector>

#include "app/cp1252.h"
#include "arbapi/arbapi.h"

namespace {

// Read-only access to a file for the dump and the check; it reads with pread and so keeps no file
// position of its own.
class RawFile {
 public:
  // Only a file that ArbapiNotAFileMessage lets through is opened. After opening, fstat must
  // report a regular file, or the descriptor is closed again and ok() turns false.
  explicit RawFile(const std::string& name) : notAFile_(ArbapiNotAFileMessage(name)) {
    // Never waits: a pipe swapped in after the check is refused by fstat.
    if (notAFile_.empty()) fd_ = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat st {};
    if (fd_ >= 0 && ::fstat(fd_, &st) == 0 && S_ISREG(st.st_mode)) {
      size_ = st.st_size;
    } else if (fd_ >= 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~RawFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool ok() const { return fd_ >= 0; }
  // Why it cannot be read: the Norwegian refusal of a folder, pipe or
  // device, or "cannot open".
  std::string whyNot(const std::string& name) const {
    return notAFile_.empty() ? "cannot open " + name : notAFile_;
  }
  int64_t size() const { return size_; }
  // Refuses any span that does not lie wholly inside the size taken at open. It loops because
  // pread may return fewer bytes than asked. A zero or negative result ends the read as a failure.
  bool read(int64_t pos, void* buf, int64_t n) const {
    if (pos < 0 || n < 0 || pos > size_ || n > size_ - pos) return false;
    int64_t done = 0;
    while (done < n) {
      ssize_t r = ::pread(fd_, static_cast<char*>(buf) + done, static_cast<size_t>(n - done),
                          static_cast<off_t>(pos + done));
      if (r <= 0) return false;
      done += r;
    }
    return true;
  }
  // A pointer record as the library accepts one.
  bool pointer(int64_t pos, tDataPointerRec& rec) const {
    return read(pos, &rec, 256) && rec.Length == 256 && rec.Pos == pos;
  }
  // Yields the string of a 264-byte name-type record as UTF-8, or an empty string when the
  // position is 0, negative or unreadable.
  std::string name(int32_t pos) const {
    tHeaderRec rec{};
    if (pos <= 0 || !read(pos, &rec, 9)) return {};
    int32_t count = 0;
    std::memcpy(&count, &rec, 4);
    // The first four bytes are capped at 264. At least 9 (header plus length byte) are needed, and
    // the read stops at the file end.
    count = std::min<int32_t>(count, 264);
    if (count < 9 || !read(pos, &rec, std::min<int64_t>(count, size_ - pos))) return {};
    // The string's own length byte is trusted only as far as the bytes read. With count 264 it can
    // give at most 255 characters.
    size_t len = std::min<size_t>(rec.vHeader.len, static_cast<size_t>(count - 9));
    return Cp1252ToUtf8(std::string(rec.vHeader.data, len));
  }
  // The first four bytes at pos, which is a block's Length; -1 when there is nothing to read
  // there.
  int32_t blockLength(int32_t pos) const {
    int32_t len = 0;
    if (pos <= 0 || !read(pos, &len, 4)) return -1;
    return len;
  }

 private:
  std::string notAFile_;
  int fd_ = -1;
  int64_t size_ = 0;
};

// A record still to be shown by the dump, with its indentation depth.
struct Child {
  int32_t pos;
  int depth;
};

// The six tree links of a record as text.
std::string Links(const tDataPointerRec& r) {
  return "up=" + std::to_string(r.yUp) + " down=" + std::to_string(r.yDown) + " left=" +
         std::to_string(r.xLeft) + " right=" + std::to_string(r.xRight) + " in=" + std::to_string(r.zIn) +
         " out=" + std::to_string(r.zOut);
}

}  // namespace

// Splits the whole file into consecutive records by their lengths. It stops at the first length it
// cannot read or classify, or one that runs past the end. ulesbarFra_ is left at that record's
// offset.
PostKart::PostKart(int64_t storrelse, Leser les) : storrelse_(storrelse), les_(std::move(les)) {
  // Records follow each other: each starts with its own length.
  int64_t pos = 0;
  while (pos < storrelse_) {
    int32_t len = 0;
    if (!les_(pos, &len, 4)) {
      ulesbarFra_ = pos;
      break;
    }
    tDataPointerRec r{};
    Slag slag;
    // A length of 256 counts as a pointer record only when the record is well formed and marked.
    // Otherwise it falls through to Blokk, since 256 is at least 16.
    if (len == 256 && Pekerpost(pos, r) && r.MyArboName.raw() == ArboSign) slag = Slag::Peker;
    else if (len == 264) slag = Slag::Navn;
    else if (len >= 16) slag = Slag::Blokk;
    else {
      ulesbarFra_ = pos;
      break;
    }
    // For example, in a 1000-byte file a 264-byte record at 900 needs 164 more bytes. Both
    // forLang_ = 264 and ulesbarFra_ = 900 are set.
    if (len > storrelse_ - pos) {
      ulesbarFra_ = pos;
      forLang_ = len;
      break;
    }
    poster_.push_back({pos, len, slag});
    pos += len;
  }
}

bool PostKart::Pekerpost(int64_t pos, tDataPointerRec& rec) const {
  return pos >= 0 && les_(pos, &rec, 256) && rec.Length == 256 && rec.Pos == pos;
}

// Binary search over the records, sorted by start. For records at 0 (256 bytes) and 256 (264
// bytes), p = 300 steps back to the one at 256, and 300 < 520 returns it. p = 600 gives nullptr.
const PostKart::Post* PostKart::PostVed(int64_t p) const {
  auto it = std::upper_bound(poster_.begin(), poster_.end(), p, [](int64_t v, const Post& s) { return v < s.start; });
  if (it == poster_.begin()) return nullptr;
  --it;
  return p < it->start + it->lengde ? &*it : nullptr;
}

// Judges one link value against the map. A value of 0 is no link and passes. A target beyond the
// followable part is judged by reading it directly.
LenkeDom PostKart::Sjekk(int64_t verdi, LenkeMaal maal) const {
  LenkeDom d;
  if (verdi == 0) return d;
  if (verdi < 0) return d.feil = LenkeFeil::Negativ, d;
  if (verdi >= storrelse_) return d.feil = LenkeFeil::UtenforFilen, d;
  const Post* s = PostVed(verdi);
  if (!s) {
    // Past the part that can be followed: judge the target by itself.
    tDataPointerRec r{};
    int32_t len = 0;
    if (maal == LenkeMaal::Peker && !Pekerpost(verdi, r)) d.feil = LenkeFeil::IngenPost;
    if (maal != LenkeMaal::Peker && (!les_(verdi, &len, 4) || len < 16)) d.feil = LenkeFeil::IngenPost;
    return d;
  }
  // A link into the body of a record carries that record's start and length for the report.
  if (s->start != verdi) {
    d.feil = LenkeFeil::MidtIPost;
    d.postStart = s->start;
    d.postLengde = s->lengde;
    return d;
  }
  // A pointer link must hit a pointer record; a name or block link must not. A name link also
  // needs exactly 264 bytes.
  if (maal == LenkeMaal::Peker && s->slag != Slag::Peker) d.feil = LenkeFeil::IkkePekerpost;
  else if (maal != LenkeMaal::Peker && s->slag == Slag::Peker) d.feil = LenkeFeil::Pekerpost;
  else if (maal == LenkeMaal::Navn && s->lengde != 264) d.feil = LenkeFeil::IkkeNavnepost;
  return d;
}

// Each link field of a pointer record with the kind of record it must reach. Only the low ten bits
// of Status choose whether data is a value name record or a block.
std::vector<PekerLenke> PekerLenker(const tDataPointerRec& r) {
  using M = LenkeMaal;
  return {{"yUp", r.yUp, M::Peker},
          {"yDown", r.yDown, M::Peker},
          {"xLeft", r.xLeft, M::Peker},
          {"xRight", r.xRight, M::Peker},
          {"zIn", r.zIn, M::Peker},
          {"zOut", r.zOut, M::Peker},
          {"Tag", r.Tag, M::Peker},
          {"UpDateData", r.UpDateData, M::Peker},
          {"OriginalTag", r.OriginalTag, M::Peker},
          {"Name", r.Name, M::Navn},
          {"DocumentLink", r.DocumentLink, M::Navn},
          // A variable keeps its value in a name record.
          {"data", r.data, (r.Status & 0x3FF) == StatusVariable ? M::Navn : M::Blokk},
          {"InheritedData", r.InheritedData, M::Blokk},
          {"MemoPos", r.MemoPos, M::Blokk}};
}

// Prints the tree from the root as an indented listing. It returns 0, or 2 when the file cannot be
// opened or has no marked root at position 0.
int ArbapiDumpTree(const std::string& fileName, std::ostream& out) {
  RawFile f(fileName);
  if (!f.ok()) {
    out << f.whyNot(fileName) << "\n";
    return 2;
  }
  tDataPointerRec root{};
  if (!f.pointer(0, root) || root.MyArboName.raw() != ArboSign) {
    out << fileName << ": no database root record at position 0 (" << f.size() << " bytes)\n";
    return 2;
  }
  out << "@0 root size=" << f.size() << " " << Links(root) << "\n";
  // Position 0 is marked seen so that a link back to the root reports a cycle instead of
  // reprinting it.
  std::unordered_set<int32_t> seen{0};
  // Depth first, children before the next sibling, as the search walks.
  std::vector<Child> todo;
  if (root.yDown != 0) todo.push_back({root.yDown, 1});
  while (!todo.empty()) {
    Child c = todo.back();
    todo.pop_back();
    // Indentation stops growing after 60 levels (120 spaces).
    std::string indent(static_cast<size_t>(std::min(c.depth, 60)) * 2, ' ');
    tDataPointerRec r{};
    if (!f.pointer(c.pos, r)) {
      out << indent << "@" << c.pos << " ** no pointer record here **\n";
      continue;
    }
    // Checked after the pointer test, so a bad position is never marked as seen.
    if (!seen.insert(c.pos).second) {
      out << indent << "@" << c.pos << " ** reached again (link cycle) **\n";
      continue;
    }
    out << indent << "@" << c.pos << " status=" << r.Status;
    if (r.Status & StatusDeleted) out << " [deleted]";
    out << " \"" << f.name(r.Name) << "\"";
    if ((r.Status & 0x3FF) == StatusVariable && r.data > 0) {
      out << " value=\"" << f.name(r.data) << "\"@" << r.data;
    } else if (r.data > 0) {
      // The block length minus its 16-byte header is the payload size. A length under 16 prints
      // "?".
      int32_t len = f.blockLength(r.data);
      out << " data=" << (len >= 16 ? std::to_string(len - 16) : std::string("?")) << "@" << r.data;
    } else {
      out << " data=-";
    }
    if (r.MemoPos > 0) out << " memo@" << r.MemoPos;
    if (r.DocumentLink > 0) out << " document=\"" << f.name(r.DocumentLink) << "\"";
    out << " " << Links(r) << "\n";
    // Pushed in reverse: the children are shown before the next sibling.
    if (r.yDown != 0) todo.push_back({r.yDown, c.depth});
    if (r.xRight != 0) todo.push_back({r.xRight, c.depth + 1});
  }
  return 0;
}

// Returns -1 when the file cannot be opened, otherwise the number of problems, which are also
// printed. A record that overruns the file counts twice: once here and once as the point where
// following stops.
int ArbapiCheckFile(const std::string& fileName, std::ostream& out) {
  RawFile f(fileName);
  if (!f.ok()) {
    out << f.whyNot(fileName) << "\n";
    return -1;
  }
  int problems = 0;
  auto report = [&](const std::string& text) {
    out << text << "\n";
    ++problems;
  };
  const int64_t size = f.size();
  const PostKart kart(size, [&f](int64_t pos, void* buf, int64_t n) { return f.read(pos, buf, n); });
  if (kart.ForLang() != 0)
    report("record at " + std::to_string(kart.UlesbarFra()) + " claims " + std::to_string(kart.ForLang()) +
           " bytes but the file ends at " + std::to_string(size));
  if (kart.UlesbarFra() >= 0)
    report("the records cannot be followed from offset " + std::to_string(kart.UlesbarFra()) +
           " (file size " + std::to_string(size) + ")");

  // Checks every link of one record through the map and reports each failure with the record
  // position, field and value.
  auto checkRecord = [&](const tDataPointerRec& r) {
    for (const PekerLenke& l : PekerLenker(r)) {
      const LenkeDom d = kart.Sjekk(l.verdi, l.maal);
      if (d.feil == LenkeFeil::Ingen) continue;
      const std::string where = "@" + std::to_string(r.Pos) + " " + l.felt + "=" + std::to_string(l.verdi) + ": ";
      switch (d.feil) {
        case LenkeFeil::Ingen: break;
        case LenkeFeil::Negativ: report(where + "negative position"); break;
        case LenkeFeil::UtenforFilen:
          report(where + "points outside the file (size " + std::to_string(size) + ")");
          break;
        case LenkeFeil::MidtIPost:
          report(where + "points into the middle of the record at " + std::to_string(d.postStart) + " (" +
                 std::to_string(d.postLengde) + " bytes)");
          break;
        case LenkeFeil::IkkePekerpost: report(where + "not a pointer record"); break;
        case LenkeFeil::Pekerpost:
          report(where + "a pointer record, not a " + (l.maal == LenkeMaal::Navn ? "name record" : "data block"));
          break;
        case LenkeFeil::IkkeNavnepost: report(where + "not a 264-byte name record"); break;
        case LenkeFeil::IngenPost:
          report(where + (l.maal == LenkeMaal::Peker ? "no pointer record there" : "no record there"));
          break;
      }
    }
  };

  tDataPointerRec root{};
  if (!f.pointer(0, root) || root.MyArboName.raw() != ArboSign) {
    report("no database root record at position 0");
    out << problems << (problems == 1 ? " problem\n" : " problems\n");
    return problems;
  }
  // First pass: every pointer record in the map, including ones the tree never reaches. The map
  // already passed the same 256-byte test at s.start.
  std::unordered_set<int32_t> checked;
  for (const PostKart::Post& s : kart.Poster()) {
    if (s.slag != PostKart::Slag::Peker) continue;
    tDataPointerRec r{};
    f.pointer(s.start, r);
    checkRecord(r);
    checked.insert(r.Pos);
  }

  // The tree from the root: a record reached twice means a cycle, and each
  // record must link back to the one it was reached from.
  // `cross`: the record a second branch hangs on, for the head of one.
  struct Visit { int32_t pos, up, parent, cross = 0; };
  // Second pass. up is the yUp each record must hold. parent, when positive, is the record whose
  // children it heads. A head starts with up 0.
  std::unordered_set<int32_t> seen{0};
  std::vector<Visit> todo;
  if (root.yDown > 0) todo.push_back({root.yDown, 0, -1});
  if (root.yDown == 0) report("@0 yDown=0: the root leads to no records, the tree is lost");
  bool dataFound = false;
  while (!todo.empty()) {
    Visit v = todo.back();
    todo.pop_back();
    tDataPointerRec r{};
    if (!f.pointer(v.pos, r)) continue;  // reported with the link
    const std::string at = "@" + std::to_string(v.pos);
    if (!seen.insert(v.pos).second) {
      report(at + " is reached twice from the root (link cycle)");
      continue;
    }
    // Records found by the first pass are not checked a second time.
    if (!checked.count(v.pos)) checkRecord(r);
    // The file counts as usable only when some tree record named "Data" has children.
    if (r.xRight > 0 && f.name(r.Name) == "Data") dataFound = true;
    if (r.yUp != v.up)
      report(at + " yUp=" + std::to_string(r.yUp) + " but the record above it is " + std::to_string(v.up));
    if (v.parent > 0 && r.xLeft != v.parent)
      report(at + " heads the children of " + std::to_string(v.parent) + " but its xLeft is " +
             std::to_string(r.xLeft));
    // A sibling expects yUp to be the current record. A first child expects yUp 0 and xLeft equal
    // to the current record.
    if (r.yDown > 0) todo.push_back({r.yDown, v.pos, -1});
    // The head of a second branch links right back to its cross: that link
    // leads to no children.
    if (r.xRight > 0 && v.cross == 0) todo.push_back({r.xRight, 0, v.pos});
    // A record inside a list may carry a second branch to its left: a list
    // of its own whose head links back to it, walked like any other.
    tDataPointerRec b{};
    // Only a record below the head of its list is tested here. For a head, xLeft is its parent and
    // was checked above.
    if (v.up != 0 && r.xLeft > 0 && f.pointer(r.xLeft, b)) {
      if (b.yUp == 0 && b.xRight == v.pos)
        todo.push_back({r.xLeft, 0, -1, v.pos});
      else  // a branch no walk can reach
        report(at + " xLeft=" + std::to_string(r.xLeft) + ": not the head of a second branch (it does not link back)");
    }
  }
  // Not reported when yDown is 0, since that already drew its own report.
  if (root.yDown != 0 && !dataFound)
    report("no \"Data\" record with records under it: the program cannot open this file");
  out << (problems == 0 ? std::string("no problems found") :
          std::to_string(problems) + (problems == 1 ? " problem" : " problems"))
      << " in " << fileName << " (" << size << " bytes, " << seen.size() << " records in the tree)\n";
  return problems;
}
