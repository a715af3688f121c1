/*
 * Each function turns degree arguments into radians by dividing by Radian() before calling the
 * standard trig functions, and multiplies by it once to give an angle back. The bend functions all
 * build on Byggelengde, whose tan of half the angle grows without bound as the angle nears 180
 * degrees.
 */
#include "Rorvar/Matte.h"

#include <cmath>

double Radian() { return 57.29577951308232; }

double Vinkel(double Y, double Z) {
  if (Y == 0) return -1;
  const double s = Z / Y;
  if (!(std::fabs(s) <= 1)) return -1;  // also NaN
  return std::asin(s) * Radian();
}

double Katet(double Hypotenus, double V) { return Hypotenus * std::sin(V / Radian()); }

double Sinus(double Vinkel) { return std::sin(Vinkel / Radian()); }

double Tangens(double Vinkel) {
  const double v = Vinkel / Radian();
  return std::sin(v) / std::cos(v);
}

double KatetLengde(double Hypotenus, double Katet) {
  // fmax/fmin make the argument order irrelevant: KatetLengde(3, 5) and KatetLengde(5, 3) both
  // give sqrt(25 - 9) = 4.
  const double a = std::fmax(Hypotenus, Katet), b = std::fmin(Hypotenus, Katet);
  return std::sqrt(a * a - b * b);
}

double DenAndreKateten(double Katet, double Hypotenus) {
  return std::sqrt(Hypotenus * Hypotenus - Katet * Katet);
}

double Diagonal(double Katet1, double Katet2) { return std::sqrt(Katet1 * Katet1 + Katet2 * Katet2); }

double Potens(double X, double Y) {
  // The negated test also sends NaN to 0, so log never sees a NaN or non-positive base; Potens(8,
  // 1.0/3) gives exp(ln 8 / 3) = 2.
  if (!(X > 0)) return 0;
  return std::exp(Y * std::log(X));
}

double Lg(double X) { return std::log(X) / std::log(10.0); }

double Byggelengde(double Radius, double Vinkel) {
  return Radius * std::tan(Vinkel / 2 / Radian());
}

// Written with the root of a difference, as the formula is known from the
// drawings: X1 + X1 cos V.
double SlagLengde(double Radius, double Vinkel) {
  const double x1 = 2 * Byggelengde(Radius, Vinkel);
  const double k = x1 * std::sin(Vinkel / Radian());
  // The root equals x1 * |cos V|. With Radius 100 and 90 degrees, x1 = 200, k = 200 and the result
  // is 200.
  return x1 + std::sqrt(x1 * x1 - k * k);
}

double SlagHoyde(double Radius, double Vinkel) {
  return 2 * Byggelengde(Radius, Vinkel) * std::sin(Vinkel / Radian());
}

double VriHoydeMedBend(double Radius, double Vinkel) {
  const double x1 = Byggelengde(Radius, Vinkel) + Radius;
  return x1 * std::sin(Vinkel / Radian());
}

double VriLengdeMedBend(double Radius, double Vinkel) {
  const double x1 = Byggelengde(Radius, Vinkel) + Radius;
  const double k = x1 * std::sin(Vinkel / Radian());
  return std::sqrt(x1 * x1 - k * k);
}

double TotalVriLengdeMedBend(double Radius, double Vinkel) {
  // Works on the complement 90 - Vinkel. At Vinkel 0, b = Radius and x1 = k = 2 * Radius, so the
  // result is Radius.
  const double phi = 90 - Vinkel;
  const double b = Byggelengde(Radius, phi);
  const double x1 = b + Radius;
  const double k = x1 * std::sin(phi / Radian());
  return b + std::sqrt(x1 * x1 - k * k);
}
