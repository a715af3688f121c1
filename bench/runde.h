#pragma once
// A started program with a database whose one run holds `antall`
// components: pipes, with a tee carrying a short branch every 50th. Shared
// by the benchmarks that walk a long run.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"

namespace {

std::string gMappe;

inline void LagDatabase(int antall) {
  if (gMappe.empty()) {
    char mal[] = "/tmp/varnholt-bench-XXXXXX";
    gMappe = mkdtemp(mal);
    setenv("APPDATA", (gMappe + "/appdata").c_str(), 1);
    StartUp({});
    AdvarselFormExists = false;
  }
  EditorSlutt();
  const std::string db = gMappe + "/run" + std::to_string(antall) + ".fluxa";
  std::filesystem::remove(db);
  ValgtObjekt = RorRecord{};
  EditorStart({db});
  FormShow();
  ValgtObjekt.RorLengde = 12;
  ValgtObjekt.ByggeLengde = 6000;
  LagKalk();
  tDataPointer& dp = DataArk.DataPointer;
  for (int i = 1; i < antall; ++i) {
    RorRecord r = ValgtObjekt;
    r.RorDelType = (i % 50 == 25) ? c_Tror : c_Ror;
    dp.Direction = DirDown;
    DataArk.NewDataPointer(static_cast<int32_t>(RorRecordStr), &r);
    if (r.RorDelType == c_Tror) {
      RorRecord s = r;
      s.RorDelType = c_Ror;
      dp.Direction = DirRight;
      DataArk.NewDataPointer(static_cast<int32_t>(RorRecordStr), &s);
      ++i;
      dp.MoveLeft();
    }
  }
  HomeKnappClick();
}

}  // namespace
