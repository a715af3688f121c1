// varnholt-kalk --rapport run as a real process, as a script would: every
// kind of report, the sections of the pipe report, the short form, the
// lists left as stored, and the exit code of each way it can end.
#include <gtest/gtest.h>

#include <filesystem>

#include "rapport_fixture.h"
#include "support/verktoy.h"

namespace {

class RapportKommando : public RapportTest {
 protected:
  void SetUp() override {
    RapportTest::SetUp();
    LagRunde();
  }
  void TearDown() override {
    if (!DataArk.IsOpen()) opendatabase(db);  // for the fixture's own end
    RapportTest::TearDown();
  }
  // The tool on the test's database (closed first, as another program
  // would find it); `argumenter` are shell words.
  Kjoring Kjor(const std::string& argumenter) {
    if (DataArk.IsOpen()) EditorSlutt();
    return KjorVerktoy("APPDATA='" + appdata + "' '" + ByggetVerktoy("varnholt-kalk") + "' " + argumenter);
  }
  std::string Db() const { return "--database '" + db + "' "; }
  std::string Ut(const std::string& navn) const { return root + navn; }
  // The report's lines, or none when the file is missing.
  std::vector<std::string> Les(const std::string& fil) {
    if (!std::filesystem::exists(fil)) return {};
    return Linjer(fil);
  }
};

// Each kind as the dialog's button writes it: its title line, the whole
// file ended by the report frame's closing line.
TEST_F(RapportKommando, EveryKindWithItsTitle) {
  const struct {
    const char* type;
    const char* tittel;
  } t[] = {
      {"objekt", "<h2 class=\"rpro\">Rapport rørberegninger, Rør 1</h2>"},
      {"rorstrekk", "<h2 class=\"rpro\">Rørstrekk</h2>"},
      {"hydraulikk", "<h2 class=\"rl\">Hydraulisk dimensjonering, rørliste Rør 1</h2>"},
      {"sveisetabell", "<h2 class=\"rl\">Sveisetabell Rør 1</h2>"},
      {"sveiseparametere", "<h2 class=\"rpro\">Sveiseparametere<br>"},
      {"vareliste", "<h2 class=\"rl\">Vareliste Rør 1</h2>"},
      {"flensemaal", "<h2 class=\"rpro\">Flensemål "},
  };
  for (const auto& c : t) {
    SCOPED_TRACE(c.type);
    const std::string ut = Ut(std::string(c.type) + ".html");
    const Kjoring k = Kjor(Db() + "--rapport " + c.type + " --ut '" + ut + "'");
    EXPECT_EQ(k.kode, 0) << k.ut;
    const auto l = Les(ut);
    ASSERT_FALSE(l.empty());
    EXPECT_EQ(Antall(l, c.tittel), 1) << ReadFileBytes(ut);
    EXPECT_EQ(l.back(), "</body></html>");
  }
  // By its ending, the same as a PDF; one that cannot be written is 5.
  const Kjoring k = Kjor(Db() + "--rapport vareliste --ut '" + Ut("vareliste.pdf") + "'");
  EXPECT_EQ(k.kode, 0) << k.ut;
  EXPECT_EQ(ReadFileBytes(Ut("vareliste.pdf")).substr(0, 5), "%PDF-");
  EXPECT_EQ(Kjor(Db() + "--rapport vareliste --ut '" + Ut("mangler/v.pdf") + "'").kode, 5);
}

// --seksjoner picks the pipe report's sections as the dialog's boxes do;
// without it the dialog's own choice, "Objektdata" and "Rørdata".
TEST_F(RapportKommando, SectionsOfThePipeReport) {
  const char* alle[] = {"<strong>Objektdata</strong>", "<strong>Rørdata</strong>",
                        "<strong>Materialdata</strong>", "<strong>Mekaniske data</strong>",
                        "<strong>Varedata</strong>", "<strong>Klamring og ekspansjon</strong>"};
  const struct {
    const char* valg;
    std::vector<int> med;  // indexes into alle
  } t[] = {
      {"", {0, 1}},
      {"--seksjoner vare", {4}},
      {"--seksjoner materiale,mekanisk", {2, 3}},
      {"--seksjoner alle", {0, 1, 2, 3, 4, 5}},
  };
  for (const auto& c : t) {
    SCOPED_TRACE(c.valg);
    const std::string ut = Ut("objekt.html");
    const Kjoring k = Kjor(Db() + "--rapport objekt " + c.valg + " --ut '" + ut + "'");
    ASSERT_EQ(k.kode, 0) << k.ut;
    const auto l = Les(ut);
    for (int i = 0; i < 6; ++i) {
      const bool ventet = std::find(c.med.begin(), c.med.end(), i) != c.med.end();
      EXPECT_EQ(Antall(l, alle[i]), ventet ? 1 : 0) << alle[i];
    }
  }
}

// --minimal is "Begrens detaljer i rapport": the welding parameters for
// SDR 26, 17 and 11 only, instead of all eleven SDR values.
TEST_F(RapportKommando, MinimalLimitsTheDetails) {
  for (const bool minimal : {false, true}) {
    SCOPED_TRACE(minimal);
    const std::string ut = Ut("parametere.html");
    const Kjoring k = Kjor(Db() + "--rapport sveiseparametere" + (minimal ? " --minimal" : "") + " --ut '" + ut + "'");
    ASSERT_EQ(k.kode, 0) << k.ut;
    const auto l = Les(ut);
    EXPECT_EQ(Antall(l, "<th colspan=\"3\">SDR"), minimal ? 3 : 11);
    EXPECT_EQ(Antall(l, "<th colspan=\"3\">SDR41</th>"), minimal ? 0 : 1);
    EXPECT_EQ(Antall(l, "<th colspan=\"3\">SDR11</th>"), 1);
  }
}

// --uten-rekalkulering lists the run as stored: a pressure left behind in
// the tee shows; recalculated first, the pipe before it sets it again.
TEST_F(RapportKommando, WithoutRecalculationTheStoredValuesShow) {
  GaaTil(tee);
  ValgtObjekt.TrykkTilNaa = 77;
  ASSERT_TRUE(LagreData());
  for (const bool uten : {true, false}) {
    SCOPED_TRACE(uten);
    const std::string ut = Ut("hydraulikk.html");
    const Kjoring k =
        Kjor(Db() + "--rapport hydraulikk" + (uten ? " --uten-rekalkulering" : "") + " --ut '" + ut + "'");
    ASSERT_EQ(k.kode, 0) << k.ut;
    EXPECT_EQ(Antall(Les(ut), "T-rør"), 1);
    EXPECT_EQ(Antall(Les(ut), ">77 mws<"), uten ? 1 : 0) << ReadFileBytes(ut);
  }
}

// How it ends: the code and a message for each failure, and no report (an
// old file stays) unless it was written whole.
TEST_F(RapportKommando, ExitCodes) {
  WriteFileBytes(root + "ikke.fluxa", "dette er ingen database");
  std::filesystem::create_directories(root + "mappe.html");  // a folder where the file should go
  const std::string ut = Ut("r.html");
  const std::string d = Db();
  const struct {
    std::string argumenter;
    int kode;
    const char* melding;
  } t[] = {
      {d + "--rapport kaffe --ut '" + ut + "'", 2, "ukjent rapport"},
      {d + "--rapport objekt --seksjoner ror,kaffe --ut '" + ut + "'", 2, "ukjent seksjon"},
      {"--rapport objekt --ut '" + ut + "'", 2, "trenger --database"},
      {d + "--rapport objekt --ut '" + root + "r.txt'", 2, ".html eller .pdf"},
      {d + "--rapport objekt --pos 12x --ut '" + ut + "'", 2, "ugyldig posisjon"},
      {d + "--rapport objekt --farge --ut '" + ut + "'", 2, "--farge"},
      {"--database '" + root + "mangler.fluxa' --rapport objekt --ut '" + ut + "'", 2, "mangler.fluxa"},
      {"--database '" + root + "ikke.fluxa' --rapport objekt --ut '" + ut + "'", 3, "ikke.fluxa"},
      {d + "--run 'Finnes ikke' --rapport objekt --ut '" + ut + "'", 4, "Finnes ikke"},
      {d + "--pos 999999 --rapport objekt --ut '" + ut + "'", 4, "999999"},
      {d + "--rapport vareliste --ut '" + root + "mangler/r.html'", 5, "mangler/r.html"},
      {d + "--rapport vareliste --ut '" + root + "mappe.html'", 5, "mappe.html"},
  };
  for (const auto& c : t) {
    SCOPED_TRACE(c.argumenter);
    WriteFileBytes(ut, "forrige rapport");
    const Kjoring k = Kjor(c.argumenter);
    EXPECT_EQ(k.kode, c.kode) << k.ut;
    EXPECT_NE(k.ut.find(c.melding), std::string::npos) << k.ut;
    EXPECT_EQ(ReadFileBytes(ut), "forrige rapport");
  }
  EXPECT_FALSE(std::filesystem::exists(root + "mangler"));

  // A table number outside its table: no report (1); the short form does
  // not read that table and is written.
  if (!DataArk.IsOpen()) opendatabase(db);
  GaaTil(home);
  ValgtObjekt.MedieNr = 5000;
  ASSERT_TRUE(LagreData());
  Kjoring k = Kjor(d + "--rapport objekt --seksjoner hydraulikk --uten-rekalkulering --ut '" + ut + "'");
  EXPECT_EQ(k.kode, 1) << k.ut;
  EXPECT_NE(k.ut.find("medienummer 5000 er utenfor tabellen"), std::string::npos) << k.ut;
  EXPECT_EQ(ReadFileBytes(ut), "forrige rapport");
  k = Kjor(d + "--rapport objekt --seksjoner hydraulikk --minimal --uten-rekalkulering --ut '" + ut + "'");
  EXPECT_EQ(k.kode, 0) << k.ut;
  EXPECT_EQ(Antall(Les(ut), "<strong>Hydraulisk dimensjonering</strong>"), 1);
}

}  // namespace
