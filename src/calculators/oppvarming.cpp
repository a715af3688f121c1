/*
 * Tank heating calculator. varmekalk reads ValgtObjekt and the pipe figures Volum and
 * IndreArealTotal, keeps its results in `sist`, and copies them into the shared globals with any
 * non-number set to 0. VarmetidGitt and VarmeVisning read `sist`, so they reflect the last
 * varmekalk run; VarmeSomVist rounds the inputs to what the boxes show.
 */
#include "calculators/oppvarming.h"

#include <cmath>
#include <limits>

#include "calculators/kalkfelles.h"
#include "Rorvar/Matte.h"
#include "Rorvar/Rorvar.h"
#include "refdata/tabeller.h"

// While this is true, varmekalk returns false at once and leaves `sist`, the globals and the error
// text as they were.
bool PauseKalkuler = false;

namespace {
VarmeResultat sist;
constexpr double IkkeTall = std::numeric_limits<double>::quiet_NaN();
// A result that overflowed, or that was computed from a value that did, is
// no result: x / infinity is 0 only in floating point.
double Av(double x, std::initializer_list<double> grunnlag = {}) {
  for (double g : grunnlag)
    if (!std::isfinite(g)) return IkkeTall;
  return std::isfinite(x) ? x : IkkeTall;
}
// A number with its unit, or only "kan ikke beregnes".
std::string MedEnhet(const std::string& tall, const char* enhet) {
  return tall == IkkeBeregnet ? tall : tall + enhet;
}
}  // namespace

const VarmeResultat& VarmeResultater() { return sist; }

bool varmekalk(std::string* feil) {
  if (PauseKalkuler) return false;
  const RorRecord& o = ValgtObjekt;
  // A step that is not computed must not show another object's figure.
  VarmeResultat r;
  // `sist` keeps NaN so that VarmeVisning can show "kan ikke beregnes", while the globals get 0.
  auto vis = [&] {
    sist = r;
    auto endelig = [](double x) { return std::isfinite(x) ? x : 0.0; };
    KWHtank = endelig(r.KWHtank);
    tankvarmetid = endelig(r.tankvarmetid);
    varmevannmengde = endelig(r.varmevannmengde);
    TankRorlengde = endelig(r.TankRorlengde);
    DeltaT = endelig(r.DeltaT);
    deltatemperatur = endelig(r.deltatemperatur);
    varmetapprkvadrat = endelig(r.varmetapprkvadrat);
    varmetap = endelig(r.varmetap);
  };
  // Shows the steps finished so far; the steps not reached stay as a fresh VarmeResultat has them.
  auto stopp = [&](const char* hva) {
    vis();
    if (feil) *feil = hva;
    return false;
  };
  const double kw = o.ElementAntall * o.ElementKW;
  const double dT = o.MaxTemperatur - o.MinTemperatur;
  r.DeltaT = Av(dT);
  // litres taken as kilograms; kJ to kWh
  if (dT > 0) r.KWHtank = Av(o.MaxVolum * Cj * dT / 3600.0, {dT});
  // A tank of 12 kWh heated by 2 elements of 3 kW takes 2 hours; with no power the time is left
  // uncomputed.
  if (kw > 0) r.tankvarmetid = Av(r.KWHtank / kw, {r.KWHtank, kw});
  if (dT > 0) r.varmevannmengde = Av(kw / (Cj * dT), {kw, Cj * dT});
  if (Volum == 0) return stopp("Rørets indre volum er 0: rørlengden som tilsvarer tankvolumet kan ikke beregnes.");
  r.TankRorlengde = Av(o.MaxVolum / Volum, {Volum});
  r.deltatemperatur = Av(o.MaxTemperatur - o.OmgivelseTemperatur);
  if (o.MaterialNr < 0 || o.MaterialNr >= MaterialTabellStr) return stopp("Materialet er ikke valgt.");
  // 50 degrees across a 5 mm wall with a conduction figure of 50 gives 50 / 0.005 * 50 / 1000 =
  // 500 per m²; a thickness of 0 would divide by zero and is stopped here.
  if (o.VeggTykkelse == 0) return stopp("Veggtykkelsen er 0: varmetapet kan ikke beregnes.");
  // conduction through a plane wall, kW/m2
  r.varmetapprkvadrat = Av(r.deltatemperatur / (o.VeggTykkelse / 1000.0) *
                               Materiale[o.MaterialNr].Varmeledningstall / 1000.0,
                           {r.deltatemperatur});
  r.varmetap = Av(r.varmetapprkvadrat * IndreArealTotal, {r.varmetapprkvadrat, IndreArealTotal});
  vis();
  // The results were shown before this check, so a failure still leaves every finite step on
  // screen.
  for (double x : {r.KWHtank, r.tankvarmetid, r.varmevannmengde, r.TankRorlengde, r.DeltaT, r.deltatemperatur,
                   r.varmetapprkvadrat, r.varmetap})
    if (!std::isfinite(x)) {
      if (feil) *feil = "Tallene er for store til å regne med.";
      return false;
    }
  if (feil) feil->clear();
  return true;
}

// Element size from the last run: 12 kWh over 2 hours and 3 elements gives 2 kW each; !(timer > 0)
// also refuses NaN.
bool VarmetidGitt(double timer, std::string& feil) {
  if (!(timer > 0)) {
    feil = "Oppvarmingstiden må være større enn 0.";
    return false;
  }
  if (ValgtObjekt.ElementAntall <= 0) {
    feil = "Antall elementer må være større enn 0 for å finne elementstørrelsen.";
    return false;
  }
  const double kw = sist.KWHtank / timer / ValgtObjekt.ElementAntall;
  if (!std::isfinite(kw)) {
    feil = "Elementstørrelsen kan ikke beregnes: tallene er for store til å regne med.";
    return false;
  }
  ValgtObjekt.ElementKW = kw;
  return true;
}

void VarmeSomVist(RorRecord& o) {
  // The next run then computes from exactly the numbers on screen; ElementKW keeps three decimals.
  for (double* x : {&o.MaxVolum, &o.MinTemperatur, &o.MaxTemperatur, &o.OmgivelseTemperatur}) *x = SomVist(*x);
  o.ElementKW = SomVist(o.ElementKW, 3);
}

VarmeTekster VarmeVisning() {
  const RorRecord& o = ValgtObjekt;
  const VarmeResultat& r = sist;
  VarmeTekster t;
  t.KWH = MedEnhet(Kort(r.KWHtank), " KWh");
  t.Vannmengde = Kort(r.varmevannmengde);
  t.Oppvarmingstid = Kort(r.tankvarmetid);
  t.lengd = MedEnhet(Kort(r.TankRorlengde), " meter");
  t.lDelta = "t=" + Kort(r.DeltaT);
  t.lDeltaTemp = "t=" + Kort(r.deltatemperatur);
  // without a length there is no figure per metre
  const double prMeter = o.RorLengde != 0 ? r.varmetap / o.RorLengde : 0;
  t.lVarmetap = "Teoretisk varmetap " + MedEnhet(KalkTall(0, 3, r.varmetap), " KW") + " på hele rørstrekket (" +
                Kort(o.RorLengde) + " meter = " + Kort(IndreArealTotal) + " m²), " + MedEnhet(Kort(prMeter), " KW") +
                " pr/m. Varmetap pr kvadrat: " + MedEnhet(Kort(r.varmetapprkvadrat), " KW/m²");
  return t;
}
