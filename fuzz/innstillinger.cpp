// Reads arbitrary bytes as the settings file "solvanta.ini" through the real
// start-up (folders, log, temporary files), reads settings of every type and
// writes everything back as the program does at exit. Nothing may crash or
// hang, and what was written must read back to the same settings.
//
// Everything happens in a scratch folder. When started as root the target
// gives up root for good, so a folder named in the random file (the tmp
// folder is emptied at start-up) can only ever be one of its own.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/textfil.h"
#include "fuzz_filer.h"

namespace {

std::string gScratch;  // ends with '/'

void DropRoot() {
  if (::geteuid() != 0) return;
  // The corpus and artifact folders libFuzzer writes to must let the
  // unprivileged user in; give them to it before the switch.
  if (::chown(gScratch.c_str(), 65534, 65534) != 0) std::abort();
  if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* tmp = std::getenv("TMPDIR");
  std::string mal = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-innstillinger-XXXXXX";
  if (!::mkdtemp(mal.data())) std::abort();
  gScratch = mal + "/";
  DropRoot();
  setenv("APPDATA", (gScratch + "appdata").c_str(), 1);
  setenv("TEMP", (gScratch + "TEMP").c_str(), 1);
  setenv("WINDIR", (gScratch + "windir").c_str(), 1);
  setenv("USERNAME", "fuzz", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::error_code ec;
  std::filesystem::remove_all(gScratch + "appdata", ec);
  const std::string etc = gScratch + "appdata/Solvanta/etc/";
  std::filesystem::create_directories(etc, ec);
  WriteAll(etc + "solvanta.ini", data, size);

  ResetSettingsState();
  StartUp({});
  // Reads of every kind the program makes on its settings.
  SolvantaPath("xml");
  SolvantaPath("data\\fluxa");
  GetSisteFil(".fluxa", 1);
  SetStdSec("ARBOLINK-SERVER");
  GetRegBoolean("CreateBackup");
  ResetStdSec();
  GetRegInt("Skriver_ToppMarg");
  GetRegDouble("Arbeid_Timepris");
  for (const auto& section : Inifil().Sections())
    for (const auto& key : Inifil().Keys(section)) Inifil().ReadString(section, key);
  SetSisteFil(".fluxa", gScratch + "Łódź/ny.fluxa");
  WindowPlacement w;
  std::string diverse;
  LoadWindow(w, "OBJEKTFORM", diverse);
  SaveWindow(w, "OBJEKTFORM", diverse);
  ShutDown();

  // What the exit wrote reads back as the same settings.
  IniFile written(InifilNavn);
  for (const auto& section : Inifil().Sections())
    for (const auto& key : Inifil().Keys(section))
      if (written.ReadString(section, key) != Inifil().ReadString(section, key)) std::abort();
  return 0;
}
