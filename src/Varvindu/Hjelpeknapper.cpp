/*
 * Handles the helper buttons beside the panel's boxes: a table of the buttons and a click handler
 * that writes a standard or derived value into ValgtObjekt. Each click returns the boxes to show
 * again and what should follow. That is LagKalk by default, nothing when the click is refused, and
 * LagreHent for the hole defaults. The listed boxes then store the text they show through
 * LagreSomVist, so the record holds what the screen shows. Separate functions try a diameter list
 * for positive residual pressure, match welding machines to the diameter, fetch an item by number
 * and set the TFM code.
 */
#include "Varvindu/Hjelpeknapper.h"

#include <algorithm>
#include <cfenv>
#include <cmath>

#include "app/Felles.h"
#include "app/advarsler.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"
#include "Varvindu/Feltregler.h"

namespace {

// Half to the even number, as the program has always rounded these.
double RundHalvTilPar(double x) {
  // Saves the caller's rounding mode, forces round-to-nearest (ties go to the even number, so 2.5
  // gives 2 and 3.5 gives 4), then restores the mode.
  const int modus = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(x);
  std::fesetround(modus);
  return r;
}

// Each entry names a button, the box it serves and two display texts; HjelpeKnapper hands out this
// table.
const std::vector<HjelpeKnapp> kKnapper = {
    {"SpeedButton9", "EditKappLengd", "6/12", "Bytt mellom 6 og 12 meters rør"},
    {"SpeedButton23", "LengdEdit", "...", "Juster rørlengd til hele rør"},
    {"SpeedButton11", "EditBendRadius", "...", "Standard bøyeradius for denne bendtypen"},
    {"SpeedButton25", "EditBendMotstand", "...", "Standard motstandstall for denne vinkelen"},
    {"SpeedButton19", "EditBendVinkel", "...", "Beregning av byggelengder"},
    {"SpeedButton8", "EditRedLengd", "...", "Beregn byggelengde for reduksjonen"},
    {"SpeedButton12", "EditInnlopsfaktor", "...", "Standard innløpsfaktor 0,5"},
    {"SpeedButton13", "EditUtLopsfaktor", "...", "Standard utløpsfaktor 1"},
    {"SpeedButton4", "EditVannmengde", "...", "Vannmengde"},
    {"SpeedButton3", "EditLofteHoyde", "...", "Beregn kote ut i fra fall"},
    {"SpeedButton21", "EditTorrvekt", "...", "Standard loddvekt for denne dimensjonen"},
    {"SpeedButton24", "EditProsentbelastning", "...", "Standard belastning 30 %"},
    {"SpeedButton14", "EditKlammerNedboyning", "...", "Standard nedbøyning 3 %"},
    {"SpeedButton26", "EditKlammerEmodul", "...", "E-modul fra materialet"},
    {"SpeedButton15", "EditSylinderflate", "....", "Velg sveisemaskin"},
    {"SpeedButton7", "EditMotstandHull", "...", "Standard motstand i hull 1,5"},
    {"SpeedButton17", "Edithullvinkel", "...", "Standard hullvinkel 60"},
    {"SpeedButton16", "Editgangerareal", "...", "Standard areal x innløp 4"},
    {"SpeedButton18", "Edithulldiameter", "...", "Sett standardverdier basert på denne verdien."},
    {"TFMKnapp", "TFMEdit", "TFM", "TFM - TverrFaglig Merkesystem"},
};

// The buttons that only put a standard value into their box.
struct Standardverdi {
  const char* knapp;
  // A member pointer into RorRecord, so one loop in HjelpeKnappKlikk serves every plain
  // standard-value button.
  double RorRecord::*felt;
  double verdi;
  const char* boks;
};
const Standardverdi kStandardverdier[] = {
    {"SpeedButton12", &RorRecord::InnLopsFaktor, 0.5, "EditInnlopsfaktor"},
    {"SpeedButton13", &RorRecord::Utlopsfaktor, 1, "EditUtLopsfaktor"},
    {"SpeedButton24", &RorRecord::ProsentB, 30, "EditProsentbelastning"},
    {"SpeedButton14", &RorRecord::NedBoyning, 3, "EditKlammerNedboyning"},
    {"SpeedButton7", &RorRecord::MotstandHull, 1.5, "EditMotstandHull"},
    {"SpeedButton17", &RorRecord::HullVinkel, 60, "Edithullvinkel"},
    {"SpeedButton16", &RorRecord::GangerAreal, 4, "Editgangerareal"},
};

}  // namespace

const std::vector<HjelpeKnapp>& HjelpeKnapper() { return kKnapper; }

