// Hydraulics of the current object: resistance coefficients of fittings,
// velocity, Reynolds number, friction factor, losses and residual heads, the
// two searches over the inflow and the small flow formulas.
// Heads are m water column, flows l/s, velocities m/s, Idia mm, Volum l/m.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <numbers>
#include <string>

#include "Rorvar/Matte.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_beregn_intern.h"
#include "app/Felles.h"
#include "app/advarsler.h"

using namespace beregn;

ErSisteObjektFunc ErSisteObjektIRor = nullptr;

namespace {

constexpr double Pi = std::numbers::pi;

// Single resistance coefficients of the valve subtypes 0..12 (spjeld, sluse,
// sete, skråsete, sikkerhets, reduksjons, tilbakeslags, skyvespjeld, kule,
// rørbrudds, lufte, stormklaff, brann).
constexpr double VentilMotstand[MaxVentilType + 1] = {0.2, 0.3, 8,   2.5, 10, 0, 9,
                                                      1.2, 0.2, 30, 0,   7,  0};

// Standard and flanged bends, by angle V in whole degrees.
double StandardBend(double V) {
  if (V >= 3 && V <= 45) return 0.3;
  if (V >= 46 && V <= 90) return 0.51;
  return 0;
}

// Segment-welded bends, by angle V in whole degrees.
double SegmentBend(double V) {
  if (V >= 1 && V <= 15) return 0.06;
  if (V >= 16 && V <= 23) return 0.08;
  if (V >= 24 && V <= 30) return 0.1;
  if (V >= 31 && V <= 45) return 0.15;
  if (V >= 46 && V <= 60) return 0.2;
  if (V >= 61 && V <= 90) return 0.25;
  return 0;
}

// Loss factor of a reducer: (1 - A2/A1) * k with A1 the inner section of the
// main end and A2 that of the reduced end. Without a main bore (no diameter
// yet; MotstandsTal runs before any check) there is no loss to give.
double Reduksjon(const RorRecord& o, double k) {
  const double r1 = (o.Diameter - 2 * o.VeggTykkelse) / 2;
  const double r2 = (o.RedDim - 2 * o.RedVeggtykkelse) / 2;
  const double A1 = Pi * r1 * r1;
  const double A2 = Pi * r2 * r2;
  if (!(A1 > 0) || !std::isfinite(A1) || !std::isfinite(A2)) return 0;
  return (1 - A2 / A1) * k;
}

// Velocity head (m water column) of a velocity v (m/s) in a fluid of
// relative density rho.
double Hastighetshoyde(double v, double rho) { return v * v / (2 * G) * rho; }

// Every result variable HydraulikkKalk sets.
double* const HydraulikkResultater[] = {
    &Hastighet,      &Hdia,           &LdivD,          &Reynold,        &Reynold2,
    &SingulerF,      &f,              &FriksjonsFaktor, &StikkHastigHet, &Krysshastighet,
    &StikkSingulerF, &KryssSingulerF, &FriksjonsTap,   &TapiStikk,      &TapIStikk2,
    &TetthetsTap,    &innlopstap,     &utlopstap,      &TotalTap,       &resttrykk,
    &RestTrykkStikk, &RestTrykkKryss};
constexpr int AntallResultater = std::size(HydraulikkResultater);

// The record and the hydraulic results as a search found them, so that the
// search can give back exactly what it was handed.
struct Tilstand {
  RorRecord objekt;
  double verdier[AntallResultater];
};

void TaVare(Tilstand& t) {
  t.objekt = ValgtObjekt;
  for (int i = 0; i < AntallResultater; ++i) t.verdier[i] = *HydraulikkResultater[i];
}

void LeggTilbake(const Tilstand& t) {
  ValgtObjekt = t.objekt;
  for (int i = 0; i < AntallResultater; ++i) *HydraulikkResultater[i] = t.verdier[i];
}

// Bisection over the inflow in hundredths of l/s between 1 and `maks`.
// `styr` runs after each successful hydraulic pass and answers -1 (flow too
// large), +1 (too small) or 0 (this flow is the answer). The search ends on
// an answer, on a failed pass or when the interval closes; a pass that moves
// neither bound is taken as the answer, so it always ends. The record and the
// results are then recalculated for the flow it started with (or put back
// as they were when that flow cannot be calculated).
// Returns the last flow tried, or 0 when the hydraulics failed.
template <typename Styr>
double Halver(int64_t maks, Styr styr, int& n) {
  Tilstand for_sok;
  TaVare(for_sok);
  const double lagret = ValgtObjekt.VannMengd[1];
  int64_t Min = 1, Max = maks, Med = maks / 2;
  double provd = 0;
  bool feilet = false;
  n = 0;
  for (;;) {
    ++n;
    provd = static_cast<double>(Med) / 100;
    ValgtObjekt.VannMengd[1] = provd;
    if (!HydraulikkKalk()) {
      feilet = true;
      break;
    }
    const int retning = styr();
    if (retning < 0) {
      Max = Med;
      Med = (Med + Min) / 2;
    } else if (retning > 0) {
      Min = Med;
      Med = (Max + Min) / 2;
    } else {
      break;
    }
    if (Med >= Max || Min >= Med) break;
  }
  ValgtObjekt.VannMengd[1] = lagret;
  if (!HydraulikkKalk()) LeggTilbake(for_sok);
  return feilet ? 0 : provd;
}

}  // namespace

