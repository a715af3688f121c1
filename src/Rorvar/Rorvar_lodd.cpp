#include "Rorvar/Rorvar_beregn.h"

#include "app/advarsler.h"

// Temporary: not written yet; say so instead of returning figures.
static bool IkkeLaget(const char* navn) {
  NyAdvarsel(104, std::string(navn) + " er ikke laget ennå: beregningen er ikke utført");
  return false;
}

bool LoddKalk() { return IkkeLaget("LoddKalk"); }
bool HentKlammerData() { return IkkeLaget("HentKlammerData"); }
bool FilterKalk() { return IkkeLaget("FilterKalk"); }
