// Settings store, program folders and the start-up and exit sequence.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/textfil.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

class Settings : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    InifilNavn = root + "solvanta.ini";
    Inifilpath = root;
    Inifil().Open(InifilNavn);
  }
};

TEST_F(Settings, NamesIgnoreCaseAndValuesHaveDefaults) {
  SetRegBoolean("AdvarselformFloating", true);
  EXPECT_TRUE(GetRegBoolean("AdvarselFormFloating"));
  SetStdSec("arbolink-server");
  SetRegStr("DatabaseCache", "2");
  SetRegStr("ReadOnlyDatabase", "ja");
  SetRegStr("Tall", "12x");
  EXPECT_TRUE(GetRegBoolean("databasecache"));
  EXPECT_FALSE(GetRegBoolean("ReadOnlyDatabase"));
  EXPECT_EQ(GetRegInt("Tall"), 0);
  EXPECT_EQ(GetRegInt("Mangler"), 0);
  EXPECT_EQ(GetRegStr("Mangler"), "");
  SetRegStr("Pris", "450,50");
  EXPECT_DOUBLE_EQ(GetRegDouble("Pris"), 450.5);
  EXPECT_EQ(PrevStdSec, "STANDARD");
  ResetStdSec();
  EXPECT_EQ(StdSec, "STANDARD");
}

TEST_F(Settings, FileIsWindows1252AndSurvivesGarbage) {
  WriteFileBytes(InifilNavn,
                 "garbage before any section\r\n[STANDARD]\r\nFirma_Navn=R\xF8rlegger AS\r\n"
                 "=no key\r\n[broken\r\nno equals sign\r\n\x01\x02\xFF\r\n"
                 "[standard]\r\nLogToFile=1\r\n");
  Inifil().Open(InifilNavn);
  EXPECT_EQ(GetRegStr("Firma_Navn"), "Rørlegger AS");
  EXPECT_TRUE(GetRegBoolean("LogToFile"));
  SetRegStr("Firma_PostSted", "Tromsø");
  ASSERT_TRUE(Inifil().UpdateFile());
  std::string bytes = ReadFileBytes(InifilNavn);
  EXPECT_NE(bytes.find("Firma_PostSted=Troms\xF8\r\n"), std::string::npos);
  IniFile again(InifilNavn);
  EXPECT_EQ(again.ReadString("Standard", "firma_navn"), "Rørlegger AS");
}

TEST_F(Settings, MissingOrUnwritableFileIsNoCrash) {
  Inifil().Open(root + "no/such/folder/solvanta.ini");
  EXPECT_EQ(GetRegStr("x"), "");
  SetRegStr("x", "1");
  EXPECT_FALSE(Inifil().UpdateFile());  // reported to the caller, nothing thrown
  EXPECT_EQ(GetRegStr("x"), "1");
}

TEST_F(Settings, RecentFilesMoveToFrontWithoutDuplicates) {
  for (const char* f : {"c.fluxa", "b.fluxa", "a.fluxa"}) SetSisteFil(".fluxa", f);
  SetSisteFil(".fluxa", "c.fluxa");
  EXPECT_EQ(GetSisteFil(".fluxa", 1), "c.fluxa");
  EXPECT_EQ(GetSisteFil(".fluxa", 2), "a.fluxa");
  EXPECT_EQ(GetSisteFil(".fluxa", 3), "b.fluxa");
  EXPECT_EQ(GetSisteFil(".fluxa", 0), "c.fluxa");   // clamped to 1
  EXPECT_EQ(GetSisteFil(".fluxa", 12), GetSisteFil(".fluxa", 9));
  EXPECT_EQ(StdSec, "STANDARD");
  for (int i = 0; i < 12; ++i) SetSisteFil(".fluxa", "f" + std::to_string(i));
  EXPECT_EQ(GetSisteFil(".fluxa", 9), "f3");
}

