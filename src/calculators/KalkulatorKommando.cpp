/*
 * Runs a calculator with no window: it takes "Felt=verdi" arguments, writes each result as a
 * name=value line and returns 0, 1 or 2. KjorKalkulator parses the arguments into an Inndata and
 * hands them to one calculator function. Results that can overflow go through Ut, which sets the
 * exit code to 1 and names the value on standard error. Oppvarming and the tab Annet work on the
 * selected pipe object instead. KalkulatorPaaObjekt takes their own fields out of the arguments,
 * SettObjektKalkulatorFelt writes oppvarming's fields into ValgtObjekt, and SkrivObjektKalkulator,
 * which reads ValgtObjekt, must run after it to compute and print.
 */
#include "calculators/KalkulatorKommando.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <map>
#include <optional>

#include "app/advarsler.h"
#include "calculators/FallUnit.h"
#include "calculators/TFM.h"
#include "calculators/bendunit.h"
#include "calculators/kalkfelles.h"
#include "calculators/oppvarming.h"
#include "calculators/trekant.h"
#include "calculators/vannkalk.h"
#include "calculators/vannsoyle.h"
#include "Rorvar/Matte.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_felt.h"

// Oppvarming and the tab Annet listed here are served by KalkulatorPaaObjekt and the two functions
// after it, not by KjorKalkulator.
const char* const KalkulatorHjelp =
    "--kalkulator NAVN Felt=verdi ...\n"
    "                 regn med en kalkulator uten vindu og skriv resultatene som navn=verdi;\n"
    "                 et felt som utelates har verdien vinduet starter med:\n"
    "  vannmengde     Fane=Hovedvannledning: ep eqx ed et eb -> qmax lqmax\n"
    "                 Fane=Sanitæranlegg: TappeGrid[i]=navn;l/s;antall (i fra 1; uten disse\n"
    "                 tappestedene fra tappsted.xml) -> NormalVann Biggest MaxSamtidig\n"
    "                 Fane=Utstyr: UtstyrGrid[i]=navn;l/s;antall -> UtstyrSum\n"
    "                 Fane=Overvann: nRegnIntensitet nTakFaktor nTakAreal nAsfaltFaktor\n"
    "                 nAsfaltAreal nGrusFaktor nGrusAreal nSkogFaktor nSkogAreal -> TakVannMengde\n"
    "                 AsfaltVannmengde GrusVannmengde SkogVannMengde Overvann\n"
    "                 Fane=Renne: cFaktor KantBredde KantHoyde KantVannmengde BRH (1: høyde fra\n"
    "                 vannmengde) RenneBredde RenneNiva RenneHastighet -> KantVannmengde KantHoyde\n"
    "                 RenneMengde\n"
    "                 Fane=Omregning: mengde lsec, lmin, ktim eller kdag (den siste som er\n"
    "                 gitt regnes om) med antall sec, min, tim, dag (1 når det utelates)\n"
    "                 -> lsec lmin ktim kdag Hent (med lsec slik vinduet viser den)\n"
    "                 Fane=Annet: eReynold eVortex og rørobjektets felt som for ett objekt\n"
    "                 (Diameter SDR MaterialNr RorLengde VannMengd[1] TrykkTilNaa ...)\n"
    "                 -> MaxFlow (trenger TrykkTilNaa) LaminerFlow VortexFlow\n"
    "  oppvarming     MaxVolum ElementKW ElementAntall MaxTemperatur MinTemperatur\n"
    "                 OmgivelseTemperatur, lest som dialogens bokser (komma eller punktum,\n"
    "                 uleselig tekst er 0; med presisjonen som vises: to desimaler, tre for\n"
    "                 ElementKW; ElementAntall et helt tall), Oppvarmingstid (gitt\n"
    "                 oppvarmingstid i timer: finner ElementKW) og rørobjektets felt\n"
    "                 -> ElementKW KWHtank tankvarmetid varmevannmengde TankRorlengde DeltaT\n"
    "                 deltatemperatur varmetapprkvadrat varmetap KWH Oppvarmingstid lVarmetap\n"
    "  bend           DiaEdit eRadius vi, eller H2 / H1 (finn vinkelen) -> vi VL bb L2 B1\n"
    "                 LabelBLB IL YL CL H1 H2 ByggeLen\n"
    "  fall           RorLengde LofteHoyde fall -> fall LofteHoyde (fall utelatt: fallet\n"
    "                 som LofteHoyde gir)\n"
    "  veskehoyde     Topplag Medielag Bunnlag (1/0) eDtopplag eHtopplag eDmellomlag\n"
    "                 eHmellomlag eDbunnlag eHbunnlag -> TotalTrykkLabel TotalHoydeLabel\n"
    "                 DiffHoydeLabel\n"
    "  pytagoras      LenX LenY LenZ VinkelA VinkelB (brukt i den rekkefølgen de står)\n"
    "                 -> LenX LenY LenZ VinkelA VinkelB\n"
    "  tfm            Lokalisering System Nr1 Produkt Nr2 Unik (1/0) IDNr Tekst -> TFMLabel\n"
    "                 TekstLAbel\n"
    "                 Avslutter med 0 når resultatet ble regnet ut, 1 når det ikke kan\n"
    "                 regnes ut, med grunnen på standard feil (et tall som blir for stort\n"
    "                 skrives som \"kan ikke beregnes\"; oppvarming og Fane=Annet etter sin\n"
    "                 egen beregning, ikke objektets), 2 ved ukjent kalkulator eller felt\n"
    "                 eller en verdi som avvises, og når resultatene ikke kan skrives.\n";

