// "Kalkuler alt" on large runs: the walk stores exactly what a plain walk
// stores, never stores a component twice, and a walk killed at any moment
// leaves a database that opens, checks clean and walks again. The run
// totals count each component's own volume.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <unordered_set>

#include "Varvindu/Varvindu_intern.h"
#include "editor_fixture.h"
#include "support/lagrunde.h"
#include "support/verktoy.h"

namespace {

class RundeTest : public EditorTest {
 protected:
  tDataPointer& dp() { return DataArk.DataPointer; }

  // One step of the run walk written out plainly with the editor's
  // single-record commands, outside any read-ahead: the reference the walk
  // of "Kalkuler alt" must store byte for byte.
  void Steg() {
    SjekkReg();
    LagreData();
    HentData();
  }
  // A component that has just been given its inherited values: stored and
  // calculated with them, then the automatic values.
  void Arvet() {
    LagreData();
    HentData();
    Steg();
  }
  bool EnkelLinje(std::unordered_set<int32_t>& sett) {
    while (dp().yDown != 0) {
      const RorRecord c = ValgtObjekt;
      const double kote = c.UnderVann ? 0 : c.Kote + c.LofteHoyde;
      for (const int gren : {1, 2}) {
        const bool har = gren == 1 ? (c.RorDelType == c_Tror || c.RorDelType == c_Kryss) && HarStikk1()
                                   : ValgtObjekt.RorDelType == c_Kryss && HarStikk2();
        const int32_t hode = gren == 1 ? dp().xRight : dp().xLeft;
        if (!har || !sett.insert(hode).second) continue;
        const double rest = gren == 1 ? RestTrykkStikk : RestTrykkKryss;
        const RorRecord cn = ValgtObjekt;
        const int32_t her = dp().Pos;
        GaaTil(hode);
        RorRecord& b = ValgtObjekt;
        if (gren == 2 || !b.UnderVann) b.Kote = kote;
        if (gren == 1 && b.Avbrudd) return false;
        b.TrykkTilNaa = rest;
        if (b.BrukPN == 1) b.PN = c.PN;
        if (gren == 1 && b.BrukPN == 2) b.SDR = c.SDR;
        b.VannMengd[1] = gren == 1 ? cn.VannMengd[2] : cn.VannMengd[3];
        b.MedieNr = c.MedieNr;
        b.Diameter = gren == 1 ? cn.RedDim : cn.KryssDim;
        b.NominellDia = gren == 1 ? cn.RedNominell : cn.KryssNominell;
        Arvet();
        if (ValgtObjekt.Avbrudd || !EnkelLinje(sett)) return false;
        GaaTil(her);
        if (ValgtObjekt.Avbrudd) return false;
      }
      const RorRecord cn = ValgtObjekt;
      const double rest = resttrykk;
      const bool red = c.RorDelType == c_Reduksjon;
      if (!sett.insert(dp().yDown).second) return true;
      GaaTil(dp().yDown);
      RorRecord& n = ValgtObjekt;
      n.Kote = kote;
      n.TrykkTilNaa = rest;
      if (n.BrukPN == 1) n.PN = c.PN;
      if (n.BrukPN == 2) n.SDR = c.SDR;
      n.VannMengd[1] = cn.VannMengd[4];
      n.MedieNr = c.MedieNr;
      if (!red) n.DiameterValg = cn.DiameterValg;
      if (c.RorDelType != c_Filter && c.RorDelType != c_Tank && c.RorDelType != c_Armatur &&
          c.RorDelType != c_Pumpe) {
        n.NominellDia = red ? cn.RedNominell : cn.NominellDia;
        n.Diameter = red ? cn.RedDim : cn.Diameter;  // (the run has no tanks)
      }
      Arvet();
      if (ValgtObjekt.Avbrudd) return false;
    }
    return true;
  }

  // The file with the time each pointer record was last changed blanked:
  // that is the one thing two walks at different moments store differently.
  static std::string UtenTid(std::string b) {
    for (size_t p = 0; p + 256 <= b.size(); ++p) {
      int32_t len = 0, pos = 0;
      std::memcpy(&len, b.data() + p, 4);
      std::memcpy(&pos, b.data() + p + 4, 4);
      if (len == 256 && static_cast<size_t>(pos) == p) std::memset(b.data() + p + 80, 0, 8);
    }
    return b;
  }
};

}  // namespace

