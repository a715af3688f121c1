// The editor's object store and its tree commands.
#include "Varvindu/Feltregler.h"
#include "Varvindu/Varvindu.h"
#include "calculators/TFM.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

#include "app/Felles.h"
#include "app/advarsler.h"
#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Varvindu/JaNei.h"
#include "Varvindu/Objektfil.h"
#include "Varvindu/RundeHold.h"
#include "Varvindu/Varvindu_intern.h"
#include "output/Tegning.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"

tDataArk DataArk;
int32_t RorStrekkNr = 1;
std::string SisteObjektFilNavn;
std::string SisteLetStr;
EditorVisning* Visning = nullptr;
bool SisteKalkulerOk = false;

namespace {
int gRundeHold = 0;
}  // namespace

RundeHold::RundeHold() {
  if (gRundeHold++ == 0 && Visning) Visning->RundeGaar(true);
}

RundeHold::~RundeHold() {
  if (--gRundeHold == 0 && Visning) Visning->RundeGaar(false);
}

namespace {

KnappTilstand gKnapper;

tDataPointer& DP() { return DataArk.DataPointer; }

std::string FullSti(const std::string& fil) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(fil, ec);
  return ec ? fil : p.lexically_normal().string();
}

// A flange at the end of its run has an outlet loss: the calculation asks
// the editor whether the current object is the last of its line.
bool ErSisteObjekt() { return DataArk.IsOpen() && DP().yDown == 0; }

// Reads the pointer record at `pos` without moving the cursor.
bool LesPeker(int32_t pos, tDataPointerRec& rec) {
  if (pos <= 0 || !DataArk.ReadAt(pos, &rec, 256)) return false;
  return rec.Length == 256 && rec.Pos == pos;
}

// True when the current record stands on a deleted pointer.
bool ErSlettet() { return (DP().Status & StatusDeleted) != 0; }

}  // namespace

// ---- helpers shared with the calculation driver ----

bool HarStikk1() {
  // A real first branch: the record to the right heads its own list and
  // links back to us. The head of a second branch also has a right link,
  // back to its cross, which is no branch.
  tDataPointerRec r;
  return DP().xRight > 0 && LesPeker(DP().xRight, r) && r.yUp == 0 && r.xLeft == DP().Pos;
}

bool HarStikk2() {
  // Only a record inside a list (not its head, whose left link is its
  // parent) can carry a second branch.
  tDataPointerRec r;
  return DP().yUp != 0 && DP().xLeft > 0 && LesPeker(DP().xLeft, r) && r.yUp == 0 &&
         r.xRight == DP().Pos;
}

namespace {

// The run header above the component at `pos`; 0 when the links lead
// nowhere (a damaged file).
int32_t RorStrekkHode(int32_t pos) {
  // Up each list to its head, then to whatever holds that list: the parent
  // through the head's left link (a run header or a tee), or, for the head
  // of a second branch, the cross its right link names. The first record
  // without a component block is the header.
  std::unordered_set<int32_t> sett;
  const int64_t maks = DataArk.MaxRecords();
  tDataPointerRec r, p;
  while (pos > 0 && static_cast<int64_t>(sett.size()) < maks && sett.insert(pos).second && LesPeker(pos, r)) {
    if (r.data <= 0) return pos;
    if (r.yUp != 0) {
      pos = r.yUp;
    } else if (r.xLeft > 0 && LesPeker(r.xLeft, p) && p.xRight == pos && (p.yUp != 0 || p.xLeft != 0)) {
      // (A real parent has a previous record or a parent of its own; the
      // head of a second branch that an older file hung on a list head, which
      // links back the same way, has neither.)
      pos = r.xLeft;
    } else if (r.xRight > 0 && LesPeker(r.xRight, p) && p.xLeft == pos) {
      pos = r.xRight;
    } else {
      return 0;
    }
  }
  return 0;
}

// The header of the run the cursor stands in; home when the cursor's own
// links lead nowhere. 0 in a file too damaged to tell.
int32_t RorStrekkHodeHer() {
  if (!DataArk.IsOpen()) return 0;
  const int32_t h = RorStrekkHode(DP().Pos);
  return h > 0 ? h : RorStrekkHode(DataArk.GetHome());
}
}  // namespace

bool DatabaseBrukbar() { return DataArk.IsOpen() && DataArk.IsValidDatabase(); }
bool DatabaseSkrivbar() { return DatabaseBrukbar() && !DataArk.WritesRefused(); }
bool DatabaseSkrivebeskyttet() { return DatabaseBrukbar() && DataArk.WritesRefused(); }

std::string SkrivebeskyttetTekst() {
  return DatabaseSkrivebeskyttet() ? "Skrivebeskyttet: ingenting lagres" : "";
}

std::string SkrivebeskyttetMelding(const std::string& fil) {
  return fil + " er skrivebeskyttet: alt er regnet ut, men ingenting er lagret i databasen";
}

