// Files the editor must leave as they are: a database the user may only
// read (shown, walked and calculated, never stored), a damaged one without
// its "Data" record, and paths that are no regular file at all.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "editor_fixture.h"
#include "support/fifo.h"
#include "support/verktoy.h"

namespace {

class Vindu : public EditorVisning {
 public:
  std::string tittel;
  void VisTittel(const std::string& t) override { tittel = t; }
};

class SkrivebeskyttetTest : public EditorTest {
 protected:
  // Three pipes with flow, elevation and pressure to pass on.
  void LagRor() {
    p1 = DataArk.DataPointer.Pos;
    Endre([](RorRecord& o) {
      o.Diameter = 110;
      o.BrukPN = 2;
      o.SDR = 11;
      o.MaterialNr = 3;
      o.RorLengde = 200;
      o.LofteHoyde = 4;
      o.Kote = 10;
      o.VannMengd[1] = 12;
    });
    p2 = Ny(c_Ror);
    Endre([](RorRecord& o) {
      o.RorLengde = 20;
      o.TrykkTilNaa = 1;
      o.LofteHoyde = -2;
    });
    p3 = Ny(c_Ror);
    Endre([](RorRecord& o) { o.TrykkTilNaa = 1; });
  }
  // The tests run as root, who may write any file: the user who may only
  // read is played by "nobody" between these two calls.
  void SomBruker() {
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    if (::geteuid() == 0) {
      ASSERT_EQ(::seteuid(65534), 0);
      bruker = true;
    }
  }
  void SomRoot() {
    if (bruker) {
      ASSERT_EQ(::seteuid(0), 0);
    }
    bruker = false;
  }
  void TearDown() override {
    SomRoot();
    Visning = nullptr;
    EditorTest::TearDown();
  }
  static std::string Walk(const std::string& fil, int& kode, std::string& feil) {
    std::ostringstream ut;
    kode = KjorKalkulatorRunde(fil, "", ut, feil);
    return ut.str();
  }

  int32_t p1 = 0, p2 = 0, p3 = 0;
  bool bruker = false;
  Vindu vindu;
};

}  // namespace

TEST_F(SkrivebeskyttetTest, AReadOnlyDatabaseIsShownWalkedAndCalculatedButNothingIsStored) {
  LagRor();
  EditorSlutt();
  // The same file, writable: what its walk prints is what the walk of the
  // write-protected one must print.
  const std::string kopi = root + "kopi.fluxa";
  std::filesystem::copy_file(db, kopi);
  int kode = -1;
  std::string feil;
  const std::string fasit = Walk(kopi, kode, feil);
  ASSERT_EQ(kode, 0) << feil;
  ASSERT_EQ(::chmod(db.c_str(), 0444), 0);
  const std::string foer = ReadFileBytes(db);

  SomBruker();
  Visning = &vindu;
  ASSERT_TRUE(AapneDatabase(db));
  EXPECT_TRUE(DatabaseSkrivebeskyttet());
  EXPECT_FALSE(DatabaseSkrivbar());
  EXPECT_EQ(vindu.tittel, std::string(ProgramTittel) + "  (" + db + ")  [skrivebeskyttet]");
  EXPECT_EQ(SkrivebeskyttetTekst(), "Skrivebeskyttet: ingenting lagres");
  EXPECT_EQ(DataArk.DataPointer.Pos, p1);
  // Moving is offered, changing the tree is not.
  const KnappTilstand k = Knapper();
  EXPECT_TRUE(k.nButton);
  EXPECT_TRUE(k.HomeKnapp);
  EXPECT_FALSE(k.Rediger);
  EXPECT_FALSE(NyMenyPopup().Nyttobjekt);
  EXPECT_FALSE(Rediger2Click().Angre);

  nButtonClick();
  ASSERT_EQ(DataArk.DataPointer.Pos, p2);
  const double vekt = TotalRorvekt;
  Endre([](RorRecord& o) { o.RorLengde = 77; });  // calculated on screen
  EXPECT_GT(TotalRorvekt, 0);
  EXPECT_NE(TotalRorvekt, vekt);
  oButtonClick();
  nButtonClick();
  EXPECT_EQ(ValgtObjekt.RorLengde, 77);  // kept while the file is open
  nyttobjekt(DirDown, c_Ror, 0);
  EXPECT_EQ(DataArk.DataPointer.Pos, p2);
  SetRorStrekkNavn("Annet navn");
  EXPECT_EQ(GetRorStrekkNavn(), "Rør 1");
  KalkulerKnappClick();
  EXPECT_EQ(DataArk.DataPointer.Pos, p2);
  EXPECT_GT(rorfilsum().lengde, 0);
  EditorSlutt();

  // The run mode: the same walk as the writable copy, its own exit code.
  const std::string walk = Walk(db, kode, feil);
  SomRoot();
  EXPECT_EQ(kode, 6);
  EXPECT_EQ(feil, db + " er skrivebeskyttet: alt er regnet ut, men ingenting er lagret i databasen");
  EXPECT_EQ(walk, fasit);
  EXPECT_TRUE(ReadFileBytes(db) == foer);
  EXPECT_FALSE(DatabaseBrukbar());
  EXPECT_EQ(SkrivebeskyttetTekst(), "");
}

