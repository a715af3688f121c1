// The calculation driver: the current object after every change, a whole
// run with inherited values, the automatic values, and the run totals.
#include <cmath>
#include <ostream>
#include <unordered_set>

#include "app/Felles.h"
#include "app/advarsler.h"
#include "app/fremdrift.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "Rorvar/Rorvar_felt.h"
#include "Rorvar/Rorvar_navn.h"
#include "Varvindu/Feltregler.h"
#include "Varvindu/Varvindu.h"
#include "Varvindu/Plassering.h"
#include "Varvindu/RundeHold.h"
#include "Varvindu/Varvindu_intern.h"
#include "refdata/materialvalg.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"

namespace {

tDataPointer& DP() { return DataArk.DataPointer; }

// Told about each component the run walk has given its inherited values
// and stored (the command-line run prints them).
void (*gGaattObjekt)() = nullptr;

int gLagKalkDybde = 0;

// Thrown out of the walk when the user stops it.
struct RundeStoppet {};

void Gaatt() {
  if (gGaattObjekt) gGaattObjekt();
  if (!Fremdrift::Steg()) throw RundeStoppet{};
}

}  // namespace

void ComboTypeChange() {
  ComboTypeChangeStandard();
  if (Visning) Visning->FyllPanel();
  LagKalk();
}

void LagKalk() {
  SlettAdvarsler();
  if (!ValgtObjekt.Kalkuler) {
    // Never calculated: the first-time defaults, stored and shown again.
    // When the record cannot be stored the defaults are only calculated
    // here, or reloading would bring the old record back for ever.
    SettStandardVerdier(ValgtObjekt);
    if (gLagKalkDybde == 0 && LagreData()) {
      ++gLagKalkDybde;
      HentData();
      --gLagKalkDybde;
      return;
    }
  }
  SisteKalkulerOk = Kalkuler();
  if (!SisteKalkulerOk) NyAdvarsel(100, "Kalkulering er AV, se instillinger for objekt");
  if (Visning) Visning->VisResultater();
  LagreData();
}

void SettKalkulerBit(int32_t bit, bool paa) {
  if (paa) ValgtObjekt.KalkulerNr |= bit;
  else ValgtObjekt.KalkulerNr &= ~bit;
  if (bit == kn_Vektbelastning) ValgtObjekt.UnderVann = paa ? 1 : 0;
  LagKalk();
}

void SettAvbrudd(bool paa) {
  ValgtObjekt.Avbrudd = paa ? 1 : 0;
  LagreData();
}

void SettNullObjekt(bool paa) {
  ValgtObjekt.NullObjekt = paa ? 1 : 0;
  LagreData();
}

void SettSkjult(bool skjult) {
  ValgtObjekt.Skjult = skjult ? 1 : 0;
  LagKalk();
}

// ---- automatic values ----

