// Object files and the object XML export.
#include "Varvindu/Objektfil.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/trygglagring.h"
#include "Rorvar/Rorvar_felt.h"
#include "Varvindu/Varvindu.h"
#include "xmldata/xmldata.h"

namespace fs = std::filesystem;

namespace {

// Why `fil` must not be written: a device or pipe (opening it could block
// or send the bytes anywhere), a folder, or the database `db` itself or its
// backup copy, which the export would destroy. Empty when it may.
std::string SkriveHinder(const std::string& fil, const std::string& db) {
  // Each refusal returns a message ready for the user. A path that does not exist yet passes, so a
  // new file may be created.
  if (fil.empty()) return "Filnavnet er tomt";
  std::error_code ec;
  const fs::file_status st = fs::status(fil, ec);
  if (!ec && fs::exists(st) && !fs::is_regular_file(st)) return fil + " er ikke en vanlig fil";
  if (!db.empty()) {
    for (const std::string& f : {db, db + ".backup"}) {
      std::error_code e2;
      // equivalent compares the files themselves, so another path or link to the database or its
      // backup is caught as well; when either file is missing, it yields false and the check
      // passes.
      if (fs::equivalent(fil, f, e2)) return fil + " er den åpne databasen og kan ikke overskrives";
    }
  }
  return {};
}

std::string SkriveHinder(const std::string& fil) {
  // Uses the open database's file name; with no database open, only the empty-name, device and
  // folder checks apply.
  return SkriveHinder(fil, DataArk.IsOpen() ? DataArk.PointerFileName : std::string());
}

void Feil(const std::string& tekst) {
  // Every error goes both to the log, prefixed with FEIL:, and to a message box.
  LogLine("FEIL: " + tekst);
  platform().MessageBox("FEIL", tekst);
}

}  // namespace

std::string EksportHinder(const std::string& fil) { return SkriveHinder(fil); }

bool LesObjektfil(const std::string& fil, RorRecord& r, std::string& feil) {
  std::error_code ec;
  const fs::file_status st = fs::status(fil, ec);
  if (ec || !fs::exists(st)) {
    feil = "Finner ikke objektfilen " + fil;
    return false;
  }
  // Checked before opening: a pipe or device would block the read.
  if (!fs::is_regular_file(st)) {
    feil = fil + " er ikke en vanlig fil";
    return false;
  }
  const uintmax_t storrelse = fs::file_size(fil, ec);
  // The size must match one record exactly, so a shorter or longer file is refused before any
  // read; a size that cannot be read is reported as 0 bytes.
  if (ec || storrelse != RorRecordStr) {
    feil = fil + " er ikke en objektfil: den er " + std::to_string(ec ? 0 : storrelse) +
           " byte, en objektfil er " + std::to_string(RorRecordStr) + " byte. Ingenting er lagret.";
    return false;
  }
  RorRecord les{};
  std::FILE* f = std::fopen(fil.c_str(), "rb");
  if (!f) {
    feil = "Kan ikke lese objektfilen " + fil + ": " + std::strerror(errno);
    return false;
  }
  const size_t n = std::fread(&les, 1, sizeof les, f);
  std::fclose(f);
  if (n != sizeof les) {
    feil = "Kan ikke lese objektfilen " + fil + ": filen ble kortere under lesingen";
    return false;
  }
  // All checks work on the local copy, and r is assigned only after every one passes, so on any
  // failure the caller's record stays unchanged.
  if (!HarRiktigVersjon(les)) {
    feil = fil + " har feil versjon av rørdata (ikke fra Varnholt 6.18). Ingenting er lagret.";
    return false;
  }
  r = les;
  return true;
}

bool SkrivObjektfil(const std::string& fil, const RorRecord& r, std::string& feil) {
  feil = SkriveHinder(fil);
  if (!feil.empty()) return false;
  // Wholly the new record or the old file: half a record is no object file.
  const std::string_view bytes(reinterpret_cast<const char*>(&r), sizeof r);
  return LagreInnhold(fil, bytes, &feil) == LagreUtfall::Lagret;
}

namespace {

// The export's elements, into the XML file open for writing.
void SkrivObjektXmlInnhold(const RorRecord& r) {
  xmlparamline = "versjon=\"Varnholt 6.18\"";
  xmlnewobject("pipeobject");
  for (const EksportFelt& e : RorEksportFelter()) {
    const RorFelt& f = *e.felt;
    switch (f.type) {
      case FeltType::F64: xmlnewdoublefmt(e.tag, e.desimaler, FeltTall(r, f, e.indeks)); break;
      case FeltType::Bool: xmlnewboolean(e.tag, FeltTall(r, f, e.indeks) != 0); break;
      case FeltType::I16:
      case FeltType::I32:
      case FeltType::U8: xmlnewinteger(e.tag, static_cast<int32_t>(FeltTall(r, f, e.indeks))); break;
      default: xmlnewstring(e.tag, FeltTekst(r, f, e.indeks)); break;
    }
  }
  for (const ResultatVariabel& v : ResultatVariabler()) {
    // Result variables with an empty tag are left out. A heltall pointer marks an integer result;
    // otherwise verdi is printed with its decimals.
    if (!*v.tag) continue;
    if (v.heltall) xmlnewinteger(v.tag, *v.heltall);
    else xmlnewdoublefmt(v.tag, v.desimaler, *v.verdi);
  }
  xmlendobject("pipeobject");
}

}  // namespace

