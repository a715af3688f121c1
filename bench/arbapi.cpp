// Speed of the tree database file: appending components to a run, walking a
// run reading every record, and a search for a name that is not there.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/hs_reg.h"
#include "app/textfil.h"
#include "arbapi/arbapi.h"

namespace {
std::string TempName(const std::string& what) {
  return "/tmp/bench-arbapi-" + std::to_string(::getpid()) + "-" + what + ".fluxa";
}

void Settings(bool cache) {
  LogToFile = false;
  VerboseLogging = false;
  SetStdSec("ARBOLINK-SERVER");
  SetRegBoolean("AutoCreateDatabase", true);
  SetRegBoolean("ReadOnlyDatabase", false);
  SetRegBoolean("CreateBackup", false);
  SetRegBoolean("DatabaseCache", cache);
  SetRegBoolean("DatabaseCacheRead", cache);
  SetRegInt("AutoCreateRecords", 1);
  ResetStdSec();
}

// A new database whose "Data" child heads a run of `n` components.
int32_t MakeRun(tDataArk& ark, const std::string& file, int n) {
  std::remove(file.c_str());
  ark.Create(file);
  std::vector<uint8_t> rec(3056, 0x11);
  ark.DataPointer.Direction = DirRight;
  ark.NewDataPointer(3056, rec.data());
  const int32_t first = ark.DataPointer.Pos;
  for (int i = 1; i < n; ++i) {
    rec[0] = static_cast<uint8_t>(i);
    ark.DataPointer.Direction = DirDown;
    ark.NewDataPointer(3056, rec.data());
  }
  return first;
}
}  // namespace

// 100,000 components, each a new pointer record and a 3056-byte data block,
// appended one below the other.
static void BM_Append100kComponents(benchmark::State& state) {
  Settings(false);
  const std::string file = TempName("append");
  for (auto _ : state) {
    tDataArk ark;
    MakeRun(ark, file, 100000);
    ark.Done();
  }
  std::remove(file.c_str());
  state.SetItemsProcessed(state.iterations() * 100000);
  state.SetBytesProcessed(state.iterations() * 100000 * (256 + 3072));
}
BENCHMARK(BM_Append100kComponents)->Iterations(1)->Unit(benchmark::kMillisecond);

// Walking a run of 10,000 components reading every record, with the caches
// off (0) and on (1); 2 and 3 also store each record back unchanged, as the
// editor does on every step, without and with the caches.
static void BM_Walk10kComponents(benchmark::State& state) {
  const bool cache = state.range(0) % 2 == 1;
  const bool rewrite = state.range(0) >= 2;
  Settings(cache);
  const std::string file = TempName("walk");
  tDataArk ark;
  const int32_t first = MakeRun(ark, file, 10000);
  ark.Done();
  ark.Create(file);
  std::vector<uint8_t> rec(3056);
  int64_t records = 0;
  for (auto _ : state) {
    ark.DataPointer.Read(first);
    do {
      ark.ReadData(rec.data(), 3056);
      if (rewrite) ark.WriteData(rec.data(), 3056);
      ++records;
    } while (ark.DataPointer.MoveDown() == 0);
  }
  state.counters["writes"] = benchmark::Counter(static_cast<double>(ark.BlockWriteCount), benchmark::Counter::kAvgIterations);
  state.counters["cached"] = benchmark::Counter(static_cast<double>(ark.CacheWriteCount), benchmark::Counter::kAvgIterations);
  ark.Done();
  std::remove(file.c_str());
  state.SetItemsProcessed(records);
  state.SetBytesProcessed(records * (256 + 3072));
}
BENCHMARK(BM_Walk10kComponents)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The floor for the walk: the same 10,000 components read as bare bytes,
// one pread() of pointer record and data block (3,328 bytes) each.
static void BM_Walk10kBareBytes(benchmark::State& state) {
  Settings(false);
  const std::string file = TempName("bare");
  std::vector<int32_t> positions;
  {
    tDataArk ark;
    MakeRun(ark, file, 10000);
    ark.DataPointer.First();
    do positions.push_back(ark.DataPointer.Pos);
    while (ark.DataPointer.MoveDown() == 0);
    ark.Done();
  }
  const int fd = ::open(file.c_str(), O_RDONLY);
  std::vector<char> buf(3328);
  for (auto _ : state)
    for (int32_t p : positions) benchmark::DoNotOptimize(::pread(fd, buf.data(), buf.size(), p));
  ::close(fd);
  std::remove(file.c_str());
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(positions.size()));
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(positions.size()) * 3328);
}
BENCHMARK(BM_Walk10kBareBytes)->Unit(benchmark::kMillisecond);

// A search from the top through 100,000 named records (100 lists of 1,000)
// for a name that is not there.
static void BM_ScanMissingName100k(benchmark::State& state) {
  Settings(false);
  const std::string file = TempName("scan");
  std::remove(file.c_str());
  {
    tDataArk ark;
    ark.Create(file);
    for (int s = 0; s < 100; ++s) {
      ark.Header.Add(DirDown, "System " + std::to_string(s));
      const int32_t system = ark.DataPointer.Pos;
      ark.Header.Add(DirRight, "Rør " + std::to_string(s) + ".0");
      for (int i = 1; i < 999; ++i) ark.Header.Add(DirDown, "Rør " + std::to_string(s) + "." + std::to_string(i));
      ark.DataPointer.Read(system);
    }
    ark.Done();
  }
  tDataArk ark;
  ark.Create(file);
  for (auto _ : state) benchmark::DoNotOptimize(ark.ScanForString("Finnes ikke", true));
  state.counters["records"] = static_cast<double>(ark.FileSize() / 520);
  ark.Done();
  std::remove(file.c_str());
}
BENCHMARK(BM_ScanMissingName100k)->Unit(benchmark::kMillisecond);
