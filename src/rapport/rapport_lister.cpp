// The list reports of the current run (run list, hydraulic pipe list,
// welding table, welding parameter table, item list, flange dimensions),
// and the one entry that writes any report.
#include <cmath>
#include <functional>
#include <unordered_set>

#include "app/Felles.h"
#include "app/fremdrift.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/trygglagring.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_felt.h"
#include "Rorvar/Rorvar_navn.h"
#include "Varvindu/Objektfil.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/Plassering.h"
#include "Varvindu/RundeHold.h"
#include "Varvindu/Varvindu_intern.h"
#include "rapport/rapport.h"
#include "refdata/referanseredigering.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"
#include "xmldata/xmldata.h"


namespace {

tDataPointer& DP() { return DataArk.DataPointer; }

std::string Tall(double x, int des) { return DoubleToStr(0, static_cast<uint8_t>(des), x); }
std::string Rundet(double x) { return DoubleToStr(0, 0, std::nearbyint(x)); }

void Aapne(const std::string& fil, const std::string& tittel) {
  CreateHTMLfile(fil);
  appendtextfile(RapportFil, fil);
  RapportLinje(tittel);
}

void Slutt(const std::string& fil) {
  closetextfile(RapportFil);
  EndHTMLfile(fil);
}

// Walks the current run depth-first from its first component: a tee's own
// row, the rows of its branches, then the rest of the run. Each component
// is loaded (and so calculated) on the way; a position met twice (a damaged
// file with links in a circle) ends that line.
class RapportGang {
 public:
  explicit RapportGang(std::function<void()> rad) : rad_(std::move(rad)) {}

  void Linje() {
    tDataPointer& dp = DP();
    while (dp.yDown != 0) {
      if (!sett_.insert(dp.Pos).second || !Fremdrift::Steg()) return;
      rad_();
      Grein(HarStikk1() && (ValgtObjekt.RorDelType == c_Tror || ValgtObjekt.RorDelType == c_Kryss),
            &tDataPointer::MoveRight);
      Grein(ValgtObjekt.RorDelType == c_Kryss && HarStikk2(), &tDataPointer::MoveLeft);
      if (dp.MoveDown() != 0) return;
      HentData();
    }
    if (sett_.insert(dp.Pos).second && Fremdrift::Steg()) rad_();
  }

 private:
  void Grein(bool finnes, int32_t (tDataPointer::*flytt)()) {
    if (!finnes || DataArk.PushPointer() < 0) return;
    if ((DP().*flytt)() == 0) {
      HentData();
      Linje();
    }
    DataArk.PopPointer();
    HentData();
  }

