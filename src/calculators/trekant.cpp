/*
 * Keeps the single triangle Pytagoras and the checks behind its editing entries. Each Sett method
 * computes the new legs into locals, has Hindring test them, and only then stores them and calls
 * beregn, so a refused change leaves every field as it was. Hindring fixes the message order:
 * length, then size, then flatness. Formler turns the current lengths and angle into the text
 * lines of the formula panel.
 */
#include "calculators/trekant.h"

#include <cmath>

#include "calculators/kalkfelles.h"
#include "Rorvar/Matte.h"

Trekant Pytagoras;

namespace {
const char* const FeilLengde = "Lengden må være større enn 0.";
const char* const FeilVinkel = "Vinkelen må være større enn 0 og mindre enn 90 grader.";
const char* const FeilStor = "Tallet er for stort: trekanten kan ikke beregnes.";
const char* const FeilLiten = "Tallet er for lite: trekanten kan ikke beregnes.";
const char* const FeilFlat = "Trekanten blir flat: vinklene må være større enn 0 og mindre enn 90 grader.";

// Why a triangle with these legs cannot be computed and shown, or null. One
// leg so short beside the other that an angle comes out as 0 or 90 degrees
// is a flat triangle, not a number too large.
const char* Hindring(double x, double y) {
  if (!(x > 0) || !(y > 0)) return FeilLengde;
  const double z = Diagonal(y, x);
  if (!std::isfinite(z) || !std::isfinite(x * x + y * y)) return FeilStor;
  if (!(z > 0)) return FeilLiten;  // both squares vanish
  // With X = 200 and Y = 100: Z ≈ 223.6, a ≈ 26.57 and b ≈ 63.43, all strictly between 0 and 90,
  // so the triangle is accepted.
  const double a = Vinkel(z, y), b = 90 - a;
  if (!(a > 0 && a < 90 && b > 0 && b < 90)) return FeilFlat;
  return nullptr;
}
bool Gyldig(double x, double y, std::string& feil) {
  const char* h = Hindring(x, y);
  if (h) feil = h;
  return !h;
}
}  // namespace

void Trekant::beregn() {
  LenZ = Diagonal(LenY, LenX);
  VinkelA = Vinkel(LenZ, LenY);
  VinkelB = VinkelC - VinkelA;
}

bool Trekant::SettVinkelA(double a, std::string& feil) {
  if (!(a > 0 && a < 90)) {
    feil = FeilVinkel;
    return false;
  }
  // The hypotenuse comes from Y and the angle opposite it: with Y = 100 and a = 30, z = 200 and x
  // ≈ 173.2. Y is kept and X follows.
  const double z = LenY / Sinus(a);
  const double x = KatetLengde(LenY, z);
  if (!(x > 0)) {
    feil = FeilFlat;  // so near 90 degrees that X vanishes
    return false;
  }
  if (!Gyldig(x, LenY, feil)) return false;
  // beregn then computes Z and a again from the legs, so the stored values are the ones derived
  // from X and Y, not the typed ones.
  VinkelA = a;
  LenZ = z;
  LenX = x;
  beregn();
  return true;
}

bool Trekant::SettVinkelB(double b, std::string& feil) {
  if (!(b > 0 && b < 90)) {
    feil = FeilVinkel;
    return false;
  }
  // b is checked against its own range first, so a bad b is reported as a bad angle rather than by
  // SettVinkelA.
  return SettVinkelA(90 - b, feil);
}

bool Trekant::SettX(double x, std::string& feil) { return SettBen(true, x, feil); }
bool Trekant::SettY(double y, std::string& feil) { return SettBen(false, y, feil); }

bool Trekant::SettBen(bool x, double verdi, std::string& feil) {
  if (!(verdi > 0)) {
    feil = FeilLengde;
    return false;
  }
  // The new leg is checked against the other leg as it stands now.
  if (!(x ? Gyldig(verdi, LenY, feil) : Gyldig(LenX, verdi, feil))) return false;
  (x ? LenX : LenY) = verdi;
  beregn();
  return true;
}

bool Trekant::SettZ(double z, std::string& feil) {
  if (!(z > 0)) {
    feil = FeilLengde;
    return false;
  }
  const double x = KatetLengde(LenY, z);
  if (!(x > 0)) {
    feil = "Hypotenusen kan ikke være lik Y: trekanten blir flat.";
    return false;
  }
  if (!Gyldig(x, LenY, feil)) return false;
  LenZ = z;
  LenX = x;
  beregn();
  return true;
}

bool Trekant::Skaler(bool x, bool storre, std::string& feil) {
  // Goes through SettX or SettY so the same limits apply: X = 200 becomes 220 or about 181.82.
  const double f = storre ? 1.1 : 1 / 1.1;
  return x ? SettX(LenX * f, feil) : SettY(LenY * f, feil);
}

std::vector<std::string> Trekant::Formler() const {
  const std::string X = Kort(LenX), Y = Kort(LenY), Z = Kort(LenZ);
  std::vector<std::string> l(15);
  l[0] = "Pytagoras:";
  l[1] = "Z²=X²+Y²";
  l[2] = "Z²=" + X + "²" + "+" + Y + "²";
  l[3] = "Z=   " + Kort(LenX * LenX) + "+" + Kort(LenY * LenY);
  l[4] = "Z=" + Z;
  l[6] = "Y=X*Tan(a)";
  l[8] = "Vinkler:";
  l[9] = "a=Sin(Y/Z)";
  l[10] = "a=Sin(" + Y + "/" + Z + ")";
  l[11] = "a=Sin(" + KalkTall(0, 4, LenY / LenZ) + ")";
  l[12] = "a=" + Kort(VinkelA) + "°";
  l[14] = "b=c-a";
  return l;
}
