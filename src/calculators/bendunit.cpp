/*
 * Turns a bend radius and angle into the calculator's displayed figures through the Rorvar pipe
 * geometry, searches for the angle that gives a wanted height, and stores a chosen bend in
 * ValgtObjekt.
 */
#include "calculators/bendunit.h"

#include <cmath>

#include "calculators/kalkfelles.h"
#include "Rorvar/Matte.h"
#include "Rorvar/Rorvar.h"

namespace {
std::string Seks(double x) { return KalkTall(6, 1, x); }
std::string En(double x) { return KalkTall(100, 1, x); }
}  // namespace

BendResultat BendKalk(double R, double V, double D) {
  BendResultat r;
  r.VL = Seks(VriLengdeMedBend(R, V));
  r.ByggeLen = Byggelengde(R, V);
  r.LabelBLB = Seks(r.ByggeLen);
  r.bb = Seks(TotalVriLengdeMedBend(R, V));
  r.SlagTall = SlagHoyde(R, V);
  r.H2 = En(r.SlagTall);
  r.L2 = Seks(SlagLengde(R, V));
  r.B1 = Seks(Byggelengde(R, V));
  r.H1 = En(VriHoydeMedBend(R, V));
  if (V == 0) {
    r.IL = r.YL = r.CL = "0";
  } else {
    // N bends of V degrees make a full circle, so each arc is a circumference divided by N: R=100,
    // V=90 and D=20 give N=4, CL 157.1, YL 172.8 and IL 141.4.
    const double N = 360.0 / V;
    r.YL = Seks(2 * M_PI * (R + D / 2) / N);
    r.IL = Seks(2 * M_PI * (R - D / 2) / N);
    r.CL = Seks(2 * M_PI * R / N);
  }
  return r;
}

int BendVinkelFraHoyde(double R, double hoyde, bool medBend) {
  int b = 0;
  for (; b < 9001; ++b) {
    const double h = medBend ? VriHoydeMedBend(R, b / 100.0) : SlagHoyde(R, b / 100.0);
    if (h >= hoyde) break;
  }
  // b counts hundredths of a degree, and b/10 truncates to tenths, so 45.37 degrees gives 453.
  return b >= 9001 ? 900 : b / 10;
}

void BendHent(double vinkel, double radius, double byggeLen) {
  RorRecord& o = ValgtObjekt;
  o.Vinkel = vinkel;
  o.ByggeLengde = byggeLen;
  o.BendRadius = radius;
  // without a diameter there is no multiple of it: keep the old one
  if (o.Diameter != 0) o.gangerD = radius / o.Diameter;
}
