#pragma once
// The one description of every field of RorRecord (name, offset, type, export
// tag, decimals) and of every result variable. The object export, the record
// inspector and the command-line calculator all read these tables, so no
// field list is written anywhere else.
#include <cstdint>
#include <string>
#include <vector>

#include "Rorvar/Rorvar.h"

enum class FeltType : uint8_t {
  F64,    // float64
  I16,    // int16
  I32,    // int32
  U8,     // uint8 used as a number (BrukPN)
  Bool,   // bool8
  Str,    // string[N]: length byte + N bytes, N in `storrelse`
  Bytes,  // reserved bytes, `storrelse` of them
};

// One field of RorRecord. Sub-fields of the item and drawing records carry
// dotted names ("Vare.Varenr", "oObjekt.x"). An array is one entry with
// `antall` elements numbered from `forsteIndeks` ("VannMengd[1]").
struct RorFelt {
  std::string navn;
  uint16_t offset;        // byte offset of the (first) element in the record
  FeltType type;
  uint16_t storrelse;     // bytes of one element (string capacity + 1 for Str)
  uint8_t antall;         // elements; 1 for a plain field
  int8_t forsteIndeks;    // index of the first element
  std::string tag;        // export tag ("" = not exported); arrays: tag + element index
  int8_t desimaler;       // export decimals of a float64; -1 for other types
};

// Every field in record order, each byte of the record covered exactly once.
const std::vector<RorFelt>& RorFelter();
// The field of that name (exact, then regardless of letter case); nullptr if none.
const RorFelt* FinnRorFelt(const std::string& navn);

// Whether a component of `type` has `navn` (a field name as above) as a
// figure of its own. A component made from another starts as a copy of it
// and keeps fields its own type never reads (a bend made after a 100 m pipe
// still holds the 100 m); reports and lists show such a field, or what is
// worked out from it, only for the types listed here. A field not in the
// table belongs to every type.
bool TypeBrukerFelt(int16_t type, const std::string& navn);

// One element of the object export, in the export's order.
struct EksportFelt {
  const RorFelt* felt;
  int indeks;             // element index (forsteIndeks based)
  std::string tag;
  int8_t desimaler;
};
// The exported record fields in the export's order (not the record's).
const std::vector<EksportFelt>& RorEksportFelter();

// Reading and writing one element. `indeks` is in the field's own numbering.
double FeltTall(const RorRecord& r, const RorFelt& f, int indeks);           // numeric kinds
std::string FeltTekst(const RorRecord& r, const RorFelt& f, int indeks);     // any kind, as text
// Sets an element from text: numbers with a full stop (or comma), booleans
// true/false/ja/nei or the stored byte 0..255, strings cut to their
// capacity, bytes as hex (from the first byte on).
// False with a Norwegian reason in `feil` when the text does not fit the field.
bool SettFelt(RorRecord& r, const RorFelt& f, int indeks, const std::string& tekst,
              std::string& feil);

// A number as the tools print it: shortest text that reads back to the same
// float64, always with a full stop.
std::string TallTekst(double x);

// One program-wide result variable.
struct ResultatVariabel {
  const char* navn;
  double* verdi;          // nullptr for an int32 variable
  int32_t* heltall;       // nullptr for a float64 variable
  const char* tag;        // export tag; "" when not exported
  int8_t desimaler;       // export decimals; -1 for the int32 ones
};
// The exported variables in the export's order, then the ones not exported.
const std::vector<ResultatVariabel>& ResultatVariabler();
const ResultatVariabel* FinnResultatVariabel(const std::string& navn);
double ResultatVerdi(const ResultatVariabel& v);
