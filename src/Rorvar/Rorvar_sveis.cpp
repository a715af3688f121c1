// Butt-fusion welding parameters of the current pipe: gauge pressures for
// the chosen machine's cylinder, phase times, heating-plate temperature,
// bead height, gap and misalignment.
// s = wall thickness (mm), D = outer diameter (mm); T1..T3 in s, T4..T6 in min.
#include <algorithm>
#include <cmath>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "Rorvar/Rorvar_beregn_intern.h"
#include "app/advarsler.h"

using namespace beregn;

namespace {

// Wall-thickness bands, each closed at its upper end; the last is "over 50".
constexpr int AntallBand = 8;
constexpr double BandGrense[AntallBand - 1] = {4.5, 7, 12, 19, 26, 37, 50};

constexpr double VulstBand[AntallBand] = {0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0};
// Heating time per mm of wall, materials 1, 2 and 4.
constexpr double VarmeFaktor[AntallBand] = {15.28, 16.34, 16.48, 14.49,
                                            12.93, 12.56, 12.215, 12.0};
// Changeover (materials 1, 2, 4) and pressure build-up (0, 1, 2, 4), s; the
// tables stop at 50 mm.
constexpr double OmstillingBand[AntallBand - 1] = {3, 4, 5, 6, 7, 8, 10};
constexpr double TrykkOppBand[AntallBand - 1] = {4, 5, 9, 13, 18, 25, 30};
// Cooling time per mm of wall, min, materials 0, 1, 2 and 4.
constexpr double KjoleFaktor[AntallBand] = {1.5, 1.38, 1.38, 1.3, 1.245, 1.156, 0.99, 0.9};

// Heating-plate temperature (deg C) for materials 0, 1, 2 and 4 by s.
constexpr int AntallTemp = 19;
constexpr double TempGrense[AntallTemp - 1] = {4,  5,  6,  7,  8,  9,  10, 11, 12,
                                               13, 14, 15, 17, 20, 25, 30, 35, 45};
constexpr double PlateTemp[AntallTemp] = {220, 218, 216, 215, 211, 209, 208, 207, 206, 205,
                                          204, 203, 202, 201, 199, 198, 197, 196, 195};

// Index of the band that holds s: the first whose upper limit is >= s.
template <int N>
int Band(const double (&grense)[N], double s) {
  int i = 0;
  while (i < N && s > grense[i]) ++i;
  return i;  // N = above the last limit
}

// Largest gap between the faced pipe ends, mm, by diameter; false when the
// table does not list the diameter.
bool Luftgap(double D, double& gap) {
  const double d = RundPar(D);
  if (d >= 16 && d <= 560) gap = 0.5;
  else if (d == 630) gap = 0.6;
  else if (d == 710) gap = 0.7;
  else if (d == 800) gap = 0.8;
  else if (d == 900) gap = 0.9;
  else if (d == 1000) gap = 1.0;
  else if (d == 1200) gap = 1.2;
  else if (d >= 1400 && d <= 2000) gap = 1.5;
  else return false;
  return true;
}

}  // namespace

