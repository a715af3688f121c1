// The e-mail, folder, backup, pipe and database settings: every key once,
// how typed values are stored, the scrambled password, and the per-user
// file readable by the user alone.
#include <sys/stat.h>

#include <set>

#include "app/hs_reg.h"
#include "app/inifile.h"
#include "net/epost.h"
#include "settings/Innstillinger.h"
#include "support/testenv.h"

namespace {

class Innstillinger : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    StartProgram();
  }
  static size_t Indeks(const InnstillingDialog& d, const std::string& kontroll) {
    for (size_t i = 0; i < d.felter.size(); ++i)
      if (kontroll == d.felter[i].kontroll) return i;
    ADD_FAILURE() << kontroll;
    return 0;
  }
  std::string Brukerfil() { return Inifilpath + GetBrukerNavn() + ".INI"; }
};

TEST_F(Innstillinger, EveryKeyOnceWithItsControl) {
  const std::pair<const InnstillingDialog*, size_t> tabeller[] = {
      {&EpostOppsett, 22}, {&MappeOppsett, 8}, {&BackupOppsett, 3}, {&RorOppsett, 10}, {&DatabaseOppsett, 7}};
  for (const auto& [d, antall] : tabeller) {
    EXPECT_EQ(d->felter.size(), antall) << d->klasse;
    std::set<std::string> kontroller, nokler;
    for (const InnstillingFelt& f : d->felter) {
      EXPECT_TRUE(kontroller.insert(f.kontroll).second) << f.kontroll;
      EXPECT_TRUE(nokler.insert(std::string(f.seksjon) + "/" + f.nokkel).second) << f.nokkel;
    }
  }
  // Each control writes the key the rest of the program reads.
  const struct {
    const InnstillingDialog* d;
    const char *kontroll, *seksjon, *nokkel;
  } nokkel[] = {
      {&EpostOppsett, "Email", "Email", "PersonalEmail"},
      {&EpostOppsett, "eNavn", "Email", "EmailName"},
      {&EpostOppsett, "POPServer", "Pop3", "ServerName"},
      {&EpostOppsett, "Account", "Pop3", "ServerUser"},
      {&EpostOppsett, "Password", "Pop3", "ServerPassword"},
      {&EpostOppsett, "EksternSMTP", "Smtp", "ExternalProgram"},
      {&EpostOppsett, "eMailProgramName", "Smtp", "MailProgram"},
      {&EpostOppsett, "SMTPServer", "Smtp", "ServerName"},
      {&EpostOppsett, "cboAuthType", "Smtp", "SMTPAuthenticationType"},
      {&EpostOppsett, "edtAccount", "Smtp", "ServerUser"},
      {&EpostOppsett, "edtPassword", "Smtp", "ServerPassword"},
      {&EpostOppsett, "cLogSMTP", "Smtp", "LogSMTP"},
      {&EpostOppsett, "cNye", "Pop3", "StartupCheck"},
      {&EpostOppsett, "cSchedule", "Pop3", "Scheduler"},
      {&EpostOppsett, "eMinutt", "Pop3", "ScheduleMinutes"},
      {&EpostOppsett, "cHide", "Pop3", "HideWindow"},
      {&EpostOppsett, "cListe", "Pop3", "ShowList"},
      {&EpostOppsett, "cBeep", "Pop3", "BeepOnMail"},
      {&EpostOppsett, "cVismelding", "Pop3", "ShowOnNew"},
      {&EpostOppsett, "VisNyListe", "Pop3", "ShowListOnNew"},
      {&MappeOppsett, "XMLFolder", "FOLDERS", "xml_folder"},
      {&MappeOppsett, "ImagesFolder", "FOLDERS", "images_folder"},
      {&MappeOppsett, "pipefolder", "FOLDERS", "data\\fluxa_folder"},
      {&MappeOppsett, "docfolder", "FOLDERS", "data\\docs_folder"},
      {&MappeOppsett, "tempfolder", "FOLDERS", "tmp_folder"},
      {&MappeOppsett, "Documentation", "FOLDERS", "doc_folder"},
      {&MappeOppsett, "Importfolder", "FOLDERS", "import_folder"},
      {&MappeOppsett, "PDFFolder", "STANDARD", "PDF-mappe"},
      {&BackupOppsett, "SolvantaFolder", "FOLDERS", "backup_folder"},
      {&BackupOppsett, "WindowsFolder", "FOLDERS", "windows_backup_folder"},
      {&BackupOppsett, "GenBAT", "STANDARD", "GenerateBackupBatFile"},
      {&RorOppsett, "Kalk_Vekt", "STANDARD", "SetWeightFluxenta"},
      {&RorOppsett, "Personpipecalk", "STANDARD", "SetPersonFluxenta"},
      {&RorOppsett, "TimeCalc", "STANDARD", "SetTimeFluxenta"},
      {&RorOppsett, "Timepris", "STANDARD", "Arbeid_Timepris"},
      {&RorOppsett, "SetStdLen", "STANDARD", "SetStdLengthFluxenta"},
      {&RorOppsett, "SetByggeLengd", "STANDARD", "SetZFluxenta"},
      {&RorOppsett, "SetText", "STANDARD", "SetTextFluxenta"},
      {&RorOppsett, "BeregnEnkeltMotstand", "STANDARD", "SetFittingXFluxenta"},
      {&RorOppsett, "BeregnHvisNull", "STANDARD", "SetFittingXFluxentaNull"},
      {&RorOppsett, "HentFlenser", "STANDARD", "LoadFlanges"},
      {&DatabaseOppsett, "Backup", "ARBOLINK-SERVER", "CreateBackup"},
      {&DatabaseOppsett, "AutoCreate", "ARBOLINK-SERVER", "AutoCreateDatabase"},
      {&DatabaseOppsett, "Log", "ARBOLINK-SERVER", "LogTofile"},
      {&DatabaseOppsett, "Verbose", "ARBOLINK-SERVER", "VerboseLogging"},
      {&DatabaseOppsett, "Buffer", "ARBOLINK-SERVER", "DatabaseCache"},
      {&DatabaseOppsett, "Les", "ARBOLINK-SERVER", "DatabaseCacheRead"},
      {&DatabaseOppsett, "Auto", "ARBOLINK-SERVER", "AutoCreateRecords"},
  };
  for (const auto& k : nokkel) {
    const InnstillingFelt& f = k.d->felter[Indeks(*k.d, k.kontroll)];
    EXPECT_EQ(std::string(f.seksjon) + "/" + f.nokkel, std::string(k.seksjon) + "/" + k.nokkel) << k.kontroll;
  }
  EXPECT_TRUE(EpostOppsett.brukerfil);
  EXPECT_FALSE(MappeOppsett.brukerfil || BackupOppsett.brukerfil || RorOppsett.brukerfil ||
               DatabaseOppsett.brukerfil);
}

