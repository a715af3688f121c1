// The reference editors' grid: load, edit, save and load again for every
// file kind, more entries than the old 49 rows, row commands, unreadable
// numbers, and a save that never leaves half a file.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "Rorvar/Rorvar_dimensjon.h"
#include "app/Felles.h"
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

// A decimal cell is marked exactly when the program would not read the number
// written in it: the value StrToDouble gives next to the marking, one row each.
TEST(Tallregel, TheRedCellAndTheNumberReadAgree) {
  struct {
    const char* tekst;
    double lest;  // what the program reads (StrToDouble)
    bool merket;
  } cases[] = {
      {"12", 12, false},          {"0,96", 0.96, false},     {" 1 234,5 ", 1234.5, false},
      {"1.2E-6", 1.2e-6, false},  {"1E3", 1000, false},      {".5", 0.5, false},
      {"-7", -7, false},          {"+3", 3, false},          {"12 kg", 12, false},
      {"12abc", 12, false},       {"0", 0, false},           {"1e3", 13, true},
      {"1.2.3", 0, true},         {"12-3", 0, true},         {"ti", 0, true},
      {"ca. 12", 0.12, true},     {"12 kg 3", 123, true},    {"1E", 0, true},
      {"1E999", 0, true},         {"E5", 0, true},           {"-", 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(StrToDouble(c.tekst), c.lest) << c.tekst;
    EXPECT_EQ(!GyldigTall(KolonneType::Desimal, c.tekst), c.merket) << c.tekst;
  }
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

// Files laid out by other hands: what the grid shows, what a save writes
// back and what the loaders then read.
TEST_F(Grid, EveryLayoutLoadsAndSavesEveryEntryAndTag) {
  const ReferanseFilSort& s = ReferanseSort(ReferanseFilType::Vesker);
  const std::string hode = "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n";
  struct Sak {
    const char* navn;
    std::string fil;
    std::vector<std::vector<std::string>> rader;  // the first cells expected
    std::vector<std::string> beholdt;             // text the saved file still holds
  } saker[] = {
      {"tre oppføringer på én linje",
       hode + "<vesker><medie><medienavn>Vann</medienavn><medieviskositet>1.3</medieviskositet></medie>"
              "<medie><medienavn>Glykol</medienavn><medieviskositet>4</medieviskositet></medie>"
              "<medie><medienavn>Olje</medienavn><medieviskositet>40</medieviskositet></medie></vesker>\n",
       {{"Vann", "1.3"}, {"Glykol", "4"}, {"Olje", "40"}},
       {}},
      {"tagger i en annen rekkefølge",
       hode + "<vesker>\n<medie>\n<mediedensitet>998</mediedensitet>\n<medieviskositet>1.3</medieviskositet>\n"
              "<medienavn>Vann</medienavn>\n</medie>\n</vesker>\n",
       {{"Vann", "1.3", "998"}},
       {}},
      {"ukjente tagger, attributter og elementer",
       hode + "<vesker versjon=\"2\">\n<kilde>NS 3031</kilde>\n<medie id=\"7\">\n<medienavn>Vann</medienavn>\n"
              "<farge>blå</farge>\n<medieviskositet enhet=\"mm2/s\">1.3</medieviskositet>\n"
              "<data><t>10</t><v>1.31</v></data>\n</medie>\n</vesker>\n",
       {{"Vann", "1.3"}},
       {"<vesker versjon=\"2\">", "<kilde>NS 3031</kilde>", "<medie id=\"7\">", "<farge>blå</farge>",
        "<medieviskositet enhet=\"mm2/s\">1.3</medieviskositet>", "<t>10</t>", "<v>1.31</v>"}},
      {"et element over flere linjer",
       hode + "<vesker>\n  <medie>\n    <medienavn>\n      Vann\n    </medienavn><medieviskositet\n"
              ">1.3</medieviskositet>\n  </medie>\n</vesker>\n",
       {{"Vann", "1.3"}},
       {}},
  };
  for (const Sak& sak : saker) {
    SCOPED_TRACE(sak.navn);
    const std::string fil = mappe + "v.xml";
    WriteFileBytes(fil, sak.fil);
    ReferanseGrid g(s);
    ASSERT_TRUE(g.Hent(fil));
    EXPECT_TRUE(g.Tap().empty()) << g.Tap().front();
    ASSERT_EQ(g.BrukteRader(), static_cast<int>(sak.rader.size()));
    for (size_t r = 0; r < sak.rader.size(); ++r)
      for (size_t c = 0; c < sak.rader[r].size(); ++c) EXPECT_EQ(g.Celle(r + 1, c), sak.rader[r][c]) << r << "," << c;
    ASSERT_EQ(g.Lagre(fil), LagreUtfall::Lagret);
    const std::string lagret = ReadFileBytes(fil);
    for (const std::string& t : sak.beholdt) EXPECT_NE(lagret.find(t), std::string::npos) << t << "\n" << lagret;
    // Read back, the grid is the same and the loader now reads every entry.
    ReferanseGrid h(s);
    ASSERT_TRUE(h.Hent(fil));
    for (size_t r = 0; r < sak.rader.size(); ++r)
      for (size_t c = 0; c < sak.rader[r].size(); ++c) EXPECT_EQ(h.Celle(r + 1, c), sak.rader[r][c]);
    EXPECT_EQ(h.BevarteElementer(), g.BevarteElementer());
    HentMedier(fil);
    ASSERT_GE(MedieListe.size(), sak.rader.size());
    for (size_t r = 0; r < sak.rader.size(); ++r) EXPECT_EQ(MedieListe[r], sak.rader[r][0]);
  }
}

// Files made to trip an element reader: deep nesting, thousands of unclosed
// or distinct tags. Each loads (without crashing or running on) and keeps
// its entries.
TEST_F(Grid, HostileLayoutsLoadWithoutCrashingOrRunningOn) {
  const ReferanseFilSort& s = ReferanseSort(ReferanseFilType::Vesker);
  std::string dyp, apne, ulike;
  for (int i = 0; i < 20000; ++i) dyp += "<x>";
  dyp += "v";
  for (int i = 0; i < 20000; ++i) dyp += "</x>";
  for (int i = 0; i < 100000; ++i) apne += "<a>";
  for (int i = 0; i < 30000; ++i) ulike += "<t" + std::to_string(i) + ">v\n";
  // Tags and comments never closed, each of which once sent the reader to
  // the end of the file, and took the entry after them with it.
  std::string avkuttet, kommentarer;
  for (int i = 0; i < 1000000; ++i) avkuttet += "<a";
  for (int i = 0; i < 100000; ++i) kommentarer += "<a>\n<!--\n<?x\n";
  for (const std::string& midt : {dyp, apne, ulike, avkuttet, kommentarer}) {
    WriteFileBytes(mappe + "v.xml", "<vesker><medie><medienavn>Vann</medienavn></medie>\n" + midt +
                                        "\n<medie><medienavn>Olje</medienavn></medie></vesker>\n");
    ReferanseGrid g(s);
    ASSERT_TRUE(g.Hent(mappe + "v.xml"));
    EXPECT_EQ(g.Celle(1, 0), "Vann");
    if (&midt == &avkuttet || &midt == &kommentarer) {
      EXPECT_EQ(g.Celle(2, 0), "Olje");
      EXPECT_FALSE(g.Tap().empty());
    }
  }
}

TEST_F(Grid, WhatASaveWouldLeaveOutIsNamed) {
  const ReferanseFilSort& s = ReferanseSort(ReferanseFilType::Vesker);
  ReferanseGrid g(s);
  WriteFileBytes(mappe + "v.xml",
                 "<vesker>\n<medie>løs tekst<medienavn>Vann</medienavn></medie>\n"
                 "<medie><medienavn></medienavn><mediedensitet>1</mediedensitet></medie>\n</vesker>\n");
  ASSERT_TRUE(g.Hent(mappe + "v.xml"));
  const auto tap = g.Tap();
  ASSERT_EQ(tap.size(), 2u);
  EXPECT_NE(tap[0].find("løs tekst"), std::string::npos) << tap[0];
  EXPECT_NE(tap[1].find("rad 2"), std::string::npos) << tap[1];
  // The user fills in the name: that row is saved after all.
  g.SettCelle(2, 0, "Glykol");
  EXPECT_EQ(g.Tap().size(), 1u);

  // A comment is not written back, and the loaders read an entry in one.
  WriteFileBytes(mappe + "v.xml",
                 "<?xml version=\"1.0\"?>\n<?xml-stylesheet href=\"teknisk.css\" type=\"text/css\" ?>\n"
                 "<vesker>\n<!-- <medie><medienavn>Gammel</medienavn></medie> -->\n"
                 "<medie><medienavn>Vann</medienavn></medie>\n</vesker>\n");
  ASSERT_TRUE(g.Hent(mappe + "v.xml"));
  ASSERT_EQ(g.Tap().size(), 1u);
  EXPECT_NE(g.Tap()[0].find("kommentaren \"<!-- <medie><medienavn>Gammel"), std::string::npos) << g.Tap()[0];
}

// "Lagre" writes the file the grid was loaded from, even when another file
// of the same kind was opened for the program meanwhile; that file and the
// tables read from it stay as they were.
TEST_F(Grid, SaveWritesOnlyTheFileTheGridShows) {
  WriteFileBytes(mappe + "a.xml", "<vesker><medie><medienavn>A</medienavn></medie></vesker>\n");
  WriteFileBytes(mappe + "b.xml", "<vesker>\n<medie>\n<medienavn>B</medienavn>\n</medie>\n</vesker>\n");
  VeskeFilNavn = mappe + "a.xml";
  ReferanseGrid g(ReferanseSort(ReferanseFilType::Vesker));
  ASSERT_TRUE(HentReferanseFil(g));
  HentMedier(mappe + "b.xml");  // "XML-datafiler > Åpne ny"
  ASSERT_EQ(VeskeFilNavn, mappe + "b.xml");
  const std::string b = ReadFileBytes(mappe + "b.xml");
  g.SettCelle(1, 1, "2.5");
  ASSERT_EQ(LagreReferanseFil(g), LagreUtfall::Lagret);
  EXPECT_EQ(ReadFileBytes(mappe + "b.xml"), b);
  EXPECT_NE(ReadFileBytes(mappe + "a.xml").find("<medieviskositet>2.5</medieviskositet>"), std::string::npos);
  EXPECT_EQ(VeskeFilNavn, mappe + "b.xml");
  ASSERT_EQ(MedieListe.size(), 1u);
  EXPECT_EQ(MedieListe[0], "B");
  EXPECT_EQ(ReferanseTittel(g), mappe + "a.xml");
}

// What a downloaded file must be before it replaces a reference file.
TEST_F(Grid, ADownloadedReferenceFileMustBeOneOfItsKind) {
  const ReferanseFilSort* m = ReferanseSortForFilnavn("materiale.xml");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->type, ReferanseFilType::Materialer);
  ASSERT_NE(ReferanseSortForFilnavn("flens_ANSI_150.xml"), nullptr);
  EXPECT_EQ(ReferanseSortForFilnavn("flens_ANSI_150.xml")->type, ReferanseFilType::Flenser);
  EXPECT_EQ(ReferanseSortForFilnavn("teknisk.css"), nullptr);
  struct {
    const char* innhold;
    const char* grunn;  // empty: accepted
  } saker[] = {
      {"<?xml version=\"1.0\"?>\n<materialer>\n<materiale>\n<navn>PE 100</navn>\n</materiale>\n</materialer>\n", ""},
      {"<materialer><materiale><navn>PE 100</navn></materiale><materiale><navn>PP</navn></materiale></materialer>",
       ""},
      {"<!DOCTYPE html>\n<html><head><title>Feil</title></head><body><p>Ikke funnet</p></body></html>\n",
       "nettside"},
      {"", "tom"},
      {"PK\x03\x04binary", "ikke en XML-fil"},
      {"<vesker><medie><medienavn>Vann</medienavn></medie></vesker>", "rotelementet <materialer>"},
      {"<materialer>\n</materialer>\n", "ingen <materiale> med <navn>"},
      {"<materialer><materiale><ruhet>0.01</ruhet></materiale></materialer>", "ingen <materiale> med <navn>"},
      {"<materialer>\n<materiale>\n<navn>PE 100</navn>\n</materiale>\n<materiale>\n<na", "ufullstendig"},
      {"<materialer><!-- fra leverandøren --><materiale><navn>PE 100</navn></materiale></materialer>", ""},
      {"<materialer><materiale><navn>PE 100</navn></materiale><!-- </materialer>", "ufullstendig"},
  };
  for (const auto& sak : saker) {
    SCOPED_TRACE(sak.innhold);
    WriteFileBytes(mappe + "ned.xml", sak.innhold);
    const std::string grunn = KontrollerReferansefil(*m, mappe + "ned.xml");
    if (!*sak.grunn) EXPECT_EQ(grunn, "");
    else EXPECT_NE(grunn.find(sak.grunn), std::string::npos) << grunn;
  }
  // Every shipped file passes as what it is.
  for (int t = 0; t < AntallReferanseFilTyper; ++t) {
    const ReferanseFilSort& s = ReferanseSort(static_cast<ReferanseFilType>(t));
    EXPECT_EQ(KontrollerReferansefil(s, ShippedDataFolder() + "xml/" + s.standardFil), "") << s.standardFil;
  }
}

}  // namespace
