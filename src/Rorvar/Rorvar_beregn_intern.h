#pragma once
// Shared by the calculation units of Rorvar_beregn.h: the protected block.
// The calculations promise that an arithmetic failure (division by zero, a
// logarithm or root of a number that allows none, an overflow, a table
// index out of range) ends the calculation with a message instead of
// leaving infinities or NaN in the results. Every computed value passes
// through Sjekk before it is stored, so a failure stores nothing of the
// failing step.
#include <cmath>
#include <initializer_list>

#include "refdata/tabeller.h"

namespace beregn {

struct RegneFeil {};  // thrown inside a protected block, caught at its end

inline double Sjekk(double x) {
  if (!std::isfinite(x)) throw RegneFeil{};
  return x;
}

inline bool AlleEndelige(std::initializer_list<double> verdier) {
  for (double v : verdier)
    if (!std::isfinite(v)) return false;
  return true;
}

// The fluid and material tables have entries 0..100; another index is a failure.
inline const MedieRecord& Medie(int nr) {
  if (nr < 0 || nr >= MedieTabellStr) throw RegneFeil{};
  return Medier[nr];
}
inline const MaterialRec& Mat(int nr) {
  if (nr < 0 || nr >= MaterialTabellStr) throw RegneFeil{};
  return Materiale[nr];
}

// Round to a whole number, halves to even (the current rounding mode is
// never changed by the program, so nearbyint rounds to nearest-even).
inline double RundPar(double x) { return std::nearbyint(x); }

}  // namespace beregn