bool Hentsveisedata() {
  const RorRecord& o = ValgtObjekt;
  // A record that points outside the material table has nothing to weld.
  if (o.MaterialNr < 0 || o.MaterialNr >= MaterialTabellStr) {
    NyAdvarsel(40, "Kan ikke sveise dette rørmaterialet");
    return false;
  }
  const MaterialRec& mat = Materiale[o.MaterialNr];
  if (mat.MaterialType == 0 || mat.MaterialType > 2) {  // only thermoplastics
    NyAdvarsel(40, "Kan ikke sveise dette rørmaterialet");
    return false;
  }
  const double D = o.Diameter;
  const double s = o.VeggTykkelse;
  const int metode = o.SveiseMetode;
  const int nr = o.MaterialNr;
  const double A = SnittFlate, C = o.SylinderFlate;
  // Something that is no number slips through every comparison below (an
  // infinite cylinder even gives pressures of 0): stop before anything is set.
  if (!AlleEndelige({D, s, A, C, o.LuftTemp})) {
    NyAdvarsel(43, "AVBRYTER KALKULASJON");
    return false;
  }

  // Results are worked out here and stored together at the end; a value a
  // table does not give keeps the last one.
  double gap = luftgap, eks = eksenter, vulst = Vulst;
  double P1 = Fugetrykk, P2 = Varmetrykk, P3 = sveisetrykk1, P4 = sveisetrykk2;
  double T1 = Varmetid, T2 = omstid, T3 = trykktid;
  double T4 = Kjoletid1, T5 = kjoletid2, T6 = kjoletid3, T = temp;

  double g;
  if (Luftgap(D, g)) gap = g;

  if (!(C > 0)) {
    luftgap = gap;
    NyAdvarsel(42, "Sylinderflate er ikke oppgitt, kan ikke beregne sveisetrykk.");
    return false;
  }
  // Interface pressure scaled by wall section over cylinder area.
  P1 = A * mat.FT / C;
  P2 = A * mat.VT / C;
  P3 = A * mat.ST1 / C;
  P4 = A * mat.ST2 / C;

  if (metode < 5) eks = s / 10;

  const int band = Band(BandGrense, s);
  if (metode == 2)
    vulst = s >= 10 ? 2.0 : 1.0;
  else
    vulst = VulstBand[band];

  if (s > (nr == 3 ? 99 : 65)) NyAdvarsel(41, "Veggtykkelse er trolig for stor til sveising");

  // Times and temperature.
  if (metode == 0 || metode == 1 || metode == 4) {
    bool beregnet = true;
    if (nr == 1 || nr == 2 || nr == 4 || nr == 0) {
      if (nr == 0) {
        T1 = s <= 5 ? 20 * s : s <= 15 ? 15 * s : s <= 30 ? 10 * s : 9 * s;
        T2 = s < 5 ? 3 : 5;
      } else {
        T1 = VarmeFaktor[band] * s;
        if (band < AntallBand - 1) T2 = OmstillingBand[band];
      }
      if (band < AntallBand - 1) T3 = TrykkOppBand[band];
      T6 = KjoleFaktor[band] * s;
      T = PlateTemp[Band(TempGrense, s)];
    } else if (nr == 3) {
      T1 = 9.5 * s;
      T = s > 5 ? 200 : 205;
      T2 = s < 5 ? 2 : 3;
      T3 = 5;
      T6 = 1.2 * s;
    } else if (nr == 5) {
      T1 = 8.1 * s;
      T2 = s < 5 ? 3 : 5;
      T3 = 5;
      T6 = s > 4 ? 1.02 * s + 3 : 1.36 * s;
      T = 195;
    } else {
      beregnet = false;
    }
    if (beregnet) {
      T4 = T6 / 3;
      T5 = T6 - T4;
      // Each degree below 20 deg C adds a quarter second per mm of wall.
      T1 = T1 + 0.25 * s * (20 - o.LuftTemp);
    }
  } else {
    T1 = 15 * s;
    T6 = 1.5 * s;
    T4 = T6 / 3;
    T5 = T6 - T4;
    T = mat.SveisTemp;
    T2 = D > 400 ? 8 : D > 315 ? 7 : D > 225 ? 6 : D > 140 ? 5 : 4;
    T3 = 5;
  }
  // Only the two-stage method cools in two phases.
  if (metode != 1) T4 = T6;

  if (o.LuftTemp < 5)
    NyAdvarsel(100,
               "Ved temperaturer under 5°C anbefales det å forvarme rørender eller benytte "
               "sveisetelt med oppvarming");

  if (metode == 3) {  // DS/INF 70
    vulst = 0.1 * s + 0.5;
    P1 = 1.5 * A / C;
    P2 = 0.1 * A / C;
    P3 = 1.5 * A / C;
    T1 = 15 * s;
    T2 = 0.01 * D + 3;
    T3 = 0.03 * D + 3;
    T4 = 0.5 * s + 10;
    T6 = T4;
    T5 = 0;
    T = 220;
  } else if (metode == 4) {  // shortest times the standards allow
    T1 = std::min(T1, 11 * s);
    T4 = std::min(T4, 0.5 * s + 10);
    if (s > 15) T4 = std::min(T4, 1.5 * s);
    T4 = std::min(T4, 3 * s);
    T4 = std::min(T4, s / 3 + s);
    T = 220;
  }
  const double hele = std::trunc(T1 / 60);  // whole minutes of T1
  const double sek = (T1 / 60 - hele) * 60;

  // Finite inputs can still overflow (a huge wall or factor from a file).
  if (!AlleEndelige({gap, eks, vulst, P1, P2, P3, P4, T1, T2, T3, T4, T5, T6, T, hele, sek})) {
    NyAdvarsel(43, "AVBRYTER KALKULASJON");
    return false;
  }
  luftgap = gap;
  eksenter = eks;
  Vulst = vulst;
  Fugetrykk = P1;
  Varmetrykk = P2;
  sveisetrykk1 = P3;
  sveisetrykk2 = P4;
  Varmetid = T1;
  omstid = T2;
  trykktid = T3;
  Kjoletid1 = T4;
  kjoletid2 = T5;
  kjoletid3 = T6;
  temp = T;
  minutt = hele;
  sekund = sek;
  return true;
}
