#include "Rorvar/Rorvar_beregn.h"

#include "app/advarsler.h"

// Temporary: the hydraulics are not written yet; say so instead of
// returning figures that look real.
ErSisteObjektFunc ErSisteObjektIRor = nullptr;

static void IkkeLaget(const char* navn) {
  NyAdvarsel(104, std::string(navn) + " er ikke laget ennå: beregningen er ikke utført");
}

double MotstandsTal() { IkkeLaget("MotstandsTal"); return 0; }
bool HydraulikkKalk() { IkkeLaget("HydraulikkKalk"); return false; }
double GetMaxFlow() { IkkeLaget("GetMaxFlow"); return 0; }
double GetLaminerFlow(double) { IkkeLaget("GetLaminerFlow"); return 0; }
double GetVortexFlow(double) { IkkeLaget("GetVortexFlow"); return 0; }
double MaxSamtidigVannmengde(double, double) { IkkeLaget("MaxSamtidigVannmengde"); return 0; }