void SjekkReg() {
  RorRecord& o = ValgtObjekt;
  const int16_t t = o.RorDelType;
  if (GetRegBoolean("SetPersonFluxenta")) o.AntallPersoner = VektPrRor > 25 ? 2 : 1;
  if (GetRegBoolean("SetTimeFluxenta")) {
    // One butt-fusion weld: heating (s), the last cooling phase (min) and
    // half an hour of setting up, in whole minutes (a half to the even one).
    o.Tid = std::nearbyint(Varmetid / 60 + kjoletid3 + 30) / 60;
    switch (t) {
      case c_Ror:
        if (AntallRor > 1) o.Tid *= AntallRor - 1;
        break;
      case c_Bend:
      case c_Reduksjon: o.Tid *= 2; break;
      case c_Tror: o.Tid *= 3; break;
      case c_Kryss: o.Tid *= 4; break;
      case c_Filter:
      case c_Ventil:
      case c_Armatur: o.Tid = o.NominellDia / 5.0; break;
      default: break;
    }
  }
  if (GetRegBoolean("SetZFluxenta") && o.ByggeLengde == 0) {
    const bool iTabell = o.DiameterValg >= 0 && o.DiameterValg <= MaxDimensjoner;
    switch (t) {
      case c_Flens:
      case c_Bend:
      case c_Reduksjon: o.ByggeLengde = o.Diameter; break;
      case c_Tror:
      case c_Kryss:
        o.ByggeLengde = 2 * o.Diameter;
        o.StikkByggeLengde = o.Diameter;
        o.KryssByggeLengde = o.Diameter;
        break;
      case c_Muffe: o.ByggeLengde = 10; break;
      case c_Ventil:
        if (o.UnderType == 0 && iTabell) o.ByggeLengde = VentilBredde[o.DiameterValg];
        else if (o.UnderType == 1 && iTabell) o.ByggeLengde = SluseBredde[o.DiameterValg];
        break;
      case c_Filter:
      case c_Tank:
      case c_Armatur:
      case c_Pumpe: o.ByggeLengde = 1000; break;
      default: break;
    }
  }
  if (GetRegBoolean("SetWeightFluxenta")) {
    const double w = RorVekt / 1000;  // kg per mm of pipe
    switch (t) {
      case c_Ror: o.Vekt = TotalRorvekt; break;
      case c_Flens: o.Vekt = w * o.ByggeLengde; break;
      case c_Bend:
        // the length of the bend's centre line
        if (o.Vinkel != 0) o.Vekt = w * 2 * M_PI * o.Diameter * o.gangerD / (360 / o.Vinkel);
        else o.Vekt = 0;
        break;
      case c_Tror:
        o.Vekt = w * o.ByggeLengde + w * (o.StikkByggeLengde - o.Diameter / 2) + w * o.Diameter / 4;
        break;
      default: break;
    }
  }
  if (GetRegBoolean("SetTextFluxenta")) o.Vare.Tekst.set(FullObjektStr());
}

// ---- the run walk ----

namespace {

// Whether SjekkReg sets anything (each part reads the calculation's results
// or the fields it writes into the record).
bool AutomatiskeVerdier() {
  for (const char* n :
       {"SetPersonFluxenta", "SetTimeFluxenta", "SetZFluxenta", "SetWeightFluxenta", "SetTextFluxenta"})
    if (GetRegBoolean(n)) return true;
  return false;
}

// The diameter a tank takes after a component of nominal diameter
// `nominell`: the size of that row in the tank material's own series. A
// material without a series, or a row its series has no size for, takes
// the diameter passed on, like any other component.
double TankDiameter(int16_t nominell, double videre) {
  int type = -1;
  if (ValgtObjekt.MaterialNr >= 0 && ValgtObjekt.MaterialNr < MaterialTabellStr)
    type = Materiale[ValgtObjekt.MaterialNr].MaterialType;
  const std::vector<double> serie = DiameterSerie(type);
  double forste = 0;
  for (int i = 0; i < static_cast<int>(serie.size()); ++i) {
    if (ND[i] != nominell || serie[i] == 0) continue;
    // Some nominal sizes have two rows (ND 100: 110 and 125); the one the
    // run already has wins.
    if (serie[i] == videre) return videre;
    if (forste == 0) forste = serie[i];
  }
  return forste != 0 ? forste : videre;
}

// Why the last run walk stopped at damage in the file; empty when it did not.
std::string gRundeSkade;

class RundeGang {
 public:
  explicit RundeGang(int32_t start) { sett_.insert(start); }