namespace {

using Felt = std::vector<std::pair<std::string, std::string>>;

// felt keeps every argument in the order given, duplicates included, while verdi keeps only the
// last value for each name; tall parses a missing field's start text through the same StrToDouble
// as typed text, so a default such as "1,4" is read like a typed "1,4".
struct Inndata {
  Felt felt;
  std::map<std::string, std::string> verdi;
  bool har(const std::string& n) const { return verdi.count(n) > 0; }
  double tall(const std::string& n, const char* start) const {
    auto it = verdi.find(n);
    return StrToDouble(it == verdi.end() ? start : it->second);
  }
  std::string tekst(const std::string& n, const char* start) const {
    auto it = verdi.find(n);
    return it == verdi.end() ? start : it->second;
  }
};

void Linje(std::ostream& ut, const std::string& n, const std::string& v) { ut << n << "=" << v << "\n"; }
// x + 0.0: a negative zero is printed as 0
void Tall(std::ostream& ut, const std::string& n, double x) {
  // Unlike the Ut overload below, an overflowing value here only prints the marker text, with
  // nothing on standard error and no change to any exit code; pytagoras and tfm use this one.
  Linje(ut, n, std::isfinite(x) ? TallTekst(x + 0.0) : IkkeBeregnet);
}

// The outputs of a calculator that can overflow: every value that cannot be
// computed is named on standard error and makes the exit code 1.
struct Ut {
  std::ostream& ut;
  std::ostream& feil;
  // Starts at 0 and is only ever set to 1, by a value containing IkkeBeregnet or by Feil; it never
  // goes back.
  int rc = 0;
};
void Linje(Ut& u, const std::string& n, const std::string& v) {
  Linje(u.ut, n, v);
  // Found by searching the text, so a value built elsewhere (LqmaxTekst, a trimmed bend text) that
  // contains the marker also counts as not computable.
  if (v.find(IkkeBeregnet) != std::string::npos) {
    u.feil << "varnholt-kalk: " << n << " kan ikke beregnes: tallene er for store til å regne med\n";
    u.rc = 1;
  }
}
void Tall(Ut& u, const std::string& n, double x) {
  Linje(u, n, std::isfinite(x) ? TallTekst(x + 0.0) : IkkeBeregnet);
}
// A failure the calculator names itself: its reason, exit code 1.
void Feil(Ut& u, const std::string& hvorfor) {
  u.feil << "varnholt-kalk: " << hvorfor << "\n";
  u.rc = 1;
}
std::string Trim(const std::string& s) {
  // Removes leading spaces only; trailing spaces stay in the result.
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a);
}

// A check box or a switch: 1 or 0 and nothing else, so that a "ja" or a
// "true" is refused rather than read as 0.
std::optional<bool> Valg(const Inndata& inn, const std::string& n, bool start, std::ostream& feil) {
  if (!inn.har(n)) return start;
  const std::string& v = inn.verdi.at(n);
  // Spaces are trimmed at both ends, so " 1 " is true, while an empty value, "ja" or "true" prints
  // a message and gives nullopt, which the callers turn into exit code 2.
  const size_t a = v.find_first_not_of(' '), b = v.find_last_not_of(' ');
  const std::string t = a == std::string::npos ? "" : v.substr(a, b - a + 1);
  if (t == "1") return true;
  if (t == "0") return false;
  feil << "varnholt-kalk: " << n << "=" << v << ": ventet 1 eller 0\n";
  return std::nullopt;
}