TEST_F(Innstillinger, ValuesAreStoredAsTheKeysExpect) {
  auto v = LesInnstillinger(DatabaseOppsett);
  v[Indeks(DatabaseOppsett, "Auto")] = "1";
  v[Indeks(DatabaseOppsett, "Buffer")] = "1";
  SkrivInnstillinger(DatabaseOppsett, v);
  IniFile disk(InifilNavn);
  EXPECT_EQ(disk.ReadString("ARBOLINK-SERVER", "AutoCreateRecords"), "1");
  EXPECT_EQ(disk.ReadString("ARBOLINK-SERVER", "DatabaseCache"), "1");

  // Letters in a number box keep the stored number; a cleared folder is empty.
  SetStdSec("STANDARD");
  SetRegStr("Arbeid_Timepris", "650,50");
  v = LesInnstillinger(RorOppsett);
  EXPECT_EQ(v[Indeks(RorOppsett, "Timepris")], "650,50");
  v[Indeks(RorOppsett, "Timepris")] = "sekshundre";
  SkrivInnstillinger(RorOppsett, v);
  EXPECT_EQ(GetRegStr("Arbeid_Timepris"), "650,50");

  v = LesInnstillinger(MappeOppsett);
  v[Indeks(MappeOppsett, "XMLFolder")] = "";
  v[Indeks(MappeOppsett, "PDFFolder")] = root + "pdf/";
  SkrivInnstillinger(MappeOppsett, v);
  EXPECT_EQ(IniFile(InifilNavn).ReadString("FOLDERS", "xml_folder"), "");
  EXPECT_EQ(IniFile(InifilNavn).ReadString("STANDARD", "PDF-mappe"), root + "pdf/");
  EXPECT_EQ(SolvantaPath("xml"), BaseFolder() + "xml/");
}

