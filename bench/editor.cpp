// The editor's speed where the user feels it: one keystroke (LagKalk on a
// pipe: calculate, refresh, store) in a database of 10,000 components, and
// "Kalkuler alt" on runs of 1,000 and 10,000 components.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"

namespace {

std::string gMappe;

// A started program with a database whose one run holds `antall`
// components: pipes, with a tee carrying a short branch every 50th.
void LagDatabase(int antall) {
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

void BM_LagKalk(benchmark::State& state) {
  LagDatabase(10000);
  // A pipe in the middle of the run.
  for (int i = 0; i < 5000; ++i) DataArk.DataPointer.MoveDown();
  HentData();
  double l = 10;
  for (auto _ : state) {
    ValgtObjekt.RorLengde = l;
    l = l > 500 ? 10 : l + 1;
    LagKalk();
    benchmark::DoNotOptimize(resttrykk);
  }
  // Make sure the keystroke really was stored.
  RorRecord lagret{};
  DataArk.ReadData(&lagret, sizeof lagret);
  if (lagret.RorLengde != ValgtObjekt.RorLengde || ValgtObjekt.RorDelType != c_Ror)
    state.SkipWithError("LagKalk did not store the pipe");
}
BENCHMARK(BM_LagKalk)->Unit(benchmark::kMicrosecond);

void BM_KalkulerAlt(benchmark::State& state) {
  LagDatabase(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    KalkulerKnappClick();
    benchmark::DoNotOptimize(resttrykk);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_KalkulerAlt)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