std::string AapneFeilTekst(const std::string& fil) {
  switch (DataArk.OpenState) {
    case tOpenState::OpenFailed:
    case tOpenState::NotCreated: return fil + " KAN IKKE ÅPNES: " + DosErrorStr(DataArk.PointError);
    case tOpenState::NotAFile: return ArbapiNotAFileMessage(fil);
    case tOpenState::NoData:
      return fil + " ER SKADET: DEN HAR INGEN LESBAR \"Data\"-POST MED RØRSTREKK. FILEN ER IKKE ENDRET";
    default: return fil + " ER IKKE EN GYLDIG ARBOLINK-DATABASE";
  }
}

namespace {
// What the editor would have stored in a write-protected database, by data
// block, for as long as the file is open: the screen, the run walk and the
// totals then show what was calculated, and the file keeps every byte.
std::unordered_map<int32_t, RorRecord> gIkkeLagret;
// Why the last opendatabase gave no usable database; empty when it did.
std::string gAapneFeil;
}  // namespace

// ---- object store ----

bool opendatabase(const std::string& fil) {
  RorStrekkNr = 1;
  LogLine("Åpner database: " + fil);
  SetStdSec("ARBOLINK-SERVER");
  SetRegBoolean("AutoCreateDatabase", true);
  SetRegBoolean("ReadOnlyDatabase", false);
  ResetStdSec();
  const std::string full = FullSti(fil);
  gIkkeLagret.clear();
  gAapneFeil.clear();
  DataArk.Create(full);
  ErSisteObjektIRor = ErSisteObjekt;
  if (Visning)
    Visning->VisTittel(std::string(ProgramTittel) + "  (" + full + ")" +
                       (DatabaseSkrivebeskyttet() ? "  [skrivebeskyttet]" : ""));

  if (!DatabaseBrukbar()) {
    // Someone else's file, a damaged one, or no file at all: nothing is
    // written into it, and no command is offered until another file is
    // opened.
    gAapneFeil = AapneFeilTekst(fil);
    NyAdvarsel(1000, gAapneFeil);
    OppdaterKnapper();
    if (Visning) Visning->VisRorStrekkNavn("");
    return false;
  }

  tDataPointer& dp = DP();
  if (dp.xRight == 0) {
    DataArk.PushPointer();
    DataArk.Header.SetHeaderString("Prosjekt");
    DataArk.Header.Add(DirRight, "Prosjekt 1");
    DataArk.Header.Add(DirRight, "System 001");
    DataArk.Header.Add(DirRight, "Rør 1");
    SettVersjon(ValgtObjekt);
    ValgtObjekt.RorNr.set("1");
    dp.Direction = DirRight;
    DataArk.NewDataPointer(static_cast<int32_t>(RorRecordStr), &ValgtObjekt);
    DataArk.PopPointer();
  }
  const int64_t maks = DataArk.MaxRecords();
  dp.MoveRight();
  for (int64_t i = 0; dp.yDown != 0 && i < maks; ++i)
    if (dp.MoveDown() != 0) break;
  if (dp.MoveRight() != 0) DataArk.Header.Add(DirRight, "System 001");
  for (int64_t i = 0; dp.yDown != 0 && i < maks; ++i)
    if (dp.MoveDown() != 0) break;
  if (dp.MoveRight() != 0) DataArk.Header.Add(DirRight, "Rør 1");
  for (int64_t i = 0; dp.yDown != 0 && i < maks; ++i) {
    if (dp.MoveDown() != 0) break;
    ++RorStrekkNr;
  }
  if (dp.MoveRight() != 0) {
    // A run without components gets one; it must carry the tag, or it could
    // never be stored again.
    SettVersjon(ValgtObjekt);
    dp.Direction = DirRight;
    DataArk.NewDataPointer(static_cast<int32_t>(RorRecordStr), &ValgtObjekt);
  }
  if (DataArk.WritesRefused() &&
      (DP().data <= 0 || DataArk.DataSize() != static_cast<int32_t>(RorRecordStr))) {
    // Write-protected and without a run to stand on: nothing could be added.
    gAapneFeil = fil + " er skrivebeskyttet og har ikke noe rørstrekk å vise";
    NyAdvarsel(1000, gAapneFeil);
    DataArk.Done();
    OppdaterKnapper();
    if (Visning) Visning->VisRorStrekkNavn("");
    return false;
  }
  if (DataArk.WritesRefused())
    LogLine(full + " er skrivebeskyttet: den vises og regnes ut, men ingenting lagres");
  LesData();
  DataArk.SetHome();
  if (Visning) Visning->VisRorStrekkNavn(GetRorStrekkNavn());
  return true;
}

ObjektSted GjeldendeObjektSted() {
  if (!DatabaseBrukbar()) return {};
  return {DataArk.PointerFileName, DP().Pos};
}

