/*
 * Implements the water-demand arithmetic as stateless functions. The only shared state is the
 * reference tables TappeSteder and UtstyrSteder, which TappeRader copies into grid rows and
 * LagreTappeRader writes back. Non-finite results become IkkeBeregnet in the label texts.
 */
#include "calculators/vannkalk.h"

#include <cmath>

#include "calculators/kalkfelles.h"
#include "Rorvar/Matte.h"
#include "refdata/tabeller.h"

// Example: P=1000, q=200, kd=1.5, kt=2, b=0 gives 600000/86400 ≈ 6.94 l/s.
double kalkq(double P, double q, double kd, double kt, double b) {
  // 86 400 seconds in a day
  return q * P * kd * kt / 86400.0 + b;
}

std::string LqmaxTekst(double qmax) {
  if (!std::isfinite(qmax)) return std::string("Største vannforbruk ") + IkkeBeregnet;
  return "Største vannforbruk " + DoubleToStr(0, 0, qmax) + " l/sec";
}

double GridSum(const std::vector<VannRad>& rader, double& biggest) {
  biggest = 0;
  double x = 0;
  for (const VannRad& r : rader) {
    x += r.vannmengde * r.antall;
    // A row with a count of 0 adds nothing and never becomes the biggest, whatever its flow.
    if (r.vannmengde > biggest && r.antall > 0) biggest = r.vannmengde;
  }
  return x;
}

std::vector<VannRad> TappeRader(bool utstyr) {
  const TappeRec* tab = utstyr ? UtstyrSteder : TappeSteder;
  int n = utstyr ? MaxUtstyrSteder : MaxTappeSteder;
  // The count is clamped to 0..TappeTabellStr, so the loop stays inside the table.
  if (n < 0) n = 0;
  if (n > TappeTabellStr) n = TappeTabellStr;
  std::vector<VannRad> r;
  for (int i = 0; i < n; ++i) r.push_back({tab[i].navn.str(), tab[i].Vannmengde, tab[i].Antall});
  return r;
}

void LagreTappeRader(bool utstyr, const std::vector<VannRad>& rader) {
  TappeRec* tab = utstyr ? UtstyrSteder : TappeSteder;
  // Rows past the table size are dropped, and entries past rader.size() keep their old values.
  for (size_t i = 0; i < rader.size() && i < static_cast<size_t>(TappeTabellStr); ++i) {
    tab[i].navn.set(rader[i].navn);  // cut to 51 characters by the field
    tab[i].Vannmengde = rader[i].vannmengde;
    tab[i].Antall = rader[i].antall;
  }
}

double vm(double faktor, double areal, double regnintensitet) { return faktor * areal * regnintensitet; }

double KantVannmengde(double C, double B, double h) { return C * B * Potens(h, 1.5) * 1000.0; }

std::optional<double> KantHoyde(double C, double B, double Q) {
  if (C * B == 0) return std::nullopt;
  const double h = Potens((Q / 1000.0) / (C * B), 2.0 / 3.0);
  if (!std::isfinite(h)) return std::nullopt;
  return h;
}

double RenneMengde(double bredde, double niva, double hastighet) {
  // the velocity is measured two thirds down at the centre: the mean is 1/1.25 of it
  return bredde * niva * (hastighet / 1.25) * 1000.0;
}

double OmregningFaktor(int rad) {
  switch (rad) {
    case 1: return 1.0;              // l/s
    case 2: return 1.0 / 60.0;       // l/min
    case 3: return 1000.0 / 3600.0;  // m3/h
    case 4: return 1000.0 / 86400.0; // m3/day
    default: return 0;
  }
}

Omregning OmregnFra(double ls, const double antall[5]) {
  Omregning o;
  // Example: ls=1 with counts of 1 gives 60 in the l/min row and 3.6 in the m3/h row. Index 0
  // stays 0.
  for (int r = 1; r <= 4; ++r) o.mengde[r] = ls / OmregningFaktor(r) * antall[r];
  return o;
}

double OmregningHent(double lsec, double sec) { return lsec / (sec == 0 ? 1.0 : sec); }

std::string LsecTekst(double x) {
  if (!std::isfinite(x)) return IkkeBeregnet;
  // Zero and negative amounts show as an empty label.
  if (!(x > 0)) return "";
  return DoubleToStr(0, 0, x) + " l/sec";
}