  // False when a component with Avbrudd, or damage in the file, ended the
  // whole walk.
  bool Linje() {
    tDataPointer& dp = DP();
    while (dp.yDown != 0) {
      const RorRecord c = ValgtObjekt;
      const double kote = c.UnderVann ? 0 : c.Kote + c.LofteHoyde;

      if ((c.RorDelType == c_Tror || c.RorDelType == c_Kryss) && !GrenLenke(dp.xRight, false))
        return false;
      if ((c.RorDelType == c_Tror || c.RorDelType == c_Kryss) && HarStikk1() && DataArk.PushPointer() >= 0) {
        const double rest = RestTrykkStikk;
        const RorRecord cn = ValgtObjekt;
        if (!Ny(dp.xRight)) return Skadet(dp.Pos, "stikket til høyre leder tilbake til et objekt som alt er regnet ut");
        const int32_t fra = dp.Pos;
        if (dp.MoveRight() != 0) return Skadet(fra, "stikket til høyre kan ikke leses");
        sett_.insert(dp.Pos);
        if (!Lesbar()) return false;
        HentData();
        RorRecord& b = ValgtObjekt;
        if (!b.UnderVann) b.Kote = kote;
        if (b.Avbrudd) return false;
        b.TrykkTilNaa = rest;
        if (b.BrukPN == 1) b.PN = c.PN;
        if (b.BrukPN == 2) b.SDR = c.SDR;
        b.VannMengd[1] = cn.VannMengd[2];
        b.MedieNr = c.MedieNr;
        b.Diameter = cn.RedDim;
        b.NominellDia = cn.RedNominell;
        Lagre();
        if (!Linje()) return false;
        DataArk.PopPointer();
        HentData();
        if (ValgtObjekt.Avbrudd) return false;
      }
      if (ValgtObjekt.RorDelType == c_Kryss && dp.yUp != 0 && !GrenLenke(dp.xLeft, true))
        return false;
      if (ValgtObjekt.RorDelType == c_Kryss && HarStikk2() && DataArk.PushPointer() >= 0) {
        const double rest = RestTrykkKryss;
        const RorRecord cn = ValgtObjekt;
        if (!Ny(dp.xLeft)) return Skadet(dp.Pos, "stikket til venstre leder tilbake til et objekt som alt er regnet ut");
        const int32_t fra = dp.Pos;
        if (dp.MoveLeft() != 0) return Skadet(fra, "stikket til venstre kan ikke leses");
        sett_.insert(dp.Pos);
        if (!Lesbar()) return false;
        HentData();
        RorRecord& b = ValgtObjekt;
        b.Kote = kote;
        b.TrykkTilNaa = rest;
        if (b.BrukPN == 1) b.PN = c.PN;
        b.VannMengd[1] = cn.VannMengd[3];
        b.MedieNr = c.MedieNr;
        b.Diameter = cn.KryssDim;
        b.NominellDia = cn.KryssNominell;
        Lagre();
        if (ValgtObjekt.Avbrudd) return false;
        if (!Linje()) return false;
        DataArk.PopPointer();
        HentData();
        if (ValgtObjekt.Avbrudd) return false;
      }

      // What the next component inherits, from C as calculated after its
      // branches were walked.
      const RorRecord cn = ValgtObjekt;
      const double vm4 = cn.VannMengd[4], rest = resttrykk;
      const int16_t valg = cn.DiameterValg;
      const bool red = c.RorDelType == c_Reduksjon;
      const double dim = red ? cn.RedDim : cn.Diameter;
      const int16_t nd = red ? cn.RedNominell : cn.NominellDia;
      // A line whose last component links back to one already walked, or
      // to no component at all (a damaged file), ends the walk here: no
      // component is stored twice, nothing is calculated past the damage.
      const int32_t fra = dp.Pos, ned = dp.yDown;
      if (!Ny(ned)) return Skadet(fra, "lenken videre leder tilbake til objektet på posisjon " + std::to_string(ned));
      if (dp.MoveDown() != 0)
        return Skadet(fra, "lenken videre peker på posisjon " + std::to_string(ned) + ", der det ikke er noe objekt");
      // A record that does not link back up here belongs to another list.
      if (dp.yUp != fra)
        return Skadet(fra, "lenken videre peker på posisjon " + std::to_string(ned) + ", som ikke lenker tilbake hit");
      sett_.insert(dp.Pos);
      if (!Lesbar()) return false;
      HentData();
      RorRecord& n = ValgtObjekt;
      n.Kote = kote;
      n.TrykkTilNaa = rest;
      if (n.BrukPN == 1) n.PN = c.PN;
      if (n.BrukPN == 2) n.SDR = c.SDR;
      n.VannMengd[1] = vm4;
      n.MedieNr = c.MedieNr;
      if (!red) n.DiameterValg = valg;
      const int16_t ct = c.RorDelType;
      if (ct != c_Filter && ct != c_Tank && ct != c_Armatur && ct != c_Pumpe) {
        n.NominellDia = nd;
        n.Diameter = n.RorDelType == c_Tank ? TankDiameter(n.NominellDia, dim) : dim;
      }
      Lagre();
      if (ValgtObjekt.Avbrudd) return false;
    }
    return true;
  }