double MotstandsTal() {
  RorRecord& o = ValgtObjekt;
  // An angle that is not a number (a damaged record) counts as no angle.
  const double V = std::isfinite(o.Vinkel) ? RundPar(o.Vinkel) : 0;
  const int U = o.UnderType;
  double enkelt = 0, stikk = 0, kryss = 0;
  switch (o.RorDelType) {
    case c_Flens:
      // An open pipe end: outlet loss of the flange that ends the run.
      if (ErSisteObjektIRor && ErSisteObjektIRor()) enkelt = 0.5;
      break;
    case c_Bend:
      if (U == 0 || U == 3) enkelt = StandardBend(V);
      else if (U == 1 || U == 4) enkelt = 0.0111 * V;
      else if (U == 2) enkelt = SegmentBend(V);
      break;
    case c_Tror:
    case c_Kryss:
      if (U == 2) {  // extruded outlet: smoother branch
        enkelt = 0.1;
        stikk = V > 45 ? 0.6 : 0.3;
      } else {
        enkelt = 0.2;
        stikk = V > 45 ? 1.1 : 0.4;
      }
      if (o.RorDelType == c_Kryss) kryss = stikk;
      break;
    case c_Reduksjon:
      if (U == 0 || U == 2) enkelt = Reduksjon(o, 0.5);
      else if (U == 1) enkelt = Reduksjon(o, 0.9);
      else if (U == 3) enkelt = Reduksjon(o, 0.1);
      else if (U == 4) enkelt = Reduksjon(o, 0.3);
      break;
    case c_Ventil:
      if (U >= 0 && U <= MaxVentilType) enkelt = VentilMotstand[U];
      break;
    case c_Tank:
      if ((U >= 0 && U <= 3) || U == 8 || U == 9) enkelt = 0.5;
      else if (U == 4) enkelt = 0.2;
      else if (U == 7) enkelt = 0.6;
      break;
    default:  // pipe, socket, filter, fitting, pump: no single loss
      break;
  }
  o.EnkeltMotstand = enkelt;
  o.StikkMotstand = stikk;
  o.KryssMotstand = kryss;
  return enkelt;
}