TEST_F(Settings, WindowsLiveInThePerUserFile) {
  plat.user = "kari";
  WindowPlacement w{100, 50, 640, 480, false};
  SaveWindow(w, "TEGNEFORM", "ekstra");
  EXPECT_FALSE(UserIniActive());
  IniFile user(root + "KARI.INI");
  EXPECT_EQ(user.ReadString("VINDU-TEGNEFORM", "Width"), "640");
  EXPECT_EQ(user.ReadString("VINDU-TEGNEFORM", "Diverse"), "ekstra");

  WindowPlacement r{0, 0, 300, 200, false};
  std::string diverse;
  LoadWindow(r, "TEGNEFORM", diverse);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.width, 640);
  EXPECT_EQ(diverse, "ekstra");

  // Off the right edge: flush with it. "OnlyPos" keeps the designed size.
  SaveWindow({5000, 20, 400, 300, false}, "X", "");
  WindowPlacement p{0, 0, 250, 100, false};
  std::string onlyPos = "OnlyPos";
  LoadWindow(p, "X", onlyPos);
  EXPECT_EQ(p.left, plat.ScreenWidth() - 250);
  EXPECT_EQ(p.width, 250);

  WindowPlacement never{0, 0, 320, 240, false};
  std::string d;
  LoadWindow(never, "ALDRI", d);
  EXPECT_EQ(never.left, 0);
  EXPECT_EQ(never.width, 320);
}

TEST_F(Settings, SwapKeepsUnsavedMainValues) {
  SetRegStr("Firma_Navn", "Varnholt AS");
  SwapToUserIni();
  EXPECT_EQ(GetRegStr("Firma_Navn"), "");
  SwapToMainIni();
  EXPECT_EQ(GetRegStr("Firma_Navn"), "Varnholt AS");
  EXPECT_NE(ReadFileBytes(InifilNavn).find("Firma_Navn=Varnholt AS"), std::string::npos);
}

class Folders : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    InifilNavn = appdata + "Solvanta/etc/solvanta.ini";
    Inifilpath = appdata + "Solvanta/etc/";
    fs::create_directories(Inifilpath);
    Inifil().Open(InifilNavn);
  }
};

TEST_F(Folders, SolvantaPathCreatesInsideTheTreeOnly) {
  std::string base = BaseFolder();
  EXPECT_EQ(base, appdata + "Solvanta/");
  EXPECT_EQ(SolvantaPath(""), base);
  EXPECT_FALSE(FileExists(InifilNavn));  // the empty name writes nothing

  EXPECT_EQ(SolvantaPath("data\\fluxa"), base + "data/fluxa/");
  EXPECT_TRUE(DirectoryExists(base + "data/fluxa"));
  IniFile ini(InifilNavn);  // written at once
  EXPECT_EQ(ini.ReadString("FOLDERS", "data\\fluxa_folder"), base + "data/fluxa/");

  SetSolvantaPath("xml", root + "utenfor/xml");
  EXPECT_EQ(SolvantaPath("xml"), root + "utenfor/xml/");
  EXPECT_FALSE(DirectoryExists(root + "utenfor"));
  EXPECT_EQ(StdSec, "STANDARD");
}

TEST_F(Folders, CreateSolvantaFoldersMakesAndRecordsTheTree) {
  LogToFile = true;
  CreateSolvantaFolders();
  std::string base = BaseFolder();
  for (const auto& name : SolvantaFolders) {
    std::string disk = name;
    std::replace(disk.begin(), disk.end(), '\\', '/');
    EXPECT_TRUE(DirectoryExists(base + disk)) << name;
    SetStdSec("FOLDERS");
    EXPECT_EQ(GetRegStr(name + "_folder"), base + disk + "/");
    ResetStdSec();
  }
  SetStdSec("FOLDERS");
  EXPECT_FALSE(GetRegStr("bin_folder").empty());
  EXPECT_EQ(GetRegStr("doc_folder").substr(GetRegStr("doc_folder").size() - 5), "/doc/");
  ResetStdSec();
  int errorsBefore = ErrorCount;
  CreateSolvantaFolders();  // again: each existing folder logs a failure
  EXPECT_EQ(ErrorCount - errorsBefore, static_cast<int>(SolvantaFolders.size()));
}

