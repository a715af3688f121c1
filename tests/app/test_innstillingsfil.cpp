// The settings file on disk: how it is written (permissions, links, folders
// the user may not write to), which paths survive a write and a read, and
// what the start-up makes of the file and the log.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "app/cp1252.h"
#include "app/hs_reg.h"
#include "app/inifile.h"
#include "app/textfil.h"
#include "Varvindu/Varvindu.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

int CountLines(const std::vector<std::string>& lines, const std::string& part) {
  return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
    return l.find(part) != std::string::npos;
  }));
}

}  // namespace

class SettingsFile : public VarnholtTest {
 protected:
  std::string etc() { return appdata + "Solvanta/etc/"; }
  std::string ini() { return etc() + "solvanta.ini"; }
  void Preset(const std::string& text) {
    fs::create_directories(etc());
    WriteFileBytes(ini(), text);
  }
  // One run of the program: start-up, a change, exi
  void RunOnce(const std::function<void()>& during = {}) {
    ResetSettingsState();
    StartProgram();
    if (during) during();
    ShutDown();
  }
  // Root ignores file permissions, so these tests look at the files as an
  // ordinary user: the test folder is given to that user, then the user
  // takes over until Back() (both do nothing when not run as root).
  void GiveAway() {
    if (::geteuid() != 0) return;
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(::chown(root.c_str(), kNobody, kNobody), 0);
    for (auto& e : fs::recursive_directory_iterator(root))
      if (!fs::is_symlink(e.symlink_status())) {
        ASSERT_EQ(::chown(e.path().c_str(), kNobody, kNobody), 0);
      }
  }
  void BecomeUser() {
    wasRoot = ::geteuid() == 0;
    if (!wasRoot) return;
    ASSERT_EQ(::setegid(kNobody), 0);
    ASSERT_EQ(::seteuid(kNobody), 0);
  }
  void Back() {
    if (!wasRoot) return;
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(::setegid(0), 0);
    wasRoot = false;
  }
  void TearDown() override {
    Back();
    VarnholtTest::TearDown();
  }
  bool wasRoot = false;
};

