// The command-line calculator end to end: the real program, run with popen
// against reference files this test writes, checked on its printed figures.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>

#include "Rorvar/Rorvar.h"
#include "Varvindu/Varvindu.h"
#include "app/hs_reg.h"
#include "support/testenv.h"
#include "support/verktoy.h"

namespace {

// Two PE materials numbered 0 and 1; MaterialNr=1 picks the second, and the user's copy in
// BrukerensFilerOgAdvarsler replaces the first "PE 100" text, which is this entry's name, so the
// printed Material shows which file was read.
const char* const Materialer = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<materialer>
	<materiale>
		<navn>PE 80</navn>
		<type>1</type>
		<sigma>6.3</sigma>
		<mrs>8</mrs>
		<densitet>0.95</densitet>
		<nr>0</nr>
		<sveis>15</sveis>
	</materiale>
	<materiale>
		<navn>PE 100</navn>
		<type>1</type>
		<sigma>8</sigma>
		<mrs>10</mrs>
		<densitet>0.96</densitet>
		<nr>1</nr>
		<sveis>15</sveis>
	</materiale>
</materialer>
)";

// Only one medium is given, water at 10 degrees, so every run here uses this single entry.
const char* const Medier = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<vesker>
	<medie>
		<medienavn>Vann</medienavn>
		<medieviskositet>0.0000013063</medieviskositet>
		<mediedensitet>1</mediedensitet>
		<medietemperatur>10</medietemperatur>
	</medie>
</vesker>
)";

// One welding machine whose 40 to 160 dimension range includes the 110 and 160 mm diameters the
// tests pass.
const char* const Sveis = R"(<?xml version="1.0" encoding="UTF-8" standalone="yes" ?>
<sveisemaskiner>
	<sveisemaskin>
		<navn>Maskin 160</navn>
		<mekanisk>0</mekanisk>
		<mindim>40</mindim>
		<maxdim>160</maxdim>
		<sylinder>3.14</sylinder>
		<nr>0</nr>
	</sveisemaskin>
</sveisemaskiner>
)";

class KalkVerktoyTest : public VarnholtTest {
 protected:
  // Each test gets fresh reference files under root/ref/; a fatal assertion in SetUp keeps the
  // test body from running when the tool has not been built.
  void SetUp() override {
    VarnholtTest::SetUp();
    verktoy = ByggetVerktoy("varnholt-kalk");
    ASSERT_TRUE(std::filesystem::exists(verktoy))
        << "varnholt-kalk er ikke bygget (" << verktoy << "): bygg alle mål før testene";
    xml = root + "ref/";
    std::filesystem::create_directories(xml);
    WriteFileBytes(xml + "materiale.xml", Materialer);
    WriteFileBytes(xml + "vesker.xml", Medier);
    WriteFileBytes(xml + "sveis.xml", Sveis);
  }

  // The cd to root lets relative names such as kort.pobj and ror.pobj resolve inside the test
  // folder.
  Kjoring Kjor(const std::string& argumenter) {
    // APPDATA points into the test's folder, so the user's files are the test's.
    return KjorVerktoy("cd '" + root + "' && APPDATA='" + appdata + "' '" + verktoy + "' " + argumenter);
  }
  // A missing name records a failure showing the first 400 characters of output and returns NAN,
  // so the comparison that follows fails too instead of std::stod throwing on a missing entry.
  double Tall(const Kjoring& k, const std::string& navn) {
    auto it = k.verdier.find(navn);
    EXPECT_NE(it, k.verdier.end()) << navn << " mangler i utskriften:\n" << k.ut.substr(0, 400);
    return it == k.verdier.end() ? NAN : std::stod(it->second);
  }

  std::string verktoy, xml;
};

