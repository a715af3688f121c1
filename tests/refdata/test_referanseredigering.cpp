// The reference editors' grid: load, edit, save and load again for every
// file kind, more entries than the old 49 rows, row commands, unreadable
// numbers, and a save that never leaves half a file.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Rorvar/Rorvar_dimensjon.h"
#include "app/hs_reg.h"
#include "refdata/referanseredigering.h"
#include "refdata/refdata.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"
#include "xmldata/xmldata.h"

namespace fs = std::filesystem;

namespace {

class Grid : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    NullstillTabeller();
    NullstillDimensjonTabeller();
    mappe = root + "xml/";
    fs::create_directories(mappe);
  }
  void TearDown() override {
    xmlclose();
    VarnholtTest::TearDown();
  }
  std::string mappe;
};

// A text for cell (r, c) that exercises entities, Norwegian letters and
// numbers where the column wants one.
std::string Verdi(const ReferanseFilSort& s, int r, int c) {
  switch (s.typer[c]) {
    case KolonneType::Heltall: return std::to_string(r * 10 + c);
    case KolonneType::Desimal: return std::to_string(r) + "." + std::to_string(c);
    case KolonneType::Tekst: break;
  }
  return "Rør <" + std::to_string(r) + "> & «æøå ÆØÅ» \"" + std::to_string(c) + "\"";
}

