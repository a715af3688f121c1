// Writes the default reference data files (materials, fluids, welding
// machines, tapping points, equipment, flanges, threads, references and the
// example price list) with the program's own XML writer.
//
//   varnholt-lagdata [folder]     default: the source tree's data/xml/
#include <cstdio>
#include <filesystem>
#include <string>

#include "refdata/standarddata.h"

int main(int argc, char** argv) {
  std::string mappe = argc > 1 ? argv[1] : std::string(VARNHOLT_SOURCE_DIR) + "/data/xml/";
  std::error_code ec;
  std::filesystem::create_directories(mappe, ec);
  auto skrevet = SkrivStandardData(mappe);
  for (const auto& f : skrevet) std::printf("%s\n", f.c_str());
  if (static_cast<int>(skrevet.size()) != AntallStandardDataFilNavn) {
    std::fprintf(stderr, "Kunne ikke skrive alle filene i %s\n", mappe.c_str());
    return 1;
  }
  return 0;
}