TEST_F(RundeTest, AWalkStoresByteForByteWhatAPlainWalkStores) {
  const std::string a = root + "a.fluxa", b = root + "b.fluxa";
  ASSERT_GT(ByggRunde(a, 400, true), 0);
  std::filesystem::copy_file(a, b);
  const std::string foer = ReadFileBytes(a);

  ASSERT_TRUE(opendatabase(a));
  KalkulerKnappClick();
  EditorSlutt();

  ASSERT_TRUE(opendatabase(b));
  const int32_t start = dp().Pos;
  HentData();
  HentData();
  Steg();
  std::unordered_set<int32_t> sett{start};
  EnkelLinje(sett);
  GaaTil(start);
  EditorSlutt();

  const std::string etter = ReadFileBytes(a);
  ASSERT_EQ(etter.size(), foer.size());  // nothing appended
  EXPECT_NE(UtenTid(etter), UtenTid(foer));
  EXPECT_TRUE(UtenTid(etter) == UtenTid(ReadFileBytes(b)));
  EXPECT_GT(sett.size(), 390u);  // the whole run was walked
}

// With every automatic value on, the figures one "Kalkuler alt" stores are
// final: a second walk stores the same bytes. The branches of the run take
// another diameter than they were made with.
TEST_F(RundeTest, OneWalkStoresWhatASecondWalkStores) {
  const std::string a = root + "a.fluxa";
  for (const char* n : {"SetPersonFluxenta", "SetTimeFluxenta", "SetZFluxenta", "SetWeightFluxenta"})
    SetRegBoolean(n, true);
  ASSERT_GT(ByggRunde(a, 120, true), 0);
  ASSERT_TRUE(opendatabase(a));
  KalkulerKnappClick();
  EditorSlutt();
  const std::string en = ReadFileBytes(a);
  ASSERT_TRUE(opendatabase(a));
  KalkulerKnappClick();
  EditorSlutt();
  EXPECT_TRUE(UtenTid(en) == UtenTid(ReadFileBytes(a)));
}

TEST_F(RundeTest, ARunThatLinksBackToItsFirstComponentIsWalkedOnce) {
  const int32_t a = dp().Pos;
  Endre([](RorRecord& o) { o.TrykkTilNaa = 123; });
  const int32_t b = Ny(c_Ror);
  const int32_t c = Ny(c_Ror);
  // A damaged file: the last component's down link leads back to the first.
  ASSERT_EQ(dp().Read(c), 0);
  dp().yDown = a;
  ASSERT_EQ(dp().Save(), 0);
  GaaTil(a);
  const double rest = resttrykk;
  KalkulerKnappClick();
  EXPECT_DOUBLE_EQ(Lagret(a).TrykkTilNaa, 123);  // its inlet head is its own
  EXPECT_DOUBLE_EQ(Lagret(b).TrykkTilNaa, rest);
  EXPECT_EQ(dp().Pos, a);
  EXPECT_EQ(rorfilsum().antall, 3);
}

// Damage in the middle of a run: a down link to no record, a component
// whose data block is gone, and one whose data is a block of another kind.
// The walk stops there and names the component; nothing past it is
// calculated (from default values) or stored; the editor warns, the run
// mode ends with the damaged-file code 3.
TEST_F(RundeTest, AWalkStopsAtDamageNamesTheComponentAndStoresNothingPastIt) {
  enum Skade { Lenke, DataBorte, FeilBlokk };
  for (const Skade skade : {Lenke, DataBorte, FeilBlokk}) {
    SCOPED_TRACE(skade);
    const std::string fil = root + "skadet" + std::to_string(skade) + ".fluxa";
    ASSERT_TRUE(NyDatabase(fil));
    const int32_t a = dp().Pos;
    Endre([](RorRecord& o) {
      o.Diameter = 110;
      o.RorLengde = 100;
      o.TrykkTilNaa = 40;
      o.VannMengd[1] = 3;
    });
    const int32_t b = Ny(c_Ror);
    const int32_t c = Ny(c_Ror);
    const int32_t d = Ny(c_Ror);
    GaaTil(a);
    KalkulerKnappClick();
    ASSERT_TRUE(RundeSkade().empty()) << RundeSkade();
    // A different head at the start: every component after it would change.
    GaaTil(a);
    Endre([](RorRecord& o) { o.TrykkTilNaa = 55; });
    const RorRecord bFoer = Lagret(b), cFoer = Lagret(c), dFoer = Lagret(d);
    const int32_t cData = Peker(c).data;
    const int32_t skadet = skade == Lenke ? b : c;
    ASSERT_EQ(dp().Read(skadet), 0);
    if (skade == Lenke) dp().yDown = 1'000'000'000;
    if (skade == DataBorte) dp().data = 1'000'000'000;
    if (skade == FeilBlokk) dp().data = b;  // a pointer record, no component
    ASSERT_EQ(dp().Save(), 0);
    GaaTil(a);

    KalkulerKnappClick();
    const std::string navn = "objektet på posisjon " + std::to_string(skadet) + " i rørstrekket";
    EXPECT_NE(RundeSkade().find(navn), std::string::npos) << RundeSkade();
    EXPECT_EQ(RundeSkade().rfind(fil + " er skadet: ", 0), 0u) << RundeSkade();
    EXPECT_EQ(dp().Pos, a);
    bool varslet = false;
    for (const std::string& l : AdvarselListe) varslet |= l.find(navn) != std::string::npos;
    EXPECT_TRUE(varslet);
    // Walked up to the damage, not a component past it.
    EXPECT_NE(Lagret(b).TrykkTilNaa, bFoer.TrykkTilNaa);
    RorRecord cEtter{};
    ASSERT_TRUE(DataArk.ReadAt(static_cast<int64_t>(cData) + 16, &cEtter, sizeof cEtter));
    EXPECT_EQ(std::memcmp(&cFoer, &cEtter, sizeof cFoer), 0);
    const RorRecord dEtter = Lagret(d);
    EXPECT_EQ(std::memcmp(&dFoer, &dEtter, sizeof dFoer), 0);
    EditorSlutt();

    std::ostringstream ut;
    std::string feil;
    EXPECT_EQ(KjorKalkulatorRunde(fil, "", ut, feil), 3) << ut.str();
    EXPECT_NE(feil.find(navn), std::string::npos) << feil;
    EXPECT_NE(ut.str().find("pos=" + std::to_string(a) + " "), std::string::npos) << ut.str();
    EXPECT_EQ(ut.str().find("pos=" + std::to_string(d) + " "), std::string::npos) << ut.str();
    EXPECT_EQ(ut.str().find("sum "), std::string::npos) << ut.str();
  }
}