TEST_F(Innstillinger, MailPasswordIsScrambledInAFileOnlyTheUserReads) {
  auto v = LesInnstillinger(EpostOppsett);
  v[Indeks(EpostOppsett, "Password")] = "abc";
  v[Indeks(EpostOppsett, "edtPassword")] = "hemmelig";
  v[Indeks(EpostOppsett, "eMinutt")] = "tretti";  // letters: the stored value stays
  v[Indeks(EpostOppsett, "EksternSMTP")] = "1";
  SkrivInnstillinger(EpostOppsett, v);
  IniFile bruker(Brukerfil());
  EXPECT_EQ(bruker.ReadString("Pop3", "ServerPassword"), "zbdf2");
  EXPECT_EQ(bruker.ReadString("Smtp", "ServerPassword"), "hemmelig");
  EXPECT_EQ(bruker.ReadString("Smtp", "ExternalProgram"), "1");
  EXPECT_EQ(bruker.ReadString("Pop3", "ScheduleMinutes"), "");
  EXPECT_FALSE(IniFile(InifilNavn).ValueExists("Pop3", "ServerPassword"));
  struct stat st;
  ASSERT_EQ(stat(Brukerfil().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(LesInnstillinger(EpostOppsett)[Indeks(EpostOppsett, "Password")], "abc");
  EXPECT_FALSE(UserIniActive());
}

TEST_F(Innstillinger, SmtpPortAndEncryptionFromTheDialogReachTheSender) {
  auto v = LesInnstillinger(EpostOppsett);
  EXPECT_EQ(LesSmtpOppsett().port, 25);
  v[Indeks(EpostOppsett, "SMTPKryptering")] = "2";
  SkrivInnstillinger(EpostOppsett, v);
  EXPECT_EQ(LesSmtpOppsett().kryptering, SmtpKryptering::SMTPS);
  EXPECT_EQ(LesSmtpOppsett().port, 465);
  v[Indeks(EpostOppsett, "SMTPPort")] = " 587 ";
  v[Indeks(EpostOppsett, "SMTPKryptering")] = "1";
  SkrivInnstillinger(EpostOppsett, v);
  EXPECT_EQ(IniFile(Brukerfil()).ReadString("Smtp", "SMTPPort"), "587");
  EXPECT_EQ(LesSmtpOppsett().port, 587);
  EXPECT_EQ(LesSmtpOppsett().kryptering, SmtpKryptering::StartTLS);
  v[Indeks(EpostOppsett, "SMTPPort")] = "femti";  // letters: the stored port stays
  SkrivInnstillinger(EpostOppsett, v);
  EXPECT_EQ(LesSmtpOppsett().port, 587);
  EXPECT_EQ(SmtpPortFor(70000, 0), 25);
}

// The server of a "Test" button: a port after the name is taken only when it
// is one; an IPv6 address keeps its colons.
TEST(ServerOgPortTest, APortAfterTheNameIsTakenWhenItIsOne) {
  struct {
    const char* tekst;
    const char* vert;
    int port;
  } cases[] = {{"mail.firma.no:995", "mail.firma.no", 995}, {" 127.0.0.1 ", "127.0.0.1", 110},
               {"::1", "::1", 110},                         {"mail:0", "mail:0", 110},
               {"mail:70000", "mail:70000", 110},           {"mail:pop", "mail:pop", 110},
               {"", "", 110}};
  for (const auto& c : cases) {
    std::string vert = c.tekst;
    int port = 110;
    ServerOgPort(vert, port);
    EXPECT_EQ(vert, c.vert) << c.tekst;
    EXPECT_EQ(port, c.port) << c.tekst;
  }
}

TEST_F(Innstillinger, EmptyMailFieldsGetSuggestions) {
  plat.user = "kari";
  std::string konto, pop, epost;
  EpostForslag(konto, pop, epost);
  EXPECT_EQ(konto, MyLoginUsername);
  EXPECT_FALSE(konto.empty());
  EXPECT_EQ(pop, "mail." + GetDomain());
  EXPECT_EQ(epost, konto + "@" + GetDomain());
  konto = "ola";
  pop = "pop.firma.no";
  epost = "ola@firma.no";
  EpostForslag(konto, pop, epost);
  EXPECT_EQ(epost, "ola@firma.no");
}

}  // namespace
