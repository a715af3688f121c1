// Ballast of a pipe laid under water, clamp spacing with thermal expansion,
// and the perforation of a filter pipe, all on the current object.
// Weights per length kg/m, pipe lengths m, diameters and holes mm.
#include <cmath>
#include <numbers>
#include <string>

#include "Rorvar/Matte.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_beregn_intern.h"
#include "app/Felles.h"
#include "app/advarsler.h"

using namespace beregn;

namespace {
constexpr double Pi = std::numbers::pi;
// Density of the concrete in a ballast weight, t/m3 (kg/l).
constexpr double BetongFaktor = 2.4;
}  // namespace

double BetongVaatVekt(double torrVekt, double rho) { return torrVekt * (1 - rho / BetongFaktor); }

bool LoddKalk() {
  RorRecord& o = ValgtObjekt;
  if (o.TorrVekt == 0 && o.VaatVekt == 0 && o.BelastningType == bt_Lodd)
    NyAdvarsel(31, "Tørrvekt eller våtvekt må være større enn 0");

  // Buoyancy per m of the filled and of the empty pipe in the surrounding fluid.
  static const char* const IkkeOppdrift =
      "AVBRYTER KALKULASJON. Ikke nok parametere til å beregne oppdrift i røret.";
  double rho = 0;  // surrounding fluid, kg/l
  try {
    rho = Sjekk(Medie(o.RespirentNr).densitet);
    const double fylt = Sjekk(YVolum * rho - FyltRorVekt);
    const double tom = Sjekk(YVolum * rho - RorVekt);
    OppDrift = fylt;
    OppDriftTomtRor = tom;
  } catch (const RegneFeil&) {
    NyAdvarsel(30, IkkeOppdrift);
    return false;
  }

  if (o.BelastningType == bt_Trad && o.BelastningMetode == bm_Avstand)
    NyAdvarsel(32, "Trådbelastning krever belastning i kg/m eller i %. c/c kan ikke brukes her.");

  try {
    switch (o.BelastningMetode) {
      case bm_Prosent:
        if (o.ProsentB > 0)
          o.KiloBelastning = Sjekk(OppDriftTomtRor / 100 * o.ProsentB);
        else
          NyAdvarsel(33, "Prosent belastning ikke oppgitt");
        break;
      case bm_Kilo:
        if (o.KiloBelastning > 0) {
          // A pipe without buoyancy has no percentage to give.
          if (OppDriftTomtRor == 0) {
            NyAdvarsel(30, IkkeOppdrift);
            return false;
          }
          o.ProsentB = Sjekk(o.KiloBelastning / (OppDriftTomtRor / 100));
        } else {
          NyAdvarsel(34, "Belastning ikke oppgitt");
        }
        break;
      case bm_Avstand:
        if (o.LoddAvstand > 0)
          o.KiloBelastning = Sjekk(o.VaatVekt / o.LoddAvstand);
        else
          NyAdvarsel(35, "C/C avstand er ikke oppgitt");
        break;
      default:
        break;
    }
  } catch (const RegneFeil&) {
    NyAdvarsel(30, "AVBRYTER KALKULASJON");
    return false;
  }

  if (!(o.LengdeUV > 0)) NyAdvarsel(37, "Lengde under vann ikke oppgitt.");

  try {
    if (o.BelastningType == bt_Lodd) {
      if (o.VaatVekt == 0) {
        if (o.TorrVekt <= 0) {
          NyAdvarsel(39, "Mangler tørrvekt og våtvekt. Et av parameterene må oppgies.");
          return false;
        }
        const double vaat = Sjekk(BetongVaatVekt(o.TorrVekt, rho));
        if (!(vaat > 0)) {
          NyAdvarsel(30, "AVBRYTER KALKULASJON. Betonglodd synker ikke i dette mediet.");
          return false;
        }
        o.VaatVekt = vaat;
        NyAdvarsel(103, "våtvekt kalkulert med betongfaktor på " + DoubleToStr(0, 0, BetongFaktor));
      }
      if (!(o.KiloBelastning > 0)) {
        NyAdvarsel(38, "Avbryter kalkulasjon pga. manglende data. Belastning er ikke kalkulert");
        return false;
      }
      const double avstand = Sjekk(o.VaatVekt / o.KiloBelastning);  // m between weights
      const double antall = Sjekk(std::trunc(Sjekk(o.LengdeUV / avstand)) + 1);
      const double xD = Sjekk(avstand / (o.Diameter / 1000));
      o.LoddAvstand = avstand;
      AntallLodd = antall;
      AvstandxD = xD;
    } else if (o.BelastningType == bt_Trad) {
      if (!(o.TradVekt > 0)) {
        NyAdvarsel(36, "Trådvekt er ikke oppgitt");
      } else {
        const double q = Sjekk(o.KiloBelastning / o.TradVekt);  // m of wire per m of pipe
        TradVind = Sjekk((1000 * q - 1) / (Pi * o.Diameter));   // turns per m
        blyprm = q;
      }
    }
    TotalBelastning = Sjekk(o.KiloBelastning * o.LengdeUV);
  } catch (const RegneFeil&) {
    NyAdvarsel(30, "AVBRYTER KALKULASJON");
    return false;
  }
  return true;
}

