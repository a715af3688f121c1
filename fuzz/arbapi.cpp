// Opens arbitrary bytes as a database and runs navigation, search, reads,
// texts and the editing operations over them. Nothing may crash, hang or
// read outside the file; a file that is not a database must stay unchanged.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/hs_reg.h"
#include "fuzz_filer.h"
#include "app/textfil.h"
#include "arbapi/arbapi.h"
#include "arbapi/arbapi_dump.h"

namespace {
std::string TempFile() {
  static std::string name = [] {
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/fuzz-arbapi-" + std::to_string(::getpid()) + ".fluxa";
  }();
  return name;
}

std::string ReadAll(const std::string& name) {
  std::string out;
  int fd = ::open(name.c_str(), O_RDONLY);
  if (fd < 0) return out;
  char buf[65536];
  ssize_t n;
  while ((n = ::read(fd, buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
  ::close(fd);
  return out;
}

// Every kind of read the editor and the reports make, on the record at hand.
void LookAt(tDataArk& ark) {
  ark.Header.GetHeaderString();
  ark.Document.GetDocumentString();
  ark.GetAnyString();
  std::vector<uint8_t> payload;
  ark.ReadData(payload);
  uint8_t rec[3056];
  ark.ReadData(rec, sizeof rec);
  static char memo[MemoSize];
  ark.ReadMemo(memo);
  tDataHeaderRec h;
  ark.GetDataHeader(h);
  ark.GetFieldStr();
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  LogToFile = false;  // the in-memory log would grow without end
  VerboseLogging = false;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string name = TempFile();
  WriteAll(name, data, size);

  SetStdSec("ARBOLINK-SERVER");
  SetRegBoolean("AutoCreateDatabase", true);
  SetRegBoolean("ReadOnlyDatabase", false);
  SetRegBoolean("DatabaseCache", size > 0 && (data[size - 1] & 1));
  SetRegBoolean("DatabaseCacheRead", size > 0 && (data[size - 1] & 2));
  SetRegInt("AutoCreateRecords", size > 0 ? (data[size - 1] >> 2) & 1 : 0);
  ResetStdSec();

  {
    // What a supporter runs on a damaged file.
    std::ostringstream out;
    ArbapiDumpTree(name, out);
    ArbapiCheckFile(name, out);
  }
  {
    tDataArk ark;
    ark.Create(name);
    // Half of the inputs are looked at as a run walk does it: through the
    // read-ahead window, with the payloads held until the walk moves on.
    std::optional<tDataWalk> walk;
    if (size > 0 && (data[size - 1] & 8)) walk.emplace(ark);
    if (ark.IsOpen()) {
      tDataPointer& dp = ark.DataPointer;
      // Walk the tree by its links, looking at every record met.
      for (int step = 0; step < 200; ++step) {
        LookAt(ark);
        int32_t r;
        switch (step % 7) {
          case 0: r = dp.MoveRight(); break;
          case 1: r = dp.MoveDown(); break;
          case 2: r = dp.MoveIn(); break;
          case 3: r = dp.MoveOut(); break;
          case 4: r = dp.MoveUp(); break;
          case 5: r = dp.MoveLeft(); break;
          default: r = dp.MoveDown(); break;
        }
        if (r != 0 && dp.MoveDown() != 0 && dp.MoveRight() != 0) break;
      }
      dp.First();
      dp.Last();
      dp.FirstLeft();
      dp.LastRight();
      dp.MoveBack();
      ark.PushPointer();
      ark.ScanForString("Data", true);
      LookAt(ark);
      ark.ScanForString("finnes ikke", true);
      ark.ScanForString("User", false);
      ark.PopPointer();
      ark.GetVarString("Versjon");
      ark.LoadDataDef("Database Bruker");
      for (int32_t p : {0, 256, 512, 776, 1032}) {
        if (dp.Read(p) == 0) LookAt(ark);
      }
      // The editing operations, on whatever record is current.
      ark.ScanForString("Data", true);
      dp.MoveRight();
      ark.CopyData();
      ark.Header.SetHeaderString("Prosjekt");
      ark.Header.Add(DirRight, "Prosjekt 1");
      uint8_t rec[3056] = {1, 2, 3};
      dp.Direction = DirDown;
      ark.NewDataPointer(sizeof rec, rec);
      ark.WriteData(rec, sizeof rec);
      ark.PasteData();
      ark.PasteNewLink();
      ark.SetVarString("Versjon", "6.18");
      ark.Document.SetDocumentString("c:\\dok.txt");
      dp.First();
      dp.MovePosDown();
      dp.Delete();
      LookAt(ark);
    }
    walk.reset();
    const bool untouchable = ark.OpenState == tOpenState::NotADatabase || ark.OpenState == tOpenState::NoTree;
    ark.Done();
    // Not a database, or a root that lost its tree: not one byte changes.
    if (untouchable && size > 0 && ReadAll(name) != std::string(reinterpret_cast<const char*>(data), size))
      std::abort();
  }
  ::unlink(name.c_str());
  return 0;
}