std::string ObjektSkade() {
  if (!DataArk.IsOpen() || DP().data <= 0) return "det har ingen objektdata";
  if (gIkkeLagret.count(DP().data)) return {};
  const int32_t size = DataArk.DataSize();
  if (size < 0) return "datablokken kan ikke leses";
  if (size != static_cast<int32_t>(RorRecordStr))
    return "dataene er " + std::to_string(size) + " byte, ikke " + std::to_string(RorRecordStr) + " som et rørobjekt";
  RorRecord r;
  if (DataArk.ReadData(&r, size) != size) return "dataene kan ikke leses";
  if (!HarRiktigVersjon(r)) return "dataene er ikke et rørobjekt (feil versjon)";
  return {};
}

bool LesData() {
  if (!DataArk.IsOpen() || DP().data <= 0) return false;
  if (const auto vist = gIkkeLagret.find(DP().data); vist != gIkkeLagret.end()) {
    ValgtObjekt = vist->second;
    return true;
  }
  const int32_t size = DataArk.DataSize();
  if (size == static_cast<int32_t>(sizeof(RorRecord))) {
    // A component: read straight into the record.
    RorRecord r;
    if (DataArk.ReadData(&r, size) != size) {
      // What was shown before must not be stored in place of a record that
      // cannot be read: without its tag the cleared one never is.
      ValgtObjekt = RorRecord{};
      SlettAdvarselListe = false;
      NyAdvarsel(99, "OBJEKTDATAENE KAN IKKE LESES (SKADET FIL)");
      return false;
    }
    ValgtObjekt = r;
  } else {
    std::vector<uint8_t> payload;
    const int32_t n = DataArk.ReadData(payload);
    if (n < 0) return false;
    // A block of another size is no component: what it holds is read into a
    // cleared record, and the tag test below tells the user.
    RorRecord r{};
    if (!payload.empty()) std::memcpy(&r, payload.data(), std::min<size_t>(payload.size(), sizeof r));
    ValgtObjekt = r;
  }
  if (!HarRiktigVersjon(ValgtObjekt)) {
    SlettAdvarselListe = false;
    NyAdvarsel(99, "FEIL VERSJON AV RØRFIL");
  }
  return true;
}

bool LagreData() {
  if (!HarRiktigVersjon(ValgtObjekt)) {
    NyAdvarsel(99, "FEIL VERSJON AV RØRDATA, DATA BLIR IKKE LAGRET");
    return false;
  }
  // Only a pointer that carries a component-sized block is written: a run
  // header or a foreign record must not be marked as a component.
  if (!DatabaseBrukbar() || DP().data <= 0 || ErSlettet() ||
      DataArk.DataSize() != static_cast<int32_t>(RorRecordStr))
    return false;
  if (DataArk.WritesRefused()) {
    gIkkeLagret[DP().data] = ValgtObjekt;
    OppdaterKnapper();
    return false;
  }
  DP().Status = StatusRorData;
  DP().Save();
  const int32_t r = DataArk.WriteData(&ValgtObjekt, static_cast<int32_t>(RorRecordStr));
  OppdaterKnapper();
  return r == 0;
}

void HentData() {
  updateobject(false);  // the drawing follows the editor
  LesData();
  OppdaterKnapper();
  ComboTypeChange();
}

void nyttobjekt(tDirection retning, int16_t type, int16_t undertype) {
  if (!DatabaseSkrivbar() || ErSlettet()) return;
  DP().Direction = retning;
  if (DataArk.NewDataPointer(static_cast<int32_t>(RorRecordStr), &ValgtObjekt) != 0) return;
  ValgtObjekt = NyttObjekt(ValgtObjekt, type, undertype);
  LagreData();
  HentData();
}

bool NyDatabase(const std::string& fil) {
  // A pipe or a device is never replaced by a database: the open one stays.
  if (const std::string hvorfor = ArbapiNotAFileMessage(fil); !hvorfor.empty()) {
    NyAdvarsel(1000, hvorfor);
    return false;
  }
  DataArk.Done();
  ValgtObjekt = RorRecord{};
  std::error_code ec;
  std::filesystem::remove(fil, ec);
  const bool ok = opendatabase(fil);
  if (ok) {
    // "Angre" restores from the copy made when a database is opened; a new
    // one gets its copy now, never the one a removed file of that name left.
    SetStdSec("ARBOLINK-SERVER");
    const bool kopi = GetRegBoolean("CreateBackup");
    ResetStdSec();
    if (kopi) DataArk.MakeBackupNow();
    else std::filesystem::remove(DataArk.PointerFileName + ".backup", ec);
    SetSisteFil(".fluxa", FullSti(fil));
    FormShow();
  }
  return ok;
}

bool AapneDatabase(const std::string& fil) {
  DataArk.Done();
  const bool ok = opendatabase(fil);
  if (ok && DP().MyArboName.raw() == ArboSign) {
    SetSisteFil(".fluxa", FullSti(fil));
    FormShow();
    return true;
  }
  return false;
}

