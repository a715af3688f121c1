/*
 * Dimensions the current object ValgtObjekt, then runs the calculations selected for it. Kalkuler
 * checks diameter, material and wall, finds the nominal-size row with FinnNominellDiameter, takes
 * the wall thickness from a pressure class (SPN) or an SDR (SDRS), and writes geometry, weights,
 * lengths and slope to ValgtObjekt and to the shared result variables that the later calculations
 * read. The dimension rows are parallel arrays indexed by DiameterValg. There is a writable set
 * and a built-in set built from the same value lists, and NullstillDimensjonTabeller copies the
 * built-in set back. Each selected calculation runs inside KjorBeregning, so a failure in one does
 * not stop the rest, and KalkulertVarsel, when installed, is called last.
 */
#include "Rorvar/Rorvar_dimensjon.h"

#include <cmath>
#include <cstring>

#include "Rorvar/Matte.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_beregn_intern.h"
#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "refdata/tabeller.h"

using beregn::AlleEndelige;

// ---- Built-in dimension tables ----
// Each column once; the writable table and its built-in copy (for resetting
// after a flange file) both start from it.
#define ND_VERDIER 6, 8, 10, 15, 20, 25, 32, 40, 50, 65, 80, 100, 100, 125, 150, 150, 200, 200, 250, 250, 300, 350, 400, 450, 500, 550, 600, 700, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000
#define PLASTDIM_VERDIER 10, 12, 16, 20, 25, 32, 40, 50, 63, 75, 90, 110, 125, 140, 160, 180, 200, 225, 250, 280, 315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000, 1200, 1400, 1600, 1800, 2000
// A 0 in an outer-diameter series can never be at least a positive diameter, so
// FinnNominellDiameter never picks that row for this series.
#define DUKTILDIM_VERDIER 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 98, 118, 0, 144, 170, 0, 222, 0, 274, 0, 326, 378, 429, 0, 532, 0, 635, 738, 842, 945, 1048, 1255, 1462, 1668, 1875, 2082
#define STAALDIM_VERDIER 10.2, 13.5, 17.2, 21.3, 26.9, 33.7, 42.4, 48.3, 60.3, 76.1, 88.9, 114.3, 127, 139.7, 168.3, 177.8, 193.7, 219.1, 244.5, 273, 323.9, 355.6, 406.4, 457.2, 508, 558.8, 610, 711, 813, 900, 1000, 1200, 1400, 1600, 1800, 2000
#define KOBBERDIA_VERDIER 10, 12, 15, 20, 22, 35, 42, 54, 70, 76.1, 88.9, 108, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
#define FLENSETYKKELSE_VERDIER 8, 10, 12, 14, 14, 16, 16, 16, 16, 16, 18, 18, 18, 18, 18, 18, 20, 20, 22, 26, 26, 28, 32, 36, 36, 44, 44, 50, 56, 68, 68, 80, 0, 0, 0, 0
#define FLENSETYKKELSEPP_VERDIER 0, 0, 0, 12, 12, 16, 16, 18, 18, 18, 18, 18, 18, 24, 24, 24, 24, 24, 30, 30, 34, 42, 46, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
#define KRAGETYKKELSE_VERDIER 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 17, 18, 18, 18, 18, 20, 24, 24, 25, 25, 25, 30, 33, 46, 46, 50, 50, 50, 52, 55, 0, 0, 0, 0, 0, 0
#define FLENSYDIA_VERDIER 0, 0, 90, 95, 105, 115, 140, 150, 165, 168, 200, 220, 220, 250, 285, 285, 340, 340, 295, 395, 445, 505, 565, 615, 670, 0, 780, 895, 1015, 1115, 1230, 1455, 1675, 1915, 2115, 2325
#define HULLSIRKEL_VERDIER 50, 55, 60, 65, 75, 85, 100, 110, 125, 145, 160, 180, 180, 210, 240, 240, 295, 295, 350, 350, 400, 460, 515, 565, 620, 675, 725, 840, 950, 1050, 1160, 1380, 1550, 1820, 2020, 2230
#define BOLTDIA_VERDIER 12, 12, 12, 12, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 20, 20, 20, 20, 20, 20, 20, 20, 24, 24, 24, 27, 27, 27, 30, 30, 33, 36, 39, 45, 45, 45
#define BOLTHULL_VERDIER 14, 14, 14, 14, 18, 18, 18, 18, 18, 18, 18, 18, 18, 18, 22, 22, 22, 22, 22, 22, 22, 22, 26, 26, 26, 30, 30, 30, 33, 33, 36, 39, 42, 48, 48, 48
#define ANTBOLTER_VERDIER 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 8, 8, 8, 8, 8, 8, 8, 8, 8, 12, 12, 16, 16, 20, 20, 20, 20, 24, 24, 28, 28, 32, 36, 40, 44, 48
#define FLENSEVEKT_VERDIER 0, 0, 0, 0.662, 0.747, 1.01, 1.5, 1.71, 2, 2.41, 3, 3.26, 3.06, 4.07, 5.05, 4.66, 6.7, 6.7, 9.09, 8.7, 12.5, 18.3, 24.4, 35.4, 32.5, 51.5, 47.2, 71.5, 101, 120, 157, 235, 0, 0, 0, 0
#define KRAGESIRKEL_VERDIER 0, 25, 30, 32, 38, 45, 55, 66, 78, 92, 108, 128, 135, 158, 178, 188, 225, 238, 273, 294, 329, 376, 430, 482, 533, 618, 645, 740, 843, 947, 1050, 1260, 1480, 1680, 1880, 2080
#define KRAGESIRKELPP_VERDIER 0, 0, 0, 28, 34, 42, 51, 62, 78, 92, 108, 128, 135, 158, 178, 188, 235, 238, 288, 294, 338, 376, 430, 479, 530, 615, 642, 0, 0, 0, 0, 0, 0, 0, 0, 0
#define MINKRAGE_VERDIER 0, 0, 0, 0, 0, 0, 0, 0, 40, 56, 72, 95, 95, 117, 146, 146, 196, 196, 243, 243, 292, 333, 382, 430, 475, 0, 570, 670, 765, 875, 980, 0, 0, 0, 0, 0
#define MAXKRAGE_VERDIER 0, 0, 0, 0, 0, 0, 0, 0, 62, 75, 91, 116, 116, 144, 171, 171, 223, 223, 276, 276, 327, 359, 410, 662, 513, 0, 616, 0, 0, 0, 0, 0, 0, 0, 0, 0
#define KRAGEVINKEL_VERDIER 0, 0, 0, 0, 0, 0, 0, 0, 45, 40, 35, 30, 30, 25, 20, 20, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 0, 0, 0, 0, 0
#define SLUSEBREDDE_VERDIER 0, 0, 0, 0, 0, 120, 140, 140, 150, 170, 180, 180, 200, 200, 210, 210, 230, 230, 250, 250, 270, 550, 600, 650, 700, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0
#define VENTILBREDDE_VERDIER 0, 0, 0, 0, 0, 0, 0, 33, 43, 46, 46, 52, 52, 56, 56, 56, 60, 60, 68, 68, 78, 78, 102, 114, 127, 0, 154, 0, 0, 0, 0, 0, 0, 0, 0, 0
#define LODDVEKT1_VERDIER 0, 0, 0, 0, 0, 7, 7, 7, 7, 7, 7.5, 11, 11, 25, 30, 35, 48, 62, 75, 85, 115, 145, 200, 200, 330, 390, 495, 720, 729, 2380, 1000, 1000, 0, 0, 0, 0

