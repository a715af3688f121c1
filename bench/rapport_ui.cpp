// How long a user waits for a list report of a 10,000-component run: the
// hydraulic pipe list and the item list, written as HTML (with and without
// recalculating the run first) and rendered as an A4 PDF; and the whole
// command `varnholt-kalk --rapport hydraulikk --ut FIL.pdf` as a script runs
// it, start to exit (see the _median line).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/hs_reg.h"
#include "rapport/rapport.h"
#include "rapport/ui/RapportPdf.h"
#include "runde.h"

namespace {

bool laget = false;

void Forbered() {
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

// The command-line tool beside the benchmarks' folder, with the run's
// database closed here so that the tool opens it as a user would.
void BM_RapportPDFProsess(benchmark::State& state) {
  Forbered();
  const std::string db = gMappe + "/run10000.fluxa";
  EditorSlutt();
  laget = false;  // a later benchmark makes its run again
  const std::string verktoy =
      std::filesystem::canonical("/proc/self/exe").parent_path().parent_path().string() + "/varnholt-kalk";
  const std::string pdf = SolvantaPath("tmp") + "prosess.pdf";
  std::vector<std::string> a{verktoy, "--database", db, "--rapport", "hydraulikk", "--ut", pdf};
  std::vector<char*> argv;
  for (std::string& s : a) argv.push_back(s.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t stille;
  posix_spawn_file_actions_init(&stille);
  posix_spawn_file_actions_addopen(&stille, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&stille, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    int status = -1;
    rusage bruk{};
    if (posix_spawn(&pid, argv[0], &stille, nullptr, argv.data(), environ) != 0 || wait4(pid, &status, 0, &bruk) != pid ||
        !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError(("varnholt-kalk --rapport feilet: " + verktoy).c_str());
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    // The processor time of the tool itself: what the wall time comes to
    // on an idle machine, and steady on a busy one.
    const auto sek = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    state.counters["cpu_ms"] = 1000 * (sek(bruk.ru_utime) + sek(bruk.ru_stime));
  }
  posix_spawn_file_actions_destroy(&stille);
  state.SetLabel("varnholt-kalk --rapport hydraulikk --ut FIL.pdf");
}
BENCHMARK(BM_RapportPDFProsess)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(7)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

}  // namespace
