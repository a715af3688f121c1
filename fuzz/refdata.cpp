// Reads arbitrary bytes as each kind of reference data file, then
// calculates a component with whatever was loaded. Nothing may crash, hang
// or read outside a table, whatever the file holds: broken tags, numbers
// that are not numbers, NaN or huge values, too many entries.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "fuzz_filer.h"
#include "app/textfil.h"
#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"

namespace {

std::string gXml;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char mal[] = "/tmp/fuzz-refdata-XXXXXX";
  const char* dir = mkdtemp(mal);
  if (!dir) std::abort();
  setenv("APPDATA", dir, 1);
  StartUp({});
  InstallerXmlMelding();
  gXml = SolvantaPath("xml");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  AdvarselListe.clear();
  const std::string file = gXml + "fuzz.xml";
  WriteAll(file, data, size);
  HentMaterialer(file);
  HentMedier(file);
  HentSveisemaskin(file);
  HentTappeSteder(file);
  HentUtstyrSteder(file);
  HentFlensData(file);
  WriteAll(gXml + "priser.xml", data, size);
  PrisVare vare;
  FinnVare("1234", vare);

  // A component of every type calculated with what the file gave.
  for (int16_t type = 0; type <= MaxRorDelType; ++type) {
    ValgtObjekt = RorRecord{};
    SettStandardVerdier(ValgtObjekt);
    ValgtObjekt.RorDelType = type;
    ValgtObjekt.MaterialNr = static_cast<int32_t>(size % 7);
    ValgtObjekt.MedieNr = static_cast<int32_t>(size % 5);
    ValgtObjekt.KalkulerNr = 0x7F;
    ValgtObjekt.UnderVann = 1;
    Kalkuler();
  }
  NullstillDimensjonTabeller();
  return 0;
}