TEST_F(Grid, EveryKindRoundTripsOneHundredThirtyEntries) {
  for (int t = 0; t < AntallReferanseFilTyper; ++t) {
    const ReferanseFilSort& s = ReferanseSort(static_cast<ReferanseFilType>(t));
    SCOPED_TRACE(s.vindu);
    ReferanseGrid g(s);
    for (int r = 1; r <= 130; ++r)
      for (int c = 0; c < g.Kolonner(); ++c) g.SettCelle(r, c, Verdi(s, r, c));
    const std::string fil = mappe + s.rot + std::to_string(t) + ".xml";
    ASSERT_EQ(g.Lagre(fil), LagreUtfall::Lagret);
    ReferanseGrid h(s);
    ASSERT_TRUE(h.Hent(fil));
    EXPECT_EQ(h.BrukteRader(), 130);
    EXPECT_GE(h.DataRader(), 130 + LedigeRader);
    for (int r = 1; r <= 130; ++r)
      for (int c = 0; c < g.Kolonner(); ++c) ASSERT_EQ(h.Celle(r, c), Verdi(s, r, c)) << r << "," << c;
    const std::string tekst = ReadFileBytes(fil);
    EXPECT_EQ(tekst.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
    EXPECT_NE(tekst.find("href=\"teknisk.css\""), std::string::npos);
    if (*s.indreRot) {
      EXPECT_NE(tekst.find(std::string("<") + s.indreRot + ">"), std::string::npos);
    }
  }
}

TEST_F(Grid, RowsWithAnEmptyFirstCellAreNotSavedButLaterEntriesAre) {
  const ReferanseFilSort& s = ReferanseSort(ReferanseFilType::Vesker);
  WriteFileBytes(mappe + "v.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n<vesker>\n"
                 "<medie>\n<medienavn>Vann</medienavn>\n<medieviskositet>1.3</medieviskositet>\n</medie>\n"
                 "<medie>\n<medienavn>Glykol</medienavn>\n<ukjent>x</ukjent>\n</medie>\n"
                 "<medie>\n<medienavn></medienavn>\n<mediedensitet>1</mediedensitet>\n</medie>\n"
                 "<medie>\n<medienavn>Olje</medienavn>\n</medie>\n</vesker>\n");
  ReferanseGrid g(s);
  ASSERT_TRUE(g.Hent(mappe + "v.xml"));
  EXPECT_EQ(g.Celle(1, 1), "1.3");
  EXPECT_EQ(g.Celle(2, 1), "");  // a missing tag is an empty cell
  EXPECT_EQ(g.Celle(3, 0), "");
  EXPECT_EQ(g.Celle(3, 2), "1");
  EXPECT_EQ(g.Celle(4, 0), "Olje");  // not lost behind the empty entry
  ASSERT_EQ(g.Lagre(mappe + "v.xml"), LagreUtfall::Lagret);
  ReferanseGrid h(s);
  h.Hent(mappe + "v.xml");
  EXPECT_EQ(h.BrukteRader(), 3);
  EXPECT_EQ(h.Celle(3, 0), "Olje");
}

TEST_F(Grid, BadFilesLoadWhatTheyHoldAndNeverCrash) {
  const ReferanseFilSort& s = ReferanseSort(ReferanseFilType::Materialer);
  ReferanseGrid g(s);
  WriteFileBytes(mappe + "tom.xml", "");
  EXPECT_TRUE(g.Hent(mappe + "tom.xml"));
  EXPECT_EQ(g.BrukteRader(), 0);
  EXPECT_EQ(g.DataRader(), MinDataRader);
  EXPECT_FALSE(g.Hent(mappe + "finnes-ikke.xml"));
  EXPECT_EQ(g.BrukteRader(), 0);
  // Windows-1252 bytes in a file that says UTF-8: read as Windows-1252.
  WriteFileBytes(mappe + "latin.xml", "<materialer>\n<materiale>\n<navn>R\xf8r PE</navn>\n</materiale>\n</materialer>\n");
  EXPECT_TRUE(g.Hent(mappe + "latin.xml"));
  EXPECT_EQ(g.Celle(1, 0), "Rør PE");
  // No root, unclosed entries: the entries that are there.
  WriteFileBytes(mappe + "rot.xml", "<materiale>\n<navn>A</navn>\n<materiale>\n<navn>B</navn>\n");
  EXPECT_TRUE(g.Hent(mappe + "rot.xml"));
  EXPECT_EQ(g.Celle(1, 0), "A");
  EXPECT_EQ(g.Celle(2, 0), "B");
}

TEST_F(Grid, RowCommandsLoseNothing) {
  ReferanseGrid g(ReferanseSort(ReferanseFilType::Referanser));
  for (int r = 1; r <= MinDataRader; ++r) g.SettCelle(r, 0, "k" + std::to_string(r));
  g.SettInnRad(2);
  EXPECT_EQ(g.Celle(1, 0), "k1");
  EXPECT_EQ(g.Celle(2, 0), "");
  EXPECT_EQ(g.Celle(3, 0), "k2");
  EXPECT_EQ(g.Celle(MinDataRader + 1, 0), "k49");  // the grid grew: the last row is kept
  g.SlettRad(2);
  EXPECT_EQ(g.Celle(2, 0), "k2");
  g.SlettRad(g.DataRader());  // the last row: emptied
  EXPECT_EQ(g.Celle(g.DataRader(), 0), "");
  g.FlyttRad(1, 3);
  EXPECT_EQ(g.Celle(1, 0), "k2");
  EXPECT_EQ(g.Celle(3, 0), "k1");
}

TEST_F(Grid, UnreadableNumbersAreFoundInSavedRowsOnly) {
  struct { KolonneType t; const char* tekst; bool ok; } cases[] = {
      {KolonneType::Heltall, "12", true},  {KolonneType::Heltall, " -7 ", true},
      {KolonneType::Heltall, "1.5", false}, {KolonneType::Heltall, "abc", false},
      {KolonneType::Heltall, "", true},    {KolonneType::Desimal, "0,96", true},
      {KolonneType::Desimal, "1.2E-6", true}, {KolonneType::Desimal, "1.2.3", false},
      {KolonneType::Desimal, "ti", false}, {KolonneType::Desimal, ".5", true},
      {KolonneType::Tekst, "hva som helst", true},
  };
  for (const auto& c : cases) EXPECT_EQ(GyldigTall(c.t, c.tekst), c.ok) << c.tekst;

  ReferanseGrid g(ReferanseSort(ReferanseFilType::Sveisemaskiner));
  g.SettCelle(1, 0, "Maskin");
  g.SettCelle(1, 2, "femti");
  g.SettCelle(2, 2, "x");  // no name: the row is not saved, so not asked about
  const auto feil = g.UgyldigeTall();
  ASSERT_EQ(feil.size(), 1u);
  EXPECT_EQ(feil[0].rad, 1);
  EXPECT_EQ(feil[0].kol, 2);
}

TEST_F(Grid, NewFlangeTableSavesAndTheLoaderAcceptsEveryRow) {
  FlenseFilNavn = mappe + "flens.xml";
  FlensStandard = "EN 1092-1";
  FlensNavn = "PN 10";
  ReferanseGrid g(ReferanseSort(ReferanseFilType::Flenser));
  g.LagNyFlens();
  EXPECT_EQ(g.Celle(1, 0), std::to_string(ND[0]));
  g.SettCelle(3, 9, "99");  // a new weight for row 3
  ASSERT_EQ(LagreReferanseFil(g), LagreUtfall::Lagret);
  EXPECT_EQ(FlenseVekt[2], 99);  // the loader ran on the saved file
  FlensStandard = FlensNavn = "";
  ReferanseGrid h(ReferanseSort(ReferanseFilType::Flenser));
  ASSERT_TRUE(HentReferanseFil(h));
  EXPECT_EQ(FlensStandard, "EN 1092-1");
  EXPECT_EQ(h.BrukteRader(), MaxDimensjoner + 1);
  EXPECT_EQ(ReferanseTittel(h), "EN 1092-1 PN 10 [" + FlenseFilNavn + "]");
}

TEST_F(Grid, SaveRunsTheLoaderSoTheTablesFollowTheFile) {
  MaterialFilNavn = mappe + "materiale.xml";
  ReferanseGrid g(ReferanseSort(ReferanseFilType::Materialer));
  g.SettCelle(1, 0, "PE 100");
  g.SettCelle(1, 3, "8");
  ASSERT_EQ(LagreReferanseFil(g), LagreUtfall::Lagret);
  EXPECT_EQ(MaterialListe.size(), 1u);
  EXPECT_EQ(Materiale[0].Sigma, 8);
  // "Lagre som": the new name becomes the file the program uses.
  ASSERT_EQ(LagreReferanseFil(g, mappe + "ny.xml"), LagreUtfall::Lagret);
  EXPECT_EQ(MaterialFilNavn, mappe + "ny.xml");
}

TEST_F(Grid, SaveKeepsPermissionsLinksAndRefusesReadOnlyFiles) {
  const ReferanseFilSort& s = ReferanseSort(ReferanseFilType::Gjenger);
  ReferanseGrid g(s);
  g.SettCelle(1, 0, "6");
  const std::string mal = mappe + "gjenger.xml", lenke = mappe + "lenke.xml";
  WriteFileBytes(mal, "gammel");
  chmod(mal.c_str(), 0640);
  fs::create_symlink("gjenger.xml", lenke);
  ASSERT_EQ(g.Lagre(lenke), LagreUtfall::Lagret);
  EXPECT_TRUE(fs::is_symlink(lenke));
  EXPECT_NE(ReadFileBytes(mal).find("<ND>6</ND>"), std::string::npos);
  struct stat st;
  ASSERT_EQ(stat(mal.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);

  chmod(mal.c_str(), 0444);
  const std::string for_ = ReadFileBytes(mal);
  g.SettCelle(1, 0, "8");
  EXPECT_EQ(g.Lagre(mal), LagreUtfall::Skrivebeskyttet);
  EXPECT_EQ(ReadFileBytes(mal), for_);
  EXPECT_NE(LagreFeilTekst(LagreUtfall::Skrivebeskyttet, mal).find("skrivebeskyttet"), std::string::npos);
  // A save into a missing folder says so, and never that a file that was
  // not there is as it was.
  std::string grunn;
  const std::string mangler = mappe + "finnes/ikke.xml";
  const LagreUtfall u = LagreReferanseFil(g, mangler, &grunn);
  EXPECT_EQ(u, LagreUtfall::Feil);
  const std::string tekst = LagreFeilTekst(u, mangler, grunn);
  EXPECT_NE(tekst.find("mappen finnes ikke"), std::string::npos) << tekst;
  EXPECT_NE(tekst.find("Ingen fil er laget"), std::string::npos) << tekst;
  EXPECT_EQ(tekst.find("som den var"), std::string::npos) << tekst;
  // Nothing left beside it.
  int filer = 0;
  for (auto& e : fs::directory_iterator(mappe)) (void)e, ++filer;
  EXPECT_EQ(filer, 2);
}

}  // namespace
