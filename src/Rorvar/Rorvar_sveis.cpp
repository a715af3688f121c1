#include "Rorvar/Rorvar_beregn.h"

#include "app/advarsler.h"

// Temporary: not written yet; say so instead of returning figures.
bool Hentsveisedata() {
  NyAdvarsel(104, "Hentsveisedata er ikke laget ennå: beregningen er ikke utført");
  return false;
}