namespace {
// Built-in rows, filled from the same lists as the writable tables below, so both sets start
// equal.
const int16_t ND0[AntallDimensjoner] = {ND_VERDIER};
const uint16_t PlastDim0[AntallDimensjoner] = {PLASTDIM_VERDIER};
const uint16_t DuktilDim0[AntallDimensjoner] = {DUKTILDIM_VERDIER};
const double StaalDim0[AntallDimensjoner] = {STAALDIM_VERDIER};
const double KobberDia0[AntallDimensjoner] = {KOBBERDIA_VERDIER};
const uint8_t FlenseTykkelse0[AntallDimensjoner] = {FLENSETYKKELSE_VERDIER};
const uint8_t FlenseTykkelsePP0[AntallDimensjoner] = {FLENSETYKKELSEPP_VERDIER};
const uint8_t KrageTykkelse0[AntallDimensjoner] = {KRAGETYKKELSE_VERDIER};
const int16_t FlensYdia0[AntallDimensjoner] = {FLENSYDIA_VERDIER};
const uint16_t Hullsirkel0[AntallDimensjoner] = {HULLSIRKEL_VERDIER};
const int16_t BoltDia0[AntallDimensjoner] = {BOLTDIA_VERDIER};
const int16_t BoltHull0[AntallDimensjoner] = {BOLTHULL_VERDIER};
const int16_t AntBolter0[AntallDimensjoner] = {ANTBOLTER_VERDIER};
const double FlenseVekt0[AntallDimensjoner] = {FLENSEVEKT_VERDIER};
const uint16_t KrageSirkel0[AntallDimensjoner] = {KRAGESIRKEL_VERDIER};
const uint16_t KrageSirkelPP0[AntallDimensjoner] = {KRAGESIRKELPP_VERDIER};
const uint16_t MinKrage0[AntallDimensjoner] = {MINKRAGE_VERDIER};
const uint16_t MaxKrage0[AntallDimensjoner] = {MAXKRAGE_VERDIER};
const uint16_t KrageVinkel0[AntallDimensjoner] = {KRAGEVINKEL_VERDIER};
const int16_t SluseBredde0[AntallDimensjoner] = {SLUSEBREDDE_VERDIER};
const int16_t VentilBredde0[AntallDimensjoner] = {VENTILBREDDE_VERDIER};
const double LoddVekt10[AntallDimensjoner] = {LODDVEKT1_VERDIER};
}  // namespace