  static bool Skadet(int32_t pos, const std::string& hva) {
    gRundeSkade = DataArk.PointerFileName + " er skadet: objektet på posisjon " + std::to_string(pos) + " i rørstrekket: " +
                  hva + ". Kalkuleringen stoppet der; ingenting etter det er regnet ut eller lagret";
    LogLine("FEIL: " + gRundeSkade);
    return false;
  }

 private:
  bool Ny(int32_t pos) const { return sett_.count(pos) == 0; }
  // The record just reached must be a component: one that cannot be read
  // would be calculated from default values and passed on.
  bool Lesbar() {
    const std::string hvorfor = ObjektSkade();
    return hvorfor.empty() || Skadet(DP().Pos, hvorfor);
  }
  // A branch link that leads to no record at all, or to one that does not
  // link back, is damage, not "no branch". To the right that is a branch's
  // head, or the cross whose second branch this record heads; to the left
  // the head of a second branch.
  bool GrenLenke(int32_t pos, bool venstre) {
    if (pos <= 0) return true;
    const int32_t her = DP().Pos;
    const std::string lenke = std::string("lenken ") + (venstre ? "til venstre" : "til høyre") +
                              " peker på posisjon " + std::to_string(pos);
    tDataPointerRec r{};
    if (!DataArk.ReadAt(pos, &r, 256) || r.Length != 256 || r.Pos != pos)
      return Skadet(her, lenke + ", der det ikke er noe objekt");
    if (venstre ? (r.yUp == 0 && r.xRight == her) : r.xLeft == her) return true;
    return Skadet(her, lenke + ", som ikke lenker tilbake hit");
  }
  // The inherited values are set in the record: it is calculated with them
  // before the automatic values read its results (the weight of the new
  // diameter, not of the one it arrived with), then stored and shown.
  // Without automatic values nothing reads them before the store.
  static void Lagre() {
    if (AutomatiskeVerdier()) {
      ComboTypeChangeStandard();
      Kalkuler();
    }
    SjekkReg();
    LagreData();
    HentData();
    Gaatt();
  }
  std::unordered_set<int32_t> sett_;
};

}  // namespace

const std::string& RundeSkade() { return gRundeSkade; }

void summer() {
  gRundeSkade.clear();
  if (!DatabaseBrukbar()) return;
  if (DP().xLeft != 0 && DP().Pos != DataArk.GetHome()) DP().FirstLeft();
  // Read ahead through the run, and store each component once per step.
  tDataWalk gjennom(DataArk);
  RundeGang gang(DP().Pos);
  // The first component too must be one: defaults are never passed on.
  if (const std::string hvorfor = ObjektSkade(); !hvorfor.empty()) {
    RundeGang::Skadet(DP().Pos, hvorfor);
    return;
  }
  HentData();
  BusyCursor opptatt;
  RundeHold hold;
  Fremdrift fremdrift("Kalkulerer rørstrekket ...", RundeAntall());
  try {
    SjekkReg();
    LagreData();
    HentData();
    Gaatt();
    gang.Linje();
  } catch (const RundeStoppet&) {
    // The user stopped it: what was walked is stored, the rest keeps its values.
  }
}

void KalkulerKnappClick() {
  if (!DatabaseBrukbar()) return;
  // A walk stopped by Avbrudd inside a branch leaves its own marks on the
  // stack; they are dropped so that the user really gets back.
  const uint16_t dybde = DataArk.PStackPointer;
  tDataWalk gjennom(DataArk);
  if (DataArk.PushPointer() < 0) return;
  DP().Read(DataArk.GetHome());
  HentData();
  summer();
  DataArk.PStackPointer = static_cast<uint16_t>(dybde + 1);
  DataArk.PopPointer();
  HentData();
  // After the last HentData, which clears the warnings.
  if (!gRundeSkade.empty()) NyAdvarsel(1000, gRundeSkade);
}