HjelpeSvar HjelpeKnappKlikk(const std::string& knapp) {
  RorRecord& o = ValgtObjekt;
  HjelpeSvar s;
  s.kjent = true;
  s.etter = HjelpEtter::LagKalk;
  auto vis = [&](std::initializer_list<const char*> b) { s.bokser.assign(b.begin(), b.end()); };
  // These buttons return at once, so their boxes skip the LagreSomVist step at the end of the
  // handler.
  for (const Standardverdi& v : kStandardverdier)
    if (knapp == v.knapp) {
      o.*v.felt = v.verdi;
      vis({v.boks});
      return s;
    }
  if (knapp == "SpeedButton9") {
    // Any length other than 6000 becomes 6000; only 6000 turns into 12000.
    o.ByggeLengde = o.ByggeLengde == 6000 ? 12000 : 6000;
    vis({"EditKappLengd"});
  } else if (knapp == "SpeedButton23") {
    // without a pipe length there are no whole pipes to round to
    if (!(o.ByggeLengde > 0)) {
      NyAdvarsel(0, "Rørlengden (kapplengden) er 0: lengden kan ikke justeres til hele rør.");
      s.etter = HjelpEtter::Ingen;
      return s;
    }
    // Number of pipes in the run. For example, 40 m with 6000 mm pipes gives 6.667, which becomes
    // 7 and a new length of 42 m.
    double n = o.RorLengde / (o.ByggeLengde / 1000.0);
    // 40.6 m of 5.8 m pipes divides to 7.000000000000001: a length that is
    // whole pipes within rounding noise stays as it is
    const double hele = std::nearbyint(n);
    // The tolerance is relative to the size of n, so large counts get the same treatment.
    if (std::fabs(n - hele) <= 1e-9 * std::max(1.0, std::fabs(n))) n = hele;
    else n = std::trunc(n) + 1;  // the whole part, towards zero, and one more
    const double l = n * o.ByggeLengde / 1000.0;
    // A non-finite result, such as one from a NaN RorLengde, leaves the length unchanged.
    if (std::isfinite(l)) o.RorLengde = l;
    vis({"LengdEdit"});
  } else if (knapp == "SpeedButton11") {
    // Subtypes 0, 1 and 2 give one, half and two diameters. Other subtypes keep their radius, but
    // gangerD is still recomputed from it.
    switch (o.UnderType) {
      case 0: o.BendRadius = o.Diameter; break;
      case 1: o.BendRadius = o.Diameter / 2; break;
      case 2: o.BendRadius = 2 * o.Diameter; break;
      default: break;
    }
    if (o.Diameter != 0) o.gangerD = o.BendRadius / o.Diameter;
    vis({"EditBendRadius", "EditBendGangerD"});
  } else if (knapp == "SpeedButton25") {
    // The angle is rounded first, so 15.4° counts as 15° for subtype 2 and gives 0.06. For subtype
    // 0, angles above 90° keep the old value. Subtype 1 is linear: 90° gives 0.999.
    const double v = RundHalvTilPar(o.Vinkel);
    if (o.UnderType == 0) {
      if (v < 3) o.EnkeltMotstand = 0;
      else if (v <= 45) o.EnkeltMotstand = 0.3;
      else if (v <= 90) o.EnkeltMotstand = 0.51;
    } else if (o.UnderType == 1) {
      if (std::isfinite(v)) o.EnkeltMotstand = v * 0.0111;
    } else if (o.UnderType == 2) {
      if (v >= 1 && v <= 15) o.EnkeltMotstand = 0.06;
      else if (v >= 16 && v <= 23) o.EnkeltMotstand = 0.08;
      else if (v >= 24 && v <= 30) o.EnkeltMotstand = 0.1;
      else if (v >= 31 && v <= 45) o.EnkeltMotstand = 0.15;
      else if (v >= 46 && v <= 60) o.EnkeltMotstand = 0.2;
      else if (v >= 61 && v <= 90) o.EnkeltMotstand = 0.25;
    }
    vis({"EditBendMotstand"});
  } else if (knapp == "SpeedButton8") {
    // Material types 0–3 use the geometric formula, types from 20 up use 3.5 times the diameter
    // step, and types 4–19 keep the length. For example, Diameter 110, RedDim 90 and ND 100 give
    // e=10, L1=√300≈17.32, k=20, and a length of 57.
    const int type = o.MaterialNr >= 0 && o.MaterialNr < MaterialTabellStr ? Materiale[o.MaterialNr].MaterialType : -1;
    if (type >= 0 && type < 4) {
      const double e = (o.Diameter - o.RedDim) / 2;
      const double L1 = std::sqrt((2 * e) * (2 * e) - e * e);
      const int nd = o.NominellDia;
      const double k = nd >= 20 && nd <= 80 ? 15 : nd >= 100 && nd <= 250 ? 20 : nd >= 300 && nd <= 400 ? 25 : 35;
      const double l = RundHalvTilPar(2 * k + L1);
      if (std::isfinite(l)) o.ByggeLengde = l;
    } else if (type >= 20) {
      o.ByggeLengde = (o.Diameter - o.RedDim) * 3.5;
    }
    vis({"EditRedLengd"});
  } else if (knapp == "VektKalk") {
    o.Vekt = TotalRorvekt;
    vis({"EditVekt"});
  } else if (knapp == "SpeedButton21") {
    // An out-of-range DiameterValg leaves TorrVekt unchanged.
    if (o.DiameterValg >= 0 && o.DiameterValg < AntallDimensjoner) o.TorrVekt = LoddVekt1[o.DiameterValg];
    vis({"EditTorrvekt"});
  } else if (knapp == "SpeedButton26") {
    const double e = o.MaterialNr >= 0 && o.MaterialNr < MaterialTabellStr ? Materiale[o.MaterialNr].Emodul : 0;
    // A material outside the table counts as having no E-modul.
    if (e == 0) {
      NyAdvarsel(50, "Emodul er ikke lagt inn på dette rørmaterialet.");
      s.etter = HjelpEtter::Ingen;
      return s;
    }
    o.Emodul = e;
    vis({"EditKlammerEmodul"});
  } else if (knapp == "SpeedButton18") {
    // A NaN hole diameter also fails this test, and nothing is changed.
    if (!(o.HullDiameter > 0)) {
      s.etter = HjelpEtter::Ingen;
      return s;
    }
    o.GangerAreal = 4;
    o.HullRadius = 3;
    o.HullAvstand = 2 * o.HullDiameter;
    o.HullVinkel = 60;
    o.PerforertDel = 1;
    o.MotstandHull = 0.2;
    // No box is listed here, because several fields change and LagreHent reloads the panel.
    s.etter = HjelpEtter::LagreHent;
  } else {
    s.kjent = false;
    s.etter = HjelpEtter::Ingen;
  }
  // the box stores what it shows, as if typed
  for (const std::string& b : s.bokser) LagreSomVist(b);
  return s;
}