// Writable rows, indexed by DiameterValg in MekKalk and by row number in FinnNominellDiameter.
int16_t ND[AntallDimensjoner] = {ND_VERDIER};
uint16_t PlastDim[AntallDimensjoner] = {PLASTDIM_VERDIER};
uint16_t DuktilDim[AntallDimensjoner] = {DUKTILDIM_VERDIER};
double StaalDim[AntallDimensjoner] = {STAALDIM_VERDIER};
double KobberDia[AntallDimensjoner] = {KOBBERDIA_VERDIER};
uint8_t FlenseTykkelse[AntallDimensjoner] = {FLENSETYKKELSE_VERDIER};
uint8_t FlenseTykkelsePP[AntallDimensjoner] = {FLENSETYKKELSEPP_VERDIER};
uint8_t KrageTykkelse[AntallDimensjoner] = {KRAGETYKKELSE_VERDIER};
int16_t FlensYdia[AntallDimensjoner] = {FLENSYDIA_VERDIER};
uint16_t Hullsirkel[AntallDimensjoner] = {HULLSIRKEL_VERDIER};
int16_t BoltDia[AntallDimensjoner] = {BOLTDIA_VERDIER};
int16_t BoltHull[AntallDimensjoner] = {BOLTHULL_VERDIER};
int16_t AntBolter[AntallDimensjoner] = {ANTBOLTER_VERDIER};
double FlenseVekt[AntallDimensjoner] = {FLENSEVEKT_VERDIER};
uint16_t KrageSirkel[AntallDimensjoner] = {KRAGESIRKEL_VERDIER};
uint16_t KrageSirkelPP[AntallDimensjoner] = {KRAGESIRKELPP_VERDIER};
uint16_t MinKrage[AntallDimensjoner] = {MINKRAGE_VERDIER};
uint16_t MaxKrage[AntallDimensjoner] = {MAXKRAGE_VERDIER};
uint16_t KrageVinkel[AntallDimensjoner] = {KRAGEVINKEL_VERDIER};
int16_t SluseBredde[AntallDimensjoner] = {SLUSEBREDDE_VERDIER};
int16_t VentilBredde[AntallDimensjoner] = {VENTILBREDDE_VERDIER};
double LoddVekt1[AntallDimensjoner] = {LODDVEKT1_VERDIER};