// ---- run totals ----

namespace {

std::string gSumSkade;

class SumGang {
 public:
  explicit SumGang(RorSum& s) : s_(s) {}

  // False when damage in the file ended the sum (gSumSkade says where).
  bool Linje() {
    tDataPointer& dp = DP();
    while (dp.yDown != 0) {
      // A link back to a counted component: each is counted once.
      if (!sett_.insert(dp.Pos).second) return true;
      if (!Legg()) return false;
      const int16_t t = ValgtObjekt.RorDelType;
      if ((t == c_Tror || t == c_Kryss) && HarStikk1() && DataArk.PushPointer() >= 0) {
        const int32_t fra = dp.Pos;
        if (dp.MoveRight() != 0) return Skadet(fra, "stikket til høyre kan ikke leses");
        LesData();
        if (!Linje()) return false;
        DataArk.PopPointer();
        LesData();
      }
      if (ValgtObjekt.RorDelType == c_Kryss && HarStikk2() && DataArk.PushPointer() >= 0) {
        const int32_t fra = dp.Pos;
        if (dp.MoveLeft() != 0) return Skadet(fra, "stikket til venstre kan ikke leses");
        LesData();
        if (!Linje()) return false;
        DataArk.PopPointer();
        LesData();
      }
      const int32_t fra = dp.Pos, ned = dp.yDown;
      if (dp.MoveDown() != 0)
        return Skadet(fra, "lenken videre peker på posisjon " + std::to_string(ned) + ", der det ikke er noe objekt");
      LesData();
    }
    return !sett_.insert(dp.Pos).second || Legg();
  }

 private:
  bool Skadet(int32_t pos, const std::string& hva) {
    gSumSkade = DataArk.PointerFileName + " er skadet: objektet på posisjon " + std::to_string(pos) +
               " i rørstrekket: " + hva + ". Summen stoppet der og gjelder bare objektene før skaden";
    LogLine("FEIL: " + gSumSkade);
    return false;
  }
  // A record that is no component would count with default or stale values.
  bool Legg() {
    if (const std::string hvorfor = ObjektSkade(); !hvorfor.empty()) return Skadet(DP().Pos, hvorfor);
    const RorRecord& o = ValgtObjekt;
    const bool ror = o.RorDelType == c_Ror;
    s_.antall += 1;
    s_.pris += ror ? o.RorLengde * o.Vare.Pris : o.Vare.Pris;
    s_.timer += o.Tid;
    s_.vekt += o.Vekt;
    s_.effekt += o.Effektforbruk;
    const double l = ror ? o.RorLengde : o.RorDelType == c_Bend ? 2 * o.ByggeLengde / 1000 : o.ByggeLengde / 1000;
    s_.lengde += l;
    s_.volum += VolumPrMeter(o) * l;
    return true;
  }
  // The inner volume of one metre of the component itself, in litres, from
  // its stored diameter and wall; 0 for a component never calculated.
  static double VolumPrMeter(const RorRecord& o) {
    const double indre = o.Diameter - 2 * o.VeggTykkelse;
    if (!(o.Diameter > 0) || !(o.VeggTykkelse > 0) || !(indre > 0) || !std::isfinite(indre)) return 0;
    return M_PI * indre * indre / 4 / 1000;
  }
  RorSum& s_;
  std::unordered_set<int32_t> sett_;
};

}  // namespace

const std::string& SumSkade() { return gSumSkade; }

RorSum rorfilsum() {
  gSumSkade.clear();
  RorSum s;
  s.timepris = StrToDouble(GetRegStr("Arbeid_Timepris"));
  if (DatabaseBrukbar()) {
    // Each component's length counts with its own inner volume per metre.
    tDataWalk gjennom(DataArk);
    // A sum stopped inside a branch leaves its marks on the stack: dropped below.
    const uint16_t dybde = DataArk.PStackPointer;
    if (DataArk.PushPointer() >= 0) {
      DP().Read(DataArk.GetHome());
      LesData();
      SumGang gang(s);
      gang.Linje();
      // Back to the component the user stood on. Popping as the pop button
      // does would make the head of a branch home, and "Kalkuler alt"
      // would then calculate only that branch.
      DataArk.PStackPointer = static_cast<uint16_t>(dybde + 1);
      DataArk.PopPointer();
      HentData();
      // After the last HentData, which clears the warnings.
      if (!gSumSkade.empty()) NyAdvarsel(1000, gSumSkade);
    }
  }
  s.arbeid = s.timer * s.timepris;
  s.total = s.arbeid + s.pris;
  return s;
}