  std::function<void()> rad_;
  std::unordered_set<int32_t> sett_;
};

enum class Forberedelse { Ingen, KalkulerAlt, Summer };

// Why the recalculation before the last list report stopped at damage in
// the file; the report is then not written.
std::string gRapportSkade;

// The frame of the three run walks: the editor holds back its display, the
// run may be recalculated first, every component gives its row, and the
// user is put back where the report was asked for.
void GaaRunde(Forberedelse forb, const std::function<void()>& rad) {
  BusyCursor opptatt;
  // Held for the recalculation and the report's own walk together: the
  // window shows only where the user is put back.
  RundeHold hold;
  // The recalculation walks every component once, the report once more.
  const int64_t antall = RundeAntall();
  Fremdrift fremdrift("Lager rapporten ...", forb == Forberedelse::Ingen ? antall : 2 * antall);
  const uint16_t dybde = DataArk.PStackPointer;
  if (DataArk.PushPointer() >= 0) {
    if (forb == Forberedelse::KalkulerAlt) KalkulerKnappClick();
    if (forb == Forberedelse::Summer) summer();
    // A run recalculated only up to damage would be listed as if complete.
    if (forb != Forberedelse::Ingen) gRapportSkade = RundeSkade();
    if (!Fremdrift::Stoppet() && gRapportSkade.empty() && DP().Read(DataArk.GetHome()) == 0) {
      HentData();
      RapportGang gang(rad);
      gang.Linje();
    }
    // A walk cut short inside a branch may leave its marks: drop them.
    DataArk.PStackPointer = static_cast<uint16_t>(dybde + 1);
    DataArk.PopPointer();
  }
  HentData();
}

void Hydraulisk(const RapportValg& v, const std::string& fil) {
  Aapne(fil, "<h2 class=\"rl\">Hydraulisk dimensjonering, rørliste " + HtmlTekst(GetRorStrekkNavn()) + "</h2>");
  RapportLinje("<table class=\"rl\"><tr class=\"rl\"><th class=\"rl\">RØRNUMMER</th><th class=\"rl\">TEKST</th>");
  RapportLinje("<th class=\"rl\">TYPE</th><th class=\"rl\">DIMENSJON</th><th class=\"rl\">LENGD</th>");
  RapportLinje("<th class=\"rl\">KOTE</th>");
  RapportLinje("<th class=\"rl\">VANNMENGD</th>");
  RapportLinje("<th class=\"rl\">TRYKK INN</th><th class=\"rl\">TRYKKTAP</th><th class=\"rl\">RESTTRYKK</th></tr>");
  std::string forrige;
  GaaRunde(v.rekalkuler ? Forberedelse::KalkulerAlt : Forberedelse::Ingen, [&] {
    const RorRecord& o = ValgtObjekt;
    if (o.NullObjekt) return;
    const std::string nr = o.RorNr.str();
    // a fitting made after a pipe still holds the pipe's length
    const std::string lengde = TypeBrukerFelt(o.RorDelType, "RorLengde") ? Tall(o.RorLengde, 0) : "";
    const std::string forste = nr == forrige ? "<td class=\"rlm\"><small>" + HtmlTekst(nr) + "</small></td>"
                                             : "<td class=\"rl\">" + HtmlTekst(nr) + "</td>";
    RapportLinje("<tr class=\"rl\">" + forste + "<td class=\"rl\">" + HtmlTekst(o.Vare.Tekst.str()) +
                 "</td><td class=\"rl\">" + HtmlTekst(ObjektStr()) + "</td><td class=\"rl\">" +
                 HtmlTekst(DiameterStr()) + "<td class=\"rln\">" + lengde + "<td class=\"rln\">" +
                 Tall(o.Kote, 0) + "</td><td class=\"rln\">" + Tall(o.VannMengd[1], 0) +
                 " l/sec</td><td class=\"rln\">" + Tall(o.TrykkTilNaa, 0) + " mws</td><td class=\"rln\">" +
                 Tall(TotalTap, 0) + "</td><td class=\"" + (resttrykk < 0 ? "rlr" : "rln") + "\">" +
                 Tall(resttrykk, 2) + "</td></tr>");
    if (!nr.empty()) forrige = nr;
  });
  RapportLinje("</table>");
  Slutt(fil);
}

void Sveisetabell(const RapportValg& v, const std::string& fil) {
  const std::string metode = HtmlTekst(LesPanelTekster().SveiseMetodeCombo);
  Aapne(fil, "<h2 class=\"rl\">Sveisetabell " + HtmlTekst(GetRorStrekkNavn()) + "</h2>");
  RapportLinje("<p>" + metode + "</p>");
  // The table starts with its first pipe: without one the report says why.
  bool tabell = false;
  GaaRunde(v.rekalkuler ? Forberedelse::Summer : Forberedelse::Ingen, [&tabell] {
    const RorRecord& o = ValgtObjekt;
    if (!(o.KalkulerNr & kn_Sveising) || o.NullObjekt) return;
    if (!tabell) {
      RapportLinje("<table class=\"rl\"><tr class=\"rl\"><th class=\"rl\">DIMENSJON</th><th class=\"rl\">SDR</th>"
                   "<th class=\"rl\">FUGETRYKK</th>");
      RapportLinje("<th class=\"rl\">VULSTHØYDE</th><th class=\"rl\">VARMETRYKK</th><th class=\"rl\">VARMETID</th>"
                   "<th class=\"rl\">OMSTILLINGSTID</th>");
      RapportLinje("<th class=\"rl\">TID TIL FULLT TRYKK</th>");
      RapportLinje("<th class=\"rl\">SVEISETRYKK</th>");
      RapportLinje("<th class=\"rl\">KJØLETID</th></tr>");
      tabell = true;
    }
    const auto n = [](const std::string& s) { return "</td><td class=\"rln\">" + s; };
    RapportLinje("<tr class=\"rl\"><td class=\"rl\">" + Tall(o.Diameter, 0) + n(Tall(o.SDR, 0)) +
                 n(Tall(Fugetrykk, 1)) + n(Tall(Vulst, 1)) + n(Tall(Varmetrykk, 1)) + n(Rundet(Varmetid)) +
                 n(Rundet(omstid)) + n(Rundet(trykktid)) + n(Tall(sveisetrykk1, 1)) + n(Rundet(kjoletid3)) +
                 "</td></tr>");
  });
  if (tabell) RapportLinje("</table>");
  else RapportLinje("<p>Ingen rør i rørstrekket er merket for sveising, så sveisetabellen har ingen rader.</p>");
  Slutt(fil);
}

void Vareliste(const RapportValg& v, const std::string& fil) {
  Aapne(fil, "<h2 class=\"rl\">Vareliste " + HtmlTekst(GetRorStrekkNavn()) + "</h2>");
  RapportLinje("<table class=\"rl\"><tr class=\"rl\"><th class=\"rl\">VARENR.</th><th class=\"rl\">TEKST</th>"
               "<th class=\"rl\">PRIS</th>");
  RapportLinje("<th class=\"rl\">TIMER</th><th class=\"rl\">ARBEID</th><th class=\"rl\">SUM</th>"
               "<th class=\"rl\">VEKT</th>");
  double pris = 0, timer = 0, arbeid = 0, total = 0, vekt = 0;
  GaaRunde(v.rekalkuler ? Forberedelse::Summer : Forberedelse::Ingen, [&] {
    const RorRecord& o = ValgtObjekt;
    const double R = StrToDouble(GetRegStr("Arbeid_Timepris"));
    const double P = o.RorDelType == c_Ror ? o.RorLengde * o.Vare.Pris : o.Vare.Pris;
    const double L = R * o.AntallPersoner * o.Tid;
    const double A = L + P;
    RapportLinje("<tr class=\"rl\"><td class=\"rl\">" + HtmlTekst(o.Vare.Varenr.str()) + "</td><td class=\"rl\">" +
                 HtmlTekst(o.Vare.Tekst.str()) + "<td class=\"rln\">" + Tall(P, 2) + "</td><td class=\"rln\">" +
                 Tall(o.Tid, 2) + "x" + Tall(o.AntallPersoner, 0) + "</td><td class=\"rln\">" + Tall(L, 2) +
                 "</td><td class=\"rln\">" + Tall(A, 0) + "</td><td class=\"rln\">" + Tall(o.Vekt, 1) + "</td></tr>");
    pris += P;
    timer += o.Tid * o.AntallPersoner;
    arbeid += L;
    total += A;
    vekt += o.Vekt;
  });
  RapportLinje("<tr class=\"rl\"><td class=\"rl\">SUM</td><td class=\"rl\"></td><td class=\"rl\">" + Tall(pris, 2) +
               "</td>");
  RapportLinje("<td class=\"rln\">" + Tall(timer, 2) + "</td><td class=\"rln\">" + Tall(arbeid, 2) +
               "</td><td class=\"rln\">" + Tall(total, 2) + "</td><td class=\"rln\">" + Tall(vekt, 1) + "</td></tr>");
  RapportLinje("</table>");
  Slutt(fil);
}

void SveiseParameterTabell(const RapportValg& v, const std::string& fil) {
  Aapne(fil, "<h2 class=\"rpro\">Sveiseparametere<br>" + HtmlTekst(LesPanelTekster().SveiseMetodeCombo) + "</h2>");
  RapportLinje("<div class=\"kalkobj\"><p><strong><font color=\"green\">Vulst</font> - <font color=\"red\">Varmetid"
               "</font> - <font color=\"blue\">Kjøletid</font></strong></p><table class=\"ro\" cellspacing=\"0\">");
  RorRecord& o = ValgtObjekt;
  // The calculations below also write the wall, series and dimension row
  // of the object: the whole record is kept and put back, so nothing of
  // the last standard size can be stored with the user's object.
  const RorRecord lagret = o;
  o.BrukPN = 2;
  const auto vist = [&](int r) { return !v.minimal || r == 2 || r == 5 || r == 7; };
  RapportLinje("<tr><th>OD</th>");
  for (int r = 0; r <= MaxSDRListe; ++r)
    if (vist(r)) RapportLinje("<th colspan=\"3\">SDR" + Tall(SDRListe[r], 0) + "</th>");
  RapportLinje("</tr>");
  const int fra = v.minimal ? 5 : 2, til = v.minimal ? 31 : 35;
  {
    BusyCursor opptatt;
    for (int i = fra; i <= til; ++i) {
      const int32_t kalkNr = o.KalkulerNr;
      o.KalkulerNr |= kn_Sveising;
      o.Diameter = PlastDim[i];
      RapportLinje(std::string("<tr class=\"") + (i % 2 ? "line" : "uline") + "\"><td class=\"rln\">" +
                   Tall(o.Diameter, 0) + "</td>");
      for (int r = 0; r <= MaxSDRListe; ++r) {
        if (!vist(r)) continue;
        o.SDR = SDRListe[r];
        Varmetid = 0;
        Kjoletid1 = 0;
        if (!Kalkuler()) continue;
        if (Varmetid != 0)
          RapportLinje("<td class=\"rlnG\">" + Tall(Vulst, 1) + "</td><td class=\"rlnR\">" + Rundet(Varmetid) +
                       "</td><td class=\"rlnB\">" + Rundet(Kjoletid1) + "</td>");
        else
          RapportLinje("<td></td>");
      }
      o.KalkulerNr = kalkNr;
      RapportLinje("</tr>");
    }
  }
  RapportLinje("</table></div>");
  o = lagret;
  // The results are the object's own again (a pipe report made next
  // without recalculating would otherwise show the last standard size).
  Kalkuler();
  Slutt(fil);
}

void RorstrekkListe(const std::string& fil) {
  Aapne(fil, "<h2 class=\"rpro\">Rørstrekk</h2>");
  RapportLinje("<div class=\"kalkobj\"><table class=\"ro\" cellspacing=\"0\">");
  // The runs beside the current one, in tree order, as the run list shows them.
  for (const std::string& navn : RorStrekkListe()) RapportLinje("<tr><td>" + HtmlTekst(navn) + "</td></tr>");
  RapportLinje("</table></div>");
  Slutt(fil);
}

void Flensemaal(const std::string& fil) {
  const std::vector<std::vector<std::string>> grid = FlensGrid();
  Aapne(fil, "<h2 class=\"rpro\">Flensemål " + HtmlTekst(FlensStandard) + ", " + HtmlTekst(FlensNavn) + "</h2>");
  // The picture only when there is one, or the browser shows a broken box.
  if (FileExists(SolvantaPath("images") + "flens.png"))
    RapportLinje("<center><img src=\"../images/flens.png\" width=\"350\" alt=\"Bilde av løsflens\"></center>");
  RapportLinje("<div class=\"kalkobj\"><table class=\"rl\">");
  RapportLinje("<tr class=\"rl\">");
  for (const std::string& t : grid[0]) RapportLinje("<th class=\"rl\">" + HtmlTekst(t) + "</th>");
  RapportLinje("</tr>");
  for (size_t r = 1; r < grid.size(); ++r) {
    if (grid[r].empty() || grid[r][0].empty()) continue;
    RapportLinje("<tr class=\"rln\">");
    for (const std::string& c : grid[r])
      RapportLinje(c == "0" ? "<td class=\"rln\"></td>" : "<td class=\"rln\">" + HtmlTekst(c) + "</td>");
    RapportLinje("</tr>");
  }
  RapportLinje("</table></div>");
  Slutt(fil);
}

}  // namespace