// Inch labels, one per row and in the same order as ND.
const char* const TommeDia[AntallDimensjoner] = {"1/8", "1/4", "3/8", "1/2", "3/4", "1", "1 1/4", "1 1/2", "2", "2 1/2", "3", "4", "5", "5", "6", "6", "8", "8", "10", "10", "12", "14", "16", "18", "20", "22", "24", "28", "32", "36", "40", "48", "56", "64", "72", "80"};
// Each memcpy uses the size of the destination, which is correct only while each writable table
// and its built-in copy keep the same element type and length.
void NullstillDimensjonTabeller() {
  std::memcpy(ND, ND0, sizeof ND);
  std::memcpy(PlastDim, PlastDim0, sizeof PlastDim);
  std::memcpy(DuktilDim, DuktilDim0, sizeof DuktilDim);
  std::memcpy(StaalDim, StaalDim0, sizeof StaalDim);
  std::memcpy(KobberDia, KobberDia0, sizeof KobberDia);
  std::memcpy(FlenseTykkelse, FlenseTykkelse0, sizeof FlenseTykkelse);
  std::memcpy(FlenseTykkelsePP, FlenseTykkelsePP0, sizeof FlenseTykkelsePP);
  std::memcpy(KrageTykkelse, KrageTykkelse0, sizeof KrageTykkelse);
  std::memcpy(FlensYdia, FlensYdia0, sizeof FlensYdia);
  std::memcpy(Hullsirkel, Hullsirkel0, sizeof Hullsirkel);
  std::memcpy(BoltDia, BoltDia0, sizeof BoltDia);
  std::memcpy(BoltHull, BoltHull0, sizeof BoltHull);
  std::memcpy(AntBolter, AntBolter0, sizeof AntBolter);
  std::memcpy(FlenseVekt, FlenseVekt0, sizeof FlenseVekt);
  std::memcpy(KrageSirkel, KrageSirkel0, sizeof KrageSirkel);
  std::memcpy(KrageSirkelPP, KrageSirkelPP0, sizeof KrageSirkelPP);
  std::memcpy(MinKrage, MinKrage0, sizeof MinKrage);
  std::memcpy(MaxKrage, MaxKrage0, sizeof MaxKrage);
  std::memcpy(KrageVinkel, KrageVinkel0, sizeof KrageVinkel);
  std::memcpy(SluseBredde, SluseBredde0, sizeof SluseBredde);
  std::memcpy(VentilBredde, VentilBredde0, sizeof VentilBredde);
  std::memcpy(LoddVekt1, LoddVekt10, sizeof LoddVekt1);
}

// ---- Series tables ----
const double PlastPN[MaxPlastPN + 1] = {2.5, 3.2, 4, 6, 6.3, 10, 16};
// SDRListe and RorSerie125 are parallel: step 12 of Kalkuler maps SDRListe[i] to RorSerie125[i],
// so SDR 17 gives 8. Each RorSerie125 entry equals (SDR - 1) / 2 for its SDR.
const double StaalS[MaxStaalS + 1] = {2.3, 2.6, 3.2, 4.5, 5, 6.3, 8.8, 10, 12.5};
const double SDRListe[MaxSDRListe + 1] = {41, 33, 26, 21, 17.6, 17, 13.6, 11, 9, 7.4, 6};
const double RorSerie125[MaxSDRListe + 1] = {20, 16, 12.5, 10, 8.3, 8, 6.3, 5, 4, 3.2, 2.5};

// Linear search for an exact bolt size; for example, bolt size 16 gives 24.
int32_t NokkelViddeFor(int boltDia) {
  // Metric bolt size -> wrench size across flats, mm.
  static const int16_t tabell[][2] = {
      {5, 8},     {6, 10},    {7, 11},    {8, 13},    {10, 17},   {12, 19},   {14, 22},
      {16, 24},   {20, 30},   {22, 32},   {24, 36},   {27, 41},   {30, 46},   {33, 50},
      {36, 55},   {39, 60},   {42, 65},   {45, 70},   {48, 75},   {52, 80},   {56, 85},
      {60, 90},   {64, 95},   {68, 100},  {72, 105},  {76, 110},  {80, 115},  {85, 120},
      {90, 130},  {95, 135},  {100, 145}, {105, 150}, {110, 155}, {115, 165}, {120, 170},
      {125, 180}};
  for (const auto& r : tabell)
    if (r[0] == boltDia) return r[1];
  // Bolt sizes not in the list give 0, which is stored as NokkelVidde unchanged.
  return 0;
}