bool HentKlammerData() {
  const RorRecord& o = ValgtObjekt;
  // No protected block is given here; a failure is reported like one and
  // ends only this calculation.
  try {
    const double fluid = Sjekk(Volum * Sjekk(Medie(o.MedieNr).densitet));  // kg/m when full
    KlammerVekt = Sjekk(RorVekt + fluid);
    KlammerVekt2 = FyltRorVekt2 = Sjekk(o.FyllingsGrad / 100 * fluid + RorVekt);

    const double A = Sjekk(Potens(o.Diameter / 10, 4));  // cm4
    const double B = Sjekk(Potens(Idia / 10, 4));

    if (!(o.NedBoyning > 0)) {
      NyAdvarsel(51, "Mangler prosentvis nedbøyning, avbryter kalkulasjon");
      return false;
    }
    if (!(o.Emodul > 0)) {
      NyAdvarsel(51, "Mangler e-modul for bøyning, avbryter kalkulasjon");
      return false;
    }

    // Beam fixed at both ends; 6 pi written out as the program always had it.
    const double K =
        Sjekk(o.Emodul * 1000000 * 18.84955592153876 * (A - B) * (o.NedBoyning / 100) *
              (o.Diameter / 10));
    KlammerLengde = Sjekk(Potens(Sjekk(K / KlammerVekt), 0.25));
    KlammerAvstand = Sjekk(Potens(Sjekk(K / KlammerVekt2), 0.25));

    if (!(o.RorLengde > 0)) {
      NyAdvarsel(7, "Rørlengde er ikke oppgitt");
      return false;
    }
    // Clamp counts are not rounded.
    AntallKlammer = Sjekk(o.RorLengde / Sjekk(KlammerLengde / 1000) + 1);
    VektPrKlammer = Sjekk(FyltRorVekt * o.RorLengde / AntallKlammer);
    AntallKlammer2 = Sjekk(o.RorLengde / Sjekk(KlammerAvstand / 1000) + 1);
    VektPrKlammer2 = Sjekk(FyltRorVekt2 * o.RorLengde / AntallKlammer2);
    InnleggBredde = Sjekk(o.Diameter / 10);

    if (o.MinTemperatur > o.MaxTemperatur) {
      NyAdvarsel(53, "Makstemperatur er større enn minimumtemperatur");
      TotalEkspansjon = LoopLengde = LoopHoyde = BoyeAvstand = 0;
      return false;
    }
    const double dT = Sjekk(o.MaxTemperatur - o.MinTemperatur);
    const double alfa = Sjekk(Mat(o.MaterialNr).Utvidelse);  // mm per m and deg C
    Ekspansjon = Sjekk(dT * alfa * MOmkrets / 1000);
    BoyeRadius = 40;  // loop bending radius as a multiple of D
    TotalEkspansjon = Sjekk(o.RorLengde * alfa * dT);

    const double leg = 40 * o.Diameter;
    if (leg < TotalEkspansjon) {
      NyAdvarsel(52, "Looplengde kan ikke beregnes");
      return false;
    }
    LoopLengde = Sjekk(KatetLengde(leg, leg - TotalEkspansjon));
    LoopHoyde = Sjekk(o.Diameter * 3 * Ekspansjon);
    BoyeAvstand = Sjekk(std::sqrt(TotalEkspansjon * o.Diameter) * 10);
    return true;
  } catch (const RegneFeil&) {
    NyAdvarsel(50, "AVBRYTER KALKULASJON");
    return false;
  }
}

