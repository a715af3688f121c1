// The run walk of the list reports as the window sees it: the display held
// back once for the recalculation and the report together, progress told
// step by step, and a report stopped by the user leaving the last complete
// file and the user where the report was asked for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "app/fremdrift.h"
#include "Varvindu/Plassering.h"
#include "rapport_fixture.h"
#include "support/verktoy.h"

namespace {

// The window as the walk sees it: the hold is a plain on/off state, as the
// main window keeps it, and every panel refresh outside it is counted.
struct Vindu : EditorVisning {
  std::vector<bool> hold;
  bool holdt = false;
  int fyltUtenHold = 0, fyltMedHold = 0;
  void FyllPanel() override { ++(holdt ? fyltMedHold : fyltUtenHold); }
  void VisResultater() override { ++(holdt ? fyltMedHold : fyltUtenHold); }
  void RundeGaar(bool paa) override {
    hold.push_back(paa);
    holdt = paa;
  }
};

// Answers "stop" at step `stopp` (never when 0) and remembers what it saw.
struct Stopper : FremdriftVisning {
  int64_t stopp = 0, sist = 0, total = -1;
  int starter = 0, slutt = 0;
  void Start(const std::string&, int64_t t) override {
    ++starter;
    total = t;
  }
  bool Vis(int64_t gjort) override {
    sist = gjort;
    return stopp == 0 || gjort < stopp;
  }
  void Slutt() override { ++slutt; }
};

class RapportGangTest : public RapportTest {
 protected:
  void TearDown() override {
    Visning = nullptr;
    SetFremdriftVisning(nullptr);
    RapportTest::TearDown();
  }
  std::string fil() { return appdata + "Solvanta/tmp/liste.html"; }
  std::vector<std::string> Mappe() {
    std::vector<std::string> navn;
    for (const auto& e : std::filesystem::directory_iterator(appdata + "Solvanta/tmp"))
      navn.push_back(e.path().filename().string());
    return navn;
  }
};

TEST_F(RapportGangTest, theDisplayIsHeldOnceForTheRecalculationAndTheReport) {
  LagRunde();
  Vindu vindu;
  Visning = &vindu;
  for (RapportType t : {RapportType::Hydraulikk, RapportType::Sveisetabell, RapportType::Vareliste}) {
    SCOPED_TRACE(RapportNavn(t));
    vindu = Vindu{};
    RapportValg v;
    v.rekalkuler = true;
    std::string feil;
    ASSERT_TRUE(SkrivRapport(t, v, fil(), feil)) << feil;
    EXPECT_EQ(vindu.hold, (std::vector<bool>{true, false}));
    EXPECT_EQ(vindu.fyltUtenHold, 0);
    EXPECT_GT(vindu.fyltMedHold, 5);
    EXPECT_EQ(DataArk.DataPointer.Pos, home);
  }
  // "Kalkuler alt" alone still holds and gives back the display.
  vindu = Vindu{};
  KalkulerKnappClick();
  EXPECT_EQ(vindu.hold, (std::vector<bool>{true, false}));
}

TEST_F(RapportGangTest, progressCountsTheRunAndStoppingKeepsTheLastCompleteFile) {
  LagRunde();
  ForceDirectories(appdata + "Solvanta/tmp/");
  // The counted size is what the walks step through: six components, the
  // item list's rows (every component has one).
  EXPECT_EQ(RundeAntall(), 6);
  Stopper s;
  SetFremdriftVisning(&s);
  RapportValg v;
  v.rekalkuler = true;
  std::string feil;
  ASSERT_TRUE(SkrivRapport(RapportType::Vareliste, v, fil(), feil)) << feil;
  EXPECT_EQ(s.total, 12);  // recalculation and report
  EXPECT_GE(s.sist, 12);
  EXPECT_EQ(s.slutt, 1);
  const std::string hel = ReadFileBytes(fil());

  // Stopped in the recalculation, and in the report's own walk.
  for (int64_t stopp : {3, 9}) {
    SCOPED_TRACE(stopp);
    s.stopp = stopp;
    const uint16_t stabel = DataArk.PStackPointer;
    GaaTil(tee);
    EXPECT_FALSE(SkrivRapport(RapportType::Vareliste, v, fil(), feil));
    EXPECT_EQ(feil, RapportAvbrutt);
    EXPECT_EQ(s.sist, stopp);
    EXPECT_EQ(ReadFileBytes(fil()), hel);
    EXPECT_EQ(Mappe(), std::vector<std::string>{"liste.html"});
    EXPECT_EQ(DataArk.DataPointer.Pos, tee);
    EXPECT_EQ(DataArk.PStackPointer, stabel);
  }
  // The next report is not stopped by the last one's answer.
  s.stopp = 0;
  EXPECT_TRUE(SkrivRapport(RapportType::Hydraulikk, v, fil(), feil)) << feil;
}

// A run whose recalculation stops at damage in the file gives no list as
// if the part before the damage were all: the old file stays, the damage
// is named, and the command line ends with the damaged-file code.
TEST_F(RapportGangTest, aRunDamagedInTheMiddleGivesNoReport) {
  LagRunde();
  ForceDirectories(appdata + "Solvanta/tmp/");
  WriteFileBytes(fil(), "forrige rapport");
  const int32_t skadet = Peker(tee).yDown;
  ASSERT_EQ(DataArk.DataPointer.Read(skadet), 0);
  DataArk.DataPointer.data = 1'000'000'000;  // the component's data block is gone
  ASSERT_EQ(DataArk.DataPointer.Save(), 0);
  GaaTil(home);
  const std::string navn = "posisjon " + std::to_string(skadet);
  RapportValg v;
  v.rekalkuler = true;
  for (RapportType t : {RapportType::Hydraulikk, RapportType::Sveisetabell, RapportType::Vareliste}) {
    SCOPED_TRACE(RapportNavn(t));
    std::string feil;
    EXPECT_FALSE(SkrivRapport(t, v, fil(), feil));
    EXPECT_NE(feil.find(navn), std::string::npos) << feil;
    EXPECT_EQ(ReadFileBytes(fil()), "forrige rapport");
    EXPECT_EQ(Mappe(), std::vector<std::string>{"liste.html"});
    EXPECT_EQ(DataArk.DataPointer.Pos, home);
  }

  EditorSlutt();
  const std::string ut = root + "rapport.html";
  const Kjoring k = KjorVerktoy("APPDATA='" + appdata + "' '" + ByggetVerktoy("varnholt-kalk") + "' --database '" +
                                db + "' --rapport vareliste --ut '" + ut + "'");
  EXPECT_EQ(k.kode, 3) << k.ut;
  EXPECT_NE(k.ut.find(navn), std::string::npos) << k.ut;
  EXPECT_FALSE(std::filesystem::exists(ut));
  opendatabase(db);  // for the fixture's own end
}

}  // namespace