// Null until the program installs a handler. Kalkuler calls it only when it reaches its end, not
// after an early return.
KalkulertFunc KalkulertVarsel = nullptr;

namespace {

// Message categories of the dimensioning (prefix "OBJEKT: ").
constexpr int katAvbryter = 0, katMateriale = 1, katDiameter = 2, katVegg = 3,
              katReduksjon = 4, katStikk = 5, katByggelengde = 6, katRorlengde = 7,
              katSerie = 8;

// A negative number means no material was chosen. Every index into Materiale in this file is
// guarded by this check.
bool MaterialGyldig(int32_t nr) { return nr >= 0 && nr < MaterialTabellStr; }

// Up to the next 0.1 mm. A quotient that is a whole number of tenths except
// for binary rounding (e.g. 12.3 held as 12.300000000000001) stays where it is.
double OppTilTiendel(double x) {
  // Worked example: x = 1.234 gives r = 12.34, which is not near 12, so r becomes 13 and the
  // result is 1.3. With x = 12.3, r is 123 apart from binary rounding and snaps to 123, so the
  // result stays 12.3.
  double r = x * 10;
  const double n = std::nearbyint(r);
  if (std::fabs(r - n) <= 1e-9 * std::fmax(1.0, std::fabs(r)))
    r = n;
  else if (r != std::trunc(r))
    r = std::trunc(r) + 1;
  return r / 10;
}

// Runs one of the selected calculations; a failure inside it must not stop
// the ones after it.
template <typename F>
void KjorBeregning(F beregning) {
  // Catches anything, including RegneFeil from Sjekk, Medie or Mat, and reports it. The
  // calculation's own return value is discarded.
  try {
    beregning();
  } catch (...) {
    NyAdvarsel(katAvbryter, "AVBRYTER KALKULASJON");
  }
}

}  // namespace

// Returns the material's MRS divided by 10, or 0 for an invalid material. Used only for the
// bending radii in Kalkuler.
double MRSOmform() {
  if (!MaterialGyldig(ValgtObjekt.MaterialNr)) return 0;
  return Materiale[ValgtObjekt.MaterialNr].MRS / 10;
}

// Wall thickness D·P / (20·Sigma + P), rounded up to 0.1 mm. For example, D 110 with P 10 and
// Sigma 8 gives 1100 / 170 = 6.47, so 6.5. Each of the three calls in step 9 gives its own warning
// when P is 0.
double SPN(double D, double P) {
  if (P == 0) {
    NyAdvarsel(katSerie, "Mangler trykklasse, må være større en 0");
    return 0;
  }
  // An invalid material returns 0 without a warning. Step 10 of Kalkuler then reports the missing
  // wall.
  if (!MaterialGyldig(ValgtObjekt.MaterialNr)) return 0;
  const double sigma = Materiale[ValgtObjekt.MaterialNr].Sigma;  // MPa; P in bar
  return OppTilTiendel(D * P / (20 * sigma + P));
}

// Wall thickness Diameter / SDR, rounded up to 0.1 mm; for example, 110 / 17 = 6.47 gives 6.5.
double SDRS(double SDR, double Diameter) {
  if (SDR <= 0) {
    NyAdvarsel(katSerie, "Mangler SDR, må være større enn 0");
    return 0;
  }
  return OppTilTiendel(Diameter / SDR);
}

// Walks the rows from the smallest up and stops at the first one whose outer diameter in the
// material's series is at least Diameter while its ND is not above Diameter. For example, Diameter
// 110 with PlastDim gives row 11, so NominellDia is 100 and DiameterValg is 11. When no row fits,
// nothing is written.
void FinnNominellDiameter() {
  RorRecord& o = ValgtObjekt;
  if (!MaterialGyldig(o.MaterialNr)) return;
  const uint16_t type = Materiale[o.MaterialNr].MaterialType;
  for (int i = 0; i <= MaxDimensjoner; ++i) {
    double serie;
    if (type == 1 || type == 2)
      serie = PlastDim[i];
    else if (type == 5)
      serie = DuktilDim[i];
    else
      serie = StaalDim[i];
    if (serie >= o.Diameter && ND[i] <= o.Diameter) {
      o.NominellDia = ND[i];
      o.DiameterValg = static_cast<int16_t>(i);
      return;
    }
  }
}

