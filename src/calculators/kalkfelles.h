#pragma once
// What every calculator shows for a number: DoubleToStr with the given width
// and decimals, or a plain Norwegian note when the arithmetic left no
// number (huge inputs overflow, a division by zero), so NaN or infinity never
// reaches a box, a label or a record.
#include <cmath>
#include <cstdint>
#include <string>

#include "app/Felles.h"

inline constexpr const char* IkkeBeregnet = "kan ikke beregnes";

inline std::string KalkTall(uint8_t bredde, uint8_t desimaler, double x) {
  return std::isfinite(x) ? DoubleToStr(bredde, desimaler, x) : IkkeBeregnet;
}
// Short form: at most two decimals, trailing zeros dropped.
inline std::string Kort(double x) { return KalkTall(0, 0, x); }
// The number a box holds after showing x in short form (or with three
// decimals): what is shown is what is kept. Not a number stays as it is.
inline double SomVist(double x, uint8_t desimaler = 0) {
  return std::isfinite(x) ? StrToDouble(DoubleToStr(0, desimaler, x)) : x;
}