void EditorStart(const std::vector<std::string>& parametre) {
  InstallerStandardData();
  InstallerStandardBilder();
  InstallerTFMLister();
  InstallerXmlMelding();
  SettReferanseFilNavn();
  LogLine("Starter Varnholt 6.18-519 30.10.2011");
  LogLine("param(0):" + platform().ProgramPath());
  std::string fil;
  std::string ukjent;  // a file handed over that is none of ours
  // The desktop hands over "ANLEGG.FLUXA" as readily as "anlegg.fluxa": the
  // ending is compared without regard to case.
  const auto Inneholder = [](const std::string& tekst, const char* ending) {
    std::string liten = tekst;
    for (char& c : liten) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return liten.find(ending) != std::string::npos;
  };
  bool objektfil = false;
  for (size_t i = 0; i < parametre.size() && i < 255; ++i) {
    LogLine("param(" + std::to_string(i + 1) + "):" + parametre[i]);
    const std::string& p = parametre[i];
    if (Inneholder(p, ".fluxa") || Inneholder(p, ".pdb256") || Inneholder(p, ".pobj")) {
      fil = p;
      objektfil = Inneholder(p, ".pobj") && !Inneholder(p, ".fluxa") && !Inneholder(p, ".pdb256");
      break;
    }
    if (ukjent.empty() && !p.empty() && p[0] != '-') ukjent = p;
  }
  if (fil.empty() && !ukjent.empty())
    platform().MessageBox("FEIL", "Kan ikke åpne " + ukjent +
                                      ": Varnholt åpner rørfiler (.fluxa, .pdb256) og objektfiler (.pobj). "
                                      "Den sist brukte databasen er åpnet i stedet.");
  if (objektfil) {
    const std::string db = SolvantaPath("tmp") + "pobj.fluxa";
    std::error_code ec;
    std::filesystem::remove(db, ec);
    opendatabase(db);
    SisteObjektFilNavn = fil;
    RorRecord r{};
    std::string feil;
    if (LesObjektfil(fil, r, feil)) {
      ValgtObjekt = r;
      LagreData();
    } else {
      NyAdvarsel(1000, feil);
      // The warnings window does not exist yet: a file opened from the
      // desktop must not fail without a word.
      platform().MessageBox("FEIL", feil);
    }
  } else {
    const bool fraKommandolinje = !fil.empty();
    if (fil.empty()) {
      fil = GetSisteFil(".fluxa", 1);
      if (fil.empty() || !FileExists(fil)) fil = SolvantaPath("data\\fluxa") + StandardDatabase;
    }
    const bool fantes = FileExists(fil);
    if (!opendatabase(fil) && fraKommandolinje)
      platform().MessageBox("FEIL", "Kan ikke åpne " + fil + ": " +
                                        (fantes ? "filen er ikke en database Varnholt kan bruke, eller kan ikke "
                                                  "leses. Ingenting er skrevet i den."
                                                : "databasen kan ikke lages der."));
  }
  LastMaterialData();
  LastOvrigeReferanseData();
}

int AapneForVerktoy(const std::string& fil, std::string& feil) {
  feil.clear();
  // A folder, pipe or device: refused before anything looks inside.
  if (feil = ArbapiNotAFileMessage(fil); !feil.empty()) return 3;
  if (fil.empty() || !FileExists(fil)) {
    feil = "Finner ikke databasen " + fil;
    return 2;
  }
  if (MaxMaterial == 0) {
    InstallerStandardData();
    SettReferanseFilNavn();
    LastMaterialData();
    LastOvrigeReferanseData();
  }
  if (!opendatabase(fil)) {
    const bool fremmed = DataArk.OpenState == tOpenState::NotADatabase || DataArk.OpenState == tOpenState::NoTree;
    feil = fremmed ? fil + " er ikke en database dette programmet kan bruke; filen er ikke endret" : gAapneFeil;
    DataArk.Done();
    return 3;
  }
  return 0;
}

void FormShow() {
  if (!DatabaseBrukbar()) {
    // Nothing to calculate or store; the warning about the file stays.
    if (Visning) Visning->FyllPanel();
    OppdaterKnapper();
    return;
  }
  ComboTypeChange();
  LagKalk();
}

void EditorSlutt() {
  DataArk.Done();
  LogLine("Avslutter Varnholt.");
}

std::string GetRorStrekkNavn() {
  if (!DatabaseBrukbar() && !DataArk.IsOpen()) return {};
  const int32_t hode = RorStrekkHodeHer();
  if (hode <= 0) return {};
  DataArk.PushPointer();
  DP().Read(hode);
  std::string navn = DataArk.Header.GetHeaderString();
  DataArk.PopPointer();
  if (navn.size() > 255) navn.resize(255);
  return navn;
}

