/*
 * Loads the reference data from XML files into global tables (materials, media, welding machines,
 * tapping points, equipment, flanges) and the name lists the window's combo boxes use. Each loader
 * makes the path absolute, opens it through the shared XML cursor, seeks its root object, stores
 * the file as the last used in the "STANDARD" section, then reads entries until the table is full
 * or an entry with an empty name has been read, that entry still stored and counted.
 * LastReferanseData is the start-up order: file names, materials (with an offer to download when
 * missing), then the rest. InstallerStandardData copies shipped data files that are not yet in the
 * user's "xml" folder.
 */
#include "refdata/refdata.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <system_error>

#include "app/Felles.h"
#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "app/trygglagring.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "refdata/standarddata.h"
#include "refdata/tabeller.h"
#include "xmldata/xmldata.h"

std::vector<std::string> MaterialListe;
std::vector<std::string> MedieListe;
std::vector<std::string> SveisemaskinListe;

XmlNedlastingFunc XmlNedlasting = nullptr;

namespace {

// The "Siste...Fil" keys live in the default section whatever section a
// caller has open.
void SettInnstilling(const char* key, const std::string& value) {
  // The caller's open section is saved and put back, so reading or writing these keys never moves
  // it.
  std::string forrige = StdSec;
  SetStdSec("STANDARD");
  SetRegStr(key, value);
  SetStdSec(forrige);
}

std::string LesInnstilling(const char* key) {
  std::string forrige = StdSec;
  SetStdSec("STANDARD");
  std::string v = GetRegStr(key);
  SetStdSec(forrige);
  return v;
}

bool LesBoolInnstilling(const char* key) {
  std::string forrige = StdSec;
  SetStdSec("STANDARD");
  bool v = GetRegBoolean(key);
  SetStdSec(forrige);
  return v;
}

std::string Sitert(const std::string& f) { return "\"" + f + "\""; }

// The file named by a setting, or the default in the "xml" folder.
std::string FilFraInnstilling(const char* key, const char* standard) {
  std::string s = LesInnstilling(key);
  return s.empty() ? SolvantaPath("xml") + standard : s;
}

// After a root search that ran to the end, start again at the top so the
// entries are still found.
void TilbakeTilStart() {
  XMLlinecount = 0;
  xmlseeklastpos();
}

template <typename T>
T Begrens(int32_t v) {
  // Clamps to the range of T: Begrens<uint8_t>(300) gives 255, Begrens<uint16_t>(-5) gives 0.
  if (v < static_cast<int32_t>(std::numeric_limits<T>::min())) return std::numeric_limits<T>::min();
  if (v > static_cast<int32_t>(std::numeric_limits<T>::max())) return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

// The shared routine of tapping points and equipment.
void HentTappeTabell(const std::string& S, TappeRec* tabell, int16_t& antall, std::string& filNavn,
                     const char* settingKey, const char* ikkeFunnet, const char* lasterInn) {
  // The file name is recorded even when the file cannot be opened.
  std::string F = FullFilNavn(S);
  filNavn = F;
  if (!xmlopen(F)) {
    NyAdvarsel(10, ikkeFunnet + F);
    return;
  }
  // A missing root only warns: the cursor goes back to the start and the entries are searched from
  // the top.
  if (!xmlseekobject("tappesteder")) {
    NyAdvarsel(70, "Finner ikke tappesteder i " + F);
    TilbakeTilStart();
  }
  // The file is remembered as soon as it opens, whether or not its root was found.
  SettInnstilling(settingKey, F);
  NyAdvarsel(101, lasterInn + Sitert(F));
  int B = 0;
  // At most 29 entries: the count is kept below the table's 30 rows.
  while (B < TappeTabellStr - 1 && xmlseekobject("tappested")) {
    TappeRec& t = tabell[B];
    std::string navn = xmlstring("navn");
    t.navn.set(navn);
    t.Vannmengde = xmldouble("kaldtvann");
    t.Varmtvann = xmldouble("varmtvann");
    t.Antall = xmldouble("antall");
    NyAdvarsel(102, t.navn.str());
    ++B;
    // An entry without a name ends the list but has already been stored and counted.
    if (navn.empty()) break;
  }
  antall = static_cast<int16_t>(B);
  xmlclose();
}

}  // namespace

std::string FullFilNavn(const std::string& S) {
  // An empty name stays empty and a name that cannot be made absolute comes back unchanged;
  // "a/../b.xml" becomes the current folder plus "b.xml".
  if (S.empty()) return S;
  std::error_code ec;
  auto p = std::filesystem::absolute(S, ec);
  if (ec) return S;
  return p.lexically_normal().string();
}

void HentMaterialer(const std::string& S) {
  std::string F = FullFilNavn(S);
  if (!xmlopen(F)) {
    NyAdvarsel(10, "Finner ikke filen med materialdata: " + F);
    return;
  }
  // Unlike tapping points, a missing root aborts: the previous materials, their file name and
  // MaxMaterial stay as they were.
  if (!xmlseekobject("materialer")) {
    NyAdvarsel(70, "Finner ikke materialer i " + F);
    xmlclose();
    return;
  }
  MaterialFilNavn = F;
  SettInnstilling("SisteMaterialFil", F);
  // Rows past the new count keep old contents; MaxMaterial, set below, keeps MaterialVelg from
  // reaching them.
  MaterialListe.clear();
  NyAdvarsel(101, "Laster inn rørmaterialer i fra " + Sitert(F));
  int B = 0;
  while (B < MaterialTabellStr && xmlseekobject("materiale")) {
    MaterialRec& m = Materiale[B];
    std::string navn = xmlstring("navn");
    m.MaterialNavn.set(navn);
    m.Ruhet = xmldouble("ruhet");
    m.MaterialType = static_cast<uint16_t>(xmlinteger("type"));
    m.Sigma = xmldouble("sigma");
    m.MRS = xmldouble("mrs");
    m.Densitet = xmldouble("densitet");
    m.Utvidelse = xmldouble("utvidelse");
    m.Emodul = xmldouble("emodul");
    m.Varmeledningstall = xmldouble("varmeledningstall");
    m.FT = xmldouble("fugetrykk");
    m.VT = xmldouble("varmetrykk");
    m.ST1 = xmldouble("sveisetrykk1");
    m.ST2 = xmldouble("sveisetrykk2");
    m.MinDiameter = xmldouble("mindiameter");
    m.MaxDiameter = xmldouble("maxdiameter");
    m.MaxHastighet = xmldouble("maxhastighet");
    // This is the number MaterialVelg copies into ValgtObjekt.MaterialNr.
    m.MaterialTypeNr = xmlinteger("nr");
    m.Sveisbarhet = xmlinteger("sveis");
    m.SveisTemp = xmlinteger("sveistemp");
    m.SveisStandard = xmlinteger("sveisstandard");
    m.Limes = xmlinteger("lim");
    m.MaterialLangtNavn.set(xmlstring("tekst"));
    m.Standard.set(xmlstring("standard"));
    NyAdvarsel(102, m.MaterialNavn.str());
    MaterialListe.push_back(m.MaterialNavn.str());
    ++B;
    if (navn.empty()) break;
  }
  MaxMaterial = static_cast<uint16_t>(B);
  xmlclose();
}

void HentMedier(const std::string& S) {
  std::string F = FullFilNavn(S);
  // Recorded before the open, so a missing file still becomes the named one.
  VeskeFilNavn = F;
  if (!xmlopen(F)) {
    NyAdvarsel(10, "Finner ikke filen med medie-data: " + F);
    return;
  }
  if (!xmlseekobject("vesker")) {
    NyAdvarsel(70, "Finner ikke vesker i " + F);
    xmlclose();
    return;
  }
  SettInnstilling("SisteVeskeFil", F);
  NyAdvarsel(101, "Laster inn medier i fra " + Sitert(F));
  MedieListe.clear();
  int B = 0;
  while (B < MedieTabellStr && xmlseekobject("medie")) {
    MedieRecord& m = Medier[B];
    std::string N = xmlstring("medienavn");
    m.viskositet = xmldouble("medieviskositet");
    m.densitet = xmldouble("mediedensitet");
    m.temperatur = xmldouble("medietemperatur");
    std::string navn = N;
    // A nonzero temperature is appended with "°C" to the stored name, which is also the text
    // MedieListe shows.
    if (m.temperatur != 0) navn += " " + DoubleToStr(2, 0, m.temperatur) + "°C";
    m.navn.set(navn);
    MedieListe.push_back(m.navn.str());
    NyAdvarsel(102, m.navn.str());
    ++B;
    if (N.empty()) break;
  }
  xmlclose();
  // Only a warning; no count of media is kept in this file.
  if (B == 0) NyAdvarsel(10, "Finner ingen medier i filen: " + F);
}

void HentSveisemaskin(const std::string& S) {
  std::string F = FullFilNavn(S);
  SveiseFilNavn = F;
  if (!xmlopen(F)) {
    NyAdvarsel(10, "Finner ikke filen med sveisemaskin-data: " + F);
    return;
  }
  if (!xmlseekobject("sveisemaskiner")) {
    NyAdvarsel(70, "Finner ikke sveisemaskiner i " + F);
    // As with tapping points, a missing root warns and the search restarts from the top.
    TilbakeTilStart();
  }
  SettInnstilling("SisteSveisemaskinFil", F);
  NyAdvarsel(101, "Laster inn sveisemaskiner i fra " + Sitert(F));
  SveisemaskinListe.clear();
  int B = 0;
  while (B < SveiseTabellStr && xmlseekobject("sveisemaskin")) {
    SveiseMaskinRec& s = Sveisemaskin[B];
    std::string navn = xmlstring("navn");
    s.Navn.set(navn);
    s.Mekanisk = xmlboolean("mekanisk") ? 1 : 0;
    s.MinDim = xmlinteger("mindim");
    s.MaxDim = xmlinteger("maxdim");
    s.SylinderFlate = xmldouble("sylinder");
    s.MaskinNr = xmlinteger("nr");
    SveisemaskinListe.push_back(s.Navn.str());
    NyAdvarsel(102, s.Navn.str());
    ++B;
    if (navn.empty()) break;
  }
  xmlclose();
}

void HentTappeSteder(const std::string& S) {
  // Tapping points and equipment differ only in their table, count, file name, setting key and
  // messages.
  HentTappeTabell(S, TappeSteder, MaxTappeSteder, TappestedFilNavn, "SisteTappestedFil",
                  "Finner ikke filen med tappesteder: ", "Laster inn tappesteder i fra ");
}

void HentUtstyrSteder(const std::string& S) {
  HentTappeTabell(S, UtstyrSteder, MaxUtstyrSteder, UtStyrFilNavn, "SisteUtstyrFil",
                  "Finner ikke filen med utstyr: ", "Laster inn utstyr i fra ");
}

void HentFlensData(const std::string& S) {
  std::string F = FullFilNavn(S);
  // Recorded before the file is checked, even when it turns out to be absent.
  FlenseFilNavn = F;
  // A missing flange file is not an error: the built-in table serves.
  std::error_code ec;
  // Without a regular file the built-in dimension and flange tables are left untouched.
  if (F.empty() || !std::filesystem::is_regular_file(F, ec)) return;
  if (!xmlopen(F)) return;
  SettInnstilling("SisteFlensFil", F);
  // The info block is optional; without it the entries are searched from the top.
  if (xmlseekobject("flensinfo")) {
    FlensStandard = xmlstring("standard");
    FlensNavn = xmlstring("navn");
  } else {
    TilbakeTilStart();
  }
  // Entries are matched to dimension rows in order: a mismatching ND leaves row B as it was and
  // the next entry goes to row B + 1, and rows past the last entry keep their built-in values.
  for (int B = 0; B <= MaxDimensjoner; ++B) {
    if (!xmlseekobject("flens")) break;
    if (xmlinteger("ND") != ND[B]) continue;  // a mismatching entry uses up its row
    PlastDim[B] = Begrens<uint16_t>(xmlinteger("dia"));
    KrageSirkel[B] = Begrens<uint16_t>(xmlinteger("di"));
    FlensYdia[B] = Begrens<int16_t>(xmlinteger("dy"));
    BoltDia[B] = Begrens<int16_t>(xmlinteger("boltdia"));
    AntBolter[B] = Begrens<int16_t>(xmlinteger("boltant"));
    FlenseTykkelse[B] = Begrens<uint8_t>(xmlinteger("hoyde"));
    Hullsirkel[B] = Begrens<uint16_t>(xmlinteger("hullsirkel"));
    BoltHull[B] = Begrens<int16_t>(xmlinteger("hulldia"));
    // The weight is the only value stored without clamping.
    FlenseVekt[B] = xmldouble("vekt");
  }
  xmlclose();
}

bool FinnVare(const std::string& varenr, PrisVare& vare) {
  // The price file is always taken from the "xml" folder, never from a setting.
  std::string F = SolvantaPath("xml") + PrisFil;
  BusyCursor busy;
  if (!xmlopen(F)) {
    NyAdvarsel(8, "Finner ikke filen med priser, " + xmlfilename);
    return false;
  }
  bool funnet = false;
  // A linear scan that stops at the first matching item number; `vare` is written only on a match.
  while (xmlseekobject("vare")) {
    if (xmlstring("varenr") != varenr) continue;
    vare.varenr = varenr;
    vare.tekst = xmlstring("tekst");
    vare.tekst2 = xmlstring("tekst2");
    vare.utpris = xmldouble("utpris");
    vare.vekt = xmldouble("vekt");
    funnet = true;
    break;
  }
  xmlclose();
  if (!funnet) NyAdvarsel(11, "Finner ikke dette varenummeret i prisfilen");
  return funnet;
}

// ---- Start-up

int InstallerStandardData() {
  namespace fs = std::filesystem;
  std::string kilde = ShippedDataFolder() + "xml/";
  std::string maal = SolvantaPath("xml");
  std::error_code ec;
  if (!fs::is_directory(kilde, ec)) {
    LogLine("ADVARSEL: Finner ikke mappen med standard XML-data: " + kilde);
    return 0;
  }
  ForceDirectories(maal);
  int kopiert = 0;
  for (int i = 0; i < AntallStandardDataFilNavn; ++i) {
    const char* navn = StandardDataFilNavn[i];
    fs::path fra = fs::path(kilde) / navn, til = fs::path(maal) / navn;
    // An existing file is never overwritten, so data the user has changed survives; a missing
    // source file is skipped.
    if (fs::exists(til, ec) || !fs::is_regular_file(fra, ec)) continue;
    // An interrupted copy never leaves a half file under the real name.
    std::string melding;
    // A failed copy is logged and the loop goes on; the return value counts only the files copied.
    if (LagreKopi(fra.string(), til.string(), &melding) == LagreUtfall::Lagret) {
      ++kopiert;
      LogLine("Installerte standard XML-data: " + til.string());
      continue;
    }
    LogLine("FEIL: Kan ikke kopiere " + fra.string() + " til " + til.string() + ": " + melding);
  }
  return kopiert;
}

// The global hook `melding` is set to NyAdvarsel, so messages sent through it become warnings.
void InstallerXmlMelding() { melding = NyAdvarsel; }

void SettReferanseFilNavn() {
  // These two files are only named here; nothing in this file reads them.
  ReferanseFilNavn = FilFraInnstilling("SisteReferanseFil", ReferanseFil);
  GjengeFilNavn = FilFraInnstilling("SisteGjengeFil", GjengeFil);
}

void LastMaterialData() {
  std::string fil = FilFraInnstilling("SisteMaterialFil", MaterialFil);
  // Whatever the answer, and even with no download routine set, the default file in the "xml"
  // folder is tried next; if it is missing too, HentMaterialer warns.
  if (!FileExists(fil)) {
    if (platform().AskJaNei("Vil du laste ned XML-data fra internett", true) && XmlNedlasting)
      XmlNedlasting();
    fil = SolvantaPath("xml") + MaterialFil;
  }
  HentMaterialer(fil);
}

void LastOvrigeReferanseData() {
  HentMedier(FilFraInnstilling("SisteVeskeFil", VeskeFil));
  HentSveisemaskin(FilFraInnstilling("SisteSveisemaskinFil", SveiseFil));
  HentTappeSteder(FilFraInnstilling("SisteTappestedFil", TappestedFil));
  HentUtstyrSteder(FilFraInnstilling("SisteUtstyrFil", UtstyrFil));
  // Flanges are loaded only when the "LoadFlanges" setting is on; otherwise the built-in table is
  // used.
  if (LesBoolInnstilling("LoadFlanges")) HentFlensData(FilFraInnstilling("SisteFlensFil", FlensFil));
}

void LastReferanseData() {
  // File names first, then materials, then the remaining data, each reading its file from the
  // settings.
  SettReferanseFilNavn();
  LastMaterialData();
  LastOvrigeReferanseData();
}