// Sets Diameter to each entry in turn and calculates, returning the first index with positive
// resttrykk, or -1. The record keeps the last diameter tried.
int DiaKnappSok(const std::vector<std::string>& diameterListe) {
  for (size_t i = 0; i < diameterListe.size(); ++i) {
    ValgtObjekt.Diameter = StrToDouble(diameterListe[i]);
    Kalkuler();
    if (resttrykk > 0) return static_cast<int>(i);
  }
  return -1;
}

// One flag per listed machine, stopping at the shorter of the name list and the machine table.
std::vector<bool> SveisemaskinerSomPasser() {
  std::vector<bool> v;
  for (size_t i = 0; i < SveisemaskinListe.size() && i < static_cast<size_t>(SveiseTabellStr); ++i)
    v.push_back(Sveisemaskin[i].MinDim <= ValgtObjekt.Diameter && ValgtObjekt.Diameter <= Sveisemaskin[i].MaxDim);
  return v;
}

// SylinderFlate is taken even when the diameter falls outside the machine's range; the return
// value tells the caller whether it fits.
bool SveisemaskinValgt(int nr) {
  if (nr < 0 || nr >= SveiseTabellStr) return false;
  ValgtObjekt.SylinderFlate = Sveisemaskin[nr].SylinderFlate;
  return Sveisemaskin[nr].MinDim <= ValgtObjekt.Diameter && ValgtObjekt.Diameter <= Sveisemaskin[nr].MaxDim;
}

void SveisemaskinAdvarsel() {
  NyAdvarsel(49, "Sveisemaskinen kan ikke sveise dette røret, diameter er ikke innenfor sveisemaskinens område");
}

// An unknown item number leaves the record untouched and returns false.
bool HentVare(const std::string& varenr) {
  PrisVare v;
  if (!FinnVare(varenr, v)) return false;
  RorRecord& o = ValgtObjekt;
  o.Vare.Tekst.set(v.tekst);
  o.Vare.Ekstratekst.set(v.tekst2);
  // the boxes store price and weight as they show them
  o.Vare.Pris = std::isfinite(v.utpris) ? StrToDouble(DoubleToStr(0, 2, v.utpris)) : 0;
  o.Vekt = std::isfinite(v.vekt) ? StrToDouble(DoubleToStr(0, 0, v.vekt)) : 0;
  return true;
}

void SettTFMNr(const std::string& kode) { ValgtObjekt.TFM_Nr.set(kode); }
