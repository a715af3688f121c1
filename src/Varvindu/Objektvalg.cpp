/*
 * Backs the object palette and a few main-window settings. A fixed table pairs each palette button
 * with the component type and subtype it creates. That pair also names the button's picture, and a
 * click passes it to nyttobjekt to insert a new component below the current one. The palette's
 * visibility and the active tab are saved to the registry when the window closes, and visibility
 * is read back at the next start.
 */
#include "Varvindu/Objektvalg.h"

#include <cstdio>

#include "app/hs_reg.h"
#include "arbapi/arbapi.h"
#include "Varvindu/JaNei.h"
#include "Varvindu/Varvindu.h"

// Left to right: pipes, flanges, bends, tees, crosses, sockets, reducers,
// valves, filters, pumps, the fitting and the tanks.
const std::array<ObjektValgKnapp, AntallObjektValg> ObjektValgKnapper = {{
    {0, 0, "Rør"},
    {0, 1, "Mufferør"},
    {0, 2, "Flenserør"},
    {1, 0, "Krage og løsflens"},
    {1, 1, "Sveiseflens"},
    {1, 2, "Krageflens"},
    {2, 0, "Standard bend"},
    {2, 1, "Albu"},
    {2, 2, "Segmentsveist bend"},
    {2, 3, "Flenset bend"},
    {2, 4, "Flenset albu"},
    {3, 0, "T-rør støpt"},
    {3, 1, "T-rør segmentsveist"},
    {3, 2, "T-rør uttrekt"},
    {3, 3, "Sadel"},
    {3, 4, "Flenset T-rør"},
    {4, 0, "Kryss"},
    {4, 1, "Kryss segmentsveist"},
    {4, 2, "Kryss uttrekt"},
    {4, 3, "Kryss sadel"},
    {4, 4, "Flensekryss"},
    {5, 0, "Sveisemuffe"},
    {5, 1, "Elektromuffe"},
    {5, 2, "Løpemuffe"},
    {5, 3, "Dobbelmuffe"},
    {5, 4, "Ekspansjonsmuffe"},
    {5, 5, "Gjengemuffe"},
    {5, 6, "Flensemuffe"},
    {6, 0, "Reduksjon kort sentrisk"},
    {6, 1, "Reduksjon kort eksentrisk"},
    {6, 2, "Flensereduksjon"},
    {6, 3, "Reduksjon lang sentrisk"},
    {6, 4, "Reduksjon lang eksentrisk"},
    {8, 0, "Spjeldventil"},
    {8, 6, "Tilbakeslagsventil"},
    {8, 7, "Skyvespjeldventil"},
    {8, 1, "Sluseventil"},
    {8, 4, "Sikkerhetsventil"},
    {8, 5, "Reduksjonsventil"},
    {8, 8, "Kuleventil"},
    {8, 9, "Rørbruddsventil"},
    {7, 0, "Grovfilter"},
    {7, 1, "Dobbelt Grovfilter"},
    {7, 2, "Finfilter"},
    {7, 3, "Dobbelt Finfilter"},
    {7, 4, "Trommelfilter"},
    {11, 0, "Sentrifugalpumpe"},
    {11, 2, "Skruepumpe"},
    {10, 0, "Armatur"},
    {9, 0, "Trykkløstank"},
    {9, 1, "Trykktank"},
    {9, 2, "Rundt kar"},
    {9, 3, "Firkantet kar"},
    {9, 4, "Hydrofortank"},
    {9, 5, "Oljeutskiller"},
    {9, 6, "Fettutskiller"},
    {9, 7, "Sandfangkum"},
    {9, 8, "Spillvannskum"},
    {9, 9, "Overvannskum"},
}};

std::string ObjektValgBilde(const ObjektValgKnapp& k) {
  char buf[24];
  // Two digits each for type and subtype, so {8, 6} gives "valg0806.bmp". That is 12 characters
  // plus the terminator, well inside the 24-byte buffer.
  std::snprintf(buf, sizeof buf, "valg%02d%02d.bmp", k.type, k.undertype);
  return buf;
}

// nyttobjekt returns without adding anything when the database cannot be written or the cursor
// stands on a deleted record.
void ObjektValgKlikk(int16_t type, int16_t undertype) { nyttobjekt(DirDown, type, undertype); }

// This is the same key LagreLukkeTilstand writes, so an open palette stays open across restarts.
bool ObjektValgVedStart() { return GetRegBoolean("FluxentaShowObjects"); }

void LagreLukkeTilstand(int aktivFane, bool paletteApen) {
  SetRegInt("FluxentaLastTab", aktivFane);
  SetRegBoolean("FluxentaShowObjects", paletteApen);
}

bool Opprettprogrammapper1Click() {
  // The default answer is Nei: declining leaves the folders alone and returns false.
  if (!AskJaNei("Opprette alle programmapper på nytt?", false)) return false;
  CreateSolvantaFolders();
  return true;
}

// In every entry the object name and the setting key are the same text; only the caption differs.
const std::array<OppstartValg, AntallOppstartValg> OppstartValgene = {{
    {"autologon", "Automatisk pålogging", "autologon"},
    {"VerboseLogging", "Detaljert logging", "VerboseLogging"},
    {"LogToFile", "Logg til fil", "LogToFile"},
    {"ClearLogFileOnStartup", "Slett loggfil ved oppstartt", "ClearLogFileOnStartup"},
    {"DeleteTemporaryFiles", "Slett midlertidige filer", "DeleteTemporaryFiles"},
    {"DeleteSystemTemporaryFiles", "Slett midlertidige systemfiler", "DeleteSystemTemporaryFiles"},
    {"DirectLogging", "Direkte logging til fil", "DirectLogging"},
}};
