#include "calculators/FallUnit.h"

#include <cfenv>
#include <cmath>

#include "app/Felles.h"

std::string FallTekst(double rorLengde, double lofteHoyde) {
  if (lofteHoyde == 0) return "";
  const double n = rorLengde / lofteHoyde;
  if (!std::isfinite(n)) return "";
  // rounding half to even, as the program has always shown it
  const int modus = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(n);
  std::fesetround(modus);
  return DoubleToStr(0, 0, std::fabs(r));
}

double FallHoyde(double rorLengde, double N) {
  if (N == 0) return 0;
  return -rorLengde / N;
}