void SetRorStrekkNavn(const std::string& navn) {
  if (!DatabaseSkrivbar()) return;
  // Only ever the run header: never a component the lookup passed.
  const int32_t hode = RorStrekkHodeHer();
  if (hode <= 0) return;
  DataArk.PushPointer();
  DP().Read(hode);
  if (DataArk.Header.GetHeaderString() != navn) DataArk.Header.SetHeaderString(navn);
  DataArk.PopPointer();
}

// ---- buttons ----

KnappTilstand OppdaterKnapper() {
  KnappTilstand k;
  if (DatabaseBrukbar()) {
    const tDataPointer& dp = DP();
    const bool slettet = ErSlettet();
    k.oButton = k.TopButton = dp.yUp != 0;
    k.nButton = k.BottomButton = dp.yDown != 0;
    k.hButton = k.MostRightButton = dp.xRight != 0;
    k.vButton = k.MostLeftButton = dp.xLeft != 0 && dp.Pos != DataArk.GetHome();
    k.HomeKnapp = k.PushKnapp = true;
    k.PopKnapp = DataArk.PStackPointer > 0;
    k.DocButton = dp.DocumentLink > 0;
    k.MemoButton = dp.MemoPos > 0;
    const bool skriv = !DataArk.WritesRefused();
    k.PasteButton = k.PastePButton = skriv && DataArk.CopyPos != 0 && !slettet;
    k.SlettKnapp = skriv && dp.yUp != 0 && !slettet;
    k.Rediger = skriv && !slettet;
    k.Merket = dp.Mark[0] != 0;
  }
  gKnapper = k;
  if (Visning) Visning->VisKnapper();
  return k;
}

const KnappTilstand& Knapper() { return gKnapper; }

namespace {
void Flytt(int32_t (tDataPointer::*flytt)(), bool tillatt) {
  if (!DatabaseBrukbar() || !tillatt) return;
  if ((DP().*flytt)() == 0) HentData();
}
}  // namespace

void oButtonClick() { Flytt(&tDataPointer::MoveUp, DP().yUp != 0); }
void nButtonClick() { Flytt(&tDataPointer::MoveDown, DP().yDown != 0); }
void TopButtonClick() { Flytt(&tDataPointer::First, DP().yUp != 0); }
void BottomButtonClick() { Flytt(&tDataPointer::Last, DP().yDown != 0); }
void hButtonClick() { Flytt(&tDataPointer::MoveRight, DP().xRight != 0); }
void MostRightButtonClick() { Flytt(&tDataPointer::LastRight, DP().xRight != 0); }
void vButtonClick() { Flytt(&tDataPointer::MoveLeft, DP().xLeft != 0 && DP().Pos != DataArk.GetHome()); }
void MostLeftButtonClick() {
  Flytt(&tDataPointer::FirstLeft, DP().xLeft != 0 && DP().Pos != DataArk.GetHome());
}

void HomeKnappClick() {
  if (!DatabaseBrukbar()) return;
  if (DP().Read(DataArk.GetHome()) == 0) HentData();
}

void PushKnappClick() {
  if (!DatabaseBrukbar()) return;
  DataArk.PushPointer();
  OppdaterKnapper();
}

void PopKnappClick() {
  if (!DatabaseBrukbar() || DataArk.PStackPointer == 0) return;
  DataArk.PopPointer();
  if (ErSlettet()) {
    // The marked component was deleted since: back to the run instead of
    // working on a record nobody can reach.
    DP().Read(DataArk.GetHome());
  } else {
    // Home is the first component of the run the mark lies in, also when
    // the mark is inside a branch: every run-level command starts there.
    const int32_t pos = DP().Pos;
    tDataPointerRec h;
    const int32_t hode = RorStrekkHode(pos);
    if (hode > 0 && LesPeker(hode, h) && h.xRight > 0) DP().Read(h.xRight);
    else DP().First();
    DataArk.SetHome();
    DP().Read(pos);
  }
  HentData();
}

// ---- menus ----

NyMenyTilstand NyMenyPopup() {
  NyMenyTilstand m;
  m.Nyttobjekt = DatabaseSkrivbar() && !ErSlettet();
  const int16_t t = ValgtObjekt.RorDelType;
  m.Nyttstikk1 = m.Nyttobjekt && (t == c_Tror || t == c_Kryss) && DP().xRight == 0;
  // Only a cross inside its list: the head of a list has no room for a
  // second branch (its left link is its parent, or it is itself the head of
  // a second branch, whose branches nobody would ever walk).
  m.NyttStikk2 = m.Nyttobjekt && t == c_Kryss && DP().xLeft == 0 && DP().yUp != 0;
  return m;
}

RedigerTilstand Rediger2Click() {
  RedigerTilstand r;
  const KnappTilstand k = OppdaterKnapper();
  r.Angre = DatabaseSkrivbar() && FileExists(DataArk.PointerFileName + ".backup");
  r.LimInn = k.PasteButton;
  r.LimInnPeker = k.PastePButton;
  r.Slett = r.KlippUt = k.SlettKnapp;
  return r;
}

