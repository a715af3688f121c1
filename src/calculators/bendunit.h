#pragma once
// The bend calculator ("Beregning av byggelengder"): building lengths,
// offsets and arc lengths of a bend and of two-bend combinations from the
// bend radius and angle, and the angle that gives a wanted offset height.
#include <string>

// Every output box of the calculator for radius R (mm), angle V (degrees)
// and pipe diameter D (mm), as the boxes show them.
struct BendResultat {
  // not finite when the numbers are too large to compute with
  double ByggeLen = 0;  // building length, mm
  double SlagTall = 0;  // offset height h, mm
  std::string VL, bb, L2, B1, LabelBLB, IL, YL, CL, H1, H2;
};
BendResultat BendKalk(double R, double V, double D);

// The slider position (tenths of a degree, 0..900) for the first angle in
// steps of 0.01 degree whose offset height reaches `hoyde`: the SlagHoyde
// of two bends (H2) or the height with one bend (H1, `medBend`). A height
// no angle up to 90 degrees reaches gives 900.
int BendVinkelFraHoyde(double R, double hoyde, bool medBend);

// "Hent": writes angle, radius and building length into ValgtObjekt and
// gangerD := radius / diameter (left as it was when the diameter is 0).
void BendHent(double vinkel, double radius, double byggeLen);
