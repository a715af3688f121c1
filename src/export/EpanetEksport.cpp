// The current run as an EPANET 2.2 input file. Units: l/s, metres, mm for
// diameters and roughness (EPANET's LPS set with Darcy-Weisbach).
#include "export/EpanetEksport.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <unordered_set>
#include <vector>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_navn.h"
#include "Varvindu/Objektfil.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/Varvindu_intern.h"
#include "app/advarsler.h"
#include "app/fremdrift.h"
#include "app/trygglagring.h"
#include "refdata/tabeller.h"

namespace fs = std::filesystem;

namespace {

constexpr double G = 9.81;  // m/s2, as the program's own hydraulics
// A fitting is a pipe this long (m): long enough for EPANET, too short for
// its friction to show beside the single loss.
constexpr double KortLengde = 0.001;

tDataPointer& DP() { return DataArk.DataPointer; }

std::string Tall(double v) {
  if (!std::isfinite(v)) v = 0;
  char buf[64];
  auto [slutt, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 6);
  std::string s(buf, ec == std::errc() ? slutt : buf);
  if (s.find('.') != std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  return s == "-0" ? "0" : s;
}

// An EPANET id or comment holds no blanks or semicolons, and a comment no
// line break. EPANET reads at most 1024 characters of a line, so a long name
// is cut (at a whole UTF-8 character).
std::string Kommentar(std::string s) {
  for (char& c : s)
    if (c == ';' || c == '\n' || c == '\r' || c == '\0') c = ' ';
  constexpr size_t Maks = 200;
  if (s.size() > Maks) {
    size_t n = Maks;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    s.resize(n);
  }
  return s;
}

// Inner diameter (mm) of a bore holding `volum` litres per metre.
double DiameterAvVolum(double volum) {
  return volum > 0 ? 1000 * std::sqrt(4 * volum / 1000 / std::numbers::pi) : 0;
}

struct Node {
  std::string id;
  double kote = 0;
  double uttak = 0;      // demand, l/s
  double trykk = 0;      // the program's pressure head here, m
  bool kilde = false;    // a reservoir: `trykk` + `kote` is its head
  std::string navn;
  double x = 0, y = 0;
};

enum class Slag { Ror, Tcv, Prv, Pumpe };

struct Ledd {
  std::string id, fra, til;
  Slag slag = Slag::Ror;
  double lengde = KortLengde, diameter = 0, ruhet = 0, k = 0, innstilling = 0;
  double pumpeQ = 0, pumpeH = 0;
  std::string navn;
};

// What one component's calculation leaves, read while it is current.
struct Maal {
  RorRecord o;
  int32_t pos = 0;
  double idia = 0, volum = 0, stikkVolum = 0, kryssVolum = 0, hullTap = 0;
  double rest = 0, restStikk = 0, restKryss = 0;
  double tetthetsTap = 0;  // the density loss of a stretch under water, mvs
  double ruhet = 0;
  bool hydraulikk = false;
  std::string navn, advarsel;  // advarsel: the first warning of its calculation
};

class Modell {
 public:
  std::vector<Node> noder;
  std::vector<Ledd> ledd;
  std::string feil;
  // The fluid's density (kg/l): the program's heads are metres of water
  // column, EPANET's metres of the fluid itself.
  double rho = 1;

  // Walks the line that starts at the current pointer, whose inlet is node
  // `inn`. `sjekkForste`: a break mark on the first component ends the walk
  // after it (as on every later one). False when a break ended the walk.
  bool Linje(int inn, bool sjekkForste, double y) {
    bool sjekk = sjekkForste;
    for (;;) {
      if (!sett_.insert(DP().Pos).second) return false;  // links round in a circle
      const bool stoppHer = sjekk && ValgtObjekt.Avbrudd;
      sjekk = true;
      const Maal m = Beregn();
      if (feil.empty() && (m.idia <= 0 || !m.hydraulikk)) {
        feil = "Objektet \"" + m.navn + "\" (posisjon " + std::to_string(m.pos) + ") " +
               (m.idia <= 0 ? "har ingen innerdiameter" : "er ikke regnet ut hydraulisk");
        if (!m.advarsel.empty()) feil += " (" + m.advarsel + ")";
      }
      const double koteUt = m.o.UnderVann ? 0 : m.o.Kote + m.o.LofteHoyde;
      const int ut = NyNode(koteUt, m.rest, noder[inn].x + 1, y, m.navn);
      Komponent(m, inn, ut);
      const bool videre = !stoppHer && DP().yDown != 0;
      const int16_t t = m.o.RorDelType;
      bool stopp = stoppHer;
      if (t == c_Tror || t == c_Kryss) {
        if (!Stikk(m, inn, 1, videre && HarStikk1(), koteUt, y)) stopp = true;
        if (t == c_Kryss && !Stikk(m, inn, 2, videre && !stopp && HarStikk2(), koteUt, y)) stopp = true;
      }
      if (!videre || stopp) {
        noder[ut].uttak += m.o.VannMengd[4];
        return !stopp;
      }
      if (DP().MoveDown() != 0 || !LesData()) {
        noder[ut].uttak += m.o.VannMengd[4];
        return true;
      }
      inn = ut;
    }
  }

  int NyNode(double kote, double trykk, double x, double y, const std::string& navn, bool kilde = false) {
    noder.push_back({.id = (kilde ? "K" : "N") + std::to_string(noder.size() + 1),
                     .kote = kote,
                     .trykk = trykk,
                     .kilde = kilde,
                     .navn = navn,
                     .x = x,
                     .y = y});
    return static_cast<int>(noder.size()) - 1;
  }

 private:
  // The stored record of the current pointer, calculated in memory only.
  Maal Beregn() {
    Maal m;
    m.pos = DP().Pos;
    SlettAdvarsler();
    // Nothing of the component before may stand in for what this one
    // cannot calculate.
    NullstillResultater();
    Kalkuler();
    // The velocity head is set only once the flow, bore and fluid passed.
    m.hydraulikk = SingulerF > 0;
    for (const std::string& a : AdvarselListe)
      if (m.advarsel.empty() && !a.empty() && a[0] != ' ') m.advarsel = a;
    m.o = ValgtObjekt;
    m.idia = Idia;
    m.volum = Volum;
    m.stikkVolum = StikkVolum;
    m.kryssVolum = KryssVolum;
    m.hullTap = HullTap;
    m.rest = resttrykk;
    m.restStikk = RestTrykkStikk;
    m.restKryss = RestTrykkKryss;
    m.tetthetsTap = TetthetsTap;
    if (m.o.MaterialNr >= 0 && m.o.MaterialNr < MaterialTabellStr) m.ruhet = Materiale[m.o.MaterialNr].Ruhet;
    m.navn = Kommentar(FullObjektStr());
    return m;
  }

  Ledd NyttLedd(const Maal& m, const std::string& id, int fra, int til) {
    Ledd l;
    l.id = id;
    l.fra = noder[fra].id;
    l.til = noder[til].id;
    l.diameter = m.idia;
    l.ruhet = m.ruhet;
    l.navn = m.navn;
    return l;
  }

  // The links of one component between its inlet and outlet nodes.
  void Komponent(const Maal& m, int inn, int ut) {
    const RorRecord& o = m.o;
    const std::string id = "L" + std::to_string(m.pos);
    const double q1 = o.VannMengd[1];
    Ledd l = NyttLedd(m, id, inn, ut);
    switch (o.RorDelType) {
      case c_Ror:
        l.lengde = o.RorLengde > 0 ? o.RorLengde : KortLengde;
        l.k = o.InnLopsFaktor + o.Utlopsfaktor;
        if (m.tetthetsTap > 0) {
          // The density loss under water, as a single loss at the walk's
          // flow (the flow of a tree is fixed by its demands).
          const double v = m.volum > 0 ? q1 / m.volum : 0;
          if (v > 0) l.k += m.tetthetsTap / rho / (v * v / (2 * G));
        } else if (m.tetthetsTap < 0) {
          // A fluid heavier than the water around it gains head: the pipe
          // ends in a junction and a pump gives the gain at the walk's flow.
          const int mellom = NyNode(noder[ut].kote, m.rest + m.tetthetsTap, noder[ut].x - 0.5,
                                    noder[ut].y, m.navn);
          l.til = noder[mellom].id;
          Ledd p = NyttLedd(m, id + "T", mellom, ut);
          p.slag = Slag::Pumpe;
          p.pumpeQ = q1;
          p.pumpeH = -m.tetthetsTap;
          ledd.push_back(l);
          ledd.push_back(p);
          return;
        }
        break;
      case c_Ventil:
        if (o.UnderType == 5) {
          l.slag = Slag::Prv;
          l.innstilling = o.RedTrykk;
          // EPANET refuses a PRV on a reservoir or straight after another
          // PRV: a short pipe and a junction lie between.
          if (noder[inn].kilde || prvUt_.count(inn)) {
            const int mellom = NyNode(noder[inn].kote, noder[inn].trykk, noder[inn].x + 0.5, noder[inn].y,
                                      m.navn);
            Ledd r = NyttLedd(m, id + "F", inn, mellom);
            ledd.push_back(r);
            l.fra = noder[mellom].id;
          }
          prvUt_.insert(ut);
        } else {
          l.slag = Slag::Tcv;
          l.innstilling = o.EnkeltMotstand;
        }
        break;
      case c_Pumpe:
        if (o.TrykkOkning > 0 && q1 > 0) {
          // Flow in a tree is fixed by the demands: the pump runs at the
          // walk's flow and lifts it by its head rise.
          l.slag = Slag::Pumpe;
          l.pumpeQ = q1;
          l.pumpeH = o.TrykkOkning;
        }
        break;
      case c_Tank:
        if (o.UnderType == 0 || o.UnderType == 2 || o.UnderType == 3 || o.UnderType == 5 ||
            o.UnderType == 6) {
          // An open tank or a separator breaks the pressure: the flow ends in
          // it and the line goes on from its water level (a separator: none).
          const bool aapen = o.UnderType <= 3;
          if (!noder[inn].kilde) noder[inn].uttak += q1;
          const int kilde = NyNode(o.Kote, aapen ? o.MinTrykkHoyde : 0, noder[inn].x, noder[inn].y - 1,
                                   m.navn, true);
          l = NyttLedd(m, id, kilde, ut);
          l.k = aapen ? o.EnkeltMotstand : 0;
          break;
        }
        l.k = o.EnkeltMotstand;
        break;
      case c_Tror:
      case c_Kryss: {
        // The through loss is reckoned on the inlet velocity, while the link
        // carries only what goes on: the coefficient is scaled so that the
        // loss is the same at that flow.
        const double q4 = o.VannMengd[4];
        l.k = o.EnkeltMotstand * (q4 > 0 ? (q1 / q4) * (q1 / q4) : 1);
        break;
      }
      case c_Filter: {
        l.k = o.EnkeltMotstand;
        // The loss through the holes, as a coefficient on the bore velocity.
        const double v = m.volum > 0 ? q1 / m.volum : 0;
        if (m.hullTap > 0 && v > 0) l.k += m.hullTap / rho / (v * v / (2 * G));
        break;
      }
      default:
        l.k = o.EnkeltMotstand;
        break;
    }
    ledd.push_back(l);
  }

  // Branch `nr` (1 right, 2 left) of a tee or cross: a short link with the
  // branch's loss to a node at the branch's inlet head; its line is walked
  // when `gaa`, otherwise its flow leaves the run there. False when a break
  // mark ended the walk.
  bool Stikk(const Maal& m, int inn, int nr, bool gaa, double kote, double y) {
    const RorRecord& o = m.o;
    const double q = nr == 1 ? o.VannMengd[2] : o.VannMengd[3];
    if (!gaa && !(q > 0)) return true;
    const double volum = nr == 1 ? m.stikkVolum : m.kryssVolum;
    const int b = NyNode(kote, nr == 1 ? m.restStikk : m.restKryss, noder[inn].x + 0.5, y + (nr == 1 ? 2 : -2),
                         m.navn);
    Ledd l = NyttLedd(m, "L" + std::to_string(m.pos) + (nr == 1 ? "S" : "K"), inn, b);
    l.diameter = volum > 0 ? DiameterAvVolum(volum) : m.idia;
    l.k = volum > 0 ? (nr == 1 ? o.StikkMotstand : o.KryssMotstand) : 0;
    ledd.push_back(l);
    if (!gaa) {
      noder[b].uttak += q;
      return true;
    }
    if (DataArk.PushPointer() < 0) {
      noder[b].uttak += q;
      return true;
    }
    bool fortsett = true;
    if (nr == 1 ? DP().MoveRight() != 0 : DP().MoveLeft() != 0) {
      noder[b].uttak += q;
    } else {
      LesData();
      if (nr == 1 && ValgtObjekt.Avbrudd) {
        // The walk stops before a branch that starts with a break mark.
        noder[b].uttak += q;
        fortsett = false;
      } else {
        fortsett = Linje(b, nr == 2, noder[b].y);
      }
    }
    DataArk.PopPointer();
    LesData();
    return fortsett;
  }

  std::unordered_set<int32_t> sett_;
  std::unordered_set<int> prvUt_;  // nodes a PRV feeds
};

// EPANET's roughness must be above 0; a smooth bore is as good as this.
double Ruhet(double r) { return r > 1e-6 ? r : 1e-6; }

void SkrivModell(std::ostream& ut, const Modell& m, const std::string& tittel, const MedieRecord* medie) {
  // Every title line starts with a word of our own: a run name that begins
  // with "[" or ";" would otherwise be read as a section or a comment.
  const double rho = m.rho;
  ut << "[TITLE]\nRørstrekk " << Kommentar(tittel) << "\n";
  ut << "Eksportert fra " << ProgramTittel << "; trykkhøyder i kommentarene er programmets egne (mvs)\n";
  if (medie)
    ut << "Medie " << Kommentar(medie->navn.str()) << " densitet " << Tall(rho)
       << " kg/l: trykkhøyder, pumpeløft og innstilt trykk er regnet om til meter væskesøyle (mvs / "
       << Tall(rho) << ")\n";
  ut << "\n[JUNCTIONS]\n;ID\tElev\tDemand\tPattern\n";
  for (const Node& n : m.noder)
    if (!n.kilde)
      ut << n.id << "\t" << Tall(n.kote) << "\t" << Tall(n.uttak) << "\t\t;trykk " << Tall(n.trykk) << " "
         << n.navn << "\n";
  ut << "\n[RESERVOIRS]\n;ID\tHead\tPattern\n";
  for (const Node& n : m.noder)
    if (n.kilde)
      ut << n.id << "\t" << Tall(n.kote + n.trykk / rho) << "\t\t;kote " << Tall(n.kote) << " trykk " << Tall(n.trykk)
         << " " << n.navn << "\n";
  ut << "\n[PIPES]\n;ID\tNode1\tNode2\tLength\tDiameter\tRoughness\tMinorLoss\tStatus\n";
  for (const Ledd& l : m.ledd)
    if (l.slag == Slag::Ror)
      ut << l.id << "\t" << l.fra << "\t" << l.til << "\t" << Tall(l.lengde) << "\t" << Tall(l.diameter) << "\t"
         << Tall(Ruhet(l.ruhet)) << "\t" << Tall(l.k) << "\tOpen\t;" << l.navn << "\n";
  ut << "\n[PUMPS]\n;ID\tNode1\tNode2\tParameters\n";
  for (const Ledd& l : m.ledd)
    if (l.slag == Slag::Pumpe)
      ut << l.id << "\t" << l.fra << "\t" << l.til << "\tHEAD C" << l.id << "\t;" << l.navn << "\n";
  ut << "\n[VALVES]\n;ID\tNode1\tNode2\tDiameter\tType\tSetting\tMinorLoss\n";
  for (const Ledd& l : m.ledd)
    if (l.slag == Slag::Tcv || l.slag == Slag::Prv)
      ut << l.id << "\t" << l.fra << "\t" << l.til << "\t" << Tall(l.diameter) << "\t"
         << (l.slag == Slag::Prv ? "PRV" : "TCV") << "\t" << Tall(l.slag == Slag::Prv ? l.innstilling / rho : l.innstilling)
         << "\t0\t;" << l.navn << "\n";
  ut << "\n[CURVES]\n;ID\tX-Value\tY-Value\n";
  for (const Ledd& l : m.ledd)
    if (l.slag == Slag::Pumpe) ut << "C" << l.id << "\t" << Tall(l.pumpeQ) << "\t" << Tall(l.pumpeH / rho) << "\n";
  ut << "\n[OPTIONS]\nUnits\tLPS\nHeadloss\tD-W\n";
  if (medie && medie->viskositet > 0 && medie->densitet > 0) {
    // EPANET's viscosity is relative to its own water, 1.1e-5 ft2/s
    // (1.0219e-6 m2/s), not to 1.0e-6 m2/s.
    constexpr double EpanetVann = 1.1e-5 * 0.3048 * 0.3048;
    ut << "Specific Gravity\t" << Tall(medie->densitet) << "\nViscosity\t" << Tall(medie->viskositet / EpanetVann)
       << "\n";
  }
  ut << "Trials\t200\nAccuracy\t0.00001\n";
  ut << "\n[TIMES]\nDuration\t0\n\n[REPORT]\nStatus\tNo\nSummary\tNo\n";
  ut << "\n[COORDINATES]\n;Node\tX-Coord\tY-Coord\n";
  for (const Node& n : m.noder) ut << n.id << "\t" << Tall(n.x * 10) << "\t" << Tall(n.y * 10) << "\n";
  ut << "\n[END]\n";
}

// Writes `tekst` through the program's safe writer: a failed write leaves
// neither half a file nor a changed old one, and the file keeps its mode,
// owner and links.
bool SkrivFil(const std::string& fil, const std::string& tekst, std::string& feil) {
  feil = EksportHinder(fil);
  if (!feil.empty()) return false;
  std::string grunn;
  if (LagreInnhold(fil, tekst, &grunn) != LagreUtfall::Lagret) {
    feil = "Kan ikke skrive " + fil + ": " + grunn + " EPANET-filen er ikke laget";
    return false;
  }
  return true;
}

}  // namespace

bool SkrivEpanet(const std::string& fil, std::string& feil) {
  feil = EksportHinder(fil);
  if (!feil.empty()) return false;
  if (!DatabaseBrukbar() || !LesData()) {
    feil = "Ingen rørstrekk er åpent; ingenting å eksportere";
    return false;
  }
  // The model is the run as "Kalkuler alt" leaves it.
  KalkulerKnappClick();
  // A run cut short by damage in the file would be exported as if it ended
  // there.
  if (!RundeSkade().empty()) {
    feil = RundeSkade() + "; EPANET-filen er ikke laget";
    return false;
  }
  // A walk the user stopped leaves the rest of the run uncalculated.
  if (Fremdrift::Stoppet()) {
    feil = "Kalkuleringen ble avbrutt; EPANET-filen er ikke laget";
    return false;
  }
  const std::string tittel = GetRorStrekkNavn();
  Modell m;
  if (DataArk.PushPointer() < 0) {
    feil = "Databasen kan ikke leses; EPANET-filen er ikke laget";
    return false;
  }
  DP().Read(DataArk.GetHome());
  LesData();
  const RorRecord forste = ValgtObjekt;
  const MedieRecord* medie =
      forste.MedieNr >= 0 && forste.MedieNr < MedieTabellStr ? &Medier[forste.MedieNr] : nullptr;
  if (medie && medie->densitet > 0) m.rho = medie->densitet;
  const int kilde = m.NyNode(forste.Kote, forste.TrykkTilNaa, 0, 0, "innløp", true);
  m.Linje(kilde, false, 0);
  DataArk.PopPointer();
  HentData();
  if (!m.feil.empty()) {
    feil = m.feil + "; EPANET-filen er ikke laget";
    return false;
  }
  std::ostringstream ut;
  SkrivModell(ut, m, tittel, medie);
  return SkrivFil(fil, ut.str(), feil);
}

int KjorEpanetEksport(const std::string& database, const std::string& rorstrekk, const std::string& ut,
                      std::string& feil) {
  if (const int rc = AapneRorstrekk(database, rorstrekk, feil); rc != 0) return rc;
  const int rc = SkrivEpanet(ut, feil) ? 0 : !RundeSkade().empty() ? 3 : 5;
  EditorSlutt();
  return rc;
}