namespace {
// The flange editor's table while its "Rapport" command writes the report.
const ReferanseGrid* gEditorGrid = nullptr;
}  // namespace

std::vector<std::vector<std::string>> FlensGrid() {
  std::vector<std::vector<std::string>> grid;
  grid.emplace_back(std::begin(FlenseXMLAlias), std::end(FlenseXMLAlias));
  // The editor's own table when it asks, else the flange file in use, read
  // as the editor reads it: every entry, however many.
  ReferanseGrid fil(ReferanseSort(ReferanseFilType::Flenser));
  const ReferanseGrid* kilde = gEditorGrid;
  if (!kilde) {
    if (!HentReferanseFil(fil)) return grid;
    kilde = &fil;
  }
  for (int r = 1; r <= kilde->DataRader(); ++r) {
    std::vector<std::string> rad;
    for (int k = 0; k < kilde->Kolonner(); ++k) rad.push_back(kilde->Celle(r, k));
    grid.push_back(std::move(rad));
  }
  return grid;
}

void FlensRapportAvGrid(const ReferanseGrid& grid) {
  gEditorGrid = &grid;
  LagRapport(RapportType::Flensemaal, RapportValg{});
  gEditorGrid = nullptr;
}

namespace {

// Each report's command-line name and the caption of its button.
struct RapportDef {
  RapportType type;
  const char* navn;
  const char* tittel;
};
const RapportDef kRapporter[] = {
    {RapportType::Objekt, "objekt", "Rapport rørberegninger"},
    {RapportType::Rorstrekk, "rorstrekk", "Liste over rørstrekk"},
    {RapportType::Hydraulikk, "hydraulikk", "Hydraulisk rørliste"},
    {RapportType::Sveisetabell, "sveisetabell", "Sveisetabell"},
    {RapportType::Sveiseparametere, "sveiseparametere", "Sveiseparametere"},
    {RapportType::Vareliste, "vareliste", "Vareliste"},
    {RapportType::Flensemaal, "flensemaal", "Flensemål"},
};

const RapportDef& Def(RapportType t) {
  for (const RapportDef& d : kRapporter)
    if (d.type == t) return d;
  return kRapporter[0];
}

}  // namespace

