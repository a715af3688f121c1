#pragma once
// The calculators without their windows, for `varnholt-kalk --kalkulator
// NAME Field=value ...`: the inputs are named after the boxes (or record
// fields) they fill, the outputs after the labels or variables the windows
// show, printed as name=value lines. A box left out keeps the text the
// window starts with.
#include <ostream>
#include <string>
#include <vector>

// Names and one line on each calculator's inputs and outputs (for --hjelp).
extern const char* const KalkulatorHjelp;

// Runs calculator `navn` with the Field=value arguments. Returns 0 when the
// result was computed, 1 when it could not be (the reason goes to `feil`),
// 2 for an unknown calculator or argument.
int KjorKalkulator(const std::string& navn, const std::vector<std::string>& args, std::ostream& ut,
                   std::ostream& feil);

// The tank-heating outputs after varmekalk (the record path of the tool
// fills and calculates ValgtObjekt first).
void SkrivOppvarming(std::ostream& ut);