// Each given field must match one of the names; a name ending in '[' accepts grid rows instead.
// For "TappeGrid[" and the field "TappeGrid[12]", the size check leaves at least one character
// before ']', rad is "12", all digits, and 12 >= 1, so it is accepted; "TappeGrid[0]",
// "TappeGrid[]" and "TappeGrid[-1]" are refused.
bool Kjent(const Inndata& inn, std::initializer_list<const char*> navn, std::ostream& feil) {
  for (const auto& [n, v] : inn.felt) {
    bool ok = false;
    for (const char* k : navn) {
      const std::string s = k;
      // grid rows: TappeGrid[1], TappeGrid[2], ... (a row number from 1,
      // without a sign, and not too large to be one)
      if (n == s) ok = true;
      if (s.back() == '[' && n.size() > s.size() + 1 && n.rfind(s, 0) == 0 && n.back() == ']') {
        const std::string rad = n.substr(s.size(), n.size() - s.size() - 1);
        // At most nine digits keeps the value below 2^31, so stoi cannot overflow.
        if (rad.size() <= 9 && std::all_of(rad.begin(), rad.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
            std::stoi(rad) >= 1)
          ok = true;
      }
    }
    if (!ok) {
      feil << "varnholt-kalk: kalkulatoren kjenner ikke feltet \"" << n << "\" (se --hjelp)\n";
      // Stops at the first unknown field; later fields are not checked.
      return false;
    }
  }
  return true;
}

// Rows are keyed by their number, so the output follows row numbers and not the order given, and a
// repeated row number keeps its last value. "Vask;0,2;3" gives navn "Vask", vannmengde 0.2 and
// antall 3; a missing part reads as 0. With no rows given, the list comes from TappeRader instead.
std::vector<VannRad> GridRader(const Inndata& inn, const std::string& grid, bool utstyr) {
  std::map<int, VannRad> rader;
  for (const auto& [n, v] : inn.felt) {
    if (n.rfind(grid + "[", 0) != 0) continue;
    // Kjent has already required digits and a closing bracket after the '['.
    const int i = static_cast<int>(StrToDouble(n.substr(grid.size() + 1)));
    VannRad r;
    const size_t a = v.find(';');
    const size_t b = a == std::string::npos ? std::string::npos : v.find(';', a + 1);
    r.navn = v.substr(0, a);
    r.vannmengde = a == std::string::npos ? 0 : StrToDouble(v.substr(a + 1, b - a - 1));
    r.antall = b == std::string::npos ? 0 : StrToDouble(v.substr(b + 1));
    rader[i] = r;
  }
  if (rader.empty()) return TappeRader(utstyr);
  std::vector<VannRad> ut;
  for (auto& [i, r] : rader) ut.push_back(r);
  return ut;
}

int Vannmengde(const Inndata& inn, Ut& ut, std::ostream& feil) {
  // The tab is matched after passing through TFMStore, against capitalised names, so each branch
  // below checks only its own field list and refuses any other tab's fields.
  const std::string fane = TFMStore(inn.tekst("Fane", "Hovedvannledning"));
  if (fane == "HOVEDVANNLEDNING") {
    if (!Kjent(inn, {"Fane", "ep", "eqx", "ed", "et", "eb"}, feil)) return 2;
    const double q = kalkq(inn.tall("ep", "100"), inn.tall("eqx", "500"), inn.tall("ed", "1,4"),
                           inn.tall("et", "1,4"), inn.tall("eb", "35"));
    Tall(ut, "qmax", q);
    Linje(ut, "lqmax", LqmaxTekst(q));
  } else if (fane == "SANITÆRANLEGG" || fane == "UTSTYR") {
    const bool utstyr = fane == "UTSTYR";
    const char* grid = utstyr ? "UtstyrGrid" : "TappeGrid";
    if (!Kjent(inn, {"Fane", utstyr ? "UtstyrGrid[" : "TappeGrid["}, feil)) return 2;
    double biggest = 0;
    const double x = GridSum(GridRader(inn, grid, utstyr), biggest);
    if (utstyr) {
      Tall(ut, "UtstyrSum", x);
    } else {
      Tall(ut, "NormalVann", x);
      Tall(ut, "Biggest", biggest);
      // the formula's own warning when the sum is below the largest flow
      const bool liste = AdvarselFormExists;
      // Turning the flag on makes the formula's warning land in AdvarselListe. Comparing the list
      // size before and after shows whether a warning was added. It is then popped and the flag
      // restored, so the shared list and flag are left as they were.
      AdvarselFormExists = true;
      const size_t n = AdvarselListe.size();
      const double y = MaxSamtidigVannmengde(x, biggest);
      const bool advart = AdvarselListe.size() > n;
      const std::string advarsel = advart ? AdvarselListe.back() : "";
      if (advart) AdvarselListe.pop_back();
      AdvarselFormExists = liste;
      if (advart) {
        // The plain-stream Linje is used so the marker itself does not add a second message; Feil
        // gives the formula's own reason and exit code 1.
        Linje(ut.ut, "MaxSamtidig", IkkeBeregnet);
        Feil(ut, advarsel);
      } else {
        Tall(ut, "MaxSamtidig", y);
      }
    }
  } else if (fane == "OVERVANN") {
    if (!Kjent(inn, {"Fane", "nRegnIntensitet", "nTakFaktor", "nTakAreal", "nAsfaltFaktor", "nAsfaltAreal",
                     "nGrusFaktor", "nGrusAreal", "nSkogFaktor", "nSkogAreal"},
               feil))
      return 2;
    // The one rain intensity is shared by all four surfaces; each vm call takes a surface's runoff
    // factor and area, and an area left out is 0.
    const double r = inn.tall("nRegnIntensitet", "0,02");
    const double tak = vm(inn.tall("nTakFaktor", "1"), inn.tall("nTakAreal", "0"), r);
    const double asf = vm(inn.tall("nAsfaltFaktor", "0,95"), inn.tall("nAsfaltAreal", "0"), r);
    const double skog = vm(inn.tall("nSkogFaktor", "0,4"), inn.tall("nSkogAreal", "0"), r);
    const double grus = vm(inn.tall("nGrusFaktor", "0,5"), inn.tall("nGrusAreal", "0"), r);
    Tall(ut, "TakVannMengde", tak);
    Tall(ut, "AsfaltVannmengde", asf);
    Tall(ut, "SkogVannMengde", skog);
    Tall(ut, "GrusVannmengde", grus);
    Tall(ut, "Overvann", tak + grus + skog + asf);
  } else if (fane == "RENNE") {
    if (!Kjent(inn, {"Fane", "cFaktor", "KantBredde", "KantHoyde", "KantVannmengde", "BRH", "RenneBredde",
                     "RenneNiva", "RenneHastighet"},
               feil))
      return 2;
    const double C = inn.tall("cFaktor", "1,8"), B = inn.tall("KantBredde", "1");
    // Stays 0: failures in this tab reach the exit code through ut.rc, which KjorKalkulator's med
    // picks up.
    int rc = 0;
    const std::optional<bool> brh = Valg(inn, "BRH", false, feil);
    if (!brh) return 2;
    // BRH=1 turns the calculation round: the edge height is found from a given flow, and KantHoyde
    // gives no value in the case the message names.
    if (*brh) {
      const double Q = inn.tall("KantVannmengde", "0");
      const auto h = KantHoyde(C, B, Q);
      Tall(ut, "KantVannmengde", Q);
      if (h) {
        Tall(ut, "KantHoyde", *h);
      } else {
        Linje(ut.ut, "KantHoyde", IkkeBeregnet);
        Feil(ut, "faktor og bredde må være større enn 0 for å finne høyden");
      }
    } else {
      const double h = inn.tall("KantHoyde", "0,1");
      Tall(ut, "KantVannmengde", KantVannmengde(C, B, h));
      Tall(ut, "KantHoyde", h);
    }
    Tall(ut, "RenneMengde", RenneMengde(inn.tall("RenneBredde", "1"), inn.tall("RenneNiva", "1"),
                                        inn.tall("RenneHastighet", "1,25")));
    return rc;
  } else if (fane == "OMREGNING") {
    if (!Kjent(inn, {"Fane", "lsec", "sec", "lmin", "min", "ktim", "tim", "kdag", "dag"}, feil)) return 2;
    // Index 0 is unused so that the row numbers 1 to 4 match kilde and OmregningFaktor's argument.
    const char* mengde[5] = {"", "lsec", "lmin", "ktim", "kdag"};
    const char* antall[5] = {"", "sec", "min", "tim", "dag"};
    int kilde = 0;
    // the row whose amount was given last is the source, as the row typed in last
    for (const auto& [n, v] : inn.felt)
      for (int r = 1; r <= 4; ++r)
        if (n == mengde[r]) kilde = r;
    double ant[5] = {0, 1, 1, 1, 1};
    for (int r = 1; r <= 4; ++r) ant[r] = inn.tall(antall[r], "1");
    // With no amount given, kilde stays 0 and the base value is 0; a count of 0 also gives 0
    // rather than dividing by it. For lmin=120 and min=2, the amount per count is 60 before
    // OmregningFaktor(2) is applied.
    const double ls = kilde == 0 ? 0 : ant[kilde] == 0 ? 0 : inn.tall(mengde[kilde], "0") / ant[kilde] * OmregningFaktor(kilde);
    const Omregning o = OmregnFra(ls, ant);
    double vist[5] = {0, 0, 0, 0, 0};
    for (int r = 1; r <= 4; ++r) {
      // The source row prints the amount as typed; the other rows print the converted amounts.
      vist[r] = r == kilde ? inn.tall(mengde[r], "0") : o.mengde[r];
      Tall(ut, mengde[r], vist[r]);
    }
    // the window hands back what its seconds box shows: as typed, or the
    // converted amount in short form
    Tall(ut, "Hent", OmregningHent(kilde == 1 ? vist[1] : SomVist(vist[1]), ant[1]));
  } else if (fane == "ANNET") {
    // Fane=Annet only runs through KalkulatorPaaObjekt, so reaching this branch is a usage error.
    feil << "varnholt-kalk: fanen Annet regner på et rørobjekt (se --hjelp)\n";
    return 2;
  } else {
    feil << "varnholt-kalk: ukjent fane \"" << inn.tekst("Fane", "") << "\" (Hovedvannledning, Sanitæranlegg, "
         << "Utstyr, Overvann, Renne, Annet eller Omregning)\n";
    return 2;
  }
  return 0;
}


// The angle is kept as slider tenths of a degree: vi=45.04 gives 450 and so 45.0, and vi=120 is
// clamped to 900. A given H2, and then a given H1, replace it, so H1 wins when both are given.
int Bend(const Inndata& inn, Ut& ut, std::ostream& feil) {
  if (!Kjent(inn, {"DiaEdit", "eRadius", "vi", "H1", "H2"}, feil)) return 2;
  const double D = inn.tall("DiaEdit", "0"), R = inn.tall("eRadius", "0");
  double v = inn.tall("vi", "0");
  // the slider holds tenths of a degree from 0 to 90
  int pos = static_cast<int>(std::lround(std::clamp(v, 0.0, 90.0) * 10));
  if (inn.har("H2")) pos = BendVinkelFraHoyde(R, inn.tall("H2", "0"), false);
  if (inn.har("H1")) pos = BendVinkelFraHoyde(R, inn.tall("H1", "0"), true);
  v = pos / 10.0;
  const BendResultat b = BendKalk(R, v, D);
  Tall(ut, "vi", v);
  // The text results are trimmed of leading spaces before printing, and Ut still catches any that
  // carry the marker.
  for (auto [n, t] : {std::pair{"VL", &b.VL}, {"bb", &b.bb}, {"L2", &b.L2}, {"B1", &b.B1}, {"LabelBLB", &b.LabelBLB},
                      {"IL", &b.IL}, {"YL", &b.YL}, {"CL", &b.CL}, {"H1", &b.H1}, {"H2", &b.H2}})
    Linje(ut, n, Trim(*t));
  Tall(ut, "ByggeLen", b.ByggeLen);
  return 0;
}

// Without fall, a nonzero LofteHoyde gives the slope, for example RorLengde=10 and LofteHoyde=0,1
// give "100", and a zero one gives "100". An empty FallTekst (a non-finite ratio) prints the
// marker with exit code 1. With fall given, its text is echoed and LofteHoyde is -L/N:
// RorLengde=10 and fall=100 give -0.1.
int Fall(const Inndata& inn, Ut& ut, std::ostream& feil) {
  if (!Kjent(inn, {"RorLengde", "LofteHoyde", "fall"}, feil)) return 2;
  const double L = inn.tall("RorLengde", "0"), H = inn.tall("LofteHoyde", "0");
  if (!inn.har("fall")) {
    const std::string f = H != 0 ? FallTekst(L, H) : "100";
    Linje(ut, "fall", f.empty() ? IkkeBeregnet : f);
    Tall(ut, "LofteHoyde", H);
    return 0;
  }
  Linje(ut, "fall", inn.tekst("fall", "100"));
  Tall(ut, "LofteHoyde", FallHoyde(L, inn.tall("fall", "100")));
  return 0;
}

int Veskehoyde(const Inndata& inn, Ut& ut, std::ostream& feil) {
  if (!Kjent(inn, {"Topplag", "Medielag", "Bunnlag", "eDtopplag", "eHtopplag", "eDmellomlag", "eHmellomlag",
                   "eDbunnlag", "eHbunnlag"},
             feil))
    return 2;
  // All three switches are read before the check, so each refused one gets its own message.
  // Topplag and Medielag default to on and Bunnlag to off.
  const std::optional<bool> topp = Valg(inn, "Topplag", true, feil), mellom = Valg(inn, "Medielag", true, feil),
                            bunn = Valg(inn, "Bunnlag", false, feil);
  if (!topp || !mellom || !bunn) return 2;
  const Vannsoyle v =
      VannsoyleKalk(*topp, inn.tall("eDtopplag", "0.850"), inn.tall("eHtopplag", "100"),
                    *mellom, inn.tall("eDmellomlag", "1.000"), inn.tall("eHmellomlag", "900"),
                    *bunn, inn.tall("eDbunnlag", "2.000"), inn.tall("eHbunnlag", "200"));
  // Printed in Kort's short form through Linje, so these values are checked only for the marker
  // text, not for being finite.
  Linje(ut, "TotalTrykkLabel", Kort(v.SumLag.Trykk));
  Linje(ut, "TotalHoydeLabel", Kort(v.SumLag.Hoyde));
  Linje(ut, "DiffHoydeLabel", Kort(v.Diff()));
  return 0;
}

// The triangle is computed from its starting values first. Fields are then applied in the order
// given, each repeat again, which is why felt is walked rather than verdi. A refused value prints
// its reason and sets exit code 1 but does not stop the rest. The last branch can only mean
// VinkelB, since Kjent has refused any other name.
int PytagorasKalk(const Inndata& inn, std::ostream& ut, std::ostream& feil) {
  if (!Kjent(inn, {"LenX", "LenY", "LenZ", "VinkelA", "VinkelB"}, feil)) return 2;
  Trekant t;
  t.beregn();
  int rc = 0;
  for (const auto& [n, v] : inn.felt) {
    const double x = StrToDouble(v);
    std::string f;
    const bool ok = n == "LenX" ? t.SettX(x, f) : n == "LenY" ? t.SettY(x, f) : n == "LenZ" ? t.SettZ(x, f)
                    : n == "VinkelA" ? t.SettVinkelA(x, f) : t.SettVinkelB(x, f);
    if (!ok) {
      feil << "varnholt-kalk: " << n << "=" << v << ": " << f << "\n";
      rc = 1;
    }
  }
  Tall(ut, "LenX", t.LenX);
  Tall(ut, "LenY", t.LenY);
  Tall(ut, "LenZ", t.LenZ);
  Tall(ut, "VinkelA", t.VinkelA);
  Tall(ut, "VinkelB", t.VinkelB);
  return rc;
}

int TFMKalk(const Inndata& inn, std::ostream& ut, std::ostream& feil) {
  if (!Kjent(inn, {"Lokalisering", "System", "Nr1", "Produkt", "Nr2", "Unik", "IDNr", "Tekst"}, feil)) return 2;
  TFMFelt f;
  f.Lokalisering = TFMStore(inn.tekst("Lokalisering", ""));
  f.System = inn.tekst("System", "");
  f.Nr1 = inn.tekst("Nr1", "01");
  f.Produkt = inn.tekst("Produkt", "");
  f.Nr2 = inn.tekst("Nr2", "01");
  // Any nonzero number sets Unik; text that does not parse reads through StrToDouble like a typed
  // box.
  f.Unik = inn.tall("Unik", "0") != 0;
  f.IDNr = inn.tekst("IDNr", "");
  f.Tekst = TFMStore(inn.tekst("Tekst", ""));
  Linje(ut, "TFMLabel", TFMKode(f));
  Linje(ut, "TekstLAbel", f.Tekst);
  return 0;
}

}  // namespace