std::string RapportNavn(RapportType t) { return Def(t).navn; }
std::string RapportTittel(RapportType t) { return Def(t).tittel; }

bool RapportFraNavn(const std::string& navn, RapportType& t) {
  for (const RapportDef& d : kRapporter)
    if (navn == d.navn) {
      t = d.type;
      return true;
    }
  return false;
}

std::string RapportFilNavn(RapportType t) {
  const bool liste = t == RapportType::Hydraulikk || t == RapportType::Sveisetabell || t == RapportType::Vareliste;
  return SolvantaPath("tmp") + (liste ? "fluxentalist.html" : "fluxenta.html");
}

namespace {

bool SkrivRapportInn(RapportType t, const RapportValg& valg, const std::string& fil, std::string& feil) {
  switch (t) {
    case RapportType::Objekt: return RapportKnappClick(valg, fil, feil);
    case RapportType::Rorstrekk: RorstrekkListe(fil); break;
    case RapportType::Hydraulikk: Hydraulisk(valg, fil); break;
    case RapportType::Sveisetabell: Sveisetabell(valg, fil); break;
    case RapportType::Sveiseparametere: SveiseParameterTabell(valg, fil); break;
    case RapportType::Vareliste: Vareliste(valg, fil); break;
    case RapportType::Flensemaal: Flensemaal(fil); break;
  }
  return true;
}

}  // namespace