// "Sum" over a damaged run counts only the components before the damage,
// never one that cannot be read, and says where it stopped.
TEST_F(RundeTest, TheTotalsStopAtDamageAndSaySo) {
  enum Skade { Lenke, DataBorte };
  for (const Skade skade : {Lenke, DataBorte}) {
    SCOPED_TRACE(skade);
    ASSERT_TRUE(NyDatabase(root + "sum" + std::to_string(skade) + ".fluxa"));
    const int32_t a = dp().Pos;
    const int32_t b = Ny(c_Ror);
    const int32_t c = Ny(c_Ror);
    Ny(c_Ror);
    GaaTil(a);
    const RorSum hel = rorfilsum();
    EXPECT_EQ(hel.antall, 4);
    EXPECT_TRUE(SumSkade().empty()) << SumSkade();
    const int32_t skadet = skade == Lenke ? b : c;
    ASSERT_EQ(dp().Read(skadet), 0);
    if (skade == Lenke) dp().yDown = 1'000'000'000;
    if (skade == DataBorte) dp().data = 1'000'000'000;
    ASSERT_EQ(dp().Save(), 0);
    GaaTil(a);
    const uint16_t stabel = DataArk.PStackPointer;
    const RorSum s = rorfilsum();
    EXPECT_EQ(s.antall, 2);  // a and b
    EXPECT_NE(SumSkade().find("objektet på posisjon " + std::to_string(skadet) + " i rørstrekket"), std::string::npos)
        << SumSkade();
    bool varslet = false;
    for (const std::string& l : AdvarselListe) varslet |= l.find(SumSkade()) != std::string::npos;
    EXPECT_TRUE(varslet);
    EXPECT_EQ(dp().Pos, a);
    EXPECT_EQ(DataArk.PStackPointer, stabel);
  }
}

// A link that leads to a record that does not link back (a tee's branch
// link to a component further down, a cross's second-branch link to
// itself, a down link into a branch) is damage too: the walk stops there
// and names it, instead of leaving out a branch or walking into another
// list without a word.
TEST_F(RundeTest, ALinkToARecordThatDoesNotLinkBackIsDamage) {
  enum Skade { TeeTilNedenfor, KryssTilSegSelv, NedTilStikk };
  for (const Skade skade : {TeeTilNedenfor, KryssTilSegSelv, NedTilStikk}) {
    SCOPED_TRACE(skade);
    const std::string fil = root + "lenke" + std::to_string(skade) + ".fluxa";
    ASSERT_TRUE(NyDatabase(fil));
    const int32_t a = dp().Pos;
    Endre([](RorRecord& o) {
      o.Diameter = 110;
      o.RorLengde = 100;
      o.TrykkTilNaa = 40;
      o.VannMengd[1] = 3;
    });
    const int32_t t = Ny(c_Tror);
    const int32_t s = NyStikk(DirRight, c_Ror);
    GaaTil(t);
    const int32_t k = Ny(c_Kryss);
    const int32_t v = NyStikk(DirLeft, c_Ror);
    GaaTil(k);
    const int32_t d = Ny(c_Ror);
    ASSERT_EQ(Peker(k).xLeft, v);
    GaaTil(a);
    KalkulerKnappClick();
    ASSERT_TRUE(RundeSkade().empty()) << RundeSkade();

    const int32_t skadet = skade == TeeTilNedenfor ? t : skade == KryssTilSegSelv ? k : a;
    ASSERT_EQ(dp().Read(skadet), 0);
    if (skade == TeeTilNedenfor) dp().xRight = d;
    if (skade == KryssTilSegSelv) dp().xLeft = k;
    if (skade == NedTilStikk) dp().yDown = s;
    ASSERT_EQ(dp().Save(), 0);
    GaaTil(a);
    KalkulerKnappClick();
    EXPECT_NE(RundeSkade().find("objektet på posisjon " + std::to_string(skadet) + " i rørstrekket"),
              std::string::npos)
        << RundeSkade();
    EditorSlutt();

    std::ostringstream ut;
    std::string feil;
    EXPECT_EQ(KjorKalkulatorRunde(fil, "", ut, feil), 3) << ut.str();
    EXPECT_EQ(ut.str().find("sum "), std::string::npos) << ut.str();
    EXPECT_EQ(ut.str().find("pos=" + std::to_string(d) + " "), std::string::npos) << ut.str();
  }
}

