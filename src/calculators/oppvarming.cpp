#include "calculators/oppvarming.h"

#include <cmath>

#include "calculators/kalkfelles.h"
#include "Rorvar/Matte.h"
#include "Rorvar/Rorvar.h"
#include "refdata/tabeller.h"

bool PauseKalkuler = false;

bool varmekalk(std::string* feil) {
  if (PauseKalkuler) return false;
  const RorRecord& o = ValgtObjekt;
  // A step that is not computed must not show another object's figure.
  KWHtank = tankvarmetid = varmevannmengde = TankRorlengde = 0;
  deltatemperatur = varmetapprkvadrat = varmetap = DeltaT = 0;
  auto stopp = [&](const char* hva) {
    if (feil) *feil = hva;
    return false;
  };
  const double kw = o.ElementAntall * o.ElementKW;
  DeltaT = o.MaxTemperatur - o.MinTemperatur;
  // litres taken as kilograms; kJ to kWh
  if (DeltaT > 0) KWHtank = o.MaxVolum * Cj * DeltaT / 3600.0;
  if (kw > 0) tankvarmetid = KWHtank / kw;
  if (DeltaT > 0) varmevannmengde = kw / (Cj * DeltaT);
  if (!std::isfinite(KWHtank) || !std::isfinite(tankvarmetid) || !std::isfinite(varmevannmengde)) {
    KWHtank = tankvarmetid = varmevannmengde = 0;
    return stopp("Tallene er for store til å regne med.");
  }
  if (Volum == 0) return stopp("Rørets indre volum er 0: rørlengden som tilsvarer tankvolumet kan ikke beregnes.");
  TankRorlengde = o.MaxVolum / Volum;
  deltatemperatur = o.MaxTemperatur - o.OmgivelseTemperatur;
  if (o.MaterialNr < 0 || o.MaterialNr >= MaterialTabellStr) return stopp("Materialet er ikke valgt.");
  if (o.VeggTykkelse == 0) return stopp("Veggtykkelsen er 0: varmetapet kan ikke beregnes.");
  // conduction through a plane wall, kW/m2
  varmetapprkvadrat = deltatemperatur / (o.VeggTykkelse / 1000.0) * Materiale[o.MaterialNr].Varmeledningstall / 1000.0;
  varmetap = varmetapprkvadrat * IndreArealTotal;
  if (!std::isfinite(TankRorlengde) || !std::isfinite(varmetapprkvadrat) || !std::isfinite(varmetap)) {
    TankRorlengde = varmetapprkvadrat = varmetap = 0;
    return stopp("Tallene er for store til å regne med.");
  }
  if (feil) feil->clear();
  return true;
}

bool VarmetidGitt(double timer, std::string& feil) {
  if (!(timer > 0)) {
    feil = "Oppvarmingstiden må være større enn 0.";
    return false;
  }
  if (ValgtObjekt.ElementAntall <= 0) {
    feil = "Antall elementer må være større enn 0 for å finne elementstørrelsen.";
    return false;
  }
  const double kw = KWHtank / timer / ValgtObjekt.ElementAntall;
  if (!std::isfinite(kw)) {
    feil = "Elementstørrelsen kan ikke beregnes.";
    return false;
  }
  ValgtObjekt.ElementKW = kw;
  return true;
}

void VarmeSomVist(RorRecord& o) {
  for (double* x : {&o.MaxVolum, &o.MinTemperatur, &o.MaxTemperatur, &o.OmgivelseTemperatur}) *x = SomVist(*x);
  o.ElementKW = SomVist(o.ElementKW, 3);
}

VarmeTekster VarmeVisning() {
  const RorRecord& o = ValgtObjekt;
  VarmeTekster t;
  t.KWH = Kort(KWHtank) + " KWh";
  t.Vannmengde = Kort(varmevannmengde);
  t.Oppvarmingstid = Kort(tankvarmetid);
  t.lengd = Kort(TankRorlengde) + " meter";
  t.lDelta = "t=" + Kort(DeltaT);
  t.lDeltaTemp = "t=" + Kort(deltatemperatur);
  // without a length there is no figure per metre
  const double prMeter = o.RorLengde != 0 ? varmetap / o.RorLengde : 0;
  t.lVarmetap = "Teoretisk varmetap " + KalkTall(0, 3, varmetap) +
                " KW på hele rørstrekket (" + Kort(o.RorLengde) + " meter = " + Kort(IndreArealTotal) +
                " m²), " + Kort(prMeter) + " KW pr/m. Varmetap pr kvadrat: " + Kort(varmetapprkvadrat) + " KW/m²";
  return t;
}
