// "Kalkuler alt" and the run totals on a large run, one keystroke (LagKalk)
// in a large file, and the ".backup" copy made when a large file is opened.
// The runs are written by ByggRunde (tests/support) into /tmp; the same
// files are made by bench_lagrunde for the whole-process measurements.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "app/textfil.h"
#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "support/lagrunde.h"

namespace {

std::string Fil(const std::string& hva) {
  return "/tmp/bench-runde-" + std::to_string(::getpid()) + "-" + hva + ".fluxa";
}

void Start() {
  static bool startet = false;
  if (startet) return;
  startet = true;
  const std::string appdata = "/tmp/bench-runde-" + std::to_string(::getpid()) + "-appdata/";
  std::filesystem::create_directories(appdata);
  setenv("APPDATA", appdata.c_str(), 1);
  StartUp({});
  AdvarselFormExists = false;
  LogToFile = false;
}

// A run of `antall` components (with tees and crosses when `grener`), made
// once per file name.
std::string gNavn[2][2];

const std::string& Runde(int antall, bool grener) {
  std::string& n = gNavn[antall > 10000][grener];
  if (n.empty()) {
    Start();
    n = Fil(std::to_string(antall) + (grener ? "g" : ""));
    ByggRunde(n, antall, grener);
  }
  return n;
}

void Kopier(const std::string& fra, const std::string& til) {
  std::filesystem::copy_file(fra, til, std::filesystem::copy_options::overwrite_existing);
}

}  // namespace

// The run mode of varnholt-kalk without printing: open, "Kalkuler alt",
// the totals, close. Each iteration walks a fresh copy of the file.
static void BM_KalkulerAlt(benchmark::State& state) {
  const int antall = static_cast<int>(state.range(0));
  const bool grener = state.range(1) != 0;
  const std::string kilde = Runde(antall, grener);
  const std::string fil = Fil("gang");
  int64_t lest = 0, skrevet = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Kopier(kilde, fil);
    state.ResumeTiming();
    std::string feil;
    if (AapneRorstrekk(fil, "", feil) != 0) state.SkipWithError(feil.c_str());
    KalkulerKnappClick();
    benchmark::DoNotOptimize(rorfilsum());
    lest += DataArk.BlockReadCount;
    skrevet += DataArk.BlockWriteCount;
    DataArk.Done();
  }
  std::remove(fil.c_str());
  state.counters["reads/comp"] = static_cast<double>(lest) / antall / state.iterations();
  state.counters["writes/comp"] = static_cast<double>(skrevet) / antall / state.iterations();
  state.SetItemsProcessed(state.iterations() * antall);
}
BENCHMARK(BM_KalkulerAlt)->Args({10000, 0})->Args({10000, 1})->Args({100000, 0})->Unit(benchmark::kMillisecond);

// One keystroke: a changed length, LagKalk (calculate and store), on a
// component in the middle of a 10,000-component file.
static void BM_LagKalk10k(benchmark::State& state) {
  const std::string kilde = Runde(10000, true);
  const std::string fil = Fil("taste");
  Kopier(kilde, fil);
  std::string feil;
  if (AapneRorstrekk(fil, "", feil) != 0) state.SkipWithError(feil.c_str());
  for (int i = 0; i < 5000; ++i) DataArk.DataPointer.MoveDown();
  HentData();
  int i = 0;
  for (auto _ : state) {
    ValgtObjekt.RorLengde = 6 + (++i % 5);
    LagKalk();
  }
  DataArk.Done();
  std::remove(fil.c_str());
}
BENCHMARK(BM_LagKalk10k)->Unit(benchmark::kMicrosecond);

// Opening a 333 MB database with CreateBackup on: the copy to ".backup".
static void BM_BackupVedAapning(benchmark::State& state) {
  const std::string fil = Runde(100000, false);
  SetStdSec("ARBOLINK-SERVER");
  SetRegBoolean("CreateBackup", true);
  SetRegBoolean("AutoCreateDatabase", false);
  ResetStdSec();
  for (auto _ : state) {
    tDataArk ark;
    ark.Create(fil);
    ark.Done();
  }
  SetStdSec("ARBOLINK-SERVER");
  SetRegBoolean("CreateBackup", false);
  ResetStdSec();
  std::remove((fil + ".backup").c_str());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(fil)));
}
BENCHMARK(BM_BackupVedAapning)->Unit(benchmark::kMillisecond)->Iterations(3);

// Removes the files the benchmarks made.
static void BM_Rydd(benchmark::State& state) {
  for (auto _ : state) {
  }
  for (auto& rad : gNavn)
    for (const std::string& n : rad)
      if (!n.empty()) std::remove(n.c_str());
  std::filesystem::remove_all("/tmp/bench-runde-" + std::to_string(::getpid()) + "-appdata/");
}
BENCHMARK(BM_Rydd)->Iterations(1);
