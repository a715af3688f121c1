// How long a user waits for a list report of a 10,000-component run: the
// hydraulic pipe list and the item list, written as HTML (with and without
// recalculating the run first) and rendered as an A4 PDF.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "app/hs_reg.h"
#include "rapport/rapport.h"
#include "rapport/ui/RapportPdf.h"
#include "runde.h"

namespace {

void Forbered() {
  static bool laget = false;
  if (!laget) LagDatabase(10000);
  laget = true;
  ForceDirectories(SolvantaPath("tmp"));
}

void BM_RapportHTML(benchmark::State& state) {
  Forbered();
  const RapportType t = static_cast<RapportType>(state.range(0));
  RapportValg v;
  v.rekalkuler = state.range(1) != 0;
  const std::string fil = RapportFilNavn(t);
  std::string feil;
  for (auto _ : state)
    if (!SkrivRapport(t, v, fil, feil)) state.SkipWithError(feil.c_str());
  state.SetLabel(RapportNavn(t) + (v.rekalkuler ? " med rekalkulering" : ""));
  state.counters["kB"] = static_cast<double>(std::filesystem::file_size(fil)) / 1024;
}
BENCHMARK(BM_RapportHTML)
    ->Args({static_cast<int>(RapportType::Hydraulikk), 0})
    ->Args({static_cast<int>(RapportType::Hydraulikk), 1})
    ->Args({static_cast<int>(RapportType::Vareliste), 0})
    ->Args({static_cast<int>(RapportType::Vareliste), 1})
    ->Unit(benchmark::kMillisecond);

void BM_RapportPDF(benchmark::State& state) {
  Forbered();
  const RapportType t = static_cast<RapportType>(state.range(0));
  RapportValg v;
  v.rekalkuler = false;
  const std::string pdf = SolvantaPath("tmp") + "rapport.pdf";
  std::string feil;
  for (auto _ : state)
    if (!SkrivRapportSomPDF(t, v, pdf, feil)) state.SkipWithError(feil.c_str());
  state.SetLabel(RapportNavn(t));
  state.counters["kB"] = static_cast<double>(std::filesystem::file_size(pdf)) / 1024;
}
BENCHMARK(BM_RapportPDF)
    ->Arg(static_cast<int>(RapportType::Hydraulikk))
    ->Arg(static_cast<int>(RapportType::Vareliste))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

}  // namespace