TEST_F(KalkVerktoyTest, PE100Ror110SDR11) {
  const Kjoring k = Kjor("--xml '" + xml + "' Diameter=110 BrukPN=2 SDR=11 MaterialNr=1 " +
                         "KalkulerNr=1 ByggeLengde=12000");
  ASSERT_EQ(k.kode, 0) << k.ut;
  EXPECT_EQ(k.verdier.at("Material"), "PE 100");
  // Wall 110/11 = 10 mm, so the inner diameter is 110 - 2*10 = 90 mm.
  EXPECT_DOUBLE_EQ(Tall(k, "VeggTykkelse"), 10.0);
  EXPECT_DOUBLE_EQ(Tall(k, "SRD"), 11.0);
  EXPECT_DOUBLE_EQ(Tall(k, "RorSerie"), 5);
  EXPECT_DOUBLE_EQ(Tall(k, "NominellDia"), 100);
  EXPECT_DOUBLE_EQ(Tall(k, "DiameterValg"), 11);
  EXPECT_DOUBLE_EQ(Tall(k, "Idia"), 90);
  // 31.4 equals pi/4 * (11^2 - 9^2) = pi/4 * 40 square centimetres, the ring of the pipe wall.
  EXPECT_NEAR(Tall(k, "SnittFlate"), 31.4, 0.05);
  // 6.36 equals pi/4 * 0.9^2 square decimetres times 10 dm, the litres held by one metre of the 90
  // mm bore.
  EXPECT_NEAR(Tall(k, "Volum"), 6.36, 0.005);
  // 100 m divided by a ByggeLengde of 12000 mm, that is 12 m, gives 8.33 lengths.
  EXPECT_NEAR(Tall(k, "AntallRor"), 100.0 / 12, 1e-12);  // default length 100 m
  // Every field and every result variable is printed, arrays element by element.
  EXPECT_EQ(k.verdier.count("VannMengd[4]"), 1u);
  EXPECT_EQ(k.verdier.count("oKote.Reserve"), 1u);
  EXPECT_EQ(k.verdier.count("PolarMoment"), 1u);
  EXPECT_EQ(k.verdier.at("Versjon"), "fluxa6102");
  EXPECT_TRUE(k.advarsler.empty()) << k.ut;
}

TEST_F(KalkVerktoyTest, BrukerensFilerOgAdvarsler) {
  // Without file options the user's xml folder is used.
  const std::string brukerXml = appdata + "Solvanta/xml/";
  std::filesystem::create_directories(brukerXml);
  for (const char* f : {"vesker.xml", "sveis.xml"}) std::filesystem::copy_file(xml + f, brukerXml + f);
  std::string mat = Materialer;
  mat.replace(mat.find("PE 100"), 6, "Brukerens PE");
  WriteFileBytes(brukerXml + "materiale.xml", mat);
  // A pressure class of 0 cannot be dimensioned: exit code 1, a first line saying no calculation,
  // yet fields are still printed.
  const Kjoring k = Kjor("Diameter=110 BrukPN=1 PN=0 MaterialNr=1 KalkulerNr=1");
  EXPECT_EQ(k.kode, 1) << k.ut;
  // rfind from position 0 only matches at the start, so this checks that the output begins with
  // the line.
  EXPECT_EQ(k.ut.rfind("# Kalkuler: nei\n", 0), 0u);
  EXPECT_EQ(k.verdier.at("Material"), "Brukerens PE");
  EXPECT_EQ(k.advarsler,
            (std::vector<std::string>{"OBJEKT:  Mangler trykklasse, må være større en 0",
                                      "OBJEKT:  Mangler trykklasse, må være større en 0",
                                      "OBJEKT:  Mangler trykklasse, må være større en 0",
                                      "OBJEKT:  Veggtykkelse er feil elle mangler."}));
  // The tool reads the user's settings but never writes them or makes folders.
  EXPECT_FALSE(std::filesystem::exists(appdata + "Solvanta/etc"));
}