// Each case prepares the file, runs the program once as an ordinary user
// (which stores a new value) and checks what is on disk afterwards.
TEST_F(SettingsFile, WritingRespectsPermissionsLinksAndFolders) {
  struct Case {
    const char* name;
    std::function<void()> prepare;  // as root, before the run
    std::function<void()> lock;     // as root, after the files were given away
    bool saved;                                  // the new value reaches the file
  };
  const std::string before = "[STANDARD]\r\nLogToFile=1\r\nFirma_Navn=Gammel\r\n";
  const std::vector<Case> cases = {
      {"read-only file", [&] { Preset(before); },
       [&] { ::chmod(ini().c_str(), 0444); }, false},
      {"link to a file elsewhere",
       [&] {
         fs::create_directories(root + "felles");
         WriteFileBytes(root + "felles/solvanta.ini", before);
         fs::create_directories(etc());
         fs::create_symlink(root + "felles/solvanta.ini", ini());
       },
       {}, true},
      {"folder the user may not write to",
       [&] {
         Preset(before);
         fs::create_directories(appdata + "Solvanta/data");  // not a first run
       },
       [&] {
         // The folder is root's again; the file stays the user's.
         ::chown(etc().c_str(), 0, 0);
         ::chmod(etc().c_str(), 0755);
       },
       true},
      {"file shared with another user",
       [&] { Preset(before); },
       [&] {
         ::chown(ini().c_str(), 0, 0);
         ::chmod(ini().c_str(), 0666);
       },
       true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.prepare();
    GiveAway();  // before `lock`, which takes parts of the tree back
    if (c.lock) c.lock();
    struct stat st0 {};
    ASSERT_EQ(::stat(ini().c_str(), &st0), 0);
    BecomeUser();
    RunOnce([] { SetRegStr("Firma_Navn", "Ny"); });
    Back();
    struct stat st1 {};
    ASSERT_EQ(::stat(ini().c_str(), &st1), 0);
    EXPECT_EQ(st1.st_mode, st0.st_mode);
    EXPECT_EQ(st1.st_uid, st0.st_uid);
    std::string bytes = ReadFileBytes(ini());
    if (c.saved) {
      EXPECT_NE(bytes.find("Firma_Navn=Ny\r\n"), std::string::npos) << bytes;
      EXPECT_EQ(CountLines(LogStrings, "INI-CRASH"), 0);
    } else {
      EXPECT_EQ(bytes, before);
      EXPECT_EQ(CountLines(LogStrings, "ADVARSEL: " + ini() + " er skrivebeskyttet og vil ikke bli lagre"), 1);
    }
    struct stat lst {};
    ASSERT_EQ(::lstat(ini().c_str(), &lst), 0);
    if (std::string(c.name).find("link") != std::string::npos) {
      EXPECT_TRUE(S_ISLNK(lst.st_mode));
    }
    // Nothing is left beside the file.
    for (auto& e : fs::directory_iterator(fs::canonical(ini()).parent_path()))
      EXPECT_EQ(e.path().filename().string().find("solvanta.ini."), std::string::npos) << e.path();
  }
}

// Any path the system allows survives the settings file: the base folder
// itself and a database folder with letters Windows-1252 cannot hold, bytes
// that are not UTF-8, blanks at the ends, and the marks of the lossless form
// itself. Each goes through the real start-up, the editor and the exit, twice.
TEST_F(SettingsFile, PathsOutsideTheCodePageSurviveARestart) {
  struct Case { const char* name; std::string folder; bool cp1252; };
  const std::vector<Case> cases = {
      {"Windows-1252 letters", "Rørdata", true},
      {"Greek", "Δata", false},
      {"Polish", "Łódź", false},
      {"Cyrillic and CJK", "Данные 数据", false},
      {"outside the BMP", "rør 😀", false},
      {"not UTF-8", std::string("gammel\xE6\xFF"), false},
      {"percent and equals", "50% = halv", true},
      {"blank inside the path", "mappe ", true},
      {"the mark itself", "ï»¿x", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    const std::string cwd = root + "arbeid/";
    fs::create_directories(cwd);
    const auto oldCwd = fs::current_path();
    fs::current_path(cwd);
    // The base folder lies under the odd name, the database one level deeper.
    appdata = root + c.folder + "/";
    fs::create_directories(appdata);
    setenv("APPDATA", appdata.c_str(), 1);
    const std::string base = appdata + "Solvanta/";
    const std::string db = base + "data/fluxa/" + c.folder + "/system.fluxa";

    ResetSettingsState();
    StartProgram();
    EditorStart({});
    fs::create_directories(base + "data/fluxa/" + c.folder);
    ASSERT_TRUE(NyDatabase(db));
    EditorSlutt();
    ShutDown();

    const std::string bytes = ReadFileBytes(base + "etc/solvanta.ini");
    EXPECT_EQ(bytes.find("\xEF\xBB\xBF") == std::string::npos, c.cp1252) << bytes;

    ResetSettingsState();
    StartProgram();
    EditorStart({});
    EXPECT_EQ(InifilNavn, base + "etc/solvanta.ini");
    EXPECT_EQ(SolvantaPath("xml"), base + "xml/");
    EXPECT_EQ(GetSisteFil(".fluxa", 1), db);
    EXPECT_TRUE(DataArk.IsOpen());
    EXPECT_EQ(DataArk.PointerFileName, db);
    EditorSlutt();
    ShutDown();
    fs::current_path(oldCwd);
    // Nothing was made in the working folder.
    EXPECT_TRUE(fs::is_empty(cwd));
  }
}

TEST_F(SettingsFile, ValuesAreTrimmedAndNamesIgnoreCaseAlsoForNorwegianLetters) {
  Preset(Utf8ToCp1252("[STANDARD]\r\n  LogToFile =  1 \t\r\nSpørEtterGebyr=\t2\r\n"
                      "Firma_Navn = Rør AS  \r\n[ÆØÅ-seksjon]\r\nNøkkel=verdi\r\n"));
  RunOnce([] {
    EXPECT_TRUE(LogToFile);
    EXPECT_EQ(GetRegStr("Firma_Navn"), "Rør AS");
    EXPECT_EQ(GetRegInt("SPØRETTERGEBYR"), 2);
    EXPECT_EQ(GetRegInt("spøretterGebyr"), 2);
    SetStdSec("æøå-SEKSJON");
    EXPECT_EQ(GetRegStr("NØKKEL"), "verdi");
    SetRegStr("nøkkel", "ny");  // the same key, not a second one
    ResetStdSec();
    // Blanks that belong to a value, and a key holding '=', come back whole.
    SetRegStr("a=b", "  innrykk ");
  });
  IniFile file(ini());
  EXPECT_EQ(file.Keys("ÆØÅ-seksjon").size(), 1u);
  EXPECT_EQ(file.ReadString("Æøå-seksjon", "Nøkkel"), "ny");
  EXPECT_EQ(file.ReadString("STANDARD", "a=b"), "  innrykk ");
  // Letters outside the code page are still told apart.
  EXPECT_FALSE(SameTextIgnoreCase("Δ", "Ω"));
  EXPECT_TRUE(SameTextIgnoreCase("Šœÿ", "šŒŸ"));
  const struct {
    const char *a, *b;
    bool lik;
  } tilfeller[] = {{"", "", true},          {"abc", "ab", false},     {"ab", "abc", false},
                   {"aÆb", "AæB", true},    {"aÆb", "AæX", false},   {"\xE6", "\xE6", true},
                   {"\xE6", "æ", false},     {"Ωmega", "ωMEGA", false}, {"x\xC3", "X\xC3", true}};
  for (const auto& t : tilfeller) EXPECT_EQ(SameTextIgnoreCase(t.a, t.b), t.lik) << t.a << " / " << t.b;
}

TEST_F(SettingsFile, NewSettingsFileTurnsTheBackupCopyOn) {
  RunOnce();
  IniFile fresh(ini());
  EXPECT_EQ(fresh.ReadString("ARBOLINK-SERVER", "CreateBackup"), "1");
  // A user who switched it off keeps it off.
  Preset("[ARBOLINK-SERVER]\r\nCreateBackup=0\r\n");
  RunOnce();
  IniFile kept(ini());
  EXPECT_EQ(kept.ReadString("ARBOLINK-SERVER", "CreateBackup"), "0");
}

TEST_F(SettingsFile, ClearedLogHoldsItsLineOnceAndACustomLogFolderKeepsItsHistory) {
  const std::string custom = root + "egen logg/";
  fs::create_directories(custom);
  fs::create_directories(appdata + "Solvanta/data");  // not a first run
  Preset("[STANDARD]\r\nLogToFile=1\r\n[FOLDERS]\r\nlog_folder=" + custom + "\r\n");
  RunOnce([] { LogLine("første kjøring"); });
  RunOnce([] { LogLine("andre kjøring"); });
  ASSERT_EQ(LogFilePath, custom);
  std::string log = ReadFileBytes(LogFileName);
  EXPECT_NE(log.find("f\xF8rste kj\xF8ring"), std::string::npos);
  EXPECT_NE(log.find("andre kj\xF8ring"), std::string::npos);
  EXPECT_FALSE(FileExists(appdata + "Solvanta/log/" + fs::path(LogFileName).filename().string()));

  IniFile set(ini());
  set.WriteString("STANDARD", "ClearLogFileOnStartup", "1");
  set.UpdateFile();
  RunOnce();
  log = ReadFileBytes(LogFileName);
  size_t first = log.find("LOGGFIL T\xD8MT");
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(log.find("LOGGFIL T\xD8MT", first + 1), std::string::npos) << log;
  EXPECT_EQ(log.find("andre kj\xF8ring"), std::string::npos);
}

// Only the TEMP step may empty anything in the Windows folder; the tmp and
// spool steps leave it alone wherever the settings point them.
TEST_F(SettingsFile, NothingUnderWindirIsEmptiedOutsideTheTempStep) {
  struct Case { const char* name; bool system; std::string temp; bool windirTempEmptied; };
  const std::string windir = root + "WINDOWS/";
  const std::vector<Case> cases = {
      {"tmp folder set inside WINDIR", false, "", false},
      {"TEMP missing: WINDIR\\temp stays", true, root + "ingen/", false},
      {"TEMP step runs: WINDIR\\temp emptied", true, root + "TEMP/", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::create_directories(windir + "temp");
    fs::create_directories(windir + "tmp");
    fs::create_directories(root + "TEMP");
    ::chmod(root.c_str(), 0700);
    WriteFileBytes(windir + "temp/a.tmp", "x");
    WriteFileBytes(windir + "tmp/system.dat", "x");
    setenv("WINDIR", windir.c_str(), 1);
    if (c.temp.empty()) unsetenv("TEMP");
    else setenv("TEMP", c.temp.c_str(), 1);
    Preset("[STANDARD]\r\nDeleteTemporaryFiles=1\r\nDeleteSystemTemporaryFiles=" +
           std::string(c.system ? "1" : "0") + "\r\n[FOLDERS]\r\ntmp_folder=" + windir + "tmp/\r\n");
    RunOnce();
    EXPECT_TRUE(FileExists(windir + "tmp/system.dat"));
    EXPECT_EQ(FileExists(windir + "temp/a.tmp"), !c.windirTempEmptied);
  }
  unsetenv("WINDIR");
  unsetenv("TEMP");
}
