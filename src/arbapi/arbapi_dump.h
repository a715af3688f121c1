#pragma once
// Looking into a database file without the database object: the tree as
// text, and a check of every link. Works on damaged and foreign files and
// never writes; it is how a user or a supporter looks into a broken file.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "arbapi/arbapi.h"

// The kind of record a link must reach.
enum class LenkeMaal : uint8_t { Peker, Navn, Blokk };

// What is wrong with one link; Ingen when it reaches a record of its kind.
enum class LenkeFeil : uint8_t {
  Ingen,
  Negativ,         // a negative position
  UtenforFilen,    // at or past the end of the file
  MidtIPost,       // inside a record (start and length of that record given)
  IkkePekerpost,   // a record, but not a pointer record
  Pekerpost,       // a pointer record where a name record or data block belongs
  IkkeNavnepost,   // a record, but not a 264-byte name record
  IngenPost,       // past the part of the file that can be followed, and nothing there
};
struct LenkeDom {
  LenkeFeil feil = LenkeFeil::Ingen;
  int64_t postStart = 0, postLengde = 0;  // for MidtIPost
};

// The records of a database file in file order, as the link check sees
// them: each record starts with its own length. One rule for the file
// check below and for the record inspector, which checks a typed record
// before writing it.
class PostKart {
 public:
  // Reads n bytes at pos; false when they are not there.
  using Leser = std::function<bool(int64_t pos, void* buf, int64_t n)>;
  PostKart(int64_t storrelse, Leser les);

  // Where a link of value `verdi` lands. 0 is "none" and always sound.
  LenkeDom Sjekk(int64_t verdi, LenkeMaal maal) const;
  // A pointer record as the library accepts one at `pos`.
  bool Pekerpost(int64_t pos, tDataPointerRec& rec) const;

  int64_t Storrelse() const { return storrelse_; }
  // The offset from which the records cannot be followed, or -1.
  int64_t UlesbarFra() const { return ulesbarFra_; }
  // The length the record at UlesbarFra claims when it runs past the end
  // of the file, else 0.
  int32_t ForLang() const { return forLang_; }

  enum class Slag : uint8_t { Peker, Navn, Blokk };
  struct Post {
    int64_t start;
    int64_t lengde;
    Slag slag;
  };
  const std::vector<Post>& Poster() const { return poster_; }

 private:
  const Post* PostVed(int64_t pos) const;
  int64_t storrelse_;
  Leser les_;
  std::vector<Post> poster_;
  int64_t ulesbarFra_ = -1;
  int32_t forLang_ = 0;
};

// Every link of a pointer record that the check follows, with the field's
// name and the kind of record it must reach.
struct PekerLenke {
  const char* felt;  // the field's name: "yUp", "MemoPos", ...
  int32_t verdi;
  LenkeMaal maal;
};
std::vector<PekerLenke> PekerLenker(const tDataPointerRec& r);

// Prints the tree from the root, one line per pointer record, indented by
// depth: position, status, name, data length and links. Returns 0, or 2
// when the file cannot be read.
int ArbapiDumpTree(const std::string& fileName, std::ostream& out);

// Reports every link that points outside the file, to a negative position,
// into the middle of a record or at a record of the wrong kind, and every
// record the tree reaches twice (a cycle). One line per problem and a
// summary line. Returns the number of problems, or -1 when the file cannot
// be read.
int ArbapiCheckFile(const std::string& fileName, std::ostream& out);
