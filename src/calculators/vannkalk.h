#pragma once
// The arithmetic of the water demand calculator ("Vannmengde"): the peak
// flow of a main supply line, the sums of the tapping-point and equipment
// grids, surface run-off, the weir and the open channel, the unit
// conversion. Flows in l/s throughout. The window only reads its boxes with
// StrToDouble, calls these and shows the results.
#include <optional>
#include <string>
#include <vector>

// Peak flow of a main supply line, l/s: q*P*kd*kt/86400 + b (q litres per
// inhabitant per day, P inhabitants, kd day factor, kt hour factor, b
// fire-fighting flow in l/s).
double kalkq(double P, double q, double kd, double kt, double b);

// The label under the main line: "Største vannforbruk " + qmax in short form
// + " l/sec", or that it cannot be computed.
std::string LqmaxTekst(double qmax);

// One row of a tapping-point or equipment grid.
struct VannRad {
  std::string navn;
  double vannmengde = 0;  // l/s
  double antall = 0;
};
// Sum of flow x count over the rows; `biggest` the largest flow of a row
// with a count above 0 (0 when none).
double GridSum(const std::vector<VannRad>& rader, double& biggest);

// The grid rows of a reference table (TappeSteder or UtstyrSteder) and back:
// the user's grid edits stay in the in-memory table until the program ends.
std::vector<VannRad> TappeRader(bool utstyr);
void LagreTappeRader(bool utstyr, const std::vector<VannRad>& rader);

// Run-off of one surface, l/s: factor * area (m2) * rain intensity (l/s per m2).
double vm(double faktor, double areal, double regnintensitet);

// Flow over a weir edge, l/s: C*B*h^1.5*1000 (a head of 0 or less gives 0).
double KantVannmengde(double C, double B, double h);
// Head over the crest, m, for a flow Q in l/s; none when C*B is 0 (the
// window then says the head cannot be computed).
std::optional<double> KantHoyde(double C, double B, double Q);
// Flow in an open channel, l/s: width * depth * (velocity/1.25) * 1000.
double RenneMengde(double bredde, double niva, double hastighet);

// The conversion tab: rows 1 l/s, 2 l/min, 3 m3/h, 4 m3/day.
// Each unit's rate in l/s for one of that unit.
double OmregningFaktor(int rad);
// The four rows' amounts for the flow `ls` (l/s) with the rows' counts.
// Rows with a count of 0 get 0.
struct Omregning {
  double mengde[5] = {0, 0, 0, 0, 0};  // index 1..4
};
Omregning OmregnFra(double ls, const double antall[5]);
// What the conversion tab hands back: amount / count of the seconds row, a
// count of 0 counting as 1.
double OmregningHent(double lsec, double sec);

// Texts of the result labels: number in short form + " l/sec", or empty when
// it is not above 0 (as the run-off and sanitary labels show them).
std::string LsecTekst(double x);
