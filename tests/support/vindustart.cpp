/*
 * Resets the same shared state as the test fixture, clears the selected record, installs plat and
 * then runs the ordinary start-up.
 */
#include "support/vindustart.h"

#include <cstdlib>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/platform.h"
#include "app/textfil.h"
#include "Rorvar/Rorvar.h"

void StartVindusProgram(const std::string& appdata, Platform* plat) {
  setenv("APPDATA", appdata.c_str(), 1);
  ResetSettingsState();
  ResetLog();
  AdvarselListe.clear();
  ValgtObjekt = RorRecord{};
  SlettAdvarselListe = true;
  SetPlatform(plat);
  StartUp({});
}