TEST_F(RundeTest, TheRunVolumeIsEachComponentsOwnVolumeWhereverTheCursorStands) {
  const int32_t a = dp().Pos;
  Endre([](RorRecord& o) {
    o.Diameter = 110;
    o.RorLengde = 100;
  });
  const int32_t b = Ny(c_Ror);
  Endre([](RorRecord& o) {
    o.Diameter = 63;
    o.RorLengde = 100;
  });
  const int32_t t = Ny(c_Tror);
  Endre([](RorRecord& o) {
    o.Diameter = 63;
    o.ByggeLengde = 500;
  });
  double venter = 0;
  for (const int32_t p : {a, b, t}) {
    const RorRecord r = Lagret(p);
    const double indre = r.Diameter - 2 * r.VeggTykkelse;
    venter += M_PI * indre * indre / 4 / 1000 * (r.RorDelType == c_Ror ? r.RorLengde : r.ByggeLengde / 1000);
  }
  EXPECT_NEAR(M_PI * 90 * 90 / 4 / 1000 * 100, 636.17, 0.01);  // the 110 mm pipe alone
  for (const int32_t her : {a, b, t}) {
    GaaTil(her);
    EXPECT_NEAR(rorfilsum().volum, venter, 1e-9) << "standing on " << her;
  }
}

// A dozen kills of the run mode at random moments of a walk of 3,000
// components, each on a fresh copy: every copy opens, has no bad link, and
// walks again to the end.
TEST_F(RundeTest, AWalkKilledAtAnyMomentLeavesADatabaseThatWalksAgain) {
  const std::string kilde = root + "kilde.fluxa";
  ASSERT_GT(ByggRunde(kilde, 3000, true), 0);
  const std::string kalk = ByggetVerktoy("varnholt-kalk"), dump = ByggetVerktoy("varnholt-dbdump");
  std::mt19937 tilfeldig(12);
  int drept = 0;
  for (int i = 0; i < 12; ++i) {
    const std::string fil = root + "kopi" + std::to_string(i) + ".fluxa";
    std::filesystem::copy_file(kilde, fil);
    // The walk prints about 190 bytes per component: kill it once it has
    // printed somewhere between the first and the last of them.
    const size_t grense = std::uniform_int_distribution<size_t>(1, 3000 * 180)(tilfeldig);
    int ror[2];
    ASSERT_EQ(::pipe(ror), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::dup2(ror[1], 1);
      ::close(ror[0]);
      ::close(ror[1]);
      ::execl(kalk.c_str(), kalk.c_str(), "--database", fil.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(ror[1]);
    char buf[4096];
    size_t lest = 0;
    while (lest < grense) {
      const ssize_t n = ::read(ror[0], buf, sizeof buf);
      if (n <= 0) break;
      lest += static_cast<size_t>(n);
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(ror[0]);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ++drept;

    const Kjoring sjekk = KjorVerktoy(dump + " --check '" + fil + "'");
    EXPECT_EQ(sjekk.kode, 0) << "kill " << i << " after " << lest << " bytes:\n" << sjekk.ut;
    const Kjoring igjen = KjorVerktoy(kalk + " --database '" + fil + "'");
    EXPECT_EQ(igjen.kode, 0) << igjen.ut.substr(0, 500);
    EXPECT_NE(igjen.ut.find("sum antall=3000 "), std::string::npos) << "kill " << i;
    std::filesystem::remove(fil);
  }
  EXPECT_GE(drept, 10);  // the kills landed in the walk, not after it
}