bool FindClick() { return !SisteLetStr.empty(); }

// ---- structure commands ----

void NyKnappClick() { nyttobjekt(DirDown, 12, 0); }
void Nyttstikk1Click() {
  if (NyMenyPopup().Nyttstikk1) nyttobjekt(DirRight, 12, 0);
}
void NyttStikk2Click() {
  if (NyMenyPopup().NyttStikk2) nyttobjekt(DirLeft, 12, 0);
}

void Nyttrrstrekk1Click() {
  if (!DatabaseSkrivbar()) return;
  const int32_t hode = RorStrekkHodeHer();
  if (hode <= 0) {
    NyAdvarsel(0, "Finner ikke rørstrekket dette objektet hører til");
    return;
  }
  const std::string navn = InputStr("Navn på nytt rørstrekk", "Rør " + std::to_string(RorStrekkNr + 1));
  if (navn.empty()) return;
  ++RorStrekkNr;
  DP().Read(hode);
  if (DataArk.Header.Add(DirDown, navn) != 0) return;
  DP().Direction = DirRight;
  DataArk.NewDataPointer(static_cast<int32_t>(RorRecordStr), &ValgtObjekt);
  LesData();
  DataArk.SetHome();
  ComboTypeChange();
}

void CopyButtonClick() {
  if (!DatabaseBrukbar()) return;
  DataArk.CopyData();
  OppdaterKnapper();
}

namespace {

// Marks every record of the branch that starts at `hode` deleted, with the
// branches of its components. The records stay in the file.
void MerkGrenSlettet(int32_t hode, bool stikk2) {
  // Each entry: a position, and whether it heads a second branch. Such a
  // head may carry a second branch of its own (files from before that was
  // refused), which would be orphaned if left.
  std::vector<std::pair<int32_t, bool>> igjen{{hode, stikk2}};
  std::unordered_set<int32_t> sett;
  const int32_t her = DP().Pos;
  const int64_t maks = DataArk.MaxRecords();
  tDataPointerRec r;
  while (!igjen.empty() && static_cast<int64_t>(sett.size()) < maks) {
    const auto [pos, erStikk2] = igjen.back();
    igjen.pop_back();
    if (pos <= 0 || !sett.insert(pos).second || DP().Read(pos) != 0) continue;
    if (DP().yDown > 0) igjen.emplace_back(DP().yDown, false);
    if (HarStikk1()) igjen.emplace_back(DP().xRight, false);
    if (HarStikk2()) igjen.emplace_back(DP().xLeft, true);
    if (erStikk2 && DP().yUp == 0 && DP().xLeft > 0 && LesPeker(DP().xLeft, r) && r.yUp == 0 && r.xRight == pos)
      igjen.emplace_back(DP().xLeft, true);
    DP().Status |= StatusDeleted;
    DP().Save();
  }
  DP().Read(her);
}

// Before a component that carries branches is deleted, its branches are
// cut off and marked deleted: left linked, the database would hang them on
// the next component (or, for a second branch, overwrite that branch's own
// first branch).
void FjernStikk() {
  const bool s1 = HarStikk1(), s2 = HarStikk2();
  const int32_t g1 = DP().xRight, g2 = DP().xLeft;
  if (s1) MerkGrenSlettet(g1, false);
  if (s2) MerkGrenSlettet(g2, true);
  if (s1) DP().xRight = 0;
  if (s2) DP().xLeft = 0;
  if (s1 || s2) DP().Save();
}

// The user agrees to lose the branches of the current component.
bool StikkSlettesOk() {
  if (!HarStikk1() && !HarStikk2()) return true;
  return AskJaNei("Vil du slette objektet og ALLE DATA på stikket?", false);
}

}  // namespace

void CutButtonClick() {
  if (!DatabaseBrukbar() || !OppdaterKnapper().SlettKnapp) return;
  // A cut keeps only the component's own record for pasting: a branch
  // would be lost without a word, so the user is asked first.
  if (!StikkSlettesOk()) return;
  DataArk.CopyData();
  FjernStikk();
  DP().Delete();
  HentData();
}

void PasteButtonClick() {
  if (!DatabaseBrukbar() || !OppdaterKnapper().PasteButton) return;
  if (DataArk.PasteData() >= 0) HentData();
}

void PastePButtonClick() {
  if (!DatabaseBrukbar() || !OppdaterKnapper().PastePButton) return;
  if (DataArk.PasteNewLink() > 0) HentData();
}

void SlettKnappClick() {
  if (!DatabaseBrukbar() || !OppdaterKnapper().SlettKnapp) return;
  if (!AskJaNei("Vil du SLETTE dette objektet?", false)) return;
  if (!StikkSlettesOk()) return;
  FjernStikk();
  DP().Delete();
  HentData();
}

