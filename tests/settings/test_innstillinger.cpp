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

// Fixture for the settings tables: each test runs after the base fixture's SetUp and then
// StartProgram, in that order, so the settings files and tables exist before any read or write.
class Innstillinger : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    StartProgram();
  }
  // Finds a control's position in the dialog's field table by linear search. The value vectors
  // from LesInnstillinger are indexed by this position, so the tests rely on values following the
  // order of felter. An unknown name records a non-fatal failure and returns 0, so the test goes
  // on but then touches the first field.
  static size_t Indeks(const InnstillingDialog& d, const std::string& kontroll) {
    for (size_t i = 0; i < d.felter.size(); ++i)
      if (kontroll == d.felter[i].kontroll) return i;
    ADD_FAILURE() << kontroll;
    return 0;
  }
  // The per-user settings file: Inifilpath, the user name and ".INI" are joined with no separator
  // added.
  std::string Brukerfil() { return Inifilpath + GetBrukerNavn() + ".INI"; }
};

// Checks the field count of each of the five tables, and that within one table no control name and
// no section/key pair repeats.
TEST_F(Innstillinger, EveryKeyOnceWithItsControl) {
  // Each table is paired with the number of fields it must have, for example 22 for the e-mail
  // table.
  const std::pair<const InnstillingDialog*, size_t> tabeller[] = {
      {&EpostOppsett, 22}, {&MappeOppsett, 8}, {&BackupOppsett, 3}, {&RorOppsett, 10}, {&DatabaseOppsett, 7}};
  for (const auto& [d, antall] : tabeller) {
    EXPECT_EQ(d->felter.size(), antall) << d->klasse;
    // The sets are rebuilt for each table, so uniqueness is checked per table and not across
    // tables.
    std::set<std::string> kontroller, nokler;
    for (const InnstillingFelt& f : d->felter) {
      EXPECT_TRUE(kontroller.insert(f.kontroll).second) << f.kontroll;
      // Section and key are joined with "/", so the same key name in two sections counts as two
      // distinct keys.
      EXPECT_TRUE(nokler.insert(std::string(f.seksjon) + "/" + f.nokkel).second) << f.nokkel;
    }
  }
}

TEST_F(Innstillinger, ValuesAreStoredAsTheKeysExpect) {
  // Values come back as strings in felter order; the test edits them by position and writes the
  // whole vector back.
  auto v = LesInnstillinger(DatabaseOppsett);
  v[Indeks(DatabaseOppsett, "Auto")] = "1";
  v[Indeks(DatabaseOppsett, "Buffer")] = "1";
  SkrivInnstillinger(DatabaseOppsett, v);
  // A fresh IniFile on the shared settings file shows the checkbox values reached the file as "1".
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
  // A cleared folder is written as an empty value, not dropped and not replaced by a default.
  v[Indeks(MappeOppsett, "XMLFolder")] = "";
  v[Indeks(MappeOppsett, "PDFFolder")] = root + "pdf/";
  SkrivInnstillinger(MappeOppsett, v);
  // The folder keys live in different sections, FOLDERS for the XML folder and STANDARD for the
  // PDF folder.
  EXPECT_EQ(IniFile(InifilNavn).ReadString("FOLDERS", "xml_folder"), "");
  EXPECT_EQ(IniFile(InifilNavn).ReadString("STANDARD", "PDF-mappe"), root + "pdf/");
  // With xml_folder empty, SolvantaPath("xml") resolves to BaseFolder() followed by "xml/".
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
  // The Pop3 password is stored in a scrambled form that differs from what was typed, while the
  // Smtp password on the next line is stored as typed.
  EXPECT_EQ(bruker.ReadString("Pop3", "ServerPassword"), "zbdf2");
  EXPECT_EQ(bruker.ReadString("Smtp", "ServerPassword"), "hemmelig");
  EXPECT_EQ(bruker.ReadString("Smtp", "ExternalProgram"), "1");
  EXPECT_EQ(bruker.ReadString("Pop3", "ScheduleMinutes"), "");
  // Nothing from the e-mail dialog's password goes into the shared settings file.
  EXPECT_FALSE(IniFile(InifilNavn).ValueExists("Pop3", "ServerPassword"));
  struct stat st;
  ASSERT_EQ(stat(Brukerfil().c_str(), &st), 0);
  // Only the owner's read and write bits are set on the per-user file.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  // Reading the dialog again gives back the typed password, not its stored form.
  EXPECT_EQ(LesInnstillinger(EpostOppsett)[Indeks(EpostOppsett, "Password")], "abc");
  // After the write, no per-user file is left active.
  EXPECT_FALSE(UserIniActive());
}

TEST_F(Innstillinger, SmtpPortAndEncryptionFromTheDialogReachTheSender) {
  auto v = LesInnstillinger(EpostOppsett);
  // Before any encryption is chosen, the sender's port is 25.
  EXPECT_EQ(LesSmtpOppsett().port, 25);
  v[Indeks(EpostOppsett, "SMTPKryptering")] = "2";
  SkrivInnstillinger(EpostOppsett, v);
  // Choosing encryption 2 gives SMTPS and, with no port typed, port 465.
  EXPECT_EQ(LesSmtpOppsett().kryptering, SmtpKryptering::SMTPS);
  EXPECT_EQ(LesSmtpOppsett().port, 465);
  v[Indeks(EpostOppsett, "SMTPPort")] = " 587 ";
  // Encryption 1 gives StartTLS, and the typed 587 then wins over any default port.
  v[Indeks(EpostOppsett, "SMTPKryptering")] = "1";
  SkrivInnstillinger(EpostOppsett, v);
  EXPECT_EQ(IniFile(Brukerfil()).ReadString("Smtp", "SMTPPort"), "587");
  EXPECT_EQ(LesSmtpOppsett().port, 587);
  EXPECT_EQ(LesSmtpOppsett().kryptering, SmtpKryptering::StartTLS);
  // Letters in the port box leave the stored 587 in place.
  v[Indeks(EpostOppsett, "SMTPPort")] = "femti";  // letters: the stored port stays
  SkrivInnstillinger(EpostOppsett, v);
  EXPECT_EQ(LesSmtpOppsett().port, 587);
  // A port above 65535 is not used; with encryption 0 the result falls back to 25.
  EXPECT_EQ(SmtpPortFor(70000, 0), 25);
}

// The server of a "Test" button: a port after the name is taken only when it
// is one; an IPv6 address keeps its colons.
TEST(ServerOgPortTest, APortAfterTheNameIsTakenWhenItIsOne) {
  // Each case pairs the typed text with the expected host and port. The port is taken only after a
  // single colon and only when it lies in 1..65535. So "mail:0", "mail:70000" and "mail:pop" keep
  // their whole text, "::1" keeps its colons, spaces are trimmed and empty stays empty.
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
    // The port starts at 110, so a case that takes no port leaves 110 and can be told apart.
    int port = 110;
    ServerOgPort(vert, port);
    EXPECT_EQ(vert, c.vert) << c.tekst;
    EXPECT_EQ(port, c.port) << c.tekst;
  }
}

// Empty account, server and address fields get suggestions, while filled fields are left alone.
TEST_F(Innstillinger, EmptyMailFieldsGetSuggestions) {
  // The expectations compare against MyLoginUsername and GetDomain() rather than literal strings.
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
