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
#include "runde.h"

namespace {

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