// Each argument is split at its first '=', so a value may itself contain '='; a missing '=' or an
// empty name stops with 2 before any calculator runs.
int KjorKalkulator(const std::string& navn, const std::vector<std::string>& args, std::ostream& ut,
                   std::ostream& feil) {
  Inndata inn;
  for (const std::string& a : args) {
    const size_t lik = a.find('=');
    if (lik == std::string::npos || lik == 0) {
      feil << "varnholt-kalk: ukjent argument \"" << a << "\" (ventet Felt=verdi, se --hjelp)\n";
      return 2;
    }
    inn.felt.emplace_back(a.substr(0, lik), a.substr(lik + 1));
    inn.verdi[a.substr(0, lik)] = a.substr(lik + 1);
  }
  Ut u{ut, feil};
  // A nonzero code returned by the calculator wins; otherwise the code Ut collected while printing
  // is returned.
  auto med = [&u](int rc) { return rc != 0 ? rc : u.rc; };
  if (navn == "vannmengde") return med(Vannmengde(inn, u, feil));
  if (navn == "bend") return med(Bend(inn, u, feil));
  if (navn == "fall") return med(Fall(inn, u, feil));
  if (navn == "veskehoyde") return med(Veskehoyde(inn, u, feil));
  if (navn == "pytagoras") return PytagorasKalk(inn, ut, feil);
  if (navn == "tfm") return TFMKalk(inn, ut, feil);
  feil << "varnholt-kalk: ukjent kalkulator \"" << navn
       << "\" (vannmengde, oppvarming, bend, fall, veskehoyde, pytagoras eller tfm)\n";
  return 2;
}

