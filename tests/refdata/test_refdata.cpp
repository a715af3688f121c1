/*
 * Checks the reference-data layer: the shipped XML files, the loaders that fill the global
 * material, fluid, welding-machine, tap-point, equipment, flange and price tables, and the
 * material choice that fills the pipe record and its lists. Each test calls the writer or loaders
 * directly, then reads the globals and the warnings list they leave behind. The RefTest fixture
 * empties every table and list first, so no test sees data from an earlier one. It also points
 * `xml` at the application's xml folder, which some tests use as the default location of the
 * files.
 */
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Rorvar/Rorvar.h"
#include "Rorvar/Rorvar_dimensjon.h"
#include "app/Felles.h"
#include "app/advarsler.h"
#include "app/hs_reg.h"
#include "refdata/materialvalg.h"
#include "refdata/refdata.h"
#include "refdata/standarddata.h"
#include "refdata/tabeller.h"
#include "support/testenv.h"
#include "xmldata/xmldata.h"

namespace fs = std::filesystem;

namespace {

// Fixture that resets all global reference state before each test and restores the message hook
// and closes any open XML writer afterwards.
class RefTest : public VarnholtTest {
 protected:
  void SetUp() override {
    VarnholtTest::SetUp();
    // Sets AdvarselFormExists and routes melding to NyAdvarsel for the test's duration; TearDown
    // puts melding back to nullmelding.
    AdvarselFormExists = true;
    melding = NyAdvarsel;
    xmlencoding = "iso-8859-1";
    // The tables are globals, so without these resets a test would see rows and list entries
    // loaded by an earlier test.
    NullstillTabeller();
    NullstillDimensjonTabeller();
    MaterialListe.clear();
    MedieListe.clear();
    SveisemaskinListe.clear();
    xml = SolvantaPath("xml");
  }
  void TearDown() override {
    xmlclose();
    melding = nullmelding;
    VarnholtTest::TearDown();
  }
  // Entries of the warnings list that are not progress lines (101, 102).
  std::vector<std::string> Advarsler() const {
    std::vector<std::string> v;
    for (const auto& e : AdvarselListe)
      if (e.rfind("  · ", 0) != 0 && e.rfind("  ", 0) != 0) v.push_back(e);
    return v;
  }
  bool Har(const std::string& entry) const {
    for (const auto& e : AdvarselListe)
      if (e == entry) return true;
    return false;
  }
  // Switches the settings section to STANDARD before reading, so a caller never depends on
  // whichever section was current.
  std::string Setting(const char* key) {
    SetStdSec("STANDARD");
    return GetRegStr(key);
  }
  std::string xml;
};

// ---- The shipped files

TEST_F(RefTest, ShippedFilesAreExactlyWhatTheWriterProduces) {
  // Writes every default file into the test root and must return one entry per name in
  // StandardDataFilNavn.
  auto skrevet = SkrivStandardData(root);
  ASSERT_EQ(static_cast<int>(skrevet.size()), AntallStandardDataFilNavn);
  for (int i = 0; i < AntallStandardDataFilNavn; ++i) {
    std::string navn = StandardDataFilNavn[i];
    std::string levert = ReadFileBytes(ShippedDataFolder() + "xml/" + navn);
    EXPECT_FALSE(levert.empty()) << navn;
    // A byte-for-byte comparison: any change to the writer or to the shipped files shows up here
    // until both agree.
    EXPECT_EQ(levert, ReadFileBytes(root + navn)) << navn << ": run varnholt-lagdata";
  }
}

// Every shipped flange row must be a ring that can be made and bolted: the
// bore clears the stub end's hub yet leaves steel between it and the bolt
// holes, the holes sit inside the rim, and the weight is that ring's steel.
TEST_F(RefTest, ShippedFlangeRowsAreSoundRings) {
  for (const char* navn : {"flens.xml", "flens_PN16.xml"}) {
    HentFlensData(ShippedDataFolder() + "xml/" + navn);
    int rader = 0;
    // The bound is inclusive, so row MaxDimensjoner is checked too; rows with no outside diameter
    // are sizes without a stub end.
    for (int i = 0; i <= MaxDimensjoner; ++i) {
      if (FlensYdia[i] <= 0) continue;  // no stub end in this size
      ++rader;
      const double od = PlastDim[i], bore = KrageSirkel[i], D = FlensYdia[i], K = Hullsirkel[i],
                   L = BoltHull[i], n = AntBolter[i], t = FlenseTykkelse[i];
      const std::string rad = std::string(navn) + " d" + std::to_string(PlastDim[i]);
      EXPECT_GT(bore, od) << rad;
      EXPECT_LE(bore - od, 0.1 * od + 20) << rad << ": the bore must hug the stub end";
      // (K - L) / 2 is the radius to the inner edge of a bolt hole; subtracting the bore radius
      // gives the steel left between them, which must be at least half a hole. For example, K 180,
      // L 18 and bore 130 leave 81 - 65 = 16 mm, against the 9 mm needed.
      EXPECT_GE((K - L) / 2 - bore / 2, L / 2) << rad << ": too little steel between bore and bolt holes";
      // The outer edge of a hole lies at K/2 + L/2, so K + L < D keeps each hole inside the rim.
      EXPECT_LT(K + L, D) << rad;
      EXPECT_GT(L, BoltDia[i]) << rad;
      EXPECT_TRUE(n > 0 && AntBolter[i] % 4 == 0) << rad;
      // Bores must not shrink from one flanged size to the next.
      if (i > 0 && FlensYdia[i - 1] > 0) EXPECT_GE(bore, KrageSirkel[i - 1]) << rad;
      if (t > 0) {
        // Annulus area minus n bolt holes, times thickness, times 7.85e-6 kg per mm³ for steel.
        const double staal = M_PI / 4 * (D * D - bore * bore - n * L * L) * t * 7.85e-6;
        EXPECT_NEAR(FlenseVekt[i], staal, 0.01) << rad;
      }
    }
    // Each shipped flange file has exactly 34 sizes with a stub end.
    EXPECT_EQ(rader, 34) << navn;
  }
}

TEST_F(RefTest, DefaultFilesInstallAndLoadWithoutWarnings) {
  // With no files in place yet, every default file is installed.
  EXPECT_EQ(InstallerStandardData(), AntallStandardDataFilNavn);
  SetStdSec("STANDARD");
  // LoadFlanges must be on for the flange file to replace the built-in table (compare
  // FlangesStayBuiltInUnlessLoadFlangesIsSet).
  SetRegBoolean("LoadFlanges", true);
  LastReferanseData();
  EXPECT_TRUE(Advarsler().empty()) << Advarsler()[0];
  EXPECT_TRUE(plat.questions.empty());
  EXPECT_TRUE(plat.messages.empty());

  // Materials: numbers equal positions (their order is checked below).
  ASSERT_EQ(MaxMaterial, 14);
  // Material numbers read from the file match their positions in the default file.
  for (int i = 0; i < MaxMaterial; ++i) EXPECT_EQ(+(Materiale[i].MaterialTypeNr), i);
  EXPECT_EQ(Materiale[3].MaterialNavn.str(), "PE 100");
  EXPECT_EQ(+(Materiale[3].MRS), 10);
  EXPECT_EQ(+(Materiale[3].Sigma), 8);
  // The values are compared exactly, so the written text must read back to the same double.
  EXPECT_EQ(+(Materiale[3].Densitet), 0.96);
  EXPECT_EQ(+(Materiale[3].SveisTemp), 220);
  EXPECT_EQ(+(Materiale[10].MaterialType), 5);  // ductile iron
  EXPECT_EQ(+(Materiale[11].MaterialType), 20);
  EXPECT_EQ(MaterialListe.size(), 14u);
  EXPECT_EQ(MaterialFilNavn, xml + "materiale.xml");
  EXPECT_EQ(Setting("SisteMaterialFil"), xml + "materiale.xml");

  // Fluids: water at 20 °C reads back exactly.
  EXPECT_EQ(Medier[7].navn.str(), "Vann 20°C");
  EXPECT_EQ(+(Medier[7].viskositet), 1.0034e-6);
  EXPECT_EQ(+(Medier[7].densitet), 0.99821);
  EXPECT_EQ(Medier[4].navn.str(), "Vann  5°C");  // the temperature is two wide
  EXPECT_EQ(MedieListe.size(), 19u);

  EXPECT_EQ(SveisemaskinListe.size(), 10u);
  EXPECT_EQ(Sveisemaskin[1].Navn.str(), "Hydraulisk 40-160 (2 x Ø18)");
  EXPECT_EQ(+(Sveisemaskin[1].SylinderFlate), 5.09);
  EXPECT_EQ(+(Sveisemaskin[0].Mekanisk), 1);
  // MaxTappeSteder and MaxUtstyrSteder hold counts of loaded entries: 14 tap points and 6
  // equipment points.
  EXPECT_EQ(MaxTappeSteder, 14);
  EXPECT_EQ(+(TappeSteder[0].Vannmengde), 0.1);
  EXPECT_EQ(MaxUtstyrSteder, 6);

  // Flanges: EN 1092-1 PN 10 in every row, DN 100 row included.
  EXPECT_EQ(FlensStandard, "EN 1092-1 PN10");
  EXPECT_EQ(FlensNavn, "Løsflens av stål for PE-krage");
  // Row values taken from the PN 10 flange file that was just loaded.
  EXPECT_EQ(FlensYdia[11], 220);
  EXPECT_EQ(Hullsirkel[18], 350);
  EXPECT_EQ(FlensYdia[18], 395);
  EXPECT_EQ(AntBolter[22], 16);
  EXPECT_NEAR(FlenseVekt[11], 3.27, 1e-9);
  EXPECT_EQ(GjengeFilNavn, xml + "gjenger.xml");
  EXPECT_EQ(ReferanseFilNavn, xml + "referanser.xml");
}

TEST_F(RefTest, InstallNeverOverwritesAUsersFile) {
  WriteFileBytes(xml + "materiale.xml", "mine egne data");
  // The existing user file is skipped, so one file fewer is installed and its bytes are left
  // alone.
  EXPECT_EQ(InstallerStandardData(), AntallStandardDataFilNavn - 1);
  EXPECT_EQ(ReadFileBytes(xml + "materiale.xml"), "mine egne data");
  // A second run finds every file present and installs nothing.
  EXPECT_EQ(InstallerStandardData(), 0);
  EXPECT_FALSE(fs::exists(xml + "vesker.xml.ny"));
}

// ---- Start-up order

TEST_F(RefTest, MissingMaterialFileAsksForTheDownloadThenLoadsTheDefault) {
  // Answers yes to the one question that is expected; the material table still stays empty after
  // the call.
  plat.answers = {true};
  LastMaterialData();
  ASSERT_EQ(plat.questions.size(), 1u);
  EXPECT_EQ(plat.questions[0], "Vil du laste ned XML-data fra internett");
  EXPECT_TRUE(Har("RØRDATA:  Finner ikke filen med materialdata: " + xml + "materiale.xml"));
  EXPECT_EQ(MaxMaterial, 0);

  // A file named by the setting is loaded without a question.
  SkrivStandardData(root);
  SetStdSec("STANDARD");
  // Points the setting at a file outside the xml folder; the loader then takes it with no question
  // and records it as the material file.
  SetRegStr("SisteMaterialFil", root + "materiale.xml");
  plat.questions.clear();
  LastMaterialData();
  EXPECT_TRUE(plat.questions.empty());
  EXPECT_EQ(MaxMaterial, 14);
  EXPECT_EQ(MaterialFilNavn, root + "materiale.xml");
}

TEST_F(RefTest, FlangesStayBuiltInUnlessLoadFlangesIsSet) {
  SkrivStandardData(xml);
  // Row 18 of the built-in table is saved so it can be compared after loading with LoadFlanges
  // unset.
  int16_t ydia = FlensYdia[18];
  LastOvrigeReferanseData();
  EXPECT_EQ(FlensYdia[18], ydia);
  EXPECT_EQ(FlensStandard, "DIN 2501 PN10");
  EXPECT_TRUE(FlensNavn.empty());
  // When flanges are not loaded from a file, the flange file name stays a bare name with no folder
  // part.
  EXPECT_EQ(FlenseFilNavn.find('/'), std::string::npos);  // a bare name
}

// ---- Loader messages

TEST_F(RefTest, MissingFilesAndRootsAreReportedWithTheirLevels) {
  HentMaterialer(root + "borte.xml");
  HentMedier(root + "borte.xml");
  HentSveisemaskin(root + "borte.xml");
  HentTappeSteder(root + "borte.xml");
  HentUtstyrSteder(root + "borte.xml");
  HentFlensData(root + "borte.xml");  // silent
  std::string F = root + "borte.xml";
  EXPECT_TRUE(Har("RØRDATA:  Finner ikke filen med materialdata: " + F));
  EXPECT_TRUE(Har("RØRDATA:  Finner ikke filen med medie-data: " + F));
  EXPECT_TRUE(Har("RØRDATA:  Finner ikke filen med sveisemaskin-data: " + F));
  EXPECT_TRUE(Har("RØRDATA:  Finner ikke filen med tappesteder: " + F));
  EXPECT_TRUE(Har("RØRDATA:  Finner ikke filen med utstyr: " + F));
  EXPECT_TRUE(Har("XML:  Kan ikke åpne " + F));
  // Each of the five loaders adds its own line and an XML open-failure line; HentFlensData adds
  // neither, yet it still records the file name.
  EXPECT_EQ(Advarsler().size(), 10u);  // five loader lines, five XML lines, none for flanges
  EXPECT_EQ(FlenseFilNavn, F);

  // An empty file opens but has no root, so the XMLDATA "Finner ikke" line is reported instead of
  // a missing-file line.
  WriteFileBytes(root + "tom.xml", "");
  AdvarselListe.clear();
  HentMaterialer(root + "tom.xml");
  HentMedier(root + "tom.xml");
  EXPECT_TRUE(Har("XMLDATA:  Finner ikke materialer i " + root + "tom.xml"));
  EXPECT_TRUE(Har("XMLDATA:  Finner ikke vesker i " + root + "tom.xml"));
  EXPECT_TRUE(MaterialFilNavn.empty());  // a failed load changes nothing

  // A root with no entries gives the "Finner ingen medier" warning, after the progress header has
  // already been written.
  WriteFileBytes(root + "rot.xml", "<vesker>\n</vesker>\n");
  AdvarselListe.clear();
  HentMedier(root + "rot.xml");
  EXPECT_TRUE(Har("RØRDATA:  Finner ingen medier i filen: " + root + "rot.xml"));
  EXPECT_TRUE(Har("  Laster inn medier i fra \"" + root + "rot.xml\""));
}

TEST_F(RefTest, ProgressLinesCarryTheFileAndEachName) {
  SkrivStandardData(root);
  HentSveisemaskin(root + "sveis.xml");
  // One header line plus one line for each of the ten default machines.
  ASSERT_GE(AdvarselListe.size(), 11u);
  EXPECT_EQ(AdvarselListe[0], "  Laster inn sveisemaskiner i fra \"" + root + "sveis.xml\"");
  EXPECT_EQ(AdvarselListe[1], "  · Mekanisk 20-125");
  EXPECT_EQ(Setting("SisteSveisemaskinFil"), root + "sveis.xml");
}

TEST_F(RefTest, MachinesWithoutRootAreStillLoaded) {
  // No <sveisemaskiner> root: a warning is given, but the entries are still read; "3,5" shows that
  // a comma decimal reads as 3.5.
  WriteFileBytes(root + "s.xml", "<sveisemaskin>\n<navn>A</navn>\n<mindim>20</mindim>\n</sveisemaskin>\n"
                                 "<sveisemaskin>\n<navn>B</navn>\n<sylinder>3,5</sylinder>\n</sveisemaskin>\n");
  HentSveisemaskin(root + "s.xml");
  EXPECT_TRUE(Har("XMLDATA:  Finner ikke sveisemaskiner i " + root + "s.xml"));
  ASSERT_EQ(SveisemaskinListe.size(), 2u);
  EXPECT_EQ(+(Sveisemaskin[0].MinDim), 20);
  EXPECT_EQ(+(Sveisemaskin[1].SylinderFlate), 3.5);
}

// Writes `antall` entries of one kind with the writer.
void SkrivOppforinger(const std::string& fil, const char* rot, const char* oppforing, const char* navnTag,
                      int antall, const std::string& navn = "N") {
  // Each entry is named navn followed by its index ("N0", "N1", ...) and carries nr equal to that
  // index.
  xmlcreate(fil, rot, "");
  for (int i = 0; i < antall; ++i) {
    xmlnewobject(oppforing);
    xmlnewstring(navnTag, navn + std::to_string(i));
    xmlnewinteger("nr", i);
    xmlendobject(oppforing);
  }
  xmlclose();
}

TEST_F(RefTest, TablesStopAtTheirLimits) {
  SkrivOppforinger(root + "m.xml", "materialer", "materiale", "navn", 130);
  HentMaterialer(root + "m.xml");
  // 130 materials are written but the count stops at the table size; "N100" at index 100 shows
  // that the first rows are kept in file order.
  EXPECT_EQ(MaxMaterial, MaterialTabellStr);
  EXPECT_EQ(Materiale[100].MaterialNavn.str(), "N100");

  SkrivOppforinger(root + "v.xml", "vesker", "medie", "medienavn", 130);
  HentMedier(root + "v.xml");
  // The fluid and machine lists stop at 101 entries even though 130 are written.
  EXPECT_EQ(MedieListe.size(), 101u);

  SkrivOppforinger(root + "s.xml", "sveisemaskiner", "sveisemaskin", "navn", 130);
  HentSveisemaskin(root + "s.xml");
  EXPECT_EQ(SveisemaskinListe.size(), 101u);

  SkrivOppforinger(root + "t.xml", "tappesteder", "tappested", "navn", 40);
  HentTappeSteder(root + "t.xml");
  HentUtstyrSteder(root + "t.xml");
  // Of 40 entries, 29 are loaded; index 29 stays empty, as the next check shows.
  EXPECT_EQ(MaxTappeSteder, 29);
  EXPECT_EQ(MaxUtstyrSteder, 29);
  EXPECT_EQ(TappeSteder[28].navn.str(), "N28");
  EXPECT_TRUE(TappeSteder[29].navn.empty());
}

TEST_F(RefTest, LongNamesAreCutAndBadNumbersReadAsZero) {
  std::string lang(80, 'x');
  xmlcreate(root + "m.xml", "materialer", "");
  xmlnewobject("materiale");
  xmlnewstring("navn", "Ø" + lang);
  xmlnewstring("ruhet", "tekst");
  xmlnewstring("type", "to");
  xmlnewstring("tekst", lang);
  xmlendobject("materiale");
  xmlclose();
  HentMaterialer(root + "m.xml");
  ASSERT_EQ(MaxMaterial, 1);
  // The name is cut to 20 characters, the Ø counting as one, and the long text to 60.
  EXPECT_EQ(Materiale[0].MaterialNavn.str(), "Ø" + std::string(19, 'x'));
  EXPECT_EQ(Materiale[0].MaterialLangtNavn.str(), std::string(60, 'x'));
  // A non-numeric roughness reads as 0; only the bad <type> value is checked for a warning.
  EXPECT_EQ(+(Materiale[0].Ruhet), 0);
  EXPECT_EQ(+(Materiale[0].MaterialType), 0);
  EXPECT_TRUE(Har("XML:  Ugyldig heltall i <type> i " + root + "m.xml: to"));

  xmlcreate(root + "v.xml", "vesker", "");
  xmlnewobject("medie");
  xmlnewstring("medienavn", std::string(60, 'v'));
  xmlnewdoublefmt("medietemperatur", 0, 20);
  xmlendobject("medie");
  xmlclose();
  HentMedier(root + "v.xml");
  // Fluid names are cut to 50 characters.
  EXPECT_EQ(Medier[0].navn.str(), std::string(50, 'v'));
}

TEST_F(RefTest, AnEmptyNameEndsTheLoadingAfterThatEntry) {
  xmlcreate(root + "v.xml", "vesker", "");
  for (const char* n : {"Vann", "", "Olje"}) {
    xmlnewobject("medie");
    xmlnewstring("medienavn", n);
    xmlnewdoublefmt("medietemperatur", 0, 0);
    xmlendobject("medie");
  }
  xmlclose();
  HentMedier(root + "v.xml");
  ASSERT_EQ(MedieListe.size(), 2u);
  // With temperature 0 the list entry is the name alone; the empty second name is kept, and
  // loading stops before "Olje".
  EXPECT_EQ(MedieListe[0], "Vann");  // temperature 0: the name alone
  EXPECT_EQ(MedieListe[1], "");
}

TEST_F(RefTest, SpecialCharactersInNamesRoundTrip) {
  xmlcreate(root + "t.xml", "tappesteder", "");
  xmlnewobject("tappested");
  xmlnewstring("navn", "Kum <DN 20> & \"R&D\" æøå");
  // Three decimals let 0.125 read back exactly.
  xmlnewdoublefmt("kaldtvann", 3, 0.125);
  xmlendobject("tappested");
  xmlclose();
  HentTappeSteder(root + "t.xml");
  EXPECT_EQ(TappeSteder[0].navn.str(), "Kum <DN 20> & \"R&D\" æøå");
  EXPECT_EQ(+(TappeSteder[0].Vannmengde), 0.125);
}

TEST_F(RefTest, DamagedFilesNeverCrashAnyLoader) {
  const std::vector<std::string> filer = {
      "",
      std::string("\x00\xFF<materialer>\x80<materiale><navn>\x9D\x81", 25),
      "<materialer><materiale><navn>A</navn><type>1</type></materiale></materialer>",
      "<flenser>\n<flens>\n<ND>\n6</ND>\n<flens>\n<flens>\n",
      "<tappesteder>\n<tappested>\n<navn>Uten slutt\n<tappested>\n",
      "<vesker>\n<medie>\n<medienavn>Vann</medienavn>\n<medietemperatur>1e999</medietemperatur>\n",
  };
  for (const auto& innhold : filer) {
    WriteFileBytes(root + "skadet.xml", innhold);
    std::string f = root + "skadet.xml";
    HentMaterialer(f);
    HentMedier(f);
    HentSveisemaskin(f);
    HentTappeSteder(f);
    HentUtstyrSteder(f);
    HentFlensData(f);
    // Only crash-freedom and table bounds are checked; the counts after each damaged file are
    // otherwise left unchecked.
    EXPECT_LE(MaxMaterial, MaterialTabellStr);
    EXPECT_LE(MaxTappeSteder, TappeTabellStr - 1);
  }
}

// ---- Flanges

TEST_F(RefTest, FlangeEntriesAreMatchedToRowsByPosition) {
  xmlcreate(root + "f.xml", "flenser", "");
  // Entries are nested in a <flensedata> object inside the root, with no <flensinfo>.
  xmlnewobject("flensedata");
  auto flens = [](int nd, int dy) {
    xmlnewobject("flens");
    xmlnewinteger("ND", nd);
    xmlnewinteger("dia", 99);
    xmlnewinteger("di", 1);
    xmlnewinteger("dy", dy);
    xmlnewinteger("hoyde", 300);  // beyond the byte column: held at 255
    xmlnewdoublefmt("vekt", 2, 1.25);
    xmlendobject("flens");
  };
  flens(8, 111);   // row 0 has ND 6: row 0 keeps its values
  flens(8, 222);   // compared with row 1 (ND 8): taken
  flens(10, 333);  // row 2
  xmlendobject("flensedata");
  xmlclose();
  // Row 0 is saved so it can be checked as unchanged after its entry is rejected for a
  // nominal-diameter mismatch.
  int16_t row0 = FlensYdia[0];
  HentFlensData(root + "f.xml");
  EXPECT_EQ(FlensYdia[0], row0);
  EXPECT_EQ(FlensYdia[1], 222);
  EXPECT_EQ(FlensYdia[2], 333);
  // The entry's <dia> goes into PlastDim for its row.
  EXPECT_EQ(PlastDim[2], 99);
  EXPECT_EQ(FlenseTykkelse[2], 255);
  EXPECT_EQ(FlenseVekt[2], 1.25);
  EXPECT_EQ(FlensStandard, "DIN 2501 PN10");  // no flensinfo: kept
  EXPECT_EQ(Setting("SisteFlensFil"), root + "f.xml");
}

// ---- Prices

TEST_F(RefTest, PriceLookup) {
  PrisVare v;
  // Before any price file exists, the lookup fails and names the expected path in its warning.
  EXPECT_FALSE(FinnVare("EKS-1003", v));
  EXPECT_TRUE(Har("OBJEKT:  Finner ikke filen med priser, " + xml + "priser.xml"));
  SkrivStandardData(xml);
  AdvarselListe.clear();
  ASSERT_TRUE(FinnVare("EKS-1003", v));
  EXPECT_EQ(v.tekst, "EKSEMPEL: PE 100 SDR 11 rør 110 x 10,0");
  EXPECT_EQ(v.utpris, 230);
  EXPECT_EQ(v.vekt, 3.016);
  // A successful lookup adds no warning at all.
  EXPECT_TRUE(AdvarselListe.empty());
  EXPECT_FALSE(FinnVare("eks-1003", v));  // case counts
  EXPECT_TRUE(Har("RØRDATA:  Finner ikke dette varenummeret i prisfilen"));
}

// ---- Material choice and wall-thickness lists

TEST_F(RefTest, MaterialChoiceWritesTheRecordAndFillsTheLists) {
  SkrivStandardData(root);
  HentMaterialer(root + "materiale.xml");
  // The diameter choice is set before the material changes, and the returned diameterValg shows it
  // is kept.
  ValgtObjekt.DiameterValg = 11;

  MaterialValg pe = MaterialComboChange(3);
  ASSERT_TRUE(pe.gyldig);
  EXPECT_EQ(ValgtObjekt.Material.str(), "PE 100");
  EXPECT_EQ(+ValgtObjekt.MaterialNr, 3);
  // navnTekst joins the short name, the long text, and MRS and C with a decimal comma, while
  // dataTekst prints the density with a point.
  EXPECT_EQ(pe.navnTekst, "PE 100 Polyetylen PE 100 trykkrør (MRS 10 MPa, C = 1,25)");
  EXPECT_EQ(pe.dataTekst, "Dimensjonerende spenning: 8 MPa    Bruddspenning: 10 MPa    Densitet: 0.96");
  EXPECT_EQ(pe.typeTekst, "Delkrystallinsk termoplast");
  EXPECT_TRUE(pe.sveisbarhet[0]);
  EXPECT_FALSE(pe.limes[0]);
  ASSERT_EQ(pe.diameterListe.size(), 36u);
  EXPECT_EQ(pe.diameterListe[11], "110");
  EXPECT_TRUE(pe.grenVeggListerAv);
  EXPECT_EQ(pe.diameterValg, 11);

  // Ductile iron: only the sizes that exist, 98 (DN 80) to 2082 mm (DN 2000).
  MaterialValg duktil = MaterialComboChange(10);
  // Ductile iron lists 20 outside diameters, against 36 for PE and steel.
  EXPECT_EQ(duktil.diameterListe,
            (std::vector<std::string>{"98", "118", "144", "170", "222", "274", "326", "378", "429", "532",
                                      "635", "738", "842", "945", "1048", "1255", "1462", "1668", "1875",
                                      "2082"}));
  EXPECT_FALSE(duktil.grenVeggListerAv);

  MaterialValg staal = MaterialComboChange(11);
  ASSERT_EQ(staal.diameterListe.size(), 36u);
  // Steel diameters are padded to six characters with one decimal.
  EXPECT_EQ(staal.diameterListe[0], "  10.2");
  EXPECT_EQ(MaterialComboChange(12).diameterListe.size(), 0u);  // stainless: no list

  MaterialValg pvc = MaterialComboChange(8);
  EXPECT_TRUE(pvc.limes[0]);
  EXPECT_EQ(pvc.typeTekst, "Amorf termoplast");

  // An index past the last material (14 of 14) or below zero is rejected, and the pipe record
  // keeps its previous material number.
  int nr = ValgtObjekt.MaterialNr;
  EXPECT_FALSE(MaterialComboChange(14).gyldig);
  EXPECT_FALSE(MaterialComboChange(-1).gyldig);
  EXPECT_EQ(+ValgtObjekt.MaterialNr, nr);
}

TEST_F(RefTest, MaterialNumberComesFromTheFileNotThePosition) {
  xmlcreate(root + "m.xml", "materialer", "");
  xmlnewobject("materiale");
  xmlnewstring("navn", "X");
  xmlnewinteger("nr", 4);
  xmlendobject("materiale");
  xmlclose();
  HentMaterialer(root + "m.xml");
  // The record takes the nr from the file (4), not the position (0).
  MaterialComboChange(0);
  EXPECT_EQ(+ValgtObjekt.MaterialNr, 4);
}

TEST_F(RefTest, WallThicknessSeriesLists) {
  // Kinds 0 to 2 give the steel S, plastic PN and SDR series, each with its last index included;
  // kind 3 gives an empty list.
  EXPECT_EQ(RorDimensjonListe(0).size(), static_cast<size_t>(MaxStaalS + 1));
  EXPECT_EQ(RorDimensjonListe(1).size(), static_cast<size_t>(MaxPlastPN + 1));
  auto sdr = RorDimensjonListe(2);
  ASSERT_EQ(sdr.size(), static_cast<size_t>(MaxSDRListe + 1));
  // SDR entries are SDRListe values formatted with DoubleToStr(0, 0, ...).
  for (int i = 0; i <= MaxSDRListe; ++i) EXPECT_EQ(sdr[i], DoubleToStr(0, 0, SDRListe[i]));
  EXPECT_TRUE(RorDimensjonListe(3).empty());
  ValgtObjekt.BrukPN = 1;
  // With BrukPN set to 1, the pipe's wall-thickness list is the PN series.
  EXPECT_EQ(HentRorDimensjon(), RorDimensjonListe(1));
}

}  // namespace