bool HydraulikkKalk() {
  RorRecord& o = ValgtObjekt;
  try {
    const int type = o.RorDelType;
    if (Sjekk(o.TrykkTilNaa) < 0) {
      NyAdvarsel(23, "Trykkhøyde inn er negativ");
      if (type != c_Ror) NyAdvarsel(23, "Trykkhøyde mangler");
    }
    const double Q = Sjekk(o.VannMengd[1]);
    if (Q <= 0) {
      NyAdvarsel(20, "Vannmengde inn mangler");
      return false;
    }
    if (Sjekk(Idia) == 0) {
      NyAdvarsel(21, "Innerdiameter er 0");
      return false;
    }
    if (o.MedieNr < 0) {
      NyAdvarsel(22, "Medie ikke valgt");
      return false;
    }

    // Flow split: a tee sends VannMengd[2] out of its branch, a cross
    // [2] and [3]; the rest goes on through the run as [4].
    if (type == c_Tror) {
      o.VannMengd[4] = Sjekk(Q - o.VannMengd[2]);
      o.VannMengd[3] = 0;
    } else if (type == c_Kryss) {
      o.VannMengd[4] = Sjekk(Q - (o.VannMengd[2] + o.VannMengd[3]));
    } else {
      o.VannMengd[4] = Q;
      o.VannMengd[2] = 0;
      o.VannMengd[3] = 0;
    }

    Hastighet = Sjekk(Q / Volum);                             // l/s over l/m = m/s
    Hdia = Sjekk(4 * (Pi * Idia * Idia / 4) / (Pi * Idia));   // full bore: = Idia
    LdivD = Sjekk(o.RorLengde / (Idia / 1000));

    const MedieRecord& medie = Medie(o.MedieNr);
    const double rho = Sjekk(medie.densitet);     // kg/l, relative to water
    const double nu = Sjekk(medie.viskositet);    // m2/s
    if (rho <= 0 || nu <= 0) {
      NyAdvarsel(10, "Medie densitet eller viskositet er ikke spesifisert.");
      return false;
    }
    Reynold = Sjekk(rho * Hastighet * (Idia / 1000) / nu);
    // The same number from l/min, mm and mm2/s: 21220 = 4e9 / (60000 pi).
    Reynold2 = Sjekk(Q * 60 * 21220 / (nu * Idia * 1000000));
    SingulerF = Sjekk(Hastighetshoyde(Hastighet, rho));

    // Explicit approximation of the Colebrook-White formula; roughness in mm.
    const double ruhet = Sjekk(Mat(o.MaterialNr).Ruhet);
    f = Sjekk(5.62 / Sjekk(Potens(Reynold, 0.9)) + (ruhet / 1000) / (3.71 * Idia / 1000));
    const double x = Sjekk(1 / (-2 * Sjekk(Lg(f))));
    FriksjonsFaktor = Sjekk(x * x);

    // Losses through the component. Branch results belong to fittings with
    // branches only; everything else clears them so that no figure of an
    // earlier component is shown for this one.
    double stikkV = 0, kryssV = 0, stikkH = 0, kryssH = 0, tapStikk = 0, tapKryss = 0;
    double friksjon = 0;
    if (type == c_Ror) {
      friksjon = FriksjonsFaktor * LdivD * SingulerF;
    } else if (type >= c_Flens && type <= c_Tank) {
      const double q2 = o.VannMengd[2], q3 = o.VannMengd[3];
      if (q2 > 0 && StikkVolum > 0) stikkV = Sjekk(q2 / StikkVolum);
      if (q3 > 0 && KryssVolum > 0) kryssV = Sjekk(q3 / KryssVolum);
      if (stikkV > 0) stikkH = Sjekk(Hastighetshoyde(stikkV, rho));
      if (kryssV > 0) kryssH = Sjekk(Hastighetshoyde(kryssV, rho));
      friksjon = SingulerF * o.EnkeltMotstand;
      if (q2 > 0) tapStikk = Sjekk(stikkH * o.StikkMotstand);
      if (q3 > 0) tapKryss = Sjekk(kryssH * o.KryssMotstand);
    } else if (type == c_Pumpe) {
      friksjon = SingulerF * o.EnkeltMotstand;
    }
    // A fitting (10) and a type outside the table lose nothing.
    FriksjonsTap = Sjekk(friksjon);
    StikkHastigHet = stikkV;
    Krysshastighet = kryssV;
    StikkSingulerF = stikkH;
    KryssSingulerF = kryssH;
    TapiStikk = tapStikk;
    TapIStikk2 = tapKryss;

    // Under water the surrounding fluid pushes back by the density difference.
    if (o.UnderVann != 0) {
      const double rhoUte = Sjekk(Medie(o.RespirentNr).densitet);
      TetthetsTap = Sjekk((rhoUte - rho) / rho * Sjekk(o.Dybde));
    } else {
      TetthetsTap = 0;
    }

    // The lift is the rise from inlet to outlet of any component: the run's
    // level goes up by it after every type, so every type pays it in head.
    const double loft = Sjekk(o.LofteHoyde * rho);
    if (type == c_Ror) {
      innlopstap = Sjekk(SingulerF * o.InnLopsFaktor);
      utlopstap = Sjekk(SingulerF * o.Utlopsfaktor);
      TotalTap = Sjekk(FriksjonsTap + utlopstap + innlopstap + TetthetsTap + loft);
    } else {
      // inlet and outlet factors are a pipe's: nothing of a pipe before
      innlopstap = 0;
      utlopstap = 0;
      TotalTap = Sjekk(FriksjonsTap + loft);
    }

    if (Sjekk(HullTap) > 0) {
      if (type == c_Filter)
        TotalTap = Sjekk(TotalTap + HullTap);
      else
        NyAdvarsel(103, "Tap i hull på filter er ikke tatt med i totaltap.");
    }

    const double inn = o.TrykkTilNaa;
    double rest;
    if (type == c_Ventil && o.UnderType == 5) {
      // A pressure-reducing valve delivers its set head whatever the loss.
      rest = Sjekk(o.RedTrykk);
      FriksjonsTap = 0;
      TotalTap = 0;
      if (inn < o.RedTrykk) NyAdvarsel(23, "Trykk inn er mindre enn innstilt trykk.");
    } else if (type == c_Tank) {
      const int u = o.UnderType;
      if (u == 0 || u == 2 || u == 3)  // open tank or basin: its own water level
        rest = Sjekk(o.MinTrykkHoyde - FriksjonsTap);
      else if (u == 5 || u == 6)  // separators break the pressure
        rest = 0;
      else  // pressure tanks and manholes carry the inlet head through
        rest = Sjekk(inn - TotalTap);
    } else if (type == c_Pumpe) {
      rest = Sjekk(inn + o.TrykkOkning - loft);
    } else {
      rest = Sjekk(inn - TotalTap);
    }
    resttrykk = rest;
    // the branches leave at the outlet's level too
    RestTrykkStikk = Sjekk(inn - TapiStikk - loft);
    RestTrykkKryss = Sjekk(inn - TapIStikk2 - loft);
    return true;
  } catch (const RegneFeil&) {
    NyAdvarsel(104, "Feil i hydraulisk dimensjonering");
    return false;
  }
}