namespace {
// Swaps the current component A with the one below it. A cross with a
// second branch must not become the head of its list: the head's left link
// is its parent, so the branch would be lost. Returns why nothing moved,
// for the caller to say after the reload (which clears the warnings).
std::string FlyttNed() {
  tDataPointer& dp = DP();
  const int32_t a = dp.Pos, b = dp.yDown;
  if (b <= 0) return {};
  tDataPointerRec br, kr;
  if (dp.yUp == 0 && LesPeker(b, br) && br.xLeft > 0)
    return "Et objekt med stikk 2 kan ikke flyttes først i rørstrekket";
  // The head of a second branch is held by its cross through the cross's
  // left link and its own right link; the new head must take both over.
  // (A cross sits inside its list; the head of a first branch, which also
  // links back, does not.)
  const int32_t kryss =
      dp.yUp == 0 && dp.xRight > 0 && LesPeker(dp.xRight, kr) && kr.xLeft == a && kr.yUp != 0 ? dp.xRight : 0;
  if (kryss > 0) {
    // Its right link is taken by the cross, so it can hold no branch; and a
    // head with a left link of its own comes from an older file.
    if ((LesPeker(b, br) && br.xRight > 0) || dp.xLeft != 0)
      return "Et objekt med stikk kan ikke flyttes først på stikk 2";
  }
  const bool varHjem = dp.yUp == 0 && DataArk.GetHome() == a;
  if (dp.MovePosDown() < 0) return {};
  if (kryss > 0) {
    dp.xRight = 0;
    dp.Save();
    dp.Read(b);
    dp.xRight = kryss;
    dp.Save();
    dp.Read(kryss);
    dp.xLeft = b;
    dp.Save();
    dp.Read(a);
  }
  // Home is the first component of the run: it follows the new head.
  if (varHjem) dp.HomePosition = b;
  return {};
}

void SiHvorforIkke(const std::string& hvorfor) {
  if (!hvorfor.empty()) NyAdvarsel(0, hvorfor);
}
}  // namespace

void SpeedButton5Click() {
  if (!DatabaseSkrivbar() || DP().yUp == 0) return;
  DataArk.PushPointer();
  const std::string hvorfor = DP().MoveUp() == 0 ? FlyttNed() : std::string();
  DataArk.PopPointer();
  HentData();
  SiHvorforIkke(hvorfor);
}

void SpeedButton6Click() {
  if (!DatabaseSkrivbar()) return;
  const std::string hvorfor = FlyttNed();
  HentData();
  SiHvorforIkke(hvorfor);
}

void Angre1Click() {
  if (!DatabaseSkrivbar()) return;
  const std::string backup = DataArk.PointerFileName + ".backup";
  if (!FileExists(backup)) {
    NyAdvarsel(0, "Finner ingen sikkerhetskopi " + backup);
    return;
  }
  const int32_t pos = DP().Pos;
  RorRecord r{};
  bool funnet = false;
  {
    // The backup is only looked at: never created, written or backed up.
    // Opening it touches the library's program-wide switches, which belong
    // to the editor's database.
    const bool cache = CacheUsed, ro = ReadOnlyDatabase, auto_ = AutoCreateArboDatabase;
    const int32_t records = AutoCreateRecords;
    tDataArk kopi;
    kopi.CreateReadOnly(backup);
    if (kopi.IsValidDatabase() && kopi.DataPointer.Read(pos) == 0 &&
        (kopi.DataPointer.Status & StatusDeleted) == 0 &&
        kopi.ReadData(&r, sizeof r) == static_cast<int32_t>(RorRecordStr) && HarRiktigVersjon(r))
      funnet = true;
    kopi.Done();
    ReadOnlyDatabase = ro;
    AutoCreateArboDatabase = auto_;
    AutoCreateRecords = records;
    if (cache && !CacheUsed) DataArk.UseArbolinkCache();
  }
  if (!funnet) {
    NyAdvarsel(0, "Sikkerhetskopien har ikke dette objektet");
    return;
  }
  ValgtObjekt = r;
  LagreData();
  HentData();
}

void MerketClick(bool merket) {
  if (!DatabaseSkrivbar()) return;
  DP().Mark[0] = merket ? 1 : 0;
  DP().Save();
  OppdaterKnapper();
}

// ---- search ----

namespace {

std::string StoreBokstaver(const std::string& utf8) {
  std::string s = Utf8ToCp1252(utf8);
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7)) c = static_cast<char>(b - 0x20);
  }
  return s;
}

// The four fields a search compares, upper-cased, with the text (Windows-1252).
bool Treff(const std::string& tekst) {
  const RorRecord& o = ValgtObjekt;
  for (const std::string& f : {o.RorNr.str(), o.Vare.Varenr.str(), o.Vare.Tekst.str(), o.Vare.Ekstratekst.str()})
    if (StoreBokstaver(f) == tekst) return true;
  return false;
}

