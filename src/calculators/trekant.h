#pragma once
// The right-angled triangle of the "Pytagoras" window: legs X and Y,
// hypotenuse Z, angle a opposite Y, b = 90 - a. One quantity is changed at a
// time and the rest follow; a change that would leave no triangle (a length
// of 0 or less, an angle of 0 or 90 degrees or more, numbers too large to
// square) is refused with a Norwegian message and the triangle stays.
#include <string>
#include <vector>

struct Trekant {
  double LenX = 200, LenY = 100, LenZ = 0;
  double VinkelA = 30, VinkelB = 60, VinkelC = 90;

  // beregn: Z := sqrt(X^2 + Y^2), a := arcsin(Y/Z), b := c - a.
  void beregn();
  // The entries of the menus; false and `feil` when refused.
  bool SettVinkelA(double a, std::string& feil);
  bool SettVinkelB(double b, std::string& feil);
  bool SettX(double x, std::string& feil);
  bool SettY(double y, std::string& feil);
  // Z := answer, X := the other leg with Y kept (KatetLengde takes the
  // larger as the hypotenuse), then beregn.
  bool SettZ(double z, std::string& feil);
  // Arrow keys: X or Y times 1.1 (`storre`) or divided by 1.1.
  bool Skaler(bool x, bool storre, std::string& feil);

  // X (`x`) or Y := verdi.
  bool SettBen(bool x, double verdi, std::string& feil);

  // The lines of the formula panel (index = line number, "" for a gap).
  std::vector<std::string> Formler() const;
};

// The one triangle of the program; it lives until the program ends.
extern Trekant Pytagoras;