double GetMaxFlow() {
  int n = 0;
  // Exactly zero residual head at a tried flow: that flow uses up the head
  // exactly and is the answer.
  const double q = Halver(268435456, [] {
    if (resttrykk < 0) return -1;
    if (resttrykk >= 0.004) return 1;
    return 0;  // zero, or less than 4 mm above it
  }, n);
  NyAdvarsel(103, std::to_string(n) + " tester for å finne maksimal vannmengde");
  NyAdvarsel(103, "Reynoldstall = " + DoubleToStr(0, 0, Reynold));
  return q;
}

double GetLaminerFlow(double R) {
  int n = 0;
  const double q = Halver(16777216, [R] {
    if (Reynold > R - 20 && Reynold < R + 20) return 0;
    if (Reynold > R) return -1;
    if (Reynold < R) return 1;
    return 0;  // R is not a number: nothing to steer by
  }, n);
  NyAdvarsel(103, std::to_string(n) + " tester for å finne teynolds tall = " +
                      DoubleToStr(0, 0, Reynold));
  return q;
}

double GetVortexFlow(double H) {
  // Without a bore there is no outlet to draw a vortex through.
  if (!(Idia > 0) || !std::isfinite(Idia) || !std::isfinite(Volum)) {
    NyAdvarsel(21, "Innerdiameter er 0");
    return 0;
  }
  const double h = H / 1000;     // m
  const double d = Idia / 1000;  // m
  const double q = Volum * h / (0.73 * std::sqrt(d));
  return std::isfinite(q) ? q : 0;
}

double MaxSamtidigVannmengde(double sum, double biggest) {
  const double resten = sum - biggest;
  if (!(resten >= 0) || !std::isfinite(resten) || !std::isfinite(biggest)) {
    NyAdvarsel(24, "Kan ikke beregne maksimal samtidig vannmengde");
    return 0;
  }
  return biggest + 0.015 * resten + 0.17 * std::sqrt(resten);
}
