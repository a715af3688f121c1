// Calculates a whole pipe run of a database as "Kalkuler alt" in the editor
// does, stores it the same way, and prints one line per component in
// walking order followed by the run totals of the "Sum" window.
//
//   varnholt-runde --database FILE [--run NAME]
//
// Without --run, the run the editor would open (the last run of the last
// system) is calculated. Exit status 0, or non-zero with a message on
// standard error when the file or the run cannot be used.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "Varvindu/Varvindu.h"

int main(int argc, char** argv) {
  std::string fil, ror;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if ((a == "--database" || a == "--run") && i + 1 < argc) {
      (a == "--database" ? fil : ror) = argv[++i];
    } else {
      std::fprintf(stderr, "Ukjent parameter: %s\nBruk: %s --database FIL [--run NAVN]\n", a.c_str(), argv[0]);
      return 1;
    }
  }
  if (fil.empty()) {
    std::fprintf(stderr, "Bruk: %s --database FIL [--run NAVN]\n", argv[0]);
    return 1;
  }
  StartUp({});
  AdvarselFormExists = false;
  std::string feil;
  const int rc = KjorKalkulatorRunde(fil, ror, std::cout, feil);
  if (rc != 0) std::fprintf(stderr, "%s\n", feil.c_str());
  ShutDown();
  return rc;
}