TEST_F(Folders, DeleteScanEmptiesButKeepsTopAndNeverFollowsLinks) {
  std::string top = root + "tmpdir/";
  std::string outside = root + "outside/";
  fs::create_directories(top + "a/b");
  fs::create_directories(outside);
  WriteFileBytes(top + "a/b/f.txt", "x");
  WriteFileBytes(top + "g.txt", "y");
  chmod((top + "g.txt").c_str(), 0444);
  WriteFileBytes(outside + "keep.txt", "keep");
  fs::create_directory_symlink(outside, top + "link");
  DeleteScan(top);
  EXPECT_TRUE(DirectoryExists(top));
  EXPECT_TRUE(fs::is_empty(top));
  EXPECT_EQ(ReadFileBytes(outside + "keep.txt"), "keep");
  DeleteScan("/tmp");   // too short: nothing happens
  DeleteScan(root + "missing");
  EXPECT_EQ(plat.busy, 0);
}

TEST_F(Folders, DeleteTemporaryFilesLeavesSharedFoldersAlone) {
  // The user's own tmp folder is emptied; a world-writable TEMP is not.
  std::string tmp = SolvantaPath("tmp");
  WriteFileBytes(tmp + "rapport.html", "x");
  std::string shared = root + "TEMP/";
  fs::create_directories(shared);
  chmod(shared.c_str(), 01777);
  WriteFileBytes(shared + "andres.txt", "y");
  setenv("TEMP", shared.c_str(), 1);
  DeleteTemporaryFiles(true);
  EXPECT_FALSE(FileExists(tmp + "rapport.html"));
  EXPECT_TRUE(FileExists(shared + "andres.txt"));

  std::string own = root + "MYTEMP/";
  fs::create_directories(own);
  chmod(own.c_str(), 0700);
  WriteFileBytes(own + "old.tmp", "z");
  setenv("TEMP", own.c_str(), 1);
  DeleteTemporaryFiles(true);
  EXPECT_FALSE(FileExists(own + "old.tmp"));
  unsetenv("TEMP");
}

TEST_F(Folders, UserAndMachine) {
  plat.user = "ola";
  EXPECT_EQ(GetBrukerNavn(), "OLA");
  EXPECT_EQ(MyLoginUsername, "ola");
  ResetSettingsState();
  Tvungenbruker = "Gjest";
  EXPECT_EQ(GetBrukerNavn(), "GJEST");
  ResetSettingsState();
  plat.user = "";
  EXPECT_EQ(GetBrukerNavn(), "BRUKER");
  ForceIPAddress = "10.1.2.3";
  EXPECT_EQ(GetIPAddress(), "10.1.2.3");
  LogToFile = true;
  LogLogin();
  EXPECT_NE(LogStrings.back().find("LOGIN: " + std::string("") + "  node: testmaskin. IP:10.1.2.3"),
            std::string::npos);
}

class StartUpTest : public VarnholtTest {
 protected:
  std::string etc() { return appdata + "Solvanta/etc/"; }
  void Preset(const std::string& ini) {
    fs::create_directories(etc());
    WriteFileBytes(etc() + "solvanta.ini", ini);
  }
};

TEST_F(StartUpTest, FirstRunMakesSettingsFoldersAndLog) {
  Preset("[STANDARD]\r\nLogToFile=1\r\n");
  StartProgram({"--debug", "-ip", "192.0.2.7"});
  EXPECT_EQ(InifilNavn, etc() + "solvanta.ini");
  EXPECT_EQ(Inifilpath, etc());
  EXPECT_EQ(GetIPAddress(), "192.0.2.7");
  EXPECT_TRUE(VerboseLogging);
  ShutDown();

  IniFile ini(InifilNavn);
  // The file existed, so only the MODIFIED keys are new.
  EXPECT_EQ(ini.ReadString("INI_SELF", "CREATED_INIVERSION"), "");
  EXPECT_EQ(ini.ReadString("INI_SELF", "MODIFIED_INIVERSION"), "5.36");
  EXPECT_EQ(ini.ReadString("INI_SELF", "MODIFIED_NAME"), InifilNavn);
  EXPECT_EQ(ini.ReadString("INI_SELF", "MODIFIED_USER"), "TESTER");
  EXPECT_EQ(ini.ReadString("FOLDERS", "etc_folder"), etc());
  EXPECT_EQ(ini.ReadString("STANDARD", "Skriver_ToppMarg"), "");  // a user's own file keeps its margins
  for (const char* d : {"data/fluxa", "xml", "tmp", "log", "export/html/varer", "maler/ff2"})
    EXPECT_TRUE(DirectoryExists(appdata + "Solvanta/" + d)) << d;

  std::string log = ReadFileBytes(LogFileName);
  EXPECT_EQ(LogFileName.substr(0, (appdata + "Solvanta/log/").size()), appdata + "Solvanta/log/");
  for (const char* l : {" START: ", " INIFIL: ", " BRUKER: TESTER", " LOGIN: ", "Oppretter mappen ",
                        " Oppdaterer ", " AVSLUTTER PROGRAM. "})
    EXPECT_NE(log.find(l), std::string::npos) << l;
  EXPECT_NE(log.find(" feilmeldinger og "), std::string::npos);
}