// Reads the flange rows at DiameterValg and writes NokkelVidde, BoltLengde, D4 and PolarMoment.
// Worked example for row 11: (18 + 18 + 12.5) · 2 / 5 = 19.4, which rounds to 19, so BoltLengde is
// 95.
bool MekKalk() {
  const RorRecord& o = ValgtObjekt;
  // A stored DiameterValg outside the tables never indexes them.
  if (o.NominellDia <= 0 || o.DiameterValg < 0 || o.DiameterValg > MaxDimensjoner) {
    NyAdvarsel(katDiameter, "Kan ikke beregne Nominell diameter");
    return false;
  }
  const int i = o.DiameterValg;
  NokkelVidde = NokkelViddeFor(BoltDia[i]);
  // Bolt lengths come in steps of 5 mm.
  BoltLengde = std::nearbyint((FlenseTykkelse[i] + KrageTykkelse[i] + 12.5) * 2 / 5) * 5;
  const double d = o.Diameter - 2 * o.VeggTykkelse;
  D4 = Potens(o.Diameter / 1000, 4) - Potens(d / 1000, 4);  // m4
  PolarMoment = M_PI * D4;
  return true;
}

bool Kalkuler() {
  RorRecord& o = ValgtObjekt;

  // 1. Resistance coefficients from the type, before any other check.
  if (GetRegBoolean(SetFittingXFluxentaKey)) {
    if (!GetRegBoolean(SetFittingXFluxentaNullKey) || o.EnkeltMotstand == 0) MotstandsTal();
  }
  // 2.
  if (!o.Kalkuler) return false;
  // 3.
  if (o.MaterialNr < 0) NyAdvarsel(katMateriale, "Materiale ikke valgt");
  // 4. A diameter that is no number counts as missing.
  if (o.Diameter == 0 || !std::isfinite(o.Diameter)) {
    NyAdvarsel(katDiameter, "Mangler diameter.");
    return false;
  }
  // A negative number was already reported in step 3, so here only a number past the table adds a
  // warning. Both cases stop, because the Materiale lookup below needs a valid index.
  if (!MaterialGyldig(o.MaterialNr)) {
    if (o.MaterialNr >= MaterialTabellStr) NyAdvarsel(katMateriale, "Materiale ikke valgt");
    return false;
  }
  const MaterialRec& mat = Materiale[o.MaterialNr];

  // 5. A component's length is its building length.
  if (o.RorDelType > 0 && o.ByggeLengde > 0) o.RorLengde = o.ByggeLengde / 1000;
  // 6.-8.
  FinnNominellDiameter();
  // For series 5 the wall is derived from the row that was just found. For example, Diameter 118
  // gives NominellDia 100 and a wall of 9.
  if (mat.MaterialType == 5) o.VeggTykkelse = (o.Diameter - o.NominellDia) / 2;
  // This MekKalk runs before step 9 sets the wall, so D4 uses the wall the record already held.
  if (o.NominellDia > 0)
    MekKalk();
  else
    NyAdvarsel(katDiameter, "Kan ikke beregne Nominell diameter");

  // 9. Wall thicknesses.
  if (o.BrukPN == bp_PN) {
    // With BrukPN neither PN nor SDR, the stored wall thicknesses are used as they are. In the PN
    // branch, a RedDim or KryssDim of 0 gives a wall of 0.
    o.VeggTykkelse = SPN(o.Diameter, o.PN);
    o.RedVeggtykkelse = SPN(o.RedDim, o.PN);
    o.KryssVeggtykkelse = SPN(o.KryssDim, o.PN);
  } else if (o.BrukPN == bp_SDR) {
    o.VeggTykkelse = SDRS(o.SDR, o.Diameter);
    // A branch or cross diameter that is not positive leaves its stored wall thickness unchanged.
    if (o.RedDim > 0) o.RedVeggtykkelse = SDRS(o.SDR, o.RedDim);
    if (o.KryssDim > 0) o.KryssVeggtykkelse = SDRS(o.SDR, o.KryssDim);
  }
  // 10. Written so that a wall that is no number fails too.
  if (!(o.VeggTykkelse > 0) || 2 * o.VeggTykkelse >= o.Diameter) {
    // A wall of 55 on a diameter of 110 leaves no bore and is rejected here, the same as a missing
    // wall.
    NyAdvarsel(katVegg, "Veggtykkelse er feil elle mangler.");
    return false;
  }
  // 11.-12.
  SRD = std::nearbyint(o.Diameter / o.VeggTykkelse * 10) / 10;
  if (o.BrukPN != bp_SDR) o.SDR = SRD;
  // Only an exact match writes RorSerie. A value such as 16.9 matches no entry, and RorSerie is
  // then left as it was.
  for (int i = 0; i <= MaxSDRListe; ++i)
    if (SDRListe[i] == o.SDR) RorSerie = RorSerie125[i];

  // 13. Outer geometry.
  Omkrets = M_PI * o.Diameter;
  YRadius = o.Diameter / 2;
  YAreal = M_PI * YRadius * YRadius;
  // Perimeter in m, which is the outer surface in m² per metre of pipe. The total multiplies it by
  // RorLengde in m.
  YtreAreal = Omkrets / 1000;
  YtreArealTotal = YtreAreal * o.RorLengde;
  IRadius = (o.Diameter - 2 * o.VeggTykkelse) / 2;

  // 14.
  if ((o.RorDelType == c_Tror || o.RorDelType == c_Kryss || o.RorDelType == c_Reduksjon) &&
      !(o.RedDim > 0)) {
    if (o.RorDelType == c_Reduksjon)
      NyAdvarsel(katReduksjon, "Redusert diameter mangler");
    else
      NyAdvarsel(katStikk, "Diameter på stikk mangler");
  }

  // 15. Inner geometry and weights.
  StikkIRadius = (o.RedDim - 2 * o.RedVeggtykkelse) / 2;
  KryssIRadius = (o.KryssDim - 2 * o.KryssVeggtykkelse) / 2;
  Idia = 2 * IRadius;
  Mdia = (Idia + o.Diameter) / 2;
  MOmkrets = M_PI * Mdia;
  Iareal = M_PI * IRadius * IRadius;
  IndreAreal = M_PI * Idia / 1000;
  IndreArealTotal = IndreAreal * o.RorLengde;
  StikkIareal = M_PI * StikkIRadius * StikkIRadius;
  KryssIAreal = M_PI * KryssIRadius * KryssIRadius;
  // For D 110 with a wall of 6.5: 9503.3 − 7389.8 = 2113.5 mm², giving 21.1 cm². With density 0.95
  // that is about 2.0 kg/m, and Volum is 7.39 l/m.
  SnittFlate = (YAreal - Iareal) / 100;     // cm2
  RorVekt = SnittFlate * mat.Densitet / 10;  // kg/m with g/cm3
  Volum = Iareal / 1000;                     // l/m
  YVolum = YAreal / 1000;
  KryssVolum = KryssIAreal / 1000;
  StikkVolum = StikkIareal / 1000;
  // Only material type 1 gets bending radii. Other types clear all three, so no values from an
  // earlier object remain.
  if (mat.MaterialType == 1) {
    // Minimum bending radii of a partly crystalline thermoplastic, m.
    const double M = MRSOmform();
    RorBoy1 = M * (SRD - 1) * SRD / 1.12 * (o.Diameter / 1000);
    RorBoy2 = M * (o.Diameter / 1000) * 33 * ((SRD + 22) / 3 / 11);
    RorBoy3 = M * (Mdia / 2) * 0.04;
  } else {
    RorBoy1 = RorBoy2 = RorBoy3 = 0;
  }
  // Checked after the values are written. A non-finite one stops Kalkuler before the lengths and
  // the selected calculations.
  if (!AlleEndelige({Omkrets, YAreal, YtreArealTotal, StikkIRadius, KryssIRadius, Iareal,
                     IndreArealTotal, StikkIareal, KryssIAreal, RorVekt, RorBoy1, RorBoy2,
                     RorBoy3})) {
    NyAdvarsel(katAvbryter, "AVBRYTER KALKULASJON");
    return false;
  }

  // 16. Lengths. Figures that cannot be computed are cleared rather than
  // left over from the previous object.
  TotalVolum = TotalRorvekt = AntallRor = VektPrRor = 0;
  if (o.RorLengde > 0) {
    TotalVolum = Volum * o.RorLengde;
    TotalRorvekt = RorVekt * o.RorLengde;
    if (o.ByggeLengde > 0) {
      // Not rounded: 100 m of pipe in 6000 mm lengths gives 16.67.
      AntallRor = o.RorLengde / (o.ByggeLengde / 1000);
      VektPrRor = (o.ByggeLengde / 1000) * RorVekt;
    } else if (o.RorDelType == c_Ror) {
      NyAdvarsel(katByggelengde,
                 "Byggelengde på rør er ikke oppgitt, kan ikke regne ut antall lengder");
    }
  } else if (o.RorDelType == c_Ror) {
    NyAdvarsel(katRorlengde, "Rørlengde er ikke oppgitt");
  }

  // 17. Multiples of D.
  if (o.gangerD > 0) {
    // Writes BendRadius or ByggeLengde after steps 5 and 16 have read ByggeLengde, so this run's
    // counts and weights still use the earlier value.
    if (o.RorDelType == c_Bend)
      o.BendRadius = o.gangerD * o.Diameter;
    else if (o.RorDelType >= c_Tror && o.RorDelType <= c_Reduksjon)
      o.ByggeLengde = o.gangerD * o.Diameter;
  }

  // 18. Full pipe. No fluid chosen: no filled weight (the hydraulics report
  // the missing fluid); a number past the table is an arithmetic failure.
  if (o.MedieNr >= MedieTabellStr) {
    NyAdvarsel(katAvbryter, "AVBRYTER KALKULASJON");
    return false;
  }
  // Volume per metre times the fluid's densitet, plus the pipe weight.
  FyltRorVekt = o.MedieNr < 0 ? 0 : Volum * Medier[o.MedieNr].densitet + RorVekt;

  // 19.-20.
  const double rotD = std::sqrt(o.Diameter) - std::sqrt(2 * o.VeggTykkelse);
  // For D 110 with a wall of 6.5: (10.488 − 3.606)² / 110 · 100 = 43.1.
  ProsentRor = rotD * rotD / o.Diameter * 100;
  // Cleared so that, when the filter is not selected, the hydraulics get no hole loss left over
  // from an earlier object.
  HullTap = 0;

  // 21. Slope.
  if (o.RorLengde > o.LofteHoyde && o.LofteHoyde > 0)
    StigningsVInkel = Vinkel(o.RorLengde, o.LofteHoyde);
  else
    StigningsVInkel = 0;
  RorDiagonal = Diagonal(o.RorLengde, o.LofteHoyde);
  Stigningsvinkel2 = Vinkel(RorDiagonal, o.LofteHoyde);

  if (!AlleEndelige({TotalVolum, TotalRorvekt, AntallRor, VektPrRor, o.BendRadius,
                     o.ByggeLengde, FyltRorVekt, ProsentRor, RorDiagonal})) {
    NyAdvarsel(katAvbryter, "AVBRYTER KALKULASJON");
    return false;
  }

  // 22. The selected calculations, in this order: the hydraulics come after
  // the filter so that the hole loss is part of the total loss.
  const int32_t kn = o.KalkulerNr;
  // Runs MekKalk again, now with the wall from step 9 in place of the one used in step 8.
  if (kn & kn_Mekanisk) KjorBeregning(MekKalk);
  if (kn & kn_Filter) KjorBeregning(FilterKalk);
  if (kn & kn_Hydraulikk) KjorBeregning(HydraulikkKalk);
  if ((kn & kn_Vektbelastning) && o.UnderVann) KjorBeregning(LoddKalk);
  if ((kn & kn_Sveising) && (mat.Sveisbarhet & SveisButt)) KjorBeregning(Hentsveisedata);
  if (kn & kn_Klammer) KjorBeregning(HentKlammerData);

  // 23.
  if (KalkulertVarsel) KalkulertVarsel();
  // True means the dimensioning itself finished. A selected calculation that threw or returned
  // false does not change this result.
  return true;
}