bool SokLinje(const std::string& tekst, std::unordered_set<int32_t>& sett) {
  tDataPointer& dp = DP();
  while (dp.yDown != 0 && !Treff(tekst)) {
    if (!sett.insert(dp.Pos).second) return false;  // a cycle in a damaged file
    const int16_t t = ValgtObjekt.RorDelType;
    if ((t == c_Tror || t == c_Kryss) && HarStikk1() && DataArk.PushPointer() >= 0) {
      dp.MoveRight();
      LesData();
      if (Treff(tekst) || SokLinje(tekst, sett)) return true;
      DataArk.PopPointer();
      LesData();
      if (Treff(tekst)) return true;
    }
    if (ValgtObjekt.RorDelType == c_Kryss && HarStikk2() && DataArk.PushPointer() >= 0) {
      dp.MoveLeft();
      LesData();
      if (Treff(tekst) || SokLinje(tekst, sett)) return true;
      DataArk.PopPointer();
      LesData();
      if (Treff(tekst)) return true;
    }
    if (dp.yDown != 0) {
      if (dp.MoveDown() != 0) return false;
      LesData();
      if (Treff(tekst)) return true;
    }
  }
  return Treff(tekst);
}

void Sok(bool ny) {
  if (!DatabaseBrukbar()) return;
  if (ny) SisteLetStr = InputStr("Søk etter:", SisteLetStr);
  if (SisteLetStr.empty()) return;
  const int32_t start = DP().Pos;
  const std::string tekst = StoreBokstaver(SisteLetStr);
  {
    BusyCursor opptatt;
    if (ny) {
      HomeKnappClick();
    } else {
      if (DP().yDown != 0) DP().MoveDown();
      HentData();
    }
    std::unordered_set<int32_t> sett;
    SokLinje(tekst, sett);
  }
  if (!Treff(tekst)) DP().Read(start);
  HentData();
  if (!Treff(tekst)) NyAdvarsel(0, "Finner ikke " + Cp1252ToUtf8(tekst));
}

}  // namespace

void Sketterrrnr1Click() { Sok(true); }
void Finnnesteforekomst1Click() { Sok(false); }

// ---- documents and notes ----

std::string DokumentNavn() {
  if (!DataArk.IsOpen() || DP().DocumentLink <= 0) return {};
  return DataArk.Document.GetDocumentString();
}

void DocButtonClick() {
  const std::string doc = DokumentNavn();
  if (!doc.empty()) platform().ApneDokument(doc);
}

void Nydokumenttilknytning(const std::string& fil) {
  if (!DatabaseSkrivbar() || fil.empty()) return;
  DataArk.Document.SetDocumentString(fil);
  OppdaterKnapper();
}

void Slettdokumenttilknytning1Click() {
  if (!DatabaseSkrivbar()) return;
  DataArk.Document.Delete();
  OppdaterKnapper();
}

std::string LesNotat() {
  if (!DataArk.IsOpen() || DP().MemoPos <= 0) return {};
  std::vector<char> buf(MemoSize + 1, 0);
  if (DataArk.ReadMemo(buf.data()) < 0) return {};
  return Cp1252ToUtf8(std::string(buf.data()));
}

bool LagreNotat(const std::string& tekst) {
  if (!DatabaseSkrivbar() || DP().MemoPos <= 0) return false;
  std::vector<char> buf(MemoSize, 0);
  const std::string cp = Utf8ToCp1252(tekst);
  std::memcpy(buf.data(), cp.data(), std::min<size_t>(cp.size(), MemoSize));
  return DataArk.WriteMemo(buf.data()) >= 0;
}

bool Nyttnotat1Click() {
  if (!DatabaseSkrivbar() || DP().MemoPos > 0) return false;
  std::vector<char> buf(MemoSize, 0);
  const bool ok = DataArk.AddMemo(buf.data()) == 0;
  OppdaterKnapper();
  return ok;
}

// ---- run list ----

std::vector<std::string> RorStrekkListe() {
  std::vector<std::string> liste;
  const int32_t hode = DatabaseBrukbar() ? RorStrekkHodeHer() : 0;
  if (hode <= 0) return liste;
  DataArk.PushPointer();
  DP().Read(hode);
  DP().First();
  liste.push_back(DataArk.Header.GetHeaderString());
  const int64_t maks = DataArk.MaxRecords();
  for (int64_t i = 0; DP().yDown != 0 && i < maks; ++i) {
    if (DP().MoveDown() != 0) break;
    liste.push_back(DataArk.Header.GetHeaderString());
  }
  DataArk.PopPointer();
  return liste;
}

bool VelgRorStrekk(const std::string& navn) {
  if (!DatabaseBrukbar()) return false;
  const int32_t her = DP().Pos;
  if (DataArk.ScanForString(navn, true) > 0 && DP().MoveRight() == 0) {
    DataArk.SetHome();
    HentData();
    return true;
  }
  DP().Read(her);
  return false;
}