namespace {
// The fields the tank heating dialog has boxes for, and the tab "Annet"'s.
const char* const OppvarmingFelt[] = {"MaxVolum", "ElementKW", "ElementAntall", "MaxTemperatur",
                                      "MinTemperatur", "OmgivelseTemperatur", "Oppvarmingstid"};
const char* const AnnetFelt[] = {"Fane", "eReynold", "eVortex"};

// Without '=', the whole argument is taken as the name.
std::string Navn(const std::string& arg) { return arg.substr(0, arg.find('=')); }
// The value given for field n (the last one), or `start` when none was.
std::string Verdi(const ObjektKalkulator& k, const std::string& n, const char* start) {
  std::string v = start;
  for (const auto& [f, x] : k.felt)
    if (f == n) v = x;
  return v;
}
bool Har(const ObjektKalkulator& k, const std::string& n) {
  for (const auto& [f, x] : k.felt)
    if (f == n) return true;
  return false;
}
}  // namespace

bool KalkulatorPaaObjekt(const std::string& navn, std::vector<std::string>& args, ObjektKalkulator& k) {
  // the tab given last counts, as for every other field
  bool annet = false;
  for (const std::string& a : args)
    if (a.rfind("Fane=", 0) == 0) annet = TFMStore(a.substr(5)) == "ANNET";
  // Any other calculator leaves both args and k untouched and returns false.
  if (navn != "oppvarming" && !(navn == "vannmengde" && annet)) return false;
  k.navn = navn;
  k.felt.clear();
  std::vector<std::string> rest;
  for (const std::string& a : args) {
    bool egen = false;
    const std::string n = Navn(a);
    if (navn == "oppvarming")
      for (const char* f : OppvarmingFelt) egen |= n == f;
    else
      for (const char* f : AnnetFelt) egen |= n == f;
    // An argument naming an own field but lacking '=' stays in rest. rest then replaces args,
    // keeping the remaining arguments in their order.
    if (egen && a.find('=') != std::string::npos) k.felt.emplace_back(n, a.substr(n.size() + 1));
    else rest.push_back(a);
  }
  args = rest;
  return true;
}

