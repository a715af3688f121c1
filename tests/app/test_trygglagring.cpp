// The one way files are replaced: what a save does to links, protected
// files, folders the user may not write to, hard links and owners, and that
// every writer of the program leaves the old file whole when writing fails.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "app/cp1252.h"
#include "app/inifile.h"
#include "app/trygglagring.h"
#include "calculators/KalkulatorUnit.h"
#include "calculators/TFM.h"
#include "settings/Oppsett.h"
#include "Varvindu/Objektfil.h"
#include "xmldata/xmldata.h"
#include "support/feilskriving.h"
#include "support/testenv.h"

namespace fs = std::filesystem;

namespace {

constexpr uid_t kNobody = 65534;

bool Inneholder(const std::string& s, const std::string& del) { return s.find(del) != std::string::npos; }

}  // namespace

class TryggLagring : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    dir = root + "mappe/";
    fs::create_directories(dir);
  }
  void TearDown() override {
    Tilbake();
    VarnholtTest::TearDown();
  }
  // Root ignores permissions: these cases run as an ordinary user, who is
  // given the test folder first (nothing happens when not run as root).
  void GiBort(const std::string& sti) {
    if (::geteuid() != 0) return;
    ::chmod(root.c_str(), 0755);
    ASSERT_EQ(::chown(sti.c_str(), kNobody, kNobody), 0);
  }
  void BliBruker() {
    if (::geteuid() != 0) return;
    ::chmod(root.c_str(), 0755);
    ASSERT_EQ(::setegid(kNobody), 0);
    ASSERT_EQ(::seteuid(kNobody), 0);
    bruker = true;
  }
  void Tilbake() {
    if (!bruker) return;
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_EQ(::setegid(0), 0);
    bruker = false;
  }
  std::vector<std::string> Navn() {
    std::vector<std::string> n;
    for (auto& e : fs::directory_iterator(dir)) n.push_back(e.path().filename().string());
    std::sort(n.begin(), n.end());
    return n;
  }
  std::string dir;
  bool bruker = false;
};

// Where the save lands and what it says, one case per kind of target.
TEST_F(TryggLagring, TargetsAreReplacedWrittenThroughOrLeftAloneWithAMessage) {
  struct Case {
    const char* navn;
    std::function<std::string()> lag;  // as root; returns the path to save to
    LagreUtfall utfall;
    std::string fil;                   // where the new text must be ("" = nowhere)
    const char* melding;               // part of the message ("" = none)
  };
  const std::string ny = "ny tekst\r\n";
  const std::vector<Case> cases = {
      {"new file", [&] { GiBort(dir); return dir + "a.txt"; }, LagreUtfall::Lagret, "a.txt", ""},
      {"link to a file elsewhere",
       [&] {
         fs::create_directories(root + "annen");
         WriteFileBytes(root + "annen/mal.txt", "gammel");
         GiBort(root + "annen/mal.txt");
         GiBort(root + "annen");
         fs::create_symlink("../annen/mal.txt", dir + "lenke.txt");
         return dir + "lenke.txt";
       },
       LagreUtfall::Lagret, "../annen/mal.txt", ""},
      {"write-protected file",
       [&] {
         WriteFileBytes(dir + "b.txt", "gammel");
         GiBort(dir + "b.txt");
         ::chmod((dir + "b.txt").c_str(), 0444);
         GiBort(dir);
         return dir + "b.txt";
       },
       LagreUtfall::Skrivebeskyttet, "", "skrivebeskyttet og er ikke endret"},
      {"link to a device",
       [&] {
         fs::create_symlink("/dev/full", dir + "enhet");
         GiBort(dir);
         return dir + "enhet";
       },
       LagreUtfall::Feil, "", "ikke en vanlig fil"},
      {"link in a ring",
       [&] {
         fs::create_symlink("ring2", dir + "ring1");
         fs::create_symlink("ring1", dir + "ring2");
         GiBort(dir);
         return dir + "ring1";
       },
       LagreUtfall::Feil, "", "lenken peker i ring"},
      {"folder where no file can be made",
       [&] { ::chmod(dir.c_str(), 0755); return dir + "c.txt"; }, LagreUtfall::Feil, "",
       "Ingen fil er laget"},
      {"new file with the longest name the folder allows",
       [&] { GiBort(dir); return dir + std::string(255, 'n'); }, LagreUtfall::Lagret, std::string(255, 'n'), ""},
      {"missing folder", [&] { return dir + "finnes/ikke.txt"; }, LagreUtfall::Feil, "", "mappen finnes ikke"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.navn);
    TearDown();
    SetUp();
    const std::string fil = c.lag();
    BliBruker();
    const std::vector<std::string> for_ = Navn();
    std::string melding;
    const LagreUtfall u = LagreInnhold(fil, ny, &melding);
    Tilbake();
    EXPECT_EQ(u, c.utfall) << melding;
    if (*c.melding) {
      EXPECT_TRUE(Inneholder(melding, c.melding)) << melding;
    } else {
      EXPECT_EQ(melding, "");
    }
    if (!c.fil.empty()) {
      EXPECT_EQ(ReadFileBytes(dir + c.fil), ny);
    }
    if (std::string(c.navn).find("link") != std::string::npos) {
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(fil)));
    }
    if (u != LagreUtfall::Lagret) {
      EXPECT_EQ(Navn(), for_);
    }
  }
}