const char* const RapportAvbrutt = "Rapporten ble avbrutt; filen er ikke endret.";

bool SkrivRapport(RapportType t, const RapportValg& valg, const std::string& fil, std::string& feil) {
  feil.clear();
  if (t != RapportType::Flensemaal && !DatabaseBrukbar()) {
    feil = "Rapporten kan ikke lages: ingen database er åpen.";
    return false;
  }
  // Written beside the file and put in place whole: a report stopped or
  // failed halfway leaves the last complete one (or none) under its name.
  bool ok = true, stoppet = false;
  gRapportSkade.clear();
  const LagreUtfall u = LagreTrygt(fil, [&](const std::string& ny) {
    Fremdrift fremdrift("Lager rapporten ...", 0);
    ok = SkrivRapportInn(t, valg, ny, feil);
    stoppet = Fremdrift::Stoppet();
    if (ok && !gRapportSkade.empty()) {
      ok = false;
      feil = gRapportSkade + ". Rapporten er ikke laget.";
    }
    return ok && !stoppet;
  });
  if (stoppet) {
    feil = RapportAvbrutt;
    return false;
  }
  if (!ok) return false;
  if (u != LagreUtfall::Lagret) {
    feil = "Rapporten kunne ikke skrives til " + fil + (u == LagreUtfall::Skrivebeskyttet ? " (skrivebeskyttet)." : ".");
    return false;
  }
  return true;
}

std::string LagRapport(RapportType t, const RapportValg& valg) {
  const std::string fil = RapportFilNavn(t);
  ForceDirectories(SolvantaPath("tmp"));
  std::string feil;
  if (!SkrivRapport(t, valg, fil, feil)) {
    if (feil == RapportAvbrutt) {
      platform().SetStatusPanel(2, feil);
      return {};
    }
    LogLine("FEIL: " + feil);
    platform().MessageBox("FEIL", feil);
    return {};
  }
  if (VerboseLogging) LogLine("Starter filen: " + fil);
  StartProg(fil);
  return fil;
}

int AapneForRapport(const std::string& db, const std::string& ror, int32_t pos, std::string& feil) {
  if (const int rc = AapneRorstrekk(db, ror, feil); rc != 0) return rc;
  if (pos != 0 && !GaaTilRorObjekt(pos)) {
    feil = "Posisjon " + std::to_string(pos) + " i " + db + " er ikke et rørobjekt";
    DataArk.Done();
    return 4;
  }
  HentData();
  return 0;
}