int SettObjektKalkulatorFelt(const ObjektKalkulator& k, std::ostream& feil) {
  // Only oppvarming writes into the shared ValgtObjekt; the tab Annet's fields and Oppvarmingstid
  // are read later by SkrivObjektKalkulator.
  if (k.navn != "oppvarming") return 0;
  RorRecord& o = ValgtObjekt;
  for (const auto& [n, v] : k.felt) {
    if (n == "MaxVolum") o.MaxVolum = StrToDouble(v);
    else if (n == "ElementKW") o.ElementKW = StrToDouble(v);
    else if (n == "MaxTemperatur") o.MaxTemperatur = StrToDouble(v);
    else if (n == "MinTemperatur") o.MinTemperatur = StrToDouble(v);
    else if (n == "OmgivelseTemperatur") o.OmgivelseTemperatur = StrToDouble(v);
    else if (n == "ElementAntall") {
      // a count, as the dialog's box takes it: a whole number or nothing
      std::string t = v;
      // Spaces and tabs are trimmed at both ends; for an all-blank value find_last_not_of gives
      // npos, and npos + 1 wraps to 0, erasing everything.
      t.erase(0, t.find_first_not_of(" \t"));
      t.erase(t.find_last_not_of(" \t") + 1);
      const char* b = t.data();
      const char* e = b + t.size();
      // from_chars accepts no leading '+', so it is skipped here. "+3" gives 3, while "3.5" (ptr
      // stops early), "" and a number beyond int32 (result_out_of_range) are all refused with exit
      // code 2.
      if (b != e && *b == '+') ++b;
      int32_t x = 0;
      const auto r = std::from_chars(b, e, x);
      if (b == e || r.ec != std::errc() || r.ptr != e) {
        feil << "varnholt-kalk: ElementAntall=" << v << ": Antall elementer må være et helt tall.\n";
        return 2;
      }
      o.ElementAntall = x;
    }
  }
  // Called once, after every given field has been written into the object.
  VarmeSomVist(o);
  return 0;
}