bool FilterKalk() {
  RorRecord& o = ValgtObjekt;
  try {
    if (!(o.HullDiameter > 0)) {
      NyAdvarsel(60, "Hulldiameter er ikke oppgitt.");
      return false;
    }
    HullAreal = Sjekk(Pi * (o.HullDiameter / 2) * (o.HullDiameter / 2));  // mm2

    if (!(o.GangerAreal > 0)) {
      NyAdvarsel(65, "Ganger areal er ikke oppgitt.");
      return false;
    }
    // Holes for a total hole area of GangerAreal times the bore; not rounded.
    AntallHull = Sjekk(Iareal / HullAreal * o.GangerAreal);

    if (!(o.PerforertDel > 0)) {
      NyAdvarsel(64, "Perforert del er ikke oppgitt.");
      return false;
    }
    if (!(o.HullAvstand > 0)) {
      NyAdvarsel(63, "Avstand mellom hull er ikke oppgitt.");
      return false;
    }
    const double paRekke = Sjekk(std::trunc(Sjekk(Omkrets * o.PerforertDel / o.HullAvstand)) + 1);
    const double rekker = Sjekk(std::trunc(Sjekk(AntallHull / std::trunc(paRekke))) + 1);
    HullPaRekke = paRekke;
    HullRekker = rekker;
    TotalHull = Sjekk(paRekke * rekker);

    if (!(o.HullVinkel > 0)) {
      NyAdvarsel(62, "Vinkel mellom hullrekker er ikke oppgitt.");
      return false;
    }
    if (o.HullDiameter + o.VeggTykkelse > o.HullAvstand)
      NyAdvarsel(61, "Hullavstand bør økes, røret er for svekket.");

    HullLengde = Sjekk(Sinus(o.HullVinkel) * o.HullAvstand);    // axial row pitch, mm
    SilLengde = Sjekk((HullRekker + 1) * HullLengde);           // perforated length, mm
    SilAreal = Sjekk(HullAreal * TotalHull / 100);              // cm2
    PerfPros = Sjekk(HullAreal * TotalHull / (SilLengde * Omkrets) * 100);

    const double Q = o.VannMengd[1];
    if (!(Q > 0)) {
      NyAdvarsel(66, "Vannmengde inn mangler");
      return false;
    }
    HullVannmengd = Sjekk(Q / TotalHull);  // l/s per hole
    o.VannMengd[4] = Q;
    o.VannMengd[2] = 0;
    o.VannMengd[3] = 0;

    HullHastighet = Sjekk(HullVannmengd / (HullAreal / 1000));  // m/s
    const double rho = Sjekk(Medie(o.MedieNr).densitet);
    SingulerF = Sjekk(HullHastighet * HullHastighet / (2 * G) * rho);
    TapPrHull = Sjekk(SingulerF * o.MotstandHull);
    HullTap = TapPrHull;  // the hydraulics add it to the filter's total loss
    return true;
  } catch (const RegneFeil&) {
    NyAdvarsel(60, "AVBRYTER KALKULASJON");
    return false;
  }
}
