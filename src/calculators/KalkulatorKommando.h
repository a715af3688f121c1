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

// The calculators that work on a calculated component (the tank heating,
// the water demand tab "Annet"). The tool builds and calculates the record
// from the record fields among the arguments, as for one component.
struct ObjektKalkulator {
  std::string navn;
  std::vector<std::pair<std::string, std::string>> felt;  // the calculator's own
};
// True when `navn` with these arguments is one of them; its own fields are
// then moved from `args` into `k`, and the rest are record fields.
bool KalkulatorPaaObjekt(const std::string& navn, std::vector<std::string>& args, ObjektKalkulator& k);
// Before the calculation: the dialog's fields into ValgtObjekt, read as the
// dialog reads them. 0, or 2 with the reason for a value it refuses.
int SettObjektKalkulatorFelt(const ObjektKalkulator& k, std::ostream& feil);
// After the calculation: runs the calculator and prints its outputs. The
// exit code follows its own calculation: 0, or 1 with the reason.
int SkrivObjektKalkulator(const ObjektKalkulator& k, std::ostream& ut, std::ostream& feil);