// When the file cannot be replaced by a rename it is rewritten where it
// stands, keeping its owner, mode and every name it has.
TEST_F(TryggLagring, RewrittenInPlaceKeepsOwnerModeAndHardLinks) {
  struct Case {
    const char* navn;
    std::function<void(const std::string& fil)> lag;
  };
  const std::vector<Case> cases = {
      {"folder the user may not write to",
       [&](const std::string& fil) {
         GiBort(fil);
         ::chmod(dir.c_str(), 0755);  // root's
       }},
      {"file of another owner and group",
       [&](const std::string& fil) {
         ::chmod(fil.c_str(), 0666);  // root's, writable by all
         GiBort(dir);
       }},
      {"file with a second name",
       [&](const std::string& fil) {
         fs::create_hard_link(fil, dir + "andre-navn.txt");
         GiBort(fil);
         ::chmod(fil.c_str(), 0640);
         GiBort(dir);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.navn);
    TearDown();
    SetUp();
    const std::string fil = dir + "fil.txt";
    WriteFileBytes(fil, "gammel tekst som er lengre enn den nye\r\n");
    c.lag(fil);
    struct stat for_ {};
    ASSERT_EQ(::stat(fil.c_str(), &for_), 0);
    const std::vector<std::string> navn = Navn();
    BliBruker();
    std::string melding;
    EXPECT_EQ(LagreInnhold(fil, "ny\r\n", &melding), LagreUtfall::Lagret) << melding;
    EXPECT_EQ(LagreInnhold(fil, std::string(5000, 'z'), &melding), LagreUtfall::Lagret) << melding;
    Tilbake();
    struct stat etter {};
    ASSERT_EQ(::stat(fil.c_str(), &etter), 0);
    EXPECT_EQ(etter.st_ino, for_.st_ino);
    EXPECT_EQ(etter.st_mode, for_.st_mode);
    EXPECT_EQ(etter.st_uid, for_.st_uid);
    EXPECT_EQ(etter.st_gid, for_.st_gid);
    EXPECT_EQ(ReadFileBytes(fil), std::string(5000, 'z'));
    if (etter.st_nlink > 1) {
      EXPECT_EQ(ReadFileBytes(dir + "andre-navn.txt"), std::string(5000, 'z'));
    }
    EXPECT_EQ(Navn(), navn);
  }
}

// A replaced file keeps its permissions and a new one gets the umask's.
TEST_F(TryggLagring, ReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
  const std::string fil = dir + "fil.txt";
  WriteFileBytes(fil, "gammel");
  ::chmod(fil.c_str(), 0604);
  ASSERT_EQ(LagreInnhold(fil, "ny"), LagreUtfall::Lagret);
  struct stat st {};
  ASSERT_EQ(::stat(fil.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  const mode_t mask = ::umask(027);
  ASSERT_EQ(LagreInnhold(dir + "ny.txt", "ny", nullptr, 0666), LagreUtfall::Lagret);
  ::umask(mask);
  ASSERT_EQ(::stat((dir + "ny.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
}

// The failed-write table on the writer itself: by rename, in place (as an
// ordinary user in a folder of root's), for a file with a second name, and
// for a file that did not exist.
TEST_F(TryggLagring, AFailedWriteLeavesTheFileAsItWas) {
  const std::string fil = dir + "fil.txt";
  const std::string ny(20000, 'n');  // more pages than the old file holds
  const std::string gammel = "K056=yyyyyyyyyyyy\r\n";
  WriteFileBytes(fil, gammel);
  auto lagreInnhold = [&](std::string& m) { return LagreInnhold(fil, ny, &m) == LagreUtfall::Lagret; };
  auto lagreTrygt = [&](std::string& m) {
    return LagreTrygt(fil, [&](const std::string& sti) {
      return LagreInnhold(sti, ny) == LagreUtfall::Lagret;
    }, 0666, &m) == LagreUtfall::Lagret;
  };
  {
    SCOPED_TRACE("by rename");
    ForventFeiletSkriving(fil, ny.size(), lagreInnhold);
    ForventFeiletSkriving(fil, ny.size(), lagreTrygt);
  }
  {
    SCOPED_TRACE("in place");
    GiBort(fil);
    ForventFeiletSkriving(fil, ny.size(), lagreInnhold, "Filen er som før", true);
    ForventFeiletSkriving(fil, ny.size(), lagreTrygt, "Filen er som før", true);
  }
  {
    SCOPED_TRACE("second name");
    fs::create_hard_link(fil, dir + "lenke.txt");
    ForventFeiletSkriving(fil, ny.size(), lagreInnhold);
    EXPECT_EQ(ReadFileBytes(dir + "lenke.txt"), gammel);
    fs::remove(dir + "lenke.txt");
  }
  {
    SCOPED_TRACE("new file");
    fs::remove(fil);
    ForventFeiletSkriving(fil, ny.size(), lagreInnhold, "Ingen fil er laget");
  }
}

// Every writer of the program behind the same table: the call reports the
// failure, the file keeps every byte, nothing is left beside it.
TEST_F(TryggLagring, EveryWriterReportsAFailedWriteAndKeepsTheOldFile) {
  struct Case {
    const char* navn;
    std::string fil;
    size_t storrelse;  // more than the old file holds
    Lagring lagre;
  };
  fs::create_directories(appdata + "Solvanta/data/tfm");
  std::vector<TapeTall> tape(200, TapeTall{true, "      1 234.50"});
  std::vector<std::string> linjer(200, "+A=320.001-B01T,Rørgate −5 °C");
  const std::string tekst(3000, 'x');
  IniFile ini(dir + "solvanta.ini");
  for (int i = 0; i < 200; ++i) ini.WriteString("STANDARD", "K" + std::to_string(i), std::string(20, 'y'));
  RorRecord ror{};
  const std::vector<Case> cases = {
      {"tape list", TapeFil(""), 3000,
       [&](std::string& m) { return LagreTape(tape, "", &m); }},
      {"TFM marking list", dir + "liste.csv", 6000,
       [&](std::string& m) { return LagreTFMMerkeliste(dir + "liste.csv", linjer, &m); }},
      {"standard text", dir + "FIRMA.TXV", 3000,
       [&](std::string& m) { return SkrivStandardtekst(dir + "FIRMA.TXV", tekst, &m); }},
      {"settings file", dir + "solvanta.ini", 5000,
       [&](std::string& m) {
         const bool ok = ini.UpdateFile();
         m = ini.LastError();
         return ok;
       }},
      {"object file", dir + "objekt.obj", sizeof ror,
       [&](std::string& m) { return SkrivObjektfil(dir + "objekt.obj", ror, m); }},
      {"object export", dir + "objekt.xml", 3000,
       [&](std::string& m) { return SkrivObjektXml(dir + "objekt.xml", ror, m); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.navn);
    fs::create_directories(fs::path(c.fil).parent_path());
    WriteFileBytes(c.fil, "K056=yyyyyyyyyyyy\r\n");
    ForventFeiletSkriving(c.fil, c.storrelse, c.lagre);
    // And the same writer saves when nothing stands in the way.
    std::string m;
    EXPECT_TRUE(c.lagre(m)) << m;
    EXPECT_GE(ReadFileBytes(c.fil).size(), 1000u);
  }
}

// Settings in a folder where no temporary file can be made, on a full disk:
// the file keeps its last section whole.
TEST_F(TryggLagring, SettingsFileIsNotCutShortWhenRewrittenInPlace) {
  const std::string fil = dir + "solvanta.ini";
  const std::string gammel = "[STANDARD]\r\nK001=x\r\n\r\n[SISTE]\r\nK056=yyyyyyyyyyyy\r\n\r\n";
  WriteFileBytes(fil, gammel);
  GiBort(fil);  // the folder stays root's
  IniFile ini(fil);
  for (int i = 0; i < 300; ++i) ini.WriteString("STANDARD", "K" + std::to_string(100 + i), std::string(30, 'y'));
  ForventFeiletSkriving(fil, 10000, [&](std::string& m) {
    const bool ok = ini.UpdateFile();
    m = ini.LastError();
    return ok;
  }, "Filen er som før", true);
}

// Characters Windows-1252 cannot hold survive a reference file as character
// references, and plain text files in the marked UTF-8 form.
TEST_F(TryggLagring, CharactersOutsideTheCodePageSurviveAWriteAndARead) {
  const std::string verdi = "−5 °C, Ω 3 µm, Ærø € \xF0\x9F\x98\x80";
  const std::string fil = dir + "materiale.xml";
  ASSERT_TRUE(xmlcreate(fil, "materialer", ""));
  xmlnewobject("material");
  xmlnewstring("navn", verdi);
  xmlendobject("material");
  ASSERT_TRUE(xmlclose());
  const std::string bytes = ReadFileBytes(fil);
  EXPECT_TRUE(Inneholder(bytes, "&#8722;5")) << bytes;
  EXPECT_TRUE(Inneholder(bytes, "&#937;")) << bytes;
  EXPECT_TRUE(Inneholder(bytes, "&#128512;")) << bytes;
  const std::string linje = bytes.substr(bytes.find("<navn>"));
  EXPECT_FALSE(Inneholder(linje.substr(0, linje.find('\n')), "?")) << linje;
  ASSERT_TRUE(xmlopen(fil));
  ASSERT_TRUE(xmlseekobject("material"));
  EXPECT_EQ(xmlstring("navn"), verdi);
  xmlclose();

  struct Case { const char* navn; std::string tekst; bool merket; };
  const std::vector<Case> cases = {
      {"outside the code page", "Trykk −5 bar\nΩ", true},
      {"Windows-1252 only, as older versions wrote", "Rørgate € 5\nÆrø", false},
      {"begins like the mark", "ï»¿tekst", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.navn);
    const std::string tfil = dir + "FIRMA.TXP";
    ASSERT_TRUE(SkrivStandardtekst(tfil, c.tekst));
    const std::string b = ReadFileBytes(tfil);
    EXPECT_EQ(b.rfind("\xEF\xBB\xBF", 0) == 0, c.merket) << b;
    if (!c.merket) {
      EXPECT_EQ(b, Utf8ToCp1252(c.tekst.substr(0, c.tekst.find('\n'))) + "\r\n" +
                       Utf8ToCp1252(c.tekst.substr(c.tekst.find('\n') + 1)) + "\r\n");
    }
    std::string les;
    ASSERT_TRUE(LesStandardtekst(tfil, les));
    EXPECT_EQ(les, c.tekst);

    ASSERT_TRUE(LagreTFMMerkeliste(dir + "l.csv", {c.tekst.substr(0, c.tekst.find('\n')), "B"}));
    std::vector<std::string> linjer;
    ASSERT_TRUE(LesTFMMerkeliste(dir + "l.csv", linjer));
    EXPECT_EQ(linjer, (std::vector<std::string>{c.tekst.substr(0, c.tekst.find('\n')), "B"}));
  }
  // A user's Windows-1252 file that happens to begin with the bytes of the
  // mark is read as Windows-1252, not as broken UTF-8.
  WriteFileBytes(dir + "EGEN.TXP", "\xEF\xBB\xBFR\xF8rgate \x80 5\r\n");
  std::string egen;
  ASSERT_TRUE(LesStandardtekst(dir + "EGEN.TXP", egen));
  EXPECT_EQ(egen, "ï»¿Rørgate € 5");
  fs::create_directories(appdata + "Solvanta/data");
  ASSERT_TRUE(LagreTape({{true, "−5"}, {false, "7"}}, ""));
  std::vector<TapeTall> tape;
  ASSERT_TRUE(HentTape(tape, ""));
  ASSERT_EQ(tape.size(), 2u);
  EXPECT_EQ(tape[0].tekst, "−5");
  EXPECT_FALSE(tape[1].merket);
}
