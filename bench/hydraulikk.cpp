// Cost of the hydraulics of one pipe, of the maximum-flow search (about 30
// hydraulic passes) and of the welding parameters, each on a 110 x 10 PE
// pipe carrying water.
#include <benchmark/benchmark.h>

#include <numbers>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_beregn.h"
#include "app/advarsler.h"
#include "refdata/tabeller.h"

namespace {

void Ror() {
  NullstillTabeller();
  NullstillResultater();
  Medier[0].densitet = 1.0;
  Medier[0].viskositet = 1.0e-6;
  Materiale[2].MaterialType = 1;
  Materiale[2].Ruhet = 0.01;
  Materiale[2].FT = 0.15;
  Materiale[2].VT = 0.02;
  Materiale[2].ST1 = 0.15;
  ValgtObjekt = RorRecord{};
  RorRecord& o = ValgtObjekt;
  o.MaterialNr = 2;
  o.Diameter = 110;
  o.VeggTykkelse = 10;
  o.RorLengde = 100;
  o.VannMengd[1] = 10;
  o.TrykkTilNaa = 50;
  o.InnLopsFaktor = 0.5;
  o.Utlopsfaktor = 1;
  o.SylinderFlate = 10;
  o.SveiseMetode = 1;
  o.LuftTemp = 20;
  Idia = 90;
  Volum = std::numbers::pi * 45 * 45 / 1000;
  SnittFlate = std::numbers::pi * (55 * 55 - 45 * 45) / 100;
  // The searches add two lines each time; keep the list from growing.
  AdvarselFormExists = false;
}

void BM_HydraulikkKalk(benchmark::State& state) {
  Ror();
  for (auto _ : state) benchmark::DoNotOptimize(HydraulikkKalk());
}
BENCHMARK(BM_HydraulikkKalk);

void BM_GetMaxFlow(benchmark::State& state) {
  Ror();
  for (auto _ : state) benchmark::DoNotOptimize(GetMaxFlow());
}
BENCHMARK(BM_GetMaxFlow);

void BM_Hentsveisedata(benchmark::State& state) {
  Ror();
  for (auto _ : state) benchmark::DoNotOptimize(Hentsveisedata());
}
BENCHMARK(BM_Hentsveisedata);

}  // namespace