int SkrivObjektKalkulator(const ObjektKalkulator& k, std::ostream& ut, std::ostream& feil) {
  Ut u{ut, feil};
  if (k.navn == "vannmengde") {
    // the tab "Annet": three limits from the calculated component
    if (ValgtObjekt.TrykkTilNaa > 0) {
      Tall(u, "MaxFlow", GetMaxFlow());
    } else {
      Tall(u, "MaxFlow", 0);
      Feil(u, "MaxFlow: Trykkhøyde inn mangler (TrykkTilNaa)");
    }
    // The defaults 5000 and 800 apply when eReynold or eVortex is not given.
    Tall(u, "LaminerFlow", GetLaminerFlow(StrToDouble(Verdi(k, "eReynold", "5000"))));
    Tall(u, "VortexFlow", GetVortexFlow(StrToDouble(Verdi(k, "eVortex", "800"))));
    return u.rc;
  }
  std::string melding;
  // The first computation always runs. With Oppvarmingstid given, VarmetidGitt finds the element
  // power and the heating runs again, so the printed results come from that second pass; if
  // VarmetidGitt refuses, ok is false and melding holds its reason.
  bool ok = varmekalk(&melding);
  if (Har(k, "Oppvarmingstid")) {
    // the heating time given: the element power that heats the volume in
    // it, as the dialog finds it also when a later step (the heat loss)
    // could not be computed
    tankvarmetid = StrToDouble(Verdi(k, "Oppvarmingstid", ""));
    if (VarmetidGitt(tankvarmetid, melding)) {
      VarmeSomVist(ValgtObjekt);
      ok = varmekalk(&melding);
    } else {
      ok = false;
    }
  }
  // as the dialog shows them: a value too large is said, never printed as 0
  const VarmeResultat& r = VarmeResultater();
  Tall(u, "ElementKW", ValgtObjekt.ElementKW);
  Tall(u, "KWHtank", r.KWHtank);
  Tall(u, "tankvarmetid", r.tankvarmetid);
  Tall(u, "varmevannmengde", r.varmevannmengde);
  Tall(u, "TankRorlengde", r.TankRorlengde);
  Tall(u, "DeltaT", r.DeltaT);
  Tall(u, "deltatemperatur", r.deltatemperatur);
  Tall(u, "varmetapprkvadrat", r.varmetapprkvadrat);
  Tall(u, "varmetap", r.varmetap);
  const VarmeTekster t = VarmeVisning();
  Linje(u, "KWH", t.KWH);
  Linje(u, "Oppvarmingstid", t.Oppvarmingstid);
  Linje(u, "lVarmetap", t.lVarmetap);
  // The reason comes after every output line; its exit code 1 stands even if no value overflowed.
  if (!ok) Feil(u, melding);
  return u.rc;
}