TEST_F(KalkVerktoyTest, ObjektfilInnOgUt) {
  const std::string fil = root + "ror.pobj";
  const Kjoring a = Kjor("--xml '" + xml + "' --lagre '" + fil +
                         "' Diameter=160 SDR=17 MaterialNr=0 VannMengd[1]=12.5 KalkulerNr=3 "
                         "Vare.Tekst=Rør");
  ASSERT_EQ(a.kode, 0) << a.ut;
  const std::string bytes = ReadFileBytes(fil);
  // The object file is the raw bytes of one RorRecord, no more and no less, which is why memcpy
  // can read it back.
  ASSERT_EQ(bytes.size(), sizeof(RorRecord));
  RorRecord r;
  std::memcpy(&r, bytes.data(), sizeof r);
  EXPECT_EQ(r.Diameter, 160);
  EXPECT_EQ(r.VannMengd[1], 12.5);
  EXPECT_EQ(r.VeggTykkelse, 9.5);  // 160/17 = 9.41 up to 9.5
  EXPECT_EQ(r.Vare.Tekst.str(), "Rør");
  // Read back and recalculated: the same bytes and the same figures.
  const std::string fil2 = root + "ror2.pobj";
  // Reading the saved object and saving it again must give identical bytes and identical printed
  // output.
  const Kjoring b = Kjor("--xml '" + xml + "' --objekt '" + fil + "' --lagre '" + fil2 + "'");
  ASSERT_EQ(b.kode, 0) << b.ut;
  EXPECT_EQ(ReadFileBytes(fil2), bytes);
  EXPECT_EQ(b.ut, a.ut);
}

TEST_F(KalkVerktoyTest, UgyldigeArgumenterGirFeilkode) {
  // A file of 100 zero bytes is shorter than a record, giving the "har 100 byte" refusal.
  WriteFileBytes(root + "kort.pobj", std::string(100, '\0'));
  const struct {
    const char* args;
    const char* melding;
  } tilfeller[] = {
      {"Diameter=abc", "\"abc\" er ikke et tall"},
      {"Diametr=110", "rørobjektet har ikke feltet \"Diametr\""},
      {"VannMengd=3", "oppgi indeks"},
      {"VannMengd[0]=3", "utenfor VannMengd[1..4]"},
      {"Diameter[1]=3", "er ikke en tabell"},
      {"NominellDia=40000", "ikke et heltall"},
      {"110", "ventet Felt=verdi"},
      {"--ukjent", "ukjent valg"},
      {"--objekt", "mangler en verdi"},
      {"--objekt kort.pobj", "har 100 byte"},
      {"--objekt finnesikke.pobj", "kan ikke åpne objektfilen"},
      {"--materialer finnesikke.xml", "finner ikke referansefilen"},
  };
  for (const auto& t : tilfeller) {
    // Every bad argument must end with code 2, its own message and no printed figures.
    const Kjoring k = Kjor("--xml '" + xml + "' " + t.args);
    EXPECT_EQ(k.kode, 2) << t.args;
    EXPECT_NE(k.ut.find(t.melding), std::string::npos) << t.args << ":\n" << k.ut;
    EXPECT_EQ(k.ut.find("Diameter="), std::string::npos) << t.args;  // nothing calculated
  }
  // A named pipe as the object file is refused without being read or
  // written; the timeout turns an open that waits for ever into a failure
  // (124).
  ASSERT_EQ(::mkfifo((root + "ror.pobj").c_str(), 0600), 0);
  // Both reading and writing are tried against the same named pipe.
  for (const char* valg : {"--objekt", "--lagre"}) {
    const Kjoring k = KjorVerktoy("cd '" + root + "' && APPDATA='" + appdata + "' timeout 10 '" + verktoy +
                                  "' --xml '" + xml + "' " + valg + " ror.pobj");
    EXPECT_EQ(k.kode, 2) << valg << ":\n" << k.ut;
    EXPECT_NE(k.ut.find("ror.pobj er ikke en vanlig fil"), std::string::npos) << valg << ":\n" << k.ut;
    struct stat st {};
    // After the run the path must still be a named pipe, so the tool neither replaced nor removed
    // it.
    EXPECT_TRUE(::stat((root + "ror.pobj").c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) << valg;
  }
}

TEST_F(KalkVerktoyTest, MedfolgendeReferansefiler) {
  // The shipped files: look up PE 100 by name, then calculate with it.
  const Kjoring liste = Kjor("--xml '" + ShippedDataFolder() + "xml/' --tom");
  // An empty run with the shipped files may return any code except 2, the code for bad arguments
  // or unreadable files.
  ASSERT_NE(liste.kode, 2) << liste.ut;
  int nr = -1;
  // Material numbers 0 to 19 are tried in turn, stopping at the first one printed as "PE 100".
  for (int i = 0; i < 20 && nr < 0; ++i) {
    const Kjoring k = Kjor("--xml '" + ShippedDataFolder() + "xml/' --tom MaterialNr=" +
                           std::to_string(i));
    if (k.verdier.count("Material") && k.verdier.at("Material") == "PE 100") nr = i;
  }
  ASSERT_GE(nr, 0) << "PE 100 finnes ikke i de medfølgende filene";
  // The same 110 SDR 11 figures as with the written reference files must come out of the shipped
  // ones.
  const Kjoring k = Kjor("--xml '" + ShippedDataFolder() + "xml/' Diameter=110 BrukPN=2 SDR=11 " +
                         "KalkulerNr=1 ByggeLengde=6000 MaterialNr=" + std::to_string(nr));
  ASSERT_EQ(k.kode, 0) << k.ut;
  EXPECT_DOUBLE_EQ(Tall(k, "VeggTykkelse"), 10.0);
  EXPECT_DOUBLE_EQ(Tall(k, "SRD"), 11.0);
  EXPECT_DOUBLE_EQ(Tall(k, "RorSerie"), 5);
  EXPECT_DOUBLE_EQ(Tall(k, "NominellDia"), 100);
  EXPECT_DOUBLE_EQ(Tall(k, "Idia"), 90);
  EXPECT_NEAR(Tall(k, "SnittFlate"), 31.4, 0.05);
  EXPECT_NEAR(Tall(k, "Volum"), 6.36, 0.005);
}

}  // namespace