// The command-line tool as the user runs it, under the user's own name.
TEST_F(SkrivebeskyttetTest, TheToolSaysSoAndEndsWithItsOwnCode) {
  const std::string verktoy = ByggetVerktoy("varnholt-kalk");
  ASSERT_TRUE(std::filesystem::exists(verktoy)) << verktoy;
  LagRor();
  const RorRecord r = Lagret(p1);
  EditorSlutt();
  const std::string pobj = root + "inn.pobj";
  WriteFileBytes(pobj, std::string(reinterpret_cast<const char*>(&r), sizeof r));
  ASSERT_EQ(::chmod(db.c_str(), 0444), 0);
  ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
  const std::string hjem = root + "bruker/";
  std::filesystem::create_directories(hjem);
  ASSERT_EQ(::chown(hjem.c_str(), 65534, 65534), 0);
  const std::string foer = ReadFileBytes(db);
  auto kjor = [&](const std::string& argumenter) {
    return KjorVerktoy("cd '" + root + "' && setpriv --reuid=65534 --regid=65534 --clear-groups env APPDATA='" +
                       hjem + "' '" + verktoy + "' --database '" + db + "' " + argumenter);
  };
  Kjoring k = kjor("");
  EXPECT_EQ(k.kode, 6) << k.ut;
  EXPECT_NE(k.ut.find("pos=" + std::to_string(p3) + " "), std::string::npos) << k.ut;
  EXPECT_NE(k.ut.find("sum antall=3 "), std::string::npos) << k.ut;
  EXPECT_NE(k.ut.find("varnholt-kalk: " + db + " er skrivebeskyttet: alt er regnet ut, men ingenting er lagret"),
            std::string::npos) << k.ut;
  k = kjor("--pos " + std::to_string(p2) + " --hent '" + pobj + "'");
  EXPECT_EQ(k.kode, 6) << k.ut;
  EXPECT_NE(k.ut.find("objektet fra " + pobj + " er ikke hentet inn"), std::string::npos) << k.ut;
  k = kjor("--pos " + std::to_string(p2) + " --lagre '" + hjem + "ut.pobj'");
  EXPECT_EQ(k.kode, 6) << k.ut;
  EXPECT_EQ(ReadFileBytes(hjem + "ut.pobj").size(), sizeof r);
  EXPECT_TRUE(ReadFileBytes(db) == foer);
  // Written as the help says.
  k = KjorVerktoy("'" + verktoy + "' --hjelp");
  EXPECT_NE(k.ut.find(", 6 når\ndatabasen er skrivebeskyttet"), std::string::npos) << k.ut;
}

// A named pipe or a device: refused at once, with or without the backup
// copy, in the editor and in the run mode; the open database stays.
TEST_F(SkrivebeskyttetTest, PipesAndDevicesAreRefusedAtOnce) {
  SetStdSec("ARBOLINK-SERVER");
  SetRegBoolean("CreateBackup", true);
  ResetStdSec();
  const std::string fifo = root + "ror.fluxa";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string full = DataArk.PointerFileName;

  bool ny = true;
  EXPECT_TRUE(EndesUtenAaVente(fifo, [&] { ny = NyDatabase(fifo); }));
  EXPECT_FALSE(ny);
  EXPECT_TRUE(DatabaseBrukbar());
  EXPECT_EQ(DataArk.PointerFileName, full);
  EXPECT_TRUE(std::filesystem::is_fifo(fifo));

  const std::string mappe = root + "mappe.fluxa";
  std::filesystem::create_directory(mappe);
  for (const std::string& fil : {fifo, std::string("/dev/null"), mappe}) {
    SCOPED_TRACE(fil);
    bool apnet = true;
    EXPECT_TRUE(EndesUtenAaVente(fifo, [&] { apnet = AapneDatabase(fil); }));
    EXPECT_FALSE(apnet);
    EXPECT_FALSE(DatabaseBrukbar());
    EXPECT_EQ(AdvarselListe.back(), "FEIL:  " + ArbapiNotAFileMessage(fil));
    EXPECT_FALSE(FileExists(fil + ".backup"));
    int kode = -1;
    std::string feil, ut;
    EXPECT_TRUE(EndesUtenAaVente(fifo, [&] { ut = Walk(fil, kode, feil); }));
    EXPECT_EQ(kode, 3);
    EXPECT_EQ(feil, ArbapiNotAFileMessage(fil));
    EXPECT_EQ(ut, "");
  }
  EXPECT_NE(ArbapiNotAFileMessage(fifo).find("er et navngitt rør (FIFO), ikke en vanlig fil"), std::string::npos);
}

// A database whose "Data" record is gone is damaged: the editor used to
// name the root "Prosjekt" and build a new tree beside the old one.
TEST_F(SkrivebeskyttetTest, ADatabaseWithoutItsDataRecordIsLeftAsItIs) {
  LagRor();
  EditorSlutt();
  {
    tDataArk ark;
    ark.Create(db);
    ASSERT_GT(ark.ScanForString("Data", true), 0);
    ASSERT_EQ(ark.Header.SetHeaderString("Gammel"), 0);
    ark.Done();
  }
  const std::string foer = ReadFileBytes(db);
  EXPECT_FALSE(AapneDatabase(db));
  EXPECT_FALSE(DatabaseBrukbar());
  const std::string melding = db + " ER SKADET: DEN HAR INGEN LESBAR \"Data\"-POST MED RØRSTREKK. FILEN ER IKKE ENDRET";
  EXPECT_EQ(AdvarselListe.back(), "FEIL:  " + melding);
  FormShow();
  int kode = -1;
  std::string feil;
  EXPECT_EQ(Walk(db, kode, feil), "");
  EXPECT_EQ(kode, 3);
  EXPECT_EQ(feil, melding);
  EXPECT_TRUE(ReadFileBytes(db) == foer);
}