TEST_F(StartUpTest, NewSettingsFileGetsCreatedKeys) {
  StartProgram();
  ShutDown();
  IniFile ini(etc() + "solvanta.ini");
  EXPECT_EQ(ini.ReadString("INI_SELF", "CREATED_INIVERSION"), "5.36");
  EXPECT_EQ(ini.ReadString("INI_SELF", "CREATED_USER"), "TESTER");
  EXPECT_FALSE(ini.ReadString("INI_SELF", "CREATED_TIME").empty());
  EXPECT_FALSE(ini.ReadString("INI_SELF", "MODIFIED_PROGRAM").empty());
  // A new user prints with a border a printer can reach.
  for (const char* marg : {"Skriver_ToppMarg", "Skriver_BunnMarg", "Skriver_VenstreMarg", "Skriver_HoyreMarg"})
    EXPECT_EQ(ini.ReadString("STANDARD", marg), "10") << marg;
}

TEST_F(StartUpTest, DebugWithoutLogToFileLogsNothingButStaysVerbose) {
  StartProgram({"--debug"});
  EXPECT_FALSE(LogToFile);
  EXPECT_TRUE(VerboseLogging);
  EXPECT_TRUE(LogStrings.empty());
  ShutDown();
  EXPECT_FALSE(FileExists(LogFileName));
}

TEST_F(StartUpTest, LogGrowsAcrossRunsAndClearsOnRequest) {
  Preset("[STANDARD]\r\nLogToFile=1\r\n");
  StartProgram();
  ShutDown();
  ResetSettingsState();
  StartProgram();
  ShutDown();
  std::string log = ReadFileBytes(LogFileName);
  size_t first = log.find(" START: ");
  EXPECT_NE(log.find(" START: ", first + 1), std::string::npos);

  ResetSettingsState();
  Inifil().Open(etc() + "solvanta.ini");
  SetRegBoolean("ClearLogFileOnStartup", true);
  Inifil().UpdateFile();
  ResetSettingsState();
  StartProgram();
  EXPECT_NE(LogStrings[0].find("LOGGFIL TØMT"), std::string::npos);
  EXPECT_EQ(std::count_if(LogStrings.begin(), LogStrings.end(),
                          [](const std::string& l) { return l.find(" START: ") != std::string::npos; }),
            1);
}

TEST_F(StartUpTest, SettingsFileInWorkingFolderWins) {
  std::string cwd = root + "arbeid/";
  fs::create_directories(cwd);
  WriteFileBytes(cwd + "solvanta.ini", "[STANDARD]\r\nFirma_Navn=Lokal\r\n");
  fs::create_directories(appdata + "Solvanta/data");  // not a first run
  auto old = fs::current_path();
  fs::current_path(cwd);
  StartProgram();
  fs::current_path(old);
  EXPECT_EQ(InifilNavn, cwd + "solvanta.ini");
  EXPECT_EQ(GetRegStr("Firma_Navn"), "Lokal");
  SetStdSec("FOLDERS");
  EXPECT_EQ(GetRegStr("etc_folder"), cwd);
}

TEST_F(StartUpTest, GarbageSettingsStillStart) {
  fs::create_directories(etc());
  std::string junk;
  for (int i = 0; i < 4096; ++i) junk += static_cast<char>((i * 7919) % 251);
  WriteFileBytes(etc() + "solvanta.ini", junk);
  StartProgram({"--user"});  // an option missing its argument
  EXPECT_FALSE(LogToFile);
  ShutDown();
  IniFile ini(etc() + "solvanta.ini");
  EXPECT_EQ(ini.ReadString("INI_SELF", "MODIFIED_INIVERSION"), "5.36");
}