// Batch mode: a whole run of a database, walked and stored as the editor does.
TEST_F(KalkVerktoyTest, DatabaseRunModeAndFilesItCannotUse) {
  const std::string db = root + "anlegg.fluxa";
  // The database is made by the editor and the program shut down before the tool opens it.
  StartProgram();
  EditorStart({db});  // a new database with the default tree and one component
  FormShow();
  EditorSlutt();
  ShutDown();
  // The database file's bytes are read to check that the editor wrote something.
  const std::string foer = ReadFileBytes(db);
  ASSERT_FALSE(foer.empty());

  Kjoring k = Kjor("--database '" + db + "' --run 'Rør 1'");
  ASSERT_EQ(k.kode, 0) << k.ut;
  // Run output starts with a "pos=" line for each part, carrying the part's fields and results.
  EXPECT_EQ(k.ut.rfind("pos=", 0), 0u) << k.ut;
  for (const char* f : {" RorDelType=", " TrykkTilNaa=", " resttrykk=", " VannMengd[1]="})
    EXPECT_NE(k.ut.find(f), std::string::npos) << f;
  // The closing sum line counts the single component of the new default tree.
  EXPECT_NE(k.ut.find("\nsum antall=1 "), std::string::npos) << k.ut;

  // A missing database is refused with code 2 and is not created.
  k = Kjor("--database '" + root + "mangler.fluxa'");
  EXPECT_EQ(k.kode, 2);
  EXPECT_NE(k.ut.find("Finner ikke databasen"), std::string::npos) << k.ut;
  EXPECT_FALSE(FileExists(root + "mangler.fluxa"));

  const std::string fremmed = root + "notat.fluxa";
  WriteFileBytes(fremmed, "ikke en database\n");
  // A file that is not a database gives code 3 and is left byte for byte as it was.
  k = Kjor("--database '" + fremmed + "'");
  EXPECT_EQ(k.kode, 3) << k.ut;
  EXPECT_EQ(ReadFileBytes(fremmed), "ikke en database\n");

  // An unknown run name gives code 4, and --database without a value gives code 2.
  k = Kjor("--database '" + db + "' --run 'Finnes ikke'");
  EXPECT_EQ(k.kode, 4) << k.ut;
  EXPECT_EQ(Kjor("--database").kode, 2);
}