std::vector<SumLinje> SumLinjer(const RorSum& s) {
  return {
      {"Deler", DoubleToStr(10, 2, s.pris), "kr"},
      {"Vekt", DoubleToStr(10, 2, s.vekt), "kg"},
      {"Arbeidstimer", DoubleToStr(10, 2, s.timer), "timer"},
      {"Antall objekt", DoubleToStr(10, 2, s.antall), "stk"},
      {"Lengde", DoubleToStr(10, 2, s.lengde), "m"},
      {"Volum", DoubleToStr(0, 0, s.volum), "liter"},
      {"Arbeid", DoubleToStr(10, 2, s.arbeid), "kr"},
      {"Totalt", DoubleToStr(10, 2, s.total), "kr"},
      {"Energiforbruk", DoubleToStr(0, 0, s.effekt), "W"},
  };
}

// ---- batch run ----

namespace {
std::ostream* gUt = nullptr;

void SkrivObjekt() {
  const RorRecord& o = ValgtObjekt;
  *gUt << "pos=" << DP().Pos << " RorDelType=" << o.RorDelType << " Diameter=" << TallTekst(o.Diameter)
       << " NominellDia=" << o.NominellDia << " Kote=" << TallTekst(o.Kote)
       << " TrykkTilNaa=" << TallTekst(o.TrykkTilNaa) << " resttrykk=" << TallTekst(resttrykk)
       << " VannMengd[1]=" << TallTekst(o.VannMengd[1]) << " VannMengd[4]=" << TallTekst(o.VannMengd[4])
       << " Avbrudd=" << (o.Avbrudd ? 1 : 0) << "\n";
}
}  // namespace

int AapneRorstrekk(const std::string& fil, const std::string& rorstrekk, std::string& feil) {
  if (const int apnet = AapneForVerktoy(fil, feil); apnet != 0) return apnet;
  if (!rorstrekk.empty()) {
    const bool funnet = DataArk.ScanForString(rorstrekk, true) > 0 && DP().MoveRight() == 0 &&
                        DataArk.DataSize() == static_cast<int32_t>(RorRecordStr);
    if (!funnet) {
      feil = "Finner ikke rørstrekket \"" + rorstrekk + "\" i " + fil;
      DataArk.Done();
      return 4;
    }
    DataArk.SetHome();
    LesData();
  }
  return 0;
}

int KjorKalkulatorRunde(const std::string& fil, const std::string& rorstrekk, std::ostream& ut,
                        std::string& feil) {
  if (const int rc = AapneRorstrekk(fil, rorstrekk, feil); rc != 0) return rc;
  gUt = &ut;
  gGaattObjekt = SkrivObjekt;
  KalkulerKnappClick();
  gGaattObjekt = nullptr;
  gUt = nullptr;
  if (!RundeSkade().empty()) {
    // No totals over a run that could not be walked to its end.
    feil = RundeSkade();
    DataArk.Done();
    return 3;
  }
  const RorSum s = rorfilsum();
  ut << "sum antall=" << s.antall << " pris=" << TallTekst(s.pris) << " vekt=" << TallTekst(s.vekt)
     << " timer=" << TallTekst(s.timer) << " lengde=" << TallTekst(s.lengde) << " volum=" << TallTekst(s.volum)
     << " arbeid=" << TallTekst(s.arbeid) << " total=" << TallTekst(s.total) << " effekt=" << TallTekst(s.effekt)
     << "\n";
  const bool beskyttet = DatabaseSkrivebeskyttet();
  DataArk.Done();
  if (beskyttet) {
    feil = SkrivebeskyttetMelding(fil);
    return 6;
  }
  return 0;
}
