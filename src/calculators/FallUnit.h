#pragma once
// The slope dialog ("Fall"): a slope 1:N turned into the lift height of the
// current pipe, and back.
#include <string>

// What the field `fall` shows on opening: |round(RorLengde/LofteHoyde)|
// (half to even) in short form; empty when the lift height is 0 (the field
// then keeps its previous text).
std::string FallTekst(double rorLengde, double lofteHoyde);
// The lift height (m) for a slope 1:N: -RorLengde/N (a falling pipe), 0 when N is 0;
// not finite when the numbers are too large to compute with.
double FallHoyde(double rorLengde, double N);