bool SkrivObjektXml(const std::string& fil, const RorRecord& r, std::string& feil) {
  feil = SkriveHinder(fil);
  if (!feil.empty()) return false;
  bool laget = true;
  // laget tells a file that could not be created apart from later failures, so only that case gets
  // the "Kan ikke lage" prefix.
  const LagreUtfall u = LagreTrygt(fil, [&](const std::string& sti) {
    if (!xmlcreate(sti, "pipedata", "")) {
      laget = false;
      xmlclose();
      return false;
    }
    SkrivObjektXmlInnhold(r);
    return xmlclose();
  }, 0666, &feil);
  if (u == LagreUtfall::Lagret) return true;
  if (!laget) feil = "Kan ikke lage " + fil + ". " + feil;
  return false;
}

bool Lagreobjekttilfil(const std::string& fil) {
  // The name is remembered even when saving fails; only a successful save is also stored in the
  // SisteObjektFilNavn setting.
  SisteObjektFilNavn = fil;
  std::string feil;
  if (!SkrivObjektfil(fil, ValgtObjekt, feil)) {
    Feil(feil);
    return false;
  }
  SetRegStr("SisteObjektFilNavn", fil);
  return true;
}

bool Hentobjektfrafil(const std::string& fil) {
  SisteObjektFilNavn = fil;
  // Refused before the file is read, since the object could not be stored in a database that
  // cannot be written.
  if (!DatabaseSkrivbar()) {
    Feil("Databasen kan ikke skrives; objektet fra " + fil + " er ikke lagret");
    return false;
  }
  RorRecord r{};
  std::string feil;
  if (!LesObjektfil(fil, r, feil)) {
    Feil(feil);
    return false;
  }
  ValgtObjekt = r;
  if (!LagreData()) {
    // The position holds no component record (a damaged file): show what
    // is really stored there.
    HentData();
    Feil("Objektet fra " + fil + " kunne ikke lagres her");
    return false;
  }
  HentData();
  return true;
}

bool Exporter(const std::string& fil) {
  std::string feil;
  if (!SkrivObjektXml(fil, ValgtObjekt, feil)) {
    Feil(feil);
    return false;
  }
  return true;
}

// A position qualifies only if it is above 0 and holds a 256-byte pointer that records that same
// position and is not marked deleted. DataPointer.Read must also return 0, and the data must be
// exactly one RorRecord in size.
bool GaaTilRorObjekt(int32_t pos) {
  tDataPointerRec p{};
  return pos > 0 && DataArk.ReadAt(pos, &p, 256) && p.Length == 256 && p.Pos == pos &&
         (p.Status & StatusDeleted) == 0 && DataArk.DataPointer.Read(pos) == 0 &&
         DataArk.DataSize() == static_cast<int32_t>(RorRecordStr);
}

// Returns 0 when done, 4 when the position is not a pipe object, 5 when a file is refused or
// fails, 6 when the database is write-protected, or else the nonzero code from AapneForVerktoy.
int KjorObjektfil(const std::string& db, int32_t pos, const std::string& hent, const std::string& lagre,
                  const std::string& eksport, std::string& feil) {
  // The files are checked before the database is opened: a refused command
  // leaves the database as it was.
  RorRecord r{};
  if (!hent.empty() && !LesObjektfil(hent, r, feil)) return 5;
  for (const std::string& ut : {lagre, eksport})
    if (!ut.empty() && !(feil = SkriveHinder(ut, db)).empty()) return 5;
  if (const int apnet = AapneForVerktoy(db, feil); apnet != 0) return apnet;
  // Reading a file into a write-protected database is refused after opening, and the database is
  // closed before returning 6.
  if (!hent.empty() && DatabaseSkrivebeskyttet()) {
    feil = SkrivebeskyttetMelding(db) + "; objektet fra " + hent + " er ikke hentet inn";
    DataArk.Done();
    return 6;
  }
  int rc = 0;
  if (!GaaTilRorObjekt(pos)) {
    feil = "Posisjon " + std::to_string(pos) + " i " + db + " er ikke et rørobjekt";
    rc = 4;
  } else {
    if (!hent.empty()) {
      ValgtObjekt = r;
      LagreData();
    }
    HentData();
    // The export runs only if saving to a file succeeded, so feil keeps the first failure.
    if (!lagre.empty() && !SkrivObjektfil(lagre, ValgtObjekt, feil)) rc = 5;
    if (rc == 0 && !eksport.empty() && !SkrivObjektXml(eksport, ValgtObjekt, feil)) rc = 5;
  }
  // Even a run that only saves or exports returns 6 when the database is write-protected at this
  // point.
  if (rc == 0 && DatabaseSkrivebeskyttet()) {
    feil = SkrivebeskyttetMelding(db);
    rc = 6;
  }
  DataArk.Done();
  return rc;
}
