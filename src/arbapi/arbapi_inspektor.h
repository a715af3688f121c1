#pragma once
// The record inspector ("Peker-data") and the database information window
// as the core sees them: which box shows which field of the pointer record,
// the texts the boxes show, and the checked write-back of what the user
// typed. The windows are in arbapi/ui/.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "arbapi/arbapi.h"

// One whole-number box of the inspector.
struct PekerFelt {
  const char* side;     // tab caption
  const char* merke;    // label
  const char* kontroll; // the box's name
  int32_t tDataPointerRec::*felt;
};
// Every whole-number box, tab by tab in the order they are shown.
extern const std::vector<PekerFelt> PekerFelter;
// The tabs, in order.
extern const char* const PekerSider[5];
// ReplStatus items.
extern const char* const ReplStatusValg[3];

// Date and time text of a stored day count: "dd.mm.yyyy hh:mm:ss", the
// time left out at midnight ("30.12.1899" for 0). Empty for values no
// calendar holds.
std::string PekerDatoTekst(double dager);
// Reads "dd.mm.yyyy" with an optional " hh:mm" or " hh:mm:ss"; false when
// the text is no date.
bool LesPekerDato(const std::string& tekst, double& dager);

// What the inspector shows for the current record of `ark`.
struct PekerVisning {
  std::map<std::string, std::string> tekst;  // box name -> text (every box of PekerFelter,
                                             // eHeader, headerstr, Opprettet, Endret, Replikert,
                                             // dl, netto, dn, df, dr, FilAttr, VerdiEdit)
  int replStatus = 0;
  bool dataHode = false;   // the group "Data header" is enabled
  bool variabel = false;   // the value controls are shown
  bool kopier = false, limInn = false;
  std::map<std::string, bool> knapper;  // toolbar button name -> enabled
};
// LesData: reads the current record, its name, data header and value.
PekerVisning LesPekerVisning(tDataArk& ark);

// The typed record of SkrivData. A box that is not a whole number gives 0.
// False (with a Norwegian message, nothing changed) when a date is no date.
bool ByggPeker(const tDataPointerRec& gammel, const std::map<std::string, std::string>& tekst, int replStatus,
               tDataPointerRec& ny, std::string& feil);

// Where a typed record may go: its Pos must be a pointer record of the
// file. Empty when it may; otherwise why not.
std::string PekerPlassFeil(tDataArk& ark, int32_t pos);
// Links of `rec` that do not reach a record of their kind (outside the
// file, into the middle of a record, a pointer record where a data block
// belongs, ...), by the rule of the file check, one Norwegian line each;
// empty when every link is sound.
std::vector<std::string> PekerLenkeFeil(tDataArk& ark, const tDataPointerRec& rec);

// SkrivData after the checks: writes `ny` at its Pos (the current record
// becomes that record) and the name text when `navn` is not empty or the
// Status asks for a name. 0 on success; otherwise `feil` says in Norwegian
// what was not written (the record, or only its name).
int32_t SkrivPeker(tDataArk& ark, const tDataPointerRec& ny, const std::string& navn, std::string& feil);

// The database information window.
struct DatabaseStatistikk {
  std::map<std::string, std::string> tekst;  // Olest, Blest, Oskriv, Bskriv, Obuf, Bbuf, OLBuf, BLBuf
  std::string prosO, prosB;                  // empty: keep what is shown (read-only database)
};
DatabaseStatistikk LesStatistikk(const tDataArk& ark);
// The children of the "Version" record, in order; `funnet` false when the
// record is missing or has none (the list is then left as it was).
std::vector<std::string> VersjonsListe(tDataArk& ark, bool& funnet);
